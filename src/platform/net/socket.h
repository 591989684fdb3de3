// platform/net owns TCP client sockets and the byte stream over a connected socket.
//
// TCP client sockets: IPv4 host lookup, connect and reads, each bounded by a timeout, and
// a byte stream over a connected socket with the text-line rules of every stream (a line
// read ends at LF, at a zero byte or at the end of the data, CR bytes are dropped; a line
// written is the low byte of each character followed by CR LF).
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/files/stream.h"

constexpr int SOCKET_DEFAULT_TIMEOUT_MS = 10000;  // lookup, connect and each read

// A TCP socket, unconnected until tcp_connect succeeds. Closing twice does nothing.
class TcpSocket {
public:
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;
    ~TcpSocket();
    void close();
    bool is_open() const { return fd_ >= 0; }
    bool is_connected() const { return connected_; }
    int fd() const { return fd_; }

private:
    friend std::shared_ptr<TcpSocket> tcp_socket_create();
    friend std::shared_ptr<TcpSocket> tcp_socket_adopt(int fd);
    friend bool tcp_connect(TcpSocket& sock, uint32_t address, int port, int timeout_ms);
    explicit TcpSocket(int fd) : fd_(fd) {}
    int fd_;
    bool connected_ = false;
};

// A new TCP socket, or null when the system cannot make one.
std::shared_ptr<TcpSocket> tcp_socket_create();
// Takes over fd, an already connected stream socket (one end of a socket pair in the
// tests and fuzz targets), as a connected socket; null for a negative fd.
std::shared_ptr<TcpSocket> tcp_socket_adopt(int fd);

// The first IPv4 address of host (in network byte order), or false when the name does not
// resolve within timeout_ms. A lookup still running at the timeout is left to finish on
// its own thread; its result is discarded.
bool tcp_lookup_ipv4(const std::string& host, uint32_t& address, int timeout_ms);

// Connects sock to address:port (address in network byte order); false when refused,
// unreachable or not done within timeout_ms.
bool tcp_connect(TcpSocket& sock, uint32_t address, int port, int timeout_ms);

// A byte stream over a connected socket. Each read waits at most the read timeout for data,
// and never past the deadline when one is set; a read that times out ends the stream
// (eof() turns true, timed_out() tells why). No write goes on past the deadline either. eof()
// is true once the peer has closed and every received byte has been read, or once the read
// limit is reached. Writes never raise a broken-pipe signal. Closing the stream closes
// the socket.
class SocketStream : public Stream {
public:
    SocketStream(std::shared_ptr<TcpSocket> sock, int read_timeout_ms);
    ~SocketStream() override;

    int read(void* buf, int n) override;
    int write(const void* buf, int n) override;
    int64_t position() const override { return received_; }
    int64_t size() const override { return received_; }
    int64_t seek(int64_t) override { return received_; }
    bool eof() const override;

    // Ends the stream after limit bytes have been read from it (a cap on what a peer can
    // make us hold); negative means no limit.
    void set_read_limit(int64_t limit) { read_limit_ = limit; }
    // Ends the stream at this time, however the bytes trickle in.
    void set_deadline(std::chrono::steady_clock::time_point when) {
        deadline_ = when;
        has_deadline_ = true;
    }
    bool timed_out() const { return timed_out_; }
    bool limit_reached() const { return read_limit_ >= 0 && received_ >= read_limit_; }
    void close();

private:
    bool fill() const;  // waits for more bytes; false at the end of the data
    int wait_limit_ms(int timeout_ms) const;  // timeout_ms, cut short by the deadline

    std::shared_ptr<TcpSocket> sock_;
    int read_timeout_ms_;
    int64_t read_limit_ = -1;
    bool has_deadline_ = false;
    std::chrono::steady_clock::time_point deadline_{};
    mutable unsigned char buf_[4096];   // bytes received and not yet read
    mutable int buf_pos_ = 0, buf_len_ = 0;
    mutable bool peer_closed_ = false;  // the peer closed or the socket failed
    mutable bool timed_out_ = false;
    int64_t received_ = 0;              // bytes handed to the reader
};
