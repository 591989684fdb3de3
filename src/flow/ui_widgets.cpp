/*
 * Turns the pointer position and the held button into hover, click and drag state, and draws each
 * widget swinging and breathing. Both classes pass through the same templates for reset, hover,
 * wobble and draw state, which work on the fields the two share. An Update does the hit test
 * first, then the hover step, which compares that result with the last one, then the animation;
 * Draw changes no field. Images must be loaded before Init or SetButtonType, as these take the
 * global handles as they stand.
 */
#include "flow/ui_widgets.h"

#include "audio/audio.h"
#include "common/easing.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"

ImageHandle UIButtonImage_01 = nullptr;
ImageHandle UIButtonImage_02 = nullptr;
ImageHandle UIButtonImage_03 = nullptr;
ImageHandle UIButtonImage_04 = nullptr;
ImageHandle UIButtonImage_yes = nullptr;
ImageHandle UIButtonImage_no = nullptr;
ImageHandle UIButtonImage_exit = nullptr;
ImageHandle UIButtonImage_signin = nullptr;
ImageHandle UIButtonImage_music = nullptr;
ImageHandle UIButtonImage_sfx = nullptr;
ImageHandle UIButtonImage_slider = nullptr;
ImageHandle UIButtonImage_options = nullptr;
ImageHandle UIButtonImage_fullscreen = nullptr;
ImageHandle UIButtonImage_buy_now = nullptr;

UIButton UI_Button_BuyNow;
UIButton UI_Button_StartGame;
UIButton UI_Button_ContinueGame;
UIButton UI_Button_ExitTitle;
UIButton UI_Button_FullScreen;
UIButton UI_Button_SignIn;
UIButton UI_Button_Options;
UIButtonSlider UI_Button_Music;
UIButtonSlider UI_Button_Sfx;
UIButton UI_Button_Yes;
UIButton UI_Button_No;
UIButton UI_Button_Exit;

namespace {
constexpr float UI_SPEED_EASE = 0.1f;        // share of the gap to the speed target a frame
constexpr float UI_PHASE2_FACTOR = 1.3f;     // vertical breathing runs this much faster
constexpr float UI_ROTATE_STEP = 0.25f;      // swing phase, degrees a frame
constexpr double UI_SWING_DEGREES = 20.0;    // rotation swing amplitude
constexpr double UI_BREATH_X = 0.05;         // horizontal breathing amplitude
constexpr double UI_BREATH_Y = 0.04;         // vertical breathing amplitude
constexpr double UI_BREATH_Y_PHASE = 55.0;   // the vertical one starts this far ahead
constexpr float UI_SLIDER_SCALE = 0.5f;      // knob scale after Init
constexpr float UI_SLIDER_EASE = 0.3f;       // shown knob's share of the gap a frame
constexpr float UI_TRACK_OFFSET = 100.0f;    // track centre from x

// Edges are outside: at scale 1 with cx 100 the half-side is 54, so pointer x 47..153 hits. At
// scale 0, which a new widget has until Init, no point does.
bool inside_box(float cx, float cy, float scale, int mx, int my) {
    const float half = UI_HIT_HALF_SIDE * scale;
    const float fx = static_cast<float>(mx);
    const float fy = static_cast<float>(my);
    return cx - half < fx && fx < cx + half && cy - half < fy && fy < cy + half;
}

// The hover and wobble steps the button and the slider's knob share.
template <class W>
void focus_events(W& w) {
    w.mouse_event_focus_gain = 0;
    w.mouse_event_focus_lost = 0;
    // Acting on a change alone plays the sound once per entry and lets the speed targets stand
    // while the pointer stays. Init clears mouse_over, so a pointer already on the widget counts
    // as entering at the next Update.
    if (w.mouse_over == w.mouse_over_old) return;
    if (w.mouse_over == 1) {
        w.mouse_event_focus_gain = 1;
        play_sound_menu_button(1);
        w.scaleSin1SpeedTarg = UI_SPEED_HOVER;
        w.scaleSin2SpeedTarg = UI_SPEED_HOVER;
    } else {
        w.mouse_event_focus_lost = 1;
        w.scaleSin1SpeedTarg = UI_SPEED_REST;
        w.scaleSin2SpeedTarg = UI_SPEED_REST;
    }
}

template <class W>
void wobble_and_fade(W& w) {
    w.scaleSin1 += w.scaleSin1Speed;
    w.scaleSin2 += UI_PHASE2_FACTOR * w.scaleSin1Speed;
    w.rotateSin1 += UI_ROTATE_STEP;
    // Eased after the phases have moved, so a new target shows one frame later: on entry the speed
    // goes 2, 2.4, 2.76 and on toward 6.
    w.scaleSin1Speed = Lerp(w.scaleSin1Speed, w.scaleSin1SpeedTarg, UI_SPEED_EASE);
    w.scaleSin2Speed = Lerp(w.scaleSin2Speed, w.scaleSin2SpeedTarg, UI_SPEED_EASE);
    // From 0 to full takes 34 Updates: 33 x 0.03 is 0.99, and the next step is cut back to 1.
    if (w.alpha < 1.0f) {
        w.alpha += UI_FADE_IN_STEP;
        if (w.alpha > 1.0f) w.alpha = 1.0f;
    }
}

template <class W>
void init_common(W& w) {
    w.mouse_pressed_inside = 0;
    w.button_pressed = 0;
    w.mouse_over = 0;
    w.mouse_over_old = 0;
    w.mouse_event_focus_gain = 0;
    w.mouse_event_focus_lost = 0;
    w.button_type = 1;
    // Sliders get the red face here too, so SetButtonType must follow Init; called earlier, its
    // choice is overwritten.
    w.Image_Button = UIButtonImage_01;
    w.scaleSin1Speed = UI_SPEED_REST;
    w.scaleSin2Speed = UI_SPEED_REST;
    w.scaleSin1SpeedTarg = UI_SPEED_REST;
    w.scaleSin2SpeedTarg = UI_SPEED_REST;
    w.speedCounter = 0.0f;
    w.alpha = 0.0f;
}

// Rotation swing and breathing scale about the widget's base scale.
template <class W>
void set_wobble(const W& w) {
    set_rotation(static_cast<float>(UI_SWING_DEGREES * sin_deg(w.rotateSin1)));
    // Width runs between 0.95 and 1.05 of scale, height between 0.96 and 1.04. The hit test uses
    // the plain scale, so the clickable square does not breathe with the picture.
    set_scale(static_cast<float>(w.scale * (1.0 + UI_BREATH_X * sin_deg(w.scaleSin1))),
              static_cast<float>(w.scale *
                                 (1.0 + UI_BREATH_Y * sin_deg(w.scaleSin2 + UI_BREATH_Y_PHASE))));
}

ImageHandle load_face(const char* path) { return load_image(path, IMAGE_FILTERED); }
}  // namespace

// ---- UIButton ----

int UIButton::Init() {
    init_common(*this);
    scale = 1.0f;
    return 0;
}

int UIButton::Update(int mx, int my, int down) {
    down = down != 0 ? 1 : 0;
    mouse_over_old = mouse_over;
    mouse_over = 0;
    button_pressed = 0;
    if (inside_box(x, y, scale, mx, my)) {
        mouse_over = 1;
        if (down == 1) {
            // Being held inside is enough to arm, even when the press began elsewhere; leaving
            // while still held keeps the button armed.
            mouse_pressed_inside = 1;
        } else {
            // The armed flag is read before it is cleared; swapped, no release would count as a
            // click.
            if (mouse_pressed_inside == 1) button_pressed = 1;
            mouse_pressed_inside = 0;
        }
    }
    // A release outside disarms, so dragging off before letting go cancels the click.
    if (down == 0) mouse_pressed_inside = 0;
    focus_events(*this);
    wobble_and_fade(*this);
    return 0;
}

int UIButton::SetButtonType(int type) {
    switch (type) {
        case 1: Image_Button = UIButtonImage_01; break;
        case 2: Image_Button = UIButtonImage_02; break;
        case 3: Image_Button = UIButtonImage_03; break;
        case 4: Image_Button = UIButtonImage_04; break;
        case 10: Image_Button = UIButtonImage_yes; break;
        case 11: Image_Button = UIButtonImage_no; break;
        case 12: Image_Button = UIButtonImage_exit; break;
        case 13: Image_Button = UIButtonImage_signin; break;
        case 16: Image_Button = UIButtonImage_options; break;
        case 17: Image_Button = UIButtonImage_fullscreen; break;
        case 18: Image_Button = UIButtonImage_buy_now; break;
        default: break;
    }
    return 0;
}

int UIButton::Draw() {
    set_blend(Blend::alpha);
    set_wobble(*this);
    set_alpha(alpha);
    draw_image(Image_Button, x, y, 0);
    return 0;
}

// ---- UIButtonSlider ----

int UIButtonSlider::Init() {
    init_common(*this);
    scale = UI_SLIDER_SCALE;
    return 0;
}

int UIButtonSlider::Update(int mx, int my, int down) {
    down = down != 0 ? 1 : 0;
    mouse_over_old = mouse_over;
    mouse_over = 0;
    button_pressed = 0;
    mouse_clicked = 0;
    // Compares with the Update before, so mouse_down_old is replaced only afterwards; of a long
    // hold, just the first Update sets mouse_clicked.
    if (down != mouse_down_old && down == 1) mouse_clicked = 1;
    mouse_down_old = down;
    // The knob is hit where it is shown, which differs from slider_ofs while it eases after
    // SetValue.
    if (inside_box(x + slider_ofs_visible, y, scale, mx, my)) {
        mouse_over = 1;
        if (down == 1) {
            mouse_pressed_inside = 1;
        } else {
            if (mouse_pressed_inside == 1) button_pressed = 1;
            mouse_pressed_inside = 0;
        }
    }
    if (down == 0) {
        mouse_pressed_inside = 0;
        sliding_flag = 0;
    }
    if (mouse_clicked == 1) slider_start_mouse_x = static_cast<float>(mx);
    // Both are needed: a button pressed elsewhere and dragged onto the knob sets
    // mouse_pressed_inside but not mouse_clicked, so no drag starts.
    if (mouse_clicked == 1 && mouse_pressed_inside == 1) sliding_flag = 1;
    if (sliding_flag == 1 && down == 1) {
        // The knob's centre goes to the pointer whichever part was grabbed. With x 100 and length
        // 200, pointer 150 gives 50, 340 gives 240 cut to 200, and 80 gives -20 raised to 0.
        slider_ofs = static_cast<float>(mx) - x;
        if (slider_ofs > static_cast<float>(slider_visual_len))
            slider_ofs = static_cast<float>(slider_visual_len);
        if (slider_ofs < 0.0f) slider_ofs = 0.0f;
    }
    focus_events(*this);
    wobble_and_fade(*this);
    slider_ofs_visible = Lerp(slider_ofs_visible, slider_ofs, UI_SLIDER_EASE);
    return 0;
}

// Reads the target offset, not the shown one, so the value is current while the knob still glides.
// The length check avoids a division by zero.
float UIButtonSlider::GetValue() {
    if (slider_visual_len <= 0) return 0.0f;
    float v = slider_ofs / static_cast<float>(slider_visual_len);
    if (v < 0.0f) v = 0.0f;
    if (v > 1.0f) v = 1.0f;
    return v;
}

int UIButtonSlider::SetValue(float value) {
    if (value < 0.0f) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    // With length 200, 0.5 gives 100. If a drag is still held, the next Update overwrites this
    // from the pointer.
    slider_ofs = value * static_cast<float>(slider_visual_len);
    return 0;
}

int UIButtonSlider::SetButtonType(int type) {
    if (type == 1) Image_Button = UIButtonImage_music;
    if (type == 2) Image_Button = UIButtonImage_sfx;
    return 0;
}

// The track is drawn first so the knob lies on top, and with its own plain rotation and scale,
// since set_wobble changes both for the knob.
int UIButtonSlider::Draw() {
    set_blend(Blend::alpha);
    set_alpha(alpha);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    // The fixed 100 is half the default travel of 200, so the 256 wide track reaches from x - 28
    // to x + 228, beyond both end positions of the knob's centre.
    draw_image(UIButtonImage_slider, x + UI_TRACK_OFFSET, y, 0);
    set_wobble(*this);
    draw_image(Image_Button, x + slider_ofs_visible, y, 0);
    return 0;
}

// ---- Start-up blocks ----

int load_button_images() {
    UIButtonImage_01 = load_face("incbin::gfx/buttons/button_red.png");
    UIButtonImage_02 = load_face("incbin::gfx/buttons/button_green.png");
    UIButtonImage_03 = load_face("incbin::gfx/buttons/button_blue.png");
    UIButtonImage_04 = load_face("incbin::gfx/buttons/button_yellow.png");
    UIButtonImage_yes = load_face("incbin::gfx/buttons/button_yes.png");
    UIButtonImage_no = load_face("incbin::gfx/buttons/button_no.png");
    UIButtonImage_exit = load_face("incbin::gfx/buttons/button_exit.png");
    UIButtonImage_signin = load_face("incbin::gfx/buttons/button_signin.png");
    UIButtonImage_music = load_face("incbin::gfx/buttons/button_music.png");
    UIButtonImage_sfx = load_face("incbin::gfx/buttons/button_sfx.png");
    UIButtonImage_slider = load_face("incbin::gfx/buttons/slider.png");
    UIButtonImage_options = load_face("incbin::gfx/buttons/button_options.png");
    UIButtonImage_fullscreen = load_face("incbin::gfx/buttons/button_fullscreen.png");
    UIButtonImage_buy_now = load_face("incbin::gfx/buttons/button_buy_now.png");
    return 0;
}

// Replaces each widget whole, so a second call would drop positions, faces and drags. The sliders
// still start with a length of 200, from the member's initializer.
int create_ui_widgets() {
    UI_Button_BuyNow = UIButton();
    UI_Button_StartGame = UIButton();
    UI_Button_ContinueGame = UIButton();
    UI_Button_ExitTitle = UIButton();
    UI_Button_FullScreen = UIButton();
    UI_Button_SignIn = UIButton();
    UI_Button_Options = UIButton();
    UI_Button_Music = UIButtonSlider();
    UI_Button_Sfx = UIButtonSlider();
    UI_Button_Yes = UIButton();
    UI_Button_No = UIButton();
    UI_Button_Exit = UIButton();
    return 0;
}
