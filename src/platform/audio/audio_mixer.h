// The software mixer and its inside view, for the output and for tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_layer.h"

constexpr int MIX_RATE = 44100;   // frames per second of the mixed stream
constexpr int MAX_CHANNELS = 32;  // channels the layer can hand out

// Mixes every playing, unpaused channel into frames stereo frames (left, right) of out:
// each sound stepped at its own rate (linear interpolation between its frames), scaled by
// its channel's volume, summed and saturated to 16 bits. Advances the channels. The output
// calls it under the audio lock; a test calls it directly with the output kept closed.
void mix_channels(int16_t* out, int frames);

// The short critical section shared with the output's thread (nothing while it is closed).
void audio_lock();
void audio_unlock();
// Opens the output once, at the first use; later calls do nothing (but wait for an open
// started ahead).
void audio_output_start();

// A log of the layer's operations in call order, kept only while recording (tests read
// which sound went to which channel at which volume).
enum class AudioOp { load, allocate, volume, play, pause, resume };
struct AudioEvent {
    AudioOp op = AudioOp::load;
    ChannelHandle channel = 0;   // allocate, volume, play, pause, resume
    SoundHandle sound = nullptr; // load (the result), play
    float volume = 0;            // volume
    std::string path;            // load
    int flags = 0;               // load
};
void start_audio_log();
const std::vector<AudioEvent>& audio_log();
void clear_audio_log();
// Appends an event while recording.
void audio_log_event(const AudioEvent& e);
