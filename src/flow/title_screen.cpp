/*
 * Runs the title screen as a loop in which each pass draws one frame from back to front and
 * handles its input on the way. A press goes to the first code that reads it, so the order of the
 * checks in title_frame decides who gets a click. Start, Continue and Exit only set exit_started;
 * exit_fade then moves and fades the backdrop until it passes 1 and title_done ends the loop.
 * title_page selects the page drawn over the backdrop, and the logo makes room for it through
 * logo_page_alpha.
 */
#include "flow/title_screen.h"

#include "arena/score.h"
#include "arena_view/text_images.h"
#include "audio/audio.h"
#include "common/easing.h"
#include "common/game_globals.h"
#include "effects/clouds.h"
#include "effects/rainbows.h"
#include "flow/hand_cursor.h"
#include "flow/level_start.h"
#include "flow/news_flash.h"
#include "flow/title_intro.h"
#include "flow/ui_widgets.h"
#include "flow/white_fade.h"
#include "platform/system/chance.h"
#include "platform/video/display.h"
#include "platform/video/draw.h"
#include "platform/input/input.h"
#include "platform/system/mathdeg.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/profile_list.h"
#include "startup/display_modes.h"
#include "startup/title_images.h"

int32_t g_back_from_game = 0;
// Not reset on entry, unlike the earth and galaxy angles, so the flare carries on from where it
// was on the last visit.
float Title_Flare_Rotate = 0.0f;

int32_t title_page = 1;
int32_t exit_started = 0;
float exit_fade = 0.0f;
int32_t title_done = 0;
float logo_page_alpha = 1.0f;
// Page changes set only this target; the drawn factor follows it gradually in draw_backdrop.
float logo_page_alpha_target = 1.0f;
float earth_rotation = 0.0f;
float galaxy_rotation = 0.0f;
float galaxy_pulse = 0.0f;

namespace {
constexpr int32_t PAGE_MAIN = 1;
constexpr int32_t PAGE_SIGN_IN = 2;
constexpr int32_t PAGE_OPTIONS = 3;
// The exit takes about 200 frames from the press to the end of the loop.
constexpr float EXIT_FADE_STEP = 0.005f;
constexpr int CLICK_RAINBOW_FIRST = 1;  // the click rainbow's preset, drawn from 1..6
constexpr int CLICK_RAINBOW_LAST = 6;

// Where the widgets stand on the title screen.
constexpr float BUY_NOW_X = 740, BUY_NOW_Y = 525;

float sinf_deg(float d) { return static_cast<float>(sin_deg(d)); }

// A press of the left button while the pointer is over the button: the hit count is read
// only when the pointer is over it, so a press goes to the first reader in the frame.
bool pressed_on(const UIButton& b) { return b.mouse_over == 1 && mouse_hits(MOUSE_LEFT) > 0; }

// Has to run before pressed_on for the same button, so that the press is judged on this frame's
// pointer state.
void update_and_draw(UIButton& b, int mx, int my, int held) {
    b.Update(mx, my, held);
    b.Draw();
}

// Init comes first so that the values given here are the ones that remain.
void place(UIButton& b, float x, float y, float scale, int type) {
    b.Init();
    b.x = x;
    b.y = y;
    b.scale = scale;
    b.SetButtonType(type);
}

void place(UIButtonSlider& s, float x, float y, int type, float value) {
    s.Init();
    s.x = x;
    s.y = y;
    s.SetButtonType(type);
    s.SetValue(value);
}

void set_up_widgets() {
    place(UI_Button_BuyNow, BUY_NOW_X, BUY_NOW_Y, 1.0f, 18);
    place(UI_Button_StartGame, 400, 400, 1.0f, 2);
    place(UI_Button_ExitTitle, 560, 460, 0.6f, 12);
    place(UI_Button_SignIn, 240, 460, 0.6f, 13);
    place(UI_Button_Options, 140, 460, 0.6f, 16);
    place(UI_Button_FullScreen, 660, 460, 0.6f, 17);
    // The sliders take the current volumes, so they open where the sound settings stand.
    place(UI_Button_Music, 300, 220, 1, g_volume_music);
    place(UI_Button_Sfx, 300, 290, 2, g_volume_sound);
    place(UI_Button_ContinueGame, 400, 520, 1.0f, 4);
}

// Start and Continue: the title music fades out, two sounds, the rise to white.
void leave_towards_game() {
    exit_started = 1;
    Music_Fading_Start_CrossFade_Cleared_To_Ingame();
    play_sound_ingame(2);
    play_sound_ingame(20);
    Fade_Start_Fade_To_White();
}

// Sign in and Options: a press on the shown page's own button goes back to the main page.
void toggle_page(int32_t page) {
    if (title_page == page) {
        title_page = PAGE_MAIN;
        logo_page_alpha_target = 1.0f;
    } else {
        title_page = page;
        logo_page_alpha_target = 0.0f;
    }
}

// f is the exit fade, 0 to 1. Each layer travels its own distance, the galaxy 270 up, the earth
// 250, the logo 180 and the flare 60, while the clouds' value grows by 180 and the background
// stays put, which gives the exit its depth.
void draw_backdrop(float f) {
    set_blend(Blend::alpha);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    set_alpha(0.5f);
    draw_image(bgImage, 400.0f, 300.0f);

    set_blend(Blend::additive);
    set_rotation(galaxy_rotation);
    // The scale swings between 2.8 and 3.2.
    const float s = 3.0f + 0.2f * sinf_deg(galaxy_pulse);
    set_scale(s, s);
    set_alpha(0.7f * (1.0f - f));
    draw_image(titleGalaxyImage, 400.0f, 300.0f - 270.0f * f);

    Title_Intro_Draw_Earth(f, earth_rotation);
    earth_rotation += 0.07f;
    galaxy_rotation += 0.05f;
    galaxy_pulse += 0.4f;

    BG_Clouds_Draw(500.0f + 180.0f * f);

    Title_Intro_Logo_Step(f, logo_page_alpha);
    // Eased after the logo is drawn, so a page change shows on the logo from the following frame.
    logo_page_alpha = Lerp(logo_page_alpha, logo_page_alpha_target, 0.1f);

    set_blend(Blend::additive);
    set_rotation(Title_Flare_Rotate);
    set_scale(2.0f, 2.0f);
    set_alpha(0.5f * (1.0f - f));
    draw_image(titleFlareImage, 400.0f, -60.0f * f);
    Title_Flare_Rotate += 0.08f;
}

// The sign-in page: name typing, a press on a row signs that profile in and edits it.
void sign_in_page() {
    if (exit_started) {
        next_typed_char();  // typing is dropped once the exit fade runs
    } else {
        Read_Keys_Player_Profile();
    }
    const int32_t row = Player_Profile_Handle_Mouse(TITLE_LIST_TOP);
    // The list area is tested before the hit count is read, so a click outside it is left for the
    // buttons. exit_started is tested last: during the exit a click on a row is still taken but
    // does nothing.
    if (Player_Profile_Check_If_Mouse_Inside(TITLE_LIST_TOP) == 1 && mouse_hits(MOUSE_LEFT) > 0 &&
        row >= 0 && row < MAX_PLAYER_PROFILES && !exit_started) {
        // An edit already open is cancelled first, so that only one row is being edited.
        if (player_name_edit_active == 1) Player_Profile_Cancel_Name_Edit();
        Player_Profile_Start_Name_Edit(row);
    }
    Draw_Player_Profile_Main(static_cast<float>(TITLE_LIST_TOP), row);
}

// The options page: a slider whose value changed this frame sets its volume.
void options_page(int mx, int my, int held) {
    // Read before Update so the two values can be compared. An untouched slider returns exactly
    // the same number, so the volume calls are made only on a real change.
    const float music = UI_Button_Music.GetValue();
    const float sfx = UI_Button_Sfx.GetValue();
    UI_Button_Music.Update(mx, my, held);
    UI_Button_Sfx.Update(mx, my, held);
    if (UI_Button_Music.GetValue() != music) Set_Volume_Music(UI_Button_Music.GetValue());
    if (UI_Button_Sfx.GetValue() != sfx) Set_Volume_Sfx(UI_Button_Sfx.GetValue());
    UI_Button_Music.Draw();
    UI_Button_Sfx.Draw();
}

void title_frame() {
    if (exit_started == 1) {
        exit_fade += EXIT_FADE_STEP;
        // Clamped so that the 1 - f opacities don't go negative in the last frame, which is still
        // drawn in full.
        if (exit_fade > 1.0f) {
            exit_fade = 1.0f;
            title_done = 1;
        }
    }
    // One copy serves the whole frame. A press handled further down starts moving the fade in the
    // next frame.
    const float f = exit_fade;
    draw_backdrop(f);
    Title_Intro_Caption_Step();

    if (score_high_score > 0) {
        Score_Update_anims();
        High_Score_Draw_Title(0, 20);
    }
    // Drawing state carries over from call to call, and the high score leaves additive blending at
    // 0.8 opacity, so it is all set again for the version text.
    set_blend(Blend::alpha);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    set_alpha(1.0f - f);
    draw_debug_text(TITLE_VERSION_TEXT, 300, 566);

    const int mx = mouse_x(), my = mouse_y(), held = mouse_down(MOUSE_LEFT);
    // The page is handled ahead of the buttons, so its list or sliders see the mouse first, and a
    // page chosen by a button below appears in the next frame.
    if (title_page == PAGE_SIGN_IN) sign_in_page();
    if (title_page == PAGE_OPTIONS) options_page(mx, my, held);

    UI_Button_BuyNow.x = BUY_NOW_X;
    UI_Button_BuyNow.y = BUY_NOW_Y;
    update_and_draw(UI_Button_BuyNow, mx, my, held);
    if (pressed_on(UI_Button_BuyNow)) {
        Goto_Windowed();
        Goto_Buy_Page();
    }

    update_and_draw(UI_Button_StartGame, mx, my, held);
    if (Get_Cur_Player_Continue_Level() > 0) update_and_draw(UI_Button_ContinueGame, mx, my, held);

    if (pressed_on(UI_Button_StartGame)) {
        Reset_Whole_Game();
        leave_towards_game();
    }
    // The level is tested again because the button is not updated without one, and its mouse_over
    // would then be out of date.
    if (Get_Cur_Player_Continue_Level() > 0 && pressed_on(UI_Button_ContinueGame)) {
        leave_towards_game();
        // The profiles are loaded before the continue level and score are set for the current
        // player; keep this order.
        Load_All_Player_Profiles();
        Set_Continue_Level_And_Score_Cur_PlayerId();
    }

    update_and_draw(UI_Button_ExitTitle, mx, my, held);
    if (pressed_on(UI_Button_ExitTitle)) {
        // Uses the same exit fade as Start but without the music change or the white fade;
        // quit_whole_app is what marks this as leaving the program.
        exit_started = 1;
        quit_whole_app = 1;
    }
    update_and_draw(UI_Button_SignIn, mx, my, held);
    // pressed_on comes first, so during the exit the click is still used up while the page stays
    // as it is.
    if (pressed_on(UI_Button_SignIn) && !exit_started) toggle_page(PAGE_SIGN_IN);
    update_and_draw(UI_Button_Options, mx, my, held);
    if (pressed_on(UI_Button_Options) && !exit_started) toggle_page(PAGE_OPTIONS);
    update_and_draw(UI_Button_FullScreen, mx, my, held);
    if (pressed_on(UI_Button_FullScreen)) Toggle_FullScreen();

    Rainbows_Update();
    Rainbows_Draw();
    Handle_Music_Fading();
    NewsFlash_Draw(400, 20);
    // Reads whatever hits are left, so a rainbow answers a click that nothing earlier in the frame
    // has taken.
    if (mouse_hits(MOUSE_LEFT) > 0)
        Rainbow_Start_Preset(rand_int(CLICK_RAINBOW_FIRST, CLICK_RAINBOW_LAST), mouse_x(),
                             mouse_y());

    if (mouse_down(MOUSE_LEFT)) {
        MouseCursor_PressedDown();
    } else {
        MouseCursor_Released();
    }
    // Drawn after the widgets and rainbows so that the pointer stays on top; the fade and the
    // letterbox follow and may cover it.
    MouseCursor_Draw(mouse_x(), mouse_y(), 0);
    Fade_Update();
    Draw_Letterbox();
    present_frame();
    // Ends the loop at once, without waiting for the exit fade.
    if (quit_requested()) {
        quit_whole_app = 1;
        title_done = 1;
    }
}
}  // namespace

int Init_Title_Screen() {
    Rainbows_Start_XY(4, 130, 450, 400, 0, 0.2f, 0.5f, 0.2f, 0.007f, 3.8f);
    BG_Clouds_Init();
    BG_Clouds_Change_CloudSet(1);
    return 0;
}

// Only the number follows x and y; the caption image stays at its fixed place. Called with y 20,
// the number is drawn at y 39.
int High_Score_Draw_Title(float x, float y) {
    set_blend(Blend::additive);
    set_alpha(0.8f);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    draw_image(textHighscoreImage, 59.0f, 10.0f);
    Score_Draw(static_cast<int>(x), static_cast<int>(y + 19.0f), score_high_score);
    return 0;
}

int DrawArenaBackLayerTiles(int32_t x, int32_t y, float alpha) {
    set_blend(Blend::alpha);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    set_alpha(0.5f * alpha);
    // Five tiles in one column, 84 apart: for y 0 their positions are 42, 126, 210, 294 and 378.
    for (int i = 0; i < 5; ++i)
        draw_image(arenabacklayerImage, static_cast<float>(x + 184),
                   static_cast<float>(y + 42 + 84 * i));
    return 0;
}

int Title_Screen_Main(int backFromGame) {
    Init_Title_Screen();
    play_music_title();
    // A rise to white left running by the game (its exit question answered during the
    // closing sequence's rise) must not cover the title.
    fade_direction = 0;
    fade_targ_val = 0.0f;
    fade_cur_val = 0.0f;
    Title_Intro_Enter(backFromGame);
    // These outlive a visit, so they are all reset here; a title_done left at 1 would end the loop
    // before its first frame.
    title_page = PAGE_MAIN;
    exit_started = 0;
    exit_fade = 0.0f;
    title_done = 0;
    logo_page_alpha = 1.0f;
    logo_page_alpha_target = 1.0f;
    earth_rotation = 0.0f;
    galaxy_rotation = 0.0f;
    galaxy_pulse = 0.0f;
    set_up_widgets();
    while (title_done == 0) title_frame();
    // Stopped only after the loop, so that the music can fade during the exit.
    stop_main_music();
    return 0;
}
