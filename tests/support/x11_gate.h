// A display of its own in front of the test's X server, for the real program meeting a
// server that turns its first connections away and then takes them: it listens on the
// abstract socket of a free display number (no socket file, so nothing is left behind),
// turns the first connections away as it was told, and joins every later one to the X
// server DISPLAY names, both ways, byte for byte. The game finds the cookie for the gate's
// number in an authority file the gate writes: the test server's cookie under that number.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class TurnAway {
    close_unanswered,  // closed as soon as taken, as a server closes them at its reset
    maximum_clients,   // the server's refusal "Maximum number of clients reached"
};

class X11Gate {
public:
    X11Gate() = default;
    X11Gate(const X11Gate&) = delete;
    X11Gate& operator=(const X11Gate&) = delete;
    // Stops listening, cuts every joined connection and waits for its threads.
    ~X11Gate();

    // Opens in front of the server DISPLAY names (a local one): the first turned_away
    // connections get how. False, with why in error(), when it cannot.
    bool open(int turned_away, TurnAway how);
    const std::string& error() const { return error_; }
    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }
    // For XAUTHORITY: the file with the cookie under the gate's number; empty when the
    // test's server has no cookie to give.
    const std::string& authority_file() const { return authority_file_; }
    // Connections taken so far, and of them joined to the server.
    int taken() const { return taken_; }
    int joined() const { return joined_; }

private:
    void take_connections();
    void turn_away(int fd);
    void join(int fd);

    int turned_away_ = 0;
    TurnAway how_ = TurnAway::close_unanswered;
    int server_number_ = -1;
    std::string display_, authority_file_, error_;
    int listen_fd_ = -1;
    int wake_[2] = {-1, -1};  // a byte on it ends the taking thread
    std::thread taker_;
    std::atomic<int> taken_{0}, joined_{0};
    std::mutex lock_;                 // guards what follows
    std::vector<int> joined_fds_;     // both ends of every joined connection
    std::vector<std::thread> pumps_;  // a thread a direction of each
};
