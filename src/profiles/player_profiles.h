// The profiles folder owns the player's records and their save files: the five profiles,
// the high score, the progress file, and the title screen's sign-in list. It may call the
// platform layer, common (the level, the bitmap font and easing), the arena's score, audio,
// startup's save folder, and the flow's news line.
//
// The five player profiles: their tables, the profile file "player_profiles_data.dat" and
// the operations that sign in, continue and keep scores. Slot 0 is the guest profile.
//
// File layout, five records back to back (slot 0 first), all little-endian:
//   int32 N, N x int32 (the name's 16-bit code units), int32 continue level,
//   float64 continue score; a record is 16 + 4N bytes.
// Loading trusts nothing: a continue level outside 1..55 is read as 0 (no continue point),
// a continue score that is not finite or not within 0 .. 2^63 as 0; a length of 0 or less
// gives an empty name, at most PROFILE_NAME_LOAD_LIMIT characters of a name are kept, and
// a file that ends early keeps, from the first value it lacks on, what memory held.
#pragma once
#include <cstdint>
#include <string>

class Stream;

constexpr int32_t MAX_PLAYER_PROFILES = 5;
constexpr int PROFILE_TABLE_SIZE = MAX_PLAYER_PROFILES + 1;  // entry 5 is never used
constexpr int PROFILE_LEVEL_SLOTS = 57;                      // levels 1..55 are used
constexpr int PROFILE_LAST_LEVEL = 55;
constexpr int PROFILE_NAME_LOAD_LIMIT = 255;  // characters of a stored name that are kept

constexpr const char* PROFILES_FILE_NAME = "player_profiles_data.dat";

// Names are 16-bit code units, as the file stores them.
extern std::u16string player_name_string[PROFILE_TABLE_SIZE];
extern int32_t player_name_cur_level[PROFILE_TABLE_SIZE];   // 0 = nothing to continue
extern double player_name_cur_score[PROFILE_TABLE_SIZE];    // the run's score at that level
extern double player_name_score[PROFILE_TABLE_SIZE][PROFILE_LEVEL_SLOTS];  // memory only
extern int32_t cur_player_profile;  // the signed-in slot, 0 at every start

// Start-up block: the four record tables, every name empty and every number 0. Returns 0.
int32_t create_profile_record_tables();
// The defaults: "GUEST", "EMPTY 1" .. "EMPTY 4", no continue point, every level score 0,
// name scales 1. Returns 0.
int32_t Init_Player_Profile();

// The current profile's name (index clamped to 0..4) as font text: one character a code
// unit, units above 255 replaced by a character the font has no glyph for.
std::string Get_Cur_Player_Profile_Name();
int32_t Get_Cur_Player_Continue_Level();
// The current profile's continue point := (level, score). Returns 0.
int32_t Store_Cur_Level_And_Score(int32_t level, double score);
// Game_Level, score_Current_Level and score_Current_Level_Show := the current profile's
// continue point, the score truncated toward zero. Returns 0.
int32_t Set_Continue_Level_And_Score_Cur_PlayerId();
// player_name_score[current, level] := score; a level outside the table is ignored.
int32_t Player_Profile_Store_Score_To_Current_Profile(int32_t level, double score);

// Writes slots 0..4 to g_save_dir + the file name; the old file is replaced only once the
// new one is whole on the disk, and stays when the save cannot be made. Returns 0.
int32_t Save_All_Player_Profiles();
// Reads slots 0..4 from the file over the tables; a missing file, or anything but a
// regular file in its place (a folder, say), changes nothing.
int32_t Load_All_Player_Profiles();

// The reader and writer behind the file operations, over any stream.
void load_player_profiles_from(Stream& in);
bool write_player_profiles_to(Stream& out);
std::string profiles_file_path();

// Font text of a name: code units 0..255 as they are, others as NO_GLYPH_CHAR.
constexpr char NO_GLYPH_CHAR = 0x1a;
std::string profile_name_text(const std::u16string& name);

// The continue-point checks used by every reader.
int32_t sanitize_continue_level(double level);
double sanitize_continue_score(double score);
