// The process entry and the program body: start-up, then the outer loop of title screen
// and game until the player quits. Every way out ends with exit status 0 (a display that
// cannot open at all, or memory that cannot be had, ends the program with 255, see
// display_modes.h and platform/system/memory_short.h).
#include <new>

#include "platform/system/memory_short.h"
#include "startup/process_entry.h"
#include "startup/startup_sequence.h"

int main() {
    prepare_process();
    try {
        run_startup_sequence();
        set_memory_stage("playing");
        run_outer_loop();
    } catch (const std::bad_alloc& e) {
        end_out_of_memory(e);
    }
    return 0;
}
