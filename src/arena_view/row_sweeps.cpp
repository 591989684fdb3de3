/*
 * Starts block animations across the board and keeps the progress of a sweep in four shared
 * globals. The frame update counts a pending countdown down, launches the sweep when it reaches 0,
 * then steps the highlighted row towards row 0. Gaps are counted in calls, so the update has to
 * run once a frame.
 */
#include "arena_view/row_sweeps.h"

#include "arena/arena_board.h"
#include "arena_view/block_anim.h"

int32_t effect_hilite_flag_run_counter = 0;
int32_t effect_hilite_active = 0;
int32_t effect_hilite_y = 0;
int32_t effect_hilite_speed = 0;

constexpr int SWEEP_FIRST_GAP = 3;  // frames from row 9 to row 8, counting the start frame
constexpr int SWEEP_ROW_GAP = 2;    // frames between the later rows

int Run_Effect_Bounce_No_More_Moves() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) Arena_start_block_anim(x, y, 2);
    return 0;
}

int Run_Effect_Hilite_One_Line(int row) {
    for (int x = 0; x < ARENA_WIDTH; ++x) Arena_start_block_anim(x, row, 3);
    return 0;
}

int Run_Effect_All_Blocks_Hilite() {
    effect_hilite_y = ARENA_HEIGHT - 1;
    effect_hilite_speed = SWEEP_FIRST_GAP;
    effect_hilite_active = 1;
    Run_Effect_Hilite_One_Line(effect_hilite_y);
    return 0;
}

int Update_Effect_All_Blocks_Hilite() {
    if (effect_hilite_flag_run_counter > 0) {
        effect_hilite_flag_run_counter -= 1;
        if (effect_hilite_flag_run_counter == 0) Run_Effect_All_Blocks_Hilite();
    }
    // A sweep launched just above already loses a frame here, so the gap of 3 puts row 8 two
    // updates after row 9, the same pace as the later rows: row 0 follows 18 updates after row 9.
    if (effect_hilite_active == 1) {
        effect_hilite_speed -= 1;
        if (effect_hilite_speed <= 0) {
            effect_hilite_speed = SWEEP_ROW_GAP;
            effect_hilite_y -= 1;
            if (effect_hilite_y < 0) effect_hilite_y = 0;
            if (effect_hilite_y == 0) effect_hilite_active = 0;
            Run_Effect_Hilite_One_Line(effect_hilite_y);
        }
    }
    return 0;
}
