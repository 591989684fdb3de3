// The WAV and Ogg Vorbis readers behind load_sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "audio_test_files.h"
#include <vorbis/vorbisfile.h>

#include "platform/audio/audio_layer.h"
#include "platform/audio/audio_decode.h"
#include "platform/audio/audio_mixer.h"
#include "platform/files/store.h"
#include "platform/files/stream.h"
#include "platform/loading/workers.h"

namespace {

// A null result means the bytes were refused. Callers pass temporaries that are gone before they
// check the Sound, so its samples must be its own.
std::unique_ptr<Sound> decode_bytes(const Bytes& b, int flags = 0) {
    auto in = open_memory_stream(b.data(), static_cast<int>(b.size()));
    return decode_sound(*in, flags);
}

// The title chunk is 16 bytes, which with the "INFO" tag makes a 20-byte body and a 28-byte chunk.
// Readers have to step over it as one piece.
Bytes list_info_chunk() {
    Bytes info = {'I', 'N', 'F', 'O'};
    Bytes title = make_chunk("INAM", Bytes{'n', 'o', 't', 'e', ' ', '1', 0, 0});
    info.insert(info.end(), title.begin(), title.end());
    return make_chunk("LIST", info);
}

Bytes disp_chunk() { return make_chunk("DISP", Bytes{1, 0, 0, 0, 'x', 0}); }

// With riff_covers_trailing false, the chunks in after lie beyond the length stated in the RIFF
// header, though still in the file.
struct LayoutCase {
    const char* name;
    int fmt_size;
    std::vector<Bytes> after;
    bool riff_covers_trailing;
};

// The four chunk layouts of the game's effects.
std::vector<LayoutCase> layout_cases() {
    Bytes adtl = make_chunk("LIST", Bytes{'a', 'd', 't', 'l'});
    return {
        {"fmt18_list_and_disp_beyond_riff", 18, {list_info_chunk(), disp_chunk()}, false},
        {"fmt18_disp_beyond_riff", 18, {disp_chunk()}, false},
        {"fmt16_plain", 16, {}, true},
        {"fmt16_sampler_loop_inside_riff", 16,
         {make_sampler_chunk(300), make_chunk("inst", Bytes(7, 0)), make_chunk("acid", Bytes(24, 0)), adtl,
          list_info_chunk()},
         true},
    };
}

}  // namespace

// Comparing the whole sample vector shows trailing chunk bytes taken for sound as well as samples
// lost. The last layout also declares a loop over all 300 frames, and loops must still be false.
TEST(AudioDecode, EveryEffectLayoutLoadsItsDataChunkExactly) {
    for (const LayoutCase& c : layout_cases()) {
        SCOPED_TRACE(c.name);
        WavSpec spec;
        spec.fmt_size = c.fmt_size;
        spec.samples = ramp_samples(300, 2, 7, -1000);
        spec.chunks_after = c.after;
        spec.riff_covers_trailing = c.riff_covers_trailing;
        Bytes file = make_wav(spec);
        // The data chunk's header sits at byte 20 + the format chunk's length.
        ASSERT_EQ(std::memcmp(&file[20 + c.fmt_size], "data", 4), 0);
        auto s = decode_bytes(file);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->frames, 300);
        EXPECT_EQ(s->channels, 2);
        EXPECT_EQ(s->rate, 44100);
        EXPECT_FALSE(s->loops);
        EXPECT_EQ(s->samples, spec.samples);
    }
}

TEST(AudioDecode, SamplerLoopHasNoEffectAndTheLoopFlagDoes) {
    audio_keep_output_closed();
    WavSpec spec;
    spec.samples = ramp_samples(40, 2, 10, 10);
    spec.chunks_after = {make_sampler_chunk(40)};
    std::string name = register_test_file("test/sampler.wav", make_wav(spec));

    SoundHandle once = load_sound(name, 0);
    SoundHandle looping = load_sound(name, SOUND_LOOP);
    ASSERT_TRUE(once && looping);
    EXPECT_FALSE(once->loops);
    EXPECT_TRUE(looping->loops);

    ChannelHandle a = allocate_channel();
    ChannelHandle b = allocate_channel();
    play_on_channel(a, once);
    play_on_channel(b, looping);
    // 120 stereo frames are three times the length of the sound, so the one-shot channel ends
    // inside this mix and the looping one has to start again twice.
    std::vector<int16_t> out(2 * 120);
    mix_channels(out.data(), 120);
    EXPECT_EQ(channel_sound(a), nullptr);  // played once and fell silent
    EXPECT_EQ(channel_sound(b), looping);
    // Frames 40..79: only the looping copy, from its first frame again.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(out[2 * (40 + i)], spec.samples[2 * i]) << i;
}

TEST(AudioDecode, ChunksBetweenFormatAndDataAreSkipped) {
    WavSpec spec;
    spec.samples = ramp_samples(10, 2, 3);
    // The two chunks take 28 and 12 bytes, which moves the data header from byte 36 to byte 76. A
    // reader that relied on the fixed position would miss it.
    spec.chunks_before = {list_info_chunk(), make_chunk("fact", Bytes{10, 0, 0, 0})};
    auto s = decode_bytes(make_wav(spec));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames, 10);
    EXPECT_EQ(s->samples, spec.samples);
}

TEST(AudioDecode, SampleSizesAndChannelCounts) {
    struct Case {
        int channels, bits, data_bytes, frames;
    };
    // Frames are the data bytes divided by channels times bytes per sample: 26 bytes of 8-bit
    // stereo or of 16-bit mono both give 13, and 28 bytes of 16-bit stereo give 7.
    const Case cases[] = {{1, 8, 25, 25}, {2, 8, 26, 13}, {1, 16, 26, 13}, {2, 16, 28, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " channels, " << c.bits << " bits");
        WavSpec spec;
        spec.channels = c.channels;
        spec.bits = c.bits;
        spec.rate = 22050;
        // Multiples of 256 have an empty low byte, so the 8-bit cases lose nothing. The first
        // sample, -1536, is stored as 122 and comes back as (122 - 128) * 256 = -1536.
        for (int i = 0; i < c.data_bytes / (c.bits / 8); ++i) spec.samples.push_back(static_cast<int16_t>((i - 6) * 256));
        auto s = decode_bytes(make_wav(spec));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->frames, c.frames);
        EXPECT_EQ(s->channels, c.channels);
        EXPECT_EQ(s->rate, 22050);
        // 8-bit samples are unsigned around 128 and come out scaled to 16 bits.
        EXPECT_EQ(std::vector<int16_t>(s->samples.begin(), s->samples.begin() + c.frames * c.channels),
                  std::vector<int16_t>(spec.samples.begin(), spec.samples.begin() + c.frames * c.channels));
    }
}

TEST(AudioDecode, FilesOutsideTheRulesAreRefused) {
    struct Case {
        const char* name;
        Bytes file;
    };
    // Most cases start from the same 20-frame file and change one property of it, so a refusal can
    // be put down to that property.
    auto wav = [](auto change) {
        WavSpec spec;
        spec.samples = ramp_samples(20, 2, 5);
        change(spec);
        return make_wav(spec);
    };
    Bytes good = wav([](WavSpec&) {});
    // strlen leaves out the terminating zero, so exactly the four tag characters are overwritten
    // and the byte after them stays.
    auto patched = [&](size_t at, const char* text) {
        Bytes b = good;
        std::memcpy(&b[at], text, std::strlen(text));
        return b;
    };
    Bytes list_first = good;  // a chunk before "fmt "
    {
        Bytes chunk = list_info_chunk();
        // Byte 12 is where the first chunk starts, after "RIFF", the length and "WAVE".
        list_first.insert(list_first.begin() + 12, chunk.begin(), chunk.end());
    }
    // The format body starts at byte 20, so 30 bytes stop ten bytes into it. The 36 bytes of
    // no_data end exactly where it ends, before any data header.
    Bytes header_only(good.begin(), good.begin() + 30);
    Bytes no_data(good.begin(), good.begin() + 36);
    Bytes no_data_then_list = no_data;
    {
        Bytes chunk = list_info_chunk();
        no_data_then_list.insert(no_data_then_list.end(), chunk.begin(), chunk.end());
    }
    Bytes skip_past_end = no_data;
    {
        Bytes chunk = make_chunk("LIST", Bytes(8, 0));
        // Bytes 4 and 5 are the low half of the length, which goes from 8 to 65,535 while only
        // eight body bytes follow.
        chunk[4] = 0xff;  // states far more than the file holds
        chunk[5] = 0xff;
        skip_past_end.insert(skip_past_end.end(), chunk.begin(), chunk.end());
    }
    const Case cases[] = {
        {"format tag 3 (float)", wav([](WavSpec& s) { s.format = 3; })},
        {"24 bits", wav([](WavSpec& s) { s.bits = 24; })},
        {"3 channels", wav([](WavSpec& s) {
             // The 40 samples are cut to 30, which is ten whole frames of three channels, so the
             // length gives no second reason for refusal.
             s.channels = 3;
             s.samples.resize(30);
         })},
        {"rate 0", wav([](WavSpec& s) { s.rate = 0; })},
        {"format chunk of 14 bytes", wav([](WavSpec& s) { s.fmt_size = 14; })},
        {"no samples", wav([](WavSpec& s) { s.samples.clear(); })},
        {"less than one frame", wav([](WavSpec& s) { s.samples = {1}; })},
        {"not RIFF", patched(0, "RIFX")},
        {"not WAVE", patched(8, "AVI ")},
        {"format chunk not first", list_first},
        {"cut inside the format chunk", header_only},
        {"ends before a data chunk", no_data},
        {"only other chunks", no_data_then_list},
        {"a chunk longer than the file", skip_past_end},
        {"empty", Bytes{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = open_memory_stream(c.file.data(), static_cast<int>(c.file.size()));
        // A new Sound for each case: after a refusal its frame count must still be 0.
        Sound s;
        EXPECT_FALSE(read_wav_sound(*in, 0, s));
        EXPECT_EQ(s.frames, 0);
        EXPECT_FALSE(decode_bytes(c.file));  // and it is no Ogg file either
    }
}

TEST(AudioDecode, DataLengthBeyondTheFileIsCutToWhatIsThere) {
    WavSpec spec;
    spec.samples = ramp_samples(40, 2, 9);
    spec.data_size_override = 1000000000;
    Bytes file = make_wav(spec);
    // With these two bytes there are 162 bytes after the data header. That is 40 whole frames of
    // four bytes, and the rest must be dropped rather than counted as a frame.
    file.push_back(0x55);  // and half a sample more
    file.push_back(0x55);
    auto s = decode_bytes(file);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames, 40);
    EXPECT_EQ(s->samples.size(), 80u);
    EXPECT_EQ(s->samples, spec.samples);
}

// ---- Ogg Vorbis ----

namespace {

// Both fixtures last a tenth of a second, 4410 frames at 44,100 Hz and 2205 at 22,050 Hz.
struct OggFixture {
    const char* file;
    int channels, rate, frames, tone_hz;
};
const OggFixture k_oggs[] = {
    {"tests/audio/data/tone_stereo_44100.ogg", 2, 44100, 4410, 441},
    {"tests/audio/data/tone_mono_22050.ogg", 1, 22050, 2205, 441},
};

// Sign changes of the left channel: twice the tone's frequency times the duration.
int zero_crossings(const Sound& s) {
    int n = 0;
    // Zero counts as not negative, so 5, 0, -3, 2 has two changes. Starting at 1 keeps i - 1 in
    // range, and a sound of fewer than two frames gives 0.
    for (int64_t i = 1; i < s.frames; ++i)
        if ((s.samples[(i - 1) * s.channels] < 0) != (s.samples[i * s.channels] < 0)) ++n;
    return n;
}

// The checksum of an Ogg page: highest bit first, starting from 0, with no inversion at the end,
// so the usual zlib CRC-32 would not match. The single byte 1 gives 0x04c11db7, because its bit
// reaches the top only at the eighth step.
uint32_t ogg_crc(const unsigned char* p, size_t n) {
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= uint32_t(p[i]) << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

}  // namespace

namespace {
// Bytes in memory for libvorbisfile.
struct MemoryFile {
    // Not owned; the bytes must outlive the OggVorbis_File that reads them.
    const Bytes* bytes;
    // Never greater than the size of bytes. memory_read subtracts it from that size without a
    // sign, so a larger value would wrap to a huge count.
    size_t pos = 0;
};
size_t memory_read(void* out, size_t size, size_t n, void* src) {
    auto* f = static_cast<MemoryFile*>(src);
    const size_t take = std::min(size * n, f->bytes->size() - f->pos);
    std::memcpy(out, f->bytes->data() + f->pos, take);
    f->pos += take;
    // The result counts items as fread does, not bytes. The test for 0 avoids a division by zero.
    return size ? take / size : 0;
}
int memory_seek(void* src, ogg_int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(src);
    const int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(f->pos)
                         : whence == SEEK_END ? static_cast<int64_t>(f->bytes->size()) : 0;
    // The end itself is a valid position, since libvorbisfile seeks there to learn the length. A
    // refused seek leaves pos as it was.
    if (base + offset < 0 || base + offset > static_cast<int64_t>(f->bytes->size())) return -1;
    f->pos = static_cast<size_t>(base + offset);
    return 0;
}
long memory_tell(void* src) { return static_cast<long>(static_cast<MemoryFile*>(src)->pos); }

// The stream's samples as libvorbisfile's own 16-bit reading gives them.
std::vector<int16_t> library_pcm16(const Bytes& file) {
    MemoryFile source{&file};
    OggVorbis_File vf;
    std::vector<int16_t> out;
    // The close callback is null because the caller owns the bytes. If opening fails the result is
    // empty, which the test below asserts against.
    if (ov_open_callbacks(&source, &vf, nullptr, 0, ov_callbacks{memory_read, memory_seek, nullptr, memory_tell}) != 0)
        return out;
    char buf[4096];
    int section = 0;
    long got;
    // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples. The result is a count
    // of bytes, 0 at the end of the stream and negative for a gap in the data, after which reading
    // goes on.
    while ((got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) != 0) {
        if (got < 0) continue;
        const auto* p = reinterpret_cast<const int16_t*>(buf);
        // got is in bytes for all channels together, so half of it is the number of 16-bit values.
        out.insert(out.end(), p, p + got / 2);
    }
    ov_clear(&vf);
    return out;
}
}  // namespace

// Our reading gives sample for sample what the library's own 16-bit reading gives in one
// plain loop, in one pass and in segments, mono and stereo.
TEST(AudioDecode, OggSamplesAreTheLibrarysOwn16BitSamples) {
    register_embedded_assets();
    EmbeddedFile track;
    ASSERT_TRUE(find_embedded_file("Music/LevelClear.ogg", track));
    std::vector<std::pair<std::string, Bytes>> files = {{"Music/LevelClear.ogg", Bytes(track.data, track.data + track.length)}};
    for (const OggFixture& f : k_oggs) files.emplace_back(f.file, read_source_file(f.file));
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        const std::vector<int16_t> want = library_pcm16(file);
        ASSERT_FALSE(want.empty());
        auto in = open_memory_stream(file.data(), static_cast<int>(file.size()));
        Sound whole, parts;
        ASSERT_TRUE(read_ogg_sound(*in, 0, whole));
        ASSERT_TRUE(read_ogg_in_segments(file.data(), static_cast<int64_t>(file.size()), 0, 3, parts));
        for (const Sound* s : {&whole, &parts}) {
            // Sizes are asserted first because memcmp reads want.size() * 2 bytes from both sides.
            ASSERT_EQ(s->samples.size(), want.size());
            EXPECT_EQ(std::memcmp(s->samples.data(), want.data(), want.size() * 2), 0);
        }
    }
}

TEST(AudioDecode, OggIsRefusedByTheWavReaderAndReadByTheOggReader) {
    for (const OggFixture& f : k_oggs) {
        SCOPED_TRACE(f.file);
        Bytes file = read_source_file(f.file);
        // A fixture that could not be opened comes back empty and stops here, before memcmp reads
        // its first bytes.
        ASSERT_GT(file.size(), 100u);
        ASSERT_EQ(std::memcmp(file.data(), "OggS", 4), 0);
        auto in = open_memory_stream(file.data(), static_cast<int>(file.size()));
        Sound s;
        EXPECT_FALSE(read_wav_sound(*in, 0, s));
        in->seek(77);  // the Ogg reader starts from the first byte again by itself
        ASSERT_TRUE(read_ogg_sound(*in, SOUND_LOOP, s));
        EXPECT_EQ(s.channels, f.channels);
        EXPECT_EQ(s.rate, f.rate);
        EXPECT_EQ(s.frames, f.frames);
        EXPECT_EQ(static_cast<int64_t>(s.samples.size()), s.frames * s.channels);
        EXPECT_TRUE(s.loops);
        // The tone survives the codec: its pitch and, roughly, its level.
        int expected = 2 * f.tone_hz * f.frames / f.rate;
        // Two crossings per period at 441 Hz over a tenth of a second make 88.2, cut to 88 for
        // both fixtures. The margin leaves room for the ends of the tone and for coding noise.
        EXPECT_NEAR(zero_crossings(s), expected, 3);
        int peak = 0;
        // Widened to int first, so that -32768 has a positive counterpart.
        for (int16_t v : s.samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_NEAR(peak, 16384, 3000);
    }
}

TEST(AudioDecode, OggLoadsThroughTheStoreByContentNotName) {
    audio_keep_output_closed();
    // Ogg bytes under a name ending in .wav: the load can succeed only if the reader is chosen by
    // content.
    std::string name = register_test_file("test/tone.wav", read_source_file(k_oggs[0].file));
    SoundHandle s = load_sound(name, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames, 4410);
    EXPECT_EQ(s->channels, 2);
    EXPECT_FALSE(load_sound("incbin::test/Tone.wav", 0));  // names are exact
    EXPECT_FALSE(load_sound("incbin::test/none.ogg", 0));
}

TEST(AudioDecode, OggStatingAHugeLengthKeepsOnlyWhatDecodes) {
    Bytes file = read_source_file(k_oggs[0].file);
    ASSERT_GT(file.size(), 100u);
    // The last page carries the stream's length in its granule position.
    size_t last = 0;
    // Each page starts with "OggS", so the last match is taken as the last page. The bound i + 4
    // keeps memcmp inside the file.
    for (size_t i = 0; i + 4 <= file.size(); ++i)
        if (std::memcmp(&file[i], "OggS", 4) == 0) last = i;
    uint64_t granule = uint64_t(1) << 40;
    // The granule position fills bytes 6 to 13 of the page header, lowest byte first. It now
    // claims 2 to the power 40 frames.
    for (int k = 0; k < 8; ++k) file[last + 6 + k] = static_cast<unsigned char>(granule >> (8 * k));
    // The checksum in bytes 22 to 25 counts as zero while it is computed, so it is cleared first.
    // Without a matching new value libogg would drop the page, and the huge length would never
    // reach the decoder.
    std::memset(&file[last + 22], 0, 4);
    uint32_t crc = ogg_crc(&file[last], file.size() - last);
    for (int k = 0; k < 4; ++k) file[last + 22 + k] = static_cast<unsigned char>(crc >> (8 * k));

    auto s = decode_bytes(file);
    ASSERT_TRUE(s);
    EXPECT_GE(s->frames, 4410);
    // The true end position no longer trims the last block, so some frames beyond 4410 may come
    // out. The limit is 6458, far below what the page states.
    EXPECT_LE(s->frames, 4410 + 2048);
    EXPECT_EQ(static_cast<int64_t>(s->samples.size()), s->frames * 2);
}

TEST(AudioDecode, DamagedOggNeverReadsBeyondItsBytes) {
    Bytes whole = read_source_file(k_oggs[0].file);
    ASSERT_GT(whole.size(), 100u);
    // 4 bytes are the "OggS" tag alone, and 58 are the whole first page: 27 header bytes, one
    // segment size and the 30-byte Vorbis identification header. The other two cuts fall within
    // the stream and at its tail.
    for (size_t cut : {size_t(4), size_t(58), whole.size() / 2, whole.size() - 10}) {
        SCOPED_TRACE(cut);
        Bytes part(whole.begin(), whole.begin() + cut);
        auto s = decode_bytes(part);
        // Either outcome is accepted, a refusal or a shorter sound. What must hold is that a sound
        // has frames and that its sample count agrees with them.
        if (s) {
            EXPECT_GT(s->frames, 0);
            EXPECT_LE(s->frames, 4410);
            EXPECT_EQ(static_cast<int64_t>(s->samples.size()), s->frames * s->channels);
        }
    }
    Bytes garbage = whole;
    // XOR with a value other than zero changes every byte it touches. The first 200 bytes stay
    // whole, so the damage starts after the first page.
    for (size_t i = 200; i < garbage.size(); i += 7) garbage[i] ^= 0x5a;
    auto s = decode_bytes(garbage);
    if (s) {
        EXPECT_EQ(static_cast<int64_t>(s->samples.size()), s->frames * s->channels);
    }
}

// ---- The game's own files, once they are registered ----

namespace {

struct RealFile {
    const char* name;
    int rate;
    int64_t frames;
};

// Frame counts are exact and per channel: 25,535,267 at 44,100 Hz is about 579 seconds, and 11,026
// at 22,050 Hz is half a second.
const RealFile k_real_files[] = {
    {"Music/Glint_InGame_01.ogg", 44100, 25535267}, {"Music/glinttitle.ogg", 44100, 8467545},
    {"Music/LevelClear.ogg", 44100, 2117051},       {"Music/Glint_Teaser.ogg", 44100, 2229217},
    {"sfx/area1.wav", 44100, 148547},               {"sfx/area2.wav", 44100, 140722},
    {"sfx/AreaPaintedFull01.wav", 44100, 35385},    {"sfx/specialblock.wav", 22050, 102021},
    {"sfx/Cleared.wav", 44100, 54777},              {"sfx/Dimension1.wav", 44100, 95479},
    {"sfx/Verygood.wav", 44100, 82546},             {"sfx/failedarea.wav", 44100, 62109},
    {"sfx/Game_Meter_Full.wav", 44100, 300153},     {"sfx/cursor1.wav", 44100, 46264},
    {"sfx/cursor2.wav", 44100, 40300},              {"sfx/cursor3.wav", 44100, 36505},
    {"sfx/cursor4.wav", 44100, 38674},              {"sfx/cursor5.wav", 44100, 41204},
    {"sfx/cursor6.wav", 44100, 28365},              {"sfx/cursor7.wav", 44100, 30361},
    {"sfx/block01.wav", 22050, 11026},              {"sfx/block02.wav", 22050, 6510},
    {"sfx/block03.wav", 22050, 8016},               {"sfx/block04.wav", 22050, 6582},
    {"sfx/block05.wav", 22050, 9678},               {"sfx/block06.wav", 22050, 7652},
    {"sfx/block07.wav", 22050, 7519},               {"sfx/area_painted.wav", 44100, 125077},
};

// GoogleTest finds this by argument-dependent lookup and prints the file name instead of the raw
// bytes of the struct.
void PrintTo(const RealFile& f, std::ostream* os) { *os << f.name; }

class AudioRealFiles : public ::testing::TestWithParam<RealFile> {};

// GoogleTest allows only letters, digits and underscores here, and names must be unique:
// "sfx/area1.wav" becomes "sfx_area1_wav". The cast is needed because isalnum is undefined for
// negative char values.
std::string param_name(const ::testing::TestParamInfo<RealFile>& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

}  // namespace

TEST_P(AudioRealFiles, LoadsAsStereoWithItsRateAndFrameCount) {
    register_embedded_assets();
    const RealFile& f = GetParam();
    audio_keep_output_closed();
    // The folder decides the flag, so the tracks are loaded with SOUND_LOOP and the effects
    // without it.
    bool music = std::strncmp(f.name, "Music/", 6) == 0;
    SoundHandle s = load_sound(std::string("incbin::") + f.name, music ? SOUND_LOOP : 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->channels, 2);
    EXPECT_EQ(s->rate, f.rate);
    EXPECT_EQ(s->frames, f.frames);
    EXPECT_EQ(static_cast<int64_t>(s->samples.size()), f.frames * 2);
    if (!music) {
        // An effect is never an Ogg file and the WAV reader takes it on its own.
        auto in = open_stream(std::string("incbin::") + f.name, StreamMode::read);
        Sound w;
        EXPECT_TRUE(read_wav_sound(*in, 0, w));
    }
}

// Each row of the table becomes a test of its own, so a failure names the file and the others
// still run.
INSTANTIATE_TEST_SUITE_P(Game, AudioRealFiles, ::testing::ValuesIn(k_real_files), param_name);

TEST(AudioDecode, RealFileNamesAreCaseSensitive) {
    register_embedded_assets();
    audio_keep_output_closed();
    // This load shows that the file is there, so the refusal below can only come from the letter
    // case.
    EXPECT_TRUE(load_sound("incbin::sfx/Cleared.wav", 0));
    EXPECT_FALSE(load_sound("incbin::sfx/cleared.wav", 0));
}

// A track decoded in segments side by side gives exactly the samples of one pass, whatever
// the cut; a damaged stream gives what one pass gives too.
TEST(AudioDecode, SegmentedOggDecodeJoinsToExactlyTheWholeStreamReading) {
    register_embedded_assets();
    EmbeddedFile track;
    ASSERT_TRUE(find_embedded_file("Music/LevelClear.ogg", track));
    const Bytes whole(track.data, track.data + track.length);
    const Bytes cut(whole.begin(), whole.begin() + whole.size() / 2);
    Bytes damaged = whole;
    // Changes 572 bytes within a stretch of 4000, starting a third of the way in, so the headers
    // at the front still open and the decoder meets the damage midway.
    for (size_t i = damaged.size() / 3; i < damaged.size() / 3 + 4000; i += 7) damaged[i] ^= 0x5a;
    struct Case {
        const char* name;
        const Bytes* bytes;
    };
    for (const Case& c : {Case{"whole track", &whole}, Case{"first half", &cut}, Case{"damaged", &damaged}}) {
        auto in = open_memory_stream(c.bytes->data(), static_cast<int>(c.bytes->size()));
        Sound serial;
        ASSERT_TRUE(read_ogg_sound(*in, SOUND_LOOP, serial)) << c.name;
        // The counts are given outright, so the cuts do not depend on how many workers the machine
        // has.
        for (int segments : {2, 3, 7, 16}) {
            SCOPED_TRACE(std::string(c.name) + ", segments " + std::to_string(segments));
            Sound parallel;
            ASSERT_TRUE(read_ogg_in_segments(c.bytes->data(), static_cast<int64_t>(c.bytes->size()), SOUND_LOOP,
                                             segments, parallel));
            EXPECT_EQ(parallel.frames, serial.frames);
            EXPECT_EQ(parallel.channels, serial.channels);
            EXPECT_EQ(parallel.rate, serial.rate);
            EXPECT_TRUE(parallel.loops);
            ASSERT_EQ(parallel.samples.size(), serial.samples.size());
            EXPECT_EQ(std::memcmp(parallel.samples.data(), serial.samples.data(), serial.samples.size() * 2), 0);
        }
    }
    // Ten minutes are 26,460,000 frames. A long track gets four segments per thread, the calling
    // one included: three workers give 16, and none gives a single pass. Three seconds stay in one
    // piece whatever the worker count.
    EXPECT_EQ(ogg_segments_for(44100LL * 600, 44100), worker_count() > 0 ? (worker_count() + 1) * 4 : 1);
    EXPECT_EQ(ogg_segments_for(44100LL * 3, 44100), 1);
}
