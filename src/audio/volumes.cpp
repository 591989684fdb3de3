// The music and effects volumes and their setters (the title screen's two sliders).
#include "audio/audio.h"

#include "platform/audio/audio_layer.h"

float g_volume_sound = 1.0f;  // effects volume
float g_volume_music = 1.0f;  // music volume

int Set_Volume_Music(float volume) {
    g_volume_music = volume;
    set_channel_volume(channel_music, g_volume_music);
    set_channel_volume(channel_ingame_music, g_volume_music);
    return 0;
}

int Set_Volume_Sfx(float volume) {
    g_volume_sound = volume;
    set_channel_volume(channel_ingame_1, g_volume_sound);
    set_channel_volume(channel_ingame_2, g_volume_sound);
    set_channel_volume(channel_blocks_1, g_volume_sound);
    set_channel_volume(channel_blocks_2, g_volume_sound);
    set_channel_volume(channel_voice, g_volume_sound);
    return 0;
}
