// Display modes, splash fades and the web link: the full-screen switch, the splash fade
// loop of the start-up, and the maker's web page. Every function returns 0.
#pragma once
#include <cstdint>

// Opens the display in the mode FULLSCREEN_FLAG names: full screen (res_x x res_y, 24-bit,
// 60 Hz, flags 2) for 1, the 800 x 600 window (depth 0, 60 Hz, flags 0) for 0. When full
// screen cannot be had the window opens and FULLSCREEN_FLAG becomes 0, so the flag always
// tells the mode really open. When no display opens at all, the error goes to standard
// error and the program ends at once with exit status 255; when the address space is
// nearly used up, the line says so: "out of memory while opening the display (" + the
// error + ")".
void open_display_from_flag();

// Switches to the other mode: flips FULLSCREEN_FLAG and reopens the display.
int Toggle_FullScreen();
// Full screen only: reopens the display as the window and sets FULLSCREEN_FLAG to 0. In
// the window it does nothing (the display is not reopened).
int Goto_Windowed();
// Reads (and so resets) the hit count of the W key (87) and, when it is non-zero, calls
// Toggle_FullScreen once, however many hits were counted.
int Handle_Keyboard_Screen_Mode();
// Shows one splash picture for exactly 31 presented frames: image 1 splash_zazedaImage,
// 2 splash_tarnwickImage, anything else no picture; mode 100 fades in from alpha 0, 200
// fades out from alpha 1, any other mode keeps alpha 0. Each frame clears to black and
// draws the picture at (400, 300) with alpha blending, rotation 0 and scale 1 x 1; the
// alpha steps by the 32-bit float nearest 1/30 after each frame, clamped to 0..1, so the
// 31st frame shows exactly 1 (in) or 0 (out). Reads no input and no quit request, and
// leaves alpha blending, rotation 0, scale 1 x 1, the black clear colour and its last
// alpha in force.
int Poll_Loading_Screen(int image, int mode);
// Asks the desktop to open MAKER_WEB_ADDRESS in the default browser; the result is not
// tested. Callers call Goto_Windowed first.
int Goto_Buy_Page();
// The per-frame letterbox hook: draws nothing (the display layer letterboxes itself).
int Draw_Letterbox();
