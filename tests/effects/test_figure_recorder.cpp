// The figure recorder: points in, a figure file out and back, the replay, and the files
// that the reader refuses because they do not fit the recorder's 501 entries.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "effects/particle_figures.h"
#include "effects_fixture.h"
#include "profiles/temp_folder.h"

namespace {

// Writes each value as four bytes, lowest byte first, the layout the figure files are compared
// against: 3 becomes 3, 0, 0, 0. The cast to unsigned keeps the shifts well defined for negative
// values, so -1 becomes four bytes of 255.
Bytes ints_to_bytes(const std::vector<int32_t>& ints) {
    Bytes out;
    for (int32_t v : ints)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return out;
}

// Call it after the TempFolder is set up: the path is relative, and mkdir fails if ParticleSave
// already exists. ASSERT_EQ needs a function returning void, and a failure leaves only this
// helper, not the calling test.
void start_recorder_test() {
    start_effects_test();
    create_particle_figure_tables();
    user_figure_current_pos = 0;
    ASSERT_EQ(::mkdir("ParticleSave", 0755), 0);
}

}  // namespace

TEST(FigureRecorder, HoldsFiveHundredPointsAndKeepsOverwritingTheSpareEntry) {
    start_effects_test();
    create_particle_figure_tables();
    // Points 1 to 500 fill entries 0 to 499. The position then stays at 500, so points 501 to 600
    // all land in entry 500 and the last one remains.
    for (int i = 1; i <= 600; ++i) Particles_Put_One_Coordinate_To_Table(i, -i);
    EXPECT_EQ(user_figure_current_pos, 500);
    EXPECT_EQ(user_figure_x[0], 1);
    EXPECT_EQ(user_figure_x[499], 500);
    EXPECT_EQ(user_figure_x[500], 600);
    EXPECT_EQ(user_figure_y[500], -600);
}

TEST(FigureRecorder, SavedFilesReadBackAndReplay) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    start_recorder_test();

    // A fresh recorder: the count 0 and one pair (0, 0).
    Particles_Save(4);
    EXPECT_EQ(read_file("ParticleSave/part4.par"), ints_to_bytes({0, 0, 0}));

    // Three points: the count 3 and four pairs, the spare one (0, 0).
    Particles_Put_One_Coordinate_To_Table(400, 300);
    Particles_Put_One_Coordinate_To_Table(410, 290);
    Particles_Put_One_Coordinate_To_Table(420, 310);
    Particles_Save(12);
    EXPECT_EQ(read_file("ParticleSave/part12.par"), ints_to_bytes({3, 400, 300, 410, 290, 420, 310, 0, 0}));

    // Spoils the position and one entry, so the values checked below can only have come from the
    // file.
    user_figure_current_pos = 0;
    user_figure_x[1] = 0;
    Particles_Load(12);
    EXPECT_EQ(user_figure_current_pos, 3);
    EXPECT_EQ(user_figure_x[1], 410);
    // The first point lands on the given position and the others keep their offset from it: the
    // third is (420 - 400, 310 - 300) away, giving (120, 110). Each spark waits one frame longer
    // than the one before.
    Particles_Play_Figure(100, 100, 0.8f, 40, 3);
    const std::vector<TSpark*> s = spark_objects();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0]->x, 100.0f);
    EXPECT_EQ(s[0]->y, 100.0f);
    EXPECT_EQ(s[2]->x, 120.0f);
    EXPECT_EQ(s[2]->y, 110.0f);
    EXPECT_EQ(s[2]->delay_frames, 2);
    EXPECT_EQ(s[2]->particleScale, 0.7f);
    EXPECT_EQ(s[2]->real_alpha, 0.8f);
    EXPECT_EQ(s[2]->life_time, 40);
    EXPECT_EQ(s[2]->particleColor, 3);

    // A full recorder writes 500 points and the newest overflow point after them.
    for (int i = 0; i < 501; ++i) Particles_Put_One_Coordinate_To_Table(i, i);
    // Recording went on from position 3, so values 0 to 496 filled entries 3 to 499 and 497 to 500
    // overwrote entry 500 in turn.
    Particles_Save(13);
    EXPECT_EQ(read_file("ParticleSave/part13.par").size(), 4u + 8u * 501u);
    Particles_Load(13);
    EXPECT_EQ(user_figure_current_pos, 500);
    EXPECT_EQ(user_figure_x[500], 500);

    // The in-game loader takes the points and skips the spare pair.
    Particle_Figures_XY_WritePos = 0;
    Particles_Load_InGame(20, "ParticleSave/part12.par");
    EXPECT_EQ(Particle_Figures_ParticleCount[20], 3);
    EXPECT_EQ(Particle_Figures_XY_WritePos, 3);
}

TEST(FigureRecorder, FilesThatDoNotFitAreRefused) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    start_recorder_test();
    // The first oversized file has 502 pairs for its count of 501, so its length agrees and only
    // the limit can refuse it. A count of 2 needs three pairs.
    const struct {
        const char* what;
        std::vector<int32_t> ints;
        bool write = true;
    } cases[] = {
        {"missing", {}, false},
        {"count above 500", std::vector<int32_t>(1 + 2 * 502, 501)},
        {"negative count", {-1, 5, 5}},
        {"fewer pairs than the count", {3, 1, 1, 2, 2}},
        {"no spare pair", {2, 1, 1, 2, 2}},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sevens and the position 9 are markers: a refused file must leave the entries alone yet
        // set the position to 0, so the replay adds no sparks.
        for (int i = 0; i <= 500; ++i) user_figure_x[i] = user_figure_y[i] = 7;
        user_figure_current_pos = 9;
        ::remove("ParticleSave/part2.par");
        if (c.write) write_file("ParticleSave/part2.par", ints_to_bytes(c.ints));
        Particles_Load(2);
        EXPECT_EQ(user_figure_current_pos, 0);
        for (int i = 0; i <= 500; ++i) ASSERT_EQ(user_figure_x[i] + user_figure_y[i], 14) << i;
        Particles_Play_Figure(400, 300, 0.5f, 50, 1);
        EXPECT_EQ(sparks.count(), 0);
    }
}

TEST(FigureRecorder, WithoutItsFolderNothingIsWritten) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    // Not start_recorder_test, which would create the folder.
    start_effects_test();
    create_particle_figure_tables();
    user_figure_current_pos = 0;
    Particles_Put_One_Coordinate_To_Table(5, 6);
    Particles_Save(1);  // no ParticleSave folder: nothing is written
    EXPECT_TRUE(folder.names().empty());
}
