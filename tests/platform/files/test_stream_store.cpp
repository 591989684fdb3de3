/*
 * Checks the store of embedded files and the streams that read from it or from disk. Bytes are
 * registered under a name, and open_stream finds them when the path is that name behind the
 * incbin:: prefix; a path without the prefix means an ordinary file. The registered arrays are
 * constants at file level, so they last as long as the store may refer to them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "platform/files/store.h"
#include "platform/files/stream.h"
#include "support/test_folder.h"

namespace {
// The ints 1 and -1 in little-endian order, then two bytes that are too few for a third.
const unsigned char k_bytes[] = {1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 'a', 'b'};
const unsigned char k_other[] = {9, 9};
}  // namespace

TEST(EmbeddedStore, RegisteredFileOpensAndReadsLittleEndian) {
    EXPECT_EQ(Register_Embedded_File("test/one.bin", k_bytes, sizeof k_bytes), 1);
    // The second registration of a name is turned down and the first stays: the size read below is
    // 10, not 2.
    EXPECT_EQ(Register_Embedded_File("test/one.bin", k_other, sizeof k_other), 0);
    auto s = open_stream("incbin::test/one.bin", StreamMode::read);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), 10);
    EXPECT_EQ(s->read_int(), 1);
    EXPECT_EQ(s->read_int(), -1);
    char buf[8];
    // Only two bytes remain after the two ints, so the count returned is smaller than the one
    // asked for.
    EXPECT_EQ(s->read(buf, 8), 2);
    EXPECT_EQ(s->read(buf, 8), 0);
    EXPECT_TRUE(s->eof());
}

TEST(EmbeddedStore, NamesAreExactAndWritingIsRefused) {
    Register_Embedded_File("test/Case.bin", k_bytes, sizeof k_bytes);
    // Upper and lower case matter in the name but not in the prefix.
    EXPECT_FALSE(open_stream("incbin::test/case.bin", StreamMode::read));
    EXPECT_TRUE(open_stream("INCBIN::test/Case.bin", StreamMode::read));
    EXPECT_FALSE(open_stream("incbin::test/Case.bin", StreamMode::write));
}

namespace {
const unsigned char k_png_like[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3, 4, 5};
}  // namespace

TEST(EmbeddedStore, ReadsAreClampedAndSeeksStayInside) {
    Register_Embedded_File("gfx/fontset1.png", k_png_like, sizeof k_png_like);
    auto s = open_stream("incbin::gfx/fontset1.png", StreamMode::read);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->position(), 0);
    EXPECT_EQ(s->size(), 13);
    unsigned char head[8];
    ASSERT_EQ(s->read(head, 8), 8);
    EXPECT_EQ(std::memcmp(head, k_png_like, 8), 0);
    unsigned char rest[16];
    // 13 bytes less the 8 already read.
    EXPECT_EQ(s->read(rest, 16), 5);
    EXPECT_EQ(s->read(rest, 16), 0);
    EXPECT_EQ(s->position(), 13);
    struct Seek {
        int64_t to, lands;
    } seeks[] = {{-5, 0}, {4, 4}, {13, 13}, {99, 13}};
    // Targets outside the file land on its nearest end. The last seek leaves the position at 13,
    // which the read_int below needs in order to find nothing.
    for (const Seek& k : seeks) EXPECT_EQ(s->seek(k.to), k.lands) << k.to;
    EXPECT_EQ(s->read_int(), 0);  // nothing left: a short read gives 0
    // A stored 0 and a failed read both return 0; this flag tells them apart.
    EXPECT_TRUE(s->short_read());
    EXPECT_EQ(s->write(head, 4), 0);  // read-only
}

TEST(EmbeddedStore, PathSyntaxAndIndependentStreams) {
    Register_Embedded_File("gfx/arena_frame_1.png", k_png_like, sizeof k_png_like);
    struct Case {
        const char* path;
        bool opens;
    } cases[] = {
        {"incbin::gfx/arena_frame_1.png", true},
        {"InCbIn::gfx/arena_frame_1.png", true},
        {"incbin::gfx/Arena_frame_1.png", false},
        {"incbin::gfx\\arena_frame_1.png", false},
        {"incbin:: gfx/arena_frame_1.png", false},
        {"incbin::", false},
        {"other::gfx/arena_frame_1.png", false},
        {"incbin:gfx/arena_frame_1.png", false},
        {"incbin::incbin::gfx/arena_frame_1.png", false},
        {"gfx/arena_frame_1.png", false},
    };
    EmbeddedFile registered;
    ASSERT_TRUE(find_embedded_file("gfx/arena_frame_1.png", registered));
    // The streams and the loaders (through embedded_file_of) read a path alike.
    for (const Case& c : cases) {
        EXPECT_EQ(open_stream(c.path, StreamMode::read) != nullptr, c.opens) << c.path;
        // Begins with other contents, so a failed lookup has to clear both fields to pass the
        // checks below.
        EmbeddedFile file{k_other, 2};
        EXPECT_EQ(embedded_file_of(c.path, file), c.opens) << c.path;
        EXPECT_EQ(file.data, c.opens ? registered.data : nullptr) << c.path;
        EXPECT_EQ(file.length, c.opens ? registered.length : 0) << c.path;
    }
    EXPECT_FALSE(open_stream("incbin::gfx/arena_frame_1.png", StreamMode::read_write));

    auto a = open_stream("incbin::gfx/arena_frame_1.png", StreamMode::read);
    auto b = open_stream("incbin::gfx/arena_frame_1.png", StreamMode::read);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->read_byte(), 0x89);
    EXPECT_EQ(a->read_byte(), 'P');
    EXPECT_EQ(b->read_byte(), 0x89);  // b has a position of its own
    EXPECT_EQ(a->position(), 2);
    EXPECT_EQ(b->position(), 1);
    EXPECT_EQ(k_png_like[1], 'P');  // bytes unchanged by all the opens
}

TEST(FileStream, LittleEndianValuesAndLinesRoundTrip) {
    std::string path = test_path("stream_test.bin");
    {
        // The writer lives only in this block; it is closed at the end of it, before the file is
        // opened for reading.
        auto w = open_stream(path, StreamMode::write);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->write_int(-2));
        EXPECT_TRUE(w->write_long(0x0102030405060708LL));
        EXPECT_TRUE(w->write_double(0.1));
        EXPECT_TRUE(w->write_line("ab\xe9"));
        EXPECT_TRUE(w->write_text("cd\r\r\nlast"));
    }
    auto r = open_stream(path, StreamMode::read);
    ASSERT_TRUE(r);
    // An int, a long, a double, then 3 characters with a two-byte line end, then 9 bytes of text
    // to which nothing is added.
    EXPECT_EQ(r->size(), 4 + 8 + 8 + 5 + 9);
    unsigned char b[4];
    ASSERT_EQ(r->read(b, 4), 4);
    EXPECT_EQ(b[0], 0xfe);  // -2, least significant byte first
    EXPECT_EQ(b[3], 0xff);
    EXPECT_EQ(r->read_long(), 0x0102030405060708LL);
    // Exact equality holds because the eight bytes of the double come back unchanged.
    EXPECT_EQ(r->read_double(), 0.1);
    EXPECT_EQ(r->read_line(), "ab\xe9");
    EXPECT_EQ(r->read_line(), "cd");  // CRs dropped wherever they stand
    EXPECT_EQ(r->read_line(), "last");
    // Reading the last line up to the end of the file is not a short read; asking for a number
    // after it is.
    EXPECT_TRUE(r->eof());
    EXPECT_FALSE(r->short_read());
    EXPECT_EQ(r->read_long(), 0);
    EXPECT_TRUE(r->short_read());
    std::remove(path.c_str());
    // Opening for reading does not create a file that is gone.
    EXPECT_FALSE(open_stream(path, StreamMode::read));
}
