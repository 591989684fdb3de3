// Fuzzes the Ogg Vorbis reader: no crash, no undefined behaviour, no leak; a sound that is
// taken has a shape the mixer can play.
#include <cstdint>
#include <cstdlib>

#include "platform/audio/audio_decode.h"
#include "platform/files/stream.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    auto in = open_memory_stream(data, static_cast<int>(size));
    Sound sound;
    if (read_ogg_sound(*in, 0, sound)) {
        check(sound.channels == 1 || sound.channels == 2);
        check(sound.rate > 0);
        check(sound.frames > 0);
        check(sound.samples.size() == static_cast<size_t>(sound.frames) * sound.channels);
        check(!sound.loops);
    } else {
        check(sound.samples.empty() && sound.frames == 0);
    }
    return 0;
}
