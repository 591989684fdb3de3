// platform/video owns the window, full screen, frame pacing, 2D drawing, images and both backends.
//
// The display: opened full screen or as an 800 x 600 window, reopened to switch, and the
// frame presentation paced to 60 frames a second.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Request flag for a double-buffered display, which every open gets.
constexpr int DISPLAY_BACK_BUFFER = 2;

// Sets the title a window shows (set before the first open).
void set_app_title(const std::string& title);
const std::string& app_title();

// Closes the open display first. depth 0 opens a window with a width x height client
// area; a non-zero depth opens full screen on the main display, switched to its mode that
// best matches width x height, depth and refresh_hz (the nearest where none matches);
// where the screen is then not width x height (another mode, a failed switch, only the
// desktop's mode on offer) the drawing space is scaled and letterboxed into it. When full
// screen cannot be had, the window is opened instead (display_is_fullscreen() tells
// which). Resets the drawing state and the polled input, puts the pointer at the centre
// in full screen, and restarts the frame pacing. False when nothing could open;
// display_last_error() then tells why. The first open sets the display to be closed when
// the program ends; closing a switched full screen gives the display its desktop mode back.
// The request flags make no difference: every open gets the same double-buffered surface.
bool open_display(int width, int height, int depth, int refresh_hz, int flags);
const std::string& display_last_error();
void close_display();
bool display_is_open();
bool display_is_fullscreen();
// Counts opens; images compare it to know when their textures must be made again.
int display_generation();

// Ends the frame: shows it, waits for the frame's time (16, 17, 17 ms in turn; a late
// frame is shown at once and not made up), feeds the window's events into the input and
// calls the frame hook.
void present_frame();
int64_t presented_frame_count();
// When the last presented frame was due (the clock's milliseconds): one 16 or 17 ms step
// after the frame before it was due, or after that one was found late (it is shown at once
// and the steps go on from there). Paced by the retrace: when it was shown.
int64_t last_frame_due_ms();

// Called at the end of every present_frame (tests drive the game loops from here).
void set_frame_hook(std::function<void()> hook);

// Reads the drawing space's pixels as they stand (the off-screen target of the OpenGL
// backend): RGBA, top row first. False when the backend keeps no pixels (the recorder).
bool read_frame_pixels(std::vector<uint8_t>& rgba, int& width, int& height);

void hide_system_pointer();
