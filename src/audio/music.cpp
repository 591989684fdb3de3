// The four music tracks on their two channels and the cross-fade between them.
#include "audio/audio.h"

#include "platform/audio/audio_layer.h"

int32_t Music_Crossfade_Active = 0;         // 0 none, 1 in-game falls, 2 in-game rises
float Music_Ingame_Fade_Volume = 1.0f;      // the in-game level, 0..1
float Music_Cleared_Fade_Volume = 0.0f;     // the level-clear level, 0..1
const float Music_Ingame_Fade_Speed = 0.006f;  // step of both levels per call

int play_music_ingame() {
    // The volume is set before the track starts, so the track does not begin at a level that an
    // earlier fade left on the channel.
    set_channel_volume(channel_ingame_music, 1.0f * g_volume_music);
    play_on_channel(channel_ingame_music, sound_ingame_music);
    return 0;
}

int play_music_title() {
    set_channel_volume(channel_music, 0.6f * g_volume_music);
    play_on_channel(channel_music, sound_title_music);
    return 0;
}

int play_music_levelclear() {
    // Scaled by the current fade level, so the track starts silent when that level is 0. At level
    // 1 it reaches 0.8 of the music volume.
    set_channel_volume(channel_music, Music_Cleared_Fade_Volume * g_volume_music * 0.8f);
    play_on_channel(channel_music, sound_level_clear);
    return 0;
}

// Shares the in-game channel, so pausing, resuming and fading the in-game music act on this track
// as well.
int play_music_teaser() {
    set_channel_volume(channel_ingame_music, 1.0f * g_volume_music);
    play_on_channel(channel_ingame_music, sound_teaser_music);
    return 0;
}

int stop_music_levelclear() {
    pause_channel(channel_music);
    return 0;
}

int pause_ingame_music() {
    pause_channel(channel_ingame_music);
    return 0;
}

int resume_ingame_music() {
    resume_channel(channel_ingame_music);
    return 0;
}

// The levels are 32-bit floats, stored after every step and compared exactly: a fade from
// one end to the other takes 167 calls and the rising level's last write is 0.995999.
int Handle_Music_Fading() {
    if (Music_Crossfade_Active == 1) {
        Music_Ingame_Fade_Volume = Music_Ingame_Fade_Volume - Music_Ingame_Fade_Speed;
        if (Music_Ingame_Fade_Volume < 0.0f) {
            Music_Ingame_Fade_Volume = 0.0f;
            pause_ingame_music();
        }
        Music_Cleared_Fade_Volume = Music_Cleared_Fade_Volume + Music_Ingame_Fade_Speed;
        if (Music_Cleared_Fade_Volume > 1.0f) Music_Cleared_Fade_Volume = 1.0f;
        // The exact comparison works because of the clamps: from the two ends, the 167th step
        // gives about -0.002 and 1.002, which become 0 and 1 in the same call.
        if (Music_Ingame_Fade_Volume == 0.0f && Music_Cleared_Fade_Volume == 1.0f) Music_Crossfade_Active = 0;
    }
    if (Music_Crossfade_Active == 2) {
        Music_Ingame_Fade_Volume = Music_Ingame_Fade_Volume + Music_Ingame_Fade_Speed;
        if (Music_Ingame_Fade_Volume > 1.0f) Music_Ingame_Fade_Volume = 1.0f;
        Music_Cleared_Fade_Volume = Music_Cleared_Fade_Volume - Music_Ingame_Fade_Speed;
        if (Music_Cleared_Fade_Volume < 0.0f) {
            Music_Cleared_Fade_Volume = 0.0f;
            stop_music_levelclear();
        }
        if (Music_Ingame_Fade_Volume == 1.0f && Music_Cleared_Fade_Volume == 0.0f) Music_Crossfade_Active = 0;
    }
    // The call that ends a fade has already cleared the flag and writes no volume: the rising
    // channel stays at about 0.996 of its full level, while the falling one has just been paused.
    if (Music_Crossfade_Active == 1 || Music_Crossfade_Active == 2) {
        set_channel_volume(channel_ingame_music, Music_Ingame_Fade_Volume * g_volume_music);
        set_channel_volume(channel_music, Music_Cleared_Fade_Volume * g_volume_music * 0.8f);
    }
    return 0;
}

int Music_Fading_Start_CrossFade_Ingame_To_Cleared() {
    Music_Crossfade_Active = 1;
    Music_Ingame_Fade_Volume = 1.0f;
    Music_Cleared_Fade_Volume = 0.0f;
    // Must follow the level reset, since this call computes its channel volume from
    // Music_Cleared_Fade_Volume.
    play_music_levelclear();
    return 0;
}

int Music_Fading_Start_CrossFade_Cleared_To_Ingame() {
    Music_Crossfade_Active = 2;
    Music_Ingame_Fade_Volume = 0.0f;
    Music_Cleared_Fade_Volume = 1.0f;
    // The opposite fade ends by pausing the in-game channel, so the track is resumed here, not
    // started again.
    resume_ingame_music();
    return 0;
}

// Lowers the in-game level and raises the level-clear one from wherever they stand; it resets no
// level and starts no track. If they are already 0 and 1, the next Handle_Music_Fading call ends
// the fade.
int Music_Fading_Start_FadeInGame() {
    Music_Crossfade_Active = 1;
    return 0;
}

int stop_main_music() { return 0; }
