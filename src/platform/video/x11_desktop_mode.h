// The desktop's screen mode on X11, given back however the game ends while full screen has
// switched the main display away from it. A quit closes the full-screen window, which gives
// it back; an end at once (end_with_line: the window destroyed from outside, an X error
// that ends the game, the game's connection lost with the server still there, memory short)
// skips that close, so the mode noted before the switch is given back from a connection of
// its own: the game's may be inside a request, or lost.
#pragma once

struct SDL_Window;

// Notes the configuration that a switch of the main display changes, on the display that
// window lives on: its CRTC's mode, place, rotation and outputs, and the screen's size.
// Nothing unless window is an X11 window. From here on end_with_line gives it back.
void x11_note_desktop_mode(SDL_Window* window);
// The switch is undone (the full-screen window is closed): nothing is left to give back.
void x11_forget_desktop_mode();
// Puts the noted configuration back where it has changed (a switch the server refused half
// way leaves the CRTC off), on a connection of its own to the same display, and forgets it.
// Where the server refuses the noted one, the configuration found is put back, so the
// screen is never left dark. Its errors fail their requests only (x11_failures.h's handlers
// let them pass).
void x11_give_desktop_mode_back();
// The same as the work before end_with_line's end: a lost connection ends the process with
// status, and so does a server that does not answer within a few seconds.
void x11_give_desktop_mode_back_at_end(int status);
// True while either runs.
bool x11_giving_desktop_mode_back();
// While x11_give_desktop_mode_back_at_end runs, the status the end will have; -1 otherwise.
int x11_desktop_mode_end_status();
