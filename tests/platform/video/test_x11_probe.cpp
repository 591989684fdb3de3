// The probe of a display's socket over the forms a display name takes: a display number
// bound but not listening (no server), one listening (a server is there), each on the
// local socket and on TCP, a socket file left with nothing listening on it (no server),
// and names that are no display's.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/video/x11_probe.h"
#include "support/display_socket.h"

namespace {
constexpr int PROBE_LIMIT_MS = 30000;  // generous: loopback answers at once
constexpr int FIRST_FREE_NUMBER = 4300;  // display numbers tried for ones of the test's own
constexpr int LAST_FREE_NUMBER = 4399;
constexpr int TCP_PORT_BASE = 6000;

// A TCP socket of the test's own on 127.0.0.1 port 6000 + a display number; -1 when none
// of the numbers is free.
struct TcpDisplay {
    int fd = -1;
    int number = -1;
    ~TcpDisplay() {
        if (fd >= 0) close(fd);
    }
    bool bind_free(int first, int last) {
        for (int n = first; n <= last && fd < 0; ++n) {
            const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(TCP_PORT_BASE + n));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                fd = s;
                number = n;
            } else if (s >= 0) {
                close(s);
            }
        }
        return fd >= 0;
    }
    std::string port() const { return std::to_string(TCP_PORT_BASE + number); }
};
}  // namespace

TEST(X11Probe, TellsWhetherAServerIsThereForEachFormOfDisplayName) {
    DisplaySocket refusing, listening, left;
    ASSERT_TRUE(refusing.bind_free(FIRST_FREE_NUMBER, LAST_FREE_NUMBER));
    ASSERT_TRUE(listening.bind_free(refusing.number() + 1, LAST_FREE_NUMBER));
    ASSERT_TRUE(listening.listen(false));
    ASSERT_TRUE(left.bind_free(listening.number() + 1, LAST_FREE_NUMBER));
    ASSERT_TRUE(left.leave_socket_file()) << "in /tmp/.X11-unix";
    TcpDisplay tcp_refusing, tcp_listening;
    ASSERT_TRUE(tcp_refusing.bind_free(FIRST_FREE_NUMBER, LAST_FREE_NUMBER));
    ASSERT_TRUE(tcp_listening.bind_free(tcp_refusing.number + 1, LAST_FREE_NUMBER));
    ASSERT_EQ(listen(tcp_listening.fd, SOMAXCONN), 0);

    const std::string none = std::to_string(refusing.number()), there = std::to_string(listening.number());
    const std::string tcp_none = std::to_string(tcp_refusing.number), tcp_there = std::to_string(tcp_listening.number);
    const std::string nothing_local = "no server: nothing listens at /tmp/.X11-unix/X" + none;
    const std::string there_local = "a server is there: @/tmp/.X11-unix/X" + there + " takes connections";
    const std::string not_a_name = "not a display name of the form [host]:number[.screen]";
    const struct {
        std::string display;
        X11Server server;
        std::string said;
    } cases[] = {
        {":" + none, X11Server::none, nothing_local},
        {":" + none + ".0", X11Server::none, nothing_local},
        {"unix:" + none, X11Server::none, nothing_local},
        {"unix/:" + none + ".1", X11Server::none, nothing_local},
        {":" + there, X11Server::there, there_local},
        {"unix:" + there + ".0", X11Server::there, there_local},
        {left.display(), X11Server::none,
         "no server: /tmp/.X11-unix/X" + std::to_string(left.number()) + " is left, but nothing listens on it"},
        {"127.0.0.1:" + tcp_none, X11Server::none, "no server: nothing listens at 127.0.0.1 port " + tcp_refusing.port()},
        {"tcp/127.0.0.1:" + tcp_none + ".0", X11Server::none,
         "no server: nothing listens at 127.0.0.1 port " + tcp_refusing.port()},
        {"127.0.0.1:" + tcp_there, X11Server::there,
         "a server is there: 127.0.0.1 port " + tcp_listening.port() + " takes connections"},
        // Each of the host's addresses in turn: ::1, where there is one, refuses.
        {"localhost:" + tcp_there + ".0", X11Server::there,
         "a server is there: localhost port " + tcp_listening.port() + " takes connections"},
        {"[127.0.0.1]:" + tcp_there, X11Server::there,
         "a server is there: 127.0.0.1 port " + tcp_listening.port() + " takes connections"},
        {"", X11Server::unknown, not_a_name},
        {"nonsense", X11Server::unknown, not_a_name},
        {":", X11Server::unknown, not_a_name},
        {"unix:", X11Server::unknown, not_a_name},
        {":x", X11Server::unknown, not_a_name},
        {":0.x", X11Server::unknown, not_a_name},
        {":70000", X11Server::unknown, not_a_name},
        {"host::2", X11Server::unknown, not_a_name},
        {"ftp/host:2", X11Server::unknown, not_a_name},
        {"tcp/:2", X11Server::unknown, not_a_name},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("DISPLAY=\"" + c.display + "\"");
        const X11Probe probe = probe_x11_display(c.display, PROBE_LIMIT_MS);
        EXPECT_EQ(probe.server, c.server);
        EXPECT_EQ(probe.said, c.said);
    }
}
