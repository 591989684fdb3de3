// The level editor of the editor build (BUILD_WITH_EDITOR 1): while editor_ModeOn is 1 the
// game loop calls Editor_Draw and then HandleKeyboard_Editor each frame instead of the
// arena rules. The mouse paints board cells with the brush picked from a palette of ten
// blocks above the board, the digit keys recolour the cell under the mouse, S saves the
// board as the editor's level, L loads it again and keypad + and - step through the levels
// 1..55, saving before each step. The board edited is the game's own (arenaGrid and
// arenaGrid_Special), so the usual board drawing shows every change in the same frame.
#pragma once
#include <cstdint>
#include <string>

// Brush codes: 1..5 an ordinary block of that colour, 21..25 a special block of colour
// code - 20.
constexpr int EDITOR_BRUSH_SPECIAL = 20;   // added to a colour for its special brush
constexpr int EDITOR_LEVEL_FIRST = 1;      // the editor's levels run 1..55
constexpr int EDITOR_LEVEL_LAST = 55;

// Key codes the editor reads (input.h's numbering).
constexpr int EDITOR_KEY_SAVE = 83;        // S
constexpr int EDITOR_KEY_LOAD = 76;        // L
constexpr int EDITOR_KEY_NEXT = 107;       // keypad +
constexpr int EDITOR_KEY_PREVIOUS = 109;   // keypad -
constexpr int EDITOR_KEY_COLOUR_1 = 49;    // 1; 2..5 follow

// Status texts.
constexpr const char* EDITOR_TEXT_SAVED = "saved ";
constexpr const char* EDITOR_TEXT_LOADED = "loaded ";
constexpr const char* EDITOR_TEXT_SAVE_FAILED = "save failed ";

// editor_ModeOn itself lives with the game's globals (common/game_globals.h).
extern int32_t editor_level_num;        // the level the editor loads and saves, 1..55; 1
extern int32_t Editor_Brush_Cur;        // the brush, a code above; 1
extern std::string g_editor_info_text;  // status text, empty at start

// First editor step of a frame: the palette at (307, 25); a click (the left button's
// press count, read and so reset every frame) with 280 < x < 530 and y < 95 picks the
// brush under it (brush 1 between boxes); while the button is held with 280 < x < 650 and
// 100 < y < 530 the cursor cell of the previous frame takes the brush; then the five
// status texts in the debug font. Returns 0.
int Editor_Draw();
// Second editor step: the cursor to the cell under the mouse, the arrows move it by one,
// S saves ("saved ", or "save failed " when the file could not be written), L loads
// ("loaded "), keypad + and - save and step one level within 1..55 and load it (a failed
// save shows "save failed " and keeps the level and the board, so no edit is lost), the
// cursor is clamped to the board, and 1..5 recolour its cell keeping the special flag.
// Returns 0.
int HandleKeyboard_Editor();
// The palette: special blocks of colours 1..5 centred at (x + 50c, y), ordinary blocks
// at (x + 50c, y + 50), frame 0 of the current strips. Returns 0.
int Draw_Editor_Pickup_Blocks(float x, float y);
// 1 when 284 + 50 column < mouse x < 332 + 50 column and 50 row < mouse y < 50 row + 48.
int Check_One_Clicked_Block(int mouse_x, int mouse_y, int column, int row);
// The brush of the palette box under the point: 21..25 on the top row, 1..5 on the
// bottom row, 1 in none.
int Pickup_Block_Clicked(int mouse_x, int mouse_y);
// Sets the cell's colour and special flag when it lies on the 8 x 10 board. Returns 0.
int Put_Block(int column, int row, int colour, int flag);
// Sets g_editor_info_text. Returns 0.
int Editor_Info_Text(const std::string& text);
