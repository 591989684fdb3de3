#include "arena_view/arena_view_startup.h"

#include "arena_view/arena_frames.h"
#include "arena_view/block_images.h"
#include "arena_view/board_draw.h"
#include "arena_view/explode_anim.h"
#include "arena_view/glow.h"

int load_board_images() {
    load_last_block_strip_and_special_strips();
    load_glow_images();
    load_explosion_image();
    load_block_select_image();
    load_arena_frame_images();
    return 0;
}
