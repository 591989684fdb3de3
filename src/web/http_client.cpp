/*
 * Opens a TCP connection, sends a request over it and collects the reply as text. Open creates the
 * socket first and the stream last, so a non-null stream is the sign of a usable connection that
 * Get and Post test. Both build the request as 16-bit text and hand it to send_and_read, which
 * turns it into bytes and reads until the stream ends.
 */
#include "web/http_client.h"

#include <algorithm>
#include <chrono>

#include "platform/net/socket.h"

int http_server_port = HTTP_DEFAULT_PORT;                 // where Open connects
int http_request_deadline_ms = HTTP_REQUEST_DEADLINE_MS;  // each request, connect to last byte

namespace {
const char16_t* const HEX_DIGITS = u"0123456789ABCDEF";

bool is_unreserved(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u'+' || c == u'-' || c == u'.' || c == u'_';
}

// -1 marks a character that is no hex digit; UrlDecode tests for it before combining two values.
int hex_value(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

std::u16string decimal(size_t n) {
    std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}
}  // namespace

std::string http_text_bytes(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) out.push_back(static_cast<char>(c & 0xff));
    return out;
}

std::u16string http_text_from_bytes(const std::string& bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    // Goes through unsigned char because a signed char would turn byte 0xE9 into 0xFFE9 instead of
    // 0x00E9.
    for (char b : bytes) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(b)));
    return out;
}

Thttp::Thttp() = default;
Thttp::~Thttp() { Close(); }

int32_t Thttp::Open(const std::u16string& hostName, int32_t autoCloseFlag) {
    Close();
    sock = tcp_socket_create();
    if (!sock) return 0;
    uint32_t address = 0;
    // A failure from here on leaves sock set but stream null; the next Close releases the socket.
    if (!tcp_lookup_ipv4(http_text_bytes(hostName), address, HTTP_TIMEOUT_MS)) return 0;
    // Taken after the lookup, which has its own limit, and before the connect, which counts
    // against the request's time.
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(http_request_deadline_ms);
    if (!tcp_connect(*sock, address, http_server_port,
                     std::min(HTTP_TIMEOUT_MS, std::max(http_request_deadline_ms, 0))))
        return 0;
    host = hostName;
    stream = std::make_unique<SocketStream>(sock, HTTP_TIMEOUT_MS);
    stream->set_read_limit(HTTP_RESPONSE_LIMIT);
    stream->set_deadline(deadline);
    autoClose = autoCloseFlag;
    return 1;
}

std::u16string Thttp::send_and_read(const std::u16string& request) {
    stream->write_line(http_text_bytes(request));
    std::string result;
    while (!stream->eof()) {
        result += stream->read_line();
        result += '\n';
    }
    if (autoClose != 0) Close();
    // Each line read added an LF, the last one too: "a" and "b" give "a\nb\n", cut here to "a\nb".
    if (!result.empty()) result.pop_back();
    return http_text_from_bytes(result);
}

std::u16string Thttp::Get(const std::u16string& path) {
    if (!stream) return u"";
    return send_and_read(u"GET /" + path + u" HTTP/1.0\n" + u"Host: " + host + u"\n" +
                         u"User-Agent: " + agent + u"\n" + u"\n");
}

std::u16string Thttp::Post(const std::u16string& path, const std::vector<std::u16string>& keys,
                           const std::vector<std::u16string>& values) {
    if (!stream || values.size() < keys.size()) return u"";
    std::u16string body;
    for (size_t i = 0; i < keys.size(); ++i)
        body += UrlEncode(keys[i]) + u"=" + UrlEncode(values[i]) + u"&";
    // Drops the "&" after the last pair: "a=1&b=2&" becomes "a=1&b=2". Without keys the body is
    // empty and pop_back must not run.
    if (!body.empty()) body.pop_back();
    // The encoded body holds one byte per character, so body.size() is its length in bytes.
    return send_and_read(u"POST /" + path + u" HTTP/1.0\n" + u"Host: " + host + u"\n" +
                         u"User-Agent: " + agent + u"\n" + u"Content-Length: " +
                         decimal(body.size()) + u"\n" +
                         u"Content-Type: application/x-www-form-urlencoded\n" + u"\n" + body);
}

// The null checks let Open, the destructor and autoClose call this in whatever state the
// connection is.
int32_t Thttp::Close() {
    if (stream) stream->close();
    stream.reset();
    if (sock) sock->close();
    sock.reset();
    return 0;
}

std::u16string Thttp::UrlEncode(const std::u16string& text) {
    std::u16string out;
    for (char16_t c : text) {
        if (is_unreserved(c)) {
            out.push_back(c);
        } else {
            out.push_back(u'%');
            // High digit first: "/" is 0x2F and becomes "%2F".
            out.push_back(HEX_DIGITS[(c >> 4) & 0xf]);
            out.push_back(HEX_DIGITS[c & 0xf]);
        }
    }
    return out;
}

std::u16string Thttp::UrlDecode(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%41" gives 4 * 16 + 1 = 65, "A", while a final
        // "%4" is copied as it stands.
        if (text[i] == u'%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            out.push_back(static_cast<char16_t>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}
