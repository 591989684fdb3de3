// Background clouds and floating lights on the recorder: placement and their random
// draws, one frame's drift and the restart rotation, when each cloud restarts, alpha,
// height and scale by distance, the cloud-set selection, and the lights' rise and wrap.
#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.h"
#include "platform/system/mathdeg.h"

namespace {

std::string folder_of(const DrawCall& c) {
    const size_t at = c.path.find("clouds/");
    return at == std::string::npos ? "" : c.path.substr(at + 7, 2);
}

}  // namespace

TEST(Clouds, AfterOneFrameTheNearestCloudRestartsAsTheFarthest) {
    seed_random(31);
    int gfx[6], wobble[6];
    for (int i = 0; i < 6; ++i) {
        gfx[i] = rand_int(1, 3);
        wobble[i] = rand_int(1, 360);
    }
    start_effects_test(31);
    create_cloud_tables();
    BG_Clouds_Init();
    EXPECT_EQ(random_draws_since_seed(), 12);
    const float placed[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(Cloud_All_DistanceTable[i], placed[i]);
        EXPECT_EQ(Cloud_All_GfxNumber[i], gfx[i]);
        EXPECT_EQ(Cloud_All_ScaleWobble[i], static_cast<float>(wobble[i]));
    }

    BG_Clouds_Draw(430.0f);
    // Five clouds drawn, far to near, the one at 0 invisible; the one at 1.0 is not drawn.
    const std::vector<DrawCall> drawn = calls_of("");
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].state.alpha, 0.0f);
    for (size_t k = 1; k < drawn.size(); ++k) EXPECT_GT(drawn[k].y, drawn[k - 1].y);
    for (const DrawCall& d : drawn) EXPECT_EQ(d.state.blend, Blend::alpha);

    const float after[6] = {0.0f, 0.00035f, 0.20035f, 0.40035f, 0.60035f, 0.80035f};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Cloud_All_DistanceTable[i], after[i], 1e-6f);
        // The restarted cloud takes its picture and wobble phase to slot 0.
        const int from = (i + 5) % 6;
        EXPECT_EQ(Cloud_All_GfxNumber[i], gfx[from]);
        EXPECT_EQ(Cloud_All_ScaleWobble[i], static_cast<float>(wobble[from] + 1));
    }
    for (int i = 6; i < CLOUD_TABLE_ENTRIES; ++i) EXPECT_EQ(Cloud_All_DistanceTable[i], 0.0f);
}

TEST(Clouds, OneCloudRestartsAboutEvery572Frames) {
    start_effects_test();
    create_cloud_tables();
    BG_Clouds_Init();
    std::vector<int> restarts;
    for (int call = 1; call <= 3000; ++call) {
        BG_Clouds_Draw(430.0f);
        present_frame();
        if (Cloud_All_DistanceTable[0] == 0.0f) restarts.push_back(call);  // only a restart leaves a 0
        for (int i = 1; i < 6; ++i) ASSERT_GE(Cloud_All_DistanceTable[i], Cloud_All_DistanceTable[i - 1]) << call;
    }
    // The first restart is the cloud at 1.0; a cloud needs 2858 calls from 0 to pass 1, so
    // the one placed at 0 goes next after the others, and one call later the first again.
    EXPECT_EQ(restarts, (std::vector<int>{1, 572, 1143, 1715, 2286, 2858, 2859}));
}

TEST(Clouds, AlphaHeightAndScaleByDistance) {
    start_effects_test();
    create_cloud_tables();
    const struct {
        float d, base;
        float alpha, y;
        bool drawn;
    } cases[] = {
        {0.15f, 430.0f, 0.5f, 430 + 1.5f + 248 * 0.0225f, true},
        {0.85f, 430.0f, 0.5f, 430 + 8.5f + 248 * 0.7225f, true},
        {0.5f, 430.0f, 1.0f, 497.0f, true},
        {0.5f, 430.9f, 1.0f, 497.0f, true},  // the base height is truncated
        {0.5f, -20.7f, 1.0f, 47.0f, true},   // toward zero
        {0.0f, 500.0f, 0.0f, 500.0f, true},
        {1.0f, 430.0f, 1.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << " at " << c.base);
        Cloud_Count = 1;
        Cloud_All_DistanceTable[0] = c.d;
        Cloud_All_GfxNumber[0] = 2;
        Cloud_All_ScaleWobble[0] = 30.0f;
        BG_Clouds_Draw(c.base);
        const std::vector<DrawCall> drawn = calls_of("");
        EXPECT_EQ(Cloud_All_ScaleWobble[0], 31.0f);  // turns on whether drawn or not
        present_frame();
        if (!c.drawn) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].path, "gfx/bg/clouds/01/cloudlayer02.png");
        EXPECT_NEAR(drawn[0].state.alpha, c.alpha, 1e-5f);
        EXPECT_EQ(drawn[0].x, 400.0f);
        EXPECT_NEAR(drawn[0].y, c.y, 1e-3f);
        EXPECT_NEAR(drawn[0].state.scale_x, 1.008f + 2 * c.d + 0.008f * 0.5f, 1e-5f);  // sin 30 = 0.5
        EXPECT_EQ(drawn[0].state.scale_y, drawn[0].state.scale_x);
        EXPECT_EQ(drawn[0].state.rotation, 0.0f);
    }
    Cloud_Count = 6;
}

TEST(Clouds, CloudSetSelection) {
    start_effects_test();
    create_cloud_tables();
    const struct {
        int set;
        const char* folder;
    } cases[] = {{2, "02"}, {1, "01"}, {3, "04"}, {5, "04"}, {55, "04"}, {4, "03"},
                 {0, "03"}, {-3, "03"}, {2, "02"}, {1, "01"}};
    Cloud_Count = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        BG_Clouds_Change_CloudSet(c.set);
        for (int i = 0; i < 3; ++i) {
            Cloud_All_DistanceTable[i] = 0.5f;
            Cloud_All_GfxNumber[i] = i + 1;
        }
        BG_Clouds_Draw(430);
        const std::vector<DrawCall> drawn = calls_of("");
        ASSERT_EQ(drawn.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(folder_of(drawn[i]), c.folder);
            EXPECT_NE(drawn[i].path.find("cloudlayer0" + std::to_string(i + 1)), std::string::npos);
        }
        present_frame();
    }
    // A picture number outside 1..3 draws nothing.
    Cloud_All_GfxNumber[0] = 4;
    Cloud_All_GfxNumber[1] = 0;
    Cloud_All_DistanceTable[0] = Cloud_All_DistanceTable[1] = Cloud_All_DistanceTable[2] = 0.5f;
    BG_Clouds_Draw(430);
    EXPECT_EQ(calls_of("").size(), 1u);
    Cloud_Count = 6;
}

TEST(BackgroundLights, PlacedAtRandomThenRiseSwayAndWrap) {
    seed_random(8);
    float y[100], x[100], speed[100];
    for (int i = 0; i < 100; ++i) {
        y[i] = static_cast<float>(rand_int(-600, 0));
        x[i] = static_cast<float>(rand_int(0, 300));
        speed[i] = rand_float(0.1f, 0.3f);
    }
    start_effects_test(8);
    create_background_light_tables();
    BG_Particle_Init();
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(BG_Particle_FloatY[i], y[i]) << i;
        ASSERT_EQ(BG_Particle_FloatX[i], x[i]) << i;
        ASSERT_EQ(BG_Particle_FloatYSpeed[i], speed[i]) << i;
        ASSERT_GE(speed[i], 0.1f);
        ASSERT_LT(speed[i], 0.3f);
    }

    // The wrap: drawn at -49.9 and then back below the bottom edge; exactly -650 stays.
    BG_Particle_FloatY[3] = -649.9f;
    BG_Particle_FloatYSpeed[3] = 0.2f;
    BG_Particle_FloatY[4] = -649.5f;
    BG_Particle_FloatYSpeed[4] = 0.5f;
    const float phase = BG_Particle_SinIndex;
    BG_Particle_Draw();
    const std::vector<DrawCall> drawn = calls_of("gfx/bg/particles/BgParticle01.png");
    ASSERT_EQ(drawn.size(), 81u);  // lights 0..80
    EXPECT_NEAR(drawn[3].y, -49.9f, 1e-3f);
    EXPECT_EQ(BG_Particle_FloatY[3], 20.0f);
    EXPECT_EQ(BG_Particle_FloatY[4], -650.0f);
    for (int i = 81; i < 100; ++i) EXPECT_EQ(BG_Particle_FloatY[i], y[i]) << "never moved";
    EXPECT_FLOAT_EQ(BG_Particle_FloatY[10], y[10] - speed[10]);
    EXPECT_FLOAT_EQ(BG_Particle_SinIndex, phase + 0.6f);

    // Light 7's drawing at its phase.
    const double p = phase + 70.0;
    const DrawCall& d = drawn[7];
    EXPECT_EQ(d.state.blend, Blend::additive);
    EXPECT_NEAR(d.state.alpha, 0.3 + 0.2 * sin_deg(p), 1e-5);
    EXPECT_NEAR(d.state.rotation, 50 * sin_deg(p + 90), 1e-4);
    EXPECT_NEAR(d.state.scale_x, 0.6 + 0.3 * sin_deg(p), 1e-5);
    EXPECT_NEAR(d.x, 50 + x[7] + 24 * sin_deg(p), 1e-3);
    EXPECT_NEAR(d.y, 600 + y[7], 1e-3);
}
