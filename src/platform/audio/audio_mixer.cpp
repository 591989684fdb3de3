// The channel table and the software mixer. The game's thread changes a channel only
// inside audio_lock(); the output's thread reads and advances the channels inside it too.
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int MIX_BLOCK = 512;           // frames summed at a time
constexpr int GAIN_ONE = 1 << 15;        // the fixed-point gain of volume 1.0
constexpr int FRACTION_BITS = 32;        // fraction bits of a play position

struct MixChannel {
    SoundHandle sound = nullptr;  // what plays; null when idle
    uint64_t position = 0;        // frames into the sound, 32.32 fixed point
    uint64_t step = 0;            // position added per mixed frame
    bool paused = false;          // held at position
    float volume = 1.0f;          // as last set
    int32_t gain = GAIN_ONE;      // volume clamped to 0..1, in fixed point
};

MixChannel g_channels[MAX_CHANNELS + 1];  // by handle; entry 0 is the empty handle
int g_channel_count = 0;                  // channels handed out, handles 1..count

MixChannel* channel_at(ChannelHandle ch) {
    if (ch < 1 || ch > g_channel_count) return nullptr;
    return &g_channels[ch];
}

int32_t gain_of(float volume) {
    if (!(volume > 0.0f)) return 0;  // negative or not a number
    if (volume >= 1.0f) return GAIN_ONE;
    return static_cast<int32_t>(std::lround(volume * GAIN_ONE));
}

// Adds n frames of one channel into acc (interleaved left, right).
void mix_one(MixChannel& c, int32_t* acc, int n) {
    const Sound& s = *c.sound;
    const int16_t* pcm = s.samples.data();
    const uint64_t frames = static_cast<uint64_t>(s.frames);
    const bool stereo = s.channels == 2;
    const int32_t gain = c.gain;
    uint64_t pos = c.position;
    for (int i = 0; i < n; ++i) {
        uint64_t at = pos >> FRACTION_BITS;
        if (at >= frames) {
            if (!s.loops) {
                c.sound = nullptr;
                return;
            }
            at %= frames;
            pos = (at << FRACTION_BITS) | (pos & 0xffffffffu);
        }
        uint64_t next = at + 1 < frames ? at + 1 : (s.loops ? 0 : at);
        // 15 bits of fraction keep (difference x fraction) inside 32 bits.
        int32_t frac = static_cast<int32_t>((pos >> (FRACTION_BITS - 15)) & 0x7fff);
        int32_t left, right;
        if (stereo) {
            int32_t l0 = pcm[2 * at], r0 = pcm[2 * at + 1];
            left = l0 + (((pcm[2 * next] - l0) * frac) >> 15);
            right = r0 + (((pcm[2 * next + 1] - r0) * frac) >> 15);
        } else {
            int32_t m0 = pcm[at];
            left = right = m0 + (((pcm[next] - m0) * frac) >> 15);
        }
        acc[2 * i] += (left * gain) >> 15;
        acc[2 * i + 1] += (right * gain) >> 15;
        pos += c.step;
    }
    c.position = pos;
    if (!s.loops && (pos >> FRACTION_BITS) >= frames) c.sound = nullptr;
}

}  // namespace

void mix_channels(int16_t* out, int frames) {
    int32_t acc[2 * MIX_BLOCK];
    while (frames > 0) {
        int n = std::min(frames, MIX_BLOCK);
        std::memset(acc, 0, sizeof(int32_t) * 2 * n);
        for (int ch = 1; ch <= g_channel_count; ++ch) {
            MixChannel& c = g_channels[ch];
            if (c.sound && !c.paused) mix_one(c, acc, n);
        }
        for (int i = 0; i < 2 * n; ++i) out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
        out += 2 * n;
        frames -= n;
    }
}

ChannelHandle allocate_channel() {
    audio_output_start();
    ChannelHandle ch = 0;
    audio_lock();
    if (g_channel_count < MAX_CHANNELS) {
        ch = g_channel_count + 1;
        g_channels[ch] = MixChannel{};
        g_channel_count = ch;
    }
    audio_unlock();
    AudioEvent e;
    e.op = AudioOp::allocate;
    e.channel = ch;
    audio_log_event(e);
    return ch;
}

void play_on_channel(ChannelHandle ch, SoundHandle sound) {
    AudioEvent e;
    e.op = AudioOp::play;
    e.channel = ch;
    e.sound = sound;
    audio_log_event(e);
    MixChannel* c = channel_at(ch);
    if (!c) return;
    bool usable = sound && sound->frames > 0 && sound->rate > 0 &&
                  static_cast<int64_t>(sound->samples.size()) >= sound->frames * sound->channels;
    uint64_t step = usable ? (static_cast<uint64_t>(sound->rate) << FRACTION_BITS) / MIX_RATE : 0;
    audio_lock();
    c->sound = usable ? sound : nullptr;
    c->position = 0;
    c->step = step;
    c->paused = false;
    audio_unlock();
}

void set_channel_volume(ChannelHandle ch, float volume) {
    AudioEvent e;
    e.op = AudioOp::volume;
    e.channel = ch;
    e.volume = volume;
    audio_log_event(e);
    MixChannel* c = channel_at(ch);
    if (!c) return;
    int32_t gain = gain_of(volume);
    audio_lock();
    c->volume = volume;
    c->gain = gain;
    audio_unlock();
}

void pause_channel(ChannelHandle ch) {
    AudioEvent e;
    e.op = AudioOp::pause;
    e.channel = ch;
    audio_log_event(e);
    MixChannel* c = channel_at(ch);
    if (!c) return;
    audio_lock();
    if (c->sound) c->paused = true;
    audio_unlock();
}

void resume_channel(ChannelHandle ch) {
    AudioEvent e;
    e.op = AudioOp::resume;
    e.channel = ch;
    audio_log_event(e);
    MixChannel* c = channel_at(ch);
    if (!c) return;
    audio_lock();
    c->paused = false;
    audio_unlock();
}

SoundHandle channel_sound(ChannelHandle ch) {
    MixChannel* c = channel_at(ch);
    if (!c) return nullptr;
    audio_lock();
    SoundHandle s = c->sound;
    audio_unlock();
    return s;
}

float channel_volume(ChannelHandle ch) {
    MixChannel* c = channel_at(ch);
    return c ? c->volume : 0.0f;
}

bool channel_is_paused(ChannelHandle ch) {
    MixChannel* c = channel_at(ch);
    if (!c) return false;
    audio_lock();
    bool paused = c->sound && c->paused;
    audio_unlock();
    return paused;
}

int64_t channel_position(ChannelHandle ch) {
    MixChannel* c = channel_at(ch);
    if (!c) return 0;
    audio_lock();
    int64_t at = c->sound ? static_cast<int64_t>(c->position >> FRACTION_BITS) : 0;
    audio_unlock();
    return at;
}
