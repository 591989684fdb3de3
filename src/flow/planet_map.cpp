/*
 * Keeps a fade, a delay and a score per planet in parallel tables, moves them on once a frame and
 * draws two rings from them. Before the map is shown, Map_Init_Planets restarts the fades and
 * delays, and Map_Init_Planets_Score_Current_Dimension fills the scores and the first level
 * number. Map_Update_Anims then advances the turn and the fades, while the drawing calls just read
 * them. Drawing goes from map to ring to planet to text, with the fade handed down at each step.
 */
#include "flow/planet_map.h"

#include <cmath>
#include <string>

#include "arena/progress_meter.h"
#include "common/easing.h"
#include "common/png_font.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"
#include "profiles/player_profiles.h"

float g_map_font_fade_targ[MAP_TABLE_SIZE];
float g_map_font_fade_cur[MAP_TABLE_SIZE];
int32_t g_map_delay_counter[MAP_TABLE_SIZE];
double g_map_score[MAP_TABLE_SIZE];
int32_t g_map_first_planet_number = 1;
float g_map_rot_timer = 0.0f;

namespace {
constexpr float MAP_TURN_STEP = 0.1f;     // planet turn, degrees a frame (halos 3 x)
constexpr float MAP_FADE_EASE = 0.05f;
constexpr float MAP_HALO_TURN = 3.0f;
constexpr float MAP_RADIUS_X = 180.0f;    // ring half-width at ring scale 1
constexpr float MAP_RADIUS_Y = 150.0f;    // ring half-height
constexpr int MAP_ANGLE_STEP = 72;        // degrees between planets
constexpr int MAP_ANGLE_START = -35;      // planet 0, upper right
constexpr float MAP_SIZE_BASE = 0.6f;     // planet 0's size at ring scale 1
constexpr float MAP_SIZE_STEP = 0.17f;    // each later planet is this much larger
constexpr float MAP_BACK_SCALE = 0.4f;
constexpr float MAP_BACK_ALPHA = 0.4f;
constexpr float MAP_TEXT_DROP = 10.0f;    // score text below the planet centre
constexpr int NUMBER_SHEET = 2;
constexpr int SCORE_SHEET = 3;

// A stored score as a whole number, truncated toward zero; a value no 64-bit integer
// holds gives 0.
int64_t whole_score(double score) {
    // The limits are 2^63 and -2^63. The upper one is excluded because 2^63 itself does not fit,
    // the lower one does fit. Casting a value outside them, or a NaN, is undefined, so they are
    // caught before the cast; 1234.9 gives 1234.
    if (!std::isfinite(score) || score >= 9.2233720368547758e18 || score < -9.2233720368547758e18)
        return 0;
    return static_cast<int64_t>(score);
}

double profile_level_score(int32_t profile, int32_t level) {
    // Both indexes are checked before the table is read, since the callers pass them on unchecked.
    if (profile < 0 || profile >= PROFILE_TABLE_SIZE) return 0.0;
    if (level < 1 || level > PROFILE_LAST_LEVEL) return 0.0;
    return player_name_score[profile][level];
}

int32_t add32(int32_t a, int32_t b) {
    // Adding as unsigned wraps where signed addition would be undefined. 2147483647 + 1 becomes a
    // negative level, which profile_level_score turns into a score of 0.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

int create_planet_map_tables() {
    for (int i = 0; i < MAP_TABLE_SIZE; ++i) {
        g_map_font_fade_targ[i] = 0.0f;
        g_map_font_fade_cur[i] = 0.0f;
        g_map_delay_counter[i] = 0;
        g_map_score[i] = 0.0;
    }
    return 0;
}

int Map_Init_Planets() {
    for (int i = 0; i < MAP_PLANETS; ++i) {
        g_map_font_fade_targ[i] = 1.0f;
        g_map_font_fade_cur[i] = 0.0f;
        // The five delays are 60, 95, 130, 165 and 200 frames.
        g_map_delay_counter[i] = MAP_FIRST_DELAY + MAP_DELAY_STEP * i;
    }
    return 0;
}

int Map_Init_Planets_Score(double s0, double s1, double s2, double s3, double s4) {
    g_map_score[0] = s0;
    g_map_score[1] = s1;
    g_map_score[2] = s2;
    g_map_score[3] = s3;
    g_map_score[4] = s4;
    return 0;
}

int Map_Init_Planets_Score_Current_Dimension(int32_t profile, int32_t firstLevel) {
    double s[MAP_PLANETS];
    // A first level of 6 reads levels 6 to 10; a first level of 53 reads 53 to 55 and gives 0 for
    // the last two planets.
    for (int i = 0; i < MAP_PLANETS; ++i) s[i] = profile_level_score(profile, add32(firstLevel, i));
    Map_Init_Planets_Score(s[0], s[1], s[2], s[3], s[4]);
    g_map_first_planet_number = firstLevel;
    return 0;
}

int Map_Update_Anims() {
    // At 0.1 degrees a call a planet needs 3600 calls for a full turn and its halo 1200.
    g_map_rot_timer += MAP_TURN_STEP;
    for (int i = 0; i < MAP_PLANETS; ++i) {
        // The delay is lowered and tested in the same call, so a delay of 60 starts its fade in
        // the 60th call. From there each call closes a twentieth of the gap: 0.05, then 0.0975,
        // slowing toward the target.
        if (g_map_delay_counter[i] > 0) g_map_delay_counter[i] -= 1;
        if (g_map_delay_counter[i] == 0)
            g_map_font_fade_cur[i] =
                Lerp(g_map_font_fade_cur[i], g_map_font_fade_targ[i], MAP_FADE_EASE);
    }
    return 0;
}

int Map_Draw_Planet_Map(float x, float y) {
    // Drawn first so that the front ring lies over it. It takes the fixed alpha and not the fade,
    // so its planets are visible while those in front are still waiting.
    Map_Draw_One_Dimension_Of_Planets(x, y, MAP_BACK_SCALE, MAP_BACK_ALPHA,
                                      g_map_first_planet_number, 0, 0);
    Map_Draw_One_Dimension_Of_Planets(x, y, 1.0f, 1.0f, g_map_first_planet_number, 1, 1);
    return 0;
}

int Map_Draw_One_Dimension_Of_Planets(float x, float y, float ringScale, float alpha,
                                      int32_t firstNumber, int32_t showTexts,
                                      int32_t alphaFromFade) {
    for (int i = 0; i < MAP_PLANETS; ++i) {
        // Screen y grows downward, so the angles -35, 37, 109, 181 and 253 run clockwise. At ring
        // scale 1 planet 0 lies about 147 px right of the centre and 86 px above it.
        const int a = MAP_ANGLE_STEP * i + MAP_ANGLE_START;
        const float px = x + static_cast<float>(MAP_RADIUS_X * ringScale * cos_deg(a));
        const float py = y + static_cast<float>(MAP_RADIUS_Y * ringScale * sin_deg(a));
        // At ring scale 1 the sizes are 0.6, 0.77, 0.94, 1.11 and 1.28; the back ring shrinks them
        // by the same 0.4 as its radii.
        const float size = ringScale * (MAP_SIZE_BASE + MAP_SIZE_STEP * static_cast<float>(i));
        const float fade = g_map_font_fade_cur[i];
        const float planet_alpha = alphaFromFade == 1 ? fade : alpha;
        Map_Draw_One_Planet(planet_alpha, size, px, py, add32(firstNumber, i), showTexts, fade,
                            g_map_score[i]);
    }
    return 0;
}

int Map_Draw_One_Planet(float alpha, float size, float x, float y, int32_t number,
                        int32_t showTexts, float fade, double score) {
    set_rotation(MAP_HALO_TURN * g_map_rot_timer);
    set_alpha(alpha);
    if (showTexts == 1) {
        set_blend(Blend::additive);
        // The halo grows out of nothing with the fade: size 0.6 at fade 0.5 gives a scale of 0.6,
        // and twice the planet's size at full fade.
        const float halo = 2.0f * size * fade;
        set_scale(halo, halo);
        draw_image(twirl1Image, x, y);
    }
    set_scale(size, size);
    // Blend and rotation are set again because the halo's settings would otherwise carry over to
    // the planet. The alpha set at the top serves both.
    set_blend(Blend::alpha);
    set_rotation(g_map_rot_timer);
    draw_image(meterEarthImage, x, y);
    if (showTexts == 1)
        Map_Draw_Score(x, y + MAP_TEXT_DROP, whole_score(score), 0.8f * size, number, fade);
    return 0;
}

int Map_Draw_Score(float x, float y, int64_t score, float scale, int32_t number, float fade) {
    // The offset follows the scale but not the fade, so the text grows in place. Planet 0 in the
    // front ring has scale 0.48, which puts its number 6.72 px right and 26.4 px up before the cut
    // to whole pixels.
    PngFont::DrawString(static_cast<int>(x + 14.0f * scale), static_cast<int>(y - 55.0f * scale),
                        Font_Convert_Int_To_String_ScoreFormat(number), 1, -1, NUMBER_SHEET,
                        0.8f * scale * fade);
    PngFont::DrawString(static_cast<int>(x), static_cast<int>(y),
                        Font_Convert_Int_To_String_ScoreFormat(score), 1, -1, SCORE_SHEET,
                        scale * fade);
    return 0;
}

int32_t Is_This_Last_Level_Of_Dimension(int32_t level, int32_t levelsPerDimension) {
    // Must come before the remainder, which is undefined for a divisor of 0.
    if (levelsPerDimension <= 0) return 0;
    // With 5 levels per dimension, level 10 gives 1 and level 12 gives 0; level 0 also counts as a
    // multiple and gives 1.
    return level % levelsPerDimension == 0 ? 1 : 0;
}
