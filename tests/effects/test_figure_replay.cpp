// Replaying the shipped particle figures as sparks: where the sparks start, one more point
// lit per frame, the random figure and star type drawn in that order, and figures whose
// number, start or count lie outside the tables replaying nothing.
#include <gtest/gtest.h>

#include "effects/particle_figures.h"
#include "effects_fixture.h"
#include "platform/system/mathdeg.h"

namespace {

void start_with_figures(int seed = 1234) {
    start_effects_test(seed);
    create_particle_figure_tables();
    load_particle_figures();
    ASSERT_EQ(Particle_Figures_XY_WritePos, 1855);
}

}  // namespace

TEST(FigureReplay, EachPointBecomesASparkThatLightsUpOneFrameAfterTheLast) {
    start_with_figures();
    Particles_Play_Figure_From_Mem(5, 400, 300, 0.5f, 50, 2, 0.5f);
    ASSERT_EQ(sparks.count(), 52);
    const std::vector<TSpark*> s = spark_objects();
    const int first = Particle_Figures_StartPos[5];
    for (int k = 0; k < 52; ++k) {
        SCOPED_TRACE(k);
        // Around (400, 300) every spark starts on its recorded point.
        EXPECT_EQ(s[k]->x, static_cast<float>(Particle_Figures_X[first + k]));
        EXPECT_EQ(s[k]->y, static_cast<float>(Particle_Figures_Y[first + k]));
        EXPECT_EQ(s[k]->delay_frames, k);
        EXPECT_EQ(s[k]->real_alpha, 0.5f);
        EXPECT_EQ(s[k]->life_time, 50);
        EXPECT_EQ(s[k]->particleScale, 0.5f);
        EXPECT_EQ(s[k]->speed_mul, 0.3f);
        EXPECT_EQ(s[k]->rots, 2.0f);
        EXPECT_EQ(s[k]->gravity_on, 0);
        EXPECT_EQ(s[k]->particle_image, particle_star_2_Image);
    }
    // Points 0 and 1 light up on the first update, then one more point each frame.
    for (int u = 1; u <= 60; ++u) {
        Particles_Update_Draw();
        const std::vector<DrawCall> drawn = calls_of("particle_star_2.png");
        ASSERT_EQ(static_cast<int>(drawn.size()), std::min(u + 1, 52)) << "update " << u;
        if (u + 1 <= 52) {
            // The newest one starts from its own point, moving along its y taken as degrees.
            const int k = u;
            const float py = static_cast<float>(Particle_Figures_Y[first + k]);
            EXPECT_NEAR(drawn.back().x, Particle_Figures_X[first + k] + 0.3f * cos_deg(py) * 0.99f,
                        1e-3f);
            EXPECT_NEAR(drawn.back().y, py + 0.3f * sin_deg(py), 1e-3f);
        }
        present_frame();
    }
}

TEST(FigureReplay, TheOriginMovesTheWholeFigure) {
    start_with_figures();
    Particles_Play_Figure_From_Mem(18, 100, 500, 0.5f, 50, 1, 0.5f);
    ASSERT_EQ(sparks.count(), 246);
    const TSpark* last = spark_objects().back();
    EXPECT_EQ(last->x, 528.0f - 400 + 100);  // figure 18 ends on (528, 354)
    EXPECT_EQ(last->y, 354.0f - 300 + 500);
    EXPECT_EQ(last->delay_frames, 245);
}

TEST(FigureReplay, RandomFigureIsDrawnBeforeTheRandomStarType) {
    for (int seed : {1, 2, 3, 99, 2024}) {
        SCOPED_TRACE(seed);
        seed_random(seed);
        const int figure = rand_int(1, 18);
        const int type = rand_int(1, 4);
        start_with_figures(seed);
        Particle_Play_Random_Figure(0, 0, 190, 180);
        ASSERT_EQ(sparks.count(), Particle_Figures_ParticleCount[figure]);
        const std::vector<TSpark*> s = spark_objects();
        EXPECT_EQ(s[0]->particleColor, type);
        EXPECT_EQ(s[0]->x, static_cast<float>(Particle_Figures_X[Particle_Figures_StartPos[figure]] - 400 + 190));
        EXPECT_EQ(s[0]->real_alpha, 0.5f);
        EXPECT_EQ(s[0]->life_time, 50);
        EXPECT_EQ(s[0]->particleScale, 0.5f);
        // Two draws for the choice, then one start rotation per spark.
        EXPECT_EQ(random_draws_since_seed(), 2 + sparks.count());
    }
    // A figure given is kept; only the type is drawn, and type 5 shows star 1.
    start_with_figures(5);
    Particle_Play_Random_Figure(3, 0, 0, 0);
    EXPECT_EQ(sparks.count(), 41);
    EXPECT_EQ(random_draws_since_seed(), 1 + 41);
    sparks.clear();
    Particle_Play_Random_Figure(7, 5, 0, 0);
    EXPECT_EQ(sparks.count(), 94);
    EXPECT_EQ(spark_objects()[0]->particle_image, particle_star_1_Image);
}

TEST(FigureReplay, NothingIsReadOutsideTheTables) {
    start_with_figures();
    // Numbers outside 1..99, and figures never loaded.
    for (int figure : {0, -1, 100, 1000, 19, 99}) {
        Particles_Play_Figure_From_Mem(figure, 400, 300, 0.5f, 50, 1, 0.5f);
        EXPECT_EQ(sparks.count(), 0) << figure;
    }
    // Index tables pointing past the point tables, or holding a negative start or count.
    const struct {
        int start, count;
    } bad[] = {{6000, 2}, {5990, 41}, {-1, 10}, {0, -5}, {2147483000, 1000}, {0, 6002}};
    for (const auto& b : bad) {
        Particle_Figures_StartPos[3] = b.start;
        Particle_Figures_ParticleCount[3] = b.count;
        Particles_Play_Figure_From_Mem(3, 400, 300, 0.5f, 50, 1, 0.5f);
        EXPECT_EQ(sparks.count(), 0) << b.start << " " << b.count;
    }
    // The very end of the tables is still in.
    Particle_Figures_StartPos[3] = 6000;
    Particle_Figures_ParticleCount[3] = 1;
    Particles_Play_Figure_From_Mem(3, 400, 300, 0.5f, 50, 1, 0.5f);
    EXPECT_EQ(sparks.count(), 1);
}
