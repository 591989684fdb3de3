// Sound loading: a stream opened by name, read by the first reader that accepts it, and
// kept for the rest of the program. Embedded files may be decoded ahead on the loading
// layer's workers (prefetch_sound); the load then takes that result.
#include <memory>
#include <vector>

#include "platform/audio/audio_decode.h"
#include "platform/audio/audio_mixer.h"
#include "platform/loading/ahead_work.h"
#include "platform/loading/load_stats.h"
#include "platform/files/store.h"
#include "platform/system/memory_short.h"

namespace {

// Every sound loaded. Never freed, not even at exit: the output's thread may still be
// mixing them while the program ends.
std::vector<std::unique_ptr<Sound>>& loaded_sounds() {
    static auto* sounds = new std::vector<std::unique_ptr<Sound>>();
    return *sounds;
}

// The sounds decoding ahead. Never freed, like the sounds.
PendingDecodes<std::unique_ptr<Sound>>& pending_sounds() {
    static auto* pending = new PendingDecodes<std::unique_ptr<Sound>>();
    return *pending;
}

// Both readers over bytes in memory, the Ogg one in segments side by side.
std::unique_ptr<Sound> decode_bytes(const EmbeddedFile& file) {
    auto sound = std::make_unique<Sound>();
    std::unique_ptr<Stream> in = open_memory_stream(file.data, file.length);
    if (read_wav_sound(*in, 0, *sound)) return sound;
    if (read_ogg_in_segments(file.data, file.length, 0, 0, *sound)) return sound;
    return nullptr;
}

// An embedded file's sound; then its pages may leave memory. Memory that cannot be had
// for it ends the program at once, on whichever thread.
std::unique_ptr<Sound> decode_embedded(const EmbeddedFile& file, const std::string& path) {
    try {
        std::unique_ptr<Sound> sound = decode_bytes(file);
        release_embedded_pages(file);
        return sound;
    } catch (const std::bad_alloc& e) {
        end_out_of_memory_decoding(path, e);
    }
}

std::unique_ptr<Sound> decode_now(const std::string& path, int flags) {
    EmbeddedFile file;
    if (embedded_file_of(path, file)) return decode_embedded(file, path);
    if (auto in = open_stream(path, StreamMode::read)) return decode_sound(*in, flags);
    return nullptr;
}

}  // namespace

void prefetch_sound(const std::string& path) {
    pending_sounds().queue(path, decode_embedded, &load_stats().sound_worker_us);
}

void drop_unclaimed_sounds() { pending_sounds().drop_all(); }

SoundHandle load_sound(const std::string& path, int flags) {
    audio_output_start();
    const int64_t t0 = load_stats_now_us();
    std::unique_ptr<Sound> sound;
    try {
        sound = pending_sounds().take(path, [&] { return decode_now(path, flags); });
    } catch (const std::bad_alloc& e) {
        end_out_of_memory_decoding(path, e);
    }
    SoundHandle result = nullptr;
    if (sound) {
        sound->loops = (flags & SOUND_LOOP) != 0;
        result = sound.get();
        loaded_sounds().push_back(std::move(sound));
    }
    load_stats().sound_wait_us += load_stats_now_us() - t0;
    AudioEvent e;
    e.op = AudioOp::load;
    e.sound = result;
    e.path = path;
    e.flags = flags;
    audio_log_event(e);
    return result;
}
