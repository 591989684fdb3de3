// Entering the level-goal and game-over states.
#pragma once

// The level goal is reached: Game_State 5, the state's frame count 0, the special-block
// awards started, the level-cleared presentation. Returns 0.
int Game_Mode_Start_Level_Clear_Text();
// One state-5 frame: counts the frames and goes to the results when the awards are done
// and more than 260 frames have passed. Returns 0.
int Update_Game_Mode_Keep_Level_Clear_On_The_Screen();
// Game_State 4 and the "failed" text. Returns 0.
int Game_Mode_Game_Over();
