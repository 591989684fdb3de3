// Stand-ins for game-flow entry points that the arena rules call, until the game flow is
// built. The state switches are kept so the rules can be played headless; the rest of
// each does nothing.
#include "arena/special_blocks.h"
#include "flow/game_globals.h"
#include "flow/level_goal.h"
#include "flow/no_more_moves.h"

int Game_Mode_Start_Level_Clear_Text() {
    Game_State = 5;
    Init_Glint_Blocks_Bonuses_State();
    return 0;
}
int Update_Game_Mode_Keep_Level_Clear_On_The_Screen() { return 0; }
int Game_Mode_Game_Over() {
    Game_State = 4;
    return 0;
}
int Init_No_More_Moves() {
    Game_State = 8;
    return 0;
}
