// The title screen's intro and logo: on the first visit four captions in turn (each
// fading in, holding and fading out, shimmering in red, green and blue layers), then the
// logo and the earth fade in; on a visit back from a game no captions and the logo after
// 240 frames. These are steps of the title screen's frame, run at their places in it.
#pragma once
#include <cstdint>

extern int32_t Title_Text_Active;         // 1 while the captions run
extern int32_t Title_Text_Number;         // the current caption, 1..4
extern int32_t Title_Text_Frame_Counter;  // frames of the current caption; kept across visits
extern float Title_Text_Alpha;            // opacity of the current caption
extern int32_t Title_Text_FadeDir;        // 0 fading in or holding, 1 fading out
extern float Title_Text_Rot;              // the caption's angle, degrees
extern float Title_Text_Sin1, Title_Text_Sin2;              // layer wobble phases; kept
extern float Title_Text_Scale_Sin1, Title_Text_Scale_Sin2;  // size wobble phases; kept
extern float Title_Logo_Alpha;            // opacity of the logo and of the earth
extern int32_t Title_Logo_FadeDir;        // 5 held back while the captions run, 0 may fade in
extern float Title_Logo_Sin1, Title_Logo_Sin2;  // the logo's sway and wobble phases
extern int32_t logo_delay;                // frames the logo still waits once it may fade in

constexpr int32_t TITLE_LOGO_BACK_DELAY = 240;  // frames before the logo on a later visit

// At the title's entry, before the widgets: the logo held back and the captions started
// (backFromGame 0), or no captions and the logo waiting 240 frames (1). Either way the
// current caption is caption 1 again. Returns 0.
int Title_Intro_Enter(int backFromGame);
// The earth at (400, 300 - 250 f), turned by rotation, at the logo's opacity x (1 - f).
int Title_Intro_Draw_Earth(float exitFade, float rotation);
// The logo's fade-in and wobble step, then the logo at (400, 220 - 180 f) while its
// opacity is above 0, times (1 - f) and the page's logo factor.
int Title_Intro_Logo_Step(float exitFade, float pageAlpha);
// While the captions run: one frame of their timeline, then the current caption's three
// layers drawn additively about (400, 200). Nothing at all once they have ended.
int Title_Intro_Caption_Step();
