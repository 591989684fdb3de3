// Small sound files made by the audio tests themselves: WAV files of every chunk layout,
// registered in the embedded-file store, and the two Ogg fixtures under data/.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// What a test WAV holds. The defaults give a 16-bit stereo 44,100 Hz file of layout 3
// (16-byte "fmt ", "data" at byte 36, nothing after it).
struct WavSpec {
    int format = 1;
    int channels = 2;
    int rate = 44100;
    int bits = 16;
    int fmt_size = 16;                 // 18 adds an extension-size word of 0
    std::vector<int16_t> samples;      // interleaved; 8-bit files take the high byte
    std::vector<Bytes> chunks_before;  // whole chunks between "fmt " and "data"
    std::vector<Bytes> chunks_after;   // whole chunks after "data"
    bool riff_covers_trailing = true;  // false: the RIFF length ends with the data chunk
    int64_t data_size_override = -1;   // a stated data length other than the real one
};

Bytes make_wav(const WavSpec& spec);
// One chunk: id, 32-bit length, body.
Bytes make_chunk(const char* id, const Bytes& body);
// A sampler chunk that declares one endless forward loop over frames frames.
Bytes make_sampler_chunk(int frames);

// Registers bytes under name (kept for the rest of the process); returns "incbin::" + name.
std::string register_test_file(const std::string& name, const Bytes& bytes);

// A file of the source tree, read whole (the Ogg fixtures).
Bytes read_source_file(const std::string& relative);

// Frames of a ramp: frame i is (i * step + offset) on the left and its negative on the right.
std::vector<int16_t> ramp_samples(int frames, int channels, int step, int offset = 0);

// Registers tiny WAV stand-ins under the names of all 28 game sounds, each with frames
// frames at 44,100 Hz (22,050 Hz for the eight the game records at that rate); skips
// names already registered and the one named leave_out.
void register_stand_in_game_sounds(int frames = 64, const std::string& leave_out = "");
