/*
 * Steps the board's opacity and its circling offset by one frame per update, using globals that
 * the start function sets. Fade and wobble are independent: a fade switches itself off at its
 * limit, and a shrinking wobble does so at radius 0, while a growing wobble keeps turning until a
 * mode 1 start replaces it.
 */
#include "arena_view/arena_fade.h"

#include "platform/system/mathdeg.h"

int32_t Arena_Fade_Active = 0;
float Arena_Alpha = 0.0f;
float Arena_Wobble_Radius = 0.0f;
float Arena_Wobble_Radius_Direction = 0.0f;
float Arena_Wobble_SinX = 0.0f;
float Arena_Wobble_SinY = 0.0f;
float Arena_Wobble_OfsX = 0.0f;
float Arena_Wobble_OfsY = 0.0f;

constexpr float FADE_IN_STEP = 0.01f;
constexpr float FADE_OUT_STEP = 0.005f;
constexpr float WOBBLE_START_RADIUS = 100.0f;  // px, at a level start
constexpr float WOBBLE_MAX_RADIUS = 80.0f;     // px, after a cleared level
constexpr float WOBBLE_ANGLE_STEP = 1.2f;      // degrees a frame
constexpr float WOBBLE_SHRINK_STEP = 0.6f;     // px a frame
constexpr float WOBBLE_GROW_STEP = 0.3f;       // px a frame

int Arena_Fade_Wobble_Start(int mode) {
    if (mode == 1) {
        Arena_Alpha = 0.0f;
        Arena_Fade_Active = 1;
        Arena_Wobble_Radius = WOBBLE_START_RADIUS;
        // From 100 px at 0.6 a frame the circle closes in 167 updates, while the alpha needs about
        // 100, so the board is fully visible before it comes to rest.
        Arena_Wobble_Radius_Direction = 1.0f;
    } else if (mode == 2) {
        Arena_Fade_Active = 2;
        Arena_Wobble_Radius = 0.0f;
        Arena_Wobble_Radius_Direction = 2.0f;
    }
    return 0;
}

int Update_Arena_Fade_Wobble() {
    if (Arena_Fade_Active == 1) {
        Arena_Alpha += FADE_IN_STEP;
        if (Arena_Alpha > 1.0f) {
            Arena_Alpha = 1.0f;
            Arena_Fade_Active = 0;
        }
    }
    if (Arena_Fade_Active == 2) {
        Arena_Alpha -= FADE_OUT_STEP;
        if (Arena_Alpha < 0.0f) {
            Arena_Alpha = 0.0f;
            Arena_Fade_Active = 0;
        }
    }
    if (!(Arena_Wobble_Radius_Direction > 0.0f)) return 0;
    // The offsets use the radius as it was before this frame's step. With equal angles, sine
    // against cosine traces a circle, one turn in 300 updates at 1.2 degrees.
    Arena_Wobble_OfsX = Arena_Wobble_Radius * static_cast<float>(sin_deg(Arena_Wobble_SinX));
    Arena_Wobble_OfsY = Arena_Wobble_Radius * static_cast<float>(cos_deg(Arena_Wobble_SinY));
    Arena_Wobble_SinX += WOBBLE_ANGLE_STEP;
    Arena_Wobble_SinY += WOBBLE_ANGLE_STEP;
    // An exact float comparison is enough here because the direction is a state code, assigned as
    // 0, 1 or 2 and not computed.
    if (Arena_Wobble_Radius_Direction == 1.0f) {
        Arena_Wobble_Radius -= WOBBLE_SHRINK_STEP;
        if (Arena_Wobble_Radius < 0.0f) {
            Arena_Wobble_Radius = 0.0f;
            Arena_Wobble_Radius_Direction = 0.0f;
        }
    }
    if (Arena_Wobble_Radius_Direction == 2.0f) {
        Arena_Wobble_Radius += WOBBLE_GROW_STEP;
        if (Arena_Wobble_Radius > WOBBLE_MAX_RADIUS) Arena_Wobble_Radius = WOBBLE_MAX_RADIUS;
    }
    return 0;
}
