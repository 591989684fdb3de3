// The title screen on the recorder: the pictures it draws, stand-in sounds, the widgets
// and the default profiles, in a fresh working folder; and a script of per-frame input
// played from the frame hook while Title_Screen_Main runs.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "arena/score.h"
#include "arena_view/block_images.h"
#include "arena_view/counters.h"
#include "arena_view/text_images.h"
#include "audio/audio.h"
#include "audio/audio_test_files.h"
#include "common/png_font.h"
#include "effects/clouds.h"
#include "effects/rainbows.h"
#include "flow/title_screen.h"
#include "flow/ui_widgets.h"
#include "flow/white_fade.h"
#include "platform/audio/audio_layer.h"
#include "platform/audio/audio_mixer.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "platform/video/recorder.h"
#include "profiles/player_profiles.h"
#include "profiles/profile_list.h"
#include "profiles/temp_folder.h"
#include "startup/splash_images.h"
#include "startup/startup_globals.h"
#include "startup/title_images.h"
#include "support/gl_screen.h"
#include "support/headless.h"

// What the title draws, loaded as the start-up loads it, on the recorder or (on_screen)
// on the OpenGL backend. False when the display cannot open.
inline bool load_title_test_resources(bool on_screen = false) {
    audio_keep_output_closed();
    register_stand_in_game_sounds();
    if (on_screen) {
        if (!start_gl_display(false)) return false;
    } else {
        start_headless();
    }
    FULLSCREEN_FLAG = 0;
    g_save_dir = "";
    init_audio();
    set_auto_center_handles(true);
    titleEarthImage = load_image("incbin::gfxrainbow/titleearth.png", IMAGE_DEFAULT);
    text_cursor_Image = load_image("incbin::gfx/fonts/text_cursor.png", IMAGE_FILTERED);
    load_rainbow_colour_images();
    load_rainbow_ring_images();
    create_rainbow_list();
    load_cloud_layer_images();
    create_cloud_tables();
    load_button_images();
    create_profile_record_tables();
    create_profile_name_animation_tables();
    load_white_fade_image();
    load_title_screen_images();
    load_score_digit_image();
    load_text_and_back_layer_images();
    load_title_caption_images();
    mousehandImage = load_strip("incbin::gfx/mousehand.png", 64, 64, 0, 16, IMAGE_FILTERED);
    create_ui_widgets();
    PngFont::Init();
    Counter_Effect_Init();
    Init_Player_Profile();
    return true;
}

// Input by frame: the action for frame k runs in the hook after frame k is presented, so
// it is what frame k + 1 sees. After `last` frames the window is asked to close.
class TitleScript {
public:
    std::map<int, std::function<void()>> at;
    std::function<void(int)> every;  // after each frame, with its number
    int last = 100000;
    int frames = 0;                  // frames presented by the run

    void press(int k, int x, int y) {
        chain(k, [x, y] {
            input_mouse_move(x, y);
            input_mouse_button(MOUSE_LEFT, true);
        });
        chain(k + 1, [] { input_mouse_button(MOUSE_LEFT, false); });
    }
    void move(int k, int x, int y) {
        chain(k, [x, y] { input_mouse_move(x, y); });
    }
    void chain(int k, std::function<void()> f) {
        auto old = at[k];
        at[k] = [old, f] {
            if (old) old();
            f();
        };
    }

    // Runs one visit of the title screen; returns the frames it presented.
    int run(int back_from_game) {
        frames = 0;
        set_frame_hook([this] {
            ++frames;
            if (every) every(frames);
            auto it = at.find(frames);
            if (it != at.end() && it->second) it->second();
            if (frames == last) input_quit_request();
        });
        Title_Screen_Main(back_from_game);
        set_frame_hook(nullptr);
        return frames;
    }
};

// The image calls of the last frame whose path ends with suffix.
inline std::vector<DrawCall> drawn(const std::string& suffix) { return recorder_find(suffix); }
inline bool was_drawn(const std::string& suffix) { return !recorder_find(suffix).empty(); }
