#include "startup/startup_sequence.h"

#include "arena/arena_board.h"
#include "arena/hint_path.h"
#include "arena/level_tables.h"
#include "arena/progress_meter.h"
#include "arena/score.h"
#include "arena/tasks.h"
#include "arena_view/arena_view_startup.h"
#include "arena_view/block_images.h"
#include "arena_view/colour_streaks.h"
#include "arena_view/counters.h"
#include "arena_view/text_images.h"
#include "arena_view/text_sprites.h"
#include "audio/audio.h"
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
#include "flow/title_screen.h"
#include "flow/tutorial.h"
#include "flow/ui_widgets.h"
#include "flow/white_fade.h"
#include "platform/audio/audio_layer.h"
#include "platform/system/address_sanitizer.h"
#include "platform/video/backend.h"
#include "platform/video/display.h"
#include "platform/video/draw.h"
#include "platform/input/input.h"
#include "platform/files/store.h"
#include "platform/system/system.h"
#include "platform/loading/workers.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/profile_list.h"
#include "startup/background_themes.h"
#include "startup/display_modes.h"
#include "startup/preload.h"
#include "startup/progress_report.h"
#include "startup/splash_images.h"
#include "startup/star_images.h"
#include "startup/startup_globals.h"
#include "startup/startup_settings.h"
#include "startup/title_images.h"
#include "startup/trail_dot_image.h"

namespace {
// The C library's allocator is safe across a fork while other threads allocate; the
// sanitizers' is not: a child forked while a worker holds its lock waits for ever.
#if GLINT_ADDRESS_SANITIZER
constexpr bool ALLOCATOR_SAFE_ACROSS_FORK = false;
#else
constexpr bool ALLOCATOR_SAFE_ACROSS_FORK = true;
#endif
}  // namespace

void start_platform_layers() {
    // Input, streams, PNG decoding and the audio layer start at their first use; the
    // display gets its backend here unless a test installed one.
    if (!display_backend()) install_display_backend(make_gl_backend());
    // Pictures, sounds and music decode on the loading layer's workers from here on, the
    // splash pictures first; each load below takes its file's result where it stands.
    // Where no session bus is set, the display's video start and the audio output's open
    // may each fork a bus helper: the workers begin once the video start has returned, and
    // where the allocator is not safe across a fork, once the audio open has as well.
    if (gl_video_start_may_fork()) {
        hold_workers(WorkerHold::video_start);
        if (!ALLOCATOR_SAFE_ACROSS_FORK) hold_workers(WorkerHold::audio_open);
    }
    decode_embedded_files_ahead({"gfxrainbow/titleearth.png", "gfx/splash/tarnwicksplash.png",
                                 "gfx/splash/zazeda_800_600.png", "gfx/fonts/text_cursor.png"});
}

void choose_save_folder() { g_save_dir = ""; }

void create_arena_tables() {
    create_arena_cell_tables();
    create_arena_effect_tables();
    create_arena_trail_and_fall_tables();
    create_arena_anim_tables();
}

void announce_and_open_display() {
    console_line(LOADING_CONSOLE_LINE);
    set_app_title(application_title());
    open_display_from_flag();
}

void run_startup_sequence() {
    register_embedded_assets();
    start_platform_layers();
    choose_save_folder();
    announce_and_open_display();
    create_background_theme_table();
    load_splash_images_and_fade_in();
    load_star_images();
    create_particle_figure_tables();
    create_spark_list();
    init_audio();  // the 28 sounds and the seven channels
    Poll_Loading_Screen(1, 200);
    Poll_Loading_Screen(2, 100);
    load_trail_dot_image();
    create_curve_tables();
    load_rainbow_colour_images();
    load_rainbow_ring_images();
    create_rainbow_list();
    load_cloud_layer_images();
    load_background_light_image();
    create_cloud_tables();
    create_background_light_tables();
    load_button_images();
    create_hint_search_tables();
    create_floating_number_tables();
    load_tutorial_tip_images();
    create_text_sprite_slots();
    create_level_tables();
    load_colour_streak_pictures_and_slots();
    create_profile_record_tables();
    create_profile_name_animation_tables();
    create_planet_map_tables();
    Init_Level_Structure();
    create_task_tables();
    load_white_fade_image();
    load_title_screen_images();
    load_score_digit_image();
    load_level_background_images();
    load_meter_twirl_image();
    load_score_twirl_image();
    load_meter_images();
    load_text_and_back_layer_images();
    load_title_caption_images();
    load_hand_and_block_strips();
    load_board_images();
    create_arena_tables();
    load_particle_figures();
    create_ui_widgets();
    PngFont::Init();
    Counter_Effect_Init();
    Init_Player_Profile();
    hide_system_pointer();
    Poll_Loading_Screen(2, 200);
    Load_High_Score();
    Load_All_Player_Profiles();
    end_decoding_ahead();  // what no step loaded is not kept
}

void run_outer_loop() {
    while (quit_whole_app == 0) {
        progress_report_screen("title");
        if (DEBUG_SHOW_TITLE_SCREEN == 1) Title_Screen_Main(g_back_from_game);
        g_back_from_game = 1;
        if (quit_whole_app == 0) {
            progress_report_screen("game");
            play_music_ingame();
            Game_State = GAME_STATE_PLAYING;
            Ingame_Main_Loop();
        }
    }
}
