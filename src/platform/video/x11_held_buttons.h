// Mouse buttons held across a change of window. A press that reopens the display (FULL
// SCREEN, say) has its release land on the window that is gone, or on no window of the
// game's, and the video layer keeps the button down in its record: it would take the next
// press on the new window for no change, and drop it.
#pragma once

struct SDL_Window;

// Makes the video layer's record of window's buttons all up, as the polled input is at every
// open: a release for each button it holds comes ahead of window's events. A button the
// player still holds then ends with no release, and the next press counts. Nothing unless
// window is an X11 window.
void x11_release_held_buttons(SDL_Window* window);
