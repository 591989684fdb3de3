/*
 * Packs point figures back to back in two shared coordinate tables and replays a figure as one
 * delayed spark per point. A load appends at Particle_Figures_XY_WritePos and records the figure's
 * start and count; a replay checks that pair and lets play_figure_points feed the points to
 * Particle_Start. create_particle_figure_tables must come before load_particle_figures, because it
 * wipes the starts, counts and points that the loads fill in.
 */
#include "effects/particle_figures.h"

#include <cstring>
#include <vector>

#include "effects/particles.h"
#include "platform/system/chance.h"
#include "platform/files/stream.h"

int32_t Particle_Figures_StartPos[PARTICLE_FIGURES_MAX];
int32_t Particle_Figures_ParticleCount[PARTICLE_FIGURES_MAX];
int32_t Particle_Figures_X[PARTICLE_FIGURE_POINTS];
int32_t Particle_Figures_Y[PARTICLE_FIGURE_POINTS];
int32_t Particle_Figures_XY_WritePos;

int32_t user_figure_x[USER_FIGURE_POINTS];
int32_t user_figure_y[USER_FIGURE_POINTS];
int32_t user_figure_current_pos;

int Particles_Load_InGame(int index, const std::string& path) {
    if (index < 1 || index >= PARTICLE_FIGURES_MAX) return 0;
    auto in = open_stream(path, StreamMode::read);
    if (in) particles_load_from(index, *in);
    return 0;
}

int particles_load_from(int index, Stream& in) {
    if (index < 1 || index >= PARTICLE_FIGURES_MAX) return 0;
    int32_t count = in.read_int();
    // A negative write position gives room -1, which even a count of 0 exceeds, so the load is
    // refused before the position is used as an index. Otherwise a position of 1855 leaves 6001 -
    // 1855 = 4146 points.
    int32_t room = Particle_Figures_XY_WritePos < 0
                       ? -1
                       : PARTICLE_FIGURE_POINTS - Particle_Figures_XY_WritePos;
    // The count is checked before it sizes the buffer below, which therefore holds at most 2 *
    // 6001 values.
    if (in.short_read() || count < 0 || count > room) {
        Particle_Figures_ParticleCount[index] = 0;
        return 0;
    }
    // Read every pair before storing any, so a short file leaves the tables as they were.
    std::vector<int32_t> pairs(2 * static_cast<size_t>(count));
    for (int32_t& v : pairs) v = in.read_int();
    if (in.short_read()) {
        Particle_Figures_ParticleCount[index] = 0;
        return 0;
    }
    // The start must be taken before the loop moves the write position. Loading the same number
    // again appends a new copy and points the figure at it; the earlier points keep their room.
    Particle_Figures_StartPos[index] = Particle_Figures_XY_WritePos;
    Particle_Figures_ParticleCount[index] = count;
    for (int32_t k = 0; k < count; ++k) {
        // Pairs lie interleaved as x, y: point 2 comes from pairs[4] and pairs[5].
        Particle_Figures_X[Particle_Figures_XY_WritePos] = pairs[2 * k];
        Particle_Figures_Y[Particle_Figures_XY_WritePos] = pairs[2 * k + 1];
        ++Particle_Figures_XY_WritePos;
    }
    return 0;
}

// Leaves the write position alone; load_particle_figures resets it.
int create_particle_figure_tables() {
    std::memset(user_figure_x, 0, sizeof user_figure_x);
    std::memset(user_figure_y, 0, sizeof user_figure_y);
    std::memset(Particle_Figures_StartPos, 0, sizeof Particle_Figures_StartPos);
    std::memset(Particle_Figures_ParticleCount, 0, sizeof Particle_Figures_ParticleCount);
    std::memset(Particle_Figures_X, 0, sizeof Particle_Figures_X);
    std::memset(Particle_Figures_Y, 0, sizeof Particle_Figures_Y);
    return 0;
}

int load_particle_figures() {
    // Each figure with its own literal path, passed whole.
    static const char* const k_paths[SHIPPED_PARTICLE_FIGURES] = {
        "incbin::ParticleSave/part1.par",  "incbin::ParticleSave/part2.par",
        "incbin::ParticleSave/part3.par",  "incbin::ParticleSave/part4.par",
        "incbin::ParticleSave/part5.par",  "incbin::ParticleSave/part6.par",
        "incbin::ParticleSave/part7.par",  "incbin::ParticleSave/part8.par",
        "incbin::ParticleSave/part9.par",  "incbin::ParticleSave/part10.par",
        "incbin::ParticleSave/part11.par", "incbin::ParticleSave/part12.par",
        "incbin::ParticleSave/part13.par", "incbin::ParticleSave/part14.par",
        "incbin::ParticleSave/part15.par", "incbin::ParticleSave/part16.par",
        "incbin::ParticleSave/part17.par", "incbin::ParticleSave/part18.par"};
    Particle_Figures_XY_WritePos = 0;
    // Figure numbers start at 1 and the path array at 0. A failed load does not move the write
    // position, so the next figure starts where the failed one would have.
    for (int n = 1; n <= SHIPPED_PARTICLE_FIGURES; ++n) Particles_Load_InGame(n, k_paths[n - 1]);
    return 0;
}

// ---------------------------------------------------------------------------
// Replaying a stored figure
// ---------------------------------------------------------------------------
constexpr float FIGURE_SPARK_SPEED = 0.3f;
constexpr float FIGURE_SPARK_SPIN = 2.0f;
constexpr float RANDOM_FIGURE_ALPHA = 0.5f;
constexpr int RANDOM_FIGURE_LIFE = 50;
constexpr float RANDOM_FIGURE_SCALE = 0.5f;

// One spark per point of xs/ys[first .. first + count - 1] around (ox, oy).
void play_figure_points(const int32_t* xs, const int32_t* ys, int first, int count, int ox, int oy,
                        float alpha, int life, int type, float scale) {
    for (int k = 0; k < count; ++k) {
        // With the origin at (100, 200), a point recorded at (410, 290) lands at (110, 190).
        const float px = static_cast<float>(xs[first + k] - 400 + ox);
        const float py = static_cast<float>(ys[first + k] - 300 + oy);
        // The index k is passed as the delay, so the figure is drawn in recording order: points 0
        // and 1 appear together and each later one a frame after the one before. py is passed
        // twice, as position and as heading.
        Particle_Start(px, py, type, alpha, 0, k, life, py, FIGURE_SPARK_SPEED, scale, FIGURE_SPARK_SPIN);
    }
}

int Particles_Play_Figure_From_Mem(int figure, int ox, int oy, float alpha, int life, int type, float scale) {
    if (figure < 1 || figure >= PARTICLE_FIGURES_MAX) return 0;
    // 64-bit values keep start + count from overflowing. A start of 6000 with a count of 2 gives
    // 6002, above 6001, and is refused.
    const int64_t start = Particle_Figures_StartPos[figure];
    const int64_t count = Particle_Figures_ParticleCount[figure];
    if (count <= 0 || start < 0 || start + count > PARTICLE_FIGURE_POINTS) return 0;
    play_figure_points(Particle_Figures_X, Particle_Figures_Y, static_cast<int>(start), static_cast<int>(count),
                       ox, oy, alpha, life, type, scale);
    return 0;
}

int Particle_Play_Random_Figure(int figure, int type, int x, int y) {
    // Only 0 asks for a random choice; other numbers go on unchanged and meet the range check in
    // Particles_Play_Figure_From_Mem.
    if (figure == 0) figure = rand_int(1, SHIPPED_PARTICLE_FIGURES);
    if (type == 0) type = rand_int(1, 4);
    Particles_Play_Figure_From_Mem(figure, x, y, RANDOM_FIGURE_ALPHA, RANDOM_FIGURE_LIFE, type, RANDOM_FIGURE_SCALE);
    return 0;
}
