// Fuzzes the particle figure reader: no crash, no undefined behaviour; a figure is taken
// exactly when its count fits the room left and the file holds every pair it claims, then
// its points sit at the old write position; a refused figure has count 0 and leaves the
// write position and every point where they were.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "effects/particle_figures.h"
#include "platform/files/stream.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

int32_t le32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

// Loads the bytes as figure index and checks the outcome against the file's own claim.
void load_and_check(int index, const uint8_t* data, size_t size) {
    std::vector<int32_t> xs(Particle_Figures_X, Particle_Figures_X + PARTICLE_FIGURE_POINTS);
    std::vector<int32_t> ys(Particle_Figures_Y, Particle_Figures_Y + PARTICLE_FIGURE_POINTS);
    const int32_t before = Particle_Figures_XY_WritePos;
    const int32_t old_start = Particle_Figures_StartPos[index];

    auto in = open_memory_stream(data, static_cast<int>(size));
    particles_load_from(index, *in);

    int64_t count = size >= 4 ? le32(data) : -1;
    bool fits = count >= 0 && count <= PARTICLE_FIGURE_POINTS - before &&
                static_cast<int64_t>(size) >= 4 + 8 * count;
    if (!fits) {
        check(Particle_Figures_ParticleCount[index] == 0);
        check(Particle_Figures_StartPos[index] == old_start);
        check(Particle_Figures_XY_WritePos == before);
    } else {
        check(Particle_Figures_ParticleCount[index] == count);
        check(Particle_Figures_StartPos[index] == before);
        check(Particle_Figures_XY_WritePos == before + count);
        for (int64_t k = 0; k < count; ++k) {
            xs[before + k] = le32(data + 4 + 8 * k);
            ys[before + k] = le32(data + 8 + 8 * k);
        }
    }
    for (int i = 0; i < PARTICLE_FIGURE_POINTS; ++i)
        check(Particle_Figures_X[i] == xs[i] && Particle_Figures_Y[i] == ys[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 17)) return 0;
    create_particle_figure_tables();
    Particle_Figures_XY_WritePos = 0;
    // Into empty tables, then the same file again after it, where the room is smaller.
    load_and_check(1, data, size);
    load_and_check(2, data, size);
    // A figure number outside 1..99 loads nothing.
    const int32_t pos = Particle_Figures_XY_WritePos;
    for (int index : {0, PARTICLE_FIGURES_MAX}) {
        auto in = open_memory_stream(data, static_cast<int>(size));
        particles_load_from(index, *in);
        check(Particle_Figures_XY_WritePos == pos);
    }
    return 0;
}
