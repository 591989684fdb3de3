// The desktop's screen mode on X11, given back as the game leaves a full screen that switched
// the main display away from it, or ends at once while in one. The video layer's own give-back
// puts back the mode it saw at its start, which the desktop may no longer have: the
// configuration noted just before the switch is put back over it. An end at once
// (end_with_line: the window destroyed from outside, an X error that ends the game, the game's
// connection lost with the server still there, memory short) skips the window's close, and
// gives the noted configuration back from a connection of its own, opened with the note (the
// game's may be inside a request, or lost, and by the end the server may take no new one).
#pragma once

struct SDL_Window;
struct SDL_Rect;

// Notes the configuration that a switch of the main display changes, on the display that
// window lives on: its CRTC's mode, place, rotation and outputs, and the screen's size.
// Nothing unless window is an X11 window. From here on end_with_line gives it back, on a
// connection opened now (or, where the server took none, at the end).
void x11_note_desktop_mode(SDL_Window* window);
// Notes the mode the switch put on, once it holds. An end at once gives the noted
// configuration back only where the display still shows that mode, or shows nothing: a mode
// set from outside since (over a minimised game, say) is not the game's to undo.
void x11_note_switched_mode();
// Around the close of the switched window, whose destroy makes the video layer put back the
// mode it saw at its start. Before it, what the display shows decides what comes back: the
// noted configuration where it still shows the game's switched mode or nothing, else what it
// shows (a mode set from outside). After it, that is put back where the close changed it, on
// the game's connection, and the note is forgotten.
void x11_desktop_mode_window_closing();
void x11_desktop_mode_window_closed();
// Puts the noted configuration back where it has changed (a switch the server refused half
// way leaves the CRTC off), on the game's connection, and forgets it. Where the server
// refuses the noted one, the configuration found is put back, so the screen is never left
// dark. Its errors fail their requests only (x11_failures.h's handlers let them pass).
void x11_give_desktop_mode_back();
// The same as the work before end_with_line's end, where the game's switch still shows: a
// lost connection ends the process with status, and so does a server that does not answer
// within a few seconds.
void x11_give_desktop_mode_back_at_end(int status);
// True while a give-back or its reads run.
bool x11_giving_desktop_mode_back();
// While x11_give_desktop_mode_back_at_end runs, the status the end will have; -1 otherwise.
int x11_desktop_mode_end_status();

// The main display's place and size as it shows now, which the video layer's own record
// may not know (a mode set from outside since its start), on window's display. False
// unless window is an X11 window on a display with RandR.
bool x11_main_display_area(SDL_Window* window, SDL_Rect& area);
