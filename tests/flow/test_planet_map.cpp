// The planet map on the recorder: where the planets of both rings stand, when each planet
// of the front ring shows, its texts, the turning, and the guarded level and divisor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "arena/progress_meter.h"
#include "common/png_font.h"
#include "flow/font_text.h"
#include "flow/planet_map.h"
#include "platform/video/display.h"
#include "platform/video/recorder.h"
#include "profiles/player_profiles.h"
#include "support/headless.h"

namespace {

// Fixture that loads the map's images, font and tables, then runs map frames on the recorder.
// Tests set up the planets and scores themselves, step the map with map_frame(), and pick the
// planets or halos out of the recorded calls by image name.
class PlanetMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_headless();
        set_auto_center_handles(true);
        load_meter_twirl_image();
        load_meter_images();
        PngFont::Init();
        create_profile_record_tables();
        Init_Player_Profile();
        create_planet_map_tables();
    }
    // One map frame as the game loop runs it: drawn, then animated.
    std::vector<DrawCall> map_frame() {
        // Drawing comes before animating, so frame n shows the state after n - 1 updates. The
        // first frame after an init therefore shows the untouched start values.
        Map_Draw_Planet_Map(400, 300);
        Map_Update_Anims();
        present_frame();
        return recorder_last_frame();
    }
    // Keeps the image calls whose path ends in suffix, in draw order; the tests index the result
    // by that order. The length check comes first because the unsigned subtraction in the compare
    // would wrap for a shorter path.
    static std::vector<DrawCall> calls_of(const std::vector<DrawCall>& all, const char* suffix) {
        std::vector<DrawCall> out;
        for (const DrawCall& c : all)
            if (c.kind == DrawCall::image_call && c.path.size() >= std::strlen(suffix) &&
                c.path.compare(c.path.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
                out.push_back(c);
        return out;
    }
};

}  // namespace

TEST_F(PlanetMapTest, PlanetsOfBothRingsStandOnTheirEllipses) {
    struct Planet {
        float front_x, front_y, front_size, back_x, back_y, back_size;
    };
    // The planets stand 72 degrees apart, starting at -35. The front ring has radii 180 and 150
    // around (400, 300), so planet 0 is at x = 400 + 180 cos(-35) = 547.4 and y = 300 + 150
    // sin(-35) = 214.0. The back ring is the same at 0.4 of the radii and sizes: 0.60 becomes
    // 0.240. Front sizes grow by 0.17 per planet.
    const Planet table[] = {{547.4f, 214.0f, 0.60f, 459.0f, 265.6f, 0.240f},
                            {543.8f, 390.3f, 0.77f, 457.5f, 336.1f, 0.308f},
                            {341.4f, 441.8f, 0.94f, 376.6f, 356.7f, 0.376f},
                            {220.0f, 297.4f, 1.11f, 328.0f, 299.0f, 0.444f},
                            {347.4f, 156.6f, 1.28f, 378.9f, 242.6f, 0.512f}};
    Map_Init_Planets();
    Map_Init_Planets_Score_Current_Dimension(0, 1);
    const auto earths = calls_of(map_frame(), "meterearth.png");
    ASSERT_EQ(earths.size(), 10u);  // the back ring first, then the front ring
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const DrawCall& back = earths[i];
        const DrawCall& front = earths[5 + i];
        // The table is rounded to one decimal, hence the tolerance of 0.05 for positions.
        EXPECT_NEAR(back.x, table[i].back_x, 0.05f);
        EXPECT_NEAR(back.y, table[i].back_y, 0.05f);
        EXPECT_NEAR(back.state.scale_x, table[i].back_size, 1e-5f);
        EXPECT_FLOAT_EQ(back.state.alpha, 0.4f);
        EXPECT_NEAR(front.x, table[i].front_x, 0.05f);
        EXPECT_NEAR(front.y, table[i].front_y, 0.05f);
        EXPECT_NEAR(front.state.scale_x, table[i].front_size, 1e-5f);
        EXPECT_FLOAT_EQ(front.state.scale_y, front.state.scale_x);
        EXPECT_EQ(front.state.blend, Blend::alpha);
        EXPECT_FLOAT_EQ(front.state.alpha, 0.0f);  // the fades start at 0
    }
}

TEST_F(PlanetMapTest, FrontPlanetsFadeInOneAfterAnother) {
    Map_Init_Planets();
    Map_Init_Planets_Score_Current_Dimension(0, 1);
    // The frame each front planet is first drawn visibly: 61, 96, 131, 166, 201.
    int first_seen[5] = {0, 0, 0, 0, 0};
    std::vector<float> fades_of_planet0;
    for (int frame = 1; frame <= 300; ++frame) {
        const auto earths = calls_of(map_frame(), "meterearth.png");
        ASSERT_EQ(earths.size(), 10u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(earths[i].state.alpha, 0.4f);  // the back ring never fades
            // Frames count from 1, so 0 can stand for a planet not seen yet, and only its first
            // visible frame is kept.
            if (first_seen[i] == 0 && earths[5 + i].state.alpha > 0.0f) first_seen[i] = frame;
        }
        fades_of_planet0.push_back(earths[5].state.alpha);
    }
    // The delays are 60 + 35 * i updates, and the update that ends a delay also makes the first
    // easing step. Planet 0 takes it in update 60, which frame 61 is the first to draw.
    EXPECT_EQ(first_seen[0], 61);
    EXPECT_EQ(first_seen[1], 96);
    EXPECT_EQ(first_seen[2], 131);
    EXPECT_EQ(first_seen[3], 166);
    EXPECT_EQ(first_seen[4], 201);
    // k easing steps give 1 - 0.95^k.
    EXPECT_NEAR(fades_of_planet0[60], 0.05f, 1e-6f);
    // Index 118 is frame 119. Its 118 updates include 59 easing steps, from update 60 to update
    // 118.
    EXPECT_NEAR(fades_of_planet0[60 + 58], 1.0 - std::pow(0.95, 59), 1e-4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g_map_delay_counter[i], 0);  // stops at 0
    // The slots past the five planets must stay at zero through the whole run.
    for (int i = 5; i < MAP_TABLE_SIZE; ++i) {
        EXPECT_EQ(g_map_font_fade_cur[i], 0.0f);
        EXPECT_EQ(g_map_delay_counter[i], 0);
        EXPECT_EQ(g_map_score[i], 0.0);
    }
}

TEST_F(PlanetMapTest, NumbersAndScoresOfTheDimension) {
    struct Case {
        int32_t profile, last_level;
        std::vector<std::pair<int, double>> stored;  // level, score in that profile
        // In draw order, a planet's level number comes before its score. Scores are cut, not
        // rounded, to whole numbers: 1.9 reads "1" and 25000.75 reads "25,000". A level with
        // nothing stored reads "0".
        std::vector<std::string> texts;              // number, score per front planet
    };
    const Case cases[] = {
        {0, 5, {{1, 1234567}, {2, 50000}, {4, 999}, {5, 1000}},
         {"1", "1,234,567", "2", "50,000", "3", "0", "4", "999", "5", "1,000"}},
        {3, 55, {{51, 12000}, {55, 7654321}, {50, 1}},
         {"51", "12,000", "52", "0", "53", "0", "54", "0", "55", "7,654,321"}},
        {2, 10, {{6, 1.9}, {7, 25000.75}}, {"6", "1", "7", "25,000", "8", "0", "9", "0", "10", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_level);
        Init_Player_Profile();
        for (auto [level, score] : c.stored) player_name_score[c.profile][level] = score;
        // Another profile's scores are not shown.
        player_name_score[(c.profile + 1) % 5][c.last_level] = 777;
        cur_player_profile = c.profile;
        Map_Init_Planets();
        // A dimension is five levels, so its first is the last minus 4: level 55 gives planets 51
        // to 55, and the score stored for level 50 must not appear.
        Map_Init_Planets_Score_Current_Dimension(cur_player_profile, c.last_level - 4);
        EXPECT_EQ(g_map_first_planet_number, c.last_level - 4);
        std::vector<DrawCall> last;
        // The last planet starts at update 200, so 400 frames leave it about 200 easing steps and
        // its fade is close to 1 when the texts are read.
        for (int frame = 0; frame < 400; ++frame) last = map_frame();
        EXPECT_EQ(font_texts(last), c.texts);
    }
}

TEST_F(PlanetMapTest, TextsGrowWithTheFadeBesideTheirPlanet) {
    Map_Init_Planets();
    Map_Init_Planets_Score(1000, 2000, 3000, 4000, 5000);
    // The call above passes scores only, so the first level number is set by hand; planet 0 then
    // reads "11".
    g_map_first_planet_number = 11;
    for (int frame = 0; frame < 100; ++frame) map_frame();
    // Planet 0 (size 0.6) has faded 40 steps; the others have not started.
    const float fade = g_map_font_fade_cur[0];
    Map_Draw_Planet_Map(400, 300);
    present_frame();
    const auto lines = font_lines(recorder_last_frame());
    ASSERT_GE(lines.size(), 2u);
    // Planet 0 of the front ring again, worked out at full precision because the text rows below
    // are cut to whole pixels.
    const float z = 0.6f, px = 400.0f + static_cast<float>(180.0 * std::cos(-35 * M_PI / 180)),
                py = 300.0f + static_cast<float>(150.0 * std::sin(-35 * M_PI / 180));
    EXPECT_EQ(lines[0].text, "11");
    EXPECT_EQ(lines[0].sheet, "incbin::gfx/fontset2.png");
    EXPECT_NEAR(lines[0].scale, 0.64f * z * fade, 1e-5f);
    // With py about 213.96 and z 0.6 this is 197.56, cut to 197. The score row lacks the 44 * z
    // lift and lands on 223.
    EXPECT_FLOAT_EQ(lines[0].y, std::trunc(py + 10 - 44 * z));
    EXPECT_EQ(lines[1].text, "1,000");
    EXPECT_EQ(lines[1].sheet, "incbin::gfx/fontset3.png");
    EXPECT_NEAR(lines[1].scale, 0.8f * z * fade, 1e-5f);
    EXPECT_FLOAT_EQ(lines[1].y, std::trunc(py + 10));
    EXPECT_FLOAT_EQ(lines[1].alpha, 1.0f);
    // The halo behind it: additive, twice the planet's size times the fade.
    const auto halos = calls_of(recorder_last_frame(), "twirl1.png");
    // Only the front ring has halos, one per planet, including those whose fade is still 0.
    ASSERT_EQ(halos.size(), 5u);
    EXPECT_EQ(halos[0].state.blend, Blend::additive);
    EXPECT_NEAR(halos[0].state.scale_x, 2 * z * fade, 1e-5f);
    EXPECT_NEAR(halos[0].x, px, 1e-3f);
    EXPECT_FLOAT_EQ(halos[0].state.rotation, 3 * g_map_rot_timer);
}

TEST_F(PlanetMapTest, TurningCarriesOnIntoTheNextMap) {
    Map_Init_Planets();
    for (int frame = 0; frame < 250; ++frame) map_frame();
    const float angle = g_map_rot_timer;
    // The angle grows by 0.1 per update; the tolerance absorbs the float error summed over 250
    // additions.
    EXPECT_NEAR(angle, 25.0f, 0.01f);
    Map_Init_Planets();
    // The init restarts the fades and delays but must leave the angle alone, or the planets would
    // jump when a new map opens.
    EXPECT_EQ(g_map_rot_timer, angle);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g_map_font_fade_cur[i], 0.0f);
        EXPECT_EQ(g_map_delay_counter[i], 60 + 35 * i);
        EXPECT_EQ(g_map_font_fade_targ[i], 1.0f);
    }
    const auto earths = calls_of(map_frame(), "meterearth.png");
    EXPECT_FLOAT_EQ(earths[0].state.rotation, angle);
}

TEST_F(PlanetMapTest, ScoresAreReadForLevelsOneToFiftyFiveOnly) {
    Init_Player_Profile();
    // The value names its source, so a score read from the wrong place shows up: 1052 is profile
    // 1, level 52.
    for (int p = 0; p < PROFILE_TABLE_SIZE; ++p)
        for (int l = 0; l < PROFILE_LEVEL_SLOTS; ++l) player_name_score[p][l] = 1000 * p + l;
    struct Case {
        int32_t profile, first;
        double scores[5];
    };
    const Case cases[] = {
        {1, 51, {1051, 1052, 1053, 1054, 1055}},
        {1, 52, {1052, 1053, 1054, 1055, 0}},  // no level 56
        {2, 54, {2054, 2055, 0, 0, 0}},
        {0, -1, {0, 0, 1, 2, 3}},              // no level -1 or 0
        {4, 1000, {0, 0, 0, 0, 0}},
        {4, 2147483647, {0, 0, 0, 0, 0}},     // the level numbers wrap, no table is read
        {-1, 1, {0, 0, 0, 0, 0}},             // no such profile
        {9, 1, {0, 0, 0, 0, 0}},
    };
    // The cases run on without a reset, so a slot with no valid level has to be written as 0.
    // After first level -1 leaves 1, 2 and 3 in the last slots, first level 1000 must clear them.
    for (const Case& c : cases) {
        Map_Init_Planets_Score_Current_Dimension(c.profile, c.first);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(g_map_score[i], c.scores[i]) << c.profile << " " << c.first << " " << i;
        // The number is stored as given even when no score could be read for it.
        EXPECT_EQ(g_map_first_planet_number, c.first);
    }
}

TEST_F(PlanetMapTest, LastLevelOfADimension) {
    struct Case {
        int32_t level, per, result;
    };
    // The result is 1 when the level divides evenly, as 10 by 5 does and 11 does not; 0 and -5
    // count too. A divisor of 0 or below gives 0 before any division, since dividing by 0, or the
    // smallest int by -1, is undefined in C++.
    const Case cases[] = {{10, 5, 1}, {11, 5, 0}, {5, 5, 1},  {55, 5, 1}, {1, 5, 0},  {4, 5, 0},
                          {0, 5, 1},  {-5, 5, 1}, {-4, 5, 0}, {7, 1, 1},  {10, 0, 0}, {10, -5, 0},
                          {-2147483647 - 1, -1, 0}, {-2147483647 - 1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Is_This_Last_Level_Of_Dimension(c.level, c.per), c.result) << c.level << " " << c.per;
}

TEST_F(PlanetMapTest, AScoreNoWholeNumberHoldsShowsZero) {
    Map_Init_Planets();
    // Converting NaN, an infinity or a double beyond the integer range to an integer is undefined
    // in C++, so these must be caught before the conversion. The plain 5 checks that an ordinary
    // score beside them still shows.
    Map_Init_Planets_Score(std::nan(""), 1e300, -1e300, INFINITY, 5);
    g_map_first_planet_number = 1;
    std::vector<DrawCall> last;
    for (int frame = 0; frame < 400; ++frame) last = map_frame();
    EXPECT_EQ(font_texts(last), (std::vector<std::string>{"1", "0", "2", "0", "3", "0", "4", "0", "5", "5"}));
}
