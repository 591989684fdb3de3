// Whether an X server is there behind a display name, from a plain connect() to the
// display's socket: for a local display ("[unix]:N[.S]") the abstract socket
// "@/tmp/.X11-unix/XN" and then the file /tmp/.X11-unix/XN; for "host:N" TCP port
// 6000 + N on each of the host's addresses. Nothing is sent. Used to tell, once a
// display could not be opened, a missing server from one that is there.
#pragma once
#include <string>

enum class X11Server {
    none,     // nothing listens there
    there,    // something takes connections there
    unknown,  // not a display name, or the connect neither got through nor was refused
};

struct X11Probe {
    X11Server server = X11Server::unknown;
    std::string said;  // what the connect met, in words
};

// Probes the display that name (as DISPLAY gives it) names, waiting at most limit_ms.
X11Probe probe_x11_display(const std::string& name, int limit_ms);
