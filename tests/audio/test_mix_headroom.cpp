// Headroom of the whole mix, on the real embedded sounds through the real mixer: the in-game
// track's loudest moment with, on every effect channel, the loudest sound the game puts on
// it at the volume the game's own player gives it, every peak landing on one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "platform/audio/audio_decode.h"
#include "platform/audio/audio_layer.h"
#include "platform/audio/audio_mixer.h"
#include "platform/files/store.h"
#include "platform/files/stream.h"

namespace {

constexpr int FULL_SCALE = 32767;
constexpr int HEADROOM_LIMIT = 30934;  // -0.5 dBFS, the margin the levels are made for

int sound_peak(const Sound& s) {
    int peak = 0;
    for (int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// One way the game starts a sound on a channel.
struct Play {
    std::string what;
    int* channel;                 // the channel it lands on (a global, set at allocation)
    std::function<void()> start;  // the game's own call
};

// What a play leaves on its channel when every channel starts idle at full volume.
struct Landed {
    const Play* play = nullptr;
    const Sound* sound = nullptr;
    float volume = 0;
    double level = 0;  // peak x volume
};

int* const k_channels[] = {&channel_ingame_1, &channel_ingame_2, &channel_music, &channel_ingame_music,
                           &channel_blocks_1, &channel_blocks_2, &channel_voice};

Landed land(const Play& p) {
    for (int* ch : k_channels) {
        set_channel_volume(*ch, 1.0f);
        play_on_channel(*ch, nullptr);
    }
    p.start();
    Landed l;
    l.play = &p;
    l.sound = channel_sound(*p.channel);
    l.volume = std::clamp(channel_volume(*p.channel), 0.0f, 1.0f);
    l.level = l.sound ? sound_peak(*l.sound) * static_cast<double>(l.volume) : 0;
    return l;
}

// The frame of s whose sample on side `side` goes furthest in the direction of sign.
int64_t frame_of_peak(const Sound& s, int side, int sign) {
    int64_t best = 0;
    int best_v = -1 << 20;
    for (int64_t f = 0; f < s.frames; ++f) {
        int v = sign * s.samples[f * s.channels + (s.channels == 2 ? side : 0)];
        if (v > best_v) best_v = v, best = f;
    }
    return best;
}

}  // namespace

TEST(MixHeadroom, LoudestMomentOfPlayStaysBelowFullScale) {
    audio_keep_output_closed();
    register_embedded_assets();
    // The start-up's loads, but of the music only the in-game track, read in one pass on
    // this thread (the loading layer's workers run niced and may get little time on busy
    // cores).
    Sound ingame;
    auto in = open_stream("incbin::Music/Glint_InGame_01.ogg", StreamMode::read);
    ASSERT_TRUE(in && read_ogg_sound(*in, SOUND_LOOP, ingame));
    sound_ingame_music = &ingame;
    sound_area_1 = load_sound("incbin::sfx/area1.wav", 0);
    sound_area_2 = load_sound("incbin::sfx/area2.wav", 0);
    sound_area_full = load_sound("incbin::sfx/AreaPaintedFull01.wav", 0);
    sound_special_block = load_sound("incbin::sfx/specialblock.wav", 0);
    sound_voice_cleared = load_sound("incbin::sfx/Cleared.wav", 0);
    sound_voice_dimension1 = load_sound("incbin::sfx/Dimension1.wav", 0);
    sound_voice_verygood = load_sound("incbin::sfx/Verygood.wav", 0);
    sound_failed = load_sound("incbin::sfx/failedarea.wav", 0);
    sound_meter_full = load_sound("incbin::sfx/Game_Meter_Full.wav", 0);
    sound_cursor_1 = load_sound("incbin::sfx/cursor1.wav", 0);
    load_painting_notes();
    load_block_explosion_sounds();
    load_painted_area_sound();
    allocate_audio_channels();
    const Sound* effects[] = {sound_area_1, sound_area_2, sound_area_full, sound_special_block, sound_voice_cleared,
                              sound_voice_dimension1, sound_voice_verygood, sound_failed, sound_meter_full,
                              sound_cursor_1, sound_cursor_2, sound_cursor_3, sound_cursor_4, sound_cursor_5,
                              sound_cursor_6, sound_cursor_7, sound_block_1, sound_block_2, sound_block_3,
                              sound_block_4, sound_block_5, sound_block_6, sound_block_7, sound_area_painted};
    for (const Sound* s : effects) ASSERT_NE(s, nullptr);
    const Sound* area_1 = sound_area_1;
    const Sound* area_2 = sound_area_2;

    // Every way play puts a sound on an effect channel. Code 1 draws one of two samples at
    // random: each is tried with both handles on it.
    auto code = [](int c) { return [c] { play_sound_ingame(c); }; };
    auto note = [](int n) {
        return [n] {
            block_current_sfx_number = n;
            play_sound_ingame_cursormove_painting(2);
        };
    };
    auto block = [](int n) {
        return [n] {
            block_current_sfx_number = n - 1;
            play_sound_ingame_block_explode();
        };
    };
    auto area = [&](const Sound* s) {
        return [&, s] {
            sound_area_1 = sound_area_2 = s;
            play_sound_ingame(1);
            sound_area_1 = area_1;
            sound_area_2 = area_2;
        };
    };
    std::vector<Play> plays = {
        {"code 1, area 1", &channel_ingame_1, area(area_1)},
        {"code 1, area 2", &channel_ingame_1, area(area_2)},
        {"code 2, area full", &channel_ingame_1, code(2)},
        {"code 10", &channel_ingame_1, code(10)},
        {"code 30", &channel_ingame_1, code(30)},
        {"hover", &channel_ingame_1, [] { play_sound_menu_button(1); }},
        {"code 2, area painted", &channel_ingame_2, code(2)},
        {"code 20", &channel_ingame_2, code(20)},
        {"menu sound 2", &channel_ingame_2, [] { play_sound_menu_button(2); }},
        {"voice 1", &channel_voice, [] { play_sound_voice(1); }},
        {"voice 2", &channel_voice, [] { play_sound_voice(2); }},
        {"voice 101", &channel_voice, [] { play_sound_voice(101); }},
    };
    for (int n = 1; n <= 7; ++n)
        plays.push_back({"note " + std::to_string(n), n % 2 ? &channel_ingame_1 : &channel_ingame_2, note(n)});
    for (int n = 1; n <= 7; ++n) plays.push_back({"block " + std::to_string(n), &channel_blocks_1, block(n)});
    const Play music{"in-game music", &channel_ingame_music, [] { play_music_ingame(); }};

    // The loudest play of each channel; blocks 2 is never given a sound.
    std::vector<Landed> loudest;
    for (int* ch : k_channels) {
        Landed best;
        for (const Play& p : plays) {
            if (p.channel != ch) continue;
            Landed l = land(p);
            EXPECT_NE(l.sound, nullptr) << p.what;
            if (l.level > best.level) best = l;
        }
        if (best.sound) loudest.push_back(best);
    }
    ASSERT_EQ(loudest.size(), 4u);
    const Landed bed = land(music);
    ASSERT_EQ(bed.sound, sound_ingame_music);

    // Whatever their timing and sign, these peaks add up to no more than this.
    double worst = bed.level;
    for (const Landed& l : loudest) {
        std::printf("%-20s peak %5d x %.2f\n", l.play->what.c_str(), sound_peak(*l.sound), l.volume);
        worst += l.level;
    }
    std::printf("%-20s peak %5d x %.2f\nworst sum %.0f (%.2f dBFS)\n", music.what.c_str(), sound_peak(*bed.sound),
                bed.volume, worst, 20.0 * std::log10(worst / 32768.0));
    EXPECT_LE(worst, HEADROOM_LIMIT);

    // The music's loudest moment: its peak frame, side and sign. Each effect's furthest
    // sample that way, on that side, is started so that it lands on the same frame.
    const Sound& track = *sound_ingame_music;
    int64_t peak_frame = 0;
    int side = 0, sign = 1, peak = -1;
    for (int64_t f = 0; f < track.frames; ++f) {
        for (int c = 0; c < 2; ++c) {
            int v = track.samples[2 * f + c];
            if (std::abs(v) > peak) peak = std::abs(v), peak_frame = f, side = c, sign = v < 0 ? -1 : 1;
        }
    }
    struct Start {
        int64_t at;  // output frame
        const Landed* landed;
    };
    std::vector<Start> starts;
    int64_t meet = 0, end = 0;
    for (const Landed& l : loudest) {
        ASSERT_EQ(MIX_RATE % l.sound->rate, 0);
        meet = std::max(meet, frame_of_peak(*l.sound, side, sign) * (MIX_RATE / l.sound->rate));
    }
    for (const Landed& l : loudest) {
        const int64_t ratio = MIX_RATE / l.sound->rate;
        const int64_t at = meet - frame_of_peak(*l.sound, side, sign) * ratio;
        starts.push_back({at, &l});
        end = std::max(end, at + l.sound->frames * ratio);
    }
    end = std::max(end, meet + MIX_RATE);
    // The stretch of the track around its peak, as the looping track plays it.
    Sound stretch;
    stretch.channels = 2;
    stretch.rate = track.rate;
    stretch.frames = end;
    stretch.samples.resize(static_cast<size_t>(2 * end));
    for (int64_t f = 0; f < end; ++f) {
        const int64_t from = ((peak_frame - meet + f) % track.frames + track.frames) % track.frames;
        stretch.samples[2 * f] = track.samples[2 * from];
        stretch.samples[2 * f + 1] = track.samples[2 * from + 1];
    }
    std::sort(starts.begin(), starts.end(), [](const Start& a, const Start& b) { return a.at < b.at; });

    for (int* ch : k_channels) play_on_channel(*ch, nullptr);
    set_channel_volume(channel_ingame_music, bed.volume);
    play_on_channel(channel_ingame_music, &stretch);
    std::vector<int16_t> out(static_cast<size_t>(2 * end));
    int64_t mixed = 0;
    for (const Start& s : starts) {
        mix_channels(out.data() + 2 * mixed, static_cast<int>(s.at - mixed));
        mixed = s.at;
        set_channel_volume(*s.landed->play->channel, s.landed->volume);
        play_on_channel(*s.landed->play->channel, s.landed->sound);
    }
    mix_channels(out.data() + 2 * mixed, static_cast<int>(end - mixed));

    int loudest_out = 0, at_full_scale = 0;
    for (int16_t v : out) {
        loudest_out = std::max(loudest_out, std::abs(static_cast<int>(v)));
        if (std::abs(static_cast<int>(v)) >= FULL_SCALE) ++at_full_scale;
    }
    std::printf("mixed peak %d (%.2f dBFS) at frame %lld of %lld\n", loudest_out,
                20.0 * std::log10(loudest_out / 32768.0), static_cast<long long>(meet),
                static_cast<long long>(end));
    EXPECT_EQ(at_full_scale, 0);
    // The mix really is the sum of the peaks there, near enough: the test mixed what it meant to.
    EXPECT_GE(loudest_out, 0.8 * worst);
}
