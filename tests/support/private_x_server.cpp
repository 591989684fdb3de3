#include "support/private_x_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/video/backend.h"
#include "support/gl_screen.h"

PrivateXServer::PrivateXServer(int width, int height, const std::string& authority_file) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, 2);
        std::vector<const char*> args = {"Xvfb",      "-displayfd", fd.c_str(), "-screen",  "0",       screen.c_str(),
                                         "-nolisten", "tcp",        "-nolisten", "unix",    "-noreset"};
        if (!authority_file.empty()) {
            args.push_back("-auth");
            args.push_back(authority_file.c_str());
        }
        args.push_back(nullptr);
        ::execvp("Xvfb", const_cast<char* const*>(args.data()));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
}

PrivateXServer::~PrivateXServer() {
    install_display_backend(nullptr);  // the video layer must not outlive its server
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

void PrivateXServer::kill_now() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

uint32_t PrivateXServer::pixel(int x, int y) const {
    Display* dpy = XOpenDisplay(name_.c_str());
    if (!dpy) return 0xdeadbeef;
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    const uint32_t rgb = img ? static_cast<uint32_t>(XGetPixel(img, 0, 0)) & 0xffffff : 0xdeadbeef;
    if (img) XDestroyImage(img);
    XCloseDisplay(dpy);
    return rgb;
}

void PrivateXServer::save_screen(const std::string& path, int w, int h) const {
    Display* dpy = XOpenDisplay(name_.c_str());
    if (!dpy) return;
    if (XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), 0, 0, w, h, AllPlanes, ZPixmap)) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                o[0] = (p >> 16) & 255;
                o[1] = (p >> 8) & 255;
                o[2] = p & 255;
            }
        write_png_file(path, w, h, rgba, false);
        XDestroyImage(img);
    }
    XCloseDisplay(dpy);
}
