// The pictures of the board and the heads-up display, read through the embedded store:
// PNG header facts, strip layouts and the measurable facts the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/image.h"
#include "platform/files/store.h"
#include "platform/files/stream.h"

namespace {

constexpr int RGB = 2;   // PNG colour type: truecolour
constexpr int RGBA = 6;  // PNG colour type: truecolour with alpha

// What the header of one file must say; load() fills the matching fields of Png from the file
// itself.
struct PictureSpec {
    std::string name;
    int width;
    int height;
    int colour_type;
};

// A picture added here also changes the total that the first test expects.
std::vector<PictureSpec> board_pictures() {
    std::vector<PictureSpec> v;
    // The sizes are whole numbers of 64 px cells: 1920 x 320 is 30 across and 5 down, 1920 x 64 a
    // single row of 30.
    for (int s = 1; s <= 3; ++s)
        for (int c = 1; c <= 5; ++c) {
            std::string dir = "gfx/blocks/Set" + std::to_string(s) + "/block" + std::to_string(c);
            v.push_back({dir + "Idle.png", 1920, 320, RGBA});
            v.push_back({dir + "special.png", 1920, 64, RGBA});
        }
    v.push_back({"gfx/blocks/block_explosion.png", 64, 64, RGB});
    v.push_back({"gfx/blockselect.png", 48, 48, RGB});
    for (int k = 1; k <= 8; ++k) v.push_back({"gfx/glow/glow" + std::to_string(k) + ".png", 64, 64, RGB});
    for (int k = 1; k <= 7; ++k)
        v.push_back({"gfx/arena_frame_" + std::to_string(k) + ".png", 576, 512, RGBA});
    v.push_back({"gfx/ArenaBackLayer.png", 376, 84, RGB});
    for (const char* m : {"meter", "meterfull", "meterempty", "meterearth"})
        v.push_back({std::string("gfx/meter/") + m + ".png", 128, 128, RGBA});
    v.push_back({"gfx/twirl1.png", 128, 128, RGB});
    v.push_back({"gfx/twirl_score.png", 128, 128, RGB});
    v.push_back({"gfx/fonts/score.png", 640, 128, RGBA});
    v.push_back({"gfx/fonts/text_cursor.png", 32, 32, RGB});
    // 3008 px is 47 cells of 64 px.
    for (int k = 1; k <= 4; ++k) v.push_back({"gfx/fontset" + std::to_string(k) + ".png", 3008, 64, RGBA});
    for (const char* t : {"excellent", "bonus", "combo", "cleared", "failed", "glint", "area", "level",
                          "nomoremoves"}) {
        v.push_back({std::string("gfx/texts/") + t + ".png", 256, 128, RGBA});
        v.push_back({std::string("gfx/texts/") + t + "_blur.png", 256, 128, RGBA});
    }
    v.push_back({"gfx/texts/highscore_text.png", 104, 22, RGB});
    v.push_back({"gfx/mousehand.png", 1024, 64, RGBA});
    v.push_back({"gfx/trailparticle.png", 16, 16, RGB});
    for (int k = 1; k <= 4; ++k) v.push_back({"gfx/particle_star_" + std::to_string(k) + ".png", 32, 32, RGB});
    for (const char* c : {"r", "g", "b"}) v.push_back({std::string("gfx/rgb/rgb_") + c + ".png", 64, 64, RGB});
    return v;
}

// PNG stores its numbers with the high byte first. The bytes are widened before the shift, because
// a top byte of 128 or more would not fit a signed int once moved up 24 bits. Example: 00 00 07 80
// gives 7 * 256 + 128 = 1920.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Holds two separate readings of one file: the header fields and chunk names that load() parses by
// hand, and the pixels from the game's decoder. The -1 defaults differ from the valid value 0, so
// a file without a readable IHDR cannot pass for a non-interlaced one.
struct Png {
    std::vector<unsigned char> bytes;
    int width = 0, height = 0, bit_depth = 0, colour_type = -1, interlace = -1;
    std::vector<std::string> chunks;
    PixelBytes rgba;  // decoded, 4 bytes a pixel
    bool decoded = false;

    // No bounds check here or in ch(): the caller must have seen decoded true and keep x and y
    // inside the picture. In a picture 64 wide, the alpha of (1, 1) is byte (64 + 1) * 4 + 3 =
    // 263.
    int a(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
    int ch(int x, int y, int c) const { return rgba[(size_t(y) * width + x) * 4 + c]; }
    // Looks at colour only; alpha plays no part.
    bool black(int x, int y) const { return ch(x, y, 0) == 0 && ch(x, y, 1) == 0 && ch(x, y, 2) == 0; }
};

// Reads a picture the way the game does: "incbin::" + name from the embedded store.
Png load(const std::string& name) {
    // Done on each load, so a test does not depend on another one having run before it.
    register_embedded_assets();
    Png png;
    std::unique_ptr<Stream> s = open_stream("incbin::" + name, StreamMode::read);
    // A missing picture comes back as an empty Png with decoded false; the tests report it through
    // bytes or decoded.
    if (!s) return png;
    unsigned char buf[65536];
    int n;
    while ((n = s->read(buf, sizeof buf)) > 0) png.bytes.insert(png.bytes.end(), buf, buf + n);
    const auto& b = png.bytes;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8 of the signature plus one whole IHDR chunk: 4 length, 4 type, 13 data and
    // 4 checksum.
    if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin())) return png;
    size_t pos = 8;
    // A chunk takes 12 bytes besides its data (length, type, checksum), so IHDR at 8 leads to the
    // next chunk at 8 + 12 + 13 = 33. The checksums are stepped over, not verified here.
    while (pos + 12 <= b.size()) {
        uint32_t len = be32(&b[pos]);
        std::string type(reinterpret_cast<const char*>(&b[pos + 4]), 4);
        // A chunk that runs past the end of the file is not listed, so a cut-off picture lacks
        // IEND as its last name and fails the first test.
        if (pos + 12 + len > b.size()) break;
        png.chunks.push_back(type);
        // The data begins 8 bytes into the chunk: width, height, bit depth, colour type,
        // compression, filter, interlace. The two bytes at 18 and 19 are not kept.
        if (type == "IHDR" && len == 13) {
            png.width = int(be32(&b[pos + 8]));
            png.height = int(be32(&b[pos + 12]));
            png.bit_depth = b[pos + 16];
            png.colour_type = b[pos + 17];
            png.interlace = b[pos + 20];
        }
        pos += 12 + len;
    }
    int w = 0, h = 0;
    bool alpha = false;
    // The decoder's size must agree with the header's, because a() and ch() use png.width as the
    // row length of the decoded pixels.
    png.decoded = decode_png(b.data(), b.size(), w, h, png.rgba, alpha) && w == png.width &&
                  h == png.height;
    return png;
}

// Alpha channel of a cell of a strip, row by row.
std::vector<uint8_t> cell_alpha(const Png& p, int cell, int cw = 64, int chh = 64) {
    // Cells are numbered along the rows, top row first. In a strip 1920 wide, cell 36 lies at
    // column 36 % 30 = 6 and row 36 / 30 = 1, so its corner is (384, 64).
    int across = p.width / cw;
    int ox = (cell % across) * cw, oy = (cell / across) * chh;
    std::vector<uint8_t> out;
    for (int y = 0; y < chh; ++y)
        for (int x = 0; x < cw; ++x) out.push_back(uint8_t(p.a(ox + x, oy + y)));
    return out;
}

// Counts pixels that are not fully transparent, however faint; a 64 x 64 cell can reach 4096.
int cell_ink(const Png& p, int cell, int cw = 64, int chh = 64) {
    int n = 0;
    for (uint8_t v : cell_alpha(p, cell, cw, chh)) n += v > 0;
    return n;
}

// Bounding box of pixels whose alpha reaches min_alpha, inside a cell.
struct Box {
    // The minima start above any picture coordinate and the maxima below, so the first pixel found
    // sets all four. The edges are inclusive: the width is x1 - x0 + 1.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};
// The box is relative to (ox, oy), so boxes of different cells compare directly. min_alpha 1 takes
// in the faintest edge, 128 only the firmer outline.
Box ink_box(const Png& p, int ox, int oy, int w, int h, int min_alpha) {
    Box b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (p.a(ox + x, oy + y) >= min_alpha) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Average difference per pixel on the 0 to 255 scale. Both lists must have the same length and
// must not be empty, since the loop and the division use the size of a.
double mean_abs_diff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i) s += std::abs(int(a[i]) - int(b[i]));
    return s / double(a.size());
}

std::string block_strip(int set, int colour, const char* kind) {
    return "gfx/blocks/Set" + std::to_string(set) + "/block" + std::to_string(colour) + kind + ".png";
}

}  // namespace

TEST(BoardPictures, EveryFileIsAPlainPngOfItsSizeAndColourType) {
    auto specs = board_pictures();
    // Keeps the list from shrinking unnoticed: 30 block strips, 18 texts, 8 glows, 7 frames, and
    // 25 others.
    ASSERT_EQ(specs.size(), 88u);
    for (const auto& spec : specs) {
        SCOPED_TRACE(spec.name);
        Png p = load(spec.name);
        ASSERT_FALSE(p.bytes.empty()) << "not in the embedded store";
        // front() and back() below need at least one chunk.
        ASSERT_FALSE(p.chunks.empty());
        EXPECT_EQ(p.chunks.front(), "IHDR");
        EXPECT_EQ(p.chunks.back(), "IEND");
        EXPECT_EQ(p.width, spec.width);
        EXPECT_EQ(p.height, spec.height);
        EXPECT_EQ(p.bit_depth, 8);
        EXPECT_EQ(p.colour_type, spec.colour_type);
        EXPECT_EQ(p.interlace, 0);
        // Without a palette or a tRNS chunk, the colour type alone decides whether a picture has
        // transparency: RGB files have none, RGBA files carry it per pixel.
        EXPECT_EQ(std::count(p.chunks.begin(), p.chunks.end(), "PLTE"), 0);
        EXPECT_EQ(std::count(p.chunks.begin(), p.chunks.end(), "tRNS"), 0);
        EXPECT_TRUE(p.decoded);
    }
}

TEST(BoardPictures, BlockStripsHaveTheirCellsOneOutlineAndTheirTints) {
    // Indexed [set - 1][colour - 1], then red, green, blue. The fifth entries of sets 1 and 2 are
    // equal because those two strips are the same file.
    const int tints[3][5][3] = {
        {{32, 168, 197}, {91, 176, 25}, {184, 31, 89}, {209, 147, 33}, {34, 46, 207}},
        {{32, 129, 197}, {25, 176, 95}, {184, 31, 137}, {209, 170, 33}, {34, 46, 207}},
        {{177, 177, 177}, {176, 25, 137}, {54, 54, 54}, {212, 206, 17}, {0, 170, 239}},
    };
    // The alpha of this strip is the reference for all the others. The comparison runs over the
    // size of p, so it relies on equal picture sizes, which the first test checks.
    Png first = load(block_strip(1, 1, "Idle"));
    ASSERT_TRUE(first.decoded);
    for (int s = 1; s <= 3; ++s)
        for (int c = 1; c <= 5; ++c) {
            SCOPED_TRACE(block_strip(s, c, "Idle"));
            Png p = load(block_strip(s, c, "Idle"));
            ASSERT_TRUE(p.decoded);
            // One alpha channel for all fifteen strips.
            bool same_alpha = true;
            // Alpha is the fourth byte of a pixel, hence the start at 3 and the step of 4.
            for (size_t i = 3; i < p.rgba.size(); i += 4) same_alpha &= p.rgba[i] == first.rgba[i];
            EXPECT_TRUE(same_alpha);
            // Drawn cells carry art; the unused cells are fully transparent.
            for (int k = 0; k < 150; ++k) {
                // With 30 cells a row, the first three rows and cells 90 to 105 are drawn, then
                // cells 120 to 135. That leaves 106 to 119 and 136 to 149 blank, 28 cells in all.
                bool drawn = k < 106 || (k >= 120 && k < 136);
                if (drawn)
                    EXPECT_GT(cell_ink(p, k), 500) << "cell " << k;
                else
                    EXPECT_EQ(cell_ink(p, k), 0) << "cell " << k;
            }
            // Tint: the median colour of the fully opaque pixels of cell 0.
            std::vector<int> chan[3];
            // Half-transparent edge pixels are left out, so that only the body of the block
            // decides the median.
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    if (p.a(x, y) == 255)
                        for (int i = 0; i < 3; ++i) chan[i].push_back(p.ch(x, y, i));
            ASSERT_FALSE(chan[0].empty());
            for (int i = 0; i < 3; ++i) {
                // Sorts only as far as needed to put the middle value in place; for an even count
                // it is the upper of the two middle ones, such as index 5 of 10.
                std::nth_element(chan[i].begin(), chan[i].begin() + chan[i].size() / 2, chan[i].end());
                EXPECT_NEAR(chan[i][chan[i].size() / 2], tints[s - 1][c - 1][i], 3) << "channel " << i;
            }
        }
}

TEST(BoardPictures, BlockAnimationsStartAndEndAtRest) {
    Png p = load(block_strip(1, 1, "Idle"));
    ASSERT_TRUE(p.decoded);
    // Comparing alpha only means that a cell may change its colours, as a highlight does, and
    // still count as being at rest.
    auto rest = cell_alpha(p, 0);
    // At rest the block lies within columns 7..55 and rows 7..58 of its cell.
    Box b = ink_box(p, 0, 0, 64, 64, 1);
    EXPECT_GE(b.x0, 7);
    EXPECT_LE(b.x1, 55);
    EXPECT_GE(b.y0, 7);
    EXPECT_LE(b.y1, 58);
    // The one-shot rows begin and end on the rest outline; the highlight row never moves it.
    for (int k : {30, 59, 60, 89, 90, 105, 120}) EXPECT_EQ(cell_alpha(p, k), rest) << "cell " << k;
    for (int k = 60; k < 90; ++k) EXPECT_EQ(cell_alpha(p, k), rest) << "cell " << k;
    // The last cell of the row from 120 to 135 only has to come close to rest, not match it
    // exactly.
    EXPECT_LT(mean_abs_diff(cell_alpha(p, 135), rest), 3.0);
    // The bounce really deforms: flattest at 36, tallest at 41.
    Box flat = ink_box(p, 6 * 64, 64, 64, 64, 128), tall = ink_box(p, 11 * 64, 64, 64, 64, 128);
    // The boxes above belong to cells 36 and 41, that is columns 6 and 11 of row 1. The threshold
    // of 128 keeps soft edges from counting as deformation; the block must grow by more than 4 px.
    Box still = ink_box(p, 0, 0, 64, 64, 128);
    EXPECT_GT(flat.x1 - flat.x0, still.x1 - still.x0 + 4);
    EXPECT_GT(tall.y1 - tall.y0, still.y1 - still.y0 + 4);
    // The idle row changes only slightly from cell to cell, so its ping-pong is smooth.
    for (int k = 0; k < 29; ++k)
        EXPECT_LT(mean_abs_diff(cell_alpha(p, k), cell_alpha(p, k + 1)), 2.0) << "cell " << k;
}

TEST(BoardPictures, SetTwoColourFiveIsSetOneColourFive) {
    Png a = load(block_strip(1, 5, "Idle")), b = load(block_strip(2, 5, "Idle"));
    // Two missing files would both be empty and compare equal, so one is first shown to exist.
    ASSERT_FALSE(a.bytes.empty());
    EXPECT_EQ(a.bytes, b.bytes);
}

// The strip is 30 cells wide, but the loop uses cells 0 to 28; nothing is asked of the last cell.
TEST(BoardPictures, SpecialStripsAreSeamlessLoopsOf29Cells) {
    for (int s = 1; s <= 3; ++s)
        for (int c = 1; c <= 5; ++c) {
            SCOPED_TRACE(block_strip(s, c, "special"));
            Png p = load(block_strip(s, c, "special"));
            ASSERT_TRUE(p.decoded);
            // The largest of the 28 steps inside the loop sets the limit for the step from cell 28
            // back to 0. If it is 2.0, the closing step may reach 2.0 * 1.5 + 0.5 = 3.5.
            double worst_step = 0;
            for (int k = 0; k < 29; ++k) {
                EXPECT_GT(cell_ink(p, k), 500) << "cell " << k;
                if (k < 28) worst_step = std::max(worst_step, mean_abs_diff(cell_alpha(p, k), cell_alpha(p, k + 1)));
            }
            // Cell 28 leads back into cell 0 as smoothly as any step inside the loop.
            EXPECT_LE(mean_abs_diff(cell_alpha(p, 28), cell_alpha(p, 0)), worst_step * 1.5 + 0.5);
        }
}

TEST(BoardPictures, AdditivePicturesAreLightOnBlackInsideTheirBorders) {
    // Black adds nothing in additive drawing, so a pure black border keeps the picture's square
    // outline from showing on the screen.
    struct Case {
        const char* name;
        int black_ring;  // width of the border that is pure black
    };
    const Case cases[] = {
        {"gfx/blocks/block_explosion.png", 2}, {"gfx/blockselect.png", 1},
        {"gfx/particle_star_1.png", 1},        {"gfx/particle_star_2.png", 2},
        {"gfx/particle_star_3.png", 1},        {"gfx/particle_star_4.png", 2},
        {"gfx/trailparticle.png", 1},          {"gfx/twirl1.png", 2},
        {"gfx/twirl_score.png", 2},            {"gfx/rgb/rgb_r.png", 2},
        {"gfx/rgb/rgb_g.png", 2},              {"gfx/rgb/rgb_b.png", 2},
        {"gfx/fonts/text_cursor.png", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Png p = load(c.name);
        ASSERT_TRUE(p.decoded);
        int lit = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                // A ring of 2 on a picture 64 wide covers columns 0, 1, 62 and 63, and the same
                // rows.
                bool border = x < c.black_ring || y < c.black_ring || x >= p.width - c.black_ring ||
                              y >= p.height - c.black_ring;
                if (border) {
                    EXPECT_TRUE(p.black(x, y)) << x << "," << y;
                }
                lit += !p.black(x, y);
            }
        // Rules out a picture that passes by being all black: a 64 x 64 one needs more than 409
        // lit pixels.
        EXPECT_GT(lit, p.width * p.height / 10);
    }
    // Facts of the shipped dot and score twirl: exact black counts, the dot's peak.
    Png dot = load("gfx/trailparticle.png"), twirl = load("gfx/twirl_score.png");
    // Both pictures are also in the list above, and a failed decode there ends the test, so their
    // pixels can be read here. The counts leave 172 of 256 pixels lit in the dot and 10840 of
    // 16384 in the twirl.
    int dot_black = 0, twirl_black = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) dot_black += dot.black(x, y);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) twirl_black += twirl.black(x, y);
    EXPECT_EQ(dot_black, 84);
    EXPECT_EQ(twirl_black, 5544);
    EXPECT_EQ(dot.ch(7, 7, 0), 226);
    EXPECT_EQ(dot.ch(7, 7, 1), 233);
    EXPECT_EQ(dot.ch(7, 7, 2), 65);
    // High-score caption: black first and last columns, a dark top and bottom row.
    Png hs = load("gfx/texts/highscore_text.png");
    ASSERT_TRUE(hs.decoded);
    for (int y = 0; y < 22; ++y) {
        EXPECT_TRUE(hs.black(0, y));
        EXPECT_TRUE(hs.black(103, y));
    }
    for (int x = 0; x < 104; ++x)
        for (int i = 0; i < 3; ++i) {
            // Dark but not pure black: the top row may reach 15 in a channel, the bottom row 7.
            EXPECT_LE(hs.ch(x, 0, i), 15);
            EXPECT_LE(hs.ch(x, 21, i), 7);
        }
}

TEST(BoardPictures, ScoreDigitsAndTheirGlowStayInTheirBoxes) {
    Png p = load("gfx/fonts/score.png");
    ASSERT_TRUE(p.decoded);
    for (int d = 0; d < 10; ++d) {
        SCOPED_TRACE(d);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // The sheet has ten cells across, so the glow of digit d is straight below it, 64
                // px down, which makes it cell d + 10.
                int ad = p.a(d * 64 + x, y), ag = p.a(d * 64 + x, 64 + y);
                // The digit must fit columns 20 to 43 and rows 15 to 48, 24 x 34 px. The glow
                // below gets a wider box of 50 x 60 px.
                if (x < 20 || x > 43 || y < 15 || y > 48) {
                    EXPECT_EQ(ad, 0) << x << "," << y;
                }
                if (ad > 0) {
                    // Digits are pure white even at their soft edges, so only alpha carries the
                    // shape and a smoothed edge does not bring in a darker fringe.
                    EXPECT_TRUE(p.ch(d * 64 + x, y, 0) == 255 && p.ch(d * 64 + x, y, 1) == 255 &&
                                            p.ch(d * 64 + x, y, 2) == 255);
                }
                if (x < 7 || x > 56 || y < 2 || y > 61) {
                    EXPECT_EQ(ag, 0) << x << "," << y;
                }
                // The glow stays short of full opacity even at its strongest.
                EXPECT_LE(ag, 248);
            }
        EXPECT_GT(cell_ink(p, d), 150);
        EXPECT_GT(cell_ink(p, d + 10), 1000);
    }
}

TEST(BoardPictures, GlowPiecesHugTheEdgeOrCornerTheyLight) {
    // Distance of a pixel centre from the lit edge or corner, or -1 outside the lit span:
    // bands light the 46 px (top, bottom) or 42 px (left, right) side of the painted box.
    auto distance = [](int piece, double x, double y) -> double {
        // Pieces 1 to 4 are bands, lit along the bottom, left, top and right edge of their
        // picture. Pieces 5 to 8 are corners, lit from the bottom left, top left, top right and
        // bottom right. The corners never return -1, as they have no span to leave.
        switch (piece) {
            case 1: return x < 46 ? 64 - y : -1;
            case 2: return y < 42 ? x : -1;
            case 3: return x < 46 ? y : -1;
            case 4: return y < 42 ? 64 - x : -1;
            case 5: return std::hypot(x, 64 - y);
            case 6: return std::hypot(x, y);
            case 7: return std::hypot(64 - x, y);
            default: return std::hypot(64 - x, 64 - y);
        }
    };
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        Png p = load("gfx/glow/glow" + std::to_string(k) + ".png");
        ASSERT_TRUE(p.decoded);
        int brightest_near = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Half a pixel is added to measure from pixel centres. In piece 1, pixel (45, 63)
                // is 0.5 from the edge, while (46, 63) has its centre at 46.5, past the 46 px
                // span, and must be black.
                double d = distance(k, x + 0.5, y + 0.5);
                // The light may reach 35 px from its edge or corner and no further.
                if (d < 0 || d > 35) {
                    EXPECT_TRUE(p.black(x, y)) << x << "," << y;
                }
                // Green is the strongest channel, so it stands for the brightness next to the
                // edge; without this an all-black piece would pass.
                if (d >= 0 && d < 2) brightest_near = std::max(brightest_near, p.ch(x, y, 1));
                // Yellow-green: green strongest, blue weakest.
                if (!p.black(x, y)) {
                    EXPECT_GE(p.ch(x, y, 1), p.ch(x, y, 2));
                }
            }
        EXPECT_GT(brightest_near, 180);
    }
}

TEST(BoardPictures, ArenaFramesShareOneDesignWithTheirOpenings) {
    Png first = load("gfx/arena_frame_1.png");
    ASSERT_TRUE(first.decoded);
    // Holds the whole housing colour of each frame, not only its red.
    std::vector<int> housing_red;
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        Png p = load("gfx/arena_frame_" + std::to_string(k) + ".png");
        ASSERT_TRUE(p.decoded);
        bool same_alpha = true;
        // The frames may differ in colour but not in shape, so the board can change frames without
        // moving any opening. The openings cover 368 x 420 px, which is 8 columns of 46 px by 10
        // rows of 42.
        for (size_t i = 3; i < p.rgba.size(); i += 4) same_alpha &= p.rgba[i] == first.rgba[i];
        EXPECT_TRUE(same_alpha);
        // The board's cells (picture x 168..536, y 8..428) see through the housing.
        for (int y = 8; y < 428; ++y)
            for (int x = 168; x < 536; ++x) ASSERT_LT(p.a(x, y), 250) << x << "," << y;
        // The meter socket and the TASK, NEXT and SCORE sockets are dark where the game
        // draws into them; the housing between them is opaque.
        for (auto [x, y] : {std::pair{87, 91}, {60, 91}, {114, 91}, {112, 200}, {90, 200}, {128, 200},
                            {124, 293}, {127, 377}, {120, 377}}) {
            EXPECT_EQ(p.a(x, y), 255) << x << "," << y;
            // The three channels together must stay below 180, an average of 60 each.
            EXPECT_LT(p.ch(x, y, 0) + p.ch(x, y, 1) + p.ch(x, y, 2), 3 * 60) << x << "," << y;
        }
        for (auto [x, y] : {std::pair{40, 250}, {140, 250}, {40, 330}, {300, 470}, {560, 200}})
            EXPECT_EQ(p.a(x, y), 255) << x << "," << y;
        // Packs red, green and blue into one number, so that two colours are equal only when all
        // three channels are: (1, 2, 3) becomes 65536 + 512 + 3 = 66051. The point was found
        // opaque just above.
        housing_red.push_back(p.ch(300, 470, 0) * 65536 + p.ch(300, 470, 1) * 256 + p.ch(300, 470, 2));
    }
    // unique drops only equal neighbours, so the list has to be sorted first. If it finds nothing
    // to drop, all seven housings differ in colour.
    std::sort(housing_red.begin(), housing_red.end());
    EXPECT_EQ(std::unique(housing_red.begin(), housing_red.end()), housing_red.end());
}

TEST(BoardPictures, BackLayerIsTheGreyCheckerAtTheBoardPitch) {
    Png p = load("gfx/ArenaBackLayer.png");
    ASSERT_TRUE(p.decoded);
    for (int y = 0; y < 84; ++y)
        for (int x = 0; x < 376; ++x) {
            ASSERT_EQ(p.ch(x, y, 0), p.ch(x, y, 1));
            ASSERT_EQ(p.ch(x, y, 1), p.ch(x, y, 2));
            // Values between the two greys are allowed everywhere, since only the cell centres
            // below are held to exactly 24 or 42.
            ASSERT_GE(p.ch(x, y, 0), 24);
            ASSERT_LE(p.ch(x, y, 0), 42);
        }
    // Inner centres are 46 px apart, but the first and last steps are 48, so the positions are
    // listed rather than computed.
    const int centres[8] = {25, 73, 119, 165, 211, 257, 303, 351};
    // Light where row + column is even: (25, 21) is 42, its right neighbour (73, 21) is 24, and so
    // is the cell below at (25, 63).
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c) EXPECT_EQ(p.ch(centres[c], 21 + 42 * r, 0), (r + c) % 2 ? 24 : 42);
}

TEST(BoardPictures, MeterPiecesAreHalfDiscsGlobeAndBubble) {
    Png full = load("gfx/meter/meterfull.png"), empty = load("gfx/meter/meterempty.png");
    Png earth = load("gfx/meter/meterearth.png"), bubble = load("gfx/meter/meter.png");
    ASSERT_TRUE(full.decoded && empty.decoded && earth.decoded && bubble.decoded);
    // Both half discs use only the upper 64 rows of their picture.
    for (int y = 64; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            ASSERT_EQ(full.a(x, y), 0);
            ASSERT_EQ(empty.a(x, y), 0);
        }
    // Light blue, nearly as wide as the picture; black reaches the picture's edges.
    EXPECT_EQ(full.a(64, 30), 255);
    // The colour may be off by 6 in each channel, while the alpha tests around it are exact.
    EXPECT_NEAR(full.ch(64, 30, 0), 126, 6);
    EXPECT_NEAR(full.ch(64, 30, 1), 211, 6);
    EXPECT_NEAR(full.ch(64, 30, 2), 255, 6);
    // Row 63 is the widest row of the half discs. The blue one covers column 8 but not 2, while
    // the black one already covers column 1, so a thin black rim is left around the blue.
    EXPECT_EQ(full.a(64, 63), 255);
    EXPECT_EQ(full.a(8, 63), 255);
    EXPECT_EQ(full.a(2, 63), 0);
    EXPECT_EQ(empty.a(1, 63), 255);
    EXPECT_EQ(empty.a(64, 1), 255);
    EXPECT_TRUE(empty.black(64, 30));
    // The globe is opaque in the middle and clear in the corners; the bubble is nearly
    // clear inside and denser at its rim.
    EXPECT_EQ(earth.a(64, 64), 255);
    EXPECT_EQ(earth.a(0, 0), 0);
    EXPECT_EQ(earth.a(127, 127), 0);
    EXPECT_LT(bubble.a(70, 80), 60);
    // Compares the rim with the inside rather than with a fixed alpha, so the bubble may be made
    // fainter as a whole.
    EXPECT_GT(bubble.a(64, 2), bubble.a(70, 80));
}

TEST(BoardPictures, GlyphSheetsHold47CentredGlyphsAndABlank) {
    std::vector<std::vector<uint8_t>> sheets;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        Png p = load("gfx/fontset" + std::to_string(n) + ".png");
        ASSERT_TRUE(p.decoded);
        // Cell 46 is the blank; the drawn glyphs are cells 0 to 45.
        EXPECT_EQ(cell_ink(p, 46), 0);
        // Digits fill cells 0 to 9, so the capitals start at 10. The top of this letter is the
        // line that the others are measured against.
        Box cap = ink_box(p, 10 * 64, 0, 64, 64, 96);  // the A
        for (int k = 0; k < 46; ++k) {
            Box b = ink_box(p, k * 64, 0, 64, 64, 96);
            ASSERT_FALSE(b.empty()) << "cell " << k;
            EXPECT_LE(b.x1 - b.x0 + 1, 34) << "cell " << k;
            // The inclusive right edge needs the + 1: columns 20 to 43 give (20 + 43 + 1) / 2 =
            // 32, the middle of a 64 px cell.
            EXPECT_NEAR((b.x0 + b.x1 + 1) / 2.0, 32.0, 4.0) << "cell " << k;
            // 10 digits and 26 capitals make 36. The remaining signs, such as low or short ones,
            // need not reach the cap line.
            if (k < 36) {  // digits and capitals share one cap line and stand about 30 px tall
                EXPECT_NEAR(b.y0, cap.y0, 2) << "cell " << k;
                EXPECT_GE(b.y1 - b.y0 + 1, 26) << "cell " << k;
                EXPECT_LE(b.y1 - b.y0 + 1, 40) << "cell " << k;
            }
        }
        sheets.emplace_back(p.rgba.begin(), p.rgba.end());
    }
    // Each pair is compared once, so that no two of the four sheets hold the same pixels.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(sheets[i], sheets[j]);
}

TEST(BoardPictures, TextSpritesHaveRegisteredBlurredTwins) {
    for (const char* t : {"excellent", "bonus", "combo", "cleared", "failed", "glint", "area", "level",
                          "nomoremoves"}) {
        SCOPED_TRACE(t);
        Png sharp = load(std::string("gfx/texts/") + t + ".png");
        Png blur = load(std::string("gfx/texts/") + t + "_blur.png");
        ASSERT_TRUE(sharp.decoded && blur.decoded);
        // The two thresholds differ on purpose: 160 boxes the solid lettering, while 3 follows the
        // blur out to its faintest visible edge.
        Box s = ink_box(sharp, 0, 0, 256, 128, 160);
        Box b = ink_box(blur, 0, 0, 256, 128, 3);
        ASSERT_FALSE(s.empty());
        ASSERT_FALSE(b.empty());
        // The blur reaches 8 to 12 px beyond the lettering on every side (a little slack
        // for the outline's soft edge), and both lie on one centre.
        for (int d : {s.x0 - b.x0, b.x1 - s.x1, s.y0 - b.y0, b.y1 - s.y1}) {
            // Each difference is how far the blur sticks out on one side. With s.x0 = 40 and b.x0
            // = 30 it is 10; a blur that fell inside the lettering would give a negative number
            // and fail.
            EXPECT_GE(d, 6);
            EXPECT_LE(d, 14);
        }
        // Sharp and blurred pictures have the same size, so a common centre lets one be drawn over
        // the other without a visible shift.
        EXPECT_NEAR((s.x0 + s.x1) / 2.0, (b.x0 + b.x1) / 2.0, 2.0);
        EXPECT_NEAR((s.y0 + s.y1) / 2.0, (b.y0 + b.y1) / 2.0, 2.0);
        // Transparent ground at the frame's border.
        EXPECT_TRUE(ink_box(sharp, 0, 0, 256, 2, 1).empty());
        // Sampled on two rows each: rows 0 and 1 of the sharp picture, 126 and 127 of the blurred
        // one.
        EXPECT_TRUE(ink_box(blur, 0, 126, 256, 2, 1).empty());
        // Mostly partly transparent: few blurred pixels are opaque.
        int opaque = 0, any = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 256; ++x) {
                opaque += blur.a(x, y) == 255;
                any += blur.a(x, y) > 0;
            }
        // Opaque pixels must stay below a tenth of those that show at all, not of the whole
        // picture.
        EXPECT_LT(opaque, any / 10);
    }
}

TEST(BoardPictures, HandCellsPointWithTheirFingertipAtNineThirteen) {
    Png p = load("gfx/mousehand.png");
    ASSERT_TRUE(p.decoded);
    std::vector<int> ink;
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        // A 64 px cell drawn by its centre at mouse + (23, 19), as view_frame does, starts at
        // mouse - (9, 13). Pixel (9, 13) therefore lands exactly on the mouse position, and moving
        // the fingertip in the picture would make the hand point beside it.
        EXPECT_GT(p.a(k * 64 + 9, 13), 0);
        // Nothing of the hand lies up and to the left of the fingertip.
        for (int y = 0; y <= 12; ++y)
            for (int x = 0; x <= 8; ++x) EXPECT_EQ(p.a(k * 64 + x, y), 0) << x << "," << y;
        ink.push_back(cell_ink(p, k));
    }
    // Largest at cell 1, a little smaller at each later cell.
    EXPECT_GE(ink[1], ink[0]);
    // Equal neighbours are allowed, so the shrinking may pause between two cells but never
    // reverse.
    for (int k = 2; k < 16; ++k) EXPECT_LE(ink[k], ink[k - 1]);
    // Makes sure that the hand shrinks at all: the last cell must have less than nine tenths of
    // the ink of cell 1.
    EXPECT_LT(ink[15], ink[1] * 9 / 10);
}
