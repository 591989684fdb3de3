#include "support/x11_gate.h"

#include <X11/Xauth.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/test_folder.h"

namespace {
constexpr const char* SOCKET_PREFIX = "/tmp/.X11-unix/X";  // + the display number
constexpr int FIRST_GATE_NUMBER = 4200;  // display numbers tried for the gate
constexpr int LAST_GATE_NUMBER = 4299;
constexpr int LISTEN_BACKLOG = 16;
constexpr int PUMP_BUFFER = 1 << 16;
constexpr int REQUEST_WAIT_MS = 10000;  // longest wait for a turned-away client's request
constexpr size_t REQUEST_HEAD = 12;     // the protocol's opening request before its cookie
constexpr const char* COOKIE_AUTH_NAME = "MIT-MAGIC-COOKIE-1";
constexpr const char* MAXIMUM_CLIENTS = "Maximum number of clients reached";
constexpr int HOST_NAME_SIZE = 256;

// The abstract address of a display number's socket, and its length.
socklen_t abstract_address(int number, sockaddr_un& address) {
    const std::string path = SOCKET_PREFIX + std::to_string(number);
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, path.c_str(), path.size());
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
}

// The number of a local display name (":N", "unix:N", with or without ".screen"); -1 else.
int local_display_number(const char* name) {
    if (!name) return -1;
    const std::string text = name;
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) return -1;
    const std::string host = text.substr(0, colon);
    if (!host.empty() && host != "unix") return -1;
    const char* digits = text.c_str() + colon + 1;
    char* end = nullptr;
    const long n = std::strtol(digits, &end, 10);
    if (end == digits || (*end && *end != '.') || n < 0) return -1;
    return static_cast<int>(n);
}

// A blocking connection to the local server of that number: its abstract socket, or the
// file. -1 when neither takes it.
int connect_to_server(int number) {
    sockaddr_un address;
    socklen_t length = abstract_address(number, address);
    for (int way = 0; way < 2; ++way) {
        if (way == 1) {
            const std::string path = SOCKET_PREFIX + std::to_string(number);
            address = {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            length = sizeof address;
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
        ::close(fd);
    }
    return -1;
}

bool send_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads size bytes, waiting at most REQUEST_WAIT_MS for each part.
bool read_all(int fd, char* data, size_t size) {
    while (size > 0) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, REQUEST_WAIT_MS) <= 0) return false;
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string host_name() {
    char name[HOST_NAME_SIZE] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// Copies what arrives on from to to until from ends; then ends to's sending side.
void pump(int from, int to) {
    std::vector<char> buffer(PUMP_BUFFER);
    for (;;) {
        const ssize_t n = ::recv(from, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || !send_all(to, buffer.data(), static_cast<size_t>(n))) break;
    }
    ::shutdown(to, SHUT_WR);
    ::shutdown(from, SHUT_RD);
}
}  // namespace

X11Gate::~X11Gate() {
    if (taker_.joinable()) {
        const char stop = 0;
        if (::write(wake_[1], &stop, 1) < 0) std::perror("x11_gate: wake");
        taker_.join();
    }
    std::vector<std::thread> pumps;
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (int fd : joined_fds_) ::shutdown(fd, SHUT_RDWR);
        pumps.swap(pumps_);
    }
    for (std::thread& t : pumps) t.join();
    for (int fd : joined_fds_) ::close(fd);
    for (int fd : {listen_fd_, wake_[0], wake_[1]})
        if (fd >= 0) ::close(fd);
}

bool X11Gate::open(int turned_away, TurnAway how) {
    turned_away_ = turned_away;
    how_ = how;
    server_number_ = local_display_number(std::getenv("DISPLAY"));
    if (server_number_ < 0) {
        error_ = "DISPLAY names no local X server";
        return false;
    }
    const int probe = connect_to_server(server_number_);
    if (probe < 0) {
        error_ = "the X server of DISPLAY takes no connection";
        return false;
    }
    ::close(probe);
    // The first number whose abstract name is free and that has no socket file.
    for (int n = FIRST_GATE_NUMBER; n <= LAST_GATE_NUMBER && listen_fd_ < 0; ++n) {
        if (::access((SOCKET_PREFIX + std::to_string(n)).c_str(), F_OK) == 0) continue;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address;
        const socklen_t length = abstract_address(n, address);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(fd, LISTEN_BACKLOG) == 0) {
            listen_fd_ = fd;
            display_ = ":" + std::to_string(n);
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    if (listen_fd_ < 0) {
        error_ = "no free display number for the gate";
        return false;
    }
    // The test server's cookie, under the gate's number.
    const std::string host = host_name();
    const std::string server_number = std::to_string(server_number_);
    char* types[] = {const_cast<char*>(COOKIE_AUTH_NAME)};
    const int type_lengths[] = {static_cast<int>(std::strlen(COOKIE_AUTH_NAME))};
    if (Xauth* cookie = XauGetBestAuthByAddr(FamilyLocal, host.size(), host.c_str(), server_number.size(),
                                             server_number.c_str(), 1, types, type_lengths)) {
        std::string gate_number = display_.substr(1);
        Xauth entry = *cookie;
        entry.family = FamilyLocal;
        entry.address = const_cast<char*>(host.c_str());
        entry.address_length = static_cast<unsigned short>(host.size());
        entry.number = gate_number.data();
        entry.number_length = static_cast<unsigned short>(gate_number.size());
        authority_file_ = test_path("gate_authority" + display_.substr(1));
        FILE* file = std::fopen(authority_file_.c_str(), "wb");
        const bool written = file && XauWriteAuth(file, &entry) == 1;
        if (file) std::fclose(file);
        XauDisposeAuth(cookie);
        if (!written) {
            error_ = "cannot write the gate's authority file " + authority_file_;
            return false;
        }
    }
    if (::pipe2(wake_, O_CLOEXEC) != 0) {
        error_ = "no pipe";
        return false;
    }
    taker_ = std::thread([this] { take_connections(); });
    return true;
}

void X11Gate::take_connections() {
    for (;;) {
        pollfd p[2] = {{listen_fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (p[1].revents) return;
        if (!(p[0].revents & POLLIN)) continue;
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        if (++taken_ <= turned_away_)
            turn_away(fd);
        else
            join(fd);
    }
}

void X11Gate::turn_away(int fd) {
    if (how_ == TurnAway::maximum_clients) {
        // As a server does: the whole opening request read, then the refusal, then the end.
        char head[REQUEST_HEAD];
        if (read_all(fd, head, sizeof head)) {
            const auto byte = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(head[i])); };
            const bool lsb = head[0] == 'l';
            const auto u16 = [&](int i) { return lsb ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1); };
            const size_t cookie = (u16(6) + 3) / 4 * 4 + (u16(8) + 3) / 4 * 4;
            std::vector<char> rest(cookie);
            const size_t reason = std::strlen(MAXIMUM_CLIENTS), padded = (reason + 3) / 4 * 4;
            if (read_all(fd, rest.data(), rest.size())) {
                std::vector<char> reply(8 + padded, 0);
                reply[0] = 0;  // failed
                reply[1] = static_cast<char>(reason);
                const auto put16 = [&](int at, unsigned v) {
                    reply[at] = static_cast<char>(lsb ? v & 0xff : v >> 8);
                    reply[at + 1] = static_cast<char>(lsb ? v >> 8 : v & 0xff);
                };
                put16(2, 11);
                put16(4, 0);
                put16(6, static_cast<unsigned>(padded / 4));
                std::memcpy(reply.data() + 8, MAXIMUM_CLIENTS, reason);
                send_all(fd, reply.data(), reply.size());
            }
        }
    }
    ::close(fd);
}

void X11Gate::join(int fd) {
    const int server = connect_to_server(server_number_);
    if (server < 0) {
        ::close(fd);
        return;
    }
    ++joined_;
    std::lock_guard<std::mutex> hold(lock_);
    joined_fds_.push_back(fd);
    joined_fds_.push_back(server);
    pumps_.emplace_back(pump, fd, server);
    pumps_.emplace_back(pump, server, fd);
}
