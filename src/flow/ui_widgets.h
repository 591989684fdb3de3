// The two widgets of every screen: the wobbling picture button and the volume slider,
// their face images and the twelve widget objects made at start-up.
//
// A screen calls Init, sets the position, scale and face, then each frame Update with the
// pointer position and the held state of the left button, then Draw. A button's click
// (button_pressed) is a release inside the hit box after the button was seen held inside;
// the hit box is the square of half-side 54 x scale about (x, y), edges outside.
#pragma once
#include <cstdint>

#include "platform/video/image.h"

constexpr float UI_HIT_HALF_SIDE = 54.0f;       // hit box half-side at scale 1
constexpr float UI_SPEED_REST = 2.0f;           // wobble speed, degrees a frame
constexpr float UI_SPEED_HOVER = 6.0f;          // wobble speed while hovered
constexpr float UI_FADE_IN_STEP = 0.03f;        // alpha gained per Update
constexpr int UI_SLIDER_TRAVEL = 200;           // knob travel in pixels

// Faces (128 x 128), knobs and the slider track (256 x 32); loaded once at start-up.
extern ImageHandle UIButtonImage_01;          // red, the default face
extern ImageHandle UIButtonImage_02;          // green, START
extern ImageHandle UIButtonImage_03;          // blue, no caption
extern ImageHandle UIButtonImage_04;          // orange, CONTINUE
extern ImageHandle UIButtonImage_yes;
extern ImageHandle UIButtonImage_no;
extern ImageHandle UIButtonImage_exit;
extern ImageHandle UIButtonImage_signin;
extern ImageHandle UIButtonImage_music;       // slider knob 1
extern ImageHandle UIButtonImage_sfx;         // slider knob 2
extern ImageHandle UIButtonImage_slider;      // slider track
extern ImageHandle UIButtonImage_options;
extern ImageHandle UIButtonImage_fullscreen;
extern ImageHandle UIButtonImage_buy_now;

class UIButton {
public:
    float x = 0, y = 0;            // centre of face and hit box
    float scale = 0;               // 1 after Init
    int32_t mouse_pressed_inside = 0;  // armed: held inside, no release seen since
    int32_t button_pressed = 0;        // 1 only after the Update that completed a click
    int32_t mouse_over = 0;
    int32_t mouse_over_old = 0;
    int32_t mouse_event_focus_gain = 0;  // 1 only after the Update the pointer entered in
    int32_t mouse_event_focus_lost = 0;  // 1 only after the Update the pointer left in
    float alpha = 0;               // fades in from 0 after Init
    float scalex = 0, scaley = 0;  // not used
    float scaleSin1 = 0, scaleSin2 = 0;  // breathing phases, degrees
    float scaleSin1Speed = 0, scaleSin2Speed = 0;
    float scaleSin1SpeedTarg = 0, scaleSin2SpeedTarg = 0;
    float speedCounter = 0;        // not used
    float focusSin = 0, focusSinMul = 0;           // not used
    int32_t focusSinFadeDir = 0, focusSinActive = 0;  // not used
    float rotateSin1 = 0;          // rotation swing phase, degrees
    int32_t button_type = 0;       // 1 after Init; nothing reads it
    ImageHandle Image_Button = nullptr;  // the face; the image store owns it

    // Clears the mouse and focus flags, face type 1, speeds 2, scale 1, alpha 0; position
    // and phases stay. Returns 0.
    int Init();
    // One frame of hit test, click, hover note, wobble and fade-in. Returns 0.
    int Update(int mx, int my, int down);
    // Faces 1..4, 10..13, 16..18; any other type keeps the face. Returns 0.
    int SetButtonType(int type);
    // The face, wobbling, at (x, y) with the button's alpha; no face draws nothing.
    // Leaves alpha blend, the rotation, scale and alpha it set. Returns 0.
    int Draw();
};

class UIButtonSlider {
public:
    float x = 0, y = 0;            // knob centre at value 0; track and knob height
    float scale = 0;               // knob scale, 0.5 after Init
    int32_t mouse_pressed_inside = 0;
    int32_t button_pressed = 0;    // no caller reads it
    int32_t mouse_over = 0;        // pointer on the knob
    int32_t mouse_over_old = 0;
    int32_t mouse_down_old = 0;    // the held state of the Update before
    int32_t mouse_clicked = 0;     // 1 only after an Update that saw a fresh press
    int32_t mouse_event_focus_gain = 0;
    int32_t mouse_event_focus_lost = 0;
    float alpha = 0;
    float scalex = 0, scaley = 0;
    float scaleSin1 = 0, scaleSin2 = 0;
    float scaleSin1Speed = 0, scaleSin2Speed = 0;
    float scaleSin1SpeedTarg = 0, scaleSin2SpeedTarg = 0;
    float speedCounter = 0;
    float focusSin = 0, focusSinMul = 0;
    int32_t focusSinFadeDir = 0, focusSinActive = 0;
    float rotateSin1 = 0;
    int32_t button_type = 0;
    ImageHandle Image_Button = nullptr;  // the knob
    float slider_ofs = 0;          // knob position from x, 0..slider_visual_len: the value
    float slider_ofs_visible = 0;  // shown position, eased toward slider_ofs
    float slider_start_mouse_x = 0;  // pointer x at the last fresh press; not read
    int32_t sliding_flag = 0;      // 1 while dragged
    float slider_value = 0;        // not used
    int32_t slider_visual_len = UI_SLIDER_TRAVEL;

    // As UIButton::Init with scale 0.5; the knob offset and drag state stay. Returns 0.
    int Init();
    // One frame: a fresh press on the shown knob starts a drag, which sets the offset to
    // the pointer's x - x (clamped) until the button is released. Returns 0.
    int Update(int mx, int my, int down);
    // slider_ofs / slider_visual_len, clamped to 0..1.
    float GetValue();
    // Clamps value to 0..1 and sets slider_ofs; the shown knob eases there. Returns 0.
    int SetValue(float value);
    // 1 the music knob, 2 the sound knob; any other type keeps the knob. Returns 0.
    int SetButtonType(int type);
    // The track centred at (x + 100, y), then the wobbling knob. Returns 0.
    int Draw();
};

// The twelve widgets, in the order start-up makes them.
extern UIButton UI_Button_BuyNow;
extern UIButton UI_Button_StartGame;
extern UIButton UI_Button_ContinueGame;
extern UIButton UI_Button_ExitTitle;
extern UIButton UI_Button_FullScreen;
extern UIButton UI_Button_SignIn;
extern UIButton UI_Button_Options;
extern UIButtonSlider UI_Button_Music;
extern UIButtonSlider UI_Button_Sfx;
extern UIButton UI_Button_Yes;
extern UIButton UI_Button_No;
extern UIButton UI_Button_Exit;

// Start-up blocks: the red face, then the other thirteen images in their order; and the
// twelve widgets made by construction alone (every number 0, no face). Each returns 0.
int load_button_images();
int create_ui_widgets();
