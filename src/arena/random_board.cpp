/*
 * Builds a random start board by painting overlapping shapes from large to small over a plain
 * base, so later shapes break up earlier ones and every cell ends with a colour. All painting goes
 * through one clipped rectangle fill, and a single colour counter runs on across the four passes.
 */
#include "arena/random_board.h"

#include "arena/arena_board.h"
#include "platform/system/chance.h"
#include "platform/system/clock.h"

constexpr int RANDOM_BOARD_ROWS = 51;     // full rows laid
constexpr int RANDOM_BOARD_RUNS = 51;     // vertical runs laid
constexpr int RANDOM_BOARD_SQUARES = 151; // 2 x 2 squares laid
constexpr int RANDOM_BOARD_SINGLES = 71;  // single cells laid

int Arena_Generate_Block_Square(int x, int y, int w, int h, int colour) {
    // Only the right and bottom edges are checked, so x and y must not be negative.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i < ARENA_WIDTH && y + j < ARENA_HEIGHT) arenaGrid[x + i][y + j] = colour;
    return 0;
}

int Arena_Generate_Random_Starting_Situation(int colours) {
    seed_random(millisecs());
    Arena_Generate_Block_Square(0, 0, ARENA_WIDTH, ARENA_HEIGHT, 1);
    int c = 1;
    auto next_colour = [&]() {
        // The counter wraps after the last colour and is not reset between passes: with 5 colours
        // the 51 rows end on colour 1 and the first vertical run gets colour 2.
        c++;
        if (c > colours) c = 1;
    };
    for (int k = 0; k < RANDOM_BOARD_ROWS; ++k) {
        int y = rand_int(0, 9);
        Arena_Generate_Block_Square(0, y, ARENA_WIDTH, 1, c);
        next_colour();
    }
    for (int k = 0; k < RANDOM_BOARD_RUNS; ++k) {
        int y = rand_int(0, 9);
        int x = rand_int(0, 7);
        // Asks for the full board height from any start row and relies on the clipping to cut off
        // the rest.
        Arena_Generate_Block_Square(x, y, 1, ARENA_HEIGHT, c);
        next_colour();
    }
    for (int k = 0; k < RANDOM_BOARD_SQUARES; ++k) {
        int y = rand_int(0, 9);
        int x = rand_int(0, 7);
        Arena_Generate_Block_Square(x, y, 2, 2, c);
        next_colour();
    }
    for (int k = 0; k < RANDOM_BOARD_SINGLES; ++k) {
        int y = rand_int(0, 9);
        int x = rand_int(0, 7);
        Arena_Generate_Block_Square(x, y, 1, 1, c);
        next_colour();
    }
    return 0;
}
