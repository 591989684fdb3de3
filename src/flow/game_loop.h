// The flow folder owns the game's screens and their order: the title screen and its intro,
// the game loop, the level start and the game states of a level, the results, no more
// moves, the planet map, the closing sequence, the tutorial, the white fade, the hand
// cursor and the widgets. It may call the platform layer and every game folder but web:
// common, arena, arena_view, effects, audio, profiles, levels, and startup for its
// pictures, display modes and settings.
//
// The game screen: a blocking loop of one pass per 60 Hz frame that runs one level after
// another until the player leaves the game or the system asks the program to quit. Each
// pass plays the due voice line, draws the background, takes the full-screen key, runs the
// arena rules while a level is played, advances and draws the arena and its heads-up
// display, runs the handler of the game state, the closing sequence, the white fade, the
// exit question and the buttons, draws the hand cursor and presents the frame.
#pragma once

// Runs the level start and then frames until Quit_Main_Game is 1 at the end of one: the
// exit question's Yes, the no-more-moves No, or the system's quit request (which also sets
// quit_whole_app). Expects GAME_STATE_PLAYING and the run's level and score set. Returns 0.
int Ingame_Main_Loop();
