// A started audio subsystem over tiny stand-in sounds, with the layer's log recording.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "audio/audio.h"
#include "audio_test_files.h"
#include "platform/audio/audio_layer.h"
#include "platform/audio/audio_mixer.h"

class GameAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio_keep_output_closed();
        register_stand_in_game_sounds();
        init_audio();
        start_audio_log();
    }

    // The log since the last call, then a fresh one.
    std::vector<AudioEvent> take_log() {
        // The events are copied out before the log is cleared, so the returned list does not
        // change with it.
        std::vector<AudioEvent> events = audio_log();
        clear_audio_log();
        return events;
    }

    // This builder and the three below set only the fields that expect_events compares for their
    // operation; the rest keep their defaults.
    static AudioEvent volume(ChannelHandle ch, float v) {
        AudioEvent e;
        e.op = AudioOp::volume;
        e.channel = ch;
        e.volume = v;
        return e;
    }
    static AudioEvent play(ChannelHandle ch, SoundHandle s) {
        AudioEvent e;
        e.op = AudioOp::play;
        e.channel = ch;
        e.sound = s;
        return e;
    }
    static AudioEvent pause(ChannelHandle ch) {
        AudioEvent e;
        e.op = AudioOp::pause;
        e.channel = ch;
        return e;
    }
    static AudioEvent resume(ChannelHandle ch) {
        AudioEvent e;
        e.op = AudioOp::resume;
        e.channel = ch;
        return e;
    }

    // Compares channel events exactly, volumes as floats computed the game's way.
    static void expect_events(const std::vector<AudioEvent>& got, const std::vector<AudioEvent>& want) {
        // A mismatch here leaves only this helper, not the calling test. It keeps the loop from
        // indexing past the shorter list.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "event " << i);
            EXPECT_EQ(got[i].op, want[i].op);
            EXPECT_EQ(got[i].channel, want[i].channel);
            // Volume is compared only for volume events, with a tolerance of a few units in the
            // last place.
            if (want[i].op == AudioOp::volume) {
                EXPECT_FLOAT_EQ(got[i].volume, want[i].volume);
            }
            if (want[i].op == AudioOp::play) {
                EXPECT_EQ(got[i].sound, want[i].sound);
            }
        }
    }
};
