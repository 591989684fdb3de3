// The music starters, the cross-fade machine in 32-bit floats, and the two volume setters.
#include "game_audio_fixture.h"

namespace {

using Music = GameAudioTest;

// Steps the fade until it ends; returns the number of calls and keeps each call's log.
int run_fade(std::vector<std::vector<AudioEvent>>& calls, int limit = 1000) {
    calls.clear();
    audio_log();
    for (int i = 1; i <= limit; ++i) {
        clear_audio_log();
        Handle_Music_Fading();
        calls.push_back(audio_log());
        if (Music_Crossfade_Active == 0) return i;
    }
    return -1;
}

}  // namespace

TEST_F(Music, NoFadeWritesNothing) {
    EXPECT_EQ(Music_Crossfade_Active, 0);
    EXPECT_EQ(Music_Ingame_Fade_Volume, 1.0f);
    EXPECT_EQ(Music_Cleared_Fade_Volume, 0.0f);
    for (int i = 0; i < 10; ++i) Handle_Music_Fading();
    expect_events(take_log(), {});
    EXPECT_EQ(Music_Ingame_Fade_Volume, 1.0f);
    EXPECT_EQ(Music_Cleared_Fade_Volume, 0.0f);
    stop_main_music();
    expect_events(take_log(), {});
}

TEST_F(Music, StartersSetTheirFactorThenPlay) {
    Set_Volume_Music(0.5f);
    take_log();
    play_music_title();
    expect_events(take_log(), {volume(channel_music, 0.6f * 0.5f), play(channel_music, sound_title_music)});
    play_music_ingame();
    expect_events(take_log(), {volume(channel_ingame_music, 0.5f), play(channel_ingame_music, sound_ingame_music)});
    play_music_teaser();
    expect_events(take_log(), {volume(channel_ingame_music, 0.5f), play(channel_ingame_music, sound_teaser_music)});
    Music_Cleared_Fade_Volume = 0.25f;
    play_music_levelclear();  // takes the cleared level at the call
    expect_events(take_log(), {volume(channel_music, 0.25f * 0.5f * 0.8f), play(channel_music, sound_level_clear)});
    stop_music_levelclear();
    pause_ingame_music();
    resume_ingame_music();
    expect_events(take_log(), {pause(channel_music), pause(channel_ingame_music), resume(channel_ingame_music)});
}

TEST_F(Music, CrossFadeToClearedTakes167CallsAndEndsAt0995999) {
    Set_Volume_Music(0.5f);
    play_music_ingame();
    take_log();
    Music_Fading_Start_CrossFade_Ingame_To_Cleared();
    expect_events(take_log(), {volume(channel_music, 0.0f), play(channel_music, sound_level_clear)});
    EXPECT_EQ(Music_Crossfade_Active, 1);

    std::vector<std::vector<AudioEvent>> calls;
    ASSERT_EQ(run_fade(calls), 167);
    expect_events(calls[0], {volume(channel_ingame_music, 0.994f * 0.5f), volume(channel_music, 0.006f * 0.5f * 0.8f)});
    // Every call before the last writes both channels and pauses nothing.
    for (int i = 0; i < 166; ++i) ASSERT_EQ(calls[i].size(), 2u) << i;
    EXPECT_NEAR(calls[165][0].volume, 0.004001f * 0.5f, 1e-7);
    EXPECT_NEAR(calls[165][1].volume, 0.995999f * 0.5f * 0.8f, 1e-7);
    // The 167th pauses the in-game channel once and writes no volume.
    expect_events(calls[166], {pause(channel_ingame_music)});
    EXPECT_EQ(Music_Ingame_Fade_Volume, 0.0f);
    EXPECT_EQ(Music_Cleared_Fade_Volume, 1.0f);
    EXPECT_TRUE(channel_is_paused(channel_ingame_music));
    EXPECT_FLOAT_EQ(channel_volume(channel_music), 0.9959989786f * 0.5f * 0.8f);
    // Exactly the 32-bit result of 166 steps of 0.006 up from 0.
    float up = 0.0f;
    for (int i = 0; i < 166; ++i) up = up + 0.006f;
    EXPECT_EQ(calls[165][1].volume, up * 0.5f * 0.8f);
}

TEST_F(Music, CrossFadeBackResumesTheInGameTrackWhereItWasPaused) {
    play_music_ingame();
    std::vector<int16_t> out(2 * 30);
    mix_channels(out.data(), 30);
    Music_Fading_Start_CrossFade_Ingame_To_Cleared();
    std::vector<std::vector<AudioEvent>> calls;
    ASSERT_EQ(run_fade(calls), 167);
    int64_t held = channel_position(channel_ingame_music);
    EXPECT_EQ(held, 30);
    mix_channels(out.data(), 20);
    EXPECT_EQ(channel_position(channel_ingame_music), held);  // paused: not advancing

    take_log();
    Music_Fading_Start_CrossFade_Cleared_To_Ingame();
    expect_events(take_log(), {resume(channel_ingame_music)});
    EXPECT_FALSE(channel_is_paused(channel_ingame_music));
    ASSERT_EQ(run_fade(calls), 167);
    expect_events(calls[0], {volume(channel_ingame_music, 0.006f), volume(channel_music, 0.994f * 0.8f)});
    expect_events(calls[166], {pause(channel_music)});
    EXPECT_FLOAT_EQ(channel_volume(channel_ingame_music), 0.9959989786f);  // not 1.0
    EXPECT_TRUE(channel_is_paused(channel_music));
    EXPECT_EQ(channel_sound(channel_ingame_music), sound_ingame_music);
    mix_channels(out.data(), 5);
    EXPECT_EQ(channel_position(channel_ingame_music), held + 5);

    // The level-clear track started on the paused channel is heard from its start.
    Music_Fading_Start_CrossFade_Ingame_To_Cleared();
    EXPECT_FALSE(channel_is_paused(channel_music));
    EXPECT_EQ(channel_position(channel_music), 0);
}

TEST_F(Music, FadeInGameAtTheEndsStopsInTheNextCall) {
    Music_Fading_Start_CrossFade_Ingame_To_Cleared();
    std::vector<std::vector<AudioEvent>> calls;
    run_fade(calls);
    take_log();
    Music_Fading_Start_FadeInGame();
    expect_events(take_log(), {});  // starts no track
    ASSERT_EQ(run_fade(calls), 1);
    expect_events(calls[0], {pause(channel_ingame_music)});
}

TEST_F(Music, FadeInGameFromNormalPlayRaisesTheTitleTrack) {
    Set_Volume_Music(0.5f);
    play_music_title();  // at 0.6 x
    take_log();
    Music_Fading_Start_FadeInGame();  // levels as they are: 1 and 0
    std::vector<std::vector<AudioEvent>> calls;
    ASSERT_EQ(run_fade(calls), 167);
    expect_events(calls[0], {volume(channel_ingame_music, 0.994f * 0.5f), volume(channel_music, 0.006f * 0.5f * 0.8f)});
    EXPECT_EQ(channel_sound(channel_music), sound_title_music);
}

TEST_F(Music, AStarterDuringAFadeTakesOverWithTheFullLength) {
    Music_Fading_Start_CrossFade_Ingame_To_Cleared();
    for (int i = 0; i < 60; ++i) Handle_Music_Fading();
    Music_Fading_Start_CrossFade_Cleared_To_Ingame();
    EXPECT_EQ(Music_Ingame_Fade_Volume, 0.0f);
    EXPECT_EQ(Music_Cleared_Fade_Volume, 1.0f);
    std::vector<std::vector<AudioEvent>> calls;
    EXPECT_EQ(run_fade(calls), 167);

    // While the cleared level sits at 0 in mode 2, the channel is paused in every call.
    Music_Ingame_Fade_Volume = 0.5f;
    Music_Crossfade_Active = 2;
    take_log();
    ASSERT_EQ(run_fade(calls), 84);
    for (const auto& call : calls) {
        ASSERT_FALSE(call.empty());
        EXPECT_EQ(call[0].op, AudioOp::pause);
        EXPECT_EQ(call[0].channel, channel_music);
    }
}

TEST_F(Music, TheClosingTrackReplacesTheInGameTrackAndPlaysOnce) {
    play_music_ingame();
    Music_Fading_Start_CrossFade_Ingame_To_Cleared();
    std::vector<std::vector<AudioEvent>> calls;
    run_fade(calls);
    take_log();
    Music_Fading_Start_CrossFade_Cleared_To_Ingame();
    play_music_teaser();
    expect_events(take_log(), {resume(channel_ingame_music), volume(channel_ingame_music, 1.0f),
                               play(channel_ingame_music, sound_teaser_music)});
    Handle_Music_Fading();
    EXPECT_FLOAT_EQ(channel_volume(channel_ingame_music), 0.006f);
    std::vector<int16_t> out(2 * 200);
    mix_channels(out.data(), 200);  // the stand-in tracks are 64 frames long
    EXPECT_EQ(channel_sound(channel_ingame_music), nullptr);
    // The looping tracks start again at their first frame.
    play_music_title();
    mix_channels(out.data(), 200);
    EXPECT_EQ(channel_sound(channel_music), sound_title_music);
    EXPECT_EQ(channel_position(channel_music), 200 % 64);
}

TEST_F(Music, MusicVolumeGoesUnscaledOnBothMusicChannels) {
    play_music_title();
    take_log();
    Set_Volume_Music(0.5f);
    expect_events(take_log(), {volume(channel_music, 0.5f), volume(channel_ingame_music, 0.5f)});
    EXPECT_EQ(g_volume_music, 0.5f);
    EXPECT_EQ(channel_volume(channel_music), 0.5f);  // the title track now at 0.5, not 0.3

    // During a fade the next step writes the fade's values with the new volume.
    Music_Fading_Start_CrossFade_Cleared_To_Ingame();
    Handle_Music_Fading();
    Set_Volume_Music(0.25f);
    take_log();
    Handle_Music_Fading();
    expect_events(take_log(), {volume(channel_ingame_music, 0.012f * 0.25f), volume(channel_music, 0.988f * 0.25f * 0.8f)});
}

TEST_F(Music, EffectsVolumeGoesUnscaledOnTheFiveEffectChannels) {
    Set_Volume_Sfx(0.5f);
    expect_events(take_log(), {volume(channel_ingame_1, 0.5f), volume(channel_ingame_2, 0.5f), volume(channel_blocks_1, 0.5f),
                               volume(channel_blocks_2, 0.5f), volume(channel_voice, 0.5f)});
    EXPECT_EQ(g_volume_sound, 0.5f);
    EXPECT_EQ(channel_volume(channel_blocks_2), 0.5f);
    EXPECT_EQ(channel_volume(channel_music), 1.0f);  // the music channels are not touched
    play_sound_ingame_block_explode();
    EXPECT_FLOAT_EQ(channel_volume(channel_blocks_1), 0.8f * 0.5f);
    Set_Volume_Sfx(1.5f);  // stored and applied as given
    EXPECT_EQ(channel_volume(channel_voice), 1.5f);
}
