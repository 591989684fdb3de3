// Boards for the arena tests, drawn as ten strings of eight characters, row 0 first:
// '1'..'5' a colour, '0' an empty cell, '.' a filler block that touches no block of its
// own colour (a 4/5 checkerboard), so only the drawn groups can be painted.
#pragma once
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "arena/arena_board.h"

inline void set_board(const std::vector<std::string>& rows) {
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            char c = rows[y][x];
            arenaGrid[x][y] = (c == '.') ? ((x + y) % 2 == 0 ? 4 : 5) : c - '0';
            arenaGrid_Special[x][y] = 0;
        }
    }
}

// Every cell one colour.
inline void fill_board(int colour) {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid[x][y] = colour;
}

// A board on which no two edge neighbours share a colour: colours 1..3 by (x + 2y) mod 3.
inline void set_board_without_groups() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid[x][y] = 1 + (x + 2 * y) % 3;
}

using Cells = std::vector<std::pair<int, int>>;

#include "platform/video/image.h"

// A blank strip of cells 64 x 64 cells for drawing tests, named for recorder_find.
inline ImageHandle test_strip(int cells, const std::string& name) {
    std::vector<uint8_t> px(64 * 64 * 4, 255);
    ImageHandle img = make_image(64, 64, px, true, IMAGE_DEFAULT, name);
    img->cells = cells;
    img->cell_spots.resize(cells, img->cell_spots[0]);
    return img;
}
