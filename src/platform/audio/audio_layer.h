// platform/audio owns sound loading, the WAV and Ogg Vorbis readers, channels, mixer and output.
//
// The audio layer: sounds decoded whole into memory at load, channels that each play one
// sound at a time, and a software mixer that feeds the system's audio output one 44,100 Hz
// 16-bit stereo stream. Every call here is made on the game's thread; the mixer runs on the
// output's own thread and the two share the channel table only inside a short lock.
//
// The output opens at the first sound load. When it cannot be opened the layer runs
// silently: loads still read and check their files, channels are still handed out, and
// every channel operation keeps its state without anything being heard.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/loading/own_pages.h"

// Load flags.
constexpr int SOUND_LOOP = 1;  // the sound starts again at its first frame after its last

// Interleaved samples, in pages of their own when large.
using PcmSamples = std::vector<int16_t, OwnPagesAllocator<int16_t>>;

// One loaded sound: interleaved signed 16-bit samples at the sound's own rate.
struct Sound {
    PcmSamples samples;            // frames x channels values, left before right
    int channels = 0;              // 1 mono, 2 stereo
    int rate = 0;                  // frames per second, as recorded
    int64_t frames = 0;            // samples per channel
    bool loops = false;            // loaded with SOUND_LOOP
};

// Null is the empty sound handle. Sounds are never released.
using SoundHandle = const Sound*;
// 0 is the empty channel handle; allocated channels are 1 and up, never released.
using ChannelHandle = int;

// Opens path as a stream and reads it as a sound: the WAV reader first, then the Ogg Vorbis
// reader from the first byte again. Null when the file cannot be opened or both refuse.
SoundHandle load_sound(const std::string& path, int flags);

// Starts decoding the embedded file behind path on the loading layer's workers; the next
// load_sound of path takes the result, or decodes the file at once itself when no worker
// has started on it yet. Called on the game's thread. Harmless for a path never loaded.
void prefetch_sound(const std::string& path);
// Forgets sounds decoded ahead that no load took (the end of the start-up).
void drop_unclaimed_sounds();

// A new channel, distinct from every other: nothing playing, not paused, volume 1.0.
// 0 once every channel is taken.
ChannelHandle allocate_channel();

// Stops whatever the channel holds, paused or not, and starts sound from its first frame,
// unpaused, at the channel's current volume. An empty sound just leaves the channel idle.
void play_on_channel(ChannelHandle ch, SoundHandle sound);
// The volume stays with the channel: it applies at once to the sound playing and to every
// later one. The value is kept as given; the mixer uses it clamped to 0..1.
void set_channel_volume(ChannelHandle ch, float volume);
// Holds the channel's sound at its position. Harmless on an idle channel; may be called
// every frame.
void pause_channel(ChannelHandle ch);
// Continues a paused sound from where it was held; changes nothing when none is paused.
void resume_channel(ChannelHandle ch);

// What a channel holds, for checks. An empty or unknown handle reads as idle at volume 0.
SoundHandle channel_sound(ChannelHandle ch);  // null once a sound that plays once has ended
float channel_volume(ChannelHandle ch);
bool channel_is_paused(ChannelHandle ch);
int64_t channel_position(ChannelHandle ch);   // the frame of its sound that plays next

// True while the system's audio output is open and pulling the mix.
bool audio_output_is_open();
// Tests: the output is never opened, so the mix is only made when asked for.
void audio_keep_output_closed();
