// Rainbow sprites on the recorder: the sprites each preset starts, when they show, how
// bright they get and when they remove themselves; delays, the first active frame, the
// drawing, and the list walk while sprites remove themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "effects_fixture.h"

namespace {

// Per sprite of a preset run from its start: the update on which it was removed (0 when
// not within the run), its highest alpha, and the first update on which it was drawn.
struct SpriteRun {
    // Must not be dereferenced once removed is set, because the sprite has then left the list;
    // after that only the recorded results are used.
    TRainbow* sprite;
    int removed = 0;
    // Sampled after each update while the sprite is still in the list, so the update that removes
    // it never counts.
    float peak = 0.0f;
    int first_drawn = 0;
    std::string picture;
};

// Starts one preset, notes its sprites in starting order and then updates and draws frame by frame
// until the list is empty or the given number of updates is reached. A sprite still alive at the
// end keeps removed at 0.
std::vector<SpriteRun> run_preset(int preset, int updates) {
    Rainbow_Start_Preset(preset, 300, 200);
    std::vector<SpriteRun> runs;
    for (TRainbow* r : rainbow_objects()) runs.push_back(SpriteRun{r, 0, 0.0f, 0, ""});
    for (int u = 1; u <= updates && !rainbows.empty(); ++u) {
        Rainbows_Update();
        const std::vector<TRainbow*> alive = rainbow_objects();
        for (SpriteRun& run : runs) {
            if (run.removed) continue;
            // Searched by address only, since a sprite that has just removed itself can no longer
            // be read.
            if (std::find(alive.begin(), alive.end(), run.sprite) == alive.end()) {
                run.removed = u;
                continue;
            }
            run.peak = std::max(run.peak, run.sprite->fadeAlpha);
        }
        // Draw calls come in list order, one per active sprite.
        Rainbows_Draw();
        const std::vector<DrawCall> drawn = calls_of("");
        // Pairs draw calls with sprites by position: next moves on for each active sprite,
        // including those whose first picture is already noted, or later sprites would be given
        // the wrong picture.
        size_t next = 0;
        for (SpriteRun& run : runs) {
            if (run.removed || run.sprite->delayUntilStart != 0) continue;
            // The bound keeps a missing draw call from being read past the end; the count check
            // after the loop then reports it.
            if (next < drawn.size() && !run.first_drawn) {
                run.first_drawn = u;
                run.picture = drawn[next].path;
            }
            ++next;
        }
        EXPECT_EQ(next, drawn.size()) << "update " << u;
        present_frame();
    }
    return runs;
}

struct PresetCase {
    int preset;
    std::vector<std::string> pictures;  // one per sprite, in starting order
    std::vector<int> first_drawn;       // update each sprite first shows on
    std::vector<int> removed;           // update each sprite is removed on (0: not checked)
    std::vector<float> peaks;           // highest alpha (negative: not checked)
};

const std::string ARC = "gfxrainbow/rainbow128.png", GREEN = "gfxrainbow/rainbow128_green.png",
                  BLUE = "gfxrainbow/rainbow128_blue.png", TRAIL = "gfxrainbow/rainbow64_trail.png",
                  WAVE = "gfxrainbow/rainbow128_shockwave.png", GLINT = "gfxrainbow/rainbow128_glint.png";

}  // namespace

// Alpha climbs 0.007 per active update and falls by the same step, and a sprite goes once it is
// below zero. The glints of preset 11 peak at 0.63, which is 90 steps, so one first drawn on
// update 125 is removed on 125 + 180 = 305.
TEST(Rainbows, PresetsStartTheirSpritesWhichShowFadeAndRemoveThemselves) {
    const PresetCase cases[] = {
        {1, {GREEN, ARC}, {100, 1}, {0, 272}, {0.7f, 0.5f}},
        {2, {ARC, GREEN, BLUE}, {1, 170, 200}, {0, 0, 0}, {-1, -1, -1}},
        {3, {BLUE, BLUE, ARC}, {1, 25, 100}, {0, 0, 0}, {-1, -1, -1}},
        {4, {GREEN, GREEN, GREEN}, {1, 30, 60}, {0, 0, 0}, {-1, -1, -1}},
        {5, {ARC, ARC}, {1, 90}, {0, 0}, {-1, -1}},
        {6, {ARC, ARC, ARC, ARC, ARC}, {1, 30, 60, 100, 150}, {0, 0, 0, 0, 410}, {-1, -1, -1, -1, 0.91f}},
        {7, {TRAIL}, {1}, {0}, {0.1f}},
        {8, {ARC}, {1}, {0}, {0.35f}},
        {10, {WAVE}, {1}, {181}, {0.63f}},
        {11, {GLINT, GLINT, GLINT}, {1, 90, 125}, {181, 270, 305}, {0.63f, 0.63f, 0.63f}},
        {12, {WAVE}, {1}, {81}, {0.28f}},
        {14, {TRAIL}, {1}, {241}, {0.84f}},
        {15, {TRAIL}, {1}, {161}, {0.56f}},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "preset " << c.preset);
        start_effects_test();
        // The 1000 updates are only an upper limit, as the run stops early once all sprites are
        // gone.
        const std::vector<SpriteRun> runs = run_preset(c.preset, 1000);
        // Has to stop the test on a mismatch, because the loop below indexes the expected lists
        // with the positions in runs.
        ASSERT_EQ(runs.size(), c.pictures.size());
        EXPECT_TRUE(rainbows.empty()) << "every sprite removes itself";
        int last = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(runs[i].picture, c.pictures[i]);
            EXPECT_EQ(runs[i].first_drawn, c.first_drawn[i]);
            if (c.removed[i]) {
                EXPECT_EQ(runs[i].removed, c.removed[i]);
            }
            if (c.peaks[i] >= 0) {
                // The tolerance is smaller than one fade step of 0.007, so a peak that is a single
                // frame off still fails.
                EXPECT_NEAR(runs[i].peak, c.peaks[i], 0.005f);
            }
            // Also covers the sprites whose exact update is left at 0 in the table: they too must
            // be gone within the run.
            EXPECT_GT(runs[i].removed, 0);
            last = std::max(last, runs[i].removed);
        }
        if (c.preset == 6) {
            EXPECT_EQ(last, 410);  // the last of that preset
        }
    }
}

// 9 and 13 are gaps between valid presets, the others lie outside the range. The list is not
// cleared between numbers, so one stray sprite would fail the later ones too.
TEST(Rainbows, NumbersWithoutAPresetStartNothing) {
    start_effects_test();
    for (int preset : {0, 9, 13, 16, -1, 100}) {
        EXPECT_EQ(Rainbow_Start_Preset(preset, 10, 10), 0);
        EXPECT_TRUE(rainbows.empty()) << preset;
    }
}

TEST(Rainbows, FirstActiveUpdateOfEveryPresetSprite) {
    for (int preset : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15}) {
        SCOPED_TRACE(preset);
        start_effects_test();
        Rainbow_Start_Preset(preset, 300, 200);
        // Taken before any update, since scale changes as soon as a sprite becomes active.
        std::map<TRainbow*, std::pair<float, float>> start;  // scale, scale step
        std::map<TRainbow*, float> spin;
        for (TRainbow* r : rainbow_objects()) {
            EXPECT_EQ(r->rot, 200.0f);
            EXPECT_EQ(r->fadeAlpha, 0.0f);
            EXPECT_EQ(r->x, 300.0f);
            EXPECT_EQ(r->y, 200.0f);
            start[r] = {r->scale, r->scaleadd};
            spin[r] = r->rots;
        }
        std::map<TRainbow*, bool> seen;
        // Long enough for the latest starter, the third sprite of preset 2, which first shows on
        // update 200.
        for (int u = 1; u <= 200; ++u) {
            Rainbows_Update();
            for (TRainbow* r : rainbow_objects()) {
                // The short circuit matters: seen gets an entry only for a sprite that has reached
                // its first active frame, which the size check at the end relies on.
                if (r->animFrame != 1 || seen[r]) continue;
                seen[r] = true;
                EXPECT_EQ(r->rot, 200.0f + spin[r]);
                // Growth stops at maxScale, even when the very first step would pass it.
                EXPECT_FLOAT_EQ(r->scale, std::min(start[r].first + start[r].second, r->maxScale));
                EXPECT_FLOAT_EQ(r->fadeAlpha, 0.007f);
                EXPECT_EQ(r->fadeDirection, 0);
            }
        }
        // Without this, a sprite that never became active would skip all the checks above
        // unnoticed.
        EXPECT_EQ(seen.size(), start.size());
    }
}

// A delay of 0, 1 or less shows the sprite on the first update; from 2 up the delay is itself the
// update number.
TEST(Rainbows, DelaysAndTheDrawing) {
    const struct {
        int delay;
        int first_active;  // update on which it is first drawn
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {100, 100}, {-1, 1}, {-30, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        start_effects_test();
        // The first active update already applies one step of each change: rotation 200 + 1.5 =
        // 201.5, scale 0.2 + 0.01 = 0.21, alpha 0 + 0.007.
        Rainbows_Start_XY(4, c.delay, 50, 120, 80, 0.6f, 1.5f, 0.2f, 0.01f, 3.0f);
        for (int u = 1; u <= c.first_active; ++u) {
            Rainbows_Update();
            Rainbows_Draw();
            const std::vector<DrawCall> drawn = calls_of("");
            if (u < c.first_active) {
                ASSERT_TRUE(drawn.empty()) << "a waiting sprite is not drawn, update " << u;
            } else {
                ASSERT_EQ(drawn.size(), 1u);
                EXPECT_EQ(drawn[0].path, "gfxrainbow/rainbow128_blue.png");
                EXPECT_EQ(drawn[0].x, 120.0f);
                EXPECT_EQ(drawn[0].y, 80.0f);
                EXPECT_EQ(drawn[0].state.blend, Blend::additive);
                EXPECT_FLOAT_EQ(drawn[0].state.rotation, 201.5f);
                EXPECT_FLOAT_EQ(drawn[0].state.scale_x, 0.21f);
                EXPECT_FLOAT_EQ(drawn[0].state.scale_y, 0.21f);
                EXPECT_FLOAT_EQ(drawn[0].state.alpha, 0.007f);
            }
            present_frame();
        }
    }
    // An image number outside 1..7 is never seen, but lives and goes like any other.
    start_effects_test();
    Rainbows_Start_XY(8, 0, 10, 0, 0, 0.5f, 0, 1, 0, 1);
    int updates = 0;
    // The limit of 100 ends the loop if the sprite should never remove itself.
    while (!rainbows.empty() && updates < 100) {
        Rainbows_Update();
        Rainbows_Draw();
        EXPECT_TRUE(calls_of("").empty());
        present_frame();
        ++updates;
    }
    EXPECT_EQ(updates, 21);  // 10 frames up to 0.07, 11 down below 0
}

// The middle sprite brightens for one frame only: alpha 0.007 on update 1, about 0 on update 2 and
// below 0 on update 3, where it leaves the list while the walk still has the third sprite to
// visit.
TEST(Rainbows, TheWalkGoesOnPastASpriteThatRemovesItself) {
    start_effects_test();
    Rainbows_Start_XY(1, 0, 100, 10, 0, 0.5f, 0, 1, 0, 1);
    Rainbows_Start_XY(2, 0, 1, 20, 0, 0.5f, 0, 1, 0, 1);  // removed on update 3
    Rainbows_Start_XY(3, 0, 100, 30, 0, 0.5f, 0, 1, 0, 1);
    EXPECT_EQ(Active_Rainbows(), 3);
    for (int u = 1; u <= 3; ++u) {
        Rainbows_Update();
        Rainbows_Draw();
        const std::vector<DrawCall> drawn = calls_of("");
        ASSERT_EQ(drawn.size(), u < 3 ? 3u : 2u) << u;
        EXPECT_EQ(drawn.front().x, 10.0f);
        EXPECT_EQ(drawn.back().x, 30.0f);
        present_frame();
    }
    // A skipped neighbour would show 2 here, one visited twice 4.
    for (TRainbow* r : rainbow_objects()) EXPECT_EQ(r->animFrame, 3);  // each updated once a walk
    EXPECT_EQ(Active_Rainbows(), 2);
    // Called with two sprites still alive, so it has to empty the list itself.
    Rainbows_InitEngine();
    EXPECT_EQ(Active_Rainbows(), 0);
}
