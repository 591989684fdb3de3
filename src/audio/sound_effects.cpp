// Sound effects, voices, the painting notes and the block explosion cycle, and the one
// timed voice slot.
#include "audio/audio.h"

#include "platform/audio/audio_layer.h"
#include "platform/system/chance.h"

int32_t block_current_sfx_number = 1;     // notes 1..7 and explosion samples 0..6 share it
int32_t sound_timed_event_timer = 0;      // frames left before the pending voice plays
int32_t sound_timed_event_voice_num = 0;  // the pending or last timed voice

namespace {
constexpr int32_t NOTE_COUNT = 7;       // painting notes 1..7
constexpr int32_t BLOCK_SAMPLE_LAST = 6;  // explosion counter values 0..6
}  // namespace

// The level is set before each play because the effects share a few channels and each code picks
// its own fraction of the effects volume. A code not listed here changes no volume, plays nothing
// and still returns 0.
int play_sound_ingame(int code) {
    if (code == 1) {
        set_channel_volume(channel_ingame_1, 1.0f * g_volume_sound);
        if (rand_int(1, 2) == 1)
            play_on_channel(channel_ingame_1, sound_area_1);
        else
            play_on_channel(channel_ingame_1, sound_area_2);
    } else if (code == 2) {
        set_channel_volume(channel_ingame_1, 0.9f * g_volume_sound);
        play_on_channel(channel_ingame_1, sound_area_full);
        play_on_channel(channel_ingame_2, sound_area_painted);
    } else if (code == 10) {
        set_channel_volume(channel_ingame_1, 1.0f * g_volume_sound);
        play_on_channel(channel_ingame_1, sound_failed);
    } else if (code == 20) {
        set_channel_volume(channel_ingame_2, 1.0f * g_volume_sound);
        play_on_channel(channel_ingame_2, sound_special_block);
    } else if (code == 30) {
        set_channel_volume(channel_ingame_1, 1.0f * g_volume_sound);
        play_on_channel(channel_ingame_1, sound_meter_full);
    }
    return 0;
}

int play_sound_ingame_cursormove_painting(int) {
    set_channel_volume(channel_ingame_1, 1.0f * g_volume_sound);
    set_channel_volume(channel_ingame_2, 1.0f * g_volume_sound);
    // The array is filled from the sound globals on each call, so it holds whatever they contain
    // at that moment. Note n sits at index n - 1.
    const Sound* notes[NOTE_COUNT] = {sound_cursor_1, sound_cursor_2, sound_cursor_3, sound_cursor_4,
                                      sound_cursor_5, sound_cursor_6, sound_cursor_7};
    int32_t n = block_current_sfx_number;
    // Odd notes use the first channel and even ones the second, so successive notes alternate;
    // only 7 followed by 1 stays on the same channel. The range test matters because explosions
    // can leave the counter at 0: that call is silent and moves it on to 1.
    if (n >= 1 && n <= NOTE_COUNT) play_on_channel(n % 2 == 1 ? channel_ingame_1 : channel_ingame_2, notes[n - 1]);
    n = n + 1;
    if (n > NOTE_COUNT) n = 1;
    block_current_sfx_number = n;
    return 0;
}

int play_sound_ingame_block_explode() {
    set_channel_volume(channel_blocks_1, 0.8f * g_volume_sound);
    const Sound* samples[BLOCK_SAMPLE_LAST + 1] = {sound_block_1, sound_block_2, sound_block_3, sound_block_4,
                                                   sound_block_5, sound_block_6, sound_block_7};
    int32_t n = block_current_sfx_number;
    // Here the counter is the index itself. A 7 left by the painting notes fails this test, so
    // nothing plays and the counter wraps to 0 for the next explosion.
    if (n >= 0 && n <= BLOCK_SAMPLE_LAST) play_on_channel(channel_blocks_1, samples[n]);
    n = n + 1;
    if (n > BLOCK_SAMPLE_LAST) n = 0;
    block_current_sfx_number = n;
    return 0;
}

int play_sound_menu_button(int n) {
    if (n == 1)
        play_on_channel(channel_ingame_1, sound_cursor_5);
    else if (n == 2)
        play_on_channel(channel_ingame_2, sound_cursor_1);
    return 0;
}

int play_sound_voice(int n) {
    set_channel_volume(channel_voice, 0.8f * g_volume_sound);
    if (n == 1)
        play_on_channel(channel_voice, sound_voice_cleared);
    else if (n == 2)
        play_on_channel(channel_voice, sound_voice_verygood);
    else if (n == 101)
        play_on_channel(channel_voice, sound_voice_dimension1);
    return 0;
}

// There is one slot, so a second call replaces a voice that is still waiting. A frame count of 0
// or less cancels it, since the update acts only on a positive timer.
int sound_start_timed_event(int voice, int frames) {
    sound_timed_event_timer = frames;
    sound_timed_event_voice_num = voice;
    return 0;
}

int sound_update_timed_events() {
    if (sound_timed_event_timer > 0) {
        sound_timed_event_timer = sound_timed_event_timer - 1;
        // The voice plays on the call that brings the timer to 0, so a start with 3 frames sounds
        // on the third update. The timer then rests at 0, which keeps the voice from repeating.
        if (sound_timed_event_timer == 0) play_sound_voice(sound_timed_event_voice_num);
    }
    return 0;
}
