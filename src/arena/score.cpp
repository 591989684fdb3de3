/*
 * Keeps the score totals and animates how they are shown. Adding points changes the totals at once
 * and may start the twirl; the per-frame update then lets the shown score catch up and moves the
 * digit phases and the twirl. The two number drawing routines read the same phases, so all digits
 * rock and pulse together wherever they are drawn. Score_Draw prints the value it is handed, so
 * the caller chooses which score appears.
 */
#include "arena/score.h"

#include <algorithm>
#include <string>

#include "common/png_font.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"

int64_t score_Current_Level = 0;
int64_t score_Current_Level_Show = 0;
int64_t score_One_Level_Only = 0;

int32_t score_anim_sin_rot = 0;
float score_anim_sin_glow_opacity = 0.0f;

int32_t score_twirl_active = 0;
float score_twirl_rot_val = 0.0f;
float score_twirl_rot_speed = 0.0f;
float score_twirl_scale = 0.0f;
float score_twirl_scale_add = 0.0f;
float score_twirl_maxsize = 0.0f;
float score_twirl_alpha = 0.0f;
int32_t score_twirl_alpha_direction = 0;
int32_t score_twirl_framecounter = 0;

ImageHandle scorefontsImage = nullptr;
ImageHandle twirlScoreImage = nullptr;

constexpr int SCORE_TWIRL_MIN_AREA = 5;          // smallest area that starts the twirl
constexpr float SCORE_TWIRL_MAX_LIMIT = 4.0f;    // cap of the twirl's maximum scale
constexpr int SCORE_TWIRL_FADE_AFTER = 250;      // updates before the fade-out
constexpr int SCORE_TWIRL_STOP_AFTER = 350;      // updates before it stops
constexpr int SCORE_DIGIT_ADVANCE = 24;          // px per digit
constexpr int SCORE_COMMA_ADVANCE = 17;          // px per ","
constexpr int SCORE_GLOW_CELL = 10;              // first glow cell of the strip

int load_score_digit_image() {
    scorefontsImage = load_strip("incbin::gfx/fonts/score.png", 64, 64, 0, 20, IMAGE_DEFAULT);
    return 0;
}

int load_score_twirl_image() {
    twirlScoreImage = load_image("incbin::gfx/twirl_score.png", IMAGE_DEFAULT);
    return 0;
}

int Score_Add_Score(int32_t points, int32_t areaBlocks) {
    int64_t wide = points;
    score_Current_Level += wide;
    score_One_Level_Only += wide;
    // A further large area while the twirl runs starts it again from the small, transparent state
    // instead of adding a second one.
    if (areaBlocks >= SCORE_TWIRL_MIN_AREA) {
        score_twirl_active = 1;
        score_twirl_rot_val = 0.0f;
        score_twirl_rot_speed = 1.0f;
        score_twirl_alpha = 0.0f;
        score_twirl_alpha_direction = 0;
        score_twirl_scale = 0.15f;
        score_twirl_scale_add = 0.017f;
        score_twirl_framecounter = 0;
        // Area 5 gives a maximum scale of 2.25 and area 16 gives 3.9; from area 17 on, where the
        // sum would be 4.05, the cap holds it at 4.
        score_twirl_maxsize = std::min(1.5f + 0.15f * static_cast<float>(areaBlocks), SCORE_TWIRL_MAX_LIMIT);
    }
    return 0;
}

int Score_Update_anims() {
    score_anim_sin_rot += 1;
    score_anim_sin_glow_opacity += 0.6f;
    if (score_Current_Level_Show < score_Current_Level) {
        // A gap of 520000 closes by two fast steps to 500000, which no longer counts as far
        // behind, and then by 500 slow steps. The clamp below stops the last step from
        // overshooting when the gap is not a whole number of steps.
        int64_t step = score_Current_Level - score_Current_Level_Show > SCORE_COUNT_FAST_GAP
                           ? SCORE_COUNT_FAST_STEP
                           : SCORE_COUNT_STEP;
        score_Current_Level_Show += step;
        if (score_Current_Level_Show > score_Current_Level) score_Current_Level_Show = score_Current_Level;
    }
    if (score_twirl_active == 1) {
        score_twirl_rot_val += score_twirl_rot_speed;
        score_twirl_scale += score_twirl_scale_add;
        if (score_twirl_scale > score_twirl_maxsize) score_twirl_scale = score_twirl_maxsize;
        if (score_twirl_alpha_direction == 0) {
            score_twirl_alpha += 0.01f;
            if (score_twirl_alpha > 1.0f) score_twirl_alpha = 1.0f;
        } else {
            score_twirl_alpha -= 0.01f;
            if (score_twirl_alpha < 0.0f) score_twirl_alpha = 0.0f;
        }
        // Both limits are tested after the alpha step and before the counter rises from its start
        // at 0. The 252nd update therefore turns the direction, the 253rd is the first to fade,
        // and the 352nd stops the twirl: 100 steps of 0.01, just enough to bring a full alpha down
        // to about 0. Changing one limit alone breaks this match.
        if (score_twirl_framecounter > SCORE_TWIRL_FADE_AFTER) score_twirl_alpha_direction = 1;
        if (score_twirl_framecounter > SCORE_TWIRL_STOP_AFTER) score_twirl_active = 0;
        score_twirl_framecounter++;
    }
    return 0;
}

// The digits' shared pulse: 1 + 0.5 sin(phase), clamped to 0..1.
static float digit_pulse() {
    // The clamp flattens the upper half of the wave: the pulse stays at 1 for half a cycle and
    // dips to 0.5 in the other half. At 0.6 degrees an update a cycle lasts 600 updates.
    float a = 1.0f + 0.5f * static_cast<float>(sin_deg(score_anim_sin_glow_opacity));
    return std::clamp(a, 0.0f, 1.0f);
}

// The rocking angle of the character at position i (from 1).
static float digit_rotation(int i) {
    // Neighbours are 30 degrees apart in phase, so the rocking, up to 20 degrees either way, runs
    // along the number as a wave that repeats every 12 characters.
    return 20.0f * static_cast<float>(sin_deg(score_anim_sin_rot + 30 * i));
}

int Score_Draw(int x, int y, int64_t score) {
    if (score_twirl_active == 1) {
        set_blend(Blend::additive);
        set_rotation(score_twirl_rot_val);
        set_scale(score_twirl_scale, score_twirl_scale);
        set_alpha(score_twirl_alpha);
        draw_image(twirlScoreImage, static_cast<float>(x + 60), static_cast<float>(y + 5));
    }
    const std::string text = Font_Convert_Int_To_String_ScoreFormat(score);
    int pen = x + 24;
    for (size_t k = 0; k < text.size(); ++k) {
        int i = static_cast<int>(k) + 1;
        set_blend(Blend::additive);
        set_rotation(digit_rotation(i));
        set_alpha(digit_pulse());
        set_scale(1.0f, 1.0f);
        char c = text[k];
        // A comma is not drawn; it only leaves a narrower gap. For "12,345" the digits 1, 2 and 3
        // land at x + 24, x + 48 and x + 89. The comma still counts as a position for the rocking.
        if (c == ',') {
            pen += SCORE_COMMA_ADVANCE;
            continue;
        }
        if (c >= '0' && c <= '9') {
            int d = c - '0';
            // The glow goes down first so that the digit lies over it; digit 7 uses cells 17 and
            // 7.
            draw_image(scorefontsImage, static_cast<float>(pen), static_cast<float>(y), d + SCORE_GLOW_CELL);
            draw_image(scorefontsImage, static_cast<float>(pen), static_cast<float>(y), d);
        }
        pen += SCORE_DIGIT_ADVANCE;
    }
    return 0;
}

int Font_Draw_Numbers(int x, int y, int64_t value, float alpha) {
    const std::string text = std::to_string(value);
    for (size_t k = 0; k < text.size(); ++k) {
        int i = static_cast<int>(k) + 1;
        set_blend(Blend::additive);
        set_rotation(digit_rotation(i));
        set_alpha(digit_pulse() * alpha);
        set_scale(1.0f, 1.0f);
        char c = text[k];
        // A minus sign is skipped but keeps its place, so the first digit of -12 is centred at x +
        // 48.
        if (c < '0' || c > '9') continue;
        int d = c - '0';
        float px = static_cast<float>(x + SCORE_DIGIT_ADVANCE * i);
        draw_image(scorefontsImage, px, static_cast<float>(y), d + SCORE_GLOW_CELL);
        draw_image(scorefontsImage, px, static_cast<float>(y), d);
    }
    return 0;
}
