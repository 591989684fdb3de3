// Channels and the software mixer, checked on the mixed samples themselves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/audio_layer.h"
#include "platform/audio/audio_mixer.h"
#include "support/test_folder.h"

namespace {

Sound make_sound(std::vector<int16_t> samples, int channels, int rate, bool loops = false) {
    Sound s;
    s.frames = static_cast<int64_t>(samples.size()) / channels;
    s.samples.assign(samples.begin(), samples.end());
    s.channels = channels;
    s.rate = rate;
    s.loops = loops;
    return s;
}

// Stereo frames whose left value is base + i and right value -(base + i).
Sound ramp(int frames, int base, int rate = 44100, bool loops = false) {
    std::vector<int16_t> v;
    for (int i = 0; i < frames; ++i) {
        v.push_back(static_cast<int16_t>(base + i));
        v.push_back(static_cast<int16_t>(-(base + i)));
    }
    return make_sound(v, 2, rate, loops);
}

std::vector<int16_t> mix(int frames) {
    std::vector<int16_t> out(2 * frames, 12345);
    mix_channels(out.data(), frames);
    return out;
}

class AudioMixer : public ::testing::Test {
protected:
    void SetUp() override { audio_keep_output_closed(); }
};

}  // namespace

TEST_F(AudioMixer, NewChannelsAreDistinctIdleAndAtFullVolume) {
    std::vector<ChannelHandle> got;
    for (int i = 0; i < MAX_CHANNELS; ++i) {
        ChannelHandle ch = allocate_channel();
        ASSERT_NE(ch, 0);
        EXPECT_EQ(channel_sound(ch), nullptr);
        EXPECT_FALSE(channel_is_paused(ch));
        EXPECT_EQ(channel_volume(ch), 1.0f);
        for (ChannelHandle other : got) EXPECT_NE(ch, other);
        got.push_back(ch);
    }
    EXPECT_EQ(allocate_channel(), 0);  // all taken
    for (int16_t v : mix(64)) EXPECT_EQ(v, 0);
}

TEST_F(AudioMixer, SoundAtTheMixRatePlaysSampleForSampleOnceAndThenStops) {
    Sound s = ramp(100, 1000);
    ChannelHandle ch = allocate_channel();
    play_on_channel(ch, &s);
    EXPECT_EQ(channel_sound(ch), &s);
    auto out = mix(130);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(out[2 * i], 1000 + i) << i;
        ASSERT_EQ(out[2 * i + 1], -(1000 + i)) << i;
    }
    for (int i = 200; i < 260; ++i) EXPECT_EQ(out[i], 0);
    EXPECT_EQ(channel_sound(ch), nullptr);
    // Pausing or resuming after the end brings nothing back.
    pause_channel(ch);
    resume_channel(ch);
    for (int16_t v : mix(20)) EXPECT_EQ(v, 0);
}

TEST_F(AudioMixer, HalfRateSoundKeepsItsSpeedAndPitch) {
    // 22,050 Hz: every source frame lasts two mixed frames, the second halfway to the next.
    Sound s = ramp(50, 0, 22050);
    for (auto& v : s.samples) v = static_cast<int16_t>(v * 100);
    ChannelHandle ch = allocate_channel();
    play_on_channel(ch, &s);
    auto out = mix(100);
    EXPECT_EQ(channel_sound(ch), nullptr);  // 50 frames at half rate fill exactly 100
    EXPECT_EQ(out[2 * 99], 4900);           // the last one holds the last frame
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(out[4 * i], 100 * i) << i;
        EXPECT_EQ(out[4 * i + 2], 100 * i + 50) << i;
        EXPECT_EQ(out[4 * i + 3], -(100 * i + 50)) << i;
    }

    // A 441 Hz tone recorded at 22,050 Hz sounds at 441 Hz in the 44,100 Hz mix.
    std::vector<int16_t> tone;
    for (int i = 0; i < 22050; ++i) tone.push_back(static_cast<int16_t>(10000 * std::sin(2 * M_PI * 441 * (i + 0.25) / 22050)));
    Sound t = make_sound(tone, 1, 22050);
    play_on_channel(ch, &t);
    auto second = mix(44100);
    int crossings = 0;
    for (int i = 1; i < 44100; ++i) crossings += (second[2 * (i - 1)] < 0) != (second[2 * i] < 0);
    EXPECT_NEAR(crossings, 882, 2);
    EXPECT_EQ(second[2 * 44099 + 1], second[2 * 44099]);  // mono sounds on both sides
    EXPECT_EQ(channel_sound(ch), nullptr);               // and lasted one second exactly
}

TEST_F(AudioMixer, LoopingSoundRepeatsWithoutAGap) {
    Sound s = ramp(100, 10, 44100, true);
    ChannelHandle ch = allocate_channel();
    play_on_channel(ch, &s);
    auto out = mix(350);
    for (int i = 0; i < 350; ++i) ASSERT_EQ(out[2 * i], 10 + i % 100) << i;
    EXPECT_EQ(channel_sound(ch), &s);
    EXPECT_EQ(channel_position(ch), 50);

    // At half rate the loop's last frame leads smoothly back into its first.
    Sound h = ramp(4, 0, 22050, true);
    for (auto& v : h.samples) v = static_cast<int16_t>(v * 1000);
    play_on_channel(ch, &h);
    auto half = mix(12);
    const int expected[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 1500, 0, 500, 1000, 1500};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(half[2 * i], expected[i]) << i;
}

TEST_F(AudioMixer, VolumeActsAtOnceAndStaysWithTheChannel) {
    Sound s = ramp(200, 2000);
    ChannelHandle ch = allocate_channel();
    play_on_channel(ch, &s);
    auto full = mix(50);
    set_channel_volume(ch, 0.5f);
    auto half = mix(50);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(full[2 * i], 2000 + i);
        EXPECT_EQ(half[2 * i], (2050 + i) / 2);
    }
    Sound other = ramp(10, 4000);
    play_on_channel(ch, &other);  // a later sound keeps the channel's volume
    EXPECT_EQ(mix(1)[0], 2000);
    set_channel_volume(ch, 0.0f);
    EXPECT_EQ(mix(1)[0], 0);
    EXPECT_EQ(channel_sound(ch), &other);  // silent, but still playing
    EXPECT_EQ(channel_position(ch), 2);
    // Values outside 0..1 are kept as given and mixed clamped.
    set_channel_volume(ch, 3.0f);
    EXPECT_EQ(channel_volume(ch), 3.0f);
    EXPECT_EQ(mix(1)[0], 4002);
    set_channel_volume(ch, -1.0f);
    EXPECT_EQ(mix(1)[0], 0);
}

TEST_F(AudioMixer, PauseHoldsThePositionAndResumeGoesOn) {
    Sound s = ramp(100, 100);
    ChannelHandle ch = allocate_channel();
    play_on_channel(ch, &s);
    mix(30);
    for (int i = 0; i < 5; ++i) pause_channel(ch);  // called every frame
    EXPECT_TRUE(channel_is_paused(ch));
    for (int16_t v : mix(40)) EXPECT_EQ(v, 0);
    EXPECT_EQ(channel_position(ch), 30);
    resume_channel(ch);
    EXPECT_FALSE(channel_is_paused(ch));
    auto out = mix(10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(out[2 * i], 130 + i);
    resume_channel(ch);  // nothing paused: no change
    EXPECT_EQ(mix(1)[0], 140);

    // Playing a sound on a paused channel starts it, unpaused, from its first frame.
    pause_channel(ch);
    Sound t = ramp(10, 7000);
    play_on_channel(ch, &t);
    EXPECT_FALSE(channel_is_paused(ch));
    EXPECT_EQ(mix(1)[0], 7000);

    // Pausing an idle channel changes nothing for the next sound.
    ChannelHandle idle = allocate_channel();
    pause_channel(idle);
    play_on_channel(idle, &s);
    EXPECT_EQ(mix(1)[0], 7001 + 100);
}

TEST_F(AudioMixer, PlayCutsOffTheChannelsSoundButNotOtherChannels) {
    Sound a = ramp(100, 1000, 44100, true);
    Sound b = ramp(100, 50);
    ChannelHandle one = allocate_channel();
    ChannelHandle two = allocate_channel();
    play_on_channel(one, &a);
    mix(10);
    play_on_channel(two, &b);  // mixed together
    EXPECT_EQ(mix(1)[0], 1010 + 50);
    play_on_channel(one, &b);  // replaces a, from b's start
    EXPECT_EQ(mix(1)[0], 50 + 51);
    play_on_channel(one, nullptr);  // the empty handle leaves the channel idle
    EXPECT_EQ(channel_sound(one), nullptr);
    EXPECT_EQ(mix(1)[0], 52);
    play_on_channel(0, &a);  // the empty channel plays nothing
    set_channel_volume(0, 0.5f);
    pause_channel(0);
    resume_channel(0);
    EXPECT_EQ(mix(1)[0], 53);
}

TEST_F(AudioMixer, LoudSumsSaturateInsteadOfWrapping) {
    Sound up = make_sound(std::vector<int16_t>(20, 30000), 2, 44100);
    Sound down = make_sound(std::vector<int16_t>(20, -30000), 2, 44100);
    ChannelHandle ch[4];
    for (auto& c : ch) c = allocate_channel();
    play_on_channel(ch[0], &up);
    play_on_channel(ch[1], &up);
    auto high = mix(5);
    play_on_channel(ch[0], &down);
    play_on_channel(ch[1], &down);
    play_on_channel(ch[2], &down);
    auto low = mix(5);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(high[i], 32767);
        EXPECT_EQ(low[i], -32768);
    }
}

TEST(AudioOutput, WithoutAnOutputEverythingWorksSilently) {
    // No driver can be opened under this name, so the real start-up path fails.
    setenv("SDL_AUDIODRIVER", "glint_no_such_driver", 1);
    Sound s = ramp(10, 1);
    ChannelHandle ch = allocate_channel();  // first use: the open is tried and fails
    EXPECT_FALSE(audio_output_is_open());
    ASSERT_NE(ch, 0);
    play_on_channel(ch, &s);
    set_channel_volume(ch, 0.25f);
    pause_channel(ch);
    resume_channel(ch);
    EXPECT_EQ(channel_sound(ch), &s);
    EXPECT_EQ(channel_volume(ch), 0.25f);
}

// SDL's disk driver stands in for a sound card: it pulls the mix on its own thread at the
// device's pace and writes the stream to a file. The output is opened at the first use.
TEST(AudioOutputStream, CarriesTheMix) {
    std::string file = test_path("audio_test.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    static Sound loop = ramp(100, 1000, 44100, true);  // outlives the device's thread
    ChannelHandle ch = allocate_channel();
    if (!audio_output_is_open()) GTEST_SKIP() << "SDL has no disk audio driver here";
    play_on_channel(ch, &loop);

    std::vector<int16_t> got;
    for (int tries = 0; tries < 2400 && got.size() < 2 * 8192; ++tries) {  // 60 s at most
        usleep(25000);
        FILE* f = std::fopen(file.c_str(), "rb");
        if (!f) continue;
        got.assign(2 * 16384, 0);
        got.resize(std::fread(got.data(), sizeof(int16_t), got.size(), f));
        std::fclose(f);
    }
    play_on_channel(ch, nullptr);
    std::remove(file.c_str());
    ASSERT_GE(got.size(), 2u * 8192);
    // Past the silence before the play, the stream is the loop, frame for frame, stereo.
    size_t start = 0;
    while (start < got.size() && got[start] == 0) ++start;
    ASSERT_LT(start + 2 * 300, got.size());
    ASSERT_EQ(start % 2, 0u);
    int first = got[start] - 1000;
    for (size_t i = 0; i < 300; ++i) {
        ASSERT_EQ(got[start + 2 * i], 1000 + (first + i) % 100) << i;
        ASSERT_EQ(got[start + 2 * i + 1], -(1000 + (first + i) % 100)) << i;
    }
}
