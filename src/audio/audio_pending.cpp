// Silent stand-ins until the audio module lands.
#include "audio/audio.h"

// Each function here ignores its arguments, touches no channel or volume and returns 0, so callers
// carry on in silence. The music and fade functions have the same signatures as those in
// music.cpp, and a program can link only one definition of each.
int play_sound_ingame(int) { return 0; }
int play_sound_ingame_cursormove_painting(int) { return 0; }
int play_sound_ingame_block_explode() { return 0; }
int play_sound_menu_button(int) { return 0; }
int play_sound_voice(int) { return 0; }
int sound_start_timed_event(int, int) { return 0; }
int sound_update_timed_events() { return 0; }
int play_music_ingame() { return 0; }
int play_music_title() { return 0; }
int play_music_levelclear() { return 0; }
int play_music_teaser() { return 0; }
int stop_music_levelclear() { return 0; }
int pause_ingame_music() { return 0; }
int resume_ingame_music() { return 0; }
int Handle_Music_Fading() { return 0; }
int Music_Fading_Start_CrossFade_Ingame_To_Cleared() { return 0; }
int Music_Fading_Start_CrossFade_Cleared_To_Ingame() { return 0; }
int Music_Fading_Start_FadeInGame() { return 0; }
int stop_main_music() { return 0; }
int Set_Volume_Music(float) { return 0; }
int Set_Volume_Sfx(float) { return 0; }
