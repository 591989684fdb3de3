/*
 * Edits the game's board in place, in two steps a frame that meet in the shared cursor cell.
 * HandleKeyboard_Editor sets and clamps arenaCursorX and arenaCursorY, and the next frame's
 * Editor_Draw paints that cell with the current brush and prints the status. Saving and loading
 * both go by editor_level_num, so the number must change only between the save of the old level
 * and the load of the new one.
 */
#include "levels/level_editor.h"

#include "arena/arena_board.h"
#include "arena/move_rules.h"
#include "arena_view/block_images.h"
#include "levels/level_files.h"
#include "platform/video/draw.h"
#include "platform/input/input.h"

int32_t editor_level_num = EDITOR_LEVEL_FIRST;
int32_t Editor_Brush_Cur = 1;
std::string g_editor_info_text;

namespace {

constexpr float PALETTE_X = 307.0f;      // centre of the palette's first block
constexpr float PALETTE_Y = 25.0f;
constexpr int PALETTE_COLUMNS = 5;
constexpr int PALETTE_PITCH = 50;        // between palette blocks, across and down
constexpr int PALETTE_BOX_LEFT = 284;    // column 0's hit box, open interval
constexpr int PALETTE_BOX_RIGHT = 332;
constexpr int PALETTE_BOX_HEIGHT = 48;

// Where a click picks a brush, and where the held button paints (open intervals; the
// pick zone has no top edge).
constexpr int PICK_LEFT = 280, PICK_RIGHT = 530, PICK_BOTTOM = 95;
// The pick zone ends above y 95 and painting starts below 100, so one pointer position cannot both
// choose a brush and paint.
constexpr int PAINT_LEFT = 280, PAINT_RIGHT = 650, PAINT_TOP = 100, PAINT_BOTTOM = 530;

// Status text corners.
constexpr float TEXT_LEVEL_X = 600, TEXT_LEVEL_Y = 0;
constexpr float TEXT_CURSOR_X = 600, TEXT_CURSOR_Y = 20;
constexpr float TEXT_MOUSE_X = 600, TEXT_MOUSE_Y = 40;
constexpr float TEXT_INFO_X = 600, TEXT_INFO_Y = 70;
constexpr float TEXT_BRUSH_X = 300, TEXT_BRUSH_Y = 0;

void plain_drawing_state() {
    set_scale(1.0f, 1.0f);
    set_rotation(0.0f);
    set_alpha(1.0f);
    set_blend(Blend::alpha);
}

// Saves the board as the editor's level; the status text tells a failure.
bool save_editor_level() {
    // Success sets no text, so the S key can report it while a level step stays silent.
    if (save_level_file(editor_level_num)) return true;
    Editor_Info_Text(EDITOR_TEXT_SAVE_FAILED);
    return false;
}

// Keypad + and -: save, then the neighbouring level within 1..55, loaded. A failed save
// stays on the level with the edits on the board.
void step_editor_level(int step) {
    // Saved before the number changes, or the board would go into the neighbour's file. At 55,
    // keypad + gives 56, cut back to 55, so the same level is saved and loaded again.
    if (!save_editor_level()) return;
    editor_level_num += step;
    if (editor_level_num > EDITOR_LEVEL_LAST) editor_level_num = EDITOR_LEVEL_LAST;
    if (editor_level_num < EDITOR_LEVEL_FIRST) editor_level_num = EDITOR_LEVEL_FIRST;
    Load_Arena_Data(editor_level_num);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Palette and hit boxes
// ---------------------------------------------------------------------------------------

int Draw_Editor_Pickup_Blocks(float x, float y) {
    // Special blocks on top, ordinary ones below: Pickup_Block_Clicked relies on this order to
    // turn a box into a brush.
    for (int c = 0; c < PALETTE_COLUMNS; ++c)
        draw_image(current_special_strip(c + 1), x + PALETTE_PITCH * c, y, 0);
    for (int c = 0; c < PALETTE_COLUMNS; ++c)
        draw_image(current_block_strip(c + 1), x + PALETTE_PITCH * c, y + PALETTE_PITCH, 0);
    return 0;
}

int Check_One_Clicked_Block(int mouse_x, int mouse_y, int column, int row) {
    // Boxes are 48 wide at a pitch of 50, so they never overlap and a point hits one at most.
    // Column 2, row 1 covers 384 < x < 432, 50 < y < 98.
    return PALETTE_BOX_LEFT + PALETTE_PITCH * column < mouse_x &&
                   mouse_x < PALETTE_BOX_RIGHT + PALETTE_PITCH * column &&
                   PALETTE_PITCH * row < mouse_y && mouse_y < PALETTE_PITCH * row + PALETTE_BOX_HEIGHT
               ? 1
               : 0;
}

int Pickup_Block_Clicked(int mouse_x, int mouse_y) {
    // Point (340, 30) lies in column 1 of the top row and gives 20 + 1 + 1 = 22, the special block
    // of colour 2.
    int brush = 1;
    for (int c = 0; c < PALETTE_COLUMNS; ++c)
        if (Check_One_Clicked_Block(mouse_x, mouse_y, c, 0)) brush = EDITOR_BRUSH_SPECIAL + 1 + c;
    for (int c = 0; c < PALETTE_COLUMNS; ++c)
        if (Check_One_Clicked_Block(mouse_x, mouse_y, c, 1)) brush = 1 + c;
    return brush;
}

int Put_Block(int column, int row, int colour, int flag) {
    // Cells outside the board are dropped silently, which keeps both array writes in range
    // whatever cursor the caller passes.
    if (column < 0 || column >= ARENA_WIDTH || row < 0 || row >= ARENA_HEIGHT) return 0;
    arenaGrid[column][row] = colour;
    arenaGrid_Special[column][row] = flag;
    return 0;
}

int Editor_Info_Text(const std::string& text) {
    g_editor_info_text = text;
    return 0;
}

// ---------------------------------------------------------------------------------------
// Editor_Draw: palette, brush choice, painting, status texts
// ---------------------------------------------------------------------------------------

int Editor_Draw() {
    plain_drawing_state();
    Draw_Editor_Pickup_Blocks(PALETTE_X, PALETTE_Y);

    const int mx = mouse_x(), my = mouse_y();
    // The hit count is read first so that it is read every frame; with the position tests in
    // front, a click elsewhere would stay counted and pick a brush once the pointer reached the
    // palette.
    if (mouse_hits(MOUSE_LEFT) != 0 && PICK_LEFT < mx && mx < PICK_RIGHT && my < PICK_BOTTOM)
        Editor_Brush_Cur = Pickup_Block_Clicked(mx, my);

    if (mouse_down(MOUSE_LEFT) && PAINT_LEFT < mx && mx < PAINT_RIGHT && PAINT_TOP < my &&
        my < PAINT_BOTTOM) {
        // Brush 3 writes colour 3 with flag 0, brush 23 colour 3 with flag 1. Codes 6..20 paint
        // nothing.
        if (Editor_Brush_Cur <= 5)
            Put_Block(arenaCursorX, arenaCursorY, Editor_Brush_Cur, 0);
        else if (Editor_Brush_Cur > EDITOR_BRUSH_SPECIAL)
            Put_Block(arenaCursorX, arenaCursorY, Editor_Brush_Cur - EDITOR_BRUSH_SPECIAL, 1);
    }

    plain_drawing_state();
    set_color(255, 255, 255);
    draw_debug_text("EDITOR Level: " + std::to_string(editor_level_num), TEXT_LEVEL_X, TEXT_LEVEL_Y);
    draw_debug_text(std::to_string(arenaCursorX) + " " + std::to_string(arenaCursorY), TEXT_CURSOR_X,
                    TEXT_CURSOR_Y);
    draw_debug_text(std::to_string(mx) + " " + std::to_string(my), TEXT_MOUSE_X, TEXT_MOUSE_Y);
    draw_debug_text(g_editor_info_text, TEXT_INFO_X, TEXT_INFO_Y);
    draw_debug_text(std::to_string(Editor_Brush_Cur), TEXT_BRUSH_X, TEXT_BRUSH_Y);
    return 0;
}

// ---------------------------------------------------------------------------------------
// HandleKeyboard_Editor: cursor and keys
// ---------------------------------------------------------------------------------------

int HandleKeyboard_Editor() {
    // The cursor restarts from the mouse each frame, so an arrow's shift does not add up: it holds
    // for this frame's digit keys and the next Editor_Draw.
    ConvertMouse_Coords_To_Blocks_InGame();
    arenaCursorX = mouseCursorX;
    arenaCursorY = mouseCursorY;

    if (key_hits(KEY_UP)) --arenaCursorY;
    if (key_hits(KEY_RIGHT)) ++arenaCursorX;
    if (key_hits(KEY_DOWN)) ++arenaCursorY;
    if (key_hits(KEY_LEFT)) --arenaCursorX;

    // The text is set only after a successful save, so it cannot cover the failure message.
    if (key_hits(EDITOR_KEY_SAVE) && save_editor_level()) Editor_Info_Text(EDITOR_TEXT_SAVED);
    if (key_hits(EDITOR_KEY_LOAD)) {
        Load_Arena_Data(editor_level_num);
        Editor_Info_Text(EDITOR_TEXT_LOADED);
    }
    if (key_hits(EDITOR_KEY_NEXT)) step_editor_level(+1);
    if (key_hits(EDITOR_KEY_PREVIOUS)) step_editor_level(-1);

    // Must come before the digit keys, which index arenaGrid directly without Put_Block's range
    // check; an arrow at the edge can have moved the cursor to -1 or one past the end.
    if (arenaCursorX > ARENA_WIDTH - 1) arenaCursorX = ARENA_WIDTH - 1;
    if (arenaCursorX < 0) arenaCursorX = 0;
    if (arenaCursorY > ARENA_HEIGHT - 1) arenaCursorY = ARENA_HEIGHT - 1;
    if (arenaCursorY < 0) arenaCursorY = 0;

    // Colour 3 is key 49 + 3 - 1 = 51. If several digits are hit in one frame, the highest wins.
    for (int digit = 1; digit <= 5; ++digit)
        if (key_hits(EDITOR_KEY_COLOUR_1 + digit - 1)) arenaGrid[arenaCursorX][arenaCursorY] = digit;
    return 0;
}
