// Sound loading: a stream opened by name, read by the first reader that accepts it, and
// kept for the rest of the program.
#include <memory>
#include <vector>

#include "platform/audio_decode.h"
#include "platform/audio_mixer.h"
#include "platform/load_stats.h"

namespace {

// Every sound loaded. Never freed, not even at exit: the output's thread may still be
// mixing them while the program ends.
std::vector<std::unique_ptr<Sound>>& loaded_sounds() {
    static auto* sounds = new std::vector<std::unique_ptr<Sound>>();
    return *sounds;
}

}  // namespace

SoundHandle load_sound(const std::string& path, int flags) {
    audio_output_start();
    const int64_t t0 = load_stats_now_us();
    SoundHandle result = nullptr;
    if (auto in = open_stream(path, StreamMode::read)) {
        if (auto sound = decode_sound(*in, flags)) {
            result = sound.get();
            loaded_sounds().push_back(std::move(sound));
        }
    }
    add_sound_wait_us(load_stats_now_us() - t0);
    AudioEvent e;
    e.op = AudioOp::load;
    e.sound = result;
    e.path = path;
    e.flags = flags;
    audio_log_event(e);
    return result;
}
