/*
 * Brings the game up for tests, drives it and reads back what it drew. The start functions set up
 * saves, audio, assets, clock and display before the tables and pictures are loaded, either on the
 * recorder or on the GL backend, or they go through the real startup sequence. The main loop is
 * then run with a callback on each frame. The remaining functions turn a frame's draw calls into
 * texts or into positions in the drawing order.
 */
#include "flow/game_world.h"

#include <gtest/gtest.h>

#include "arena/arena_board.h"
#include "arena/hint_path.h"
#include "arena/level_tables.h"
#include "arena/progress_meter.h"
#include "arena/score.h"
#include "arena/tasks.h"
#include "arena_view/arena_view_startup.h"
#include "arena_view/block_images.h"
#include "arena_view/counters.h"
#include "arena_view/text_images.h"
#include "arena_view/text_sprites.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "effects/clouds.h"
#include "effects/particle_figures.h"
#include "effects/particles.h"
#include "effects/rainbows.h"
#include "effects/splines.h"
#include "flow/game_loop.h"
#include "flow/level_backgrounds.h"
#include "flow/planet_map.h"
#include "flow/tutorial.h"
#include "flow/ui_widgets.h"
#include "flow/white_fade.h"
#include "platform/audio/audio_layer.h"
#include "platform/video/backend.h"
#include "platform/system/clock.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "platform/files/store.h"
#include "profiles/player_profiles.h"
#include "profiles/profile_list.h"
#include "profiles/temp_folder.h"
#include "startup/background_themes.h"
#include "startup/startup_globals.h"
#include "startup/star_images.h"
#include "startup/startup_sequence.h"
#include "startup/trail_dot_image.h"

namespace {
// The folder is made on the first call and shared by all later ones in the process, so saves carry
// over from one test to the next.
void use_save_folder() {
    static TempFolder saves;  // removed when the test process ends
    ASSERT_TRUE(saves.ok());
}

void load_game_screen() {
    create_background_theme_table();
    create_level_tables();
    Init_Level_Structure();
    load_game_screen_pictures(true);
    load_button_images();
    create_hint_search_tables();
    load_tutorial_tip_images();
    create_profile_record_tables();
    create_profile_name_animation_tables();
    create_planet_map_tables();
    create_task_tables();
    load_white_fade_image();
    load_level_background_images();
    create_arena_tables();
    create_ui_widgets();
    Init_Player_Profile();
}
}  // namespace

// Without effects it stops after the board, font and text parts, leaving stars, sparks, curves,
// rainbows, clouds and figures unloaded.
void load_game_screen_pictures(bool with_effects) {
    set_auto_center_handles(true);
    load_score_digit_image();
    load_meter_twirl_image();
    load_score_twirl_image();
    load_meter_images();
    load_text_and_back_layer_images();
    load_hand_and_block_strips();
    load_board_images();
    load_rainbow_colour_images();
    PngFont::Init();
    create_floating_number_tables();
    create_text_sprite_slots();
    Counter_Effect_Init();
    if (!with_effects) return;
    load_star_images();
    create_particle_figure_tables();
    create_spark_list();
    load_trail_dot_image();
    create_curve_tables();
    load_rainbow_ring_images();
    create_rainbow_list();
    load_cloud_layer_images();
    load_background_light_image();
    create_cloud_tables();
    create_background_light_tables();
    // Needs create_particle_figure_tables to have run, as it fills those tables.
    load_particle_figures();
}

// Later calls return at once and reset nothing, so a test has to set for itself any game state it
// depends on.
void start_game_world() {
    static bool started = false;  // once a process: the tables and pictures stay
    if (started) return;
    started = true;
    use_save_folder();
    audio_keep_output_closed();
    register_embedded_assets();
    clock_use_virtual(1000);
    use_recorder_backend();
    open_display(800, 600, 0, 60, 0);
    load_game_screen();
}

// Returns false when the display cannot be opened, before any table or picture is loaded. Unlike
// the recorder version it has no guard against a second call.
bool start_gl_game_world() {
    use_save_folder();
    audio_keep_output_closed();
    register_embedded_assets();
    clock_use_virtual(1000);
    install_display_backend(make_gl_backend());
    if (!open_display(800, 600, 0, 60, 0)) return false;
    load_game_screen();
    return true;
}

void run_whole_startup() {
    use_save_folder();
    run_whole_startup_in_working_folder();
}

// Leaves the choice of save folder to the caller, which lets a test prepare files there or start
// up again on the same ones.
void run_whole_startup_in_working_folder(int64_t clock_start_ms) {
    audio_keep_output_closed();
    clock_use_virtual(clock_start_ms);
    // A backend installed beforehand is kept; the recorder is only the default.
    if (!display_backend()) use_recorder_backend();
    FULLSCREEN_FLAG = 0;
    ::testing::internal::CaptureStdout();
    run_startup_sequence();
    ::testing::internal::GetCapturedStdout();
}

// Plays a level until the game ends by itself or max_frames is reached, and returns the number of
// frames seen. step gets the frame number, counted from 1, and may change the input or the game
// state.
int run_game(int level, const std::function<void(int)>& step, int max_frames) {
    Game_Level = level;
    Game_State = GAME_STATE_PLAYING;
    int frame = 0;
    set_frame_hook([&] {
        ++frame;
        step(frame);
        // Only asks the main loop to quit; the hook keeps counting if more frames follow before it
        // does.
        if (frame >= max_frames) Quit_Main_Game = 1;
    });
    Ingame_Main_Loop();
    // The hook refers to this function's locals and must not outlive the call.
    set_frame_hook(nullptr);
    return frame;
}

// The pointer is moved first, so that a press already finds it at the new place.
void set_mouse(int x, int y, bool held) {
    input_mouse_move(x, y);
    input_mouse_button(MOUSE_LEFT, held);
}

namespace {
int sheet_of(const Image* img) {
    if (img == FontImg1) return 1;
    if (img == FontImg2) return 2;
    if (img == FontImg3) return 3;
    if (img == FontImg4) return 4;
    return 0;
}

// The character a glyph cell stands for (the font's own table, read backwards).
char glyph_char(int cell) {
    // Built once by asking the font for the cell of each character. Letters are put in as lower
    // case, so texts read back are lower case; cells no character maps to stay #.
    static std::string table = [] {
        std::string t(64, '#');
        const std::string chars = "abcdefghijklmnopqrstuvwxyz0123456789.,:-/()+!? ";
        for (char c : chars) {
            int k = PngFont::sortchar(static_cast<unsigned char>(c));
            if (k >= 0 && k < 64) t[k] = c;
        }
        return t;
    }();
    return cell >= 0 && cell < 64 ? table[cell] : '#';
}
}  // namespace

// A line goes on while glyphs follow each other on the same sheet and height. Any other draw in
// between ends it. The x position is not compared, so two texts drawn one right after the other at
// one height come back as one.
std::vector<DrawnText> frame_texts(const std::vector<DrawCall>& calls) {
    std::vector<DrawnText> out;
    bool open = false;
    for (const DrawCall& c : calls) {
        const int sheet = c.kind == DrawCall::image_call ? sheet_of(c.img) : 0;
        if (sheet == 0) {
            open = false;
            continue;
        }
        // open is true only after a line has been pushed, which keeps back() off an empty list.
        if (!open || out.back().sheet != sheet || out.back().y != c.y) {
            out.push_back({"", c.x, c.y, sheet});
            open = true;
        }
        out.back().text += glyph_char(c.cell);
    }
    return out;
}

// The whole line has to match, in lower case; part of a line is not enough.
bool frame_has_text(const std::vector<DrawCall>& calls, const std::string& text) {
    for (const DrawnText& t : frame_texts(calls))
        if (t.text == text) return true;
    return false;
}

// Gives the index in drawing order, so comparing two results tells which picture lies on top; -1
// means not drawn.
int first_draw_of(const std::vector<DrawCall>& calls, const std::string& suffix) {
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string& p = calls[i].path;
        // The length test must come first, or the subtraction below would wrap around for a path
        // shorter than the suffix.
        if (calls[i].kind == DrawCall::image_call && p.size() >= suffix.size() &&
            p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int last_draw_of(const std::vector<DrawCall>& calls, const std::string& suffix) {
    // Tests before it decrements, so the unsigned index reaches 0 without wrapping and an empty
    // list is skipped.
    for (size_t i = calls.size(); i-- > 0;) {
        const std::string& p = calls[i].path;
        if (calls[i].kind == DrawCall::image_call && p.size() >= suffix.size() &&
            p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            return static_cast<int>(i);
    }
    return -1;
}
