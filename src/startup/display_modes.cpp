#include "startup/display_modes.h"

#include "platform/video/display.h"
#include "platform/input/input.h"
#include "platform/system/memory_short.h"
#include "platform/system/system.h"
#include "startup/startup_globals.h"
#include "startup/startup_settings.h"

namespace {
constexpr int DISPLAY_FAILED_EXIT_STATUS = 255;  // no display of either kind could open
constexpr int WINDOW_WIDTH = 800;                // the window is always asked for so
constexpr int WINDOW_HEIGHT = 600;
}  // namespace

void open_display_from_flag() {
    const char* stage = set_memory_stage("opening the display");
    bool ok = FULLSCREEN_FLAG == 1 ? open_display(res_x, res_y, 24, 60, DISPLAY_BACK_BUFFER)
                                   : open_display(WINDOW_WIDTH, WINDOW_HEIGHT, 0, 60, 0);
    // A display that could not open for want of memory says so.
    if (!ok && address_space_short()) end_out_of_memory_while(display_last_error());
    set_memory_stage(stage);
    if (!ok) {
        // The end comes at once: the exit's clean-up would wait for the decoding under way
        // beside the start-up, and nothing is left to close or save (saves are whole).
        end_with_line(DISPLAY_FAILED_EXIT_STATUS, {display_last_error().c_str()});
    }
    FULLSCREEN_FLAG = display_is_fullscreen() ? 1 : 0;
}

int Toggle_FullScreen() {
    FULLSCREEN_FLAG = FULLSCREEN_FLAG == 1 ? 0 : 1;
    open_display_from_flag();
    return 0;
}

int Goto_Windowed() {
    if (FULLSCREEN_FLAG == 1) {
        FULLSCREEN_FLAG = 0;
        open_display_from_flag();
    }
    return 0;
}

int Handle_Keyboard_Screen_Mode() {
    if (key_hits(KEY_W) != 0) Toggle_FullScreen();
    return 0;
}

int Goto_Buy_Page() {
    open_web_address(MAKER_WEB_ADDRESS);
    return 0;
}

int Draw_Letterbox() { return 0; }
