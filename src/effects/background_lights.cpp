// The floating lights over the left of the game screen.
#include <cstring>

#include "effects/clouds.h"
#include "platform/system/chance.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"

ImageHandle BgParticleImage_01 = nullptr;
float BG_Particle_FloatX[BG_PARTICLE_ENTRIES];
float BG_Particle_FloatY[BG_PARTICLE_ENTRIES];
float BG_Particle_FloatYSpeed[BG_PARTICLE_ENTRIES];
float BG_Particle_SinIndex = 0.0f;

constexpr float LIGHTS_ORIGIN_X = 50.0f;     // left edge of the lights' band
constexpr float LIGHTS_ORIGIN_Y = 600.0f;    // y offsets count from the bottom edge
constexpr float LIGHT_PHASE_APART = 10.0f;   // degrees between neighbouring lights
constexpr float LIGHT_PHASE_STEP = 0.6f;     // degrees a frame
constexpr float LIGHT_SWAY = 24.0f;          // px to each side
constexpr float LIGHT_TOP = -650.0f;         // above this offset a light starts again
constexpr float LIGHT_RESTART = 20.0f;       // just below the bottom edge

int load_background_light_image() {
    BgParticleImage_01 = load_image("incbin::gfx/bg/particles/BgParticle01.png", IMAGE_FILTERED);
    return 0;
}

// With zeroed tables all lights share one offset and have no speed, so BG_Particle_Init has to
// follow before they spread out and rise.
int create_background_light_tables() {
    std::memset(BG_Particle_FloatX, 0, sizeof BG_Particle_FloatX);
    std::memset(BG_Particle_FloatY, 0, sizeof BG_Particle_FloatY);
    std::memset(BG_Particle_FloatYSpeed, 0, sizeof BG_Particle_FloatYSpeed);
    return 0;
}

int BG_Particle_Init() {
    for (int i = 0; i < BG_PARTICLE_ENTRIES; ++i) {
        // Heights are drawn from the whole 600 pixels above the bottom edge, so the lights already
        // fill the band on the first frame.
        BG_Particle_FloatY[i] = static_cast<float>(rand_int(-600, 0));
        BG_Particle_FloatX[i] = static_cast<float>(rand_int(0, 300));
        BG_Particle_FloatYSpeed[i] = rand_float(0.1f, 0.3f);
    }
    return 0;
}

int BG_Particle_Draw() {
    for (int i = 0; i < BG_PARTICLES_DRAWN; ++i)
        BG_Particle_Draw_One_Line(i, LIGHTS_ORIGIN_X, LIGHTS_ORIGIN_Y,
                                  BG_Particle_SinIndex + LIGHT_PHASE_APART * static_cast<float>(i));
    // The common phase moves once a frame, after all lights have used it. At 0.6 degrees a full
    // cycle takes 600 frames, and lights 36 apart move in step because their phases differ by 360
    // degrees.
    BG_Particle_SinIndex = BG_Particle_SinIndex + LIGHT_PHASE_STEP;
    return 0;
}

int BG_Particle_Draw_One_Line(int i, float ox, float oy, float p) {
    if (i < 0 || i >= BG_PARTICLE_ENTRIES) return 0;
    const float s = static_cast<float>(sin_deg(p));
    set_blend(Blend::additive);
    // One sine drives brightness, size and sway together: alpha runs from 0.1 to 0.5 and scale
    // from 0.3 to 0.9, so a light is brightest and largest at the right end of its sway.
    set_alpha(0.3f + 0.2f * s);
    set_rotation(50.0f * static_cast<float>(sin_deg(p + 90.0f)));
    set_scale(0.6f + 0.3f * s, 0.6f + 0.3f * s);
    draw_image(BgParticleImage_01, ox + BG_Particle_FloatX[i] + LIGHT_SWAY * s, oy + BG_Particle_FloatY[i]);
    BG_Particle_FloatY[i] = BG_Particle_FloatY[i] - BG_Particle_FloatYSpeed[i];
    // Only the height is reset; the light keeps its column and speed. The climb from 20 to -650 is
    // 670 pixels, about 2,230 frames at speed 0.3.
    if (BG_Particle_FloatY[i] < LIGHT_TOP) BG_Particle_FloatY[i] = LIGHT_RESTART;
    return 0;
}
