/*
 * Answers whether something takes connections behind a display name by trying real connects and
 * closing them again. The name is first split into local or TCP, host and number; a name that does
 * not parse gives unknown without a socket being opened. One deadline is then fixed and handed
 * down through every connect of the look. The errno that comes back, 0 for success, picks both the
 * verdict and its words. Nothing is kept between calls.
 */
#include "platform/video/x11_probe.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

namespace {
using Clock = std::chrono::steady_clock;

constexpr const char* LOCAL_SOCKET_PREFIX = "/tmp/.X11-unix/X";  // + the display number
constexpr int TCP_PORT_BASE = 6000;                                // + the display number
// 65535 - 6000 = 59535: display 59535 maps to port 65535, the last there is.
constexpr int LARGEST_DISPLAY_NUMBER = 65535 - TCP_PORT_BASE;

// The parts of a display name: "[protocol/][host]:number[.screen]".
struct DisplayName {
    bool local = false;  // the local socket (no host, or "unix")
    std::string host;    // the host for TCP
    int number = -1;
};

// Splits from the right end: "tcp/box:1.0" gives protocol "tcp", host "box" and number 1. On
// false, out may already hold a number, so it counts only after true.
bool read_display_name(const std::string& name, DisplayName& out) {
    // The last colon is the one before the number, so an IPv6 host keeps its own: "[::1]:2" gives
    // host "[::1]" and number 2.
    const size_t colon = name.rfind(':');
    if (colon == std::string::npos) return false;
    if (colon > 0 && name[colon - 1] == ':') return false;  // DECnet's "host::number"
    std::string host = name.substr(0, colon), protocol;
    if (const size_t slash = host.find('/'); slash != std::string::npos) {
        protocol = host.substr(0, slash);
        host.erase(0, slash + 1);
    }
    const std::string rest = name.substr(colon + 1);
    const size_t dot = rest.find('.');
    const std::string number = rest.substr(0, dot);
    // At most five digits, so stoi sees 99999 at the largest and can neither overflow nor throw;
    // the port range is checked after it.
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // The screen is only checked for digits and then dropped, since all screens of a display share
    // one socket. ":0." with nothing after the dot passes.
    if (dot != std::string::npos && rest.find_first_not_of("0123456789", dot + 1) != std::string::npos) return false;
    out.number = std::stoi(number);
    if (out.number > LARGEST_DISPLAY_NUMBER) return false;
    // A "unix" protocol makes the display local whatever host follows, while host "unix" does so
    // only without a protocol: "tcp/unix:0" is TCP to a host of that name.
    if (protocol == "unix" || (protocol.empty() && (host.empty() || host == "unix"))) {
        out.local = true;
        return true;
    }
    if (!protocol.empty() && protocol != "tcp" && protocol != "inet" && protocol != "inet6") return false;
    // The brackets only set an IPv6 address apart from the display number; the host lookup takes
    // it bare, as "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty()) return false;
    out.host = host;
    return true;
}

// Connects and closes again, waiting until the deadline; 0 when the connect got through,
// else its errno (ETIMEDOUT when the deadline came first).
int try_connect(int family, const sockaddr* address, socklen_t length, Clock::time_point deadline) {
    // Non-blocking, so that connect returns at once and the poll below sets how long the wait
    // lasts.
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    int err = 0;
    if (::connect(fd, address, length) != 0) err = errno;
    // An interrupted connect carries on in the background just as one in progress does, so both
    // are waited for in the same way.
    if (err == EINPROGRESS || err == EINTR) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLOUT, 0};
        socklen_t size = sizeof err;
        // The check of left keeps a negative timeout from poll, which would then wait without end.
        // Once the socket is writable the connect is decided, and SO_ERROR puts its result in err,
        // 0 for success.
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            err = ETIMEDOUT;
        else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &size) != 0)
            err = errno;
    }
    ::close(fd);
    return err;
}

X11Probe said(X11Server server, std::string words) { return {server, std::move(words)}; }

// The words for a connect that neither got through nor was refused.
X11Probe other_failure(int err, const std::string& where, int limit_ms) {
    // A local connect that would have to wait for room in the listener's queue fails with EAGAIN,
    // which proves that there is a listener.
    if (err == EAGAIN) return said(X11Server::there, "a server is there, but its queue of new connections is full");
    if (err == ETIMEDOUT)
        return said(X11Server::unknown, "no answer from " + where + " within " + std::to_string(limit_ms) + " ms");
    return said(X11Server::unknown, "cannot connect to " + where + ": " + std::strerror(err));
}

// The local socket, as Xlib tries it: its abstract name first, then the file.
X11Probe probe_local(int number, Clock::time_point deadline, int limit_ms) {
    const std::string path = LOCAL_SOCKET_PREFIX + std::to_string(number);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Byte 0 of sun_path stays zero, which marks an abstract name; the path starts at byte 1.
    std::memcpy(address.sun_path + 1, path.c_str(), path.size());
    // Every byte within the length belongs to an abstract name, so it must end right after the
    // path: for display 0, 2 bytes of family + 1 zero + 17 of path = 20. The full size would name
    // another socket.
    const int abstract = try_connect(AF_UNIX, reinterpret_cast<const sockaddr*>(&address),
                                     static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size()),
                                     deadline);
    if (abstract == 0) return said(X11Server::there, "a server is there: @" + path + " takes connections");
    // A full queue settles the matter already; any other failure leaves the verdict to the socket
    // file.
    if (abstract == EAGAIN) return other_failure(abstract, "@" + path, limit_ms);
    // Overwrites the abstract name from byte 0. The terminator, copied too, lands on that name's
    // last character, so nothing of it trails the path.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int file = try_connect(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), sizeof address, deadline);
    if (file == 0) return said(X11Server::there, "a server is there: " + path + " takes connections");
    if (file == ENOENT) return said(X11Server::none, "no server: nothing listens at " + path);
    if (file == ECONNREFUSED) return said(X11Server::none, "no server: " + path + " is left, but nothing listens on it");
    return other_failure(file, path, limit_ms);
}

// TCP to the host's port of the display number, each of its addresses in turn.
X11Probe probe_tcp(const std::string& host, int number, Clock::time_point deadline, int limit_ms) {
    const std::string port = std::to_string(TCP_PORT_BASE + number);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int r = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); r != 0)
        return said(X11Server::unknown, "cannot find the host \"" + host + "\": " + ::gai_strerror(r));
    // The loop stops at the first address that connects; otherwise err keeps the last address's
    // failure. The addresses share the deadline, so time spent on one is gone for the next.
    int err = ECONNREFUSED;
    for (addrinfo* a = found; a && err != 0; a = a->ai_next)
        err = try_connect(a->ai_family, a->ai_addr, a->ai_addrlen, deadline);
    ::freeaddrinfo(found);
    const std::string where = host + " port " + port;
    if (err == 0) return said(X11Server::there, "a server is there: " + where + " takes connections");
    if (err == ECONNREFUSED) return said(X11Server::none, "no server: nothing listens at " + where);
    return other_failure(err, where, limit_ms);
}
}  // namespace

X11Probe probe_x11_display(const std::string& name, int limit_ms) {
    DisplayName parts;
    if (!read_display_name(name, parts))
        return said(X11Server::unknown, "not a display name of the form [host]:number[.screen]");
    const auto deadline = Clock::now() + std::chrono::milliseconds(limit_ms);
    return parts.local ? probe_local(parts.number, deadline, limit_ms)
                       : probe_tcp(parts.host, parts.number, deadline, limit_ms);
}
