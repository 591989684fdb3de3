// Real servers on 127.0.0.1 for the web client's tests: a scripted one-connection server
// that keeps the exact request bytes, and Python's http.server serving a folder.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

extern char** environ;

// Accepts one connection, reads the request (until it ends with CR LF, the client's last
// two bytes), answers with the script and closes. Stopped and joined on destruction.
class ScriptedServer {
public:
    struct Script {
        std::string reply;           // sent once the request is in
        bool close_at_once = false;  // close as soon as the connection is accepted
        int stall_ms = 0;            // then hold the connection open this long
        long long flood_bytes = 0;   // then send this many more bytes
        int trickle_ms = 0;          // then send a 'y' every trickle_ms until the client hangs up
    };

    explicit ScriptedServer(Script script) : script_(std::move(script)) {
        listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listen_fd_, 4) != 0 ||
            ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~ScriptedServer() { finish(); }

    int port() const { return port_; }
    // Waits for the connection to end and returns the bytes the client sent.
    std::string finish() {
        if (thread_.joinable()) thread_.join();
        if (listen_fd_ >= 0) ::close(listen_fd_);
        listen_fd_ = -1;
        return request_;
    }
    bool accepted() const { return accepted_; }
    // The bytes trickled after the reply, and whether the trickle ended on the client's
    // hang-up (read once finish() has returned).
    int trickled() const { return trickled_; }
    bool hung_up() const { return hung_up_; }

private:
    static constexpr int WAIT_LIMIT_MS = 30000;  // the longest any test waits for its client

    bool wait(int fd, short events, int ms) {
        pollfd p{fd, events, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void send_all(int fd, const char* p, size_t n) {
        while (n > 0 && wait(fd, POLLOUT, WAIT_LIMIT_MS)) {
            ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
            if (w <= 0) return;
            p += w;
            n -= static_cast<size_t>(w);
        }
    }
    void serve() {
        if (!wait(listen_fd_, POLLIN, WAIT_LIMIT_MS)) return;
        int fd = ::accept(listen_fd_, nullptr, nullptr);
        if (fd < 0) return;
        accepted_ = true;
        if (!script_.close_at_once) {
            char buf[4096];
            while (request_.size() < 2 || request_.compare(request_.size() - 2, 2, "\r\n") != 0) {
                if (!wait(fd, POLLIN, WAIT_LIMIT_MS)) break;
                ssize_t got = ::recv(fd, buf, sizeof buf, 0);
                if (got <= 0) break;
                request_.append(buf, static_cast<size_t>(got));
            }
            send_all(fd, script_.reply.data(), script_.reply.size());
            if (script_.trickle_ms > 0) {
                // One byte at a time, until a send finds the client gone (or the wait limit).
                const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_LIMIT_MS);
                const char c = 'y';
                while (std::chrono::steady_clock::now() < end && wait(fd, POLLOUT, WAIT_LIMIT_MS)) {
                    if (::send(fd, &c, 1, MSG_NOSIGNAL) != 1) {
                        hung_up_ = true;
                        break;
                    }
                    ++trickled_;
                    std::this_thread::sleep_for(std::chrono::milliseconds(script_.trickle_ms));
                }
            }
            std::string chunk(65536, 'x');
            for (long long left = script_.flood_bytes; left > 0;) {
                size_t n = static_cast<size_t>(std::min<long long>(left, chunk.size()));
                ssize_t w = wait(fd, POLLOUT, 2000) ? ::send(fd, chunk.data(), n, MSG_NOSIGNAL) : -1;
                if (w <= 0) break;
                left -= w;
            }
            if (script_.stall_ms > 0) {
                // Hold on until the time is up or the client hangs up.
                auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(script_.stall_ms);
                while (std::chrono::steady_clock::now() < end) {
                    if (wait(fd, POLLIN, 50)) {
                        ssize_t got = ::recv(fd, buf, sizeof buf, 0);
                        if (got <= 0) break;
                        request_.append(buf, static_cast<size_t>(got));
                    }
                }
            }
        }
        ::close(fd);
    }

    Script script_;
    int listen_fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string request_;
    std::atomic<bool> accepted_{false};
    int trickled_ = 0;
    bool hung_up_ = false;
};

// Python's http.server serving folder on 127.0.0.1 at a free port; stopped on destruction.
class PythonFileServer {
public:
    explicit PythonFileServer(const std::string& folder) {
        int out[2];
        if (::pipe(out) != 0) return;
        static const char* script =
            "import functools, http.server, sys\n"
            "h = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
            "h.func.log_message = lambda *a: None\n"
            "s = http.server.HTTPServer(('127.0.0.1', 0), h)\n"
            "print(s.server_address[1], flush=True)\n"
            "s.serve_forever()\n";
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        const char* argv[] = {"/usr/bin/python3", "-c", script, folder.c_str(), nullptr};
        if (posix_spawn(&pid_, argv[0], &fa, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(out[1]);
        std::string line;
        char c;
        pollfd p{out[0], POLLIN, 0};
        while (pid_ > 0 && ::poll(&p, 1, 10000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        port_ = line.empty() ? 0 : std::atoi(line.c_str());
    }
    ~PythonFileServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status;
            ::waitpid(pid_, &status, 0);
        }
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};
