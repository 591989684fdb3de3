/*
 * Turns a host name into an IPv4 address, connects a socket to it within a time limit and then
 * serves the connection as a byte stream. tcp_connect marks its socket connected, which
 * SocketStream::write checks before it sends; tcp_socket_adopt sets the same mark for a descriptor
 * that is connected already. Reads go through one buffer, which fill() loads and read() empties. A
 * name lookup runs on a detached thread, because getaddrinfo takes no timeout of its own.
 */
#include "platform/net/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// Waits until fd is ready for events or timeout_ms pass; true when ready.
bool wait_ready(int fd, short events, int timeout_ms) {
    // The end is fixed once, so a signal that interrupts poll does not restart the wait: with 1000
    // ms and an interruption after 300, the next poll gets about 700.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        // poll takes a negative timeout as "wait for ever", so a deadline just passed becomes 0,
        // which still checks fd once.
        if (left < 0) left = 0;
        pollfd p{fd, events, 0};
        int rc = ::poll(&p, 1, static_cast<int>(left));
        // An error or a hang-up on fd counts as ready too; the caller learns which from its next
        // call on the socket.
        if (rc > 0) return true;
        if (rc == 0) return false;
        if (errno != EINTR) return false;
    }
}

// What a lookup thread hands back; shared so a lookup given up on can still finish.
struct LookupResult {
    std::mutex lock;
    std::condition_variable done_signal;
    bool done = false;
    bool found = false;
    uint32_t address = 0;
};

// Both arguments are held by value, since this thread may outlive the caller that started it;
// whichever side lets go of result last frees it.
void run_lookup(std::string host, std::shared_ptr<LookupResult> result) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    bool found = false;
    uint32_t address = 0;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) == 0) {
        for (addrinfo* a = list; a; a = a->ai_next) {
            if (a->ai_family == AF_INET && a->ai_addr) {
                address = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
                found = true;
                break;
            }
        }
        ::freeaddrinfo(list);
    }
    // Taken only after the slow lookup: a waiter whose time runs out must get this lock back
    // before it can return.
    std::lock_guard<std::mutex> hold(result->lock);
    result->found = found;
    result->address = address;
    result->done = true;
    result->done_signal.notify_all();
}

}  // namespace

TcpSocket::~TcpSocket() { close(); }

void TcpSocket::close() {
    // Forgetting the number matters as much as closing it: the system may hand the same number to
    // the next file opened, which a second close would then shut.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    connected_ = false;
}

std::shared_ptr<TcpSocket> tcp_socket_create() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    return std::shared_ptr<TcpSocket>(new TcpSocket(fd));
}

std::shared_ptr<TcpSocket> tcp_socket_adopt(int fd) {
    if (fd < 0) return nullptr;
    std::shared_ptr<TcpSocket> sock(new TcpSocket(fd));
    sock->connected_ = true;
    return sock;
}

bool tcp_lookup_ipv4(const std::string& host, uint32_t& address, int timeout_ms) {
    // c_str() would end the name at a zero byte, and a different host would be looked up.
    if (host.empty() || host.find('\0') != std::string::npos) return false;
    in_addr literal{};
    if (::inet_pton(AF_INET, host.c_str(), &literal) == 1) {
        address = literal.s_addr;
        return true;
    }
    auto result = std::make_shared<LookupResult>();
    try {
        std::thread(run_lookup, host, result).detach();
    } catch (...) {
        // The system could not start a thread, which counts as a failed lookup.
        return false;
    }
    std::unique_lock<std::mutex> hold(result->lock);
    // Testing done covers a lookup that finished before this wait began, as well as a wake-up
    // without cause. On failure address keeps its old value.
    if (!result->done_signal.wait_for(hold, std::chrono::milliseconds(timeout_ms),
                                      [&] { return result->done; }))
        return false;
    if (!result->found) return false;
    address = result->address;
    return true;
}

bool tcp_connect(TcpSocket& sock, uint32_t address, int port, int timeout_ms) {
    if (!sock.is_open() || sock.connected_ || port <= 0 || port > 65535) return false;
    int fd = sock.fd();
    int flags = ::fcntl(fd, F_GETFL, 0);
    // Without O_NONBLOCK, connect itself would block for as long as the system likes; with it, the
    // wait moves to poll, where timeout_ms bounds it.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = address;
    int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
    bool ok = rc == 0;
    // Writable means only that the attempt has ended. A refused connection gets here as well, and
    // SO_ERROR tells the two apart.
    if (!ok && errno == EINPROGRESS && wait_ready(fd, POLLOUT, timeout_ms)) {
        int err = 0;
        socklen_t len = sizeof err;
        ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
    ::fcntl(fd, F_SETFL, flags);
    if (!ok) return false;
    // A peer that stops taking bytes cannot hold a write for ever either.
    timeval tv{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sock.connected_ = true;
    return true;
}

SocketStream::SocketStream(std::shared_ptr<TcpSocket> sock, int read_timeout_ms)
    : sock_(std::move(sock)), read_timeout_ms_(read_timeout_ms) {}

SocketStream::~SocketStream() { close(); }

void SocketStream::close() {
    if (sock_) sock_->close();
    peer_closed_ = true;
}

// With a 10000 ms timeout and 300 ms to the deadline this gives 300; past the deadline it gives 0,
// which callers treat as time run out.
int SocketStream::wait_limit_ms(int timeout_ms) const {
    if (!has_deadline_) return timeout_ms;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline_ - std::chrono::steady_clock::now())
                    .count();
    return static_cast<int>(std::clamp<long long>(left, 0, timeout_ms));
}

// Receives only when the buffer is used up, so unread bytes are not overwritten, and those already
// buffered are still served after the stream has closed. It is const, with mutable buffer fields,
// because eof() has to call it.
bool SocketStream::fill() const {
    if (buf_pos_ < buf_len_) return true;
    if (peer_closed_ || timed_out_ || !sock_ || !sock_->is_open()) return false;
    int fd = sock_->fd();
    for (;;) {
        int wait_ms = wait_limit_ms(read_timeout_ms_);
        if (wait_ms <= 0 || !wait_ready(fd, POLLIN, wait_ms)) {
            // This sticks: later calls stop at the check above, even if more data arrives.
            timed_out_ = true;
            return false;
        }
        ssize_t got = ::recv(fd, buf_, sizeof buf_, 0);
        if (got > 0) {
            buf_pos_ = 0;
            buf_len_ = static_cast<int>(got);
            return true;
        }
        // A result of 0 is the peer's orderly close, for which errno means nothing, so only
        // negative results are retried.
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        peer_closed_ = true;
        return false;
    }
}

// Keeps going until n bytes are there or the stream ends, so a short count means the end, a
// timeout or the read limit. The limit is tested before fill(), which could otherwise wait for
// bytes that may not be handed out.
int SocketStream::read(void* buf, int n) {
    if (n <= 0) return 0;
    int done = 0;
    auto* out = static_cast<unsigned char*>(buf);
    while (done < n && !limit_reached() && fill()) {
        int take = std::min(n - done, buf_len_ - buf_pos_);
        // With a limit of 5000 and 4096 bytes already received, at most 904 more are taken.
        if (read_limit_ >= 0)
            take = static_cast<int>(std::min<int64_t>(take, read_limit_ - received_));
        std::memcpy(out + done, buf_ + buf_pos_, static_cast<size_t>(take));
        buf_pos_ += take;
        done += take;
        received_ += take;
    }
    return done;
}

int SocketStream::write(const void* buf, int n) {
    if (n <= 0 || !sock_ || !sock_->is_connected()) return 0;
    const char* p = static_cast<const char*>(buf);
    int done = 0;
    while (done < n) {
        int flags = MSG_NOSIGNAL;
        if (has_deadline_) {
            // Waits only as long as the deadline leaves, then sends what fits.
            int wait_ms = wait_limit_ms(SOCKET_DEFAULT_TIMEOUT_MS);
            if (wait_ms <= 0 || !wait_ready(sock_->fd(), POLLOUT, wait_ms)) break;
            // A plain send could block until all the bytes fit, past the deadline. This one takes
            // what fits now, and EAGAIN below leads back to the bounded wait.
            flags |= MSG_DONTWAIT;
        }
        ssize_t w = ::send(sock_->fd(), p + done, static_cast<size_t>(n - done), flags);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && has_deadline_ && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (w <= 0) break;
        done += static_cast<int>(w);
    }
    return done;
}

// May block for up to the read timeout: with an empty buffer, only waiting for data shows whether
// the stream has ended.
bool SocketStream::eof() const { return limit_reached() || !fill(); }
