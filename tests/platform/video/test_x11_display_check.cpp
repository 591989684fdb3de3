// The look at an X display that tells why a connection failed and whether that may pass:
// against no server, a server that turns connections away each way a real one does (the
// gate in front of the test's X server), one that takes them, and one that refuses the
// cookie it is sent.
#include <gtest/gtest.h>

#include <X11/Xauth.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/video/x11_display_check.h"
#include "support/test_folder.h"
#include "support/x11_gate.h"

namespace {
constexpr int CHECK_LIMIT_MS = 30000;  // generous: the test's server may be busy
constexpr int FIRST_FREE_NUMBER = 4300;  // display numbers tried for one that nothing serves
constexpr int LAST_FREE_NUMBER = 4399;

// A display number with no socket file and nothing on its abstract name; -1 if none is.
int free_display_number() {
    for (int n = FIRST_FREE_NUMBER; n <= LAST_FREE_NUMBER; ++n) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
        if (access(path.c_str(), F_OK) == 0) continue;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, path.c_str(), path.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool free = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address),
                                           static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())) == 0;
        if (fd >= 0) close(fd);
        if (free) return n;
    }
    return -1;
}

bool descriptor_open(int fd) { return fd >= 0 && fcntl(fd, F_GETFD) != -1; }
}  // namespace

TEST(X11DisplayCheck, TellsWhyAndWhetherItMayPass) {
    const int no_server = free_display_number();
    ASSERT_GE(no_server, 0) << "no free display number";
    const struct {
        const char* name;
        int turned_away;  // by a gate; -1: no gate, the name below
        TurnAway how;
        std::string display;
        bool passing;
        std::string reason;  // part of what the check says
        bool held;           // the check keeps its connection
    } cases[] = {
        {"no server", -1, TurnAway::close_unanswered, ":" + std::to_string(no_server), false,
         "no X server: nothing listens at /tmp/.X11-unix/X" + std::to_string(no_server), false},
        {"no server, with a screen", -1, TurnAway::close_unanswered, "unix:" + std::to_string(no_server) + ".0",
         false, "nothing listens at", false},
        {"not a display name", -1, TurnAway::close_unanswered, "nonsense", false, "not a display name", false},
        {"closed unanswered", 1, TurnAway::close_unanswered, "", true, "closed the connection before it answered",
         false},
        {"maximum clients", 1, TurnAway::maximum_clients, "", true,
         "refused the connection: Maximum number of clients reached", false},
        {"taken", 0, TurnAway::close_unanswered, "", true, "takes connections again", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        X11Gate gate;
        std::string display = c.display;
        if (c.turned_away >= 0) {
            ASSERT_TRUE(gate.open(c.turned_away, c.how)) << gate.error();
            display = gate.display();
            if (!gate.authority_file().empty()) setenv("XAUTHORITY", gate.authority_file().c_str(), 1);
        }
        int held_fd = -1;
        {
            const X11DisplayCheck check = check_x11_display(display, CHECK_LIMIT_MS);
            EXPECT_EQ(check.passing, c.passing) << check.reason;
            EXPECT_NE(check.reason.find(c.reason), std::string::npos) << check.reason;
            EXPECT_EQ(check.connection >= 0, c.held);
            held_fd = check.connection;
            if (c.held) {
                EXPECT_TRUE(descriptor_open(held_fd));
            }
        }
        // The connection goes with the check.
        if (c.held) {
            EXPECT_FALSE(descriptor_open(held_fd));
        }
        if (c.turned_away >= 0) {
            EXPECT_EQ(gate.taken(), 1);
        }
    }
}

// A cookie the server does not take is its own reason, one that does not pass.
TEST(X11DisplayCheck, AServerRefusingTheCookieIsNoPassingReason) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "the tests run under an X server";
    const std::string name = display;
    const std::string number = name.substr(name.rfind(':') + 1, name.find('.', name.rfind(':')) - name.rfind(':') - 1);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    char cookie_name[] = "MIT-MAGIC-COOKIE-1";
    char wrong_cookie[16] = {};
    Xauth entry{};
    entry.family = FamilyLocal;
    entry.address = host;
    entry.address_length = static_cast<unsigned short>(std::strlen(host));
    std::string number_text = number;
    entry.number = number_text.data();
    entry.number_length = static_cast<unsigned short>(number_text.size());
    entry.name = cookie_name;
    entry.name_length = static_cast<unsigned short>(std::strlen(cookie_name));
    entry.data = wrong_cookie;
    entry.data_length = sizeof wrong_cookie;
    const std::string file = test_path("wrong_cookie");
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(XauWriteAuth(out, &entry), 1);
    std::fclose(out);
    setenv("XAUTHORITY", file.c_str(), 1);

    const X11DisplayCheck check = check_x11_display(name, CHECK_LIMIT_MS);
    if (check.passing && check.reason.find("takes connections") != std::string::npos)
        GTEST_SKIP() << "the test's X server takes any cookie";
    EXPECT_FALSE(check.passing) << check.reason;
    EXPECT_NE(check.reason.find("the X server refused the connection: "), std::string::npos) << check.reason;
    EXPECT_EQ(check.connection, -1);
}
