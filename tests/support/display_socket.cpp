/*
 * Holds an X display number by binding its abstract socket name, and optionally accepts and drops
 * connections on a thread. bind_free comes first: listen and leave_socket_file return false until
 * a number is held. The destructor undoes all of it.
 */
#include "support/display_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

DisplaySocket::~DisplaySocket() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);  // wakes the closing thread's accept
    // Joined before the close, so the thread does not call accept on a descriptor number that has
    // been given out again.
    if (closer_.joinable()) closer_.join();
    if (fd_ >= 0) ::close(fd_);
    if (!file_.empty()) ::unlink(file_.c_str());
}

bool DisplaySocket::bind_free(int first, int last) {
    // Stops at the first number bound; on an object that already holds one, the loop does not run
    // and the result is true.
    for (int n = first; n <= last && fd_ < 0; ++n) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
        if (::access(path.c_str(), F_OK) == 0) continue;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The zero byte left at the front of sun_path makes the name abstract.
        std::memcpy(address.sun_path + 1, path.c_str(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        // The length counts just the bytes used, because trailing zeros would be part of an
        // abstract name. For X99 that is the leading zero plus 18 characters.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address),
                   static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())) == 0) {
            fd_ = fd;
            number_ = n;
        } else {
            ::close(fd);
        }
    }
    return fd_ >= 0;
}

bool DisplaySocket::listen(bool close_each) {
    if (fd_ < 0 || ::listen(fd_, SOMAXCONN) != 0) return false;
    if (close_each)
        closer_ = std::thread([this] {
            for (;;) {
                const int taken = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
                if (taken < 0) {
                    // A connection dropped before it was taken does not end the thread.
                    if (errno == EINTR || errno == ECONNABORTED) continue;
                    return;  // shut down
                }
                ::close(taken);
                ++closed_;
            }
        });
    return true;
}

bool DisplaySocket::leave_socket_file() {
    if (fd_ < 0 || !file_.empty()) return false;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number_);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The bind creates the file, and closing the socket does not remove it.
    const bool made = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    if (made) file_ = path;
    return made;
}
