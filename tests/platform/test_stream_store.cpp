/*
 * Registers byte arrays as named embedded files and reads them back through streams opened with
 * the incbin prefix.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/store.h"
#include "platform/stream.h"

namespace {
// Two little-endian ints, 1 and -1, then two spare bytes that make the 8-byte read come up short.
const unsigned char k_bytes[] = {1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 'a', 'b'};
const unsigned char k_other[] = {9, 9};
}  // namespace

TEST(EmbeddedStore, RegisteredFileOpensAndReadsLittleEndian) {
    EXPECT_EQ(Register_Embedded_File("test/one.bin", k_bytes, sizeof k_bytes), 1);
    // A name already taken is refused with 0; the size of 10 below shows the first bytes stayed.
    EXPECT_EQ(Register_Embedded_File("test/one.bin", k_other, sizeof k_other), 0);
    auto s = open_stream("incbin::test/one.bin", StreamMode::read);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), 10);
    EXPECT_EQ(s->read_int(), 1);
    EXPECT_EQ(s->read_int(), -1);
    char buf[8];
    EXPECT_EQ(s->read(buf, 8), 2);
    EXPECT_EQ(s->read(buf, 8), 0);
    EXPECT_TRUE(s->eof());
}

TEST(EmbeddedStore, NamesAreExactAndWritingIsRefused) {
    Register_Embedded_File("test/Case.bin", k_bytes, sizeof k_bytes);
    EXPECT_FALSE(open_stream("incbin::test/case.bin", StreamMode::read));
    EXPECT_TRUE(open_stream("INCBIN::test/Case.bin", StreamMode::read));
    EXPECT_FALSE(open_stream("incbin::test/Case.bin", StreamMode::write));
}
