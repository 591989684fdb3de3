// An Xvfb server of one test alone, with one screen of the given size, listening on its
// abstract socket only (a killed server leaves no socket file behind) and keeping its
// connections when the last client leaves. The process's DISPLAY points at it from its
// start, so the in-process display, a game copy started after it and every look at the
// screen go there. Stopped on destruction, after the in-process display lets go of it.
// Given an authority file, the server lets in only clients that present a cookie from it.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>

class PrivateXServer {
public:
    explicit PrivateXServer(int width = 800, int height = 600, const std::string& authority_file = "");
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
    // Writes the top-left w x h of the screen as a PNG file.
    void save_screen(const std::string& path, int w, int h) const;

private:
    pid_t pid_ = -1;
    std::string name_;
};
