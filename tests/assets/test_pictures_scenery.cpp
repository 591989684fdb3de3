// The screen and scenery pictures, read back from the embedded store: PNG header facts, sizes
// and colour types, and what the game's drawing relies on (black surrounds of everything drawn
// additively, no pure black in backgrounds, the button hit box, plain white fade, captions).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/image.h"
#include "platform/files/store.h"
#include "platform/files/stream.h"

namespace {

// Checks the embedded pictures against one table, k_pictures, and against a few names written out
// in the tests. Bytes come from the store through read_embedded; read_header then looks at the raw
// PNG chunks, while decode turns the same bytes into four-byte pixels through decode_png. The
// pixel tests pick their rows by Kind or by name, and most count offending pixels before
// asserting, so a bad picture gives one number instead of thousands of messages. The fixture
// registers the embedded store before each test, and nothing can be opened by name until that has
// happened.
constexpr int RGB = 2;
// PNG builds the colour type from bits: 2 for colour and 4 for an alpha channel, so 6 is both
// together.
constexpr int RGBA = 6;

// Chooses the pixel tests a table row goes through; the header test runs on all rows whatever
// their kind. A new kind gets no pixel check until some test filters for it.
enum class Kind {
    plain,       // nothing beyond the header facts
    additive,    // light on black: black (within one level) near every edge
    background,  // full-screen and opaque: no pixel exactly black
    button,      // glossy disc: alpha >= 128 only inside the hit box
    card,        // tutorial card: transparent corners
    cloud,       // cloud band: clear top and bottom rows, no black pixel, tiles across x
};

// One expected picture. The name is the path without the "incbin::" prefix, which read_embedded
// adds. The colour type is compared with the raw IHDR byte and also decides whether the decoder
// must report alpha.
struct PictureSpec {
    const char* name;
    int width;
    int height;
    int colour_type;
    Kind kind;
};

// The ring, fade, slider, help page and caption tests repeat names from this table as literals, so
// renaming a picture here means changing it there too.
const PictureSpec k_pictures[] = {
    {"gfx/splash/zazeda_800_600.png", 800, 600, RGB, Kind::background},
    {"gfx/splash/tarnwicksplash.png", 800, 600, RGB, Kind::background},
    {"gfxrainbow/titleearth.png", 256, 256, RGBA, Kind::plain},
    {"gfxrainbow/titlegalaxy.png", 256, 256, RGBA, Kind::additive},
    {"gfxrainbow/titlelogo512256.png", 512, 256, RGBA, Kind::plain},
    {"gfxrainbow/titleflare256.png", 256, 256, RGB, Kind::additive},
    {"gfxrainbow/testbg.png", 800, 600, RGB, Kind::background},
    {"gfxrainbow/rainbow128.png", 128, 128, RGB, Kind::additive},
    {"gfxrainbow/rainbow128_red.png", 128, 128, RGB, Kind::additive},
    {"gfxrainbow/rainbow128_green.png", 128, 128, RGB, Kind::additive},
    {"gfxrainbow/rainbow128_blue.png", 128, 128, RGB, Kind::additive},
    {"gfxrainbow/rainbow128_shockwave.png", 128, 128, RGB, Kind::additive},
    {"gfxrainbow/rainbow128_glint.png", 128, 128, RGB, Kind::additive},
    {"gfxrainbow/rainbow64_trail.png", 64, 64, RGB, Kind::additive},
    {"gfx/bg/bg1.png", 800, 600, RGB, Kind::background},
    {"gfx/bg/bg2.png", 800, 600, RGB, Kind::background},
    {"gfx/bg/bg3.png", 800, 600, RGB, Kind::background},
    {"gfx/bg/bg4.png", 800, 600, RGB, Kind::background},
    {"gfx/bg/bg5.png", 800, 600, RGB, Kind::background},
    {"gfx/bg/bg55.png", 800, 600, RGB, Kind::background},
    {"gfx/bg/clouds/01/cloudlayer01.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/01/cloudlayer02.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/01/cloudlayer03.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/02/cloudlayer01.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/02/cloudlayer02.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/02/cloudlayer03.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/03/cloudlayer01.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/03/cloudlayer02.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/03/cloudlayer03.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/04/cloudlayer01.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/04/cloudlayer02.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/04/cloudlayer03.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/05/cloudlayer01.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/05/cloudlayer02.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/clouds/05/cloudlayer03.png", 800, 64, RGBA, Kind::cloud},
    {"gfx/bg/particles/BgParticle01.png", 16, 16, RGB, Kind::additive},
    {"gfx/buttons/button_red.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_green.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_blue.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_yellow.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_yes.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_no.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_exit.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_signin.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_options.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_fullscreen.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_buy_now.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_music.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/button_sfx.png", 128, 128, RGBA, Kind::button},
    {"gfx/buttons/slider.png", 256, 32, RGBA, Kind::plain},
    {"gfx/tutorial/tip_hold_down.png", 256, 128, RGBA, Kind::card},
    {"gfx/tutorial/tip_paint_all.png", 256, 128, RGBA, Kind::card},
    {"gfx/tutorial/tip_paint_pic.png", 256, 128, RGBA, Kind::card},
    {"gfx/tutorial/tip_earth_dome.png", 256, 128, RGBA, Kind::card},
    {"gfx/tutorial/tip_1.png", 256, 128, RGBA, Kind::card},
    {"gfx/tutorial/tip_2.png", 256, 128, RGBA, Kind::card},
    {"gfx/tutorial/tip_3.png", 256, 128, RGBA, Kind::card},
    {"gfx/fade/fadewhite.png", 800, 600, RGB, Kind::plain},
    {"gfx/title/itwas_r.png", 256, 128, RGB, Kind::additive},
    {"gfx/title/itwas_g.png", 256, 128, RGB, Kind::additive},
    {"gfx/title/itwas_b.png", 256, 128, RGB, Kind::additive},
    {"gfx/title/twenty_r.png", 256, 128, RGB, Kind::additive},
    {"gfx/title/twenty_g.png", 256, 128, RGB, Kind::additive},
    {"gfx/title/twenty_b.png", 256, 128, RGB, Kind::additive},
    {"gfx/title/yearsago_r.png", 256, 128, RGB, Kind::additive},
    {"gfx/title/yearsago_g.png", 256, 128, RGB, Kind::additive},
    {"gfx/title/yearsago_b.png", 256, 128, RGB, Kind::additive},
    {"gfx/title/today_r.png", 256, 128, RGB, Kind::additive},
    {"gfx/title/today_g.png", 256, 128, RGB, Kind::additive},
    {"gfx/title/today_b.png", 256, 128, RGB, Kind::additive},
};

// Pixels within this distance of an edge of an additive picture must be black.
constexpr int ADDITIVE_BORDER = 2;
// "Black" for an additive picture: every channel at most one level.
constexpr int NEAR_BLACK = 1;
// The button hit box: alpha 128 or more only inside these columns and rows.
constexpr int BUTTON_X0 = 17, BUTTON_X1 = 110, BUTTON_Y0 = 14, BUTTON_Y1 = 116;
// The slider's visible bar.
constexpr int SLIDER_X0 = 24, SLIDER_X1 = 235, SLIDER_Y0 = 8, SLIDER_Y1 = 23;
// The help pages' close mark.
constexpr int CLOSE_X0 = 214, CLOSE_X1 = 235, CLOSE_Y0 = 19, CLOSE_Y1 = 38;

// Gives the whole file, or an empty vector when the name cannot be opened; the header test turns
// that empty result into a failure that names the picture.
std::vector<unsigned char> read_embedded(const std::string& name) {
    std::vector<unsigned char> bytes;
    auto s = open_stream("incbin::" + name, StreamMode::read);
    if (!s) return bytes;
    bytes.resize(static_cast<size_t>(s->size()));
    // An empty file has no buffer to hand over, so the read is left out.
    if (!bytes.empty()) s->read(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

// PNG stores its integers with the high byte first: 00 00 03 20 gives 3 * 256 + 32 = 800. Each
// byte is widened before the shift because a plain int could not hold a byte of 128 or more moved
// up by 24 bits. The caller must make sure four bytes are there.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// ok means the chunk walk met no cut-off chunk, not that IEND was found. A file can run out
// between chunks with ok set and has_iend false, which is why the header test asserts both.
struct PngHeader {
    bool ok = false;
    uint32_t width = 0, height = 0;
    int bit_depth = 0, colour_type = 0, interlace = 0;
    bool has_plte = false, has_trns = false, has_iend = false;
};

// Walks the chunk list: IHDR first, then every chunk up to IEND.
PngHeader read_header(const std::vector<unsigned char>& b) {
    static const unsigned char sig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    PngHeader h;
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk (4 length, 4 type, 13 body, 4
    // checksum), so the fixed offsets read below, up to 28, are all in range.
    if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin())) return h;
    if (be32(&b[8]) != 13 || std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return h;
    // The IHDR body starts at 16: 8 signature bytes, 4 of length and 4 of type come before it.
    // Bytes 26 and 27, the compression and filter methods, are not looked at.
    h.width = be32(&b[16]);
    h.height = be32(&b[20]);
    h.bit_depth = b[24];
    h.colour_type = b[25];
    h.interlace = b[28];
    // The walk starts at IHDR again, just after the signature. The 12 in the loop is what a chunk
    // takes besides its body: length, type and checksum.
    size_t pos = 8;
    while (pos + 12 <= b.size()) {
        uint32_t len = be32(&b[pos]);
        std::string type(b.begin() + pos + 4, b.begin() + pos + 8);
        if (type == "PLTE") h.has_plte = true;
        if (type == "tRNS") h.has_trns = true;
        // Leaving here means that bytes after IEND are ignored.
        if (type == "IEND") {
            h.has_iend = true;
            break;
        }
        // The loop condition guarantees that at least 12 bytes remain, so the subtraction cannot
        // go below zero, and comparing this way avoids adding a huge length to the position.
        // Returning early leaves ok false.
        if (len > b.size() - pos - 12) return h;
        // For IHDR this goes from 8 to 8 + 12 + 13 = 33, the start of the second chunk.
        pos += 12 + len;
    }
    h.ok = true;
    return h;
}

// A decoded picture, four bytes per pixel and row after row, for RGB files as well; the fade test
// pins that size for one of them.
struct Pixels {
    int width = 0, height = 0;
    bool has_alpha = false;
    PixelBytes rgba;
    // Byte offset of a pixel: in an 800 wide picture (1, 2) lies at (2 * 800 + 1) * 4 = 6404.
    // There is no range check, so callers must stay within width and height.
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. A failed
// decode is therefore recorded with the picture's name, and the calling test goes on.
Pixels decode(const std::string& name) {
    Pixels p;
    auto bytes = read_embedded(name);
    EXPECT_TRUE(decode_png(bytes.data(), bytes.size(), p.width, p.height, p.rgba, p.has_alpha)) << name;
    return p;
}

class SceneryPictures : public ::testing::Test {
protected:
    // Runs before each test, so the tests do not depend on their order or on another test having
    // registered the store.
    void SetUp() override { register_embedded_assets(); }
};

TEST_F(SceneryPictures, HeadersMatchTheTable) {
    for (const auto& spec : k_pictures) {
        SCOPED_TRACE(spec.name);
        auto bytes = read_embedded(spec.name);
        // A missing or broken picture ends the whole test here, so rows after it are not checked
        // in that run. The EXPECT lines below let the loop continue.
        ASSERT_FALSE(bytes.empty()) << "not in the embedded store";
        PngHeader h = read_header(bytes);
        ASSERT_TRUE(h.ok);
        EXPECT_EQ(h.width, uint32_t(spec.width));
        EXPECT_EQ(h.height, uint32_t(spec.height));
        EXPECT_EQ(h.bit_depth, 8);
        EXPECT_EQ(h.colour_type, spec.colour_type);
        EXPECT_EQ(h.interlace, 0);
        // A truecolour PNG may still carry a suggested palette, and an RGB one may name a
        // transparent colour in tRNS. Neither is allowed, so the colour type alone tells whether a
        // picture has transparency.
        EXPECT_FALSE(h.has_plte);
        EXPECT_FALSE(h.has_trns);
        EXPECT_TRUE(h.has_iend);
        // The decoder has to agree with the same row, which ties the chunk reader above and
        // decode_png to one set of facts.
        Pixels p = decode(spec.name);
        EXPECT_EQ(p.width, spec.width);
        EXPECT_EQ(p.height, spec.height);
        EXPECT_EQ(p.has_alpha, spec.colour_type == RGBA);
    }
}

// Adding black changes nothing on the screen, so a dark border keeps the edge of the drawn
// rectangle from showing.
TEST_F(SceneryPictures, AdditivePicturesAreBlackAtTheirBorder) {
    for (const auto& spec : k_pictures) {
        if (spec.kind != Kind::additive) continue;
        SCOPED_TRACE(spec.name);
        Pixels p = decode(spec.name);
        int lit = 0, bad = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* px = p.at(x, y);
                int peak = std::max({px[0], px[1], px[2]});
                // With a border of 2, a 128 wide picture is tested in columns 0, 1, 126 and 127,
                // and in the same rows.
                bool border = x < ADDITIVE_BORDER || y < ADDITIVE_BORDER || x >= p.width - ADDITIVE_BORDER ||
                              y >= p.height - ADDITIVE_BORDER;
                // Where the picture has alpha, the border must also be fully clear; unlike the
                // colour, that gets no tolerance of one level.
                if (border && (peak > NEAR_BLACK || (p.has_alpha && px[3] != 0))) ++bad;
                // Counted over the whole picture, since an entirely black image would otherwise
                // pass the border check.
                if (peak > 64) ++lit;
            }
        EXPECT_EQ(bad, 0) << "border pixels that are not black";
        EXPECT_GT(lit, 0) << "nothing bright in the picture";
    }
}

// Radii (from the picture centre) inside or beyond which a ring sprite is black.
struct RingSpec {
    const char* name;
    // Zero switches the inner check off, because no radius is below zero.
    double black_inside;
    double black_beyond;
};

TEST_F(SceneryPictures, RingSpritesKeepTheirBlackCentresAndSurrounds) {
    const RingSpec rings[] = {
        {"gfxrainbow/rainbow64_trail.png", 11.0, 33.0},
        {"gfxrainbow/rainbow128_shockwave.png", 0.0, 58.0},
        {"gfxrainbow/rainbow128_glint.png", 0.0, 57.0},
    };
    for (const auto& ring : rings) {
        SCOPED_TRACE(ring.name);
        Pixels p = decode(ring.name);
        // The centre comes from the width and serves for both axes, so ring sprites have to be
        // square.
        double c = p.width / 2.0;
        int bad = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                // Adding 0.5 measures from the middle of the pixel: in a 64 wide sprite the centre
                // is 32, and columns 31 and 32 lie half a pixel to either side. The trail's outer
                // radius of 33 is past the edge midpoints, so only pixels toward the corners fall
                // under that limit.
                double r = std::hypot(x + 0.5 - c, y + 0.5 - c);
                const uint8_t* px = p.at(x, y);
                if ((r < ring.black_inside || r > ring.black_beyond) && std::max({px[0], px[1], px[2]}) > NEAR_BLACK)
                    ++bad;
            }
        EXPECT_EQ(bad, 0);
    }
    Pixels shock = decode("gfxrainbow/rainbow128_shockwave.png");
    int red = 0;
    // Steps from one red byte to the next. The template argument is needed because the running
    // maximum is an int and the sample a byte.
    for (size_t i = 0; i < shock.rgba.size(); i += 4) red = std::max<int>(red, shock.rgba[i]);
    EXPECT_EQ(red, 0) << "the shockwave has no red at all";
}

TEST_F(SceneryPictures, BackgroundsAndCloudsHoldNoPureBlack) {
    for (const auto& spec : k_pictures) {
        if (spec.kind != Kind::background && spec.kind != Kind::cloud) continue;
        SCOPED_TRACE(spec.name);
        Pixels p = decode(spec.name);
        int black = 0, transparent = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            // Alpha plays no part here, so even a fully clear cloud pixel must carry a colour
            // other than exact black.
            if (p.rgba[i] == 0 && p.rgba[i + 1] == 0 && p.rgba[i + 2] == 0) ++black;
            // Clouds have clear rows by design, so opacity is demanded of backgrounds only.
            if (spec.kind == Kind::background && p.rgba[i + 3] != 255) ++transparent;
        }
        EXPECT_EQ(black, 0);
        EXPECT_EQ(transparent, 0);
    }
}

TEST_F(SceneryPictures, FadePictureIsPlainWhite) {
    Pixels p = decode("gfx/fade/fadewhite.png");
    // The size comes first because all_of is true for an empty range. Alpha is among the bytes
    // compared below, so the picture is opaque as well as white.
    ASSERT_EQ(p.rgba.size(), size_t(800) * 600 * 4);
    EXPECT_TRUE(std::all_of(p.rgba.begin(), p.rgba.end(), [](uint8_t v) { return v == 255; }));
}

TEST_F(SceneryPictures, ButtonFacesStayInsideTheHitBox) {
    for (const auto& spec : k_pictures) {
        if (spec.kind != Kind::button) continue;
        SCOPED_TRACE(spec.name);
        Pixels p = decode(spec.name);
        // Counts pixels at least half opaque outside the box, whose limits are inclusive: 94
        // columns by 103 rows. A fainter glow or shadow, alpha 127 or less, may reach past it.
        int outside = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y)[3] >= 128 && (x < BUTTON_X0 || x > BUTTON_X1 || y < BUTTON_Y0 || y > BUTTON_Y1))
                    ++outside;
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(p.at(64, 64)[3], 255) << "the disc is opaque in the middle";
        EXPECT_EQ(p.at(0, 0)[3], 0) << "the corners are clear";
    }
}

TEST_F(SceneryPictures, SliderBarLiesInsideItsBoxUnderBothKnobEnds) {
    Pixels p = decode("gfx/buttons/slider.png");
    // Stricter than for the buttons: any alpha above zero outside the bar's box counts.
    int outside = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y)[3] != 0 && (x < SLIDER_X0 || x > SLIDER_X1 || y < SLIDER_Y0 || y > SLIDER_Y1))
                ++outside;
    EXPECT_EQ(outside, 0);
    // the track is drawn at (x + 100, y) and the knob travels x .. x + 200
    EXPECT_GE(p.at(128 - 100, 16)[3], 128);
    // Column 128 is the middle of the 256 wide picture, so the knob's two ends fall on columns 28
    // and 228, both inside the box of 24 to 235. Row 16 is the middle of the 32 rows.
    EXPECT_GE(p.at(128 + 100, 16)[3], 128);
}

TEST_F(SceneryPictures, TipCardsHaveClearCornersAndHelpPagesTheirCloseMark) {
    const char* help_pages[] = {"gfx/tutorial/tip_1.png", "gfx/tutorial/tip_2.png", "gfx/tutorial/tip_3.png"};
    for (const auto& spec : k_pictures) {
        if (spec.kind != Kind::card) continue;
        SCOPED_TRACE(spec.name);
        Pixels p = decode(spec.name);
        // The type is spelled out on the first corner so the list has an element type; the other
        // three braces take it over.
        for (auto [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
            EXPECT_EQ(p.at(x, y)[3], 0);
        EXPECT_GE(p.at(p.width / 2, p.height / 2)[3], 200) << "the card itself is there";
        // Compares text, not pointers, since the same name appears as separate literals in the
        // table and in help_pages.
        const bool help = std::find_if(std::begin(help_pages), std::end(help_pages), [&](const char* n) {
                        return std::string(n) == spec.name;
                    }) != std::end(help_pages);
        int mark_inside = 0, mark_outside = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* px = p.at(x, y);
                // Thresholds for a clearly red, mostly opaque pixel; softened edge pixels that
                // miss any one of them are not counted on either side.
                bool mark_red = px[3] > 128 && px[0] > 150 && px[1] < 110 && px[2] < 110;
                if (!mark_red) continue;
                bool in_box = x >= CLOSE_X0 && x <= CLOSE_X1 && y >= CLOSE_Y0 && y <= CLOSE_Y1;
                ++(in_box ? mark_inside : mark_outside);
            }
        // The counts are made for all cards but asserted for the help pages only, so other tips
        // may use red freely. The box has 22 * 20 = 440 pixels, of which more than 50 must be red.
        if (help) {
            EXPECT_GT(mark_inside, 50) << "close mark inside its box";
            EXPECT_EQ(mark_outside, 0) << "close mark reaching out of its box";
        }
    }
}

TEST_F(SceneryPictures, CloudLayersAreClearAtTopAndBottomAndTileAcross) {
    for (const auto& spec : k_pictures) {
        if (spec.kind != Kind::cloud) continue;
        SCOPED_TRACE(spec.name);
        Pixels p = decode(spec.name);
        auto alpha = [&](int x, int y) { return int(p.at(x, y)[3]); };
        for (int x = 0; x < p.width; ++x) {
            EXPECT_EQ(alpha(x, 0), 0);
            EXPECT_EQ(alpha(x, p.height - 1), 0);
        }
        // Counts rows that are opaque across the full width; they need not be adjacent. The inner
        // loop stops at the first pixel that is not, and the bool adds 0 or 1.
        int opaque_rows = 0;
        for (int y = 0; y < p.height; ++y) {
            bool all = true;
            for (int x = 0; x < p.width && all; ++x) all = alpha(x, y) == 255;
            opaque_rows += all;
        }
        EXPECT_GE(opaque_rows, 4) << "opaque through the middle rows";
        // the seam from the last column back to the first is no rougher than an ordinary step
        auto step = [&](int a, int b) {
            long sum = 0;
            for (int y = 0; y < p.height; ++y)
                for (int c = 0; c < 4; ++c) sum += std::abs(int(p.at(a, y)[c]) - int(p.at(b, y)[c]));
            return sum;
        };
        long inner = 0;
        for (int x = 0; x + 1 < p.width; ++x) inner += step(x, x + 1);
        // The seam may be up to twice the average step between neighbours; an 800 wide band has
        // 799 of those. Multiplying before the division loses less to rounding: an inner sum of
        // 7990 gives 15980 / 799 = 20.
        EXPECT_LE(step(p.width - 1, 0), 2 * inner / (p.width - 1));
    }
}

TEST_F(SceneryPictures, CaptionLayersShareOneLetteringTintedTowardTheirChannel) {
    for (const char* stem : {"itwas", "twenty", "yearsago", "today"}) {
        SCOPED_TRACE(stem);
        Pixels layer[3];
        const char* keys[3] = {"r", "g", "b"};
        // Builds names such as gfx/title/itwas_r.png. The index k doubles as the layer's own
        // channel: 0 red, 1 green, 2 blue.
        for (int k = 0; k < 3; ++k) layer[k] = decode(std::string("gfx/title/") + stem + "_" + keys[k] + ".png");
        int peak = 0, mismatched = 0, too_strong = 0;
        size_t n = layer[0].rgba.size();
        // The loop below uses one index for all three layers, so their sizes have to match before
        // it starts.
        ASSERT_EQ(layer[1].rgba.size(), n);
        ASSERT_EQ(layer[2].rgba.size(), n);
        for (size_t i = 0; i < n; i += 4) {
            // The red of the red layer serves as the lettering's brightness. The green layer's
            // green and the blue layer's blue must equal it at each pixel, or the three would not
            // line up when drawn together.
            int own = layer[0].rgba[i];
            peak = std::max(peak, own);
            if (layer[1].rgba[i + 1] != own || layer[2].rgba[i + 2] != own) ++mismatched;
            // The two other colour channels of a layer may hold at most 55 percent of its own plus
            // one level: with own at 100 the limit is 56, and with own at 0 it is 1.
            for (int k = 0; k < 3; ++k)
                for (int c = 0; c < 3; ++c)
                    if (c != k && layer[k].rgba[i + c] > own * 0.55 + 1) ++too_strong;
        }
        // The brightest point has to lie within 252 to 254, nearly full but short of 255.
        EXPECT_GE(peak, 252);
        EXPECT_LE(peak, 254);
        EXPECT_EQ(mismatched, 0);
        EXPECT_EQ(too_strong, 0);
    }
}

}  // namespace
