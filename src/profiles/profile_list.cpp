/*
 * Runs a list of five editable names, one frame at a time: a typed character is applied to the
 * name being edited, the mouse height is turned into a row, and the rows are eased and drawn. The
 * table of names is edited in place, so each keystroke shows in the next drawing, and a single
 * backup string is what a cancel puts back. Starting an edit also switches the current profile,
 * and Enter writes all the profiles to disk. The row under the mouse is passed in by the caller
 * and not kept here.
 */
#include "profiles/profile_list.h"

#include <cstring>

#include "audio/audio.h"
#include "common/easing.h"
#include "common/png_font.h"
#include "flow/news_flash.h"
#include "platform/video/draw.h"
#include "platform/input/input.h"
#include "platform/system/mathdeg.h"

float player_name_x[PROFILE_TABLE_SIZE] = {};           // drawn x of each name
float player_name_x_targ[PROFILE_TABLE_SIZE] = {};      // target of that x
float player_name_scale[PROFILE_TABLE_SIZE] = {};       // drawn scale of each name
float player_name_scale_targ[PROFILE_TABLE_SIZE] = {};  // target of that scale
int32_t edit_name_id = 2;                               // slot being edited
int32_t player_name_edit_active = 0;                    // 1 while editing
std::u16string player_name_push_name;                   // the name before editing
float player_name_curs_alpha = 0.0f;                    // cursor pulse phase, degrees
ImageHandle text_cursor_Image = nullptr;                // the text cursor picture

namespace {
constexpr float PROFILE_EASE = 0.1f;         // part of the gap covered per frame
constexpr float PROFILE_HOVER_SCALE = 1.07f;  // scale of the row under the mouse
constexpr float CURSOR_PHASE_STEP = 3.5f;    // degrees per drawn frame
constexpr float CURSOR_Y_OFFSET = 8.0f;      // cursor below the row's centre
constexpr float MOUSE_CURSOR_SCALE = 0.2f;   // the cursor drawn at the mouse

constexpr int LAST_CODE_POINT = 0x10ffff;    // the last character UTF-16 can hold

// Accepts 0..4 only, although the tables have six entries; edit_name_id is a global, so it is
// checked before it indexes a name.
bool valid_row(int32_t i) { return i >= 0 && i < MAX_PLAYER_PROFILES; }
bool is_high_surrogate(char16_t u) { return u >= 0xd800 && u <= 0xdbff; }
bool is_low_surrogate(char16_t u) { return u >= 0xdc00 && u <= 0xdfff; }
}  // namespace

int32_t create_profile_name_animation_tables() {
    std::memset(player_name_x, 0, sizeof player_name_x);
    std::memset(player_name_x_targ, 0, sizeof player_name_x_targ);
    std::memset(player_name_scale, 0, sizeof player_name_scale);
    std::memset(player_name_scale_targ, 0, sizeof player_name_scale_targ);
    return 0;
}

// Targets are worked out anew each frame, so a name stays centred while it is being typed. A name
// 100 wide around 420 has target 370; from x 0 it moves to 37, then 70.3, which makes the list
// slide in from the left. The width is measured at scale 1, so hovering does not shift the left
// edge.
int32_t Player_Profile_Update_X_Pos(float centreX, int32_t hoverRow) {
    for (int i = 0; i < MAX_PLAYER_PROFILES; ++i) {
        player_name_x_targ[i] =
            centreX - PngFont::Return_len(profile_name_text(player_name_string[i]), 1.0f) / 2;
        player_name_x[i] = Lerp(player_name_x[i], player_name_x_targ[i], PROFILE_EASE);
        player_name_scale_targ[i] = i == hoverRow ? PROFILE_HOVER_SCALE : 1.0f;
        player_name_scale[i] = Lerp(player_name_scale[i], player_name_scale_targ[i], PROFILE_EASE);
    }
    return 0;
}

// The easing step happens in here, so a second call in one frame would double the speed of the
// animation.
int32_t Draw_Player_Profile_Main(float y0, int32_t hoverRow) {
    Player_Profile_Update_X_Pos(PROFILE_LIST_CENTRE_X, hoverRow);
    for (int i = 0; i < MAX_PLAYER_PROFILES; ++i) {
        PngFont::DrawString(static_cast<int>(player_name_x[i]),
                            static_cast<int>(y0 + static_cast<float>(PROFILE_ROW_SPACING * i)),
                            profile_name_text(player_name_string[i]), 0, 1, 2,
                            player_name_scale[i]);
    }
    if (player_name_edit_active && valid_row(edit_name_id)) {
        // Measured at the scale now drawn, so the cursor moves out as the row grows; a width of
        // 100 puts it at x 470.
        float width = PngFont::Return_len(profile_name_text(player_name_string[edit_name_id]),
                                          player_name_scale[edit_name_id]);
        Player_Profile_Draw_Cursor(
            PROFILE_LIST_CENTRE_X + width / 2,
            y0 + CURSOR_Y_OFFSET + static_cast<float>(PROFILE_ROW_SPACING * edit_name_id));
    }
    return 0;
}

int32_t Player_Profile_Handle_Mouse(int32_t y0) {
    int32_t row = PROFILE_NO_ROW;
    int my = mouse_y();
    for (int i = 0; i < MAX_PLAYER_PROFILES; ++i) {
        int centre = y0 + PROFILE_ROW_SPACING * i;
        // Both edges count, so neighbouring bands share one pixel: with y0 165, row 0 covers
        // 146..184 and row 1 covers 184..222. The loop runs on after a match, which gives 184 to
        // row 1.
        if (my >= centre - PROFILE_ROW_HALF_BAND && my <= centre + PROFILE_ROW_HALF_BAND) row = i;
    }
    return row;
}

int32_t Player_Profile_Check_If_Mouse_Inside(int32_t y0) {
    int my = mouse_y();
    // Centre of the last row; with y0 165 it is 317, so the list reaches from 146 to 336.
    int last = y0 + PROFILE_ROW_SPACING * (MAX_PLAYER_PROFILES - 1);
    return my >= y0 - PROFILE_ROW_HALF_BAND && my <= last + PROFILE_ROW_HALF_BAND ? 1 : 0;
}

// There is one backup for all rows, so an edit under way must be cancelled before this is called
// for another row, or its old name is lost. An id outside 0..4 changes nothing.
int32_t Player_Profile_Start_Name_Edit(int32_t id) {
    if (!valid_row(id)) return 0;
    edit_name_id = id;
    player_name_edit_active = 1;
    // Set before the message, which reads the name through the current profile.
    cur_player_profile = id;
    NewsFlash("SIGNED IN AS " + Get_Cur_Player_Profile_Name(), PROFILE_NEWS_FRAMES);
    play_sound_ingame(1);
    // Keys pressed before the click would otherwise be typed into the name.
    flush_keys();
    player_name_push_name = player_name_string[id];
    return 0;
}

// Needs an earlier Player_Profile_Start_Name_Edit: until then the backup holds no slot's name, and
// slot 2 would be overwritten with it. Nothing is saved to disk here.
int32_t Player_Profile_Cancel_Name_Edit() {
    if (valid_row(edit_name_id)) player_name_string[edit_name_id] = player_name_push_name;
    play_sound_ingame(10);
    return 0;
}

int32_t Read_Keys_Player_Profile() {
    // Taken before the editing test, so characters typed while no name is edited are used up and
    // do not wait for the next edit.
    int c = next_typed_char();
    if (!player_name_edit_active || !valid_row(edit_name_id)) return 0;
    std::u16string& name = player_name_string[edit_name_id];
    if (c == KEY_ENTER) {
        // The name is accepted as it stands, even when empty.
        player_name_edit_active = 0;
        Save_All_Player_Profiles();
        play_sound_ingame(2);
        flush_keys();
        NewsFlash("WELCOME " + Get_Cur_Player_Profile_Name() + "!", PROFILE_NEWS_FRAMES);
    } else if (c == KEY_BACKSPACE) {
        // A character of two code units goes whole.
        if (name.size() >= 2 && is_low_surrogate(name.back()) && is_high_surrogate(name[name.size() - 2]))
            name.pop_back();
        // After a pair's second unit has gone above, this removes its first; an empty name is left
        // alone.
        if (!name.empty()) name.pop_back();
    } else if (c > 0 && c <= LAST_CODE_POINT) {
        // Beyond U+FFFF a character is two code units, added only when both fit.
        const size_t units = c > 0xffff ? 2 : 1;
        // At 13 units a single unit still fits but a pair does not. A loaded name may already be
        // longer than 14; it then takes only Backspace until it is short enough.
        if (name.size() + units <= PROFILE_NAME_TYPED_LIMIT) {
            if (units == 2) {
                // U+1F600 less 0x10000 is 0xf600: its upper bits give 0xd83d here, its low ten
                // bits 0xde00 on the next line.
                name.push_back(static_cast<char16_t>(0xd800 + ((c - 0x10000) >> 10)));
                name.push_back(static_cast<char16_t>(0xdc00 + ((c - 0x10000) & 0x3ff)));
            } else {
                name.push_back(static_cast<char16_t>(c));
            }
            play_sound_ingame_cursormove_painting(0);
        }
    }
    return 0;
}

int32_t Player_Profile_Draw_Cursor(float x, float y) {
    player_name_curs_alpha += CURSOR_PHASE_STEP;
    // The sum swings from -0.1 to 1.1, so the clamps below hold the cursor briefly at fully clear
    // and fully opaque. At 3.5 degrees a call, one pulse takes about 103 calls.
    float a = 0.5f + 0.6f * static_cast<float>(sin_deg(player_name_curs_alpha));
    if (a < 0.0f) a = 0.0f;
    if (a > 1.0f) a = 1.0f;
    // Scale, rotation, alpha and blend stay as set here; whatever is drawn next must set its own.
    set_scale(1.0f, 1.0f);
    set_rotation(0.0f);
    set_alpha(a);
    set_blend(Blend::additive);
    draw_image(text_cursor_Image, x, y);
    return 0;
}

int32_t Player_Temp_Draw_Mouse() {
    set_scale(MOUSE_CURSOR_SCALE, MOUSE_CURSOR_SCALE);
    set_rotation(0.0f);
    set_alpha(1.0f);
    set_blend(Blend::additive);
    draw_image(text_cursor_Image, static_cast<float>(mouse_x()), static_cast<float>(mouse_y()));
    return 0;
}
