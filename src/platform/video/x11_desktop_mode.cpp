#include "platform/video/x11_desktop_mode.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/extensions/Xrandr.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/system/system.h"

namespace {
constexpr int NAME_SIZE = 256;       // room for the display's name
constexpr int MAX_OUTPUTS = 8;       // outputs one CRTC shows, as noted
constexpr unsigned GIVE_BACK_LIMIT_S = 3;  // the longest the end waits for the server

// What a switch changes: the CRTC's mode, place, rotation and outputs, and the screen's size.
struct CrtcConfig {
    RRMode mode;
    int x, y;
    Rotation rotation;
    RROutput outputs[MAX_OUTPUTS];
    int output_count;
    int width, height, width_mm, height_mm;  // the screen's
};
bool operator==(const CrtcConfig& a, const CrtcConfig& b) {
    return a.mode == b.mode && a.x == b.x && a.y == b.y && a.rotation == b.rotation && a.width == b.width &&
           a.height == b.height;
}

// The configuration before the switch, where it lives, and the mode the switch put on.
// Written on the game's thread, read by whichever thread ends the game.
struct Noted {
    char display[NAME_SIZE];
    int screen;
    RRCrtc crtc;
    CrtcConfig config;
    RRMode switched;  // None until the switch holds
};
Noted g_noted;
std::atomic<bool> g_have_noted{false};
std::atomic<Display*> g_game_display{nullptr};  // the game's connection, where the note was taken
// The end's own connection, opened with the note: at the end the server may take no new one.
std::atomic<Display*> g_end_display{nullptr};
std::atomic<bool> g_giving_back{false};
std::atomic<int> g_end_status{-1};  // the end's status while it gives the mode back; -1 otherwise
CrtcConfig g_after_close;           // what the switched window's close puts back
bool g_after_close_known = false;

// While it lives, the X errors of its requests fail them alone.
struct GivingBack {
    GivingBack() { g_giving_back = true; }
    ~GivingBack() { g_giving_back = false; }
};

// The output SDL's first display stands for: the primary one where it shows a picture,
// else the first connected output that does. Its CRTC; None when there is none.
RRCrtc main_crtc(Display* dpy, Window root, XRRScreenResources* res) {
    const RROutput primary = XRRGetOutputPrimary(dpy, root);
    for (bool want_primary : {true, false}) {
        for (int i = 0; i < res->noutput; ++i) {
            if ((res->outputs[i] == primary) != want_primary) continue;
            XRROutputInfo* info = XRRGetOutputInfo(dpy, res, res->outputs[i]);
            const RRCrtc crtc = info && info->connection != RR_Disconnected ? info->crtc : None;
            if (info) XRRFreeOutputInfo(info);
            if (crtc != None) return crtc;
        }
    }
    return None;
}

// The CRTC's configuration now (its mode None while it is off), with the screen's size.
bool read_config(Display* dpy, int screen, XRRScreenResources* res, RRCrtc crtc, CrtcConfig& c) {
    XRRCrtcInfo* info = XRRGetCrtcInfo(dpy, res, crtc);
    if (!info) return false;
    c.mode = info->mode;
    c.x = info->x;
    c.y = info->y;
    c.rotation = info->rotation;
    c.output_count = info->noutput < MAX_OUTPUTS ? info->noutput : MAX_OUTPUTS;
    std::memcpy(c.outputs, info->outputs, sizeof(RROutput) * static_cast<size_t>(c.output_count));
    XRRFreeCrtcInfo(info);
    Window root;
    int x, y;
    unsigned w = 0, h = 0, border, depth;
    if (!XGetGeometry(dpy, RootWindow(dpy, screen), &root, &x, &y, &w, &h, &border, &depth)) return false;
    c.width = static_cast<int>(w);
    c.height = static_cast<int>(h);
    c.width_mm = DisplayWidthMM(dpy, screen);
    c.height_mm = DisplayHeightMM(dpy, screen);
    return true;
}

// The noted CRTC's configuration now, on dpy.
bool read_noted_crtc(Display* dpy, CrtcConfig& c) {
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, RootWindow(dpy, g_noted.screen));
    if (!res) return false;
    const bool ok = read_config(dpy, g_noted.screen, res, g_noted.crtc, c);
    XRRFreeScreenResources(res);
    return ok;
}

// As a switch does it: the CRTC off, the screen to its size, the CRTC on in its mode.
bool apply(Display* dpy, int screen, XRRScreenResources* res, RRCrtc crtc, CrtcConfig c) {
    XRRSetCrtcConfig(dpy, res, crtc, CurrentTime, 0, 0, None, c.rotation, nullptr, 0);
    XRRSetScreenSize(dpy, RootWindow(dpy, screen), c.width, c.height, c.width_mm, c.height_mm);
    return XRRSetCrtcConfig(dpy, res, crtc, CurrentTime, c.x, c.y, c.mode, c.rotation, c.outputs, c.output_count) ==
           RRSetConfigSuccess;
}

// True when the display shows what the game's switch left on it: its mode, or nothing (a
// switch refused half way). Before the switch holds, anything is.
bool shows_own_switch(const CrtcConfig& found) {
    return g_noted.switched == None || found.mode == g_noted.switched || found.mode == None;
}

enum class Over { anything, own_switch };

// Puts want on the noted CRTC where it shows something else (over the game's own switch
// alone, if asked); the configuration found again should the server refuse want (its mode
// taken away meanwhile, say), so the screen is never left dark.
void put_back(Display* dpy, const CrtcConfig& want, Over over) {
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, RootWindow(dpy, g_noted.screen));
    if (!res) return;
    CrtcConfig found{};
    if (read_config(dpy, g_noted.screen, res, g_noted.crtc, found) && !(found == want) &&
        (over == Over::anything || shows_own_switch(found))) {
        XGrabServer(dpy);
        if (!apply(dpy, g_noted.screen, res, g_noted.crtc, want)) apply(dpy, g_noted.screen, res, g_noted.crtc, found);
        XUngrabServer(dpy);
        XSync(dpy, False);
    }
    XRRFreeScreenResources(res);
}

void forget() {
    g_have_noted = false;
    g_after_close_known = false;
    if (Display* end = g_end_display.exchange(nullptr)) XCloseDisplay(end);
}

// The server did not answer in time: the end goes on without it.
void on_give_back_timeout(int) { std::_Exit(g_end_status.load()); }
}  // namespace

void x11_note_desktop_mode(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* dpy = info.info.x11.display;
    forget();
    int event_base = 0, error_base = 0;
    const char* name = DisplayString(dpy);
    if (!XRRQueryExtension(dpy, &event_base, &error_base) || !name || std::strlen(name) >= sizeof g_noted.display)
        return;
    std::strcpy(g_noted.display, name);
    g_noted.screen = DefaultScreen(dpy);
    g_noted.switched = None;
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, RootWindow(dpy, g_noted.screen));
    if (!res) return;
    g_noted.crtc = main_crtc(dpy, RootWindow(dpy, g_noted.screen), res);
    const bool noted = g_noted.crtc != None && read_config(dpy, g_noted.screen, res, g_noted.crtc, g_noted.config) &&
                       g_noted.config.mode != None;
    XRRFreeScreenResources(res);
    if (!noted) return;
    g_game_display = dpy;
    g_end_display = XOpenDisplay(g_noted.display);
    g_have_noted = true;
    set_work_before_end(x11_give_desktop_mode_back_at_end);
}

void x11_note_switched_mode() {
    Display* dpy = g_game_display;
    if (!g_have_noted || !dpy) return;
    GivingBack reading;
    CrtcConfig now{};
    if (read_noted_crtc(dpy, now)) g_noted.switched = now.mode;
}

void x11_desktop_mode_window_closing() {
    Display* dpy = g_game_display;
    if (!g_have_noted || !dpy) return;
    GivingBack reading;
    CrtcConfig now{};
    if (!read_noted_crtc(dpy, now)) return;
    g_after_close = shows_own_switch(now) ? g_noted.config : now;
    g_after_close_known = true;
}

void x11_desktop_mode_window_closed() {
    Display* dpy = g_game_display;
    if (g_have_noted && g_after_close_known && dpy) {
        GivingBack giving;
        put_back(dpy, g_after_close, Over::anything);
    }
    forget();
}

void x11_give_desktop_mode_back() {
    Display* dpy = g_game_display;
    if (g_have_noted && dpy) {
        GivingBack giving;
        put_back(dpy, g_noted.config, Over::anything);
    }
    forget();
}

void x11_give_desktop_mode_back_at_end(int status) {
    if (!g_have_noted.exchange(false)) return;
    g_end_status = status;
    signal(SIGALRM, on_give_back_timeout);
    alarm(GIVE_BACK_LIMIT_S);
    {
        GivingBack giving;
        Display* dpy = g_end_display.exchange(nullptr);
        if (!dpy) dpy = XOpenDisplay(g_noted.display);  // the server took none at the note
        if (dpy) put_back(dpy, g_noted.config, Over::own_switch);
    }
    alarm(0);
    g_end_status = -1;
}

bool x11_giving_desktop_mode_back() { return g_giving_back; }

int x11_desktop_mode_end_status() { return g_end_status; }

bool x11_main_display_area(SDL_Window* window, SDL_Rect& area) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* dpy = info.info.x11.display;
    int event_base = 0, error_base = 0;
    if (!XRRQueryExtension(dpy, &event_base, &error_base)) return false;
    const Window root = RootWindow(dpy, DefaultScreen(dpy));
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, root);
    if (!res) return false;
    bool found = false;
    const RRCrtc crtc = main_crtc(dpy, root, res);
    if (XRRCrtcInfo* c = crtc != None ? XRRGetCrtcInfo(dpy, res, crtc) : nullptr) {
        found = c->mode != None && c->width > 0 && c->height > 0;
        area = {c->x, c->y, static_cast<int>(c->width), static_cast<int>(c->height)};
        XRRFreeCrtcInfo(c);
    }
    XRRFreeScreenResources(res);
    return found;
}
