/*
 * Drives the profile list of the sign-in page with simulated mouse and keyboard input, then checks
 * the global name tables, the recorded image calls, the news flash and the saved file. Input only
 * queues up until sign_in_page_frame runs, and a frame takes one typed character, so a test runs
 * as many frames as it typed characters. Images can be read back through calls_of once
 * present_frame has ended the frame. The tables are globals shared by the tests, so the fixture
 * sets them up again for each one, in a fresh working folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/png_font.h"
#include "flow/news_flash.h"
#include "flow/test_font_sheet.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "platform/video/recorder.h"
#include "profiles/profile_list.h"
#include "profiles/temp_folder.h"
#include "startup/startup_globals.h"
#include "support/headless.h"

namespace {

// The y of row 0. Rows follow every 38, at 165, 203, 241, 279 and 317, and these are the heights
// the tests click at.
constexpr int LIST_Y0 = 165;

// One frame of the title screen's sign-in page, as that page runs it.
void sign_in_page_frame() {
    // Keys come before the click, so a character read in the same frame still goes to the row
    // edited until then.
    Read_Keys_Player_Profile();
    int32_t row = Player_Profile_Handle_Mouse(LIST_Y0);
    if (Player_Profile_Check_If_Mouse_Inside(LIST_Y0) == 1) {
        // The hit count is read only when the mouse is inside the list, because reading it clears
        // it; a click elsewhere stays for other readers.
        if (mouse_hits(MOUSE_LEFT) >= 1 && row >= 0 && row < MAX_PLAYER_PROFILES) {
            // An edit in progress is undone before the next begins, so the row left behind shows
            // its confirmed name again.
            if (player_name_edit_active) Player_Profile_Cancel_Name_Edit();
            Player_Profile_Start_Name_Edit(row);
        }
    }
    // The row under the mouse is passed on because the drawing also sets the scale targets: the
    // hovered name grows, the others go back to 1.
    Draw_Player_Profile_Main(static_cast<float>(LIST_Y0), row);
    present_frame();
}

// Moves first, so that the click falls on the new position. Press and release both happen before
// the next frame, which still sees the click because hits are counted.
void click_at(int x, int y) {
    input_mouse_move(x, y);
    input_mouse_button(MOUSE_LEFT, true);
    input_mouse_button(MOUSE_LEFT, false);
}

// Only queues the characters; nothing reaches a name until frames are run.
void type(const std::u16string& text) {
    for (char16_t c : text) input_typed_char(c);
}

// Image calls of the last frame drawn with img.
std::vector<DrawCall> calls_of(ImageHandle img) {
    std::vector<DrawCall> out;
    // Glyphs and cursor are told apart by image handle alone, which is why the fixture makes a
    // separate image for each.
    for (const DrawCall& c : recorder_last_frame())
        if (c.kind == DrawCall::image_call && c.img == img) out.push_back(c);
    return out;
}

class ProfileList : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so without a folder no test goes on
    // to save files somewhere else.
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        start_headless();
        g_save_dir = "";
        FontImg2 = make_test_font_sheet("sheet2");
        std::vector<uint8_t> px(32 * 32 * 4, 255);
        text_cursor_Image = make_image(32, 32, px, false, IMAGE_FILTERED, "cursor");
        Init_Player_Profile();
    }
    // As a member it is built before SetUp and destroyed after the test, so bare file names lie in
    // the temporary folder throughout.
    TempFolder folder;
};

}  // namespace

TEST_F(ProfileList, TablesBeforeAndAfterTheFirstFrame) {
    for (int i = 0; i < MAX_PLAYER_PROFILES; ++i) {
        EXPECT_EQ(player_name_x[i], 0.0f);
        EXPECT_EQ(player_name_x_targ[i], 0.0f);
        EXPECT_EQ(player_name_scale[i], 1.0f);
        EXPECT_EQ(player_name_scale_targ[i], 1.0f);
    }
    EXPECT_EQ(edit_name_id, 2);
    EXPECT_EQ(player_name_edit_active, 0);
    input_mouse_move(400, 500);  // over no row
    sign_in_page_frame();
    // Names are centred on 420 at 13.5 to each side per character: GUEST has 5, so 420 - 67.5 =
    // 352.5, and the seven characters of EMPTY 1 give 325.5.
    EXPECT_EQ(player_name_x_targ[0], 352.5f);
    // A frame covers a tenth of the remaining way, so the first step from 0 reaches 35.25.
    EXPECT_FLOAT_EQ(player_name_x[0], 35.25f);
    for (int i = 1; i < MAX_PLAYER_PROFILES; ++i) {
        EXPECT_EQ(player_name_x_targ[i], 325.5f);
        EXPECT_FLOAT_EQ(player_name_x[i], 32.55f);
        EXPECT_EQ(player_name_scale[i], 1.0f);
    }
    // Entry 5 lies past the five profiles: it stays at zero, even its scale, which starts at 1 for
    // the real rows.
    EXPECT_EQ(player_name_x[5], 0.0f);
    EXPECT_EQ(player_name_scale[5], 0.0f);
    // Rows 38 apart; each name left-aligned on its truncated x, glyph sheet 2.
    std::vector<DrawCall> glyphs = calls_of(FontImg2);
    // Five glyphs for GUEST and seven for each of the four EMPTY names; the space counts as a
    // glyph too.
    ASSERT_EQ(glyphs.size(), 5u + 4u * 7u);
    EXPECT_EQ(glyphs[0].x, 35.0f);
    EXPECT_EQ(glyphs[0].y, 165.0f);
    EXPECT_EQ(glyphs[0].cell, PngFont::sortchar('g'));
    EXPECT_EQ(glyphs[5].x, 32.0f);
    EXPECT_EQ(glyphs[5].y, 203.0f);
    EXPECT_EQ(glyphs.back().y, 317.0f);
    EXPECT_EQ(glyphs.back().cell, 4);
    EXPECT_TRUE(calls_of(text_cursor_Image).empty());  // no cursor while nobody edits
    // A name comes within a pixel of its place after 56 frames.
    for (int f = 1; f < 56; ++f) sign_in_page_frame();
    // The distance left is 352.5 * 0.9^56, about 0.97; one frame earlier it is still about 1.07.
    EXPECT_NEAR(player_name_x[0], 352.5f, 1.0f);
}

TEST_F(ProfileList, MouseBandsFollowTheYOnly) {
    struct Case {
        int y, row, inside;
    };
    // A row reaches 19 above and below its y. 184 is 19 from both 165 and 203 and goes to the
    // lower row; 336 is 19 below the last row, has no row after it, and stays with row 4.
    const Case cases[] = {{145, PROFILE_NO_ROW, 0}, {146, 0, 1}, {165, 0, 1}, {183, 0, 1},
                          {184, 1, 1},              {222, 2, 1}, {317, 4, 1}, {336, 4, 1},
                          {337, PROFILE_NO_ROW, 0}, {0, PROFILE_NO_ROW, 0}};
    for (const Case& c : cases) {
        for (int x : {0, 420, 799}) {
            input_mouse_move(x, c.y);
            EXPECT_EQ(Player_Profile_Handle_Mouse(LIST_Y0), c.row) << c.y;
            EXPECT_EQ(Player_Profile_Check_If_Mouse_Inside(LIST_Y0), c.inside) << c.y;
        }
    }
}

TEST_F(ProfileList, HoveredNameGrowsAndShrinksBack) {
    input_mouse_move(10, 241);
    sign_in_page_frame();
    EXPECT_EQ(player_name_scale_targ[2], 1.07f);
    EXPECT_FLOAT_EQ(player_name_scale[2], 1.007f);
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(player_name_scale_targ[i], 1.0f);
    for (int f = 1; f < 10; ++f) sign_in_page_frame();
    // After ten frames the scale is 1 + 0.07 * (1 - 0.9^10), about 1.0456.
    EXPECT_NEAR(player_name_scale[2], 1.0456f, 1e-4f);
    input_mouse_move(10, 500);
    sign_in_page_frame();
    EXPECT_EQ(player_name_scale_targ[2], 1.0f);
    EXPECT_LT(player_name_scale[2], 1.0456f);
    EXPECT_GT(player_name_scale[2], 1.0f);
}

TEST_F(ProfileList, ClickSignsInTypingEditsEnterSaves) {
    click_at(600, 241);
    sign_in_page_frame();
    EXPECT_EQ(cur_player_profile, 2);
    EXPECT_EQ(player_name_edit_active, 1);
    EXPECT_EQ(g_news_flash_string, "SIGNED IN AS EMPTY 2");
    EXPECT_EQ(g_news_flash_timer, 260);
    // The cursor stands after the name at its scale, 8 below the row.
    std::vector<DrawCall> cursor = calls_of(text_cursor_Image);
    ASSERT_EQ(cursor.size(), 1u);
    // The click also hovers row 2, so its scale is 1.007 by now and the cursor stands near 420 +
    // 94.5 * 1.007 = 515.16, not at the unscaled 514.5.
    EXPECT_NEAR(cursor[0].x, 420.0f + 13.5f * 7 * player_name_scale[2], 1e-3);
    EXPECT_EQ(cursor[0].y, 165.0f + 8.0f + 76.0f);
    EXPECT_EQ(cursor[0].state.blend, Blend::additive);
    // The pulse has advanced by one step of 3.5 degrees, which gives an alpha of about 0.537.
    EXPECT_NEAR(cursor[0].state.alpha, 0.5 + 0.6 * std::sin(3.5 * M_PI / 180.0), 1e-6);

    // Characters typed before the click were flushed; now seven Backspaces and a name.
    for (int i = 0; i < 8; ++i) input_typed_char(KEY_BACKSPACE);  // one more than needed
    type(u"Zo\u00e9");
    // Seven frames empty EMPTY 2 and the eighth Backspace finds nothing to remove; the three
    // letters are still waiting in the queue.
    for (int f = 0; f < 8; ++f) sign_in_page_frame();
    EXPECT_TRUE(player_name_string[2].empty());  // one character a frame
    for (int f = 0; f < 3; ++f) sign_in_page_frame();
    EXPECT_EQ(player_name_string[2], u"Zo\u00e9");
    EXPECT_EQ(player_name_x_targ[2], 420.0f - 13.5f * 3);

    input_typed_char(KEY_ENTER);
    input_typed_char('Q');  // discarded by the flush after Enter
    sign_in_page_frame();
    EXPECT_EQ(player_name_edit_active, 0);
    // The news flash is a byte string, so the e with an accent is the single byte E9 there, while
    // the name holds it as a UTF-16 unit.
    EXPECT_EQ(g_news_flash_string, "WELCOME Zo\xe9!");
    sign_in_page_frame();
    EXPECT_EQ(player_name_string[2], u"Zo\u00e9");
    EXPECT_TRUE(calls_of(text_cursor_Image).empty());
    // The file holds the confirmed name, the character of code 233 as the value 233.
    Bytes expect;
    put_record(expect, u"GUEST", 0, 0.0);
    put_record(expect, u"EMPTY 1", 0, 0.0);
    put_record(expect, u"Zo\u00e9", 0, 0.0);
    put_record(expect, u"EMPTY 3", 0, 0.0);
    put_record(expect, u"EMPTY 4", 0, 0.0);
    // Enter alone writes the file, and it writes all five records, not just the edited one.
    EXPECT_EQ(read_file(PROFILES_FILE_NAME), expect);
}

TEST_F(ProfileList, NamesStopGrowingAtFourteenCharacters) {
    click_at(0, 165);
    sign_in_page_frame();
    type(u"ABCDEFGHIJKLMNOP");  // GUEST + 16 letters
    // GUEST leaves room for nine letters, A to I. The other seven are still taken from the queue,
    // one a frame, and dropped.
    for (int f = 0; f < 16; ++f) sign_in_page_frame();
    EXPECT_EQ(player_name_string[0], u"GUESTABCDEFGHI");
    // A longer name from the file is shown whole and can only be shortened.
    player_name_string[0] = u"A NAME FROM THE FILE";
    type(u"X");
    input_typed_char(KEY_BACKSPACE);
    // The first frame refuses the X because the 20 characters are already over the limit; the
    // second removes the final E.
    for (int f = 0; f < 2; ++f) sign_in_page_frame();
    EXPECT_EQ(player_name_string[0], u"A NAME FROM THE FIL");
    EXPECT_EQ(calls_of(FontImg2).size(), 19u + 4u * 7u);
}

TEST_F(ProfileList, EmptyNameConfirmedSavesEmptyAndWelcomesNobody) {
    click_at(0, 203);
    sign_in_page_frame();
    for (int i = 0; i < 10; ++i) input_typed_char(KEY_BACKSPACE);
    // Seven Backspaces empty the name and the last three do nothing.
    for (int f = 0; f < 10; ++f) sign_in_page_frame();
    EXPECT_TRUE(player_name_string[1].empty());
    EXPECT_EQ(player_name_x_targ[1], 420.0f);
    input_typed_char(KEY_ENTER);
    sign_in_page_frame();
    EXPECT_EQ(g_news_flash_string, "WELCOME !");
    // A record takes 16 bytes plus 4 per character: 36 for GUEST and 44 for each EMPTY name make
    // 212, and the seven missing characters take off 28.
    EXPECT_EQ(read_file(PROFILES_FILE_NAME).size(), 212u - 28u);
}

TEST_F(ProfileList, ClickingWhileEditingUndoesTheUnconfirmedName) {
    click_at(0, 279);  // row 3
    sign_in_page_frame();
    type(u"XY");
    sign_in_page_frame();
    sign_in_page_frame();
    EXPECT_EQ(player_name_string[3], u"EMPTY 3XY");
    // Clicking the same row puts the name back and goes on editing it.
    click_at(0, 279);
    // One frame both undoes the XY and starts the new edit, so the flash shows the restored name.
    sign_in_page_frame();
    EXPECT_EQ(player_name_string[3], u"EMPTY 3");
    EXPECT_EQ(player_name_edit_active, 1);
    EXPECT_EQ(edit_name_id, 3);
    EXPECT_EQ(g_news_flash_string, "SIGNED IN AS EMPTY 3");
    type(u"Z");
    sign_in_page_frame();
    // Another row: row 3's change is undone and row 4 becomes the current profile.
    click_at(0, 317);
    sign_in_page_frame();
    // The Z was already in the name when the click on row 4 came, so this shows that the text is
    // put back and not merely left unread.
    EXPECT_EQ(player_name_string[3], u"EMPTY 3");
    EXPECT_EQ(cur_player_profile, 4);
    EXPECT_EQ(edit_name_id, 4);
    EXPECT_EQ(Get_Cur_Player_Profile_Name(), "EMPTY 4");
    EXPECT_FALSE(file_exists(PROFILES_FILE_NAME));  // nothing was confirmed
}

TEST_F(ProfileList, ClicksOutsideTheListAreNotTaken) {
    click_at(400, 337);
    sign_in_page_frame();
    EXPECT_EQ(player_name_edit_active, 0);
    EXPECT_EQ(mouse_hits(MOUSE_LEFT), 1);  // still pending for another reader
    click_at(400, 145);
    sign_in_page_frame();
    // One and not two: the check above cleared the first click by reading it, and this one lies a
    // pixel above the list.
    EXPECT_EQ(mouse_hits(MOUSE_LEFT), 1);
    EXPECT_EQ(cur_player_profile, 0);
}

TEST_F(ProfileList, TypingWhileNobodyEditsIsConsumedOneAFrame) {
    type(u"ABC");
    input_mouse_move(0, 500);
    sign_in_page_frame();
    sign_in_page_frame();
    // Two frames took A and B, so C is next in the queue.
    EXPECT_EQ(next_typed_char(), 'C');
    // None of the starting names contains an A, so finding one would mean that a typed letter got
    // in.
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) EXPECT_EQ(player_name_string[p].find(u'A'), std::u16string::npos);
}

TEST_F(ProfileList, CursorPulseIsClampedAndNeverReset) {
    // Editing is switched on by hand, without a click, so that the drawing alone moves the pulse.
    player_name_edit_active = 1;
    edit_name_id = 0;
    std::vector<float> alphas;
    // 103 steps of 3.5 degrees make 360.5, just over a full turn, so the pulse passes both its top
    // and its bottom.
    for (int f = 0; f < 103; ++f) {
        Draw_Player_Profile_Main(165.0f, PROFILE_NO_ROW);
        present_frame();
        std::vector<DrawCall> c = calls_of(text_cursor_Image);
        ASSERT_EQ(c.size(), 1u);
        alphas.push_back(c[0].state.alpha);
    }
    EXPECT_FLOAT_EQ(player_name_curs_alpha, 103 * 3.5f);
    // Unclamped, 0.5 + 0.6 * sin would run from -0.1 to 1.1, so exact ends of 0 and 1 show the
    // clamp at work.
    EXPECT_EQ(*std::max_element(alphas.begin(), alphas.end()), 1.0f);
    EXPECT_EQ(*std::min_element(alphas.begin(), alphas.end()), 0.0f);
    // Drawn at the mouse, small, for nobody's use.
    input_mouse_move(123, 456);
    Player_Temp_Draw_Mouse();
    present_frame();
    std::vector<DrawCall> m = calls_of(text_cursor_Image);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].x, 123.0f);
    EXPECT_EQ(m[0].y, 456.0f);
    EXPECT_EQ(m[0].state.scale_x, 0.2f);
    EXPECT_EQ(m[0].state.blend, Blend::additive);
}

// A character beyond U+FFFF is typed as its two UTF-16 code units, as the name is kept and
// saved: the limit counts units, a pair that does not fit whole is not added, and
// Backspace takes a pair whole.
TEST_F(ProfileList, CharactersBeyondUFFFFAreTypedAsTwoCodeUnits) {
    constexpr int GRIN = 0x1f600;  // U+1F600, the units D83D DE00
    const std::u16string grin = u"\U0001F600";
    // The units follow from 1F600 - 10000 = F600: its upper bits 3D are added to D800 and its
    // lower ten bits 200 to DE00.
    ASSERT_EQ(grin, std::u16string({char16_t(0xd83d), char16_t(0xde00)}));
    // The limit is 14 units: 12 letters and a pair fit exactly, while after 13 letters the pair is
    // dropped whole and a following N still takes the last place.
    const struct {
        const char* name;
        std::u16string before;
        // Whole character codes, wider than one unit, as the input queue takes them.
        std::vector<int> typed;
        std::u16string after;
    } cases[] = {
        {"a pair appended", u"GUEST", {GRIN}, u"GUEST" + grin},
        {"a pair that fits exactly", u"ABCDEFGHIJKL", {GRIN}, u"ABCDEFGHIJKL" + grin},
        {"a pair one unit short of room, then a letter", u"ABCDEFGHIJKLM", {GRIN, 'N'}, u"ABCDEFGHIJKLMN"},
        {"a pair at the limit", u"ABCDEFGHIJKLMN", {GRIN}, u"ABCDEFGHIJKLMN"},
        {"the last character below the pairs", u"A", {0xffff}, u"A\uffff"},
        {"the last character of all", u"A", {0x10ffff}, std::u16string(u"A") + u"\U0010FFFF"},
        {"beyond U+10FFFF: no character", u"A", {0x110000, 0x1fffff}, u"A"},
        {"Backspace after a pair", u"AB", {GRIN, KEY_BACKSPACE}, u"AB"},
        {"Backspace after two pairs, then a letter", u"A", {GRIN, GRIN, KEY_BACKSPACE, 'C'}, u"A" + grin + u"C"},
        {"Backspace after a letter after a pair", u"A", {GRIN, 'B', KEY_BACKSPACE}, u"A" + grin},
        {"Backspace after a lone low unit from the file", u"A\xde00", {KEY_BACKSPACE}, u"A"},
        {"Backspace after a lone high unit from the file", u"A\xd83d", {KEY_BACKSPACE}, u"A"},
        {"Backspace after a low unit whose unit before is not high", u"\xde00\xde00", {KEY_BACKSPACE}, u"\xde00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Init_Player_Profile();
        click_at(0, 165);
        sign_in_page_frame();
        // Set after the sign-in, so that the edit works on this name and not on GUEST. It also
        // allows lone halves of a pair, which typing does not produce.
        player_name_string[0] = c.before;
        for (int code : c.typed) input_typed_char(code);
        // A character typed as a pair is one entry in the queue, so it needs one frame and not
        // two.
        for (size_t f = 0; f < c.typed.size(); ++f) sign_in_page_frame();
        EXPECT_EQ(player_name_string[0], c.after);
        input_typed_char(KEY_ENTER);
        sign_in_page_frame();
        ASSERT_EQ(player_name_edit_active, 0);
        // Saved as its code units and loaded back the same.
        const Bytes file = read_file(PROFILES_FILE_NAME);
        Bytes record;
        put_int(record, static_cast<int32_t>(c.after.size()));
        for (char16_t u : c.after) put_int(record, u);
        // Must hold before the next check, which would otherwise build a range past the end of the
        // file's bytes.
        ASSERT_GE(file.size(), record.size());
        // Row 0 is saved first, so the file begins with its length and units; level and score are
        // not compared here.
        EXPECT_EQ(Bytes(file.begin(), file.begin() + static_cast<long>(record.size())), record);
        // A different name in memory makes sure that the one checked next really came from the
        // file.
        player_name_string[0] = u"OTHER";
        Load_All_Player_Profiles();
        EXPECT_EQ(player_name_string[0], c.after);
    }
}

TEST_F(ProfileList, NamesBeyondTheFontAreDrawnAsOneGlyphEach) {
    player_name_string[0] = u"A\u20acB";
    EXPECT_EQ(Get_Cur_Player_Profile_Name(), std::string("A") + NO_GLYPH_CHAR + "B");
    Draw_Player_Profile_Main(165.0f, PROFILE_NO_ROW);
    present_frame();
    // The euro sign counts as one character in the width, so the name starts at 420 - 40.5 =
    // 379.5.
    EXPECT_EQ(player_name_x_targ[0], 420.0f - 13.5f * 3);
    std::vector<DrawCall> g = calls_of(FontImg2);
    ASSERT_GE(g.size(), 3u);
    // Row 0 is drawn first, so glyph 1 is the euro sign, shown with the cell that stands in for
    // characters the font lacks.
    EXPECT_EQ(g[1].cell, 0);
}
