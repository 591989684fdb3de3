// The high score: one record for the whole game and all profiles, its rule and its file
// "player_highscore.dat" (one little-endian signed 64-bit integer, 8 bytes).
#pragma once
#include <cstdint>
#include <string>

class Stream;

extern int64_t score_high_score;  // the record, 0 until loaded or raised

constexpr const char* HIGH_SCORE_FILE_NAME = "player_highscore.dat";

// The high-score rule: a score at least equal to the record (a tie included) becomes the
// record and gives 1; a lower score gives 0 and leaves the record alone.
int32_t Is_New_High_Score(int64_t score);

// Writes score as the file's one value (g_save_dir + the file name), replacing the old
// file only once the new one is whole on the disk. A file that cannot be written is
// skipped; the old one stays. Returns 0.
int32_t Save_High_Score(int64_t score);
// Reads the record from the file. A missing file, anything but a regular file in its
// place (a folder, say), or a file shorter than 8 bytes leaves score_high_score as it is; bytes after the first 8 are ignored. Returns 0.
int32_t Load_High_Score();

// The reader and writer behind the file operations, over any stream.
void load_high_score_from(Stream& in);
bool write_high_score_to(Stream& out, int64_t score);
std::string high_score_file_path();
