// Test set-up for the visual effects on the recorder: every picture the effects draw gets
// a small stand-in named after its real file, so the recorded calls can be told apart.
#pragma once
#include <string>
#include <vector>

#include "effects/clouds.h"
#include "effects/particles.h"
#include "effects/rainbows.h"
#include "platform/system/chance.h"
#include "platform/video/display.h"
#include "platform/video/image.h"
#include "platform/video/recorder.h"
#include "startup/star_images.h"
#include "startup/trail_dot_image.h"
#include "support/headless.h"

inline ImageHandle effect_picture(const std::string& name) {
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    return make_image(4, 4, px, true, IMAGE_FILTERED, name);
}

inline void install_effect_pictures() {
    set_auto_center_handles(true);
    particle_star_1_Image = effect_picture("gfx/particle_star_1.png");
    particle_star_2_Image = effect_picture("gfx/particle_star_2.png");
    particle_star_3_Image = effect_picture("gfx/particle_star_3.png");
    particle_star_4_Image = effect_picture("gfx/particle_star_4.png");
    dot1Image = effect_picture("gfx/trailparticle.png");
    rainbow1281Image = effect_picture("gfxrainbow/rainbow128.png");
    rainbow1282Image = effect_picture("gfxrainbow/rainbow128_red.png");
    rainbow1283Image = effect_picture("gfxrainbow/rainbow128_green.png");
    rainbow1284Image = effect_picture("gfxrainbow/rainbow128_blue.png");
    rainbow641Image = effect_picture("gfxrainbow/rainbow64_trail.png");
    rainbow1285Image = effect_picture("gfxrainbow/rainbow128_shockwave.png");
    rainbow1286Image = effect_picture("gfxrainbow/rainbow128_glint.png");
    ImageHandle* layers[5][3] = {
        {&CloudLayerImage_01_Set1, &CloudLayerImage_02_Set1, &CloudLayerImage_03_Set1},
        {&CloudLayerImage_01_Set2, &CloudLayerImage_02_Set2, &CloudLayerImage_03_Set2},
        {&CloudLayerImage_01_Set3, &CloudLayerImage_02_Set3, &CloudLayerImage_03_Set3},
        {&CloudLayerImage_01_Set4, &CloudLayerImage_02_Set4, &CloudLayerImage_03_Set4},
        {&CloudLayerImage_01_Set5, &CloudLayerImage_02_Set5, &CloudLayerImage_03_Set5}};
    for (int f = 0; f < 5; ++f)
        for (int l = 0; l < 3; ++l)
            *layers[f][l] = effect_picture("gfx/bg/clouds/0" + std::to_string(f + 1) + "/cloudlayer0" +
                                           std::to_string(l + 1) + ".png");
    CloudLayerImage_01 = CloudLayerImage_01_Set1;
    CloudLayerImage_02 = CloudLayerImage_02_Set1;
    CloudLayerImage_03 = CloudLayerImage_03_Set1;
    BgParticleImage_01 = effect_picture("gfx/bg/particles/BgParticle01.png");
}

// The recorder with the stand-in pictures, both effect lists empty, the generator seeded.
inline void start_effects_test(int seed = 1234) {
    start_headless();
    sparks.clear();
    rainbows.clear();
    install_effect_pictures();
    seed_random(seed);
}

// The image calls made since the last presented frame whose path ends with suffix (every
// image call for an empty suffix).
inline std::vector<DrawCall> calls_of(const std::string& suffix = "") {
    std::vector<DrawCall> out;
    for (const DrawCall& c : recorder_pending_calls()) {
        if (c.kind != DrawCall::image_call) continue;
        if (c.path.size() >= suffix.size() &&
            c.path.compare(c.path.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(c);
    }
    return out;
}

// The sparks in the list, oldest first.
inline std::vector<TSpark*> spark_objects() {
    std::vector<TSpark*> out;
    sparks.walk([&](TEntity& e) { out.push_back(static_cast<TSpark*>(&e)); });
    return out;
}

inline std::vector<TRainbow*> rainbow_objects() {
    std::vector<TRainbow*> out;
    rainbows.walk([&](TEntityRainbow& e) { out.push_back(static_cast<TRainbow*>(&e)); });
    return out;
}
