// The levels folder owns the level layouts: their files and the level editor of the editor
// build. It may call the platform layer, the arena's board tables and move rules, the block
// strips of arena_view for the editor's palette, and startup's build switches.
//
// Level layout files: "Levels/level" + N + ".glt", 640 bytes with no header. The 80 cells
// of the 8 x 10 board row by row from the top, each row from the left; each cell two
// little-endian 32-bit integers, the colour (0 empty, 1..5) and the special flag (0 or 1).
#pragma once
#include <cstdint>
#include <string>

class Stream;

constexpr int LEVEL_FILE_CELLS = 80;                      // cells in a layout
constexpr int LEVEL_FILE_BYTES = LEVEL_FILE_CELLS * 8;    // bytes in a layout
constexpr int LEVEL_FILE_COUNT = 55;                      // shipped layouts, levels 1..55

// "Levels/level" + level in decimal + ".glt", the name of a level's layout.
std::string level_file_name(int level);

// Reads the embedded layout "incbin::Levels/levelN.glt" into arenaGrid and
// arenaGrid_Special. All 640 bytes are read first and taken only when they are all there,
// every colour is 1..5 and every flag is 0 or 1; otherwise, as for a level without a file,
// the board keeps what it held. Entries outside the 8 x 10 board are never touched.
// In the editor build (BUILD_WITH_EDITOR 1) a level 1..55 first tries the plain file
// "Levels/levelN.glt" in the working directory, so edits saved earlier come back. A plain
// file cut short loads up to the cut: each whole value read takes its place (a cell whose
// colour is there but not its flag keeps its flag) and the cells after it keep what they
// held, so an empty one changes nothing. A plain file that is missing, is not a regular file, or holds a value outside the
// codes before its end gives way to the embedded layout. Returns 0.
int Load_Arena_Data(int level);
// The reader of the embedded layouts, over any stream: true when the layout was taken.
bool load_arena_layout_from(Stream& in);
// The reader of the editor's plain files, over any stream: up to 640 bytes, a layout cut
// short taken up to its last whole value; true when what was read was taken.
bool load_arena_layout_up_to_cut(Stream& in);

// Writes the board to the plain file "Levels/levelN.glt" in the working directory through
// the safe save (a temporary file beside it, then renamed over it), so a failed save
// leaves the earlier file whole. Only levels 1..55 are written. True when the file now
// holds the board; false when it could not be written (no "Levels" folder, no permission,
// a full disk, a level outside 1..55).
bool save_level_file(int level);

// save_level_file without its answer: nothing is reported when the file cannot be
// written. Returns 0.
int Save_Arena_Data(int level);

// Loads level 1's layout and saves it as the plain files of levels 1 to 55. Returns 0.
int Create_Empty_Level_Files();
