/*
 * Creates star sparks, then moves, fades and draws them in a single pass per frame. Particle_Start
 * and the bursts go through TSpark::CreateSpark, which appends each spark to the shared list;
 * Particles_Update_Draw walks that list and calls Update on each entry. The list owns its sparks,
 * and a spark that has faded out destroys itself through remove in the middle of the walk.
 */
#include "effects/particles.h"

#include "platform/system/chance.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"
#include "startup/star_images.h"

EntityList<TEntity> sparks;

constexpr float SPARK_GRAVITY = 0.03f;        // added to the fall speed each frame
constexpr float SPARK_FALL_LIMIT = 2.5f;      // fall speed cap, before the multiplier
constexpr float SPARK_DRAG = 0.99f;           // sideways speed kept each frame
constexpr float SPARK_FADE_IN_STEP = 0.1f;
constexpr float SPARK_FADE_OUT_STEP = 0.01f;
constexpr int SPARK_GROW_AFTER = 50;          // dying frames before it starts to grow
constexpr float SPARK_GROW_STEP = 0.01f;
constexpr float SPARK_DYING_SPEED_UP = 0.03f;
constexpr float SPARK_DYING_SPEED_MAX = 2.0f;
constexpr float SPARK_PULSE = 0.3f;           // size and brightness pulse depth
constexpr float SPARK_PULSE_RATE = 4.0f;      // pulse degrees per active frame

// ---------------------------------------------------------------------------
// The entity base: joining and leaving a list
// ---------------------------------------------------------------------------
int TEntity::remove() {
    // An entity that is in no list has a null link and is not destroyed. After unlink only the
    // constant return may follow, since the members are gone.
    if (link) link->owner->unlink(link);  // destroys this entity
    return 0;
}

int TEntity::AddLast(EntityList<TEntity>& list) {
    // detach is used rather than unlink because the object must stay alive to be appended again.
    if (link) link->owner->detach(link);
    link = list.append(this);
    return 0;
}

// ---------------------------------------------------------------------------
// One spark
// ---------------------------------------------------------------------------
static ImageHandle star_image(int type) {
    switch (type) {
        case 2: return particle_star_2_Image;
        case 3: return particle_star_3_Image;
        case 4: return particle_star_4_Image;
        default: return particle_star_1_Image;
    }
}

TSpark* TSpark::CreateSpark(float x, float y, int type, float alpha, int gravity, int delay, int life,
                            float angle, float speed, float scale, float spin) {
    // AddLast hands the new spark to the list, so the returned pointer is borrowed and is valid
    // only until the spark removes itself.
    TSpark* s = new TSpark;
    s->particle_image = star_image(type);
    s->x = x;
    s->y = y;
    // The direction has length 1 and the speed is kept apart in speed_mul. An angle of 90 gives
    // about (0, 1), straight down the screen.
    s->xs = static_cast<float>(cos_deg(angle));
    s->ys = static_cast<float>(sin_deg(angle));
    s->speed_mul = speed;
    s->alpha = 0.0f;
    s->real_alpha = alpha;
    s->fade_in = 1;
    s->rot = static_cast<float>(rand_int(0, 360));
    s->rots = spin;
    s->gravity_on = gravity;
    s->frame_counter = 0;
    s->kill_frame_counter = 0;
    s->delay_frames = delay;
    s->life_time = life;
    s->particleScale = scale;
    s->particleColor = type;
    s->AddLast(sparks);
    return s;
}

int TSpark::Update() {
    // A negative delay counts as none.
    if (delay_frames > 0) {
        // The update that brings the delay to 0 goes on to move and draw: with a delay of 3, two
        // updates return here and the third starts the spark.
        delay_frames--;
        if (delay_frames != 0) return 0;
    }
    if (gravity_on == 1) ys += SPARK_GRAVITY;
    // The cap holds with or without gravity and limits only downward speed; upward speed is
    // negative and passes unchanged.
    if (ys > SPARK_FALL_LIMIT) ys = SPARK_FALL_LIMIT;
    // About 70 active frames halve the sideways speed.
    xs = xs * SPARK_DRAG;
    x += xs * speed_mul;
    y += ys * speed_mul;
    rot += rots;
    frame_counter++;
    // The fade-in takes about ten active frames. It does not stop the dying branch below, so a
    // spark with a very short life gains and loses brightness in the same frame.
    if (fade_in == 1) {
        alpha += SPARK_FADE_IN_STEP;
        if (alpha > 1.0f) {
            alpha = 1.0f;
            fade_in = 0;
        }
    }
    // With a life of 50, dying starts on active frame 51. From full brightness it takes about 100
    // more frames for alpha to fall below 0.
    if (frame_counter > life_time) {
        kill_frame_counter++;
        alpha -= SPARK_FADE_OUT_STEP;
        if (kill_frame_counter > SPARK_GROW_AFTER) particleScale += SPARK_GROW_STEP;
        // A figure spark at 0.3 climbs to the cap of 2 in 57 dying frames, while a burst spark at
        // 5 or more drops to 2 on its first.
        speed_mul += SPARK_DYING_SPEED_UP;
        if (speed_mul > SPARK_DYING_SPEED_MAX) speed_mul = SPARK_DYING_SPEED_MAX;
        if (alpha < 0.0f) {
            remove();  // this spark is gone now
            // Returning here keeps the drawing code below from reading a destroyed spark.
            return 0;
        }
    }
    set_blend(Blend::additive);
    // At 4 degrees a frame one pulse lasts 90 active frames, and the size swings between 0.7 and
    // 1.3 times particleScale.
    const float p = static_cast<float>(sin_deg(SPARK_PULSE_RATE * static_cast<float>(frame_counter)));
    const float s = particleScale * (1.0f + SPARK_PULSE * p);
    set_scale(s, s);
    set_rotation(rot);
    set_alpha((alpha + SPARK_PULSE * p) * real_alpha);
    draw_image(particle_image, x, y);
    return 0;
}

// ---------------------------------------------------------------------------
// Starting sparks
// ---------------------------------------------------------------------------
int create_spark_list() {
    sparks.clear();
    return 0;
}

int Particle_Start(float x, float y, int type, float alpha, int gravity, int delay, int life, float angle,
                   float speed, float scale, float spin) {
    TSpark::CreateSpark(x, y, type, alpha, gravity, delay, life, angle, speed, scale, spin);
    return 0;
}

// A burst: `falling` sparks under gravity, the first half thrown left and the rest right,
// then `fast` sparks without gravity, likewise. Each spark draws its angle, then its speed.
static void burst(int x, int y, int type, int falling, int fast) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    for (int i = 1; i <= falling; ++i) {
        const float r = rand_float(0.0f, 1.0f);
        // The left half covers -200 to -120 degrees and the right half -70 to 10, so both fans
        // point mostly upward and gravity bends them down.
        const float angle = i <= falling / 2 ? r * 80.0f - 200.0f : r * 80.0f - 70.0f;
        const float speed = rand_float(0.0f, 1.0f) * 4.0f + 0.3f;
        Particle_Start(fx, fy, type, 0.68f, 1, 0, 50, angle, speed, 0.7f, 2.0f);
    }
    for (int i = 1; i <= fast; ++i) {
        const float r = rand_float(0.0f, 1.0f);
        // The fast sparks stay within 15 degrees of horizontal, around -180 for left and 0 for
        // right.
        const float angle = i <= fast / 2 ? r * 30.0f - 195.0f : r * 30.0f - 15.0f;
        const float speed = rand_float(0.0f, 1.0f) * 3.0f + 5.0f;
        Particle_Start(fx, fy, type, 0.34f, 0, 0, 30, angle, speed, 1.3f, 1.0f);
    }
}

int Particles_Start_XY(int x, int y, int type) {
    burst(x, y, type, 14, 4);
    return 0;
}

int Particles_Start_XY_2(int x, int y, int type) {
    burst(x, y, type, 4, 2);
    return 0;
}

// ---------------------------------------------------------------------------
// The list walk
// ---------------------------------------------------------------------------
int UpdateEntities(EntityList<TEntity>& list) {
    // Update may destroy the entity it was called on, so the callback must not touch e afterwards.
    list.walk([](TEntity& e) { e.Update(); });
    return 0;
}

// Sparks still waiting out their delay are counted too, since they join the list when created.
int ReturnParticleCount(const EntityList<TEntity>& list) { return list.count(); }

// Call it once per drawn frame: a second call would also age and move the sparks twice.
int Particles_Update_Draw() { return UpdateEntities(sparks); }
