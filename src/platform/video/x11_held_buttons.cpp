#include "platform/video/x11_held_buttons.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace {
// The X button of each SDL button: left, middle, right, then the two side buttons.
constexpr unsigned X_BUTTON_OF[] = {0, Button1, Button2, Button3, 8, 9};
constexpr int SDL_BUTTONS = 5;
}  // namespace

void x11_release_held_buttons(SDL_Window* window) {
    const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!held || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* dpy = info.info.x11.display;
    for (int b = 1; b <= SDL_BUTTONS; ++b) {
        if (!(held & SDL_BUTTON(b))) continue;
        XEvent e{};
        e.xbutton.type = ButtonRelease;
        e.xbutton.display = dpy;
        e.xbutton.window = info.info.x11.window;
        e.xbutton.root = DefaultRootWindow(dpy);
        e.xbutton.same_screen = True;
        e.xbutton.button = X_BUTTON_OF[b];
        XPutBackEvent(dpy, &e);  // read before anything the server sends after it
    }
}
