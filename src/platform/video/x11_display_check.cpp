/*
 * Finds out whether an X server takes connections by speaking the protocol's opening exchange over
 * a plain socket, and puts a failure into words. A display name is split into a local or a TCP
 * target, a socket is connected to it, and a setup request carrying the authority file's cookie
 * goes out; the status byte of the reply decides the outcome. One deadline, set once the name has
 * been read, bounds the connect and the transfers together. The passing flag separates states that
 * may clear by themselves, such as a full client table, from lasting ones. On success the result
 * owns the open socket; otherwise it is closed before the check returns.
 */
#include "platform/video/x11_display_check.h"

#include <X11/Xauth.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// With at most five digits added, the path is 16 + 5 = 21 characters, so it fits sun_path with a
// zero before or after it.
constexpr const char* LOCAL_SOCKET_PREFIX = "/tmp/.X11-unix/X";  // + the display number
constexpr int TCP_PORT_BASE = 6000;                                // + the display number
// 6000 + 59535 = 65535, the highest port there is. The limit is applied to local displays too.
constexpr int LARGEST_DISPLAY_NUMBER = 59535;                     // the last TCP port's
constexpr const char* COOKIE_AUTH_NAME = "MIT-MAGIC-COOKIE-1";
constexpr int HOST_NAME_SIZE = 256;
constexpr uint16_t PROTOCOL_MAJOR = 11;
constexpr uint16_t PROTOCOL_MINOR = 0;
constexpr size_t SETUP_REPLY_HEAD = 8;  // status, reason length, version, added length
constexpr uint8_t SETUP_FAILED = 0;
constexpr uint8_t SETUP_SUCCESS = 1;
constexpr uint8_t SETUP_AUTHENTICATE = 2;
// A refusal gives its length in one byte, so 255 at most, and fits whole. The limit matters for
// the other replies, whose added length can reach 65535 * 4 bytes.
constexpr size_t LONGEST_REASON_READ = 1024;
constexpr const char* MAXIMUM_CLIENTS_REASON = "maximum number of clients";
// Address families of the authority file's entries (X.h's, whose macros would clash).
constexpr unsigned short FAMILY_INTERNET = 0;
constexpr unsigned short FAMILY_INTERNET6 = 6;

// The parts of a display name: "[protocol/][host]:number[.screen]".
struct DisplayName {
    // When this is true, host stays empty and is not looked at.
    bool local = false;  // the local socket (no host, or "unix")
    std::string host;    // the host for TCP
    int number = -1;
};

// Out is meaningful only when this returns true, since the number is stored before its range is
// checked. For example, "tcp/box:1.0" gives host "box" and number 1, not local.
bool read_display_name(const std::string& name, DisplayName& out) {
    // The last colon is the one before the number; an IPv6 host has colons of its own.
    const size_t colon = name.rfind(':');
    if (colon == std::string::npos) return false;
    if (colon > 0 && name[colon - 1] == ':') return false;  // DECnet's "host::number"
    std::string host = name.substr(0, colon);
    std::string protocol;
    if (const size_t slash = host.find('/'); slash != std::string::npos) {
        protocol = host.substr(0, slash);
        host.erase(0, slash + 1);
    }
    const std::string rest = name.substr(colon + 1);
    const size_t dot = rest.find('.');
    const std::string number = rest.substr(0, dot);
    // Digits alone, five at most, mean that stoi below can neither throw nor overflow.
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // The screen is checked but not kept, because the connection is the same for every screen of a
    // display. An empty one, as in ":0.", passes.
    if (dot != std::string::npos && rest.find_first_not_of("0123456789", dot + 1) != std::string::npos) return false;
    out.number = std::stoi(number);
    if (out.number > LARGEST_DISPLAY_NUMBER) return false;
    // The protocol "unix" makes the display local whatever host follows it, while the host "unix"
    // does so only without a protocol.
    if (protocol == "unix" || (protocol.empty() && (host.empty() || host == "unix"))) {
        out.local = true;
        return true;
    }
    if (!protocol.empty() && protocol != "tcp" && protocol != "inet" && protocol != "inet6") return false;
    // The brackets only set an IPv6 address apart from the number's colon; getaddrinfo wants it
    // bare.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty()) return false;
    out.host = host;
    return true;
}

// Never negative, because poll takes a negative timeout as a wait without end. Less than a whole
// millisecond counts as 0, which makes poll look once and return.
int ms_left(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A non-blocking connect that waits until the deadline; the descriptor, or -1 with the
// failure in err (ETIMEDOUT when the deadline came first).
int connect_by(int family, const sockaddr* address, socklen_t length, Clock::time_point deadline, int& err) {
    // The descriptor stays non-blocking after the connect, and transfer relies on that to keep to
    // the deadline. Close-on-exec keeps it out of programs the process starts.
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        err = errno;
        return -1;
    }
    int r;
    do r = ::connect(fd, address, length);
    while (r != 0 && errno == EINTR);
    if (r == 0) return fd;
    err = errno;
    if (err == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int ready;
        // The time left is worked out anew on each try, so signals cannot stretch the wait.
        do ready = ::poll(&p, 1, ms_left(deadline));
        while (ready < 0 && errno == EINTR);
        // Writable only means that the connect has ended. SO_ERROR tells how: 0 for connected,
        // else the error it failed with.
        socklen_t size = sizeof err;
        if (ready <= 0)
            err = ETIMEDOUT;
        else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &size) != 0)
            err = errno;
        if (err == 0) return fd;
    }
    ::close(fd);
    return -1;
}

// The outcome of a connect, and the cookie's address for it.
struct Reached {
    // Open and the caller's to close when it is not negative; reason and passing count only when
    // it is -1.
    int fd = -1;
    bool passing = false;
    std::string reason;
    // Kept for the local socket and for loopback TCP, where auth_address stays empty as well; the
    // two are always changed together.
    unsigned short auth_family = FamilyLocal;
    std::string auth_address;  // empty for the local host's name
};

// The local socket, as Xlib tries it: its abstract name first, then the file.
Reached connect_local(int number, Clock::time_point deadline) {
    Reached out;
    const std::string path = LOCAL_SOCKET_PREFIX + std::to_string(number);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zero left at sun_path[0] marks a Linux abstract name. Such a name has no terminator and
    // each byte in the given length counts, so the length stops right after the path: for display
    // 0, the family field, 1 and 17 bytes.
    std::memcpy(address.sun_path + 1, path.c_str(), path.size());
    int err = 0;
    out.fd = connect_by(AF_UNIX, reinterpret_cast<const sockaddr*>(&address),
                        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size()), deadline, err);
    if (out.fd >= 0) return out;
    // Kept because the second connect overwrites err, and the two errors together tell the cases
    // below apart.
    const int abstract_err = err;
    // The path now starts at the first byte, and its terminator lands on the last byte of the
    // abstract name, so nothing of that remains.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    out.fd = connect_by(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), sizeof address, deadline, err);
    if (out.fd >= 0) return out;
    // An abstract name nobody has bound is refused, as there is no file to be missing. With the
    // socket file absent too, no server is there, and the failure counts as lasting.
    if (err == ENOENT && abstract_err == ECONNREFUSED) {
        out.reason = "no X server: nothing listens at " + path;
    } else if (err == ECONNREFUSED) {
        out.passing = true;  // a server that is starting, or is at its reset
        out.reason = "the connection to " + path + " was refused";
    } else if (err == EAGAIN || abstract_err == EAGAIN) {
        // A full queue on either name is enough: the abstract one may be full while the file does
        // not exist.
        out.passing = true;
        out.reason = "the X server's queue of new connections is full";
    } else if (err == ETIMEDOUT) {
        out.passing = true;
        out.reason = "no connection to " + path + " in time";
    } else {
        out.reason = "cannot connect to " + path + ": " + std::strerror(err);
    }
    return out;
}

// TCP to the host's port of the display number, each of its addresses in turn.
Reached connect_tcp(const std::string& host, int number, Clock::time_point deadline) {
    Reached out;
    const std::string port = std::to_string(TCP_PORT_BASE + number);
    addrinfo hints{};
    // Without a socket type, getaddrinfo would list each address once per type. The family is left
    // open, so IPv4 and IPv6 addresses both come back.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int r = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); r != 0) {
        out.reason = "cannot find the host \"" + host + "\": " + ::gai_strerror(r);
        return out;
    }
    const std::string where = host + " port " + port;
    int err = 0;
    // The addresses share one deadline, so a silent one uses up the time of those after it. The
    // error reported below is that of the last address tried.
    for (addrinfo* a = found; a && out.fd < 0; a = a->ai_next) {
        out.fd = connect_by(a->ai_family, a->ai_addr, a->ai_addrlen, deadline, err);
        if (out.fd < 0) continue;
        // The cookie for a loopback connection is the local host's; others go by address.
        if (a->ai_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
            const auto* bytes = reinterpret_cast<const char*>(&in->sin_addr);
            // The address is in network order, so its first byte tells the whole 127 loopback
            // block.
            if (bytes[0] != 127) {
                out.auth_family = FAMILY_INTERNET;
                out.auth_address.assign(bytes, 4);
            }
        } else if (a->ai_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ai_addr);
            if (!IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) {
                out.auth_family = FAMILY_INTERNET6;
                out.auth_address.assign(reinterpret_cast<const char*>(&in6->sin6_addr), 16);
            }
        }
    }
    ::freeaddrinfo(found);
    if (out.fd >= 0) return out;
    if (err == ECONNREFUSED)
        out.reason = "no X server: the connection to " + where + " was refused";
    else if (err == ETIMEDOUT)
        out.reason = "no answer from " + where + " in time";
    else
        out.reason = "cannot connect to " + where + ": " + std::strerror(err);
    // Stricter than the local socket: a refusal or a timeout over TCP counts as lasting, and only
    // a reset may pass.
    out.passing = err == ECONNRESET;
    return out;
}

// The cookie Xlib would send for the connection, from the authority file; none when the
// file has no entry for the display.
std::pair<std::string, std::string> cookie_for(const Reached& reached, int number) {
    std::string address = reached.auth_address;
    if (address.empty()) {
        // The last byte stays zero, since gethostname need not terminate a name it cuts short.
        char name[HOST_NAME_SIZE] = {};
        if (::gethostname(name, sizeof name - 1) != 0) return {};
        address = name;
    }
    const std::string display_number = std::to_string(number);
    char* types[] = {const_cast<char*>(COOKIE_AUTH_NAME)};
    const int type_lengths[] = {static_cast<int>(std::strlen(COOKIE_AUTH_NAME))};
    // Only one type is offered, so entries for other schemes are not chosen. The entry returned is
    // allocated for the caller, hence the copies before it is disposed of.
    Xauth* auth = ::XauGetBestAuthByAddr(reached.auth_family, static_cast<unsigned>(address.size()), address.data(),
                                         static_cast<unsigned>(display_number.size()), display_number.data(), 1,
                                         types, type_lengths);
    if (!auth) return {};
    std::pair<std::string, std::string> cookie{std::string(auth->name, auth->name_length),
                                               std::string(auth->data, auth->data_length)};
    ::XauDisposeAuth(auth);
    return cookie;
}

void put_16(std::vector<uint8_t>& out, size_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

// Fills up to a multiple of 4 bytes: the 18 characters of the cookie's name get (4 - 2) % 4 = 2
// zeros, and a 16-byte cookie gets (4 - 0) % 4 = 0, which is what the outer remainder is for.
void put_padded(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.resize(out.size() + (4 - text.size() % 4) % 4, 0);
}

// The protocol's opening request, least significant byte first.
std::vector<uint8_t> setup_request(const std::pair<std::string, std::string>& cookie) {
    // The letter l declares the byte order for both directions, which is why the reply's length is
    // also read low byte first. The lengths sent are those without padding.
    std::vector<uint8_t> out = {'l', 0};
    put_16(out, PROTOCOL_MAJOR);
    put_16(out, PROTOCOL_MINOR);
    put_16(out, cookie.first.size());
    put_16(out, cookie.second.size());
    put_16(out, 0);
    put_padded(out, cookie.first);
    put_padded(out, cookie.second);
    return out;
}

enum class Transfer { done, closed, timed_out };

// Sends or receives all of size bytes by the deadline; closed when the peer closed or
// reset the connection.
Transfer transfer(int fd, uint8_t* data, size_t size, bool send, Clock::time_point deadline) {
    // A size of 0 is done at once without touching the socket, which a reply with no added data
    // relies on.
    size_t done = 0;
    while (done < size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; a SIGPIPE would by
        // default end the process.
        const ssize_t n = send ? ::send(fd, data + done, size - done, MSG_NOSIGNAL)
                               : ::recv(fd, data + done, size - done, 0);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n == 0) return Transfer::closed;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return Transfer::closed;
        pollfd p{fd, static_cast<short>(send ? POLLOUT : POLLIN), 0};
        const int ready = ::poll(&p, 1, ms_left(deadline));
        if (ready == 0) return Transfer::timed_out;
        if (ready < 0 && errno != EINTR) return Transfer::closed;
    }
    return Transfer::done;
}

// The server's words, without the padding of zeros.
std::string text_of(const std::vector<uint8_t>& bytes, size_t length) {
    // The length the server claims can exceed what was read, or the bytes may have been dropped
    // altogether, hence the smaller of the two.
    std::string text(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(length, bytes.size())));
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

bool contains_without_case(const std::string& text, const char* part) {
    const size_t n = std::strlen(part);
    // Adding n on the left avoids size() - n, which would wrap round for a text shorter than part.
    for (size_t at = 0; at + n <= text.size(); ++at)
        if (::strncasecmp(text.c_str() + at, part, n) == 0) return true;
    return false;
}

// Starts the protocol on a connection and tells how the server answered.
void start_protocol(X11DisplayCheck& check, int fd, const std::pair<std::string, std::string>& cookie,
                    int limit_ms, Clock::time_point deadline) {
    std::vector<uint8_t> request = setup_request(cookie);
    Transfer t = transfer(fd, request.data(), request.size(), true, deadline);
    uint8_t head[SETUP_REPLY_HEAD] = {};
    if (t == Transfer::done) t = transfer(fd, head, sizeof head, false, deadline);
    if (t == Transfer::closed) {
        check.passing = true;
        check.reason = "the X server closed the connection before it answered";
        return;
    }
    if (t == Transfer::timed_out) {
        check.passing = true;
        check.reason = "the X server did not answer within " + std::to_string(limit_ms) + " ms";
        return;
    }
    if (head[0] == SETUP_SUCCESS) {
        check.passing = true;
        check.reason = "the X server takes connections again";
        // Hands the descriptor to the result, which tells the caller not to close it. The rest of
        // the server's setup reply stays unread in it.
        check.connection = fd;
        return;
    }
    // The head's last two bytes count units of 4 bytes: 5 and 0 mean 20 bytes.
    const size_t added = static_cast<size_t>(head[6] | (head[7] << 8)) * 4;
    std::vector<uint8_t> words(std::min(added, LONGEST_REASON_READ));
    // Losing the words does not change the kind of answer, which the status in the head has
    // already given.
    if (transfer(fd, words.data(), words.size(), false, deadline) != Transfer::done) words.clear();
    if (head[0] == SETUP_FAILED) {
        const std::string why = text_of(words, head[1]);
        // Among refusals only a full client table may pass, as another client can leave; a
        // rejected cookie, say, would be rejected again.
        check.passing = contains_without_case(why, MAXIMUM_CLIENTS_REASON);
        check.reason = "the X server refused the connection: " + (why.empty() ? std::string("no reason given") : why);
    } else if (head[0] == SETUP_AUTHENTICATE) {
        check.reason = "the X server asks for more authentication: " + text_of(words, words.size());
    } else {
        check.reason = "the X server answered with unknown status " + std::to_string(head[0]);
    }
}
}  // namespace

// The source is left with -1, so just one of the two objects closes the descriptor.
X11DisplayCheck::X11DisplayCheck(X11DisplayCheck&& other) noexcept
    : passing(other.passing), reason(std::move(other.reason)), connection(std::exchange(other.connection, -1)) {}

X11DisplayCheck& X11DisplayCheck::operator=(X11DisplayCheck&& other) noexcept {
    // Without this test, assigning an object to itself would close the very connection it is to
    // keep.
    if (this != &other) {
        if (connection >= 0) ::close(connection);
        passing = other.passing;
        reason = std::move(other.reason);
        connection = std::exchange(other.connection, -1);
    }
    return *this;
}

X11DisplayCheck::~X11DisplayCheck() {
    if (connection >= 0) ::close(connection);
}

X11DisplayCheck check_x11_display(const std::string& name, int limit_ms) {
    X11DisplayCheck check;
    DisplayName parts;
    if (!read_display_name(name, parts)) {
        check.reason = "not a display name of the form [host]:number[.screen]";
        return check;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(limit_ms);
    Reached reached = parts.local ? connect_local(parts.number, deadline) : connect_tcp(parts.host, parts.number, deadline);
    if (reached.fd < 0) {
        check.passing = reached.passing;
        check.reason = reached.reason;
        return check;
    }
    start_protocol(check, reached.fd, cookie_for(reached, parts.number), limit_ms, deadline);
    // The two are equal only after a successful start, when the result owns the descriptor; on the
    // other outcomes it is closed here.
    if (check.connection != reached.fd) ::close(reached.fd);
    return check;
}
