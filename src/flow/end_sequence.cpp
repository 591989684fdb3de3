/*
 * Plays the closing scene as a timeline counted in drawn frames. Init_End_Screen arms the timers
 * and switches Game_State, but nothing is drawn or counted until the game loop sets
 * g_end_screen_draw to 1 behind the full white. From then on each Draw_End_Sequence call advances
 * the phase and the timers and paints the galaxy, the earth, the captions and the result lines in
 * that order, back to front. The captions run on their own small state machine, made of a timer, a
 * caption number and a fade direction.
 */
#include "flow/end_sequence.h"

#include "audio/audio.h"
#include "common/easing.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "flow/white_fade.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"
#include "startup/splash_images.h"
#include "startup/title_images.h"

int32_t g_end_screen_draw = 0;
float g_end_screen_sin = 0.0f;
int32_t g_end_screen_text_timer = 0;
int32_t g_end_screen_text_num = 0;
float g_end_screen_text_alpha = 0.0f;
float g_end_screen_text_alpha_targ = 0.0f;
int32_t g_end_screen_text_alpha_dir = 1;
int32_t g_end_screen_text_start = 0;
int32_t g_end_screen_earth_timer = 0;
float g_end_screen_earth_shake = 1.0f;
float g_end_screen_earth_rot = 0.0f;
float g_end_screen_earth_alpha = 0.0f;
std::string g_end_screen_player_name;
int64_t g_end_screen_player_score = 0;
int32_t g_end_screen_player_isnewhigh = 0;
int32_t g_end_screen_sound_num = 1;

namespace {
constexpr int32_t FIRST_CAPTION_HOLD = 220;  // timer frames of the first caption
constexpr int32_t CAPTION_PERIOD = 300;      // timer frames of every later caption
constexpr int32_t CAPTIONS_START = 240;      // drawn frames before the captions
constexpr int32_t NO_MORE_CAPTIONS = 5;
constexpr float CAPTION_TARGET_STEP = 0.025f;
constexpr float CAPTION_EASE = 0.9f;
constexpr int32_t EARTH_FADE_AFTER = 1440;   // drawn frames before the earth fades in
constexpr int32_t SHAKE_FADE_AFTER = 1800;   // ... before its tremble dies away
constexpr int32_t TEXTS_AFTER = 2100;        // ... before the three lines show
constexpr int32_t VOICE_AFTER = 3000;        // ... before the praise voice
constexpr int VOICE_PRAISE = 2;
constexpr int END_FONT_SHEET = 3;

float sinf_deg(float d) { return static_cast<float>(sin_deg(d)); }
float cosf_deg(float d) { return static_cast<float>(cos_deg(d)); }
}  // namespace

int Set_End_Text(int n) {
    select_title_caption(n);
    return 0;
}

// Lowering the flag is enough to stop the scene, since the timers advance only in drawn frames;
// Init_End_Screen sets them afresh for the next run.
int Reset_End_Screen_Variables() {
    g_end_screen_draw = 0;
    return 0;
}

int Init_End_Screen(const std::string& name, int64_t score, int isNewHighScore) {
    Music_Fading_Start_CrossFade_Cleared_To_Ingame();
    play_music_teaser();
    Fade_Start_Fade_To_White();
    Game_State = GAME_STATE_CLOSING;
    g_end_screen_text_timer = FIRST_CAPTION_HOLD;
    g_end_screen_text_num = 1;
    // The first caption has to be selected here, because the caption step only ever selects the
    // ones after it.
    Set_End_Text(1);
    g_end_screen_text_alpha = 0.0f;
    g_end_screen_text_alpha_targ = 0.0f;
    g_end_screen_text_alpha_dir = 1;
    g_end_screen_text_start = CAPTIONS_START;
    g_end_screen_earth_timer = 0;
    g_end_screen_earth_shake = 1.0f;
    g_end_screen_earth_rot = 0.0f;
    g_end_screen_earth_alpha = 0.0f;
    g_end_screen_player_name = name;
    g_end_screen_player_score = score;
    g_end_screen_player_isnewhigh = isNewHighScore;
    g_end_screen_sound_num = 1;
    return 0;
}

// The caption opacity's easing and target, and the caption timer (from the 240th frame).
static void end_captions_step() {
    // The opacity follows a target that moves in a straight line, so the visible fade is softened
    // at both ends. It is eased before the target moves and so works with the target of the
    // previous call.
    g_end_screen_text_alpha =
        Lerp(g_end_screen_text_alpha, g_end_screen_text_alpha_targ, CAPTION_EASE);
    if (g_end_screen_text_alpha_dir == 1) {
        g_end_screen_text_alpha_targ += CAPTION_TARGET_STEP;
        if (g_end_screen_text_alpha_targ > 1.0f) {
            g_end_screen_text_alpha_targ = 1.0f;
            g_end_screen_text_alpha_dir = 0;
        }
    }
    if (g_end_screen_text_alpha_dir == 2) {
        // From 1 the target needs about 40 calls to fall to the bottom, well inside the 300 of a
        // caption period, so a fade-out and the next fade-in are both over before the timer runs
        // out again.
        g_end_screen_text_alpha_targ -= CAPTION_TARGET_STEP;
        if (g_end_screen_text_alpha_targ < 0.0f) {
            g_end_screen_text_alpha_targ = 0.0f;
            // The picture is swapped only when the target has reached the bottom, so the change is
            // hidden. At number 5 there is nothing left to show: the direction goes to hold and
            // the target stays at 0.
            g_end_screen_text_alpha_dir = g_end_screen_text_num == NO_MORE_CAPTIONS ? 0 : 1;
            if (g_end_screen_text_num < NO_MORE_CAPTIONS) Set_End_Text(g_end_screen_text_num);
        }
    }
    if (g_end_screen_text_timer > 0) {
        --g_end_screen_text_timer;
        if (g_end_screen_text_timer == 0) {
            g_end_screen_text_alpha_dir = 2;
            // The number moves on as the fade-out begins, while the old caption is still visible.
            // The first step runs in drawn frame 240, so the fade-outs begin in frames 459, 759,
            // 1059 and 1359. The timer keeps restarting after that, but with the number held at 5
            // it only lowers a target that is already 0.
            if (g_end_screen_text_num < NO_MORE_CAPTIONS) ++g_end_screen_text_num;
            g_end_screen_text_timer = CAPTION_PERIOD;
        }
    }
}

// The current caption's three layers about (400, 200), wobbling with phase s.
static void end_captions_draw(float s) {
    set_blend(Blend::additive);
    set_rotation(0.0f);
    // The phase grows by 0.02 a frame, so a factor of 50 means one degree a frame and a 360-frame
    // cycle. The three layers below use different factors and drift against each other, which
    // makes their additive overlap shimmer.
    set_scale(1.5f + 0.1f * sinf_deg(50.0f * s), 1.5f + 0.1f * sinf_deg(60.0f * s));
    set_alpha(0.5f * g_end_screen_text_alpha);
    draw_image(titleText_rImage, 400.0f + 10.0f * sinf_deg(100.0f * s),
               200.0f + 7.0f * cosf_deg(150.0f * s));
    draw_image(titleText_gImage, 400.0f + 8.0f * cosf_deg(120.0f * s),
               200.0f + 6.0f * sinf_deg(124.0f * s));
    draw_image(titleText_bImage, 400.0f + 6.0f * sinf_deg(150.0f * s),
               200.0f + 4.0f * cosf_deg(110.0f * s));
}

int Draw_End_Sequence() {
    // Returning before the clear leaves the game picture on the screen while it fades to white.
    if (g_end_screen_draw != 1) return 0;
    set_clear_color(0, 0, 0);
    clear_frame();
    g_end_screen_sin += 0.02f;
    const float s = g_end_screen_sin;

    set_blend(Blend::alpha);
    set_rotation(3.0f * s);
    const float galaxy = 3.7f + 0.4f * sinf_deg(25.0f * s);
    set_scale(galaxy, galaxy);
    set_alpha(0.8f);
    draw_image(titleGalaxyImage, 400.0f, 300.0f);

    // The whole schedule hangs on this count. The earth starts to appear after frame 1440, once
    // the last caption has begun to fade, and takes about 250 frames; the tremble dies over about
    // 200 frames from 1800, so the earth is still before the result lines show after 2100.
    const int32_t t = ++g_end_screen_earth_timer;
    if (t > EARTH_FADE_AFTER) {
        g_end_screen_earth_alpha += 0.004f;
        if (g_end_screen_earth_alpha > 1.0f) g_end_screen_earth_alpha = 1.0f;
    }
    if (t > SHAKE_FADE_AFTER) {
        g_end_screen_earth_shake -= 0.005f;
        if (g_end_screen_earth_shake < 0.0f) g_end_screen_earth_shake = 0.0f;
    }
    g_end_screen_earth_rot += 0.1f;
    const float shake = g_end_screen_earth_shake;
    set_blend(Blend::alpha);
    set_rotation(g_end_screen_earth_rot);
    set_scale(1.0f, 1.0f);
    set_alpha(0.5f * g_end_screen_earth_alpha);
    // The earth is drawn twice at half strength with separate tremble offsets, which blurs it
    // while it shakes. With the shake at 0 both copies land on (400, 300) and look like one.
    draw_image(titleEarthImage, 400.0f + 6.0f * sinf_deg(1200.0f * s) * shake,
               300.0f + 5.0f * cosf_deg(950.0f * s) * shake);
    draw_image(titleEarthImage, 400.0f + 7.0f * sinf_deg(420.0f * s) * shake,
               300.0f + 6.0f * cosf_deg(490.0f * s) * shake);

    if (g_end_screen_text_start > 0) --g_end_screen_text_start;
    if (g_end_screen_text_start == 0) {
        end_captions_step();
        end_captions_draw(s);
    }

    if (t > TEXTS_AFTER) {
        PngFont::DrawString(400, 160, "CONGRATULATIONS " + g_end_screen_player_name + "!", 1, 1,
                            END_FONT_SHEET, 1.0f);
        PngFont::DrawString(400, 280, g_end_screen_player_isnewhigh == 1 ? "NEW HIGH SCORE!" : "SCORE",
                            1, 1, END_FONT_SHEET, 1.0f);
        PngFont::DrawString(400, 340, Font_Convert_Int_To_String_ScoreFormat(g_end_screen_player_score),
                            1, 1, END_FONT_SHEET, 1.5f);
    }
    // The sound number works as a latch: the frame test stays true for the rest of the scene, and
    // without the latch the voice would start again every frame.
    if (t > VOICE_AFTER && g_end_screen_sound_num == 1) {
        g_end_screen_sound_num = 2;
        play_sound_voice(VOICE_PRAISE);
    }
    return 0;
}
