// Effects by code, the note and explosion cycle on their shared counter, the hover
// sounds, voices and the one timed voice slot.
#include "game_audio_fixture.h"
#include "platform/system/chance.h"

namespace {

using SoundEffects = GameAudioTest;

// Keeps the started sounds in log order and drops volume writes and pauses, so a check on the
// result is about which samples began, not about levels. A silent call adds nothing to it.
std::vector<SoundHandle> plays_of(const std::vector<AudioEvent>& log) {
    std::vector<SoundHandle> out;
    for (const AudioEvent& e : log)
        if (e.op == AudioOp::play) out.push_back(e.sound);
    return out;
}

}  // namespace

// Relies on the counter standing at 1 when a test begins. The eighth note shows the wrap: note 7
// is followed by note 1.
TEST_F(SoundEffects, TheFirstNoteIsNoteOneAndEightNotesCycleOnTheirChannels) {
    const SoundHandle notes[] = {sound_cursor_1, sound_cursor_2, sound_cursor_3, sound_cursor_4,
                                 sound_cursor_5, sound_cursor_6, sound_cursor_7, sound_cursor_1};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        play_sound_ingame_cursormove_painting(i % 3);  // the kind changes nothing
        // i % 7 is the note number less one, so notes 1, 3, 5 and 7 go to the first channel and 2,
        // 4 and 6 to the second. At i = 7 the remainder is 0 again, which puts note 1 on the
        // channel that note 7 has just used.
        ChannelHandle ch = (i % 7) % 2 == 0 ? channel_ingame_1 : channel_ingame_2;
        // Both note channels get their volume in each call, including the one that plays nothing
        // this time.
        expect_events(take_log(), {volume(channel_ingame_1, 1.0f), volume(channel_ingame_2, 1.0f), play(ch, notes[i])});
        EXPECT_EQ(channel_sound(ch), notes[i]);
    }
    // The counter went from 1 to 7, back to 1, and the eighth note left 2.
    EXPECT_EQ(block_current_sfx_number, 2);
}

// A note plays the sample numbered like the counter, an explosion the one numbered counter + 1.
// Notes therefore work on 1 to 7 and explosions on 0 to 6, and each side meets one value it has no
// sample for: 7 for an explosion, 0 for a note. That call makes no sound and only moves the
// counter into its own range.
TEST_F(SoundEffects, NotesAndExplosionsShareTheCounterWithSilentHandOvers) {
    // Empties the log after each explosion, so every entry of the result holds one call's events.
    // The log must be empty before the first one, or older events land in entry 0.
    auto explode = [&](int count) {
        std::vector<std::vector<AudioEvent>> calls;
        for (int i = 0; i < count; ++i) {
            play_sound_ingame_block_explode();
            calls.push_back(take_log());
        }
        return calls;
    };
    // A null sound stands for the silent hand-over: the channel volume is still written, but no
    // play follows.
    auto explosion = [&](SoundHandle s) {
        std::vector<AudioEvent> want = {volume(channel_blocks_1, 0.8f)};
        if (s) want.push_back(play(channel_blocks_1, s));
        return want;
    };
    // A group of five: the press and four steps play notes 1..5 and leave 6.
    for (int i = 0; i < 5; ++i) play_sound_ingame_cursormove_painting(i == 0 ? 1 : 2);
    EXPECT_EQ(plays_of(take_log()), (std::vector<SoundHandle>{sound_cursor_1, sound_cursor_2, sound_cursor_3,
                                                               sound_cursor_4, sound_cursor_5}));
    EXPECT_EQ(block_current_sfx_number, 6);
    // Its explosions go on from there: sample 7 (counter 6), wrapping to sample 1.
    auto five = explode(5);
    const SoundHandle five_want[] = {sound_block_7, sound_block_1, sound_block_2, sound_block_3, sound_block_4};
    for (int i = 0; i < 5; ++i) expect_events(five[i], explosion(five_want[i]));
    // Traced through the five calls: 6 plays sample 7 and leaves 0, then 0, 1, 2 and 3 play
    // samples 1 to 4 and leave 4.
    EXPECT_EQ(block_current_sfx_number, 4);
    play_sound_ingame_cursormove_painting(1);  // the next press plays note 4
    EXPECT_EQ(plays_of(take_log()), std::vector<SoundHandle>{sound_cursor_4});
    EXPECT_EQ(channel_sound(channel_ingame_2), sound_cursor_4);

    // Notes up to note 6 leave 7: the explosion that finds it is silent and sets 0.
    play_sound_ingame_cursormove_painting(2);
    play_sound_ingame_cursormove_painting(2);
    EXPECT_EQ(block_current_sfx_number, 7);
    // Drops the events of notes 5 and 6, which would otherwise be counted with the first
    // explosion.
    take_log();
    auto two = explode(2);
    expect_events(two[0], explosion(nullptr));
    expect_events(two[1], explosion(sound_block_1));
    EXPECT_EQ(block_current_sfx_number, 1);

    // An explosion with sample 7 leaves 0: the press that finds it is silent and sets 1,
    // and the step after it plays note 1.
    block_current_sfx_number = 6;
    // The helper takes its own events out of the log, so the check after the press sees the press
    // alone.
    explode(1);
    EXPECT_EQ(block_current_sfx_number, 0);
    play_sound_ingame_cursormove_painting(1);
    expect_events(take_log(), {volume(channel_ingame_1, 1.0f), volume(channel_ingame_2, 1.0f)});
    EXPECT_EQ(block_current_sfx_number, 1);
    play_sound_ingame_cursormove_painting(2);
    EXPECT_EQ(plays_of(take_log()), std::vector<SoundHandle>{sound_cursor_1});
}

TEST_F(SoundEffects, EffectCodesSetTheirVolumeThenPlay) {
    Set_Volume_Sfx(0.5f);
    // A level that no code in the table would write, so finding it again after code 2 proves that
    // the second sound plays without a volume of its own.
    set_channel_volume(channel_ingame_2, 0.3f);  // code 2 leaves this one as it is
    take_log();
    struct Case {
        int code;
        std::vector<AudioEvent> want;
    };
    const Case cases[] = {
        {2, {volume(channel_ingame_1, 0.9f * 0.5f), play(channel_ingame_1, sound_area_full),
             play(channel_ingame_2, sound_area_painted)}},
        {10, {volume(channel_ingame_1, 0.5f), play(channel_ingame_1, sound_failed)}},
        {20, {volume(channel_ingame_2, 0.5f), play(channel_ingame_2, sound_special_block)}},
        {30, {volume(channel_ingame_1, 0.5f), play(channel_ingame_1, sound_meter_full)}},
        {0, {}},
        {3, {}},
        {100, {}},
        {-1, {}},
    };
    // Seeding also restarts the draw count that is read after the loop.
    seed_random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        play_sound_ingame(c.code);
        expect_events(take_log(), c.want);
        if (c.code == 2) {
            // Must be checked right here, since code 20 later writes 0.5 to the same channel.
            EXPECT_EQ(channel_volume(channel_ingame_2), 0.3f);
        }
    }
    EXPECT_EQ(random_draws_since_seed(), 0);  // only code 1 draws
    // Code 30 was the last to write this channel, at the full 0.5; the unknown codes after it
    // changed nothing.
    EXPECT_FLOAT_EQ(channel_volume(channel_ingame_1), 0.5f);
}

// Learns the expected draw by making it first, then seeds again with the same number so that the
// effect gets the same value.
TEST_F(SoundEffects, CodeOneDrawsOnceAndPicksTheAreaSoundByTheDraw) {
    bool heard[3] = {false, false, false};
    for (int seed = 1; seed <= 20; ++seed) {
        seed_random(seed);
        int pick = rand_int(1, 2);
        // Without this second seeding the effect would use the next draw, and the count below
        // would include the test's own.
        seed_random(seed);
        play_sound_ingame(1);
        EXPECT_EQ(random_draws_since_seed(), 1);
        expect_events(take_log(), {volume(channel_ingame_1, 1.0f),
                                   play(channel_ingame_1, pick == 1 ? sound_area_1 : sound_area_2)});
        heard[pick] = true;
    }
    // Guards the test itself: if the 20 seeds gave only one of the two values, the other sound
    // would have gone unchecked.
    EXPECT_TRUE(heard[1] && heard[2]);
}

TEST_F(SoundEffects, HoverSoundsSetNoVolumeAndLeaveTheCounter) {
    Set_Volume_Sfx(0.5f);
    take_log();
    play_sound_menu_button(1);
    expect_events(take_log(), {play(channel_ingame_1, sound_cursor_5)});
    EXPECT_FLOAT_EQ(channel_volume(channel_ingame_1), 0.5f);  // plays at the slider's raw value
    play_sound_menu_button(2);
    expect_events(take_log(), {play(channel_ingame_2, sound_cursor_1)});
    play_sound_menu_button(0);
    play_sound_menu_button(3);
    expect_events(take_log(), {});
    // Note samples 5 and 1 were played here, yet the counter still has its starting value, so
    // hovering over a menu does not shift the next note in the game.
    EXPECT_EQ(block_current_sfx_number, 1);
    // After code 2 the hover plays at 0.9 x, the volume the channel last received.
    play_sound_ingame(2);
    play_sound_menu_button(1);
    EXPECT_FLOAT_EQ(channel_volume(channel_ingame_1), 0.9f * 0.5f);
}

// The volume, here 0.8 * 0.75 = 0.6, is written before the number is looked up or regardless of
// the result: 5 and 0 have no voice and still change the channel.
TEST_F(SoundEffects, VoicesSetTheirChannelForAnyNumber) {
    Set_Volume_Sfx(0.75f);
    take_log();
    const std::pair<int, SoundHandle> cases[] = {
        {1, sound_voice_cleared}, {2, sound_voice_verygood}, {101, sound_voice_dimension1}, {5, nullptr}, {0, nullptr}};
    for (const auto& [n, sound] : cases) {
        SCOPED_TRACE(n);
        play_sound_voice(n);
        std::vector<AudioEvent> want = {volume(channel_voice, 0.8f * 0.75f)};
        if (sound) want.push_back(play(channel_voice, sound));
        expect_events(take_log(), want);
    }
}

TEST_F(SoundEffects, TheTimedVoicePlaysInTheNthUpdateAndIsReplacedByALaterStart) {
    // Gives the 1-based number of the update that started a sound, or 0 when none did within the
    // limit. It empties the log at every step, so nothing is left for a later check.
    auto updates_until_voice = [&](int limit) {
        for (int i = 1; i <= limit; ++i) {
            sound_update_timed_events();
            if (!plays_of(take_log()).empty()) return i;
        }
        return 0;
    };
    sound_start_timed_event(2, 0);
    // A count of 0 means that no voice is waiting, so even a start with a valid voice number stays
    // silent.
    EXPECT_EQ(updates_until_voice(300), 0);
    sound_start_timed_event(2, 1);
    sound_update_timed_events();
    expect_events(take_log(), {volume(channel_voice, 0.8f), play(channel_voice, sound_voice_verygood)});
    EXPECT_EQ(sound_timed_event_timer, 0);
    EXPECT_EQ(sound_timed_event_voice_num, 2);  // kept after playing
    EXPECT_EQ(updates_until_voice(50), 0);

    // After 100 updates voice 2 still has 60 to go. The new start overwrites both number and
    // count, so voice 1 comes 30 updates later.
    sound_start_timed_event(2, 160);
    for (int i = 0; i < 100; ++i) sound_update_timed_events();
    sound_start_timed_event(1, 30);
    EXPECT_EQ(updates_until_voice(500), 30);
    EXPECT_EQ(channel_sound(channel_voice), sound_voice_cleared);
    // 500 updates reach well past the 60 that voice 2 had left, so a second pending voice would
    // show up here.
    EXPECT_EQ(updates_until_voice(500), 0);  // the replaced voice 2 never plays

    sound_start_timed_event(101, -5);  // a count below 0 is left alone
    sound_update_timed_events();
    EXPECT_EQ(sound_timed_event_timer, -5);
}

// Volume 0 is no early exit: the note is replaced by the failure sound although neither can be
// heard, so the channels hold the same sounds as at any other volume.
TEST_F(SoundEffects, AtVolumeZeroEffectsStillStartAndCutOffTheirChannel) {
    Set_Volume_Sfx(0.0f);
    play_sound_ingame_cursormove_painting(1);  // note 1 on channel 1
    play_sound_ingame(10);
    EXPECT_EQ(channel_sound(channel_ingame_1), sound_failed);
    EXPECT_EQ(channel_volume(channel_ingame_1), 0.0f);
    play_sound_voice(1);
    EXPECT_EQ(channel_sound(channel_voice), sound_voice_cleared);
    EXPECT_EQ(channel_volume(channel_voice), 0.0f);
}

// A channel holds one sound, so a new start replaces what was there and leaves the other channels
// alone. Nothing is mixed in this test, so no sound can run out by itself and each change comes
// from a call.
TEST_F(SoundEffects, WhichSoundsCutOffWhich) {
    play_sound_ingame_cursormove_painting(1);  // note 1, channel 1
    play_sound_ingame_cursormove_painting(2);  // note 2, channel 2
    EXPECT_EQ(channel_sound(channel_ingame_1), sound_cursor_1);
    EXPECT_EQ(channel_sound(channel_ingame_2), sound_cursor_2);
    play_sound_ingame_block_explode();  // the counter stands at 3: sample 4 on its own channel
    EXPECT_EQ(channel_sound(channel_blocks_1), sound_block_4);
    EXPECT_EQ(channel_sound(channel_ingame_1), sound_cursor_1);
    EXPECT_EQ(channel_sound(channel_ingame_2), sound_cursor_2);
    play_sound_ingame(1);  // an area sound cuts off the odd note
    EXPECT_TRUE(channel_sound(channel_ingame_1) == sound_area_1 || channel_sound(channel_ingame_1) == sound_area_2);
    EXPECT_EQ(channel_sound(channel_ingame_2), sound_cursor_2);
    // The voice has a channel of its own, so the explosion sample stays in place.
    play_sound_voice(2);
    EXPECT_EQ(channel_sound(channel_blocks_1), sound_block_4);
    // Note 7 then note 1: the same channel, cut at once.
    block_current_sfx_number = 7;
    play_sound_ingame_cursormove_painting(2);
    EXPECT_EQ(channel_sound(channel_ingame_1), sound_cursor_7);
    play_sound_ingame_cursormove_painting(2);
    EXPECT_EQ(channel_sound(channel_ingame_1), sound_cursor_1);
    // Position 0 shows that note 1 begins at its first frame and does not carry on from where note
    // 7 stood.
    EXPECT_EQ(channel_position(channel_ingame_1), 0);
}
