// The program body: start-up, then the outer loop of title screen and game.
#include "platform/store.h"
#include "platform/system.h"

int main() {
    register_embedded_assets();
    console_line("Loading Glint. Please wait...");
    return 0;
}
