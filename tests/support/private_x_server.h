// An Xvfb server of one test alone, with one screen of the given size, listening on its
// abstract socket only (a killed server leaves no socket file behind) and keeping its
// connections when the last client leaves. The process's DISPLAY points at it from its
// start, so the in-process display, a game copy started after it and every look at the
// screen go there. Stopped on destruction, after the in-process display lets go of it.
// Given an authority file, the server lets in only clients that present a cookie from it;
// given a client limit, it lets in no more clients than that at once.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display

class PrivateXServer {
public:
    static constexpr int FEWEST_CLIENTS = 64;  // the smallest client limit Xvfb takes

    // max_clients 0: Xvfb's own limit.
    explicit PrivateXServer(int width = 800, int height = 600, const std::string& authority_file = "",
                            int max_clients = 0);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // False when the server did not start (no Xvfb, or it gave no display number).
    bool ok() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    // Ends the server now, as a crash or the end of the session would.
    void kill_now();
    // The screen's pixel as 0xRRGGBB (0xdeadbeef when it cannot be read).
    uint32_t pixel(int x, int y) const;
    // The top-left w x h of the screen as 0xRRGGBB, top row first; empty when it cannot be read.
    std::vector<uint32_t> screen_pixels(int w, int h) const;
    // Writes the top-left w x h of the screen as a PNG file.
    void save_screen(const std::string& path, int w, int h) const;
    // Offers a w x h mode at 60 Hz on the screen's output besides its own, as a monitor with
    // more modes would (Xvfb lists its screen's size alone). False when the server has no RandR.
    bool add_screen_mode(int w, int h);
    // Shows the w x h mode of the output's list on the screen's output, the screen sized to
    // it, as a full-screen switch does; or takes the mode off the list while the server
    // keeps it. False when there is no such mode or the server refused.
    bool show_screen_mode(int w, int h);
    bool disallow_screen_mode(int w, int h);
    // Stops the server in its tracks: it keeps its connections but answers nothing.
    void stop_answering();
    // The screen's size now and the size of the mode its output shows, as "1280 x 1024
    // showing 1280 x 1024"; "unreadable" when they cannot be read (the output shows nothing).
    std::string screen_state() const;

    // Connections that hold every client slot the server has left: one the test keeps to
    // act on the server with, the others only to fill it. Closed on destruction.
    struct ClientsToTheLimit {
        _XDisplay* kept = nullptr;
        std::vector<_XDisplay*> fillers;
        ClientsToTheLimit() = default;
        ClientsToTheLimit(ClientsToTheLimit&& other) noexcept;
        ClientsToTheLimit& operator=(ClientsToTheLimit&& other) noexcept;
        ~ClientsToTheLimit();
    };
    ClientsToTheLimit take_every_client_slot() const;

private:
    pid_t pid_ = -1;
    std::string name_;
};
