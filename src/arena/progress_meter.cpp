/*
 * Runs the round progress meter as a chain of three values: the real value jumps when progress is
 * added, the shown value chases it in whole degrees, and the drawn value eases after the shown
 * one. Adding progress sets the real value and the hold, the per-frame update does the chasing and
 * moves the shake and spiral, and drawing only reads those results, apart from the shake phase.
 * The images have to be loaded before the first draw. The linear bar at the end keeps a value of
 * its own, separate from the round meter.
 */
#include "arena/progress_meter.h"

#include "common/easing.h"
#include "common/game_globals.h"
#include "flow/game_states.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"

int32_t progressBar_Real_Value = 0;
int32_t progressBar_Show_Value = 0;
float progressBar_Draw_Value = 0.0f;
int32_t progressBar_Delay_Anim_Frames = 0;
float progressBar_targ_sin = 0.0f;
float progressBar_cur_sin = 0.0f;
float progressBar_sin = 0.0f;
int32_t progressBar_sin_timer = 0;
int32_t meter_twirl_on = 0;
int32_t meter_twirlrotate = 0;
float meter_scale = 0.0f;
float meter_opacity = 0.0f;
float meter_earth_opacity = 0.0f;
float progressBar = 50.0f;

ImageHandle twirl1Image = nullptr;
ImageHandle meterBubbleImage = nullptr;
ImageHandle meterColorImage = nullptr;
ImageHandle meterBlackImage = nullptr;
ImageHandle meterEarthImage = nullptr;

constexpr float SHAKE_AMPLITUDE = 9.0f;      // px
constexpr int SHAKE_FRAMES = 50;
constexpr float SHAKE_PHASE_STEP = 28.0f;    // degrees per draw
constexpr float METER_TWIRL_MAX_SCALE = 3.0f;
constexpr float progressBar_Success_Mul = 2.0f;  // linear bar gain per block
constexpr float progressBar_Failure_Mul = 4.0f;  // linear bar loss per block

int load_meter_twirl_image() {
    twirl1Image = load_image("incbin::gfx/twirl1.png", IMAGE_DEFAULT);
    return 0;
}

int load_meter_images() {
    meterBubbleImage = load_image("incbin::gfx/meter/meter.png", IMAGE_FILTERED);
    meterColorImage = load_image("incbin::gfx/meter/meterfull.png", IMAGE_FILTERED);
    meterBlackImage = load_image("incbin::gfx/meter/meterempty.png", IMAGE_FILTERED);
    meterEarthImage = load_image("incbin::gfx/meter/meterearth.png", IMAGE_FILTERED);
    return 0;
}

int Progress_Bubble_Add(int n) {
    progressBar_Delay_Anim_Frames = PROGRESS_HOLD_FRAMES;
    progressBar_Real_Value += DIFFICULTY_PROGRESS_ADD_PER_EXPLODED_BLOCK * n;
    // The test looks at the sum, so a further add to a meter that is already full passes as well
    // and starts the level clear text and the shake again.
    if (progressBar_Real_Value >= PROGRESS_FULL) {
        progressBar_Real_Value = PROGRESS_FULL;
        Game_Mode_Start_Level_Clear_Text();
        Progress_Bubble_Init_Shake();
    }
    return 0;
}

int Progress_Bubble_Init_Shake() {
    progressBar_targ_sin = SHAKE_AMPLITUDE;
    progressBar_sin_timer = SHAKE_FRAMES;
    return 0;
}

int Progress_Bubble_Update() {
    progressBar_cur_sin = Lerp(progressBar_cur_sin, progressBar_targ_sin, 0.05f);
    // The amplitude is eased before the timer counts down, so 50 updates pull it toward 9; the
    // last of them drops the target to 0 and later updates let the shake die away.
    if (progressBar_sin_timer > 0) {
        progressBar_sin_timer--;
        if (progressBar_sin_timer == 0) progressBar_targ_sin = 0.0f;
    }
    if (progressBar_Delay_Anim_Frames > 0) progressBar_Delay_Anim_Frames--;
    // The countdown and this test share one call, so after an add the first 14 updates leave the
    // shown value alone and the 15th moves it. A gain of 30 degrees then needs 30 updates to show
    // in full.
    if (progressBar_Delay_Anim_Frames == 0) {
        if (progressBar_Show_Value < progressBar_Real_Value) progressBar_Show_Value++;
        else if (progressBar_Show_Value > progressBar_Real_Value) progressBar_Show_Value--;
    }
    progressBar_Draw_Value = Lerp(progressBar_Draw_Value, static_cast<float>(progressBar_Show_Value), 0.1f);
    // This checks the real value, not the shown one, so the spiral starts on the first update
    // after the goal is reached, while the visible fill may still be climbing.
    if (progressBar_Real_Value == PROGRESS_FULL && meter_twirl_on == 0) {
        meter_twirl_on = 1;
        meter_twirlrotate = 0;
        meter_scale = 0.5f;
        meter_opacity = 0.0f;
    }
    if (meter_twirl_on == 1) {
        // The cast drops the fraction each time, so the rotation runs 2, 4, 6 and so on.
        meter_twirlrotate = static_cast<int32_t>(static_cast<float>(meter_twirlrotate) + 2.3f);
        meter_scale += 0.012f;
        if (meter_scale > METER_TWIRL_MAX_SCALE) meter_scale = METER_TWIRL_MAX_SCALE;
        meter_opacity += 0.0035f;
        if (meter_opacity > 1.0f) meter_opacity = 1.0f;
        meter_earth_opacity += 0.001f;
        if (meter_earth_opacity > 1.0f) meter_earth_opacity = 1.0f;
    }
    return 0;
}

// One half disc at rotation degrees.
static void draw_half(ImageHandle img, float x, float y, float rotation) {
    set_rotation(rotation);
    draw_image(img, x, y);
}

int Progress_Bubble_Draw(float x, float y, float value) {
    progressBar_sin += SHAKE_PHASE_STEP;
    x += progressBar_cur_sin * static_cast<float>(sin_deg(progressBar_sin));
    y += 0.3f * progressBar_cur_sin * static_cast<float>(cos_deg(progressBar_sin));
    if (meter_twirl_on == 1) {
        set_blend(Blend::additive);
        set_rotation(static_cast<float>(meter_twirlrotate));
        set_scale(meter_scale, meter_scale);
        set_alpha(meter_opacity);
        draw_image(twirl1Image, x, y);
    }
    set_blend(Blend::alpha);
    set_scale(1.0f, 1.0f);
    set_alpha(1.0f);
    if (value > 360.0f) value = 360.0f;
    // An upper half disc turned by 90 covers the right half. For value 60 the colour covers 0 to
    // 180, black at 150 hides 60 to 240 and black at 270 hides the left half, leaving 0 to 60. For
    // value 270 the second colour half, at 180, covers 90 to 270 and joins the right half. The
    // order matters because later halves cover earlier ones.
    if (value <= 180.0f) {
        draw_half(meterColorImage, x, y, 90.0f);
        draw_half(meterBlackImage, x, y, value + 90.0f);
        draw_half(meterBlackImage, x, y, 270.0f);
    } else {
        draw_half(meterBlackImage, x, y, 270.0f);
        draw_half(meterColorImage, x, y, 90.0f);
        draw_half(meterColorImage, x, y, value - 90.0f);
    }
    if (meter_earth_opacity > 0.0f) {
        set_rotation(0.0f);
        set_alpha(meter_earth_opacity);
        draw_image(meterEarthImage, x, y);
    }
    set_rotation(0.0f);
    set_alpha(1.0f);
    draw_image(meterBubbleImage, x, y);
    return 0;
}

int Progress_Bar_Draw(int x, int y) {
    set_blend(Blend::alpha);
    set_alpha(0.75f);
    set_color(255, 20, 20);
    // Five pixels per unit: a bar of 50 is 250 high and spans y + 178 to y + 428, so it grows
    // upward from a fixed bottom edge.
    int h = static_cast<int>(progressBar * 5.0f);
    draw_rect(static_cast<float>(x + 464), static_cast<float>(y + 428 - h), 28.0f, static_cast<float>(h));
    set_color(255, 255, 255);
    return 0;
}

int Progress_Bar_Inc_Success(int n) {
    progressBar += static_cast<float>(n) * progressBar_Success_Mul;
    if (progressBar > 100.0f) progressBar = 100.0f;
    return 0;
}

int Progress_Bar_Dec_Failure(int n) {
    progressBar -= static_cast<float>(n) * progressBar_Failure_Mul;
    if (progressBar < 0.0f) progressBar = 0.0f;
    return 0;
}
