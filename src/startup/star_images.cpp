/*
 * Fills the four global star handles, which are null until load_star_images runs.
 */
#include "startup/star_images.h"

ImageHandle particle_star_1_Image = nullptr;
ImageHandle particle_star_2_Image = nullptr;
ImageHandle particle_star_3_Image = nullptr;
ImageHandle particle_star_4_Image = nullptr;

void load_star_images() {
    // Set again here, so that centring the stars does not depend on an earlier block.
    set_auto_center_handles(true);
    particle_star_1_Image = load_image("incbin::gfx/particle_star_1.png", IMAGE_DEFAULT);
    particle_star_2_Image = load_image("incbin::gfx/particle_star_2.png", IMAGE_DEFAULT);
    particle_star_3_Image = load_image("incbin::gfx/particle_star_3.png", IMAGE_DEFAULT);
    particle_star_4_Image = load_image("incbin::gfx/particle_star_4.png", IMAGE_DEFAULT);
}
