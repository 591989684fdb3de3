// The game's sound and music entry points. Every function returns 0.
#pragma once

int play_sound_ingame(int code);
int play_sound_ingame_cursormove_painting(int kind);
int play_sound_ingame_block_explode();
int play_sound_menu_button(int n);
int play_sound_voice(int n);
int sound_start_timed_event(int voice, int frames);
int sound_update_timed_events();

int play_music_ingame();
int play_music_title();
int play_music_levelclear();
int play_music_teaser();
int stop_music_levelclear();
int pause_ingame_music();
int resume_ingame_music();
int Handle_Music_Fading();
int Music_Fading_Start_CrossFade_Ingame_To_Cleared();
int Music_Fading_Start_CrossFade_Cleared_To_Ingame();
int Music_Fading_Start_FadeInGame();
int stop_main_music();
int Set_Volume_Music(float volume);
int Set_Volume_Sfx(float volume);
