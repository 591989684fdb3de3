// Test set-up: the recorder backend on the virtual clock, the display open as a window.
#pragma once

// Installs the recorder, switches to the virtual clock at start_ms, opens the 800 x 600
// window and registers the embedded files. Safe to call more than once.
void start_headless(long long start_ms = 0);
