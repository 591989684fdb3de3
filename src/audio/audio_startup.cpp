// The sound handles and channels of the game, loaded and allocated once at start-up.
#include "audio/audio.h"

#include "platform/audio/audio_layer.h"

// The handles start as null and are filled by the four load functions below, which store whatever
// load_sound returns. They point to const Sound, so users pass a sound on without changing it.
const Sound* sound_ingame_music = nullptr;      // Music/Glint_InGame_01.ogg, looping
const Sound* sound_title_music = nullptr;       // Music/glinttitle.ogg, looping
const Sound* sound_level_clear = nullptr;       // Music/LevelClear.ogg, looping
const Sound* sound_teaser_music = nullptr;      // Music/Glint_Teaser.ogg, once
const Sound* sound_area_1 = nullptr;            // code 1, first sample
const Sound* sound_area_2 = nullptr;            // code 1, second sample
const Sound* sound_area_full = nullptr;         // code 2, first layer
const Sound* sound_special_block = nullptr;     // code 20
const Sound* sound_voice_cleared = nullptr;     // voice 1
const Sound* sound_voice_dimension1 = nullptr;  // voice 101
const Sound* sound_voice_verygood = nullptr;    // voice 2
const Sound* sound_failed = nullptr;            // code 10
const Sound* sound_meter_full = nullptr;        // code 30
const Sound* sound_cursor_1 = nullptr;          // painting notes 1..7
const Sound* sound_cursor_2 = nullptr;
const Sound* sound_cursor_3 = nullptr;
const Sound* sound_cursor_4 = nullptr;
const Sound* sound_cursor_5 = nullptr;
const Sound* sound_cursor_6 = nullptr;
const Sound* sound_cursor_7 = nullptr;
const Sound* sound_block_1 = nullptr;           // block explosion samples 1..7
const Sound* sound_block_2 = nullptr;
const Sound* sound_block_3 = nullptr;
const Sound* sound_block_4 = nullptr;
const Sound* sound_block_5 = nullptr;
const Sound* sound_block_6 = nullptr;
const Sound* sound_block_7 = nullptr;
const Sound* sound_area_painted = nullptr;      // code 2, second layer

// Music has two channels of its own so that the in-game and the level-clear track can sound
// together during a cross-fade, each at its own volume.
int channel_ingame_1 = 0;      // effect channel 1
int channel_ingame_2 = 0;      // effect channel 2
int channel_music = 0;         // title and level-clear music
int channel_ingame_music = 0;  // in-game and closing music
int channel_blocks_1 = 0;      // block explosions
int channel_blocks_2 = 0;      // effects volume only
int channel_voice = 0;         // voice lines

// Looping is chosen here, at load time, by SOUND_LOOP; the starters in music.cpp pass no loop
// setting. The teaser gets 0 and therefore plays once.
void load_music_and_first_sounds() {
    sound_ingame_music = load_sound("incbin::Music/Glint_InGame_01.ogg", SOUND_LOOP);
    sound_title_music = load_sound("incbin::Music/glinttitle.ogg", SOUND_LOOP);
    sound_level_clear = load_sound("incbin::Music/LevelClear.ogg", SOUND_LOOP);
    sound_teaser_music = load_sound("incbin::Music/Glint_Teaser.ogg", 0);
    sound_area_1 = load_sound("incbin::sfx/area1.wav", 0);
    sound_area_2 = load_sound("incbin::sfx/area2.wav", 0);
    sound_area_full = load_sound("incbin::sfx/AreaPaintedFull01.wav", 0);
    sound_special_block = load_sound("incbin::sfx/specialblock.wav", 0);
    sound_voice_cleared = load_sound("incbin::sfx/Cleared.wav", 0);
    sound_voice_dimension1 = load_sound("incbin::sfx/Dimension1.wav", 0);
    sound_voice_verygood = load_sound("incbin::sfx/Verygood.wav", 0);
    sound_failed = load_sound("incbin::sfx/failedarea.wav", 0);
    sound_meter_full = load_sound("incbin::sfx/Game_Meter_Full.wav", 0);
    sound_cursor_1 = load_sound("incbin::sfx/cursor1.wav", 0);
}

// Starts at note 2 because the block before it loads note 1, so all seven notes are ready only
// after both have run.
void load_painting_notes() {
    sound_cursor_2 = load_sound("incbin::sfx/cursor2.wav", 0);
    sound_cursor_3 = load_sound("incbin::sfx/cursor3.wav", 0);
    sound_cursor_4 = load_sound("incbin::sfx/cursor4.wav", 0);
    sound_cursor_5 = load_sound("incbin::sfx/cursor5.wav", 0);
    sound_cursor_6 = load_sound("incbin::sfx/cursor6.wav", 0);
    sound_cursor_7 = load_sound("incbin::sfx/cursor7.wav", 0);
}

// Each sample has its own named handle, not an array entry, so a further sample needs a definition
// above, a declaration in the header and a load here.
void load_block_explosion_sounds() {
    sound_block_1 = load_sound("incbin::sfx/block01.wav", 0);
    sound_block_2 = load_sound("incbin::sfx/block02.wav", 0);
    sound_block_3 = load_sound("incbin::sfx/block03.wav", 0);
    sound_block_4 = load_sound("incbin::sfx/block04.wav", 0);
    sound_block_5 = load_sound("incbin::sfx/block05.wav", 0);
    sound_block_6 = load_sound("incbin::sfx/block06.wav", 0);
    sound_block_7 = load_sound("incbin::sfx/block07.wav", 0);
}

// Effect code 2 layers this sound with sound_area_full, which the first block loads, so that code
// depends on both the first and the last load block.
void load_painted_area_sound() {
    sound_area_painted = load_sound("incbin::sfx/area_painted.wav", 0);
}

// Every variable gets the result of its own request. The music starters set their channel's volume
// themselves, right before playing, so they do not rely on a volume from here.
void allocate_audio_channels() {
    channel_ingame_1 = allocate_channel();
    channel_ingame_2 = allocate_channel();
    channel_music = allocate_channel();
    channel_ingame_music = allocate_channel();
    channel_blocks_1 = allocate_channel();
    channel_blocks_2 = allocate_channel();
    channel_voice = allocate_channel();
}

// Loading goes first because the first load opens the audio output, and the channels are requested
// after that. A second run would load every file again and overwrite all handles and channel
// numbers.
void init_audio() {
    load_music_and_first_sounds();
    load_painting_notes();
    load_block_explosion_sounds();
    load_painted_area_sound();
    allocate_audio_channels();
}
