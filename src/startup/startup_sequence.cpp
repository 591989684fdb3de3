#include "startup/startup_sequence.h"

#include "arena_view/arena_view_startup.h"
#include "arena_view/block_images.h"
#include "arena_view/colour_streaks.h"
#include "arena_view/counters.h"
#include "arena_view/text_images.h"
#include "arena_view/text_sprites.h"
#include "audio/audio.h"
#include "flow/game_globals.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/store.h"
#include "platform/system.h"
#include "startup/background_themes.h"
#include "startup/display_modes.h"
#include "startup/splash_images.h"
#include "startup/star_images.h"
#include "startup/startup_globals.h"
#include "startup/startup_settings.h"

void start_platform_layers() {
    // Input, streams, PNG decoding and the audio layer start at their first use; the
    // display gets its backend here unless a test installed one.
    if (!display_backend()) install_display_backend(make_gl_backend());
}

void choose_save_folder() { g_save_dir = ""; }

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
    // Particle tables and the spark list (visual effects).
    init_audio();  // the 28 sounds and the seven channels
    Poll_Loading_Screen(1, 200);
    Poll_Loading_Screen(2, 100);
    // Curve tables (visual effects).
    // Rainbow images and the rainbow list (visual effects).
    // Clouds (visual effects).
    // Button images (game flow).
    // Hint tables (arena rules).
    create_floating_number_tables();  // counters (arena presentation)
    // Tutorial images (game flow).
    create_text_sprite_slots();
    // Level tables (arena rules).
    load_colour_streak_pictures_and_slots();
    // Profile and map tables (profiles, game flow).
    // Task and crystal tables (arena rules).
    // Title and HUD images (game flow, arena rules).
    load_text_and_back_layer_images();
    // Title caption images (game flow).
    load_hand_and_block_strips();
    // End of start-up: the last block strips, glow, explosion and frame images.
    load_board_images();
    // The arena tables, the 18 particle figures, the twelve buttons and sliders, the font.
    Counter_Effect_Init();
    // The default profiles (profiles and saves).
    hide_system_pointer();
    Poll_Loading_Screen(2, 200);
    // The high score and the profiles are loaded (profiles and saves).
}

void run_outer_loop() {
    // Until the title screen and the game exist: plain frames until the quit request.
    while (quit_whole_app == 0) {
        set_clear_color(0, 0, 0);
        clear_frame();
        Draw_Letterbox();
        present_frame();
        if (quit_requested()) quit_whole_app = 1;
    }
}
