// The whole start-up on the recorder with the shipped files: every built block leaves its
// images, sounds and tables in place, the splash fades frame the loading in the right
// places, and the saves are read from the working folder last.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "arena/level_tables.h"
#include "arena/progress_meter.h"
#include "arena/score.h"
#include "arena_view/arena_frames.h"
#include "arena_view/block_images.h"
#include "arena_view/board_draw.h"
#include "arena_view/colour_streaks.h"
#include "arena_view/explode_anim.h"
#include "arena_view/glow.h"
#include "arena_view/text_images.h"
#include "audio/audio.h"
#include "audio/audio_test_files.h"
#include "common/png_font.h"
#include "effects/clouds.h"
#include "effects/particle_figures.h"
#include "effects/particles.h"
#include "effects/rainbows.h"
#include "effects/splines.h"
#include "flow/planet_map.h"
#include "flow/tutorial.h"
#include "flow/ui_widgets.h"
#include "platform/audio/audio_layer.h"
#include "platform/system/clock.h"
#include "platform/video/display.h"
#include "platform/video/image.h"
#include "platform/video/recorder.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/profile_list.h"
#include "profiles/temp_folder.h"
#include "startup/splash_images.h"
#include "startup/star_images.h"
#include "startup/title_images.h"
#include "startup/startup_globals.h"
#include "startup/startup_sequence.h"
#include "startup/trail_dot_image.h"

namespace {
constexpr int FADE_FRAMES = 31;  // frames of one splash fade

// What the loading had done when a fade's last frame was presented.
struct AtFrame {
    bool sounds = false;          // the last sound of start-up loaded
    bool trail_dot = false;       // the first image after the hand-over loaded
    bool font = false;            // the font loaded (the end of start-up)
    std::u16string first_name;    // profile 0's name
    int64_t high_score = -1;
};
std::vector<AtFrame> g_at_fade_end;  // in frame order

void run_startup_headless() {
    audio_keep_output_closed();
    clock_use_virtual(0);
    use_recorder_backend();
    FULLSCREEN_FLAG = 0;
    set_frame_hook([] {
        // The last frame of every fade, and the first frame of the last fade.
        const int64_t n = presented_frame_count();
        if (n % FADE_FRAMES != 0 && n != 3 * FADE_FRAMES + 1) return;
        AtFrame a;
        a.sounds = sound_area_painted != nullptr;
        a.trail_dot = dot1Image != nullptr;
        a.font = FontImg1 != nullptr;
        a.first_name = player_name_string[0];
        a.high_score = score_high_score;
        g_at_fade_end.push_back(a);
    });
    ::testing::internal::CaptureStdout();
    run_startup_sequence();
    ::testing::internal::GetCapturedStdout();
    set_frame_hook(nullptr);
}
}  // namespace

TEST(StartupSequence, EveryBuiltBlockIsInPlaceAndTheSavesAreReadLast) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    Bytes high;
    put_long(high, 987654321);
    write_file(HIGH_SCORE_FILE_NAME, high);
    Bytes profiles;
    put_record(profiles, u"ANNA", 12, 34567.0);
    for (int p = 1; p < MAX_PLAYER_PROFILES; ++p) put_record(profiles, u"BO", 0, 0.0);
    write_file(PROFILES_FILE_NAME, profiles);

    run_startup_headless();

    // Four fades of 31 frames and nothing else presented.
    EXPECT_EQ(presented_frame_count(), 4 * FADE_FRAMES);
    // Entries: ends of fades 1, 2, 3, the first frame of fade 4, the end of fade 4.
    ASSERT_EQ(g_at_fade_end.size(), 5u);
    EXPECT_FALSE(g_at_fade_end[0].sounds);  // the sounds load while splash 1 is up
    EXPECT_TRUE(g_at_fade_end[1].sounds);
    EXPECT_FALSE(g_at_fade_end[2].trail_dot);  // the images after the hand-over
    EXPECT_FALSE(g_at_fade_end[2].font);
    for (int i : {3, 4}) {
        SCOPED_TRACE(i);
        // The last fade runs with everything loaded and the defaults in place, before the
        // saves are read.
        EXPECT_TRUE(g_at_fade_end[i].trail_dot);
        EXPECT_TRUE(g_at_fade_end[i].font);
        EXPECT_EQ(g_at_fade_end[i].first_name, u"GUEST");
        EXPECT_EQ(g_at_fade_end[i].high_score, 0);
    }

    // The saves of the working folder.
    EXPECT_EQ(score_high_score, 987654321);
    EXPECT_EQ(player_name_string[0], u"ANNA");
    EXPECT_EQ(player_name_cur_level[0], 12);
    EXPECT_EQ(player_name_cur_score[0], 34567.0);
    EXPECT_EQ(player_name_string[4], u"BO");
    EXPECT_EQ(player_name_scale[0], 1.0f);  // from the defaults, which the file keeps

    // Every handle of the built subsystems.
    struct Named {
        const char* name;
        ImageHandle image;
    };
    const Named images[] = {
        {"titleEarthImage", titleEarthImage}, {"splash_zazedaImage", splash_zazedaImage},
        {"splash_tarnwickImage", splash_tarnwickImage}, {"text_cursor_Image", text_cursor_Image},
        {"particle_star_1_Image", particle_star_1_Image}, {"particle_star_4_Image", particle_star_4_Image},
        {"dot1Image", dot1Image}, {"rainbow1281Image", rainbow1281Image},
        {"rainbow1284Image", rainbow1284Image}, {"rgb_r_Image", rgb_r_Image}, {"rgb_b_Image", rgb_b_Image},
        {"scorefontsImage", scorefontsImage}, {"twirl1Image", twirl1Image},
        {"twirlScoreImage", twirlScoreImage}, {"meterBubbleImage", meterBubbleImage},
        {"meterColorImage", meterColorImage}, {"meterBlackImage", meterBlackImage},
        {"meterEarthImage", meterEarthImage}, {"arenabacklayerImage", arenabacklayerImage},
        {"textExcellentImage", textExcellentImage}, {"textNoMoreMovesBlurImage", textNoMoreMovesBlurImage},
        {"textHighscoreImage", textHighscoreImage}, {"mousehandImage", mousehandImage},
        {"ingameblock1Image_set1", ingameblock1Image_set1}, {"ingameblock4Image_set3", ingameblock4Image_set3},
        {"ingameblock5Image_set3", ingameblock5Image_set3},
        {"ingameblock1ImageSpecial_set1", ingameblock1ImageSpecial_set1},
        {"ingameblock5ImageSpecial_set3", ingameblock5ImageSpecial_set3}, {"glow1_Image", glow1_Image},
        {"glow8_Image", glow8_Image}, {"ingameblock_explosion_Image", ingameblock_explosion_Image},
        {"blockSelectImage", blockSelectImage}, {"arenaFramesImage", arenaFramesImage},
        {"arenaFramesImage1", arenaFramesImage1}, {"arenaFramesImage7", arenaFramesImage7},
        {"FontImg1", FontImg1}, {"FontImg4", FontImg4}, {"rainbow641Image", rainbow641Image},
        {"rainbow1285Image", rainbow1285Image}, {"rainbow1286Image", rainbow1286Image},
        {"CloudLayerImage_01_Set1", CloudLayerImage_01_Set1}, {"CloudLayerImage_03_Set3", CloudLayerImage_03_Set3},
        {"CloudLayerImage_02_Set5", CloudLayerImage_02_Set5}, {"CloudLayerImage_03_Set5", CloudLayerImage_03_Set5},
        {"BgParticleImage_01", BgParticleImage_01},
        {"UIButtonImage_01", UIButtonImage_01},
        {"UIButtonImage_slider", UIButtonImage_slider}, {"UIButtonImage_buy_now", UIButtonImage_buy_now},
        {"tip_hold_down_Image", tip_hold_down_Image}, {"tip_2_Image", tip_2_Image},
        {"tip_3_Image", tip_3_Image}, {"bgImage", bgImage}, {"titleLogoImage", titleLogoImage},
        {"titleFlareImage", titleFlareImage}, {"titleGalaxyImage", titleGalaxyImage},
        {"titleText01_rImage", titleText01_rImage}, {"titleText04_bImage", titleText04_bImage}};
    for (const Named& n : images) EXPECT_NE(n.image, nullptr) << n.name;
    // The title pictures with their flags, centre-handled; caption 1 current.
    struct Flags {
        ImageHandle image;
        int flags;
    } title_flags[] = {{bgImage, IMAGE_DEFAULT_FLAGS}, {titleLogoImage, IMAGE_FILTERED},
                       {titleFlareImage, IMAGE_FILTERED}, {titleGalaxyImage, IMAGE_DEFAULT_FLAGS},
                       {titleText02_gImage, IMAGE_FILTERED}, {titleText03_rImage, IMAGE_FILTERED}};
    for (const Flags& f : title_flags) {
        ASSERT_NE(f.image, nullptr);
        SCOPED_TRACE(f.image->path);
        EXPECT_EQ(f.image->flags, f.flags);
        EXPECT_EQ(f.image->handle_x, f.image->width / 2.0f);
        EXPECT_EQ(f.image->handle_y, f.image->height / 2.0f);
    }
    EXPECT_EQ(titleText_rImage, titleText01_rImage);
    EXPECT_EQ(titleText_gImage, titleText01_gImage);
    EXPECT_EQ(titleText_bImage, titleText01_bImage);
    EXPECT_EQ(image_cells(ingameblock5Image_set3), 150);
    EXPECT_EQ(image_cells(ingameblock5ImageSpecial_set3), 29);
    EXPECT_EQ(image_cells(FontImg4), 47);
    // The current frame is a load of its own; the current strips point at set 1.
    EXPECT_NE(arenaFramesImage, arenaFramesImage1);
    EXPECT_EQ(ingameblock1Image, ingameblock1Image_set1);
    EXPECT_EQ(ingameblock5ImageSpecial, ingameblock5ImageSpecial_set1);
    EXPECT_EQ(dot1Image->handle_x, 8);
    EXPECT_EQ(dot1Image->handle_y, 8);
    // The effects: rainbow rings filtered and unmasked, clouds keep their alpha, set 1
    // current, the light filtered only; both lists empty, every effect table zero.
    EXPECT_EQ(rainbow641Image->width, 64);
    EXPECT_EQ(rainbow641Image->handle_x, 32);
    EXPECT_EQ(rainbow1286Image->flags, IMAGE_FILTERED);
    EXPECT_EQ(rainbow1285Image->flags, IMAGE_FILTERED);
    EXPECT_EQ(CloudLayerImage_02_Set4->width, 800);
    EXPECT_EQ(CloudLayerImage_02_Set4->handle_y, 32);
    EXPECT_TRUE(CloudLayerImage_02_Set4->has_alpha);
    EXPECT_EQ(CloudLayerImage_01, CloudLayerImage_01_Set1);
    EXPECT_EQ(CloudLayerImage_02, CloudLayerImage_02_Set1);
    EXPECT_EQ(CloudLayerImage_03, CloudLayerImage_03_Set1);
    EXPECT_EQ(BgParticleImage_01->flags, IMAGE_FILTERED);
    EXPECT_EQ(BgParticleImage_01->handle_x, 8);
    EXPECT_TRUE(sparks.empty());
    EXPECT_TRUE(rainbows.empty());
    EXPECT_EQ(totalSplineDotsGenerated, 0);
    EXPECT_EQ(stepsPerLine, 8);
    for (int i = 0; i < CLOUD_TABLE_ENTRIES; ++i) {
        EXPECT_EQ(Cloud_All_DistanceTable[i], 0.0f);
        EXPECT_EQ(Cloud_All_GfxNumber[i], 0);
    }
    EXPECT_EQ(BG_Particle_FloatY[99], 0.0f);
    // The tip box parked at its start, the planet tables empty, the widgets bare.
    EXPECT_EQ(tip_box_x_targ, -100.0f);
    EXPECT_EQ(tip_box_y_targ, 258.0f);
    for (int i = 0; i < MAP_TABLE_SIZE; ++i) {
        EXPECT_EQ(g_map_font_fade_targ[i], 0.0f);
        EXPECT_EQ(g_map_delay_counter[i], 0);
        EXPECT_EQ(g_map_score[i], 0.0);
    }
    EXPECT_EQ(UI_Button_Exit.Image_Button, nullptr);
    EXPECT_EQ(UI_Button_Exit.scale, 0.0f);
    EXPECT_EQ(UI_Button_Music.Image_Button, nullptr);
    EXPECT_EQ(UI_Button_Music.slider_visual_len, 200);

    const Sound* sounds[] = {sound_ingame_music, sound_title_music, sound_level_clear,
                             sound_teaser_music, sound_cursor_1, sound_cursor_7,
                             sound_block_1, sound_block_7, sound_area_painted};
    for (const Sound* s : sounds) EXPECT_NE(s, nullptr);
    const std::set<int> channels = {channel_ingame_1, channel_ingame_2, channel_music,
                                    channel_ingame_music, channel_blocks_1, channel_blocks_2,
                                    channel_voice};
    EXPECT_EQ(channels.size(), 7u);
    EXPECT_EQ(channels.count(0), 0u);

    // The level tables filled, the 18 figures packed from position 0.
    EXPECT_EQ(MAX_TOTAL_LEVELS, 55);
    EXPECT_GT(levels_progress_add[1], 0);
    EXPECT_EQ(levels_progress_add[56], 0);
    EXPECT_EQ(Particle_Figures_XY_WritePos, 1855);
    EXPECT_EQ(Particle_Figures_StartPos[1], 0);
    EXPECT_EQ(Particle_Figures_StartPos[2], 79);
    EXPECT_EQ(Particle_Figures_StartPos[18], 1609);
    EXPECT_EQ(Particle_Figures_ParticleCount[18], 246);
    EXPECT_EQ(Particle_Figures_ParticleCount[0], 0);
    EXPECT_EQ(Particle_Figures_X[0], 380);
    EXPECT_EQ(Particle_Figures_Y[0], 350);
    EXPECT_EQ(Particle_Figures_X[1855], 0);
}

// The two tests of the saves check no sound: tiny stand-ins take the place of the shipped
// sounds, whose decoding (every music track) was most of their time on busy cores.
TEST(StartupSequence, WithoutSaveFilesTheDefaultProfilesStay) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    register_stand_in_game_sounds();
    run_startup_headless();

    const char16_t* defaults[] = {u"GUEST", u"EMPTY 1", u"EMPTY 2", u"EMPTY 3", u"EMPTY 4"};
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(player_name_string[p], defaults[p]);
        EXPECT_EQ(player_name_cur_level[p], 0);
        EXPECT_EQ(player_name_cur_score[p], 0.0);
        EXPECT_EQ(player_name_scale[p], 1.0f);
        EXPECT_EQ(player_name_scale_targ[p], 1.0f);
        EXPECT_EQ(player_name_x[p], 0.0f);
    }
    EXPECT_EQ(player_name_string[MAX_PLAYER_PROFILES], u"");
    EXPECT_EQ(score_high_score, 0);
    // The start-up reads the saves and writes none.
    EXPECT_TRUE(folder.names().empty());
}

// Folders where the save files should be (a player's mishap): the start-up reads nothing
// from them and the defaults stay, the guest's name included.
TEST(StartupSequence, FoldersInPlaceOfTheSaveFilesLeaveTheDefaults) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    for (const char* name : {PROFILES_FILE_NAME, HIGH_SCORE_FILE_NAME})
        ASSERT_EQ(std::filesystem::create_directory(name), true);
    register_stand_in_game_sounds();
    run_startup_headless();
    const char16_t* defaults[] = {u"GUEST", u"EMPTY 1", u"EMPTY 2", u"EMPTY 3", u"EMPTY 4"};
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) EXPECT_EQ(player_name_string[p], defaults[p]);
    EXPECT_EQ(score_high_score, 0);
    EXPECT_EQ(folder.names().size(), 2u);
}
