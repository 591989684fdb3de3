// The effects folder owns the effects over and around the board: spark particles and the
// particle figures, rainbow rings and swirls, the background clouds and floating lights,
// the dotted curve along the painted path, and the owning list that holds live effect
// objects. It may call the platform layer, read the arena's board and painted path, and
// take its star and dot pictures from startup.
//
// Spark particles: single sparks and star bursts, each spark an object of its own in the
// one list `sparks`.
#pragma once
#include <array>
#include <cstdint>

#include "effects/entity_list.h"
#include "platform/video/image.h"

class TEntity;
using EntityNode = EntityList<TEntity>::Node;

// A list-held effect object. It joins a list with AddLast, which hands the object to
// the list, and leaves it with remove, which destroys it: after remove() the object is
// gone and its caller must return at once.
class TEntity {
public:
    virtual ~TEntity() = default;
    // Takes the entity out of the list it joined (it is destroyed). Returns 0.
    virtual int remove();
    // Appends the entity at the end of list, which takes it, and keeps the node in link.
    // An entity already in a list moves. Returns 0.
    virtual int AddLast(EntityList<TEntity>& list);
    virtual int Update() = 0;

    EntityNode* link = nullptr;  // the node AddLast returned; empty until then
};

// One star spark: waits its delay, fades in, flies (pull down when gravity_on is 1, drag
// on the sideways speed, falls at most 2.5 a frame times its multiplier), spins and pulses,
// and after life_time active frames fades out and removes itself, drawn additively.
class TSpark : public TEntity {
public:
    // One frame: move, fade and draw, or remove itself once faded out. Returns 0.
    int Update() override;
    // A new spark, already appended to `sparks`. type 1..4 is the star picture (any other
    // value star 1); angle in degrees (0 right, 90 down); a delay of 0 or 1 starts the
    // spark on its first update, d > 1 on its d-th, and a negative one at once.
    static TSpark* CreateSpark(float x, float y, int type, float alpha, int gravity, int delay, int life,
                               float angle, float speed, float scale, float spin);

    ImageHandle particle_image = nullptr;  // shared star picture, not owned
    float x = 0, y = 0;                    // centre, screen pixels
    float xs = 0, ys = 0;                  // velocity before the multiplier
    float speed_mul = 0;
    std::array<int32_t, 3> color{};        // kept zero; nothing reads it
    float rot = 0, rots = 0;               // rotation and spin, degrees
    float particleScale = 0;
    int32_t particleColor = 0;             // the type it was made with
    float alpha = 0;                       // own brightness, 0..1
    float real_alpha = 0;                  // strength, multiplies the drawn alpha
    int32_t gravity_on = 0;
    int32_t fade_in = 0;
    int32_t delay_frames = 0;
    int32_t life_time = 0;
    int32_t frame_counter = 0;             // active frames so far
    int32_t kill_frame_counter = 0;        // dying frames so far
};

// Every live spark in creation order; no cap. Sparks leave it only by fading out.
extern EntityList<TEntity> sparks;

// Start-up block: the spark list, empty. Returns 0.
int create_spark_list();

// One spark of star image type (1..4) at (x, y), heading at angle with speed, gravity
// when 1, starting after delay frames, living life frames, drawn at scale, turning spin
// degrees a frame. Returns 0.
int Particle_Start(float x, float y, int type, float alpha, int gravity, int delay, int life,
                   float angle, float speed, float scale, float spin);
// The full star burst at (x, y) of star image type: 14 falling sparks, then 4 fast ones.
// Returns 0.
int Particles_Start_XY(int x, int y, int type);
// The small star burst: 4 falling sparks, then 2 fast ones. Returns 0.
int Particles_Start_XY_2(int x, int y, int type);
// Replays a stored particle figure placed at (x, y); figure 0 picks one of the 18 at
// random and type 0 one of the four star pictures at random (the figure drawn first).
// Returns 0.
int Particle_Play_Random_Figure(int figure, int type, int x, int y);
// Advances and draws every spark; finished sparks remove themselves. Returns 0.
int Particles_Update_Draw();
// Calls Update on every entity of list, first to last. Returns 0.
int UpdateEntities(EntityList<TEntity>& list);
// The number of entities in list.
int ReturnParticleCount(const EntityList<TEntity>& list);
