// The arena_view folder owns the arena's presentation: the block strips and their
// animations, the board drawing, the glow, explosions, flying blocks, shockwave and row
// sweeps, the text sprites and floating numbers, the frames and the fade. It may call the
// platform layer, common's bitmap font, the arena (its tables and trail, read), and effects
// and audio for the sparks and sounds of an explosion.
//
// The arena presentation's start-up steps, each one block of the start-up sequence, in
// the order the sequence runs them:
//   create_floating_number_tables      (counters.h; after the hint tables)
//   create_text_sprite_slots           (text_sprites.h; after the tutorial tip box start)
//   load_colour_streak_pictures_and_slots (colour_streaks.h; after the level tables)
//   load_text_and_back_layer_images    (text_images.h; after the meter images)
//   load_hand_and_block_strips         (block_images.h; after the title caption images)
//   load_board_images                  (below; the end-of-start-up block)
//   create_arena_effect_tables, create_arena_anim_tables (below; among the arena tables)
//   Counter_Effect_Init                (counters.h; right after the font)
#pragma once

// Set 3's last idle strip and the special strips, the current strips pointed at set 1,
// then the glow pictures, the explosion, the cell highlight and the arena frames.
// Returns 0.
int load_board_images();

// The presentation's share of the arena tables, every entry 0, each run in its place
// among the arena rules' tables: the flying-block, shockwave, explosion-sprite and
// outline-tile tables (after the six block tables)... Returns 0.
int create_arena_effect_tables();
// ... and the three block-animation tables (after the trail and fall tables). Returns 0.
int create_arena_anim_tables();
