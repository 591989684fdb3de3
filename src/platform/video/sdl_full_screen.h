// Full screen on the main display for the OpenGL backend: the window that covers it,
// with the display switched to the mode that best serves the drawing space.
#pragma once
#include <string>
#include <vector>

#include "platform/video/screen_modes.h"

struct SDL_Window;

// What the last full-screen open did.
struct FullScreenReport {
    ScreenMode asked;     // the mode chosen from the display's list (0s when it had none)
    ScreenMode in_force;  // the main display's mode once the window was up
    bool switched = false;  // the display was switched away from the desktop's mode
};

// Makes an OpenGL window that covers the main display. The display is switched to its
// mode that best matches width x height, bits and refresh_hz (choose_screen_mode); when
// that mode is the desktop's own, when the switch fails or when the display lists no
// modes, the window covers the desktop's mode unswitched. Either way the drawing space is
// scaled and letterboxed into the window wherever the window is not width x height.
// Destroying the window gives the display its desktop mode back, and so does an end at once
// (x11_desktop_mode.h). A switched window stands at the display's origin in the mode's size. A window that needs no
// switch comes back hidden, for the caller to show once it has set up its context. Null
// when no window can be made.
SDL_Window* open_full_screen_window(const std::string& title, int width, int height, int bits,
                                    int refresh_hz);
const FullScreenReport& last_full_screen_report();

// The main display's modes as the platform lists them, and its desktop mode.
std::vector<ScreenMode> main_display_modes();
ScreenMode desktop_screen_mode();
// The main display's mode now.
ScreenMode current_screen_mode();

// Tests: the full-screen open chooses from these modes instead of the display's own list
// (null: the display's own list again).
void offer_screen_modes(const std::vector<ScreenMode>* modes);
