// A display number of a test's own, for a program that meets an X display with no server,
// or with something other than a server behind it: the test binds the display's abstract
// socket name "@/tmp/.X11-unix/X<number>" (no socket file, so nothing is left behind, and
// no server can take the number meanwhile). Bound only, a connect to it is refused; once
// listening, connects get through, and each connection taken can be closed at once. It
// can also leave the number's socket file with nothing listening on it, as a server that
// ended without removing it does.
#pragma once
#include <atomic>
#include <string>
#include <thread>

class DisplaySocket {
public:
    DisplaySocket() = default;
    DisplaySocket(const DisplaySocket&) = delete;
    DisplaySocket& operator=(const DisplaySocket&) = delete;
    // Stops taking connections and closes the socket; removes a socket file it left.
    ~DisplaySocket();

    // Binds the first number from first to last that has no socket file and whose abstract
    // name is free. False when none is.
    bool bind_free(int first, int last);
    // Listens: connects get through. With close_each, a thread takes each connection and
    // closes it at once, as a server that turns every client away unanswered.
    bool listen(bool close_each);
    // Makes the socket file /tmp/.X11-unix/X<number> of a socket closed at once: a connect
    // to the file is refused. False when it could not be made.
    bool leave_socket_file();
    int number() const { return number_; }
    // ":<number>", for DISPLAY.
    std::string display() const { return ":" + std::to_string(number_); }
    // Connections taken and closed so far.
    int closed() const { return closed_; }

private:
    int fd_ = -1;
    int number_ = -1;
    std::string file_;  // the socket file left, if any
    std::thread closer_;
    std::atomic<int> closed_{0};
};
