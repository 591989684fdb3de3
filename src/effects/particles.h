// Spark particles: single sparks and star bursts.
#pragma once

// One spark of star image type (1..4) at (x, y), heading at angle with speed, gravity
// when 1, starting after delay frames, living life frames, drawn at scale, turning spin
// degrees a frame. Returns 0.
int Particle_Start(float x, float y, int type, float alpha, int gravity, int delay, int life,
                   float angle, float speed, float scale, float spin);
// A star burst at (x, y) of star image type. Returns 0.
int Particles_Start_XY(int x, int y, int type);
// The small star burst. Returns 0.
int Particles_Start_XY_2(int x, int y, int type);
// Replays a stored particle figure placed at (x, y); figure 0 picks one of the 18 at
// random and type 0 one of the four star pictures at random. Returns 0.
int Particle_Play_Random_Figure(int figure, int type, int x, int y);
// Advances and draws every spark; finished sparks remove themselves. Returns 0.
int Particles_Update_Draw();
