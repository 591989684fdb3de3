// The program's start-up, block by block in its fixed order, and the outer loop that
// runs until the quit flag is set.
#pragma once

// Every start-up block in order: embedded files, platform layers, save folder, console
// line, title and display, the background theme table, the splash pictures with the
// first fade, the stars, ... (the later blocks join in their places).
void run_startup_sequence();

// The outer loop: until quit_whole_app is set. Until the title screen and the game
// exist it presents plain black frames and ends on the system's quit request.
void run_outer_loop();

// The steps of the start-up head, each one block of run_startup_sequence.
void start_platform_layers();
void choose_save_folder();
void announce_and_open_display();
