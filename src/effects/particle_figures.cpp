#include "effects/particle_figures.h"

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
    if (!in) return 0;
    int32_t count = in->read_int();
    int32_t room = Particle_Figures_XY_WritePos < 0
                       ? -1
                       : PARTICLE_FIGURE_POINTS - Particle_Figures_XY_WritePos;
    if (in->short_read() || count < 0 || count > room) {
        Particle_Figures_ParticleCount[index] = 0;
        return 0;
    }
    // Read every pair before storing any, so a short file leaves the tables as they were.
    std::vector<int32_t> pairs(2 * static_cast<size_t>(count));
    for (int32_t& v : pairs) v = in->read_int();
    if (in->short_read()) {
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
