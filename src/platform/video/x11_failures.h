// The X window system's failures under the OpenGL backend. Xlib's own handlers end the
// process with status 1 on any of them; with these, only the window's loss ends the game, and
// with status 0, as when the player quits:
// - An error that names the game's window as the window or drawable it could not find
//   means the window is gone (another client destroyed it, say): the game writes the
//   error's one line and ends at once, from inside the handler. Returning would hand the
//   GL driver the values of the request that failed, which it goes on to use.
// - Any other error on the game's connection (a drag from a program that has quit, a
//   screen mode removed from outside, a request on the window that it does not match)
//   fails its request only, and the game goes on; the first few are told on standard error,
//   with whether they named the game's window.
// - The window's destroy, seen among its events, ends the game as its error does.
// - A lost connection (the server gone, or the game's client killed from outside) ends it
//   at once too.
// Every end here goes through end_with_line, which gives a switched screen its desktop mode
// back first (x11_desktop_mode.h). Every save is written whole before the game's thread
// next calls the window system, so ending from inside such a call leaves none half written.
#pragma once

struct SDL_Window;
union SDL_Event;

// From here to x11_open_ends, an error fails its request only: it is the open's, and the
// open tells it. Until the first window is watched the game's connection is not known, and
// this holds for an error on any connection (SDL probes the GL library with a context of
// its own as the window is made; short of memory that fails, and SDL copes).
void x11_open_begins();
// Watches the connection that window lives on, and the window (nothing unless it is an X11
// window). Errors on the process's other connections go on to the handlers that were
// there before.
void x11_watch_failures(SDL_Window* window);
// The errors of the open's requests come in. An open that went on ends the game where one
// of them named its window, as such an error does once the window is up, and goes on past
// any other. An open that failed leaves its errors to the open's own line.
void x11_open_ends(bool opened);
// True once an error came on the game's connection during the last open.
bool x11_failed();
// An SDL_SYSWMEVENT: the watched window's destroy ends the game.
void x11_look_at_event(const SDL_Event& event);
