/*
 * Builds RIFF/WAVE files byte by byte in memory and puts them in the embedded-file store, so that
 * sound loading can be tested without sound files on disk. make_wav writes the format, data and
 * extra chunks into one body first and puts the RIFF header in front last, when the length is
 * known. register_test_file keeps its own copy of the bytes, because the store goes on reading
 * from it. register_stand_in_game_sounds chains ramp_samples, make_wav and register_test_file for
 * each name the store does not yet hold.
 */
#include "audio_test_files.h"

#include <deque>
#include <fstream>
#include <iterator>

#include "platform/files/store.h"

namespace {

void put_u16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void put_u32(Bytes& b, uint32_t v) {
    put_u16(b, v & 0xffff);
    put_u16(b, v >> 16);
}

void put_tag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}

}  // namespace

Bytes make_chunk(const char* id, const Bytes& body) {
    Bytes b;
    put_tag(b, id);
    // The stated length counts the body alone, not the eight bytes of id and length: a 6-byte body
    // gives a 14-byte chunk.
    put_u32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The body is nine header words and one loop record of six words, 60 bytes in all.
Bytes make_sampler_chunk(int frames) {
    Bytes body;
    for (int i = 0; i < 7; ++i) put_u32(body, 0);  // maker, product, period, note, ...
    put_u32(body, 1);                               // one loop
    put_u32(body, 0);                               // no extra data
    put_u32(body, 0);                               // cue id
    put_u32(body, 0);                               // forward
    put_u32(body, 0);                               // start
    // The end frame is inclusive, so 40 frames give 39. frames must be at least 1, since 0 would
    // wrap to the largest 32-bit value.
    put_u32(body, static_cast<uint32_t>(frames - 1));  // end
    put_u32(body, 0);                               // fraction
    put_u32(body, 0);                               // endless
    return make_chunk("smpl", body);
}

Bytes make_wav(const WavSpec& spec) {
    Bytes fmt;
    put_u16(fmt, spec.format);
    put_u16(fmt, spec.channels);
    put_u32(fmt, spec.rate);
    int bytes_per_sample = spec.bits / 8;
    put_u32(fmt, spec.rate * spec.channels * bytes_per_sample);
    put_u16(fmt, spec.channels * bytes_per_sample);
    put_u16(fmt, spec.bits);
    // The fields above fill 16 bytes. A smaller fmt_size cuts from the end: 14 drops the bits
    // field.
    fmt.resize(static_cast<size_t>(spec.fmt_size), 0);  // 18 adds an extension size of 0

    Bytes data;
    for (int16_t s : spec.samples) {
        if (spec.bits == 8) {
            // The high byte moves from signed to unsigned around 128: -1536 becomes -6, then 122.
            data.push_back(static_cast<unsigned char>((s >> 8) + 128));
        } else {
            // Bytes go out lowest first with the sample in the top two, so 24 bits gives 0, low
            // byte, high byte.
            for (int k = 0; k < bytes_per_sample; ++k)
                data.push_back(k == bytes_per_sample - 1 ? static_cast<unsigned char>(s >> 8)
                               : k == bytes_per_sample - 2 ? static_cast<unsigned char>(s & 0xff)
                                                           : 0);
        }
    }

    Bytes body;
    put_tag(body, "WAVE");
    Bytes f = make_chunk("fmt ", fmt);
    body.insert(body.end(), f.begin(), f.end());
    for (const Bytes& c : spec.chunks_before) body.insert(body.end(), c.begin(), c.end());
    put_tag(body, "data");
    // The override changes only the number in the header; the real sample bytes follow whatever it
    // says.
    put_u32(body, spec.data_size_override >= 0 ? static_cast<uint32_t>(spec.data_size_override)
                                               : static_cast<uint32_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    // Taken before the trailing chunks go in. It includes the "WAVE" tag but not the eight bytes
    // of the RIFF header.
    size_t covered = body.size();
    for (const Bytes& c : spec.chunks_after) body.insert(body.end(), c.begin(), c.end());
    if (spec.riff_covers_trailing) covered = body.size();

    Bytes file;
    put_tag(file, "RIFF");
    put_u32(file, static_cast<uint32_t>(covered));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::string register_test_file(const std::string& name, const Bytes& bytes) {
    // A deque that grows at its end leaves its elements in place, so pointers given out earlier
    // stay valid.
    static auto* kept = new std::deque<Bytes>();  // the store uses the bytes in place
    kept->push_back(bytes);
    Register_Embedded_File(name, kept->back().data(), static_cast<int>(kept->back().size()));
    return "incbin::" + name;
}

Bytes read_source_file(const std::string& relative) {
    // A file that cannot be opened gives an empty result, not an error, so callers check the size.
    std::ifstream in(std::string(GLINT_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<int16_t> ramp_samples(int frames, int channels, int step, int offset) {
    std::vector<int16_t> s;
    // With step 10 and offset 5, stereo gives 5, -5, 15, -15, 25, -25.
    for (int i = 0; i < frames; ++i) {
        int v = i * step + offset;
        s.push_back(static_cast<int16_t>(v));
        if (channels == 2) s.push_back(static_cast<int16_t>(-v));
    }
    return s;
}

void register_stand_in_game_sounds(int frames, const std::string& leave_out) {
    const char* names[] = {"Music/Glint_InGame_01.ogg", "Music/glinttitle.ogg", "Music/LevelClear.ogg",
                           "Music/Glint_Teaser.ogg", "sfx/area1.wav", "sfx/area2.wav",
                           "sfx/AreaPaintedFull01.wav", "sfx/specialblock.wav", "sfx/Cleared.wav",
                           "sfx/Dimension1.wav", "sfx/Verygood.wav", "sfx/failedarea.wav",
                           "sfx/Game_Meter_Full.wav", "sfx/cursor1.wav", "sfx/cursor2.wav",
                           "sfx/cursor3.wav", "sfx/cursor4.wav", "sfx/cursor5.wav", "sfx/cursor6.wav",
                           "sfx/cursor7.wav", "sfx/block01.wav", "sfx/block02.wav", "sfx/block03.wav",
                           "sfx/block04.wav", "sfx/block05.wav", "sfx/block06.wav", "sfx/block07.wav",
                           "sfx/area_painted.wav"};
    for (const char* name : names) {
        std::string n = name;
        EmbeddedFile existing;
        // Skipping names already present lets every test's SetUp call this again. leave_out is
        // compared without the "incbin::" prefix.
        if (n == leave_out || find_embedded_file(n, existing)) continue;
        WavSpec spec;
        // rfind from position 0 is a prefix test. It catches block01 to block07 but not
        // specialblock, which is therefore named separately.
        if (n == "sfx/specialblock.wav" || n.rfind("sfx/block", 0) == 0) spec.rate = 22050;
        spec.samples = ramp_samples(frames, 2, 1, 100);
        register_test_file(n, make_wav(spec));
    }
}
