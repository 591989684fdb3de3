// The startup folder owns the program's start: what the process does before the body, the
// start-up sequence, the order in which the embedded files decode ahead, the splash fades
// and display modes, the pictures loaded once and kept, the per-level theme table, the
// start-up settings and globals, and the progress report for tests. It may call the
// platform layer and every game folder but levels and web; flow, effects, profiles and
// levels in turn read its pictures, settings and globals.
//
// The program's start-up, block by block in its fixed order, and the outer loop that
// runs until the quit flag is set.
#pragma once

// Every start-up block in order: embedded files, platform layers, save folder, console
// line, title and display, the background theme table, the splash pictures with the
// first fade, the stars, the figure tables, the sounds and channels, the splash
// hand-over, then the images and tables of every subsystem, the arena tables, the 18
// particle figures, the font, the floating numbers and the default profiles; last the
// pointer is hidden, the second splash fades out and the high score and the profiles are
// read from the working folder.
void run_startup_sequence();

// The outer loop: until quit_whole_app is set, the title screen (the first visit with its
// intro captions), then, unless the title set the quit flag, the in-game music, Game_State
// GAME_STATE_PLAYING and the game loop. Returns when the flag is set; nothing is saved then.
void run_outer_loop();

// The steps of the start-up head, each one block of run_startup_sequence.
void start_platform_layers();
void choose_save_folder();
void announce_and_open_display();
// The arena tables, every entry 0, in their fixed order: the six block tables, the
// presentation's effect tables, the trail and fall tables, the block-animation tables.
void create_arena_tables();
