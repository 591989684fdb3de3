// The embedded sound effects and music tracks: exact sizes and chunk layouts of the WAV
// files, the Vorbis stream fields and frame counts of the music, levels and pitches.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/store.h"
#include "platform/files/stream.h"

namespace {

// Checks the embedded sounds against two tables, k_wavs for effects and k_tracks for music, each
// driving a parameterised suite, with separate tests for note pitch and individual levels. Raw
// bytes from the store are taken apart by small little-endian readers into RIFF chunks or Ogg
// pages, and the samples are then measured for peak, silent edges and pitch. Music is also decoded
// by vorbisfile, which reads from memory through the mem_ callbacks. The effect tests assert the
// exact file size before using fixed offsets, because the readers do no range checks.
struct WavRow {
    const char* name;
    // Size of the whole file, headers and trailing chunks included.
    int bytes;
    int rate;
    // Four bytes per frame, two channels of 16 bits: 148547 frames make 594188 bytes. The header
    // test asserts this for each row.
    int data_bytes;
    int frames;
    // Which chunks surround the samples. 1 and 2 have an 18-byte format chunk, 3 and 4 a 16-byte
    // one. After the data, 1 has LIST and DISP, 2 has DISP, 3 has nothing, and 4 has sampler,
    // instrument and loop data with two LISTs.
    int layout;
};

// Order matters: the pitch test takes the seven cursor sounds from indexes 9 to 15, so a row added
// before them shifts what it reads. File names become test names and must stay unique.
const WavRow k_wavs[] = {
    {"sfx/area1.wav", 594280, 44100, 594188, 148547, 1},
    {"sfx/area2.wav", 562980, 44100, 562888, 140722, 1},
    {"sfx/AreaPaintedFull01.wav", 141600, 44100, 141540, 35385, 2},
    {"sfx/specialblock.wav", 408180, 22050, 408084, 102021, 1},
    {"sfx/Cleared.wav", 219152, 44100, 219108, 54777, 3},
    {"sfx/Dimension1.wav", 381960, 44100, 381916, 95479, 3},
    {"sfx/Verygood.wav", 330228, 44100, 330184, 82546, 3},
    {"sfx/failedarea.wav", 248656, 44100, 248436, 62109, 4},
    {"sfx/Game_Meter_Full.wav", 1200834, 44100, 1200612, 300153, 4},
    {"sfx/cursor1.wav", 185156, 44100, 185056, 46264, 1},
    {"sfx/cursor2.wav", 161300, 44100, 161200, 40300, 1},
    {"sfx/cursor3.wav", 146120, 44100, 146020, 36505, 1},
    {"sfx/cursor4.wav", 154796, 44100, 154696, 38674, 1},
    {"sfx/cursor5.wav", 164916, 44100, 164816, 41204, 1},
    {"sfx/cursor6.wav", 113560, 44100, 113460, 28365, 1},
    {"sfx/cursor7.wav", 121544, 44100, 121444, 30361, 1},
    {"sfx/block01.wav", 44164, 22050, 44104, 11026, 2},
    {"sfx/block02.wav", 26100, 22050, 26040, 6510, 2},
    {"sfx/block03.wav", 32124, 22050, 32064, 8016, 2},
    {"sfx/block04.wav", 26388, 22050, 26328, 6582, 2},
    {"sfx/block05.wav", 38772, 22050, 38712, 9678, 2},
    {"sfx/block06.wav", 30668, 22050, 30608, 7652, 2},
    {"sfx/block07.wav", 30136, 22050, 30076, 7519, 2},
    {"sfx/area_painted.wav", 500352, 44100, 500308, 125077, 3},
};

struct OggRow {
    const char* name;
    // Length per channel. It is compared with the last page's position, with the total vorbisfile
    // reports and with the frames really decoded.
    int64_t frames;
    // Picks the check at the end of decoding: a smooth seam for looping tracks, a quiet close for
    // the others.
    bool loops;
    float loudest_volume;  // the highest volume its channel gives it
};

const OggRow k_tracks[] = {
    {"Music/Glint_InGame_01.ogg", 25535267, true, 1.0f},
    {"Music/glinttitle.ogg", 8467545, true, 1.0f},  // 0.6, or the music slider's value
    {"Music/LevelClear.ogg", 2117051, true, 0.8f},
    {"Music/Glint_Teaser.ogg", 2229217, false, 1.0f},
};
// The music's share of the mix's headroom: the loudest sum (tests/audio/test_mix_headroom.cpp)
// counts the in-game track, and every other track stands in its place no louder.
constexpr float MAX_MUSIC_PEAK_AT_VOLUME = 0.3f;  // -10.5 dBFS

// Effects may not reach full scale; a first or last sample above this is a click.
constexpr int MAX_EFFECT_PEAK = 31000;  // about -0.5 dBFS
// About 0.002 of full scale. The music test uses it too, divided by 32768 to match float samples.
constexpr int MAX_EDGE_SAMPLE = 64;
// Pitch of the lowest painting note. The others follow from it by semitones: step 7 gives 259 *
// 2^(7/12), about 388 Hz.
constexpr double NOTE_BASE_HZ = 259.0;
// Semitones above the base, one for each cursor sound in table order. The highest, 22, is about
// 923 Hz and so lies inside the range the pitch search covers.
const int k_note_steps[7] = {0, 3, 7, 10, 14, 19, 22};

// The sounds with levels of their own: the painting notes fall in level as they rise, and
// the painted-area sound lies well below the chime it plays with. Peaks in dBFS.
struct OwnLevel {
    // Must equal a name in k_wavs exactly, as the row is looked up by it.
    const char* name;
    double peak_db;
};
// Even the quietest, -28.9 dB, is a peak of about 1176, well above the floor of 300 that the
// general level test sets.
const OwnLevel k_own_levels[] = {
    {"sfx/cursor1.wav", -14.3}, {"sfx/cursor2.wav", -13.8}, {"sfx/cursor3.wav", -13.9},
    {"sfx/cursor4.wav", -15.7}, {"sfx/cursor5.wav", -19.9}, {"sfx/cursor6.wav", -23.5},
    {"sfx/cursor7.wav", -28.9}, {"sfx/area_painted.wav", -23.6},
};
// Half a decibel is roughly 6 percent in amplitude.
constexpr double OWN_LEVEL_TOLERANCE_DB = 0.5;

// Registers the store itself because the tests here share no fixture to do it. An unknown name and
// a short read both come back as an empty vector, which the callers' size checks reject.
std::vector<unsigned char> read_embedded(const std::string& name) {
    register_embedded_assets();
    std::vector<unsigned char> bytes;
    auto s = open_stream("incbin::" + name, StreamMode::read);
    if (!s) return bytes;
    bytes.resize(static_cast<size_t>(s->size()));
    if (!s->read_exact(bytes.data(), static_cast<int>(bytes.size()))) bytes.clear();
    return bytes;
}

// RIFF, Ogg and Vorbis headers store the low byte first: 0C 11 09 00 is 594188. Only the top byte
// needs the cast, since shifted by 24 it could run into the sign bit of an int. The caller must
// know that four bytes exist at the offset.
uint32_t u32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t u16(const std::vector<unsigned char>& b, size_t at) { return b[at] | b[at + 1] << 8; }
// The low half is unsigned before it is widened, so its top bit does not spread into the high
// half.
int64_t i64(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<int64_t>(u32(b, at)) | static_cast<int64_t>(u32(b, at + 4)) << 32;
}
// Four characters exactly, so the format chunk's name keeps its trailing space.
std::string tag(const std::vector<unsigned char>& b, size_t at) {
    return std::string(reinterpret_cast<const char*>(&b[at]), 4);
}

// The body offset counts from the start of the file, and the size leaves out both the 8-byte
// header and any padding byte.
struct Chunk {
    std::string id;
    size_t body;  // offset of the body
    uint32_t size;
};

// The chunks from `at` to the end of the file, each padded to an even size; fails the
// test when one overruns the file.
std::vector<Chunk> chunks_from(const std::vector<unsigned char>& b, size_t at) {
    std::vector<Chunk> out;
    while (at < b.size()) {
        EXPECT_LE(at + 8, b.size()) << "chunk header cut off at " << at;
        // The EXPECT above only records the failure; this break keeps the header from being read
        // past the end.
        if (at + 8 > b.size()) break;
        Chunk c{tag(b, at), at + 8, u32(b, at + 4)};
        EXPECT_LE(c.body + c.size, b.size()) << c.id << " overruns the file";
        out.push_back(c);
        // A body of 5 bytes takes up 6, as RIFF starts chunks on even offsets. A chunk that
        // overruns pushes the offset past the end, which stops the loop and fails the final check
        // as well.
        at = c.body + c.size + (c.size & 1);
    }
    EXPECT_EQ(at, b.size());
    return out;
}

// The count is in single samples, two per frame, and the caller must have checked that they lie
// inside the file. Copying avoids reading 16-bit values from a byte buffer through a cast pointer;
// it keeps the host's byte order, so the values are right on a little-endian machine.
std::vector<int16_t> samples_of(const std::vector<unsigned char>& b, size_t data_body, int count) {
    std::vector<int16_t> s(count);
    std::memcpy(s.data(), &b[data_body], static_cast<size_t>(count) * 2);
    return s;
}

// GoogleTest finds this by argument type and prints the file name for a parameter instead of a
// dump of the struct's bytes.
void PrintTo(const WavRow& row, std::ostream* os) { *os << row.name; }

class SoundEffectFile : public ::testing::TestWithParam<WavRow> {};

TEST_P(SoundEffectFile, HeaderAndChunksMatchTheTable) {
    const WavRow& row = GetParam();
    auto b = read_embedded(row.name);
    ASSERT_EQ(static_cast<int>(b.size()), row.bytes) << row.name;
    // Checks the table against itself, so a mistyped row is told apart from a wrong file.
    ASSERT_EQ(row.data_bytes, row.frames * 4);

    const bool extended = row.layout <= 2;
    // The RIFF header takes 12 bytes and the format chunk's own header 8, followed by a body of 18
    // or 16.
    const size_t data_at = extended ? 38 : 36;
    EXPECT_EQ(tag(b, 0), "RIFF");
    EXPECT_EQ(tag(b, 8), "WAVE");
    const uint32_t riff_len = u32(b, 4);
    // The extended files count only up to the end of the samples: for 594188 data bytes the length
    // is 594226, and 8 more gives 594234, where the data stops. The others count the whole file
    // except the first 8 bytes.
    const int riff_want = extended ? row.data_bytes + 38 : row.bytes - 8;
    EXPECT_EQ(riff_len, static_cast<uint32_t>(riff_want));

    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(u32(b, 16), extended ? 18u : 16u);
    EXPECT_EQ(u16(b, 20), 1);  // PCM
    EXPECT_EQ(u16(b, 22), 2);
    EXPECT_EQ(u32(b, 24), static_cast<uint32_t>(row.rate));
    // Bytes per second, at 4 bytes per frame; the next field is the frame size itself.
    EXPECT_EQ(u32(b, 28), static_cast<uint32_t>(row.rate * 4));
    EXPECT_EQ(u16(b, 32), 4);
    EXPECT_EQ(u16(b, 34), 16);
    if (extended) {
        // The two extra bytes of the longer format chunk give the size of an extension, and there
        // is none.
        EXPECT_EQ(u16(b, 36), 0);
    }

    EXPECT_EQ(tag(b, data_at), "data");
    EXPECT_EQ(u32(b, data_at + 4), static_cast<uint32_t>(row.data_bytes));
    // First byte after the samples. The data size is a multiple of four, so no padding comes in
    // between.
    const size_t after = data_at + 8 + row.data_bytes;
    auto trail = chunks_from(b, after);

    std::vector<std::string> ids;
    for (const Chunk& c : trail) ids.push_back(c.id);
    switch (row.layout) {
    case 1:
        ASSERT_EQ(ids, (std::vector<std::string>{"LIST", "DISP"}));
        // A LIST body opens with its four-letter type, and its first entry follows at once.
        EXPECT_EQ(tag(b, trail[0].body), "INFO");
        EXPECT_EQ(tag(b, trail[0].body + 4), "INAM");
        EXPECT_EQ(trail[1].size, 6u);
        // Both lie beyond the RIFF length, which ends with the data.
        EXPECT_EQ(riff_len + 8, after);
        break;
    case 2:
        ASSERT_EQ(ids, (std::vector<std::string>{"DISP"}));
        EXPECT_EQ(trail[0].size, 6u);
        EXPECT_EQ(riff_len + 8, after);
        break;
    case 3:
        // Here the file ends with its samples.
        EXPECT_TRUE(ids.empty());
        break;
    case 4: {
        ASSERT_EQ(ids, (std::vector<std::string>{"smpl", "inst", "acid", "LIST", "LIST"}));
        // The sampler chunk has 36 fixed bytes, with the loop count at 28. The first loop record
        // follows: identifier, type, start, end, fraction and play count, 4 bytes each.
        const size_t smpl = trail[0].body;
        EXPECT_EQ(u32(b, smpl + 28), 1u);  // one loop
        EXPECT_EQ(u32(b, smpl + 36 + 4), 0u);  // forward
        EXPECT_EQ(u32(b, smpl + 36 + 8), 0u);  // from the first frame
        // The loop's end is inclusive: 62109 frames end at frame 62108.
        EXPECT_EQ(u32(b, smpl + 36 + 12), static_cast<uint32_t>(row.frames - 1));  // to the last
        EXPECT_EQ(u32(b, smpl + 36 + 20), 0u);  // endless
        // Just the four-byte type, so this list has no entries.
        EXPECT_EQ(trail[3].size, 4u);
        EXPECT_EQ(tag(b, trail[3].body), "adtl");
        EXPECT_EQ(tag(b, trail[4].body), "INFO");
        break;
    }
    default:
        FAIL() << "bad layout in the table";
    }
}

TEST_P(SoundEffectFile, StaysBelowFullScaleAndStartsAndEndsSilent) {
    const WavRow& row = GetParam();
    auto b = read_embedded(row.name);
    ASSERT_EQ(static_cast<int>(b.size()), row.bytes);
    // Start of the samples: the position of the data chunk plus its 8-byte header, so 46 or 44.
    const size_t body = (row.layout <= 2 ? 38 : 36) + 8;
    auto s = samples_of(b, body, row.frames * 2);
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LE(peak, MAX_EFFECT_PEAK) << row.name;
    // The lower bound catches a file of the right size and layout that holds next to no sound.
    EXPECT_GT(peak, 300) << row.name << " is (nearly) silent";
    // Both channels of the first frame, then both of the last; the final two samples are the left
    // and right of the last frame.
    for (int c = 0; c < 2; ++c) {
        EXPECT_LE(std::abs(s[c]), MAX_EDGE_SAMPLE) << row.name;
        EXPECT_LE(std::abs(s[s.size() - 2 + c]), MAX_EDGE_SAMPLE) << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, SoundEffectFile, ::testing::ValuesIn(k_wavs),
                         [](const ::testing::TestParamInfo<WavRow>& info) {
                             // Skips "sfx/", and the next line drops ".wav", so sfx/area1.wav
                             // becomes area1. GoogleTest allows only letters, digits and
                             // underscores in such names, which rules out the slash and the dot.
                             std::string n = info.param.name + 4;
                             return n.substr(0, n.size() - 4);
                         });

// Strength of one frequency in a mono signal (Goertzel).
double tone_power(const std::vector<double>& x, int rate, double hz) {
    // One pass with a two-term recurrence gives the squared strength at a single frequency,
    // without a full transform. The result is not scaled by length, so it serves only to compare
    // frequencies within the same signal.
    const double w = 2.0 * M_PI * hz / rate, c = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (double v : x) {
        double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The strongest frequency between lo and hi in the first 0.25 s of a stereo effect.
double dominant_hz(const std::vector<int16_t>& s, int rate, double lo, double hi) {
    // A quarter of a second is 11025 samples at 44100 Hz; the effect must have at least that many
    // frames.
    std::vector<double> x(rate / 4);
    for (size_t i = 0; i < x.size(); ++i) {
        // The Hann window fades both ends to zero, so cutting the note out of its sound does not
        // smear its energy over neighbouring frequencies.
        double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / (x.size() - 1));
        // Adds the two channels to one signal. Their scale is of no account, as only the place of
        // the maximum is used.
        x[i] = (s[2 * i] + s[2 * i + 1]) * hann;
    }
    // Starting below zero lets the first frequency win even when the signal is silent.
    double best = lo, best_p = -1;
    for (double f = lo; f <= hi; f += 1.0) {
        double p = tone_power(x, rate, f);
        if (p > best_p) best_p = p, best = f;
    }
    // Refines the 1 Hz search in steps of 0.05 Hz. The upper limit moves along with best, so the
    // scan goes on until it is 1 Hz past the strongest point found.
    for (double f = best - 1.0; f <= best + 1.0; f += 0.05) {
        double p = tone_power(x, rate, f);
        if (p > best_p) best_p = p, best = f;
    }
    return best;
}

TEST(PaintingNotes, RiseThroughTheMinorArpeggio) {
    for (int i = 0; i < 7; ++i) {
        const WavRow& row = k_wavs[9 + i];
        auto b = read_embedded(row.name);
        ASSERT_EQ(static_cast<int>(b.size()), row.bytes);
        // All the cursor sounds have layout 1, whose samples start at 38 + 8 = 46.
        auto s = samples_of(b, 46, row.frames * 2);
        const double want = NOTE_BASE_HZ * std::pow(2.0, k_note_steps[i] / 12.0);
        const double got = dominant_hz(s, row.rate, 150.0, 1500.0);
        // The ratio is turned into semitones, so the tolerance is equally strict for low and high
        // notes. A fifth of a semitone is about 1.2 percent, or 3 Hz at the lowest note.
        EXPECT_NEAR(12.0 * std::log2(got / want), 0.0, 0.2) << row.name << " at " << got << " Hz";
    }
}

TEST(SoundLevels, NotesAndPaintedAreaPeakAtTheirOwnLevels) {
    for (const OwnLevel& own : k_own_levels) {
        const WavRow* row = nullptr;
        for (const WavRow& r : k_wavs)
            if (std::string(r.name) == own.name) row = &r;
        // Stops on a name that k_wavs does not have, before the pointer is used.
        ASSERT_NE(row, nullptr) << own.name;
        auto b = read_embedded(row->name);
        ASSERT_EQ(static_cast<int>(b.size()), row->bytes) << row->name;
        auto s = samples_of(b, (row->layout <= 2 ? 38 : 36) + 8, row->frames * 2);
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // Full scale is 32768, so a peak of 16384 would be about -6 dB.
        EXPECT_NEAR(20.0 * std::log10(peak / 32768.0), own.peak_db, OWN_LEVEL_TOLERANCE_DB) << row->name;
    }
}

// --- Music ------------------------------------------------------------------------------

struct OggPage {
    size_t at;
    // Bit 2 marks the first page of a stream and bit 4 the last; bit 1 says the page begins with
    // the rest of a packet.
    uint8_t flags;
    // For Vorbis, the number of frames finished by the end of this page, so the last page holds
    // the track's length.
    int64_t granule;
    uint32_t serial;
    // Segment lengths from 0 to 255. They add up to the body size and show where packets end.
    std::vector<int> lacing;
    size_t body;
    size_t body_size;
};

std::vector<OggPage> ogg_pages(const std::vector<unsigned char>& b) {
    std::vector<OggPage> pages;
    size_t at = 0;
    while (at < b.size()) {
        // The fixed part of a page header is 27 bytes. The length test has to come first, since
        // the others read inside it. On a failure the pages found so far are still returned.
        if (at + 27 > b.size() || tag(b, at) != "OggS" || b[at + 4] != 0) {
            ADD_FAILURE() << "no Ogg page at " << at;
            break;
        }
        // The body's position and size stay zero until the segment table has been read.
        OggPage p{at, b[at + 5], i64(b, at + 6), u32(b, at + 14), {}, 0, 0};
        const int segments = b[at + 26];
        if (at + 27 + segments > b.size()) {
            ADD_FAILURE() << "page table cut off";
            break;
        }
        for (int i = 0; i < segments; ++i) {
            p.lacing.push_back(b[at + 27 + i]);
            p.body_size += b[at + 27 + i];
        }
        p.body = at + 27 + segments;
        if (p.body + p.body_size > b.size()) {
            ADD_FAILURE() << "page body cut off";
            break;
        }
        pages.push_back(p);
        // Pages follow each other without a gap, so anything in between fails the "OggS" check on
        // the next round.
        at = p.body + p.body_size;
    }
    return pages;
}

// The first `count` packets of the stream, joined across pages.
std::vector<std::vector<unsigned char>> first_packets(const std::vector<unsigned char>& b,
                                                      const std::vector<OggPage>& pages, size_t count) {
    std::vector<std::vector<unsigned char>> packets;
    // Lives outside the page loop, so a packet that continues on the next page is joined up.
    std::vector<unsigned char> cur;
    for (const OggPage& p : pages) {
        size_t pos = p.body;
        for (int len : p.lacing) {
            cur.insert(cur.end(), b.begin() + pos, b.begin() + pos + len);
            pos += len;
            // A segment shorter than 255 ends its packet: 600 bytes are stored as 255, 255, 90,
            // and 510 bytes as 255, 255, 0.
            if (len < 255) {
                packets.push_back(cur);
                cur.clear();
                if (packets.size() == count) return packets;
            }
        }
    }
    // Fewer packets than asked for when the stream runs out; an unfinished one is dropped. The
    // caller checks the number.
    return packets;
}

// Read position over bytes it does not own; the vector has to outlive the decoder that uses it.
struct MemoryOgg {
    const std::vector<unsigned char>* bytes;
    size_t pos = 0;
};

// Behaves like fread: copies what is left at most and returns whole items, so 0 signals the end of
// the data.
size_t mem_read(void* dst, size_t size, size_t n, void* src) {
    auto* m = static_cast<MemoryOgg*>(src);
    size_t want = size * n, left = m->bytes->size() - m->pos;
    if (want > left) want = left;
    std::memcpy(dst, m->bytes->data() + m->pos, want);
    m->pos += want;
    return size ? want / size : 0;
}
// Like fseek, with -1 for a target outside the data and the position left as it was. The end
// itself is allowed, so pos never exceeds the size and the subtraction in mem_read cannot wrap.
int mem_seek(void* src, ogg_int64_t off, int whence) {
    auto* m = static_cast<MemoryOgg*>(src);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(m->pos)
                                                                : static_cast<int64_t>(m->bytes->size());
    int64_t to = base + off;
    if (to < 0 || to > static_cast<int64_t>(m->bytes->size())) return -1;
    m->pos = static_cast<size_t>(to);
    return 0;
}
long mem_tell(void* src) { return static_cast<long>(static_cast<MemoryOgg*>(src)->pos); }

void PrintTo(const OggRow& row, std::ostream* os) { *os << row.name; }

class MusicTrack : public ::testing::TestWithParam<OggRow> {};

TEST_P(MusicTrack, StreamFieldsAndLengthMatchTheTable) {
    const OggRow& row = GetParam();
    auto b = read_embedded(row.name);
    ASSERT_GT(b.size(), 100000u) << row.name;
    auto pages = ogg_pages(b);
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages.front().flags & 2, 2) << "first page must begin the stream";
    EXPECT_EQ(pages.back().flags & 4, 4) << "last page must end the stream";
    EXPECT_EQ(pages.back().granule, row.frames);
    for (const OggPage& p : pages) EXPECT_EQ(p.serial, pages.front().serial) << "one logical stream";
    // Pages between the first and the last may carry neither the begin nor the end mark (2 | 4 =
    // 6). The continuation bit is left out, since long packets may cross pages.
    for (size_t i = 1; i + 1 < pages.size(); ++i) EXPECT_EQ(pages[i].flags & 6, 0);

    auto packets = first_packets(b, pages, 2);
    ASSERT_EQ(packets.size(), 2u);
    const auto& id = packets[0];
    // The Vorbis identification header has a fixed length, which also keeps the offsets below in
    // range.
    ASSERT_EQ(id.size(), 30u);
    EXPECT_EQ(id[0], 1);
    EXPECT_EQ(std::string(id.begin() + 1, id.begin() + 7), "vorbis");
    EXPECT_EQ(u32(id, 7), 0u);        // Vorbis I
    EXPECT_EQ(id[11], 2);             // channels
    EXPECT_EQ(u32(id, 12), 44100u);   // rate
    EXPECT_EQ(u32(id, 16), 0u);       // maximum bit rate
    EXPECT_EQ(u32(id, 20), 160000u);  // nominal bit rate
    EXPECT_EQ(u32(id, 24), 0u);       // minimum bit rate
    // Each half of the byte is a power of two: 1 << 8 is 256 and 1 << 11 is 2048.
    EXPECT_EQ(id[28], (11 << 4) | 8); // block sizes 256 and 2048
    // The framing bit that closes the header must be set.
    EXPECT_EQ(id[29] & 1, 1);

    const auto& comments = packets[1];
    // The shortest possible comment header: type 1, "vorbis" 6, vendor length 4, comment count 4
    // and framing 1.
    ASSERT_GE(comments.size(), 16u);
    EXPECT_EQ(comments[0], 3);
    EXPECT_EQ(std::string(comments.begin() + 1, comments.begin() + 7), "vorbis");
    const uint32_t vendor_len = u32(comments, 7);
    // The vendor text starts at 11 and the comment count follows it, so the count's four bytes
    // must lie inside the packet before they are read.
    ASSERT_LE(11 + vendor_len + 4, comments.size());
    EXPECT_EQ(u32(comments, 11 + vendor_len), 0u) << "no user comments";
}

TEST_P(MusicTrack, DecodesToExactlyItsFramesWithoutClipping) {
    const OggRow& row = GetParam();
    auto b = read_embedded(row.name);
    ASSERT_FALSE(b.empty());
    MemoryOgg mem{&b};
    OggVorbis_File vf;
    // No close callback: the bytes belong to this test, and ov_clear has nothing of theirs to
    // release.
    ov_callbacks cb{mem_read, mem_seek, nullptr, mem_tell};
    ASSERT_EQ(ov_open_callbacks(&mem, &vf, nullptr, 0, cb), 0);
    EXPECT_EQ(ov_streams(&vf), 1);
    EXPECT_EQ(ov_pcm_total(&vf, -1), row.frames);
    vorbis_info* vi = ov_info(&vf, -1);
    EXPECT_EQ(vi->channels, 2);
    EXPECT_EQ(vi->rate, 44100);
    float** pcm = nullptr;
    int section = 0;
    int64_t frames = 0;
    float peak = 0;
    // For the loop seam: the first two and the last two frames, and the typical size of a
    // step and of a change of slope between neighbouring samples.
    double head[2][2] = {}, tail[2][2] = {}, prev[2][2] = {};
    double step_sq = 0, bend_sq = 0;
    long got;
    // The decoder may hand out fewer frames than asked for, so positions are counted by what
    // arrives. Zero is the end; a negative error code stops the loop too, and the frame count then
    // tells on it.
    while ((got = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
        for (int c = 0; c < 2; ++c) {
            for (long i = 0; i < got; ++i) {
                const double v = pcm[c][i];
                peak = std::max(peak, static_cast<float>(std::fabs(v)));
                const int64_t at = frames + i;
                if (at < 2) head[c][at] = v;
                // Change of slope over three neighbouring samples: 1, 3, 6 gives 6 - 2 * 3 + 1 =
                // 1. It needs two earlier samples, so it starts at the third frame.
                if (at >= 2) bend_sq += (v - 2 * prev[c][1] + prev[c][0]) * (v - 2 * prev[c][1] + prev[c][0]);
                if (at >= 1) step_sq += (v - prev[c][1]) * (v - prev[c][1]);
                // Carried over from one decoded block to the next, so steps across block borders
                // are measured as well.
                prev[c][0] = prev[c][1];
                prev[c][1] = v;
            }
            // Overwritten after each block; what remains at the end are the last two frames of the
            // track.
            tail[c][0] = prev[c][0];
            tail[c][1] = prev[c][1];
        }
        frames += got;
    }
    ov_clear(&vf);
    EXPECT_EQ(frames, row.frames);
    EXPECT_LT(peak, 1.0f) << row.name << " clips when decoded";
    // Weighs the peak by the loudest volume the track gets: at 0.8 the file itself may peak at
    // 0.375 and still meet the limit of 0.3.
    EXPECT_LE(peak * row.loudest_volume, MAX_MUSIC_PEAK_AT_VOLUME) << row.name << " takes more than its headroom";
    // Every track starts and ends in silence: no tick when it starts, none at a loop's seam.
    for (int c = 0; c < 2; ++c) {
        EXPECT_LE(std::fabs(head[c][0]), MAX_EDGE_SAMPLE / 32768.0) << row.name << " starts with a jump";
        EXPECT_LE(std::fabs(tail[c][1]), MAX_EDGE_SAMPLE / 32768.0) << row.name << " ends with a jump";
    }
    EXPECT_GT(peak, 0.1f) << row.name << " is (nearly) silent";
    if (row.loops && frames > 2) {
        // Both channels went into the sums, hence twice the frames. These averages make the seam's
        // limits follow how lively the track is.
        const double step_rms = std::sqrt(step_sq / (2.0 * frames));
        const double bend_rms = std::sqrt(bend_sq / (2.0 * frames));
        for (int c = 0; c < 2; ++c) {
            // The step a listener would hear from the last sample back to the first.
            const double jump = head[c][0] - tail[c][1];
            // Slope just after the seam minus slope just before it; a sharp kink can be audible
            // even when the levels meet.
            const double bend = (head[c][1] - head[c][0]) - (tail[c][1] - tail[c][0]);
            EXPECT_LE(std::fabs(jump), 3.0 * step_rms) << row.name << " jumps at the loop point";
            EXPECT_LE(std::fabs(bend), 3.0 * bend_rms) << row.name << " bends at the loop point";
        }
    } else if (!row.loops) {
        // Both channels together must end below 0.01 of full scale.
        EXPECT_LT(std::fabs(tail[0][1]) + std::fabs(tail[1][1]), 0.01) << "the closing piece ends in silence";
    }
}

INSTANTIATE_TEST_SUITE_P(AllTracks, MusicTrack, ::testing::ValuesIn(k_tracks),
                         [](const ::testing::TestParamInfo<OggRow>& info) {
                             // Skips "Music/" and keeps what comes before the first dot, so
                             // Music/LevelClear.ogg becomes LevelClear.
                             std::string n = info.param.name + 6;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
