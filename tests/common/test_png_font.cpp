/*
 * Checks the bitmap-font text by the image calls it leaves in a recorded frame: which sheet, which
 * cell, where and in what drawing state. The fixture puts test sheets into the four global sheet
 * handles, a test draws inside a frame of its own, and the recorder gives that frame back for
 * comparison. Character lookup, text length and the score number format are checked directly on
 * their return values. The last test lets the font load its real sheets over the test ones.
 */
#include <gtest/gtest.h>

#include "common/png_font.h"
#include "flow/test_font_sheet.h"
#include "platform/video/display.h"
#include "platform/video/draw.h"
#include "platform/video/recorder.h"
#include "support/headless.h"

namespace {

// The sheet handles are globals that some tests release or replace. They are assigned anew before
// each test, so the order of the tests does not matter.
class PngFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_headless();
        FontImg1 = make_test_font_sheet("sheet1");
        FontImg2 = make_test_font_sheet("sheet2");
        FontImg3 = make_test_font_sheet("sheet3");
        FontImg4 = make_test_font_sheet("sheet4");
    }
    // Draws through f in a frame of its own and returns the frame's image calls.
    template <typename F>
    std::vector<DrawCall> frame_of(F f) {
        // The drawing must not present a frame itself: the recorder is asked for the last frame,
        // which would then be the empty one presented here. The calls are copied out, so results
        // of two frames can be held side by side.
        f();
        present_frame();
        std::vector<DrawCall> out;
        for (const DrawCall& c : recorder_last_frame())
            if (c.kind == DrawCall::image_call) out.push_back(c);
        return out;
    }
};

}  // namespace

// Digits take cells 0 to 9, letters 10 to 35, punctuation 36 to 45 and the space 46. Everything
// else gives 0, the same cell as the digit zero, so a caller cannot tell an unknown character from
// '0'. Capitals count as unknown here, which is why text has to be lowered before the lookup. The
// backquote and the brace are the direct neighbours of 'a' and 'z' and test the edges of the
// letter range.
TEST_F(PngFontTest, GlyphLookupTable) {
    struct Case {
        int code, cell;
    };
    const Case cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'z', 35}, {'.', 36}, {',', 37},
                          {':', 38}, {'-', 39}, {'/', 40}, {'(', 41}, {')', 42}, {'+', 43},
                          {'!', 44}, {'?', 45}, {' ', 46}, {'A', 0},  {'Z', 0},  {'\'', 0},
                          {233, 0},  {0, 0},    {8364, 0}, {-1, 0},   {'`', 0},  {'{', 0}};
    for (const Case& c : cases) EXPECT_EQ(PngFont::sortchar(c.code), c.cell) << c.code;
}

// Glyphs are 27 pixels apart times the scale, and x is a glyph centre, not a left edge. Align 0
// puts the first centre on x. Align 1 moves it left by half the text width, to a whole pixel:
// "ABC" is 81 wide, and 100 less 40.5 comes out as 60. The last centre is then 60 + 2 * 27 = 114.
TEST_F(PngFontTest, CentredAndLeftTextGlyphCentres) {
    struct Case {
        const char* text;
        int x, align;
        float scale;
        float first, last;
    };
    const Case cases[] = {{"A", 100, 1, 1.0f, 87.0f, 87.0f},
                          {"AB", 100, 1, 1.0f, 73.0f, 100.0f},
                          {"ABC", 100, 1, 1.0f, 60.0f, 114.0f},
                          {"SAVE AND EXIT?", 420, 1, 1.0f, 231.0f, 582.0f},
                          {"SAVE AND EXIT?", 420, 0, 1.0f, 420.0f, 771.0f},
                          {"ABC", 400, 1, 0.5f, 380.0f, 407.0f},
                          {"GUEST", 352, 0, 1.07f, 352.0f, 352.0f + 108.0f * 1.07f}};
    for (const Case& c : cases) {
        auto g = frame_of([&] { PngFont::DrawString(c.x, 300, c.text, c.align, 1, 2, c.scale); });
        // Spaces count too: each character makes one image call, 14 for "SAVE AND EXIT?".
        ASSERT_EQ(g.size(), std::string(c.text).size()) << c.text;
        EXPECT_FLOAT_EQ(g.front().x, c.first) << c.text;
        EXPECT_FLOAT_EQ(g.back().x, c.last) << c.text;
        // The positions are floats, so a difference of two of them can be slightly off at scales
        // such as 1.07.
        for (size_t i = 1; i < g.size(); ++i) EXPECT_NEAR(g[i].x - g[i - 1].x, 27.0f * c.scale, 1e-4);
        for (const DrawCall& d : g) {
            EXPECT_EQ(d.y, 300.0f);
            EXPECT_EQ(d.img, FontImg2);
            EXPECT_EQ(d.state.scale_x, c.scale);
            EXPECT_EQ(d.state.scale_y, c.scale);
        }
    }
}

TEST_F(PngFontTest, CellsFollowTheLoweredText) {
    auto upper = frame_of([] { PngFont::DrawString(0, 0, "NO MORE MOVES, 1/2!", 1, 1, 3, 1.0f); });
    auto lower = frame_of([] { PngFont::DrawString(0, 0, "no more moves, 1/2!", 1, 1, 3, 1.0f); });
    // For example 'n' is the 14th letter, so 10 + 13 = 23, and the comma is 37.
    const std::vector<int> want = {23, 24, 46, 22, 24, 27, 14, 46, 22, 24,
                                   31, 14, 28, 37, 46, 1,  40, 2,  44};
    ASSERT_EQ(upper.size(), want.size());
    ASSERT_EQ(lower.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(upper[i].cell, want[i]) << i;
        EXPECT_EQ(lower[i].cell, want[i]) << i;
        EXPECT_EQ(upper[i].img, FontImg3);
    }
    // An apostrophe or a character outside the table draws the zero and still advances.
    auto odd = frame_of([] { PngFont::DrawString(10, 0, "I'M\xe9", 0, 1, 2, 1.0f); });
    ASSERT_EQ(odd.size(), 4u);
    EXPECT_EQ(odd[1].cell, 0);
    EXPECT_EQ(odd[3].cell, 0);
    // Three advances of 27 lie before the fourth glyph, the odd apostrophe included. The length
    // below counts all four, 108.
    EXPECT_FLOAT_EQ(odd[3].x, 10.0f + 81.0f);
    EXPECT_EQ(PngFont::Return_len("I'M\xe9", 1.0f), 108.0f);
}

// Sheet numbers outside 1 to 4 fall back to the first sheet.
TEST_F(PngFontTest, SheetChoiceAndDrawingStateLeftBehind) {
    struct Case {
        int fontset;
        ImageHandle* sheet;
    };
    const Case cases[] = {{1, &FontImg1}, {2, &FontImg2}, {3, &FontImg3}, {4, &FontImg4},
                          {0, &FontImg1}, {5, &FontImg1}, {-1, &FontImg1}};
    for (const Case& c : cases) {
        // Blend, alpha and rotation start at values the text must not have, so the checks below
        // pass only if the call sets each of them.
        set_blend(Blend::additive);
        set_alpha(0.25f);
        set_rotation(33.0f);
        auto g = frame_of([&] { PngFont::DrawString(5, 5, "X", 0, -1, c.fontset, 2.0f); });
        ASSERT_EQ(g.size(), 1u);
        EXPECT_EQ(g[0].img, *c.sheet) << c.fontset;
        EXPECT_EQ(g[0].state.blend, Blend::alpha);
        EXPECT_EQ(g[0].state.alpha, 1.0f);
        EXPECT_EQ(g[0].state.rotation, 0.0f);
        EXPECT_EQ(draw_state().blend, Blend::alpha);  // nothing is restored
        // Code that draws after a text inherits its scale and blend and has to set its own.
        EXPECT_EQ(draw_state().scale_x, 2.0f);
    }
    // An empty text draws nothing but still sets the state.
    set_blend(Blend::solid);
    set_scale(3.0f, 3.0f);
    EXPECT_TRUE(frame_of([] { PngFont::DrawString(0, 0, "", 1, 1, 2, 0.5f); }).empty());
    EXPECT_EQ(draw_state().blend, Blend::alpha);
    EXPECT_EQ(draw_state().scale_y, 0.5f);
    EXPECT_EQ(PngFont::Return_len("", 1.0f), 0.0f);
    EXPECT_EQ(PngFont::Return_len("GUEST", 1.07f), 135.0f * 1.07f);
    // Null sheets (no glyph sheets loaded) draw nothing.
    release_image(FontImg2);
    // The handle is cleared as well, since a released one must not be drawn with. Sheet 1 is still
    // loaded, so the empty frame also shows that a missing sheet is not replaced by it.
    FontImg2 = nullptr;
    EXPECT_TRUE(frame_of([] { PngFont::DrawString(0, 0, "ABC", 1, 1, 2, 1.0f); }).empty());
}

// Numbers of up to ten digits are grouped in threes, longer ones stay plain. The sign is not
// counted: -1234567890 has ten digits and gets its commas, -12345678901 does not. -100 guards
// against a comma right after the sign, and INT64_MIN has no positive counterpart in 64 bits, so
// it cannot simply be negated.
TEST_F(PngFontTest, ScoreTextSeparators) {
    struct Case {
        int64_t value;
        const char* text;
    };
    const Case cases[] = {{0, "0"},
                          {999, "999"},
                          {1000, "1,000"},
                          {12345, "12,345"},
                          {123456, "123,456"},
                          {1234567, "1,234,567"},
                          {12345678, "12,345,678"},
                          {123456789, "123,456,789"},
                          {1234567890, "1,234,567,890"},
                          {9999999999LL, "9,999,999,999"},
                          {10000000000LL, "10000000000"},
                          {INT64_MAX, "9223372036854775807"},
                          {-1000, "-1,000"},
                          {-100, "-100"},
                          {-99, "-99"},
                          {-123456789, "-123,456,789"},
                          {-1234567890, "-1,234,567,890"},
                          {-12345678901LL, "-12345678901"},
                          {INT64_MIN, "-9223372036854775808"}};
    for (const Case& c : cases) EXPECT_EQ(Font_Convert_Int_To_String_ScoreFormat(c.value), c.text) << c.value;
}

TEST_F(PngFontTest, InitLoadsFourFilteredStripsOf47Cells) {
    // The shipped sheets, among the built-in files start_headless registers.
    EXPECT_EQ(PngFont::Init(), 0);
    const char* paths[] = {"incbin::gfx/fontset1.png", "incbin::gfx/fontset2.png",
                           "incbin::gfx/fontset3.png", "incbin::gfx/fontset4.png"};
    // Copied after the loading call, so these are the loaded sheets and not the fixture's.
    ImageHandle sheets[] = {FontImg1, FontImg2, FontImg3, FontImg4};
    for (int i = 0; i < 4; ++i) {
        // Stops the test on a null handle, which the next lines would dereference.
        ASSERT_TRUE(sheets[i]) << i;
        EXPECT_EQ(sheets[i]->path, paths[i]);
        // 47 cells match the lookup, whose highest cell is 46 for the space.
        EXPECT_EQ(image_cells(sheets[i]), 47);
        EXPECT_EQ(image_width(sheets[i]), 64);
        EXPECT_EQ(image_height(sheets[i]), 64);
        EXPECT_EQ(sheets[i]->flags, IMAGE_FILTERED);
    }
    auto g = frame_of([] { PngFont::DrawString(0, 0, "?", 0, 1, 4, 1.0f); });
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].cell, 45);
    EXPECT_EQ(g[0].path, "incbin::gfx/fontset4.png");
}
