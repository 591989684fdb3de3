// WAV and Ogg Vorbis readers: whole streams into 16-bit PCM in memory.
#include "platform/audio/audio_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/loading/workers.h"

namespace {

constexpr int WAV_FMT_PCM_BYTES = 16;        // the part of "fmt " that is read
constexpr int WAV_READ_BLOCK = 1 << 20;      // bytes read from the stream at a time
constexpr int64_t OGG_FRAMES_PER_BYTE = 16;  // first guess of decoded size, frames per file byte
constexpr int OGG_READ_BYTES = 1 << 16;      // bytes asked of the decoder at a time
constexpr int OGG_SEGMENT_SECONDS = 8;       // shortest segment of a parallel decode
constexpr int OGG_SEGMENTS_PER_THREAD = 4;   // segments a decoding thread gets, for an even spread

// ---- WAV ----

bool read_tag(Stream& in, const char* tag) {
    char got[4];
    return in.read_exact(got, 4) && std::memcmp(got, tag, 4) == 0;
}

bool read_u16(Stream& in, uint32_t& v) {
    unsigned char b[2];
    if (!in.read_exact(b, 2)) return false;
    v = b[0] | (uint32_t(b[1]) << 8);
    return true;
}

bool read_u32(Stream& in, uint32_t& v) {
    unsigned char b[4];
    if (!in.read_exact(b, 4)) return false;
    v = b[0] | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return true;
}

// Moves n bytes on, or fails when that passes the end.
bool skip_bytes(Stream& in, int64_t n) {
    int64_t to = in.position() + n;
    if (to > in.size()) return false;
    return in.seek(to) == to;
}

// Reads the frames of a data chunk that holds bytes bytes (already cut to the file).
bool read_wav_samples(Stream& in, int64_t frames, int channels, int bits, Sound& out) {
    int64_t values = frames * channels;
    int64_t bytes = values * (bits / 8);
    PcmSamples samples(static_cast<size_t>(values));
    std::vector<unsigned char> block(static_cast<size_t>(std::min<int64_t>(bytes, WAV_READ_BLOCK)));
    int64_t done = 0;  // values converted
    while (done < values) {
        int64_t want_bytes = std::min<int64_t>((values - done) * (bits / 8), WAV_READ_BLOCK);
        if (!in.read_exact(block.data(), static_cast<int>(want_bytes))) return false;
        if (bits == 16) {
            for (int64_t i = 0; i < want_bytes / 2; ++i)
                samples[done + i] = static_cast<int16_t>(uint16_t(block[2 * i] | (block[2 * i + 1] << 8)));
            done += want_bytes / 2;
        } else {
            for (int64_t i = 0; i < want_bytes; ++i)
                samples[done + i] = static_cast<int16_t>((int(block[i]) - 128) * 256);
            done += want_bytes;
        }
    }
    out.samples = std::move(samples);
    out.channels = channels;
    out.frames = frames;
    return true;
}

// ---- Ogg Vorbis callbacks over our streams ----

size_t ogg_read(void* ptr, size_t size, size_t nmemb, void* source) {
    if (size == 0 || nmemb == 0) return 0;
    auto* in = static_cast<Stream*>(source);
    size_t want = std::min<size_t>(size * nmemb, INT_MAX / 2);
    int got = in->read(ptr, static_cast<int>(want - want % size));
    return got > 0 ? static_cast<size_t>(got) / size : 0;
}

int ogg_seek(void* source, ogg_int64_t offset, int whence) {
    auto* in = static_cast<Stream*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR) base = in->position();
    else if (whence == SEEK_END) base = in->size();
    else if (whence != SEEK_SET) return -1;
    int64_t to = base + offset;
    if (to < 0 || to > in->size()) return -1;
    return in->seek(to) == to ? 0 : -1;
}

long ogg_tell(void* source) { return static_cast<long>(static_cast<Stream*>(source)->position()); }

// Reads up to max_frames frames into dst as 16-bit little-endian samples. Returns the
// frames read, 0 at the stream's end, OV_HOLE at a gap, and another negative value on an
// error or where the stream's next part has another number of channels (what was written
// then is not counted).
long read_pcm16(OggVorbis_File& vf, int channels, int16_t* dst, long max_frames, int& section) {
    const long bytes = std::min<long>(max_frames * channels * 2, INT_MAX);
    const long got = ov_read(&vf, reinterpret_cast<char*>(dst), static_cast<int>(bytes), 0, 2, 1, &section);
    if (got <= 0) return got;
    vorbis_info* part = ov_info(&vf, section);
    if (!part || part->channels != channels) return OV_EBADLINK;
    return got / (channels * 2);
}

}  // namespace

bool read_wav_sound(Stream& in, int flags, Sound& out) {
    in.seek(0);
    uint32_t riff_length = 0, fmt_size = 0;
    if (!read_tag(in, "RIFF") || !read_u32(in, riff_length) || !read_tag(in, "WAVE")) return false;
    if (!read_tag(in, "fmt ") || !read_u32(in, fmt_size)) return false;
    if (fmt_size < WAV_FMT_PCM_BYTES) return false;
    uint32_t format = 0, channels = 0, rate = 0, byte_rate = 0, align = 0, bits = 0;
    if (!read_u16(in, format) || !read_u16(in, channels) || !read_u32(in, rate) ||
        !read_u32(in, byte_rate) || !read_u16(in, align) || !read_u16(in, bits))
        return false;
    if (format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return false;
    if (rate == 0 || rate > INT_MAX) return false;
    if (!skip_bytes(in, int64_t(fmt_size) - WAV_FMT_PCM_BYTES)) return false;

    for (;;) {
        uint32_t chunk_size = 0;
        char id[4];
        if (!in.read_exact(id, 4) || !read_u32(in, chunk_size)) return false;
        if (std::memcmp(id, "data", 4) != 0) {
            if (!skip_bytes(in, chunk_size)) return false;
            continue;
        }
        // A stated length beyond the end keeps only the bytes that are there.
        int64_t bytes = std::min<int64_t>(chunk_size, in.size() - in.position());
        int64_t frame_bytes = int64_t(channels) * (bits / 8);
        int64_t frames = bytes / frame_bytes;
        if (frames <= 0) return false;
        Sound sound;
        if (!read_wav_samples(in, frames, static_cast<int>(channels), static_cast<int>(bits), sound))
            return false;
        sound.rate = static_cast<int>(rate);
        sound.loops = (flags & SOUND_LOOP) != 0;
        out = std::move(sound);
        return true;
    }
}

bool read_ogg_sound(Stream& in, int flags, Sound& out) {
    in.seek(0);
    ov_callbacks callbacks{ogg_read, ogg_seek, nullptr, ogg_tell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&in, &vf, nullptr, 0, callbacks) != 0) return false;

    bool ok = false;
    vorbis_info* info = ov_info(&vf, -1);
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (info && (info->channels == 1 || info->channels == 2) && info->rate > 0 &&
        info->rate <= INT_MAX && total > 0) {
        const int channels = info->channels;
        const int64_t frame_bytes = 2 * channels;
        // The stated length is a cap, never an allocation: a guess from the file's size
        // is reserved and grows only with what really decodes.
        int64_t guess = std::min<int64_t>(total, std::max<int64_t>(in.size(), 1) * OGG_FRAMES_PER_BYTE);
        PcmSamples samples(static_cast<size_t>(guess * channels));
        int64_t frames = 0;
        while (frames < total) {
            if ((frames + OGG_READ_BYTES / frame_bytes) * channels > static_cast<int64_t>(samples.size()))
                samples.resize(std::min<int64_t>(total, std::max<int64_t>(frames * 2, frames + OGG_READ_BYTES)) *
                               channels);
            int64_t room = std::min<int64_t>(static_cast<int64_t>(samples.size()) / channels - frames,
                                             total - frames);
            const long want = static_cast<long>(std::min<int64_t>(room, OGG_READ_BYTES / frame_bytes));
            int section = 0;
            long got = read_pcm16(vf, channels, samples.data() + frames * channels, want, section);
            if (got == 0) break;
            if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
            if (got < 0) break;            // an error, or a chained stream of another shape
            frames += got;
        }
        if (frames > 0) {
            samples.resize(static_cast<size_t>(frames * channels));
            samples.shrink_to_fit();
            out.samples = std::move(samples);
            out.channels = channels;
            out.rate = static_cast<int>(info->rate);
            out.frames = frames;
            out.loops = (flags & SOUND_LOOP) != 0;
            ok = true;
        }
    }
    ov_clear(&vf);
    return ok;
}

namespace {

// Decodes frames [from, to) of the stream into dst. clean: nothing but plain decoding
// happened and every frame arrived (the last segment may end early at the stream's end).
int64_t decode_ogg_segment(const unsigned char* data, int64_t length, int64_t from, int64_t to, int channels,
                           bool last, int16_t* dst, bool& clean) {
    clean = false;
    std::unique_ptr<Stream> in = open_memory_stream(data, static_cast<int>(length));
    ov_callbacks callbacks{ogg_read, ogg_seek, nullptr, ogg_tell};
    OggVorbis_File vf;
    if (ov_open_callbacks(in.get(), &vf, nullptr, 0, callbacks) != 0) return 0;
    const int64_t frame_bytes = 2 * channels;
    int64_t frames = 0;
    bool plain = from == 0 || ov_pcm_seek(&vf, from) == 0;
    while (plain && frames < to - from) {
        const long want = static_cast<long>(std::min<int64_t>(to - from - frames, OGG_READ_BYTES / frame_bytes));
        int section = 0;
        long got = read_pcm16(vf, channels, dst + frames * channels, want, section);
        if (got == 0) break;
        if (got < 0) {
            plain = false;
            break;
        }
        frames += got;
    }
    ov_clear(&vf);
    clean = plain && (frames == to - from || last);
    return frames;
}

}  // namespace

int ogg_segments_for(int64_t frames, int rate) {
    const int workers = worker_count();
    if (workers <= 0 || rate <= 0) return 1;
    const int64_t by_length = frames / (static_cast<int64_t>(rate) * OGG_SEGMENT_SECONDS);
    // The thread that waits for the track takes segments too.
    return static_cast<int>(std::clamp<int64_t>(by_length, 1, (workers + 1) * OGG_SEGMENTS_PER_THREAD));
}

bool read_ogg_in_segments(const unsigned char* data, int64_t length, int flags, int segments, Sound& out) {
    std::unique_ptr<Stream> in = open_memory_stream(data, static_cast<int>(length));
    ov_callbacks callbacks{ogg_read, ogg_seek, nullptr, ogg_tell};
    OggVorbis_File vf;
    if (ov_open_callbacks(in.get(), &vf, nullptr, 0, callbacks) != 0) return false;
    vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    const int links = static_cast<int>(ov_streams(&vf));
    const int channels = info ? info->channels : 0;
    const long rate = info ? info->rate : 0;
    ov_clear(&vf);
    if (segments <= 0) segments = ogg_segments_for(total, static_cast<int>(rate));
    // Only a plain single stream whose stated length fits the file's size is cut up; the
    // rest is read in one pass, which keeps only what really decodes.
    if (segments <= 1 || links != 1 || (channels != 1 && channels != 2) || rate <= 0 || rate > INT_MAX ||
        total <= segments || total > std::max<int64_t>(length, 1) * OGG_FRAMES_PER_BYTE) {
        in->seek(0);
        return read_ogg_sound(*in, flags, out);
    }
    PcmSamples samples(static_cast<size_t>(total * channels));
    struct Part {
        int64_t from = 0, to = 0, frames = 0;
        bool clean = false;
    };
    std::vector<Part> parts(segments);
    for (int k = 0; k < segments; ++k) {
        parts[k].from = total * k / segments;
        parts[k].to = total * (k + 1) / segments;
    }
    struct Segments {
        int left;                  // these two read and written under the workers' lock
        bool short_of_memory = false;
    } shared{segments};
    int16_t* base = samples.data();
    // Never throws: every segment counts itself done, so the wait below always ends.
    auto run = [&, base](int k) {
        Part& p = parts[k];
        p.clean = false;
        bool failed = false;
        try {
            p.frames = decode_ogg_segment(data, length, p.from, p.to, channels, k == segments - 1,
                                          base + p.from * channels, p.clean);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        // Small enough for the function object to hold without an allocation.
        Segments* s = &shared;
        publish_result([s, failed] {
            s->short_of_memory = s->short_of_memory || failed;
            --s->left;
        });
    };
    int k = segments - 1;
    try {
        for (; k >= 1; --k) run_on_worker([&run, k] { run(k); }, true);
    } catch (const std::bad_alloc&) {
        // Segments 1..k never queued: they count as done, short of memory.
        Segments* s = &shared;
        publish_result([s, k] {
            s->short_of_memory = true;
            s->left -= k;
        });
    }
    run(0);
    wait_for_workers([&] { return shared.left == 0; });
    if (shared.short_of_memory) throw std::bad_alloc();
    int64_t frames = 0;
    for (const Part& p : parts) {
        if (!p.clean) {
            in->seek(0);
            return read_ogg_sound(*in, flags, out);
        }
        frames += p.frames;
    }
    if (frames <= 0) return false;
    if (frames < total) samples.resize(static_cast<size_t>(frames * channels));
    out.samples = std::move(samples);
    out.channels = channels;
    out.rate = static_cast<int>(rate);
    out.frames = frames;
    out.loops = (flags & SOUND_LOOP) != 0;
    return true;
}

std::unique_ptr<Sound> decode_sound(Stream& in, int flags) {
    auto sound = std::make_unique<Sound>();
    if (read_wav_sound(in, flags, *sound) || read_ogg_sound(in, flags, *sound)) return sound;
    return nullptr;
}
