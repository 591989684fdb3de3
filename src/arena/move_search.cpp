/*
 * Looks for a playable group in the background and shows it with a moving hand. Each frame tries
 * one start cell, which spreads the cost of the path searches over the scan, and the best stroke
 * so far is remembered by its start cell only. After the last cell either the no-more-moves step
 * starts or, after a delay, the best cell is searched again and the hand follows the found tables.
 * HintPath_Found is shared with the path search and also decides whether the hand is drawn.
 */
#include "arena/move_search.h"

#include "arena/arena_board.h"
#include "arena/hint_path.h"
#include "arena/tasks.h"
#include "arena_view/arena_fade.h"
#include "arena_view/block_images.h"
#include "common/easing.h"
#include "common/game_globals.h"
#include "effects/particles.h"
#include "flow/no_more_moves.h"
#include "platform/video/draw.h"

int32_t HintPath_Autom_Find_X = 0;
int32_t HintPath_Autom_Find_Y = 0;
int32_t HintPath_Last_Block_Searched = 0;
int32_t HintPath_Best_Length = 0;
int32_t HintPath_Best_Match_X = 0;
int32_t HintPath_Best_Match_Y = 0;
int32_t HintPath_Best_Task_Color_Found = 0;
int32_t HintPath_Autom_Show_Delay = 0;
int32_t NO_MORE_MOVES = 0;

int32_t cursor_show_active = 0;
int32_t cursor_cur_block = 0;
int32_t cursor_lerp_counter = 0;
float cursor_target_x = 0.0f, cursor_target_y = 0.0f;
float cursor_cur_x = 0.0f, cursor_cur_y = 0.0f;
float cursor_target_alpha = 0.0f, cursor_cur_alpha = 0.0f;
int32_t cursor_particle_trail_freq = 0;

constexpr int HINT_SPARK_EVERY = 17;  // the trail spark starts when the count exceeds this

// The wobble is added before the cast, so the origin is cut to whole pixels only once.
int hint_hand_origin_x() {
    return static_cast<int>(static_cast<float>(arenaScreenPosX) + Arena_Wobble_OfsX + 25.0f);
}

int hint_hand_origin_y() {
    return static_cast<int>(static_cast<float>(arenaScreenPosY) + Arena_Wobble_OfsY + 26.0f);
}

// Sends the scan back to cell (0, 0) and forgets the best stroke. Clearing HintPath_Found and
// cursor_show_active hides the hand at once, without its fade. The found tables keep their old
// content, which is not used while HintPath_Found is 0.
int HintPath_Reset_After_Explosion() {
    HintPath_Found = 0;
    cursor_show_active = 0;
    cursor_target_alpha = 0.0f;
    NO_MORE_MOVES = 0;
    AREA_WAS_ABORTED = 0;
    HintPath_Autom_Find_X = 0;
    HintPath_Autom_Find_Y = 0;
    HintPath_Last_Block_Searched = 0;
    HintPath_Best_Length = 0;
    HintPath_Best_Match_X = 0;
    HintPath_Best_Match_Y = 0;
    HintPath_Best_Task_Color_Found = 0;
    return 0;
}

int HintPath_Find_Automatically_Update_One_Frame() {
    if (HintPath_Last_Block_Searched == 0) {
        Find_Hint_Path(HintPath_Autom_Find_X, HintPath_Autom_Find_Y);
        if (HintPath_Found == 1) {
            int length = Get_Current_Found_Path_Len();
            int sx = Get_Current_Found_Path_X(), sy = Get_Current_Found_Path_Y();
            // Among equal lengths the later start cell wins. Once a stroke in the task colour is
            // known, strokes of other colours are no longer considered here.
            if (length >= HintPath_Best_Length && HintPath_Best_Task_Color_Found == 0) {
                HintPath_Best_Length = length;
                HintPath_Best_Match_X = sx;
                HintPath_Best_Match_Y = sy;
            }
            // The task colour wins whatever its length, and the latest such stroke replaces
            // earlier ones. After a length 6 in another colour, a task stroke of 3 becomes the
            // best, a later 7 in another colour is ignored, and a later task stroke of 2 replaces
            // the 3.
            if (Get_Current_Found_Area_Color() == Task_Get_Current_Color()) {
                HintPath_Best_Task_Color_Found = length;
                HintPath_Best_Length = length;
                HintPath_Best_Match_X = sx;
                HintPath_Best_Match_Y = sy;
            }
        }
        // The scan goes along a row, then to the next one, so the 80 cells take 80 frames.
        HintPath_Autom_Find_X++;
        if (HintPath_Autom_Find_X >= ARENA_WIDTH) {
            HintPath_Autom_Find_X = 0;
            HintPath_Autom_Find_Y++;
            if (HintPath_Autom_Find_Y >= ARENA_HEIGHT) {
                // The row is held on the board once the scan is over, so the stored start cell
                // stays a valid index.
                HintPath_Autom_Find_Y = ARENA_HEIGHT - 1;
                HintPath_Last_Block_Searched = 1;
                HintPath_Autom_Show_Delay = HINT_HAND_SHOW_DELAY;
            }
        }
    }
    // This is a separate test, not an else, so the frame that searches the last cell also starts
    // the countdown or reports that nothing was found.
    if (HintPath_Last_Block_Searched == 1) {
        if (TUTORIAL_HELPER_HAND == 1 && HintPath_Autom_Show_Delay > 0) {
            HintPath_Autom_Show_Delay--;
            // The delay stays at 0 after this, so the hand is started once per scan.
            if (HintPath_Autom_Show_Delay == 0) {
                // The scan has overwritten the found tables with later strokes and left
                // HintPath_Found at the result of the last cell. Searching the best cell again
                // restores both for the hand.
                Find_Hint_Path(HintPath_Best_Match_X, HintPath_Best_Match_Y);
                HintPath_InitParticles(hint_hand_origin_x(), hint_hand_origin_y());
            }
        }
        if (HintPath_Best_Length == 0) {
            NO_MORE_MOVES = 1;
            // Resetting also makes the scan begin again at the first cell in the next update.
            HintPath_Reset_After_Explosion();
            Init_No_More_Moves();
        }
    }
    return 0;
}

// Needs a found stroke, whose entry 1 is the start block. The current position is set equal to the
// target, so the hand fades in on that block and does not glide there from its old place.
int HintPath_InitParticles(int originX, int originY) {
    cursor_show_active = 1;
    cursor_target_x = static_cast<float>(originX + ARENA_CELL_W * HintPath_Found_X[1] + 22);
    cursor_target_y = static_cast<float>(originY + ARENA_CELL_H * HintPath_Found_Y[1] + 22);
    cursor_cur_x = cursor_target_x;
    cursor_cur_y = cursor_target_y;
    cursor_cur_block = 1;
    cursor_lerp_counter = 0;
    cursor_target_alpha = 1.0f;
    cursor_cur_alpha = 0.0f;
    return 0;
}

// The target moves on after a fixed number of frames, whether or not the hand has reached it.
// Targets are computed when they are set, so a changed origin affects the hand only from its next
// step.
int HintPath_Update_Graphics(int originX, int originY) {
    if (HintPath_Found != 1 || cursor_show_active != 1) return 0;
    cursor_lerp_counter++;
    if (cursor_lerp_counter >= HINT_HAND_STEP_FRAMES) {
        cursor_lerp_counter = 0;
        // Tested before the advance below, so the last block is held for a full interval before
        // the fade starts.
        if (cursor_cur_block == HintPath_Found_Len) cursor_target_alpha = 0.0f;
        if (cursor_cur_block < HintPath_Found_Len) {
            cursor_cur_block++;
            cursor_target_x = static_cast<float>(originX + ARENA_CELL_W * HintPath_Found_X[cursor_cur_block] + 22);
            cursor_target_y = static_cast<float>(originY + ARENA_CELL_H * HintPath_Found_Y[cursor_cur_block] + 22);
        }
    }
    cursor_cur_x = Lerp(cursor_cur_x, cursor_target_x, 0.04f);
    cursor_cur_y = Lerp(cursor_cur_y, cursor_target_y, 0.04f);
    cursor_cur_alpha = Lerp(cursor_cur_alpha, cursor_target_alpha, 0.03f);
    set_rotation(0.0f);
    set_alpha(0.7f * cursor_cur_alpha);
    set_scale(1.0f, 1.0f);
    set_blend(Blend::alpha);
    draw_image(mousehandImage, cursor_cur_x, cursor_cur_y, 0);
    // A nearly invisible hand leaves no trail; otherwise a spark starts when the count reaches 18.
    if (cursor_cur_alpha > 0.1f) {
        cursor_particle_trail_freq++;
        if (cursor_particle_trail_freq > HINT_SPARK_EVERY) {
            cursor_particle_trail_freq = 0;
            // Subtracting 22 takes back the offset that was added to the hand's targets.
            Particle_Start(cursor_cur_x - 22.0f, cursor_cur_y - 22.0f, 1, 1.0f, 0, 0, 60, 0.0f, 0.0f, 0.6f, 2.0f);
        }
    }
    return 0;
}

int Get_Is_There_No_More_Moves() { return NO_MORE_MOVES == 1 ? 1 : 0; }
