/*
 * Finds the largest rectangle of positive cells in a grid and plays its effect on screen. The
 * search takes each positive cell as a left edge, measures its run to the right, then stretches
 * that width up and down. The winner is kept in the Area_Bonus globals, which
 * Start_Square_Area_Bonus_Effects later converts to pixels, so the search has to run before the
 * effect. A search that finds nothing leaves all four at 0.
 */
#include "arena/area_bonus.h"

#include "arena_view/text_sprites.h"
#include "effects/particles.h"

int32_t Area_Bonus_X = 0;
int32_t Area_Bonus_Y = 0;
int32_t Area_Bonus_Width = 0;
int32_t Area_Bonus_Height = 0;

constexpr int AREA_TEXT_KIND = 7;          // "area" text picture
constexpr int AREA_TEXT_FRAMES = 140;      // frames the text stays
constexpr float AREA_SPARK_STEP = 10.0f;   // px between sparks

int Return_How_Wide_Of_This_Block_Type(const ArenaTable& grid, int x, int y) {
    int count = 0;
    // The body runs once before any test, so x must already be a valid column.
    int col = x;
    do {
        if (grid[col][y] > 0) count++;
        col++;
    } while (col < ARENA_WIDTH && grid[col][y] != 0);
    return count;
}

int Return_Does_This_Width_Fit(const ArenaTable& grid, int x, int y, int width) {
    int count = 0;
    for (int col = x; col < ARENA_WIDTH && grid[col][y] > 0; ++col) count++;
    return count >= width ? 1 : 0;
}

int Top_Y_For_This_Width(const ArenaTable& grid, int x, int y, int width) {
    int top = y;
    // Row y itself is tested first; if it does not fit, the loop stops at once and y is returned
    // unchanged.
    for (int row = y; row >= 0; --row) {
        if (Return_Does_This_Width_Fit(grid, x, row, width) != 1) break;
        top = row;
    }
    return top;
}

int Bottom_Y_For_This_Width(const ArenaTable& grid, int x, int y, int width) {
    int bottom = y;
    for (int row = y; row < ARENA_HEIGHT; ++row) {
        if (Return_Does_This_Width_Fit(grid, x, row, width) != 1) break;
        bottom = row;
    }
    return bottom;
}

// Trying only the full run of each cell is enough: in the largest rectangle at least one row has a
// run of exactly its width, or it could be widened. With runs of 5, 3 and 4 in three rows from the
// same column, the middle row gives width 3, height 3 and area 9.
int Find_Largest_Square_Area_From_Exploded_Grid(const ArenaTable& grid) {
    int best = 0;
    Reset_Area_Bonus_Coordinates();
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (grid[x][y] <= 0) continue;
            int w = Return_How_Wide_Of_This_Block_Type(grid, x, y);
            int top = Top_Y_For_This_Width(grid, x, y, w);
            // Starting from top is fine because every row from top down to y already fits w; the
            // walk passes y and goes on below it.
            int bottom = Bottom_Y_For_This_Width(grid, x, top, w);
            int h = bottom - top + 1;
            // The strict comparison keeps the earlier of two equal areas, and single rows or
            // columns do not count.
            if (w * h > best && w > 1 && h > 1) {
                best = w * h;
                Set_Area_Bonus_Coordinates(x, top, w, h);
            }
        }
    }
    return best;
}

int Reset_Area_Bonus_Coordinates() {
    Area_Bonus_X = Area_Bonus_Y = Area_Bonus_Width = Area_Bonus_Height = 0;
    return 0;
}

int Set_Area_Bonus_Coordinates(int x, int y, int width, int height) {
    Area_Bonus_X = x;
    Area_Bonus_Y = y;
    Area_Bonus_Width = width;
    Area_Bonus_Height = height;
    return 0;
}

int Draw_One_Edge_Particles(float x, float y, int direction, float step, int count) {
    for (int i = 0; i <= count; ++i) {
        Particle_Start(x, y, 2, 1.0f, 0, 0, 70, 0.0f, 0.0f, 0.9f, 1.0f);
        if (direction == 1) x += step;
        else if (direction == 2) y += step;
    }
    return 0;
}

// For a 3 by 2 rectangle at cell (2, 3) with the board at (284, 102), left is 284 + 92 = 376, top
// is 102 + 126 = 228, and the size is 138 by 84 px.
int Start_Square_Area_Bonus_Effects() {
    int left = arenaScreenPosX + ARENA_CELL_W * Area_Bonus_X;
    int top = arenaScreenPosY + ARENA_CELL_H * Area_Bonus_Y;
    int width = ARENA_CELL_W * Area_Bonus_Width;
    int height = ARENA_CELL_H * Area_Bonus_Height;
    Texts_Put_Text_On_Screen(AREA_TEXT_KIND, left, top, AREA_TEXT_FRAMES, 0.002f, 0);
    // Whole 10 px steps, rounded down: 138 px gives 13 steps and so 14 sparks, the last one 130 px
    // from the corner.
    const int steps_across = width / 10, steps_down = height / 10;
    Draw_One_Edge_Particles(static_cast<float>(left), static_cast<float>(top), 1, AREA_SPARK_STEP, steps_across);
    Draw_One_Edge_Particles(static_cast<float>(left + width), static_cast<float>(top), 2, AREA_SPARK_STEP, steps_down);
    Draw_One_Edge_Particles(static_cast<float>(left), static_cast<float>(top), 2, AREA_SPARK_STEP, steps_down);
    Draw_One_Edge_Particles(static_cast<float>(left), static_cast<float>(top + height), 1, AREA_SPARK_STEP, steps_across);
    return 0;
}
