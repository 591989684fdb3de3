/*
 * Runs an Xvfb server of the test's own and changes or inspects it from outside. The constructor
 * starts the server, learns its display number through a pipe and points DISPLAY at it, so
 * displays opened afterwards by default go there. The pixel and RandR helpers each open a short
 * connection by name_, which needs a server that still answers and has a free client slot.
 * ClientsToTheLimit holds connections open to use those slots up. The destructor drops the display
 * backend first, then ends and reaps the server.
 */
#include "support/private_x_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/video/backend.h"
#include "support/gl_screen.h"

PrivateXServer::PrivateXServer(int width, int height, const std::string& authority_file, int max_clients) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // With -displayfd the server picks a free display number itself and writes it to this
    // descriptor, so servers started side by side do not clash.
    const std::string fd = std::to_string(fds[1]);
    const std::string clients = std::to_string(max_clients);
    pid_ = ::fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, 2);
        // Without -noreset the server would start afresh whenever its last client left, losing
        // added screen modes, since the helpers below close their connection after each use.
        std::vector<const char*> args = {"Xvfb",      "-displayfd", fd.c_str(), "-screen",  "0",       screen.c_str(),
                                         "-nolisten", "tcp",        "-nolisten", "unix",    "-noreset"};
        if (!authority_file.empty()) {
            args.push_back("-auth");
            args.push_back(authority_file.c_str());
        }
        if (max_clients > 0) {
            args.push_back("-maxclients");
            args.push_back(clients.c_str());
        }
        args.push_back(nullptr);
        ::execvp("Xvfb", const_cast<char* const*>(args.data()));
        ::_exit(127);
    }
    ::close(fds[1]);
    // The number arrives with a newline once the server is ready. The parent has closed its own
    // write end, so a server that fails to start gives end of file here instead of an endless
    // wait.
    std::string number;
    char c;
    while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    // On failure name_ stays empty and DISPLAY keeps its old value; a child that was forked is
    // still reaped by the destructor.
    if (number.empty()) return;
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
}

PrivateXServer::~PrivateXServer() {
    install_display_backend(nullptr);  // the video layer must not outlive its server
    // The check matters beyond a failed fork: kill with -1 would signal every process the test may
    // signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::kill(pid_, SIGCONT);  // a stopped server takes its end only once it goes on
        ::waitpid(pid_, nullptr, 0);
    }
}

// SIGKILL also ends a server halted by stop_answering, and gives it no chance to close its
// connections in order.
void PrivateXServer::kill_now() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    // Keeps the destructor and stop_answering from signalling a process id that has been reaped
    // and may be in use again.
    pid_ = -1;
}

uint32_t PrivateXServer::pixel(int x, int y) const {
    Display* dpy = XOpenDisplay(name_.c_str());
    // The failure value has bits above the low 24, so it can never equal a masked pixel, not even
    // a black or white one.
    if (!dpy) return 0xdeadbeef;
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    const uint32_t rgb = img ? static_cast<uint32_t>(XGetPixel(img, 0, 0)) & 0xffffff : 0xdeadbeef;
    if (img) XDestroyImage(img);
    XCloseDisplay(dpy);
    return rgb;
}

std::vector<uint32_t> PrivateXServer::screen_pixels(int w, int h) const {
    std::vector<uint32_t> rgb;
    Display* dpy = XOpenDisplay(name_.c_str());
    if (!dpy) return rgb;
    // The rectangle has to lie within the root window, or the server answers XGetImage with a
    // BadMatch error.
    if (XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), 0, 0, w, h, AllPlanes, ZPixmap)) {
        rgb.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                rgb[static_cast<size_t>(y) * w + x] = static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xffffff;
        XDestroyImage(img);
    }
    XCloseDisplay(dpy);
    return rgb;
}

void PrivateXServer::save_screen(const std::string& path, int w, int h) const {
    const std::vector<uint32_t> rgb = screen_pixels(w, h);
    if (rgb.empty()) return;
    // Starts with every byte at 255 so the alpha bytes need no step of their own; the loop fills
    // in the colours.
    std::vector<uint8_t> rgba(rgb.size() * 4, 255);
    for (size_t i = 0; i < rgb.size(); ++i) {
        rgba[i * 4] = (rgb[i] >> 16) & 255;
        rgba[i * 4 + 1] = (rgb[i] >> 8) & 255;
        rgba[i * 4 + 2] = rgb[i] & 255;
    }
    write_png_file(path, w, h, rgba, false);
}

namespace {
// The name a w x h mode of ours goes by.
std::string mode_name(int w, int h) { return std::to_string(w) + "x" + std::to_string(h) + "_60"; }

// Calls look(dpy, root, res) on a connection of its own with the screen's RandR resources.
template <typename Look>
bool with_screen_resources(const std::string& name, Look look) {
    Display* dpy = XOpenDisplay(name.c_str());
    if (!dpy) return false;
    int events = 0, errors = 0;
    bool ok = false;
    if (XRRQueryExtension(dpy, &events, &errors)) {
        const Window root = DefaultRootWindow(dpy);
        if (XRRScreenResources* res = XRRGetScreenResources(dpy, root)) {
            // Checking noutput here lets each caller use outputs[0] without a check of its own.
            ok = res->noutput > 0 && look(dpy, root, res);
            XRRFreeScreenResources(res);
        }
    }
    // Some RandR requests have no reply and may still sit in the buffer; this waits until the
    // server has handled them, so the change stands when the caller goes on.
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return ok;
}
}  // namespace

bool PrivateXServer::add_screen_mode(int w, int h) {
    return with_screen_resources(name_, [&](Display* dpy, Window root, XRRScreenResources* res) {
        // Timings as a monitor's 60 Hz mode of that size would have them (CVT, rounded).
        const int h_total = w * 128 / 100, v_total = h + h * 4 / 100;
        std::string name = mode_name(w, h);
        // For 800 x 600 the totals are 1024 and 624, the horizontal sync runs from 832 to 912, and
        // the dot clock is 1024 * 624 * 60 = 38338560 Hz.
        XRRModeInfo m{};
        m.width = static_cast<unsigned>(w);
        m.height = static_cast<unsigned>(h);
        m.hSyncStart = static_cast<unsigned>(w + w * 4 / 100);
        m.hSyncEnd = static_cast<unsigned>(w + w * 14 / 100);
        m.hTotal = static_cast<unsigned>(h_total);
        m.vSyncStart = static_cast<unsigned>(h + 3);
        m.vSyncEnd = static_cast<unsigned>(h + 7);
        m.vTotal = static_cast<unsigned>(v_total);
        m.dotClock = static_cast<unsigned long>(h_total) * static_cast<unsigned long>(v_total) * 60;
        m.name = name.data();
        m.nameLength = static_cast<unsigned>(name.size());
        m.modeFlags = RR_HSyncNegative | RR_VSyncPositive;
        const RRMode id = XRRCreateMode(dpy, root, &m);
        if (id == None) return false;
        XRRAddOutputMode(dpy, res->outputs[0], id);
        return true;
    });
}

namespace {
// The id of our w x h mode; None when the server has none.
RRMode mode_named(XRRScreenResources* res, int w, int h) {
    // Compares names, not sizes, so a mode of the same size that the server brought itself is not
    // taken for ours.
    const std::string name = mode_name(w, h);
    for (int i = 0; i < res->nmode; ++i)
        if (name == res->modes[i].name) return res->modes[i].id;
    return None;
}
}  // namespace

bool PrivateXServer::show_screen_mode(int w, int h) {
    return with_screen_resources(name_, [&](Display* dpy, Window root, XRRScreenResources* res) {
        XRROutputInfo* output = XRRGetOutputInfo(dpy, res, res->outputs[0]);
        if (!output) return false;
        RRMode mode = None;  // the first of the output's modes of that size
        for (int i = 0; mode == None && i < output->nmode; ++i)
            for (int k = 0; k < res->nmode; ++k)
                if (res->modes[k].id == output->modes[i] && static_cast<int>(res->modes[k].width) == w &&
                    static_cast<int>(res->modes[k].height) == h)
                    mode = res->modes[k].id;
        bool ok = false;
        // An output that no CRTC drives cannot be switched this way, so the result stays false.
        if (mode != None && output->crtc != None) {
            RROutput out = res->outputs[0];
            const int screen = DefaultScreen(dpy);
            // The grab keeps other clients from acting on the half-made state, with the picture
            // off or the screen size not yet matching the mode.
            XGrabServer(dpy);
            // The CRTC is turned off first because the server refuses a screen size that an active
            // CRTC does not fit into.
            XRRSetCrtcConfig(dpy, res, output->crtc, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
            // The millimetres scale with the pixels to keep the density: 1600 pixels over 400 mm
            // become 800 over 200 mm.
            XRRSetScreenSize(dpy, root, w, h, DisplayWidthMM(dpy, screen) * w / DisplayWidth(dpy, screen),
                             DisplayHeightMM(dpy, screen) * h / DisplayHeight(dpy, screen));
            ok = XRRSetCrtcConfig(dpy, res, output->crtc, CurrentTime, 0, 0, mode, RR_Rotate_0, &out, 1) ==
                 RRSetConfigSuccess;
            XUngrabServer(dpy);
        }
        XRRFreeOutputInfo(output);
        return ok;
    });
}

bool PrivateXServer::disallow_screen_mode(int w, int h) {
    return with_screen_resources(name_, [&](Display* dpy, Window, XRRScreenResources* res) {
        const RRMode mode = mode_named(res, w, h);
        if (mode == None) return false;
        // Only takes the mode off the output's list; nothing here destroys the mode itself or
        // switches the CRTC away from it.
        XRRDeleteOutputMode(dpy, res->outputs[0], mode);
        return true;
    });
}

void PrivateXServer::stop_answering() {
    // A stopped server keeps its connections open but sends no replies, so a client waiting for
    // one blocks instead of seeing an error.
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

std::string PrivateXServer::screen_state() const {
    std::string state;
    with_screen_resources(name_, [&](Display* dpy, Window, XRRScreenResources* res) {
        XRROutputInfo* output = XRRGetOutputInfo(dpy, res, res->outputs[0]);
        XRRCrtcInfo* crtc = output && output->crtc ? XRRGetCrtcInfo(dpy, res, output->crtc) : nullptr;
        // The connection is new, so DisplayWidth and DisplayHeight give the present screen size.
        // The text reads like "800 x 600 showing 800 x 600"; with the CRTC off it stays empty and
        // the result is "unreadable".
        if (crtc && crtc->mode != None)
            state = std::to_string(DisplayWidth(dpy, DefaultScreen(dpy))) + " x " +
                    std::to_string(DisplayHeight(dpy, DefaultScreen(dpy))) + " showing " +
                    std::to_string(crtc->width) + " x " + std::to_string(crtc->height);
        if (crtc) XRRFreeCrtcInfo(crtc);
        if (output) XRRFreeOutputInfo(output);
        return true;
    });
    return state.empty() ? "unreadable" : state;
}

PrivateXServer::ClientsToTheLimit::ClientsToTheLimit(ClientsToTheLimit&& other) noexcept
    : kept(other.kept), fillers(std::move(other.fillers)) {
    // The source must let go of its connections, or both destructors would close the same ones.
    other.kept = nullptr;
    other.fillers.clear();
}

PrivateXServer::ClientsToTheLimit& PrivateXServer::ClientsToTheLimit::operator=(ClientsToTheLimit&& other) noexcept {
    // The connections held before pass to other and are closed when it is destroyed.
    std::swap(kept, other.kept);
    std::swap(fillers, other.fillers);
    return *this;
}

PrivateXServer::ClientsToTheLimit::~ClientsToTheLimit() {
    for (Display* dpy : fillers) XCloseDisplay(dpy);
    if (kept) XCloseDisplay(kept);
}

PrivateXServer::ClientsToTheLimit PrivateXServer::take_every_client_slot() const {
    constexpr int MOST_TRIED = 4096;  // far above any limit Xvfb takes
    ClientsToTheLimit taken;
    // The kept connection comes first, so there is one to work through once the server refuses new
    // ones. If even this fails, the result holds nothing.
    taken.kept = XOpenDisplay(name_.c_str());
    if (!taken.kept) return taken;
    while (static_cast<int>(taken.fillers.size()) < MOST_TRIED) {
        Display* dpy = XOpenDisplay(name_.c_str());
        // A refused connection is taken as the sign that the slots are used up. They stay so while
        // the returned object holds its connections and no other client leaves.
        if (!dpy) break;
        taken.fillers.push_back(dpy);
    }
    return taken;
}
