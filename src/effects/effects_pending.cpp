// Do-nothing stand-ins for visual-effect entry points that are not built yet.
#include "effects/clouds.h"
#include "effects/particles.h"
#include "effects/rainbows.h"
#include "effects/splines.h"

// Arguments are ignored and the result is always 0, so callers run through their effect calls with
// nothing started, moved or drawn.
int Particle_Start(float, float, int, float, int, int, int, float, float, float, float) { return 0; }
int Particles_Start_XY(int, int, int) { return 0; }
int Particles_Start_XY_2(int, int, int) { return 0; }
int Particle_Play_Random_Figure(int, int, int, int) { return 0; }
int Particles_Update_Draw() { return 0; }
int Rainbow_Start_Preset(int, int, int) { return 0; }
int Rainbows_Start_XY(int, int, int, int, int, float, float, float, float, float) { return 0; }
int Rainbows_Update() { return 0; }
int Rainbows_Draw() { return 0; }
int Draw_Splines() { return 0; }
// This and the four functions below are also defined in clouds.cpp and background_lights.cpp, so a
// program links either these or those; both together give duplicate symbols.
int BG_Clouds_Init() { return 0; }
int BG_Particle_Init() { return 0; }
int BG_Clouds_Change_CloudSet(int) { return 0; }
int BG_Clouds_Draw(float) { return 0; }
int BG_Particle_Draw() { return 0; }
