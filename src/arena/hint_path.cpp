/*
 * Tries paths through a same-colour group by recursion with backtracking. Find_Hint_Path sets the
 * target size, the colour and the counters, then starts the visits; a visit pushes and marks its
 * block, tries the neighbours and pops those that led nowhere. The search succeeds when the stack
 * length reaches the group size, and the stack is then copied to the found tables, which keep
 * their content until another search succeeds. All of this state is global, so one search must end
 * before the next begins.
 */
#include "arena/hint_path.h"

#include <cstring>
#include <string>

#include "arena/arena_board.h"
#include "arena/arena_group.h"
#include "platform/video/draw.h"

int32_t arenaGrid_HintPath_Marked[HINT_MARK_TABLE_X][HINT_MARK_TABLE_Y];
int32_t HintPath_X[HINT_PATH_TABLE_SIZE];
int32_t HintPath_Y[HINT_PATH_TABLE_SIZE];
int32_t HintPath_Len = 0;
int32_t HintPath_Found_X[HINT_PATH_TABLE_SIZE];
int32_t HintPath_Found_Y[HINT_PATH_TABLE_SIZE];
int32_t HintPath_Found_Len = 0;
int32_t HintPath_Found = 0;
int32_t HintPath_Current_Area_Size = 0;
int32_t HintPath_Current_Color = 0;
int32_t total_iteration_count = 0;
int32_t abort_this_area = 0;
int32_t AREA_WAS_ABORTED = 0;

// A lone block has size 0, but the first visit already makes the stack length 1, so the two never
// match and no stroke is reported. AREA_WAS_ABORTED is not cleared here, so it gathers the
// cut-offs of several searches.
int Find_Hint_Path(int x, int y) {
    HintPath_Current_Area_Size = CalcAreaSizeInBlocks(x, y);
    HintPath_Current_Color = arenaGrid[x][y];
    Clear_Find_Hint_Tables();
    HintPath_Found = 0;
    HintPath_Len = 0;
    total_iteration_count = 0;
    abort_this_area = 0;
    Find_Hint_Next_Block(x, y);
    return 0;
}

// True when the search may step into (x, y): not cut off, nothing found yet, the search
// colour there and not on the stroke. The caller has tested the board edge.
static bool may_enter(int x, int y) {
    return abort_this_area == 0 && HintPath_Found != 1 &&
           arenaGrid[x][y] == HintPath_Current_Color && arenaGrid_HintPath_Marked[x][y] == 0;
}

// Visits a neighbour and pops it again unless the visit found the stroke.
static void enter_and_back(int x, int y) {
    Find_Hint_Next_Block(x, y);
    // After a success nothing is popped, so the calls unwind with the full stroke still on the
    // stack. A search cut off by the budget does pop, because HintPath_Found is still 0.
    if (HintPath_Found == 0) HintPath_Sub_Path(x, y);
}

// For a row of three blocks at x 0..2 started at x 1, the length goes 1, 2 (right), back to 1, 2
// (left), back to 1; it never reaches 3, so nothing is found. Started at x 0 it goes 1, 2, 3 and
// succeeds.
int Find_Hint_Next_Block(int x, int y) {
    HintPath_Add_Path(x, y);
    total_iteration_count++;
    if (total_iteration_count > HINT_PATH_VISIT_BUDGET) {
        // From here may_enter refuses further steps, so the open calls only unwind and pop.
        abort_this_area = 1;
        AREA_WAS_ABORTED = 1;
    }
    if (HintPath_Len == HintPath_Current_Area_Size && HintPath_Found == 0) {
        HintPath_Found = 1;
        HintPath_Copy_Found_Path();
    }
    // The mark must be set before the neighbours are tried, or a neighbour could step straight
    // back onto this block.
    arenaGrid_HintPath_Marked[x][y] = 1;
    if (y > 0 && may_enter(x, y - 1)) enter_and_back(x, y - 1);
    if (x < ARENA_WIDTH - 1 && may_enter(x + 1, y)) enter_and_back(x + 1, y);
    if (y < ARENA_HEIGHT - 1 && may_enter(x, y + 1)) enter_and_back(x, y + 1);
    if (x > 0 && may_enter(x - 1, y)) enter_and_back(x - 1, y);
    return 0;
}

int HintPath_Add_Path(int x, int y) {
    HintPath_Len++;
    // Entries count from 1, so the top index equals the length. The cap of 80 is the number of
    // cells on the 8 x 10 board and stays inside the 90 entries.
    if (HintPath_Len > HINT_PATH_MAX_LEN) HintPath_Len = HINT_PATH_MAX_LEN;
    HintPath_X[HintPath_Len] = x;
    HintPath_Y[HintPath_Len] = y;
    return 0;
}

int HintPath_Sub_Path(int x, int y) {
    // Only the length drops; the old entry stays in the tables until the next push overwrites it.
    // (x, y) must be the block on top of the stack, so that marks and stack agree and another
    // branch can use the cell.
    HintPath_Len--;
    if (HintPath_Len < 1) HintPath_Len = 1;
    arenaGrid_HintPath_Marked[x][y] = 0;
    return 0;
}

int HintPath_Copy_Found_Path() {
    HintPath_Found_Len = HintPath_Len;
    for (int i = 1; i <= HintPath_Len; ++i) {
        HintPath_Found_X[i] = HintPath_X[i];
        HintPath_Found_Y[i] = HintPath_Y[i];
    }
    return 0;
}

int Clear_Find_Hint_Tables() {
    // A successful search leaves its marks set, so they have to be cleared before the next one
    // starts. The board part is enough because the edge tests keep the search on the board.
    for (int x = 0; x < ARENA_WIDTH; ++x)
        for (int y = 0; y < ARENA_HEIGHT; ++y) arenaGrid_HintPath_Marked[x][y] = 0;
    return 0;
}

int Get_Current_Found_Path_Len() { return HintPath_Found_Len; }
int Get_Current_Found_Path_X() { return HintPath_Found_X[1]; }
int Get_Current_Found_Path_Y() { return HintPath_Found_Y[1]; }
int Get_Current_Found_Area_Color() { return arenaGrid[HintPath_Found_X[1]][HintPath_Found_Y[1]]; }

// Board, colour and visited test of the older visit.
static bool orig_may_enter(int x, int y) {
    return arenaGrid[x][y] == HintPath_Current_Color && arenaGrid_HintPath_Marked[x][y] == 0;
}

int Orig_Find_Hint_Next_Block(int x, int y) {
    HintPath_Add_Path(x, y);
    if (HintPath_Len == HintPath_Current_Area_Size) {
        HintPath_Found = 1;
        HintPath_Copy_Found_Path();
    }
    arenaGrid_HintPath_Marked[x][y] = 1;
    if (y > 0 && orig_may_enter(x, y - 1)) {
        Find_Hint_Next_Block(x, y - 1);
        HintPath_Sub_Path(x, y - 1);
    }
    if (x < ARENA_WIDTH - 1 && orig_may_enter(x + 1, y)) {
        Find_Hint_Next_Block(x + 1, y);
        HintPath_Sub_Path(x + 1, y);
    }
    if (y < ARENA_HEIGHT - 1 && orig_may_enter(x, y + 1)) {
        Find_Hint_Next_Block(x, y + 1);
        HintPath_Sub_Path(x, y + 1);
    }
    if (x > 0 && orig_may_enter(x - 1, y)) {
        Find_Hint_Next_Block(x - 1, y);
        HintPath_Sub_Path(x - 1, y);
    }
    return 0;
}

int DEBUG_print_hint_path_text() {
    set_alpha(1.0f);
    set_scale(1.0f, 1.0f);
    set_rotation(0.0f);
    set_blend(Blend::alpha);
    draw_debug_text("size " + std::to_string(HintPath_Current_Area_Size), 0.0f, 0.0f);
    draw_debug_text("color " + std::to_string(HintPath_Current_Color), 0.0f, 20.0f);
    // The number shown is the group size, which equals the stroke length whenever a stroke was
    // found.
    if (HintPath_Found == 1)
        draw_debug_text("Path found.  " + std::to_string(HintPath_Current_Area_Size), 0.0f, 80.0f);
    return 0;
}

int create_hint_search_tables() {
    std::memset(arenaGrid_HintPath_Marked, 0, sizeof arenaGrid_HintPath_Marked);
    std::memset(HintPath_X, 0, sizeof HintPath_X);
    std::memset(HintPath_Y, 0, sizeof HintPath_Y);
    std::memset(HintPath_Found_X, 0, sizeof HintPath_Found_X);
    std::memset(HintPath_Found_Y, 0, sizeof HintPath_Found_Y);
    return 0;
}
