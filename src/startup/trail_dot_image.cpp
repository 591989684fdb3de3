/*
 * Loads the dot picture into its global handle, null until then.
 */
#include "startup/trail_dot_image.h"

ImageHandle dot1Image = nullptr;

void load_trail_dot_image() {
    set_auto_center_handles(true);
    dot1Image = load_image("incbin::gfx/trailparticle.png", IMAGE_DEFAULT);
}
