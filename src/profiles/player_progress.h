// The progress file "player_progress.dat": a level and a score, two little-endian 64-bit
// floats (16 bytes), opened by its bare name in the working directory. The game has a
// writer, a reader and an existence test for it, and no caller of any of them.
#pragma once
#include <cstdint>
#include <string>

class Stream;

constexpr const char* PROGRESS_FILE_NAME = "player_progress.dat";

// Writes level, then score; the old file is replaced only once the new one is whole.
// Returns 0.
int32_t Save_Player_Progress(double level, double score);
// Reads the level into Game_Level and the score into score_Current_Level and
// score_Current_Level_Show, each truncated toward zero. A level outside 1..55 is read as
// 0, a score that is not finite or not within 0 .. 2^63 as 0; a missing file, or anything
// but a regular file in its place, changes nothing, and a short one keeps what it does not
// hold. Returns 0.
int32_t Load_Player_Progress();
// 1 if the file can be opened for reading as a regular file, else 0.
int32_t Does_Player_Progress_Data_Exist();

void load_player_progress_from(Stream& in);
bool write_player_progress_to(Stream& out, double level, double score);
