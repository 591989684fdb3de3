// Starting a run and starting a level. Reset_Whole_Game begins a new run at level 1 with
// the score 0; Init_Ingame begins one level of the run: it resets every per-level part of
// the rules, the presentation, the effects and the records, takes the level's graphics,
// background and difficulty, loads the level's layout over the random board, saves the
// player's progress and the record, places the dialog buttons and schedules the level
// caption. The run's level, score and record are the callers' to set.
#pragma once

// Game_Level 1, the running and shown scores 0. Returns 0.
int Reset_Whole_Game();
// The level start for Game_Level and score_Current_Level as they stand; leaves
// Game_State, Game_Level, the running score and InGame_Menu_Active alone. Returns 0.
int Init_Ingame();
