// The X window system's failures under the OpenGL backend. Xlib's own handlers end the
// process with status 1 on any of them. With these, an error on the game's connection (a
// request on its window once another client has destroyed it, say) fails that request
// only and is told by x11_failed(), which the backend turns into the quit request, so the
// game ends the normal way. A lost connection (the server gone, or the game's client
// killed from outside) cannot be handed back to Xlib: the process ends at once with status
// 0. Errors on the process's other connections go on to the handlers that were there
// before.
#pragma once

struct SDL_Window;

// Until the first window is watched, an X error fails its request and nothing more: the
// window's making probes the GL library with a context of its own, whose failure SDL copes
// with (Xlib's own handler would end the process), and the open's result tells the rest.
void x11_catch_errors_before_the_window();
// Watches the connection that window lives on (nothing unless it is an X11 window).
void x11_watch_failures(SDL_Window* window);
// True once an error came on the watched connection; it stays true.
bool x11_failed();
// From a hold on, the line an error writes waits: an error while the OpenGL context is made
// is the open's own failure, which the open's line tells. The release writes the line that
// waited, if asked to (the open went on), and ends the hold.
void x11_hold_error_line();
void x11_release_error_line(bool write);
