/*
 * Puts the embedded files, virtual clock and recorder in place before the display opens, so tests
 * draw without a screen.
 */
#include "support/headless.h"

#include "platform/system/clock.h"
#include "platform/video/display.h"
#include "platform/video/recorder.h"
#include "platform/files/store.h"

void start_headless(long long start_ms) {
    register_embedded_assets();
    clock_use_virtual(start_ms);
    use_recorder_backend();
    open_display(800, 600, 0, 60, 0);
}
