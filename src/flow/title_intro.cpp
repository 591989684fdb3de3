/*
 * Plays the timed captions and then lets the logo and earth fade in, linked through
 * Title_Logo_FadeDir: the end of the last caption sets it to 0, which releases the fade.
 * Title_Intro_Enter sets up a visit, and the three step functions are then called once per title
 * frame. The earth only reads Title_Logo_Alpha; the logo step is what raises it, so both appear
 * together.
 */
#include "flow/title_intro.h"

#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"
#include "startup/splash_images.h"
#include "startup/title_images.h"

int32_t Title_Text_Active = 0;
int32_t Title_Text_Number = 0;
int32_t Title_Text_Frame_Counter = 0;
float Title_Text_Alpha = 0.0f;
int32_t Title_Text_FadeDir = 0;
float Title_Text_Rot = 0.0f;
float Title_Text_Sin1 = 0.0f, Title_Text_Sin2 = 0.0f;
float Title_Text_Scale_Sin1 = 0.0f, Title_Text_Scale_Sin2 = 0.0f;
float Title_Logo_Alpha = 0.0f;
int32_t Title_Logo_FadeDir = 5;
float Title_Logo_Sin1 = 0.0f, Title_Logo_Sin2 = 0.0f;
int32_t logo_delay = 0;

namespace {
constexpr int32_t LOGO_HELD = 5;              // Title_Logo_FadeDir while the captions run
// At this step the fade from 0 to 1 takes about 500 frames.
constexpr float LOGO_FADE_STEP = 0.002f;      // logo and earth opacity per frame
constexpr int32_t CAPTION_FADE_OUT_AT = 300;  // caption frame where the fade-out begins
// The fade-out starts at frame 300 and needs about 100 frames, which leaves roughly ten dark
// frames before the next caption.
constexpr int32_t CAPTION_LAST_FRAME = 410;   // a caption's frames before the next one
constexpr int32_t LAST_CAPTION = 4;
constexpr float CAPTION_FADE_STEP = 0.01f;
constexpr float CAPTION_START_ANGLE = -20.0f;

float sinf_deg(float degrees) { return static_cast<float>(sin_deg(degrees)); }
}  // namespace

int Title_Intro_Enter(int backFromGame) {
    Title_Logo_Alpha = 0.0f;
    Title_Logo_FadeDir = LOGO_HELD;
    Title_Logo_Sin1 = 0.0f;
    Title_Logo_Sin2 = 0.0f;
    Title_Text_Active = 1;
    logo_delay = 0;
    // Overrides the first-visit values set above, so these lines have to stay after them.
    if (backFromGame == 1) {
        Title_Text_Active = 0;
        Title_Logo_FadeDir = 0;
        logo_delay = TITLE_LOGO_BACK_DELAY;
    }
    Title_Text_Number = 1;
    Title_Text_Rot = CAPTION_START_ANGLE;
    Title_Text_Alpha = 0.0f;
    Title_Text_FadeDir = 0;
    select_title_caption(1);
    return 0;
}

int Title_Intro_Draw_Earth(float exitFade, float rotation) {
    set_blend(Blend::alpha);
    set_rotation(rotation);
    set_scale(1.0f, 1.0f);
    set_alpha(Title_Logo_Alpha * (1.0f - exitFade));
    // The earth rises as the exit runs: y is 300 at exitFade 0 and 50 at 1, where its opacity has
    // also reached 0.
    draw_image(titleEarthImage, 400.0f, 300.0f - 250.0f * exitFade);
    return 0;
}

int Title_Intro_Logo_Step(float exitFade, float pageAlpha) {
    if (Title_Logo_FadeDir == 0) {
        // The frame that brings the delay to 0 also takes the first fade step, so a delay of 240
        // starts the fade on the 240th call.
        if (logo_delay > 0) --logo_delay;
        if (logo_delay == 0) {
            Title_Logo_Alpha += LOGO_FADE_STEP;
            if (Title_Logo_Alpha > 1.0f) Title_Logo_Alpha = 1.0f;
        }
    }
    // The phases advance even while the logo is invisible, so it is already swaying when it
    // appears.
    Title_Logo_Sin1 += 0.15f;
    Title_Logo_Sin2 += 0.11f;
    set_blend(Blend::alpha);
    // Two sines of different speed are summed for an irregular sway, at most 5 degrees either way.
    set_rotation(3.0f * sinf_deg(Title_Logo_Sin1) + 2.0f * sinf_deg(Title_Logo_Sin2));
    set_scale(1.0f + 0.05f * sinf_deg(Title_Logo_Sin1) + 0.04f * sinf_deg(Title_Logo_Sin2),
              1.0f + 0.03f * sinf_deg(Title_Logo_Sin1 + 55.0f) +
                  0.05f * sinf_deg(Title_Logo_Sin2 + 123.0f));
    set_alpha(Title_Logo_Alpha * (1.0f - exitFade) * pageAlpha);
    if (Title_Logo_Alpha > 0.0f) draw_image(titleLogoImage, 400.0f, 220.0f - 180.0f * exitFade);
    return 0;
}

int Title_Intro_Caption_Step() {
    if (Title_Text_Active != 1) return 0;
    ++Title_Text_Frame_Counter;
    if (Title_Text_Frame_Counter == CAPTION_FADE_OUT_AT) Title_Text_FadeDir = 1;
    // Frame 411 becomes frame 0 of the next caption. Its opacity starts from the 0 left by the
    // fade-out.
    if (Title_Text_Frame_Counter > CAPTION_LAST_FRAME) {
        Title_Text_Frame_Counter = 0;
        ++Title_Text_Number;
        Title_Text_Rot = CAPTION_START_ANGLE;
        Title_Text_FadeDir = 0;
        select_title_caption(Title_Text_Number);
    }
    if (Title_Text_FadeDir == 0) {
        Title_Text_Alpha += CAPTION_FADE_STEP;
        if (Title_Text_Alpha > 1.0f) Title_Text_Alpha = 1.0f;
    } else if (Title_Text_FadeDir == 1) {
        Title_Text_Alpha -= CAPTION_FADE_STEP;
        if (Title_Text_Alpha < 0.0f) Title_Text_Alpha = 0.0f;
        // The exact comparison works because the clamp above assigns 0.0f. The last caption
        // reaches it near frame 400, before the frame 411 switch could select a fifth caption.
        if (Title_Text_Alpha == 0.0f && Title_Text_Number == LAST_CAPTION) {
            Title_Text_Active = 0;
            Title_Logo_FadeDir = 0;
        }
    }
    Title_Text_Sin1 += 0.8f;
    Title_Text_Sin2 += 2.3f;
    Title_Text_Scale_Sin1 += 1.1f;
    Title_Text_Scale_Sin2 += 0.4f;
    Title_Text_Rot += 0.08f;

    const float a = Title_Text_Alpha;
    const float s1 = Title_Text_Sin1, s2 = Title_Text_Sin2;
    set_blend(Blend::additive);
    set_rotation(Title_Text_Rot);
    set_scale(2.0f + 0.2f * sinf_deg(Title_Text_Scale_Sin1),
              2.0f + 0.2f * sinf_deg(Title_Text_Scale_Sin2));
    // The layers are added together, so these weights set how bright the caption is where red,
    // green and blue overlap; the offsets below pull the colours apart.
    set_alpha(0.2f * a);
    draw_image(titleText_rImage, 400.0f - 16.0f * sinf_deg(s1) - 6.0f * sinf_deg(s2), 200.0f);
    set_alpha(0.33f * a);
    draw_image(titleText_gImage, 400.0f, 200.0f + 10.0f * sinf_deg(s2));
    set_alpha(0.33f * a);
    draw_image(titleText_bImage, 400.0f + 13.0f * sinf_deg(s1 + 70.0f) + 5.0f * sinf_deg(s2 + 140.0f),
               200.0f);
    return 0;
}
