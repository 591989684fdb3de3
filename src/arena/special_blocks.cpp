/*
 * Handles the two effects of the special flags on the board. After an explosion, one flagged cell
 * in the exploded group turns it into an explosion of the whole board. For the level-end awards,
 * an init call sets up a scan, and one update per frame counts down, awards the current cell if it
 * is flagged and moves the scan on until it is done. The awards depend on the combo counter, which
 * must hold its final value before the init call and stay unchanged until the scan ends.
 */
#include "arena/special_blocks.h"

#include "arena/arena_board.h"
#include "arena/tasks.h"
#include "arena_view/explode_anim.h"
#include "arena_view/shockwave.h"
#include "audio/audio.h"
#include "effects/rainbows.h"
#include "platform/system/chance.h"

int32_t glint_blocks_state_counter = 0;
int32_t glint_blocks_state_done = 0;
int32_t glint_blocks_x = 0;
int32_t glint_blocks_y = 0;
int32_t glint_blocks_cur_score_add = 0;
int32_t glint_blocks_block_number = 0;

constexpr int GLINT_FIRST_WAIT = 150;         // frames before the first award tick
constexpr int GLINT_NEXT_WAIT = 80;           // frames between ticks
constexpr int32_t GLINT_AWARD_UNIT = 100000;  // points of the first award at combo 1
constexpr int CLEAR_RAINBOW_SPACING = 33;     // cells between the clear's rainbows
constexpr int CLEAR_RAINBOW_LIMIT = 4;        // rainbows a clear may start
constexpr int CLEAR_SPRITE_DELAY = 3;         // start delay of every sprite of a clear

int Arena_Special_Blocks_Init_On_Level_Start() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid_Special[x][y] = 0;
    return 0;
}

int Arena_Check_If_There_Was_Special_Blocks() {
    int clear_colour = 0;
    int specials = 0;
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (arenaGrid_ExplodeColor[x][y] <= 0) continue;
            // Ends up as the colour of the last exploded cell in row order, and the second pass
            // gives that one colour to the whole board. The passes cannot be merged, because the
            // second marks every cell as exploded.
            clear_colour = arenaGrid_ExplodeColor[x][y];
            if (arenaGrid_Special[x][y] == 1) {
                arenaGrid_Special[x][y] = 0;
                specials++;
            }
        }
    }
    if (specials == 0) return 0;
    play_sound_ingame(20);
    int countdown = 1;
    int rainbows = 0;
    int cells = 0;
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            // Starting from 1, the countdown first drops below 0 on the second cell. Counting
            // cells from 0 in row order, rainbows start at cells 1, 35 and 69, so an 80-cell board
            // ends before the limit of 4 is reached.
            countdown--;
            if (countdown < 0 && rainbows < CLEAR_RAINBOW_LIMIT) {
                Rainbow_Start_Preset(8, arenaScreenPosX + 64 * x, arenaScreenPosY + 48 * x);
                countdown = CLEAR_RAINBOW_SPACING;
                rainbows++;
            }
            // The cell's star burst takes the colour of the block that exploded there.
            if (arenaGrid[x][y] > 0) arenaGrid_ParticleColor[x][y] = arenaGrid[x][y];
            arenaGrid_ExplodeColor[x][y] = clear_colour;
            // The block may be emptied only after its colour has been copied for the particles
            // above. Cells that were already empty keep the particle colour they had.
            arenaGrid[x][y] = 0;
            arenaGrid_Explode_Anim_On[x][y] = 1;
            arenaGrid_Explode_Anim_Delay[x][y] = CLEAR_SPRITE_DELAY;
            arenaGrid_Explode_Anim_Frame[x][y] = 0;
            arenaGrid_Explode_Anim_Opacity[x][y] = 0.0f;
            arenaGrid_Explode_Anim_Rotate[x][y] = static_cast<float>(rand_int(0, 90));
            arenaGrid_Explode_Anim_Scale[x][y] = 0.2f;
            cells++;
        }
    }
    return cells;
}

// Rainbow preset 14 on every special block; how many there were.
static int flash_special_blocks() {
    int found = 0;
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (arenaGrid_Special[x][y] != 1) continue;
            Rainbow_Start_Preset(14, arenaScreenPosX + 48 * x + 19, arenaScreenPosY + ARENA_CELL_H * y + 21);
            found++;
        }
    }
    return found;
}

int Glint_Blocks_Flash_All_Blocks() {
    if (flash_special_blocks() > 0) play_sound_ingame(1);
    return 0;
}

int Glint_Blocks_Flash_During_Gameplay() {
    flash_special_blocks();
    return 0;
}

int Init_Glint_Blocks_Bonuses_State() {
    Glint_Blocks_Flash_All_Blocks();
    glint_blocks_state_counter = GLINT_FIRST_WAIT;
    glint_blocks_state_done = 0;
    glint_blocks_x = 0;
    glint_blocks_y = 0;
    glint_blocks_cur_score_add = Ingame_Combo_Counter > 1 ? Ingame_Combo_Counter * GLINT_AWARD_UNIT : GLINT_AWARD_UNIT;
    glint_blocks_block_number = 1;
    return 0;
}

int Update_Glint_Blocks_Bonuses_State() {
    // Once the scan is done, further calls do nothing, so the caller may keep calling every frame.
    if (glint_blocks_state_done != 0 || glint_blocks_state_counter <= 0) return 0;
    glint_blocks_state_counter--;
    if (glint_blocks_state_counter != 0) return 0;
    glint_blocks_state_counter = GLINT_NEXT_WAIT;
    // The first tick examines the top left cell whether or not it is flagged. If it is not, that
    // tick only moves the scan to the first flagged cell, whose award follows 80 frames later.
    if (arenaGrid_Special[glint_blocks_x][glint_blocks_y] == 1) {
        Start_Glint_Block_Effect(glint_blocks_x, glint_blocks_y, glint_blocks_cur_score_add);
        glint_blocks_block_number += 1;
        // The number has already been raised, so this is the amount for the next block: at combo 2
        // the awards run 200000, 400000, 600000.
        glint_blocks_cur_score_add = glint_blocks_block_number * (Ingame_Combo_Counter * GLINT_AWARD_UNIT);
    }
    Update_Glint_Blocks_Goto_Next();
    return 0;
}

int Update_Glint_Blocks_Goto_Next() {
    for (;;) {
        // Steps before testing, so the cell just handled is not found again.
        glint_blocks_x++;
        if (glint_blocks_x > ARENA_WIDTH - 1) {
            glint_blocks_x = 0;
            glint_blocks_y++;
        }
        if (glint_blocks_y > ARENA_HEIGHT - 1) {
            // Parks the scan on a valid cell, so the coordinates stay inside the board after the
            // end.
            glint_blocks_x = 0;
            glint_blocks_y = ARENA_HEIGHT - 1;
            glint_blocks_state_done = 1;
            return 0;
        }
        if (arenaGrid_Special[glint_blocks_x][glint_blocks_y] == 1) return 0;
    }
}
