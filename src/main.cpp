// The process entry and the program body: start-up, then the outer loop of title screen
// and game until the player quits. Every way out ends with exit status 0 (a display that
// cannot open at all ends the program with 255, see display_modes.h).
#include "startup/process_entry.h"
#include "startup/startup_sequence.h"

int main() {
    prepare_process();
    run_startup_sequence();
    run_outer_loop();
    return 0;
}
