// The audio folder owns the game's sounds, channels and music: the 28 sound handles and
// seven channels made at start-up, the effect, voice and note players, the music starters
// and cross-fade, and the two volumes. It may call the platform layer only (its sound
// loading and mixer, and the random seam). Every game function returns 0. Called on the
// game's thread only; none of them waits for the mixer.
#pragma once
#include <cstdint>

struct Sound;

// ---- Start-up blocks, in the order the start-up runs them ----

// The four music tracks (the first three looping) and the first ten effects, up to
// sound_cursor_1. The first load opens the audio output.
void load_music_and_first_sounds();
// sound_cursor_2 .. sound_cursor_7.
void load_painting_notes();
// sound_block_1 .. sound_block_7.
void load_block_explosion_sounds();
// sound_area_painted, the last sound of start-up.
void load_painted_area_sound();
// The seven channels, in table order; no volume is set.
void allocate_audio_channels();
// All five blocks above, in that order.
void init_audio();

// ---- Sound handles (null until loaded; a failed load leaves null) ----
extern const Sound* sound_ingame_music;
extern const Sound* sound_title_music;
extern const Sound* sound_level_clear;
extern const Sound* sound_teaser_music;
extern const Sound* sound_area_1;
extern const Sound* sound_area_2;
extern const Sound* sound_area_full;
extern const Sound* sound_special_block;
extern const Sound* sound_voice_cleared;
extern const Sound* sound_voice_dimension1;
extern const Sound* sound_voice_verygood;
extern const Sound* sound_failed;
extern const Sound* sound_meter_full;
extern const Sound* sound_cursor_1;
extern const Sound* sound_cursor_2;
extern const Sound* sound_cursor_3;
extern const Sound* sound_cursor_4;
extern const Sound* sound_cursor_5;
extern const Sound* sound_cursor_6;
extern const Sound* sound_cursor_7;
extern const Sound* sound_block_1;
extern const Sound* sound_block_2;
extern const Sound* sound_block_3;
extern const Sound* sound_block_4;
extern const Sound* sound_block_5;
extern const Sound* sound_block_6;
extern const Sound* sound_block_7;
extern const Sound* sound_area_painted;

// ---- Channel handles (0 until allocated) ----
extern int channel_ingame_1;      // codes 1, 10, 30, first layer of 2, odd notes, hover
extern int channel_ingame_2;      // code 20, second layer of 2, even notes, menu sound 2
extern int channel_music;         // title and level-clear tracks
extern int channel_ingame_music;  // in-game and closing tracks
extern int channel_blocks_1;      // block explosion samples
extern int channel_blocks_2;      // only ever receives the effects volume
extern int channel_voice;         // voice lines

// ---- Volumes (in memory only) ----
extern float g_volume_sound;  // effects volume, 1.0 at start; written by Set_Volume_Sfx
extern float g_volume_music;  // music volume, 1.0 at start; written by Set_Volume_Music

// ---- Effects, notes and voices ----
extern int32_t block_current_sfx_number;     // shared note / explosion counter, 1 at start
extern int32_t sound_timed_event_timer;      // frames left for the pending voice, 0 = none
extern int32_t sound_timed_event_voice_num;  // voice of the pending or last timed event

// Effect by code: 1 an area sound at random, 2 area full + area painted, 10 failed,
// 20 special block, 30 meter full; any other code does nothing.
int play_sound_ingame(int code);
// The next painting note (odd notes on channel_ingame_1, even on channel_ingame_2);
// kind has no effect.
int play_sound_ingame_cursormove_painting(int kind);
// The next block explosion sample on channel_blocks_1.
int play_sound_ingame_block_explode();
// Hover sounds at the channel's current volume: 1 note 5 on channel_ingame_1, 2 note 1 on
// channel_ingame_2.
int play_sound_menu_button(int n);
// Voice 1 cleared, 2 very good, 101 first dimension; the voice channel's volume is set
// for any n.
int play_sound_voice(int n);
// The one pending timed voice: plays in the frames-th update from now; replaces any other.
int sound_start_timed_event(int voice, int frames);
// One frame of the pending timed voice (the game loop calls it first in every frame).
int sound_update_timed_events();

// ---- Music and cross-fades ----
extern int32_t Music_Crossfade_Active;      // 0 none, 1 towards level clear, 2 towards in-game
extern float Music_Ingame_Fade_Volume;      // the in-game level, 1.0 at start
extern float Music_Cleared_Fade_Volume;     // the level-clear level, 0.0 at start
extern const float Music_Ingame_Fade_Speed; // 0.006, the step of both levels

int play_music_ingame();
int play_music_title();
int play_music_levelclear();
int play_music_teaser();
int stop_music_levelclear();
int pause_ingame_music();
int resume_ingame_music();
// One step of the cross-fade; once per frame of the game loop and the title screen.
int Handle_Music_Fading();
int Music_Fading_Start_CrossFade_Ingame_To_Cleared();
int Music_Fading_Start_CrossFade_Cleared_To_Ingame();
int Music_Fading_Start_FadeInGame();
int stop_main_music();
// Store the volume and put it, unscaled, on the music channels / the five effect channels.
int Set_Volume_Music(float volume);
int Set_Volume_Sfx(float volume);
