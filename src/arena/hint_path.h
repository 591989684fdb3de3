// The single-stroke path search: from one start block, finds a stroke (one orthogonal
// step at a time onto a block of the start block's colour, never entering a block twice)
// that paints the start block's whole same-colour group. Depth first, neighbours tried
// up, right, down, left; the first covering stroke in that order is the one found. A
// search that needs more than HINT_PATH_VISIT_BUDGET visits stops entering blocks and
// reports no stroke (unless the visit that went over the budget completed one).
// It reads arenaGrid only, as it stands when called.
#pragma once
#include <cstdint>

constexpr int HINT_PATH_VISIT_BUDGET = 10000;  // visits per start block before it gives up
constexpr int HINT_PATH_TABLE_SIZE = 90;       // entries of each path table
constexpr int HINT_PATH_MAX_LEN = 80;          // blocks a stroke can hold
constexpr int HINT_MARK_TABLE_X = 18;          // extents of the visited table
constexpr int HINT_MARK_TABLE_Y = 20;

// Visited marks [x][y], board part only: 1 = on the stroke being built.
extern int32_t arenaGrid_HintPath_Marked[HINT_MARK_TABLE_X][HINT_MARK_TABLE_Y];
// The stroke being built, entries 1..HintPath_Len (entry 1 the start block).
extern int32_t HintPath_X[HINT_PATH_TABLE_SIZE];
extern int32_t HintPath_Y[HINT_PATH_TABLE_SIZE];
extern int32_t HintPath_Len;
// Copy of the stack taken when a covering stroke is found, entries 1..HintPath_Found_Len.
// A search that finds nothing leaves the last copy in place.
extern int32_t HintPath_Found_X[HINT_PATH_TABLE_SIZE];
extern int32_t HintPath_Found_Y[HINT_PATH_TABLE_SIZE];
extern int32_t HintPath_Found_Len;
extern int32_t HintPath_Found;              // 1: the current search found a stroke
extern int32_t HintPath_Current_Area_Size;  // group size of the start block (0 when lone)
extern int32_t HintPath_Current_Color;      // colour of the start block
extern int32_t total_iteration_count;       // visits made in the current search
extern int32_t abort_this_area;             // 1 once the current search is over budget
extern int32_t AREA_WAS_ABORTED;            // 1 once a search since the last reset was cut off

// Start-up block: the visited table and the four path tables, every entry 0; the lengths
// are left alone. Returns 0.
int create_hint_search_tables();
// Runs one whole search from (x, y), x 0..7, y 0..9. The outcome is HintPath_Found and,
// when it is 1, the found copy. Returns 0.
int Find_Hint_Path(int x, int y);
// Visits one block: the recursive step of the search. Returns 0.
int Find_Hint_Next_Block(int x, int y);
// Push: length + 1 (at most 80), then that entry := (x, y). Returns 0.
int HintPath_Add_Path(int x, int y);
// Pop: length - 1 (at least 1) and the mark of (x, y) cleared. Returns 0.
int HintPath_Sub_Path(int x, int y);
// Copies the stack into the found tables. Returns 0.
int HintPath_Copy_Found_Path();
// Clears the marks of the board part of the visited table. Returns 0.
int Clear_Find_Hint_Tables();
int Get_Current_Found_Path_Len();    // HintPath_Found_Len
int Get_Current_Found_Path_X();      // column of the found stroke's start block
int Get_Current_Found_Path_Y();      // row of the found stroke's start block
int Get_Current_Found_Area_Color();  // arenaGrid now, at the found stroke's start block
// Not called by the game: the older visit without budget or stop on a found stroke.
int Orig_Find_Hint_Next_Block(int x, int y);
// Not called by the game: the search's size, colour and result in the debug font.
int DEBUG_print_hint_path_text();
