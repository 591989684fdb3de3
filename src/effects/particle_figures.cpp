#include "effects/particle_figures.h"

#include <cstring>
#include <vector>

#include "platform/stream.h"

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
    int32_t room = Particle_Figures_XY_WritePos < 0
                       ? -1
                       : PARTICLE_FIGURE_POINTS - Particle_Figures_XY_WritePos;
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
    Particle_Figures_StartPos[index] = Particle_Figures_XY_WritePos;
    Particle_Figures_ParticleCount[index] = count;
    for (int32_t k = 0; k < count; ++k) {
        Particle_Figures_X[Particle_Figures_XY_WritePos] = pairs[2 * k];
        Particle_Figures_Y[Particle_Figures_XY_WritePos] = pairs[2 * k + 1];
        ++Particle_Figures_XY_WritePos;
    }
    return 0;
}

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
    for (int n = 1; n <= SHIPPED_PARTICLE_FIGURES; ++n) Particles_Load_InGame(n, k_paths[n - 1]);
    return 0;
}
