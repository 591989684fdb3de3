// The 28 loads and seven channels of start-up.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/audio.h"
#include "audio_test_files.h"
#include "platform/audio/audio_layer.h"
#include "platform/audio/audio_mixer.h"
#include "platform/files/store.h"

namespace {

// One expected start-up load: the path and flags asked for, and where the result must end up. The
// tests treat flags 1 as looping and 0 as played once.
struct Load {
    const char* path;
    int flags;
    // Points at the global handle, not at the sound: the table is built before init_audio fills
    // the globals, so each test reads the handle through it afterwards.
    const Sound* const* handle;
};

// Start-up order: the fourteen first loads, notes 2..7, the block samples, area painted.
const Load k_loads[] = {
    {"incbin::Music/Glint_InGame_01.ogg", 1, &sound_ingame_music},
    {"incbin::Music/glinttitle.ogg", 1, &sound_title_music},
    {"incbin::Music/LevelClear.ogg", 1, &sound_level_clear},
    {"incbin::Music/Glint_Teaser.ogg", 0, &sound_teaser_music},
    {"incbin::sfx/area1.wav", 0, &sound_area_1},
    {"incbin::sfx/area2.wav", 0, &sound_area_2},
    {"incbin::sfx/AreaPaintedFull01.wav", 0, &sound_area_full},
    {"incbin::sfx/specialblock.wav", 0, &sound_special_block},
    {"incbin::sfx/Cleared.wav", 0, &sound_voice_cleared},
    {"incbin::sfx/Dimension1.wav", 0, &sound_voice_dimension1},
    {"incbin::sfx/Verygood.wav", 0, &sound_voice_verygood},
    {"incbin::sfx/failedarea.wav", 0, &sound_failed},
    {"incbin::sfx/Game_Meter_Full.wav", 0, &sound_meter_full},
    {"incbin::sfx/cursor1.wav", 0, &sound_cursor_1},
    {"incbin::sfx/cursor2.wav", 0, &sound_cursor_2},
    {"incbin::sfx/cursor3.wav", 0, &sound_cursor_3},
    {"incbin::sfx/cursor4.wav", 0, &sound_cursor_4},
    {"incbin::sfx/cursor5.wav", 0, &sound_cursor_5},
    {"incbin::sfx/cursor6.wav", 0, &sound_cursor_6},
    {"incbin::sfx/cursor7.wav", 0, &sound_cursor_7},
    {"incbin::sfx/block01.wav", 0, &sound_block_1},
    {"incbin::sfx/block02.wav", 0, &sound_block_2},
    {"incbin::sfx/block03.wav", 0, &sound_block_3},
    {"incbin::sfx/block04.wav", 0, &sound_block_4},
    {"incbin::sfx/block05.wav", 0, &sound_block_5},
    {"incbin::sfx/block06.wav", 0, &sound_block_6},
    {"incbin::sfx/block07.wav", 0, &sound_block_7},
    {"incbin::sfx/area_painted.wav", 0, &sound_area_painted},
};

// In allocation order, since the first test matches entry i with the i-th allocation in the log.
// Pointers again, because the handles are only assigned by init_audio.
int* const k_channels[] = {&channel_ingame_1, &channel_ingame_2, &channel_music, &channel_ingame_music,
                           &channel_blocks_1, &channel_blocks_2, &channel_voice};

// Call it after init_audio and before anything is played, paused or given a volume, as it expects
// every channel still idle at full volume.
void expect_seven_fresh_channels() {
    std::set<int> seen;
    for (int* ch : k_channels) {
        EXPECT_NE(*ch, 0);
        seen.insert(*ch);
        EXPECT_EQ(channel_sound(*ch), nullptr);
        EXPECT_FALSE(channel_is_paused(*ch));
        EXPECT_EQ(channel_volume(*ch), 1.0f);
    }
    // A handle given out twice would collapse in the set and leave fewer than seven.
    EXPECT_EQ(seen.size(), 7u);
}

}  // namespace

TEST(AudioStartup, LoadsTheTwentyEightSoundsInOrderThenTheSevenChannels) {
    audio_keep_output_closed();
    register_stand_in_game_sounds();
    // The log has to be running before init_audio, or the loads and allocations checked below
    // would not be in it.
    start_audio_log();
    init_audio();
    const std::vector<AudioEvent>& log = audio_log();
    // Stops the test on a wrong count, because the loops below index entries 0 to 34 without
    // checking: loads in 0..27, allocations in 28..34.
    ASSERT_EQ(log.size(), 28u + 7u);
    std::set<const Sound*> sounds;
    for (size_t i = 0; i < 28; ++i) {
        SCOPED_TRACE(k_loads[i].path);
        EXPECT_EQ(log[i].op, AudioOp::load);
        EXPECT_EQ(log[i].path, k_loads[i].path);
        EXPECT_EQ(log[i].flags, k_loads[i].flags);
        ASSERT_NE(*k_loads[i].handle, nullptr);
        EXPECT_EQ(log[i].sound, *k_loads[i].handle);
        EXPECT_EQ((*k_loads[i].handle)->loops, k_loads[i].flags == 1);
        sounds.insert(*k_loads[i].handle);
    }
    // Two paths sharing one Sound would pass the checks above but shrink this set.
    EXPECT_EQ(sounds.size(), 28u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(log[28 + i].op, AudioOp::allocate);
        EXPECT_EQ(log[28 + i].channel, *k_channels[i]);
    }
    expect_seven_fresh_channels();
    // Nothing plays and no volume is set during start-up.
    for (const AudioEvent& e : log) EXPECT_TRUE(e.op == AudioOp::load || e.op == AudioOp::allocate);
    EXPECT_FALSE(audio_output_is_open());
}

TEST(AudioStartup, AMissingFileLeavesOnlyItsOwnHandleEmpty) {
    audio_keep_output_closed();
    register_stand_in_game_sounds(64, "sfx/block03.wav");
    init_audio();
    EXPECT_EQ(sound_block_3, nullptr);
    EXPECT_NE(sound_block_2, nullptr);
    EXPECT_NE(sound_block_4, nullptr);
    EXPECT_NE(sound_block_7, nullptr);
    EXPECT_NE(sound_area_painted, nullptr);
    expect_seven_fresh_channels();
    // Its explosion plays nothing and stops the previous sample.
    block_current_sfx_number = 1;
    // Starting from 1, this call sounds sample 2 and the next moves on to 3, the one with the null
    // handle.
    play_sound_ingame_block_explode();
    EXPECT_EQ(channel_sound(channel_blocks_1), sound_block_2);
    // Sample 2 was just seen on the channel, so finding it idle now shows that the null handle was
    // played and cut it off, not skipped.
    play_sound_ingame_block_explode();
    EXPECT_EQ(channel_sound(channel_blocks_1), nullptr);
}

TEST(AudioStartup, WithoutAnOutputTheGameSoundsStillLoadAndPlaySilently) {
    // Set before init_audio, because the first channel allocation is what tries to open the
    // output. Unlike audio_keep_output_closed, this goes through the real attempt and its failure.
    setenv("SDL_AUDIODRIVER", "glint_no_such_driver", 1);
    register_stand_in_game_sounds();
    init_audio();
    EXPECT_FALSE(audio_output_is_open());
    for (const Load& l : k_loads) EXPECT_NE(*l.handle, nullptr) << l.path;
    expect_seven_fresh_channels();
    play_music_title();
    play_sound_ingame(2);
    play_sound_ingame_cursormove_painting(1);
    Set_Volume_Sfx(0.5f);
    // No mixing happens in this test, so the title music can't run out and must still be on its
    // channel after the other calls.
    EXPECT_EQ(channel_sound(channel_music), sound_title_music);
}

TEST(AudioStartup, TheRealSoundsLoadWithTheirFlags) {
    register_embedded_assets();
    audio_keep_output_closed();
    init_audio();
    int64_t music_frames = 0;
    for (const Load& l : k_loads) {
        SCOPED_TRACE(l.path);
        ASSERT_NE(*l.handle, nullptr);
        EXPECT_EQ((*l.handle)->loops, l.flags == 1);
        // Four paths match, the teaser included although it doesn't loop. Frames are summed, so
        // the total below stands for 38,349,080 stereo frames of two 16-bit samples.
        if (std::string(l.path).find("Music/") != std::string::npos) music_frames += (*l.handle)->frames;
    }
    // 153,396,320 bytes of decoded music, four bytes a frame.
    EXPECT_EQ(music_frames * 4, 153396320);
    expect_seven_fresh_channels();
}
