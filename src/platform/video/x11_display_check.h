// A look at an X display from outside Xlib, for why a connection to it failed and whether
// that may pass. Xlib tells only that its open failed; this look makes a connection of its
// own the way Xlib does (the local socket, or TCP for a host name) and starts the X
// protocol on it with the cookie Xlib would send, and says what it met: no server at all,
// a refused or reset connection, a server busy at that moment, or the server's own words
// for a refusal ("Maximum number of clients reached", a wrong cookie).
#pragma once
#include <string>

struct X11DisplayCheck {
    bool passing = false;  // the failure may pass: a try a moment later may get through
    std::string reason;    // what the look met, in words
    // An X server resets once its last client has left, and closes every connection still
    // in its set-up as it does: a connection of the look's that the server took stays open
    // while the check is kept, so that its close cannot reset the server under the next try.
    int connection = -1;

    X11DisplayCheck() = default;
    X11DisplayCheck(X11DisplayCheck&& other) noexcept;
    X11DisplayCheck& operator=(X11DisplayCheck&& other) noexcept;
    X11DisplayCheck(const X11DisplayCheck&) = delete;
    X11DisplayCheck& operator=(const X11DisplayCheck&) = delete;
    ~X11DisplayCheck();
};

// Looks at the display that name (as DISPLAY gives it) names, waiting at most limit_ms for
// the connection and for the server's answer to the protocol's start.
X11DisplayCheck check_x11_display(const std::string& name, int limit_ms);
