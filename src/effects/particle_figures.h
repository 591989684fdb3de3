// Particle figures: strokes of screen points (800 x 600 space) that the game replays as
// sparks. The 18 shipped figures are read once at start-up into packed point tables.
//
// Figure file: a little-endian 32-bit point count, then count + 1 (x, y) pairs of 32-bit
// integers; the last pair is the recorder's leftover entry and is not part of the figure.
#pragma once
#include <cstdint>
#include <string>

class Stream;

constexpr int PARTICLE_FIGURES_MAX = 100;        // figure numbers 0..99; 1..99 can be loaded
constexpr int PARTICLE_FIGURE_POINTS = 6001;     // room in the packed point tables
constexpr int USER_FIGURE_POINTS = 501;          // recorder entries 0..500
constexpr int SHIPPED_PARTICLE_FIGURES = 18;     // figures 1..18, loaded at start-up

// Index in the point tables of figure n's first point.
extern int32_t Particle_Figures_StartPos[PARTICLE_FIGURES_MAX];
// Number of points of figure n; 0 for an empty figure.
extern int32_t Particle_Figures_ParticleCount[PARTICLE_FIGURES_MAX];
// The points of every loaded figure, one figure after the other.
extern int32_t Particle_Figures_X[PARTICLE_FIGURE_POINTS];
extern int32_t Particle_Figures_Y[PARTICLE_FIGURE_POINTS];
// The next free index of the point tables: 0 before the start-up loads, 1855 after them.
extern int32_t Particle_Figures_XY_WritePos;

// The figure recorder's points and how many it holds (0..500).
extern int32_t user_figure_x[USER_FIGURE_POINTS];
extern int32_t user_figure_y[USER_FIGURE_POINTS];
extern int32_t user_figure_current_pos;

// Start-up block: the recorder's two tables and the four figure tables, every entry 0.
// Returns 0.
int create_particle_figure_tables();
// Start-up block: the write position back to 0, then figures 1..18 from their embedded
// files "incbin::ParticleSave/part1.par" .. "part18.par", in that order. Returns 0.
int load_particle_figures();

// Loads the figure file at path as figure number index, appending its count points at
// Particle_Figures_XY_WritePos (the pair after them is not read). A path that does not
// open leaves the figure as it was. A figure number outside 1..99 loads nothing. A count
// below 0, a count that does not fit in the tables' remaining room, or a file shorter
// than the pairs it claims gives the figure count 0 and leaves the write position where
// it was. Returns 0.
int Particles_Load_InGame(int index, const std::string& path);

// Replays figure number figure (1..99) around (ox, oy): one spark per point, the point
// recorded at (400, 300) landing on the origin, point k delayed k frames, heading at its
// own replayed y taken as degrees, speed 0.3, no gravity. A figure number outside 1..99,
// an empty figure, or a start and count that do not lie inside the point tables replay
// nothing. Returns 0.
int Particles_Play_Figure_From_Mem(int figure, int ox, int oy, float alpha, int life, int type, float scale);

// Sparks for the points first .. first + count - 1 of the tables xs and ys, as above;
// the caller keeps the range inside the tables.
void play_figure_points(const int32_t* xs, const int32_t* ys, int first, int count, int ox, int oy,
                        float alpha, int life, int type, float scale);

// The figure recorder, which no screen of the game drives.
// Records one point; once 500 are held every further point overwrites entry 500.
// Returns 0.
int Particles_Put_One_Coordinate_To_Table(int x, int y);
// Writes the recorded points to "ParticleSave/part" + n + ".par" in the working folder:
// the count, then count + 1 pairs (the last is the entry the next point would take). A
// file that cannot be written is skipped and an older one stays whole. Returns 0.
int Particles_Save(int n);
// Reads that file back into the recorder: the count and count + 1 pairs. A file that
// cannot be opened, or whose count lies outside 0..500, or that holds fewer than count + 1
// pairs, is refused: the count becomes 0 and the tables stay as they were. Returns 0.
int Particles_Load(int n);
// Replays the recorded points around (ox, oy) as Particles_Play_Figure_From_Mem does, at
// scale 0.7. Returns 0.
int Particles_Play_Figure(int ox, int oy, float alpha, int life, int type);
// The reader behind Particles_Load_InGame, over an open stream, with the same rules.
int particles_load_from(int index, Stream& in);
