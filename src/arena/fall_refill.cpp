/*
 * Closes the gaps left by an explosion, refills the columns from above and animates the drop. The
 * tables change at once: blocks already sit in their final cells, and a negative drawing offset
 * shows them higher up. Update_BlockAnim_YOfs, meant for repeated calls, then brings the offsets
 * back to 0. The fall has to run before the refill, which fills empty cells wherever they are.
 */
#include "arena/fall_refill.h"

#include "arena/arena_board.h"
#include "arena_view/block_anim.h"
#include "platform/system/chance.h"

int32_t arenaWaitCounterBlocksFall = 0;
int32_t Special_Block_From_Next_Drop = 0;

int AfterExplosion_BlocksFallDown(int wait) {
    // Must not be negative: the update only counts down from positive values and moves blocks only
    // at exactly 0.
    arenaWaitCounterBlocksFall = wait;
    // Going from the bottom up, each gap is closed with the nearest block above it before the next
    // row is looked at.
    for (int y = ARENA_HEIGHT - 1; y >= 0; --y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (arenaGrid[x][y] != 0) continue;
            int gap = 1;
            for (int above = y - 1; above >= 0 && arenaGrid[x][above] == 0; --above) gap++;
            shiftOneColumnDown(x, y, gap);
        }
    }
    return 0;
}

int shiftOneColumnDown(int x, int y, int gap) {
    // n is the number of rows above the gap. With y = 6 and gap = 2, n is 5: rows 4..0 move to
    // 6..2, are drawn 84 px higher, and rows 0 and 1 are emptied. It is 0 when the gap reaches the
    // top.
    int n = y - gap + 1;
    if (n <= 0) return 0;
    for (int i = 0; i < n; ++i) {
        // Copying from the lowest row upward reads each source before it is overwritten.
        arenaGrid[x][y - i] = arenaGrid[x][y - gap - i];
        arenaGrid_Special[x][y - i] = arenaGrid_Special[x][y - gap - i];
        arenaGrid_BlockYOfs[x][y - i] = static_cast<float>(-(gap * ARENA_CELL_H));
        arenaGrid_BlockYSpeed[x][y - i] = 0.0f;
    }
    for (int row = 0; row < gap; ++row) {
        arenaGrid[x][row] = 0;
        arenaGrid_Special[x][row] = 0;
    }
    return 0;
}

int HowManyEmptySpacesInThisColumn(int x) {
    int count = 0;
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        if (arenaGrid[x][y] == 0) count++;
    return count;
}

int AfterExplosion_GenerateNewBlocksToEmptySpaces() {
    int empty[ARENA_WIDTH];
    // Counted before filling, since each new block would lower the count. All new blocks of a
    // column share one offset and so drop together.
    for (int x = 0; x < ARENA_WIDTH; ++x) empty[x] = HowManyEmptySpacesInThisColumn(x);
    int last_x = -1, last_y = -1;  // the last filled cell, none yet
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (arenaGrid[x][y] != 0) continue;
            last_x = x;
            last_y = y;
            arenaGrid[x][y] = rand_int(1, ingame_Block_Colors);
            arenaGrid_BlockYOfs[x][y] = static_cast<float>(-(empty[x] * ARENA_CELL_H + REFILL_START_HEIGHT));
            arenaGrid_BlockYSpeed[x][y] = 0.0f;
        }
    }
    // With no cell filled the special block stays pending for the next refill.
    if (Special_Block_From_Next_Drop > 0 && last_x >= 0) {
        // Replaces the random colour just drawn for the last filled cell, the rightmost one in the
        // lowest row that was filled.
        arenaGrid[last_x][last_y] = Special_Block_From_Next_Drop;
        arenaGrid_Special[last_x][last_y] = 1;
        Special_Block_From_Next_Drop = 0;
    }
    return 0;
}

int Update_BlockAnim_YOfs() {
    if (arenaWaitCounterBlocksFall > 0) arenaWaitCounterBlocksFall--;
    // The call that brings the counter to 0 already moves the blocks.
    if (arenaWaitCounterBlocksFall != 0) return 0;
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (arenaGrid_BlockYOfs[x][y] < 0.0f) arenaGrid_BlockYOfs[x][y] += arenaGrid_BlockYSpeed[x][y];
            if (arenaGrid_BlockYOfs[x][y] > 0.0f) {
                arenaGrid_BlockYOfs[x][y] = 0.0f;
                Arena_start_block_anim(x, y, 2);
            }
            // Speed also grows for resting blocks, which is why a shift or refill sets it back to
            // 0. The test comes before the addition, so the speed can end slightly above the
            // limit.
            if (arenaGrid_BlockYSpeed[x][y] < BLOCK_FALL_TOP_SPEED_TEST)
                arenaGrid_BlockYSpeed[x][y] += arenaGrid_BlockYSpeedAdd[x][y];
        }
    }
    return 0;
}
