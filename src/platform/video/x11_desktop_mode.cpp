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

// The configuration before the switch, and where it lives. Written on the game's thread
// before the switch, read by whichever thread ends the game.
struct Noted {
    char display[NAME_SIZE];
    int screen;
    RRCrtc crtc;
    CrtcConfig config;
};
Noted g_noted;
std::atomic<bool> g_have_noted{false};
std::atomic<bool> g_giving_back{false};
std::atomic<int> g_end_status{-1};  // the end's status while it gives the mode back; -1 otherwise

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

// As a switch does it: the CRTC off, the screen to its size, the CRTC on in its mode.
bool apply(Display* dpy, int screen, XRRScreenResources* res, RRCrtc crtc, CrtcConfig c) {
    XRRSetCrtcConfig(dpy, res, crtc, CurrentTime, 0, 0, None, c.rotation, nullptr, 0);
    XRRSetScreenSize(dpy, RootWindow(dpy, screen), c.width, c.height, c.width_mm, c.height_mm);
    return XRRSetCrtcConfig(dpy, res, crtc, CurrentTime, c.x, c.y, c.mode, c.rotation, c.outputs, c.output_count) ==
           RRSetConfigSuccess;
}

// The noted configuration where it has changed; the one found again should the server
// refuse it (its mode taken away meanwhile, say), so the screen is never left dark.
void put_back(Display* dpy, const Noted& n) {
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, RootWindow(dpy, n.screen));
    if (!res) return;
    CrtcConfig found{};
    if (read_config(dpy, n.screen, res, n.crtc, found) && !(found == n.config)) {
        XGrabServer(dpy);
        if (!apply(dpy, n.screen, res, n.crtc, n.config)) apply(dpy, n.screen, res, n.crtc, found);
        XUngrabServer(dpy);
        XSync(dpy, False);
    }
    XRRFreeScreenResources(res);
}

// The server did not answer in time: the end goes on without it.
void on_give_back_timeout(int) { std::_Exit(g_end_status.load()); }

void give_back() {
    if (!g_have_noted.exchange(false)) return;
    g_giving_back = true;
    if (Display* dpy = XOpenDisplay(g_noted.display)) {
        put_back(dpy, g_noted);
        XCloseDisplay(dpy);
    }
    g_giving_back = false;
}
}  // namespace

void x11_note_desktop_mode(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* dpy = info.info.x11.display;
    g_have_noted = false;
    int event_base = 0, error_base = 0;
    const char* name = DisplayString(dpy);
    if (!XRRQueryExtension(dpy, &event_base, &error_base) || !name || std::strlen(name) >= sizeof g_noted.display)
        return;
    std::strcpy(g_noted.display, name);
    g_noted.screen = DefaultScreen(dpy);
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, RootWindow(dpy, g_noted.screen));
    if (!res) return;
    g_noted.crtc = main_crtc(dpy, RootWindow(dpy, g_noted.screen), res);
    const bool noted = g_noted.crtc != None && read_config(dpy, g_noted.screen, res, g_noted.crtc, g_noted.config) &&
                       g_noted.config.mode != None;
    XRRFreeScreenResources(res);
    if (!noted) return;
    g_have_noted = true;
    set_work_before_end(x11_give_desktop_mode_back_at_end);
}

void x11_forget_desktop_mode() { g_have_noted = false; }

void x11_give_desktop_mode_back() { give_back(); }

void x11_give_desktop_mode_back_at_end(int status) {
    g_end_status = status;
    signal(SIGALRM, on_give_back_timeout);
    alarm(GIVE_BACK_LIMIT_S);
    give_back();
    alarm(0);
    g_end_status = -1;
}

bool x11_giving_desktop_mode_back() { return g_giving_back; }

int x11_desktop_mode_end_status() { return g_end_status; }
