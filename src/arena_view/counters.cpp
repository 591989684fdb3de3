/*
 * Keeps two kinds of score-digit display and the two text drawers behind them. A floating number
 * is put into a free slot by the spawn call, then aged, moved and drawn by one per-frame call, so
 * it stands still in frames where that call is not made. The cursor number is a single value with
 * a fade state that the set and hide calls switch and the per-frame update carries out. Both end
 * in drawers that set the blend, rotation, alpha and scale for each character and leave them set.
 */
#include "arena_view/counters.h"

#include <string>

#include "arena/score.h"
#include "common/png_font.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"

float effect_text_list_x[MAX_FLYING_COUNTERS];
float effect_text_list_y[MAX_FLYING_COUNTERS];
int32_t effect_text_list_number[MAX_FLYING_COUNTERS];
int32_t effect_text_list_active[MAX_FLYING_COUNTERS];
float effect_text_list_alpha[MAX_FLYING_COUNTERS];
float effect_text_list_scale[MAX_FLYING_COUNTERS];
int32_t effect_text_list_type[MAX_FLYING_COUNTERS];

int32_t cursor_counter_value = 0;
int32_t cursor_counter_fade = 0;
float cursor_counter_alpha = 0.0f;

constexpr float NUMBER_START_ALPHA = 0.75f;
constexpr float NUMBER_FADE_STEP = 0.0025f;  // alpha lost a frame
constexpr float NUMBER_MAX_SCALE = 4.0f;
constexpr float NUMBER_DRAW_DX = 5.0f;       // drawn this far right of the anchor
constexpr float NUMBER_DRAW_DY = 25.0f;      // and this far below it
constexpr int DIGIT_ADVANCE = 24;            // px a digit
constexpr int GAP_ADVANCE = 17;              // px a "," gap
constexpr float DIGIT_ROCK = 10.0f;          // degrees of a digit's rocking
constexpr float CURSOR_FADE_IN_STEP = 0.05f;
constexpr float CURSOR_FADE_OUT_STEP = 0.03f;

int create_floating_number_tables() {
    for (int i = 0; i < MAX_FLYING_COUNTERS; ++i) {
        effect_text_list_x[i] = 0.0f;
        effect_text_list_y[i] = 0.0f;
        effect_text_list_number[i] = 0;
        effect_text_list_active[i] = 0;
        effect_text_list_alpha[i] = 0.0f;
        effect_text_list_scale[i] = 0.0f;
        effect_text_list_type[i] = 0;
    }
    return 0;
}

int Counter_Effect_Init() {
    // Clearing the flags is enough: a spawn rewrites every other field of the slot it takes.
    for (int i = 0; i < MAX_FLYING_COUNTERS; ++i) effect_text_list_active[i] = 0;
    return 0;
}

// The type is stored unchecked; a value other than 2 or 3 gives a number that fades in place
// without growing or rising. The result is 0 even when all slots are taken, so a caller cannot
// tell that a number was dropped.
int Counter_Effect_Spawn_Number(int number, float x, float y, int type) {
    for (int i = 0; i < MAX_FLYING_COUNTERS; ++i) {
        if (effect_text_list_active[i] != 0) continue;
        effect_text_list_active[i] = 1;
        effect_text_list_x[i] = x;
        effect_text_list_y[i] = y;
        effect_text_list_number[i] = number;
        effect_text_list_type[i] = type;
        effect_text_list_alpha[i] = NUMBER_START_ALPHA;
        effect_text_list_scale[i] = 1.0f;
        return 0;
    }
    return 0;
}

int Counter_Effect_Area_Size_Draw() {
    for (int i = 0; i < MAX_FLYING_COUNTERS; ++i) {
        if (effect_text_list_active[i] != 1) continue;
        effect_text_list_alpha[i] -= NUMBER_FADE_STEP;
        // The slot is freed here, but the rest of the pass still runs and draws it one last time
        // at alpha 0. The next spawn may reuse it.
        if (effect_text_list_alpha[i] < 0.0f) {
            effect_text_list_alpha[i] = 0.0f;
            effect_text_list_active[i] = 0;
        }
        float grow = 0.0f, rise = 0.0f;
        // Over its roughly 300 frames a type 2 number climbs about 300 px and grows to about 3.4,
        // while type 3 climbs about 30 px and grows to about 1.3. Both therefore end below the
        // scale cap, which matters only if the steps or the lifetime are raised.
        if (effect_text_list_type[i] == 2) {
            grow = 0.008f;
            rise = 1.0f;
        } else if (effect_text_list_type[i] == 3) {
            grow = 0.001f;
            rise = 0.1f;
        }
        effect_text_list_scale[i] += grow;
        if (effect_text_list_scale[i] > NUMBER_MAX_SCALE) effect_text_list_scale[i] = NUMBER_MAX_SCALE;
        effect_text_list_y[i] -= rise;
        Draw_Font_Score(effect_text_list_x[i] + NUMBER_DRAW_DX, effect_text_list_y[i] + NUMBER_DRAW_DY,
                        effect_text_list_number[i], effect_text_list_scale[i], effect_text_list_alpha[i]);
    }
    return 0;
}

int Draw_Font_Score(float x, float y, int64_t value, float scale, float alpha) {
    const std::string text = Font_Convert_Int_To_String_ScoreFormat(value);
    const int n = static_cast<int>(text.size());
    // The half width is an integer division made before scaling: three characters give 69 / 2 =
    // 34, so at scale 1 they are drawn at x - 10, x + 14 and x + 38.
    const float x0 = x - static_cast<float>((23 * n) / 2) * scale;
    float pen = static_cast<float>(DIGIT_ADVANCE);
    for (int k = 1; k <= n; ++k) {
        set_blend(Blend::additive);
        // Neighbouring characters are 30 degrees apart in phase, so the rocking runs through the
        // text as a wave that repeats after 12 characters. The phase is only read here; it has to
        // be advanced elsewhere for the digits to move.
        set_rotation(DIGIT_ROCK * static_cast<float>(sin_deg(score_anim_sin_rot + 30 * k)));
        set_alpha(alpha);
        set_scale(scale, scale);
        const char c = text[k - 1];
        int advance = DIGIT_ADVANCE;
        if (c == ',') {
            advance = GAP_ADVANCE;
        } else if (c >= '0' && c <= '9') {
            // The digit's value is the cell number in the font picture, so the cells must run from
            // 0 to 9 in order.
            draw_image(scorefontsImage, x0 + pen, y, c - '0');
        }
        pen += static_cast<float>(advance) * scale;
    }
    return 0;
}

int Font_Draw_Number(float x, float y, float rotation, float xscale, float yscale, int64_t value,
                     float alpha) {
    const std::string text = std::to_string(value);
    for (size_t k = 0; k < text.size(); ++k) {
        set_blend(Blend::additive);
        set_rotation(rotation);
        set_alpha(alpha);
        set_scale(xscale, yscale);
        const char c = text[k];
        if (c < '0' || c > '9') continue;
        // The position comes from the character index, not from a count of drawn digits, so in -5
        // the 5 lands at x + 24 at scale 1.
        draw_image(scorefontsImage, x + static_cast<float>(k) * DIGIT_ADVANCE * xscale, y, c - '0');
    }
    return 0;
}

int Cursor_Counter_Init() {
    cursor_counter_value = 0;
    // The static start value 0 means fading in, so without this call the first updates would bring
    // up a 0 beside the cursor.
    cursor_counter_fade = 1;
    cursor_counter_alpha = 0.0f;
    return 0;
}

int Cursor_Counter_Set_Value(int value) {
    cursor_counter_value = value;
    cursor_counter_fade = 0;
    // Restarting from 0 makes every new value fade in again, over about 20 updates to full.
    cursor_counter_alpha = 0.0f;
    return 0;
}

int Cursor_Counter_Hide() {
    // The alpha is left alone, so the number fades from its present opacity; from full that takes
    // about 34 updates.
    cursor_counter_fade = 1;
    return 0;
}

int Cursor_Counter_Update(float x, float y) {
    if (cursor_counter_fade == 0) {
        cursor_counter_alpha += CURSOR_FADE_IN_STEP;
        if (cursor_counter_alpha > 1.0f) cursor_counter_alpha = 1.0f;
    } else if (cursor_counter_fade == 1) {
        cursor_counter_alpha -= CURSOR_FADE_OUT_STEP;
        if (cursor_counter_alpha < 0.0f) cursor_counter_alpha = 0.0f;
    }
    if (cursor_counter_alpha > 0.0f)
        Font_Draw_Number(x, y, 0.0f, 1.0f, 1.0f, cursor_counter_value, cursor_counter_alpha);
    return 0;
}
