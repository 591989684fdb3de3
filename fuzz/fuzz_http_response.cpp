// Fuzzes the HTTP client's response reader with arbitrary server bytes, fed through a
// socket pair (no network): no crash, no undefined behaviour, no leak, and the text is
// exactly the response's lines (ended by LF, a zero byte or the end, CR dropped) joined
// with LF, cut at the read limit.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/net/socket.h"
#include "web/http_client.h"

namespace {

constexpr size_t INPUT_LIMIT = 100000;  // fits a socket pair's buffer, so one write takes it all

void check(bool ok) {
    if (!ok) std::abort();
}

std::string expected_text(const uint8_t* data, size_t size) {
    std::string out, line;
    bool open_line = false;
    for (size_t i = 0; i < size; ++i) {
        unsigned char c = data[i];
        if (c == '\n' || c == 0) {
            out += line;
            out += '\n';
            line.clear();
            open_line = false;
        } else {
            open_line = true;
            if (c != '\r') line.push_back(static_cast<char>(c));
        }
    }
    if (open_line) out += line + '\n';
    if (!out.empty()) out.pop_back();
    return out;
}

// Serves data as the whole response to one Get with the given read limit.
std::u16string get_response(const uint8_t* data, size_t size, int64_t limit) {
    int pair[2];
    check(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == 0);
    int buffer = 4 * static_cast<int>(INPUT_LIMIT);
    ::setsockopt(pair[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    size_t sent = 0;
    while (sent < size) {
        ssize_t n = ::send(pair[1], data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        check(n > 0);
        sent += static_cast<size_t>(n);
    }
    ::shutdown(pair[1], SHUT_WR);

    Thttp client;
    client.sock = tcp_socket_adopt(pair[0]);
    client.stream = std::make_unique<SocketStream>(client.sock, HTTP_TIMEOUT_MS);
    client.stream->set_read_limit(limit);
    client.host = u"news.test";
    client.autoClose = 1;
    std::u16string text = client.Get(u"teaser_demo_data/glint_data.000");
    check(!client.stream && !client.sock);  // closed after the read
    ::close(pair[1]);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INPUT_LIMIT) return 0;
    std::u16string text = get_response(data, size, HTTP_RESPONSE_LIMIT);
    check(http_text_bytes(text) == expected_text(data, size));
    for (char16_t c : text) check(c <= 0xff && c != u'\r' && c != 0);
    // A limit inside the response keeps only the bytes before it.
    size_t cut = size / 2;
    check(http_text_bytes(get_response(data, size, static_cast<int64_t>(cut))) ==
          expected_text(data, cut));
    return 0;
}
