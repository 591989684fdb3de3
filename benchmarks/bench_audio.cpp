// Audio costs: decoding the four music tracks at start-up, and mixing seven busy channels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/audio/audio_layer.h"
#include "platform/audio/audio_decode.h"
#include "platform/audio/audio_mixer.h"
#include "platform/files/store.h"
#include "platform/files/stream.h"

namespace {

// Times the two costly halves of the audio layer: turning embedded tracks into samples, and
// summing looping channels into output blocks. The decode benchmark opens and decodes each track
// again in every pass, while the mixing benchmark builds its sounds and channels once and keeps
// them for later calls.
const char* const k_tracks[] = {"Music/Glint_InGame_01.ogg", "Music/glinttitle.ogg", "Music/LevelClear.ogg",
                                "Music/Glint_Teaser.ogg"};

void BM_DecodeFourMusicTracks(benchmark::State& state) {
    register_embedded_assets();
    for (const char* t : k_tracks) {
        EmbeddedFile e;
        // Checked before the timed loop, so a missing track skips the benchmark with its name in
        // the message.
        if (!find_embedded_file(t, e)) {
            state.SkipWithError((std::string("skipped: ") + t + " is not among the embedded files yet").c_str());
            return;
        }
    }
    double seconds_of_audio = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports one pass over the tracks, not a sum that
        // grows with the iterations.
        seconds_of_audio = 0;
        for (const char* t : k_tracks) {
            auto in = open_stream(std::string("incbin::") + t, StreamMode::read);
            auto sound = decode_sound(*in, SOUND_LOOP);
            if (!sound) {
                state.SkipWithError((std::string("failed to decode ") + t).c_str());
                return;
            }
            // The cast keeps the fraction: 66,150 frames at 44,100 Hz count as 1.5 s, not 1.
            seconds_of_audio += static_cast<double>(sound->frames) / sound->rate;
            benchmark::DoNotOptimize(sound->samples.data());
        }
    }
    state.counters["audio_s"] = seconds_of_audio;
}
BENCHMARK(BM_DecodeFourMusicTracks)->Unit(benchmark::kMillisecond)->Iterations(3);

// A sound of noise-like content, so nothing in the mix is trivially zero.
Sound make_busy_sound(int frames, int rate, int channels, bool loops, uint32_t seed) {
    Sound s;
    s.frames = frames;
    s.rate = rate;
    s.channels = channels;
    s.loops = loops;
    s.samples.resize(static_cast<size_t>(frames) * channels);
    for (auto& v : s.samples) {
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 14 bits, 0 to 16383, so samples lie between -8192 and 8191 and fit 16
        // bits.
        v = static_cast<int16_t>(seed >> 18) - 8192;
    }
    return s;
}

// One iteration mixes one second of output in the device's 1,024-frame blocks, with all
// seven game channels busy: two 44,100 Hz music tracks, three 44,100 Hz effects, one
// 22,050 Hz block sample and one 22,050 Hz mono voice, every one looping.
void BM_MixSevenChannelsOneSecond(benchmark::State& state) {
    audio_keep_output_closed();
    // Static because the library may call this function several times; the channels are given
    // pointers into this vector, so it must not be resized.
    static std::vector<Sound> sounds = {
        make_busy_sound(44100 * 5, 44100, 2, true, 1), make_busy_sound(44100 * 3, 44100, 2, true, 2),
        make_busy_sound(44100, 44100, 2, true, 3),     make_busy_sound(30000, 44100, 2, true, 4),
        make_busy_sound(40000, 44100, 2, true, 5),     make_busy_sound(11026, 22050, 2, true, 6),
        make_busy_sound(20000, 22050, 1, true, 7)};
    static std::vector<ChannelHandle> channels;
    // Later calls find the channels already playing and take no new ones.
    if (channels.empty()) {
        for (size_t i = 0; i < sounds.size(); ++i) {
            channels.push_back(allocate_channel());
            set_channel_volume(channels.back(), 0.7f + 0.04f * i);
            play_on_channel(channels.back(), &sounds[i]);
        }
    }
    constexpr int BLOCK = 1024;
    std::vector<int16_t> out(2 * BLOCK);
    for (auto _ : state) {
        for (int done = 0; done < MIX_RATE; done += BLOCK) {
            // Shortens the last block so that exactly MIX_RATE frames are mixed: a rate of 44,100
            // would give 43 full blocks and one of 68.
            int n = std::min(BLOCK, MIX_RATE - done);
            mix_channels(out.data(), n);
            benchmark::DoNotOptimize(out.data());
        }
    }
    // Divided by MIX_RATE, this figure tells how many times faster than real time the mixer runs.
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(MIX_RATE) * state.iterations(),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixSevenChannelsOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
