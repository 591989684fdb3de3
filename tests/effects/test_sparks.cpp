// Sparks on the recorder: their life from delay to removal, their motion and drawing, the
// two bursts and their random draws, and the list walk while sparks remove themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.h"
#include "platform/system/mathdeg.h"

namespace {

// One walk of the spark list, as the game loop makes it; the frame is then presented.
// Returns the spark pictures drawn in it.
std::vector<DrawCall> spark_frame() {
    Particles_Update_Draw();
    std::vector<DrawCall> drawn = calls_of("");
    present_frame();
    return drawn;
}

struct LifeCase {
    int life, delay;
    int first_drawn;  // update on which it is first drawn
    int removed;      // update on which it leaves the list, undrawn
};

}  // namespace

TEST(Sparks, LifeFromDelayToRemoval) {
    const LifeCase cases[] = {
        {10, 0, 1, 111},  {10, 1, 1, 111}, {10, 5, 5, 115}, {50, 0, 1, 151},
        {30, 0, 1, 131},  {70, 3, 3, 173},
        {10, -4, 1, 111},  // a negative delay starts the spark at once
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "life " << c.life << " delay " << c.delay);
        start_effects_test();
        Particle_Start(100, 100, 2, 1.0f, 0, c.delay, c.life, 0, 0, 1.0f, 0);
        ASSERT_EQ(sparks.count(), 1);
        for (int u = 1; u <= c.removed; ++u) {
            const size_t drawn = spark_frame().size();
            if (u < c.first_drawn) {
                ASSERT_EQ(drawn, 0u) << "update " << u;
            } else if (u < c.removed) {
                ASSERT_EQ(drawn, 1u) << "update " << u;
                ASSERT_EQ(sparks.count(), 1) << "update " << u;
            } else {
                EXPECT_EQ(drawn, 0u);
                EXPECT_EQ(sparks.count(), 0);
            }
            if (u == c.removed - 1) {
                // The hundredth dying frame: still drawn, almost invisible.
                const TSpark* s = spark_objects().at(0);
                EXPECT_EQ(s->kill_frame_counter, 100);
                EXPECT_GT(s->alpha, 0.0f);
                EXPECT_LT(s->alpha, 0.011f);
                EXPECT_NEAR(s->particleScale, 1.5f, 1e-4f);  // grew 0.01 a frame on dying frames 51..100
            }
            if (u == c.first_drawn + 8 || u == c.first_drawn + 9) {
                // Ten active frames of fading in.
                EXPECT_EQ(spark_objects().at(0)->fade_in, u == c.first_drawn + 8 ? 1 : 0);
            }
        }
    }
}

TEST(Sparks, MotionGravityDragAndTheDyingSpeedUp) {
    start_effects_test();
    // Still (the hint hand's kind), heading down-right at 45 degrees.
    Particle_Start(200, 150, 1, 1.0f, 0, 0, 20, 45, 0.0f, 1.0f, 0);
    // Falling with gravity, thrown straight up.
    Particle_Start(300, 300, 1, 1.0f, 1, 0, 400, -90, 1.0f, 1.0f, 0);
    // No gravity, heading down: no drag downward, no speed-up while shining.
    Particle_Start(400, 100, 1, 1.0f, 0, 0, 400, 90, 1.0f, 1.0f, 0);
    const std::vector<TSpark*> s = spark_objects();
    for (int u = 1; u <= 20; ++u) spark_frame();
    EXPECT_EQ(s[0]->x, 200.0f);  // stays put while it shines
    EXPECT_EQ(s[0]->y, 150.0f);
    for (int d = 1; d <= 67; ++d) {
        spark_frame();
        if (d == 66) {
            EXPECT_LT(s[0]->speed_mul, 2.0f);
        }
    }
    EXPECT_EQ(s[0]->speed_mul, 2.0f);  // reached on the 67th dying frame
    EXPECT_GT(s[0]->x, 200.0f);        // and drifting along its angle
    EXPECT_GT(s[0]->y, 150.0f);

    for (int u = 0; u < 200; ++u) spark_frame();
    EXPECT_EQ(s[1]->ys, 2.5f);  // the fall is capped
    EXPECT_FLOAT_EQ(s[2]->ys, 1.0f);
    EXPECT_NEAR(s[2]->y, 100.0f + 287.0f, 0.01f);
    EXPECT_EQ(s[2]->speed_mul, 1.0f);
}

TEST(Sparks, DrawnAdditivelyWithThePulseAndItsStarPicture) {
    const struct {
        int type;
        const char* picture;
    } cases[] = {{1, "particle_star_1.png"}, {2, "particle_star_2.png"}, {3, "particle_star_3.png"},
                 {4, "particle_star_4.png"}, {0, "particle_star_1.png"}, {5, "particle_star_1.png"},
                 {-1, "particle_star_1.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        start_effects_test();
        Particle_Start(50, 60, c.type, 0.5f, 0, 0, 100, 0, 2.0f, 0.8f, 3.0f);
        const TSpark* s = spark_objects().at(0);
        EXPECT_EQ(s->particleColor, c.type);
        const float rot0 = s->rot;
        std::vector<DrawCall> drawn;
        for (int u = 1; u <= 5; ++u) drawn = spark_frame();
        ASSERT_EQ(drawn.size(), 1u);
        const DrawCall& d = drawn[0];
        EXPECT_EQ(d.path, std::string("gfx/") + c.picture);
        EXPECT_EQ(d.state.blend, Blend::additive);
        const float p = static_cast<float>(sin_deg(20.0));
        EXPECT_NEAR(d.state.scale_x, 0.8f * (1 + 0.3f * p), 1e-5f);
        EXPECT_NEAR(d.state.scale_y, 0.8f * (1 + 0.3f * p), 1e-5f);
        EXPECT_NEAR(d.state.alpha, (0.5f + 0.3f * p) * 0.5f, 1e-5f);
        EXPECT_NEAR(d.state.rotation, rot0 + 15.0f, 1e-4f);
        EXPECT_GT(d.x, 50.0f + 9.0f);  // 2 px a frame to the right, a little less with the drag
        EXPECT_LT(d.x, 50.0f + 10.0f);
        EXPECT_EQ(d.y, 60.0f);
    }
}

TEST(Sparks, BurstsHaveTheirSizesGroupsAndOrderOfRandomDraws) {
    const struct {
        bool full;
        int falling, fast;
    } cases[] = {{true, 14, 4}, {false, 4, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.full ? "full" : "small");
        // The draws the burst should make, in order: angle, speed, start rotation.
        seed_random(77);
        struct Expect {
            float angle, speed, rot;
        };
        std::vector<Expect> want;
        for (int i = 1; i <= c.falling; ++i) {
            const float a = rand_float(0, 1) * 80.0f + (i <= c.falling / 2 ? -200.0f : -70.0f);
            const float sp = rand_float(0, 1) * 4.0f + 0.3f;
            want.push_back({a, sp, static_cast<float>(rand_int(0, 360))});
        }
        for (int i = 1; i <= c.fast; ++i) {
            const float a = rand_float(0, 1) * 30.0f + (i <= c.fast / 2 ? -195.0f : -15.0f);
            const float sp = rand_float(0, 1) * 3.0f + 5.0f;
            want.push_back({a, sp, static_cast<float>(rand_int(0, 360))});
        }

        start_effects_test(77);
        if (c.full) Particles_Start_XY(320, 240, 3);
        else Particles_Start_XY_2(320, 240, 3);
        const int n = c.falling + c.fast;
        EXPECT_EQ(sparks.count(), n);
        EXPECT_EQ(random_draws_since_seed(), 3 * n);
        const std::vector<TSpark*> s = spark_objects();
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE(k);
            const bool falling = k < c.falling;
            EXPECT_EQ(s[k]->x, 320.0f);
            EXPECT_EQ(s[k]->y, 240.0f);
            EXPECT_FLOAT_EQ(s[k]->xs, static_cast<float>(cos_deg(want[k].angle)));
            EXPECT_FLOAT_EQ(s[k]->ys, static_cast<float>(sin_deg(want[k].angle)));
            EXPECT_FLOAT_EQ(s[k]->speed_mul, want[k].speed);
            EXPECT_EQ(s[k]->rot, want[k].rot);
            EXPECT_EQ(s[k]->particleColor, 3);
            EXPECT_EQ(s[k]->real_alpha, falling ? 0.68f : 0.34f);
            EXPECT_EQ(s[k]->gravity_on, falling ? 1 : 0);
            EXPECT_EQ(s[k]->life_time, falling ? 50 : 30);
            EXPECT_EQ(s[k]->particleScale, falling ? 0.7f : 1.3f);
            EXPECT_EQ(s[k]->rots, falling ? 2.0f : 1.0f);
            // The first half of each group flies left, the rest right.
            const bool left = falling ? k < c.falling / 2 : k - c.falling < c.fast / 2;
            EXPECT_EQ(s[k]->xs < 0, left);
        }
        // The fast sparks go on their 131st update, the falling ones on their 151st.
        for (int u = 1; u <= 151; ++u) {
            spark_frame();
            if (u == 130) {
                EXPECT_EQ(sparks.count(), n);
            }
            if (u == 131) {
                EXPECT_EQ(sparks.count(), c.falling);
            }
            if (u == 150) {
                EXPECT_EQ(sparks.count(), c.falling);
            }
        }
        EXPECT_TRUE(sparks.empty());
    }
}

TEST(Sparks, TheWalkGoesOnPastASparkThatRemovesItself) {
    start_effects_test();
    Particle_Start(10, 0, 1, 1.0f, 0, 0, 300, 0, 0, 1.0f, 0);
    Particle_Start(20, 0, 2, 1.0f, 0, 0, 10, 0, 0, 1.0f, 0);  // dies first
    Particle_Start(30, 0, 3, 1.0f, 0, 0, 300, 0, 0, 1.0f, 0);
    Particle_Start(40, 0, 4, 1.0f, 0, 0, 10, 0, 0, 1.0f, 0);  // the last one, too
    for (int u = 1; u < 111; ++u) ASSERT_EQ(spark_frame().size(), 4u);
    const std::vector<DrawCall> drawn = spark_frame();  // update 111: two remove themselves
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].x, 10.0f);  // in creation order
    EXPECT_EQ(drawn[1].x, 30.0f);
    ASSERT_EQ(sparks.count(), 2);
    for (const TSpark* s : spark_objects()) EXPECT_EQ(s->frame_counter, 111);  // each visited once a walk
    EXPECT_EQ(ReturnParticleCount(sparks), 2);

    // New sparks join at the end and are drawn over the older ones.
    Particle_Start(50, 0, 1, 1.0f, 0, 0, 300, 0, 0, 1.0f, 0);
    const std::vector<DrawCall> next = spark_frame();
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[2].x, 50.0f);
}
