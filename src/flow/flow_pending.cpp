// Stand-ins for the title screen and the closing sequence until they are built: the title
// starts a new run at once, and the closing sequence only enters its state.
#include "flow/end_sequence.h"
#include "flow/game_globals.h"
#include "flow/level_start.h"
#include "flow/title_screen.h"

int32_t g_end_screen_draw = 0;
int32_t g_back_from_game = 0;

int Init_End_Screen(const std::string&, int64_t, int) {
    Game_State = 9;
    return 0;
}
int Draw_End_Sequence() { return 0; }
int Reset_End_Screen_Variables() {
    g_end_screen_draw = 0;
    return 0;
}
// What the title's Start does, and no more: a new run from level 1.
int Title_Screen_Main(int) {
    Reset_Whole_Game();
    return 0;
}
