#include "platform/video/sdl_full_screen.h"

#include <SDL.h>

#include "platform/video/x11_desktop_mode.h"

namespace {
constexpr int MAIN_DISPLAY = 0;  // the display full screen takes

FullScreenReport g_report;             // what the last full-screen open did
std::vector<ScreenMode> g_offered;     // modes a test offers instead of the display's
bool g_use_offered = false;

ScreenMode mode_of(const SDL_DisplayMode& m) {
    return {m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), m.refresh_rate};
}

// The modes to choose from, each with the platform's own record of it.
void list_modes(std::vector<ScreenMode>& modes, std::vector<SDL_DisplayMode>& records) {
    if (g_use_offered) {
        SDL_DisplayMode desktop{};
        SDL_GetDesktopDisplayMode(MAIN_DISPLAY, &desktop);
        for (const ScreenMode& m : g_offered) {
            SDL_DisplayMode r{};
            r.format = desktop.format;
            r.w = m.width;
            r.h = m.height;
            r.refresh_rate = m.refresh_hz;
            modes.push_back(m);
            records.push_back(r);
        }
        return;
    }
    int n = SDL_GetNumDisplayModes(MAIN_DISPLAY);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode r{};
        if (SDL_GetDisplayMode(MAIN_DISPLAY, i, &r) != 0) continue;
        modes.push_back(mode_of(r));
        records.push_back(r);
    }
}

// Full screen in the desktop's own mode. The window asks for the desktop's size too, so
// that it covers the screen even where no window manager makes it full screen.
SDL_Window* open_desktop_window(const std::string& title, int width, int height) {
    int w = width, h = height;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(MAIN_DISPLAY, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        w = desktop.w;
        h = desktop.h;
    }
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(MAIN_DISPLAY),
                            SDL_WINDOWPOS_CENTERED_DISPLAY(MAIN_DISPLAY), w, h,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_HIDDEN);
}

// Full screen with the display switched to mode; null (the display back in its desktop
// mode) when the switch does not leave the display in that mode. The window stands at the
// display's origin in the mode's size, where the switched display shows it whole: where
// no window manager makes it full screen, nothing moves it after the switch.
SDL_Window* open_switched_window(const std::string& title, const SDL_DisplayMode& mode) {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(MAIN_DISPLAY, &bounds);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, mode.w, mode.h,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN);
    if (!w) return nullptr;
    if (SDL_SetWindowDisplayMode(w, &mode) == 0) {
        x11_note_desktop_mode(w);  // however the game ends from here, the desktop mode comes back
        SDL_ShowWindow(w);         // the switch happens here
        ScreenMode now = current_screen_mode();
        if (now.width == mode.w && now.height == mode.h &&
            (mode.refresh_rate == 0 || now.refresh_hz == mode.refresh_rate)) {
            x11_note_switched_mode();
            return w;
        }
    }
    SDL_DestroyWindow(w);
    // A switch the server refused half way may have left the display off in a mode of its
    // own, which the video layer, whose record never changed, does not undo.
    x11_give_desktop_mode_back();
    return nullptr;
}
}  // namespace

SDL_Window* open_full_screen_window(const std::string& title, int width, int height, int bits,
                                    int refresh_hz) {
    g_report = {};
    std::vector<ScreenMode> modes;
    std::vector<SDL_DisplayMode> records;
    list_modes(modes, records);
    int pick = choose_screen_mode(modes, {width, height, bits, refresh_hz});
    SDL_Window* w = nullptr;
    if (pick >= 0) {
        g_report.asked = modes[pick];
        if (!(modes[pick] == desktop_screen_mode())) {
            w = open_switched_window(title, records[pick]);
            g_report.switched = w != nullptr;
        }
    }
    if (!w) w = open_desktop_window(title, width, height);
    g_report.in_force = current_screen_mode();
    return w;
}

const FullScreenReport& last_full_screen_report() { return g_report; }

std::vector<ScreenMode> main_display_modes() {
    std::vector<ScreenMode> modes;
    std::vector<SDL_DisplayMode> records;
    bool offered = g_use_offered;
    g_use_offered = false;
    list_modes(modes, records);
    g_use_offered = offered;
    return modes;
}

ScreenMode desktop_screen_mode() {
    SDL_DisplayMode m{};
    return SDL_GetDesktopDisplayMode(MAIN_DISPLAY, &m) == 0 ? mode_of(m) : ScreenMode{};
}

ScreenMode current_screen_mode() {
    SDL_DisplayMode m{};
    return SDL_GetCurrentDisplayMode(MAIN_DISPLAY, &m) == 0 ? mode_of(m) : ScreenMode{};
}

void offer_screen_modes(const std::vector<ScreenMode>* modes) {
    g_use_offered = modes != nullptr;
    g_offered = modes ? *modes : std::vector<ScreenMode>{};
}
