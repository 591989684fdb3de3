// The sign-in list of the title screen: the five profile names as rows centred on x 420,
// easing in and growing under the mouse, and the editing of the signed-in name (typed
// characters appended up to 14, Backspace, Enter saves every profile) with a pulsing cursor.
//
// The title screen's sign-in page calls, each frame, with y0 = 165:
//   Read_Keys_Player_Profile(); row = Player_Profile_Handle_Mouse(y0);
//   if Player_Profile_Check_If_Mouse_Inside(y0) and the left clicks are at least 1 and
//   row is 0..4: Player_Profile_Cancel_Name_Edit() while editing, then
//   Player_Profile_Start_Name_Edit(row); and last Draw_Player_Profile_Main(y0, row).
#pragma once
#include <cstdint>
#include <string>

#include "platform/video/image.h"
#include "profiles/player_profiles.h"

constexpr int PROFILE_ROW_SPACING = 38;       // pixels between rows
constexpr int PROFILE_ROW_HALF_BAND = 19;     // mouse band half height around a row
constexpr int PROFILE_NO_ROW = 9999;          // the mouse is over no row
constexpr float PROFILE_LIST_CENTRE_X = 420.0f;
constexpr size_t PROFILE_NAME_TYPED_LIMIT = 14;  // typing stops extending a name here
constexpr int PROFILE_NEWS_FRAMES = 260;      // frames the sign-in messages show

// Drawn x of each name's first glyph and its target; drawn scale and its target.
extern float player_name_x[PROFILE_TABLE_SIZE];
extern float player_name_x_targ[PROFILE_TABLE_SIZE];
extern float player_name_scale[PROFILE_TABLE_SIZE];
extern float player_name_scale_targ[PROFILE_TABLE_SIZE];
extern int32_t edit_name_id;             // slot being edited, 2 at start
extern int32_t player_name_edit_active;  // 1 while a name is being edited
extern std::u16string player_name_push_name;  // the edited name as editing began
extern float player_name_curs_alpha;     // the cursor's pulse phase in degrees

// The 32 x 32 text cursor, drawn centred; the start-up loads it from
// "gfx/fonts/text_cursor.png". Null draws nothing.
extern ImageHandle text_cursor_Image;

// Start-up block, right after the record tables: the four name animation tables, every
// entry 0 (Init_Player_Profile later gives the scales 1). Returns 0.
int32_t create_profile_name_animation_tables();
// Eases and draws the five names with row 0 at y0 (rows 38 apart, left-aligned, glyph
// sheet 2), hoverRow growing toward 1.07, and the cursor after the edited name. Returns 0.
int32_t Draw_Player_Profile_Main(float y0, int32_t hoverRow);
// One easing step: each x toward centreX - half the name's width at scale 1, each scale
// toward 1.07 for hoverRow and 1.0 for the others, a tenth of the way. Returns 0.
int32_t Player_Profile_Update_X_Pos(float centreX, int32_t hoverRow);
// The row whose band y0 + 38 i - 19 .. + 19 holds the mouse y (the later row on a shared
// edge), or 9999. The mouse x does not matter.
int32_t Player_Profile_Handle_Mouse(int32_t y0);
// 1 if the mouse y lies within y0 - 19 .. y0 + 38 x 4 + 19, else 0.
int32_t Player_Profile_Check_If_Mouse_Inside(int32_t y0);
// Signs profile id (0..4) in and starts editing its name: "SIGNED IN AS " message, sound
// 1, pending keys discarded, the name kept for a cancel. Returns 0.
int32_t Player_Profile_Start_Name_Edit(int32_t id);
// Puts back the name the edited slot had when editing began (editing goes on); sound 10.
int32_t Player_Profile_Cancel_Name_Edit();
// Takes one typed character and, while editing, applies it: Enter ends editing, saves all
// profiles and shows "WELCOME " + name + "!"; Backspace removes the last character; any
// other character is appended as its UTF-16 code units (two beyond U+FFFF) when the name
// stays within 14 units, a pair whole or not at all; a code beyond U+10FFFF is no character
// and is dropped. Backspace after a pair removes both of its units. Returns 0.
int32_t Read_Keys_Player_Profile();
// Draws the cursor at (x, y), its opacity pulsing with 0.5 + 0.6 sin(phase). Returns 0.
int32_t Player_Profile_Draw_Cursor(float x, float y);
// Draws the cursor image small at the mouse. Nothing calls it. Returns 0.
int32_t Player_Temp_Draw_Mouse();
