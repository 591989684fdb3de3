// Do-nothing stand-ins for visual-effect entry points that are not built yet.
#include "effects/particles.h"
#include "effects/rainbows.h"


int Particle_Start(float, float, int, float, int, int, int, float, float, float, float) { return 0; }
int Particles_Start_XY(int, int, int) { return 0; }
int Particles_Start_XY_2(int, int, int) { return 0; }
int Particle_Play_Random_Figure(int, int, int, int) { return 0; }
int Rainbow_Start_Preset(int, int, int) { return 0; }
