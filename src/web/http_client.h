// The web folder owns the game's network use: this HTTP client and the news key reader
// over it. It may call the platform layer only (sockets and the console line); no other
// folder calls it.
//
// A minimal HTTP/1.0 client: one GET or one form-encoded POST per connection to port 80,
// the whole response read back as text until the server closes, unparsed.
//
// Text is 16-bit characters; on the wire each character is its low byte, and each byte
// received becomes one character (0..255). Requests go out exactly as
//   "GET /" + path + " HTTP/1.0" LF "Host: " host LF "User-Agent: " agent LF LF, CR LF
//   "POST /" + path + " HTTP/1.0" LF "Host: " host LF "User-Agent: " agent LF
//   "Content-Length: " n LF "Content-Type: application/x-www-form-urlencoded" LF LF body,
//   CR LF
// The response is read line by line (a line ends at LF, at a zero byte or at the end of
// the data; CR is dropped) and joined with LF, without a final LF.
// Lookup, connect and every read give up after HTTP_TIMEOUT_MS, and a request as a whole
// after http_request_deadline_ms from the start of its connect to the last byte of the
// response (what came until then is the response); a response is cut at
// HTTP_RESPONSE_LIMIT bytes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TcpSocket;
class SocketStream;

constexpr int HTTP_TIMEOUT_MS = 10000;            // lookup, connect and each read
constexpr int HTTP_REQUEST_DEADLINE_MS = 30000;   // connect to the last byte of a response
constexpr int64_t HTTP_RESPONSE_LIMIT = 1 << 20;  // bytes of a response that are read
constexpr int HTTP_DEFAULT_PORT = 80;

// The port Open connects to: 80; tests point it at a server of their own.
extern int http_server_port;
// Each request's deadline: HTTP_REQUEST_DEADLINE_MS; tests shorten it.
extern int http_request_deadline_ms;

class Thttp {
public:
    Thttp();
    ~Thttp();  // closes a connection still open
    Thttp(const Thttp&) = delete;
    Thttp& operator=(const Thttp&) = delete;

    // Connects to port 80 of host; 1 when connected, else 0. A connection still open from
    // an earlier Open is closed first. autoClose not 0: Get and Post close after reading.
    // The request's deadline starts with the connect.
    int32_t Open(const std::u16string& hostName, int32_t autoCloseFlag);
    // Sends one GET for "/" + path and returns the response; "" without an open connection.
    std::u16string Get(const std::u16string& path);
    // Sends one POST of the keys with their values, form-encoded; "" without an open
    // connection or when there are fewer values than keys (then nothing is sent).
    std::u16string Post(const std::u16string& path, const std::vector<std::u16string>& keys,
                        const std::vector<std::u16string>& values);
    // Closes the stream and the socket; closing again does nothing. Returns 0.
    int32_t Close();

    // Digits, letters and + - . _ stay; every other character becomes "%" and the two
    // upper-case hex digits of its low byte.
    static std::u16string UrlEncode(const std::u16string& text);
    // "%" and two hex digits become the one character of that code; everything else,
    // "+" and a "%" without two hex digits after it included, is copied.
    static std::u16string UrlDecode(const std::u16string& text);

    std::shared_ptr<TcpSocket> sock;       // the socket of the last Open
    std::unique_ptr<SocketStream> stream;  // set by a successful Open
    std::u16string host;                   // sent in the Host header
    std::u16string agent;                  // the User-Agent value; nothing sets it
    int32_t autoClose = 0;

private:
    std::u16string send_and_read(const std::u16string& request);
};

// The low byte of each character, and each byte as a character.
std::string http_text_bytes(const std::u16string& text);
std::u16string http_text_from_bytes(const std::string& bytes);
