// The arena presentation's start-up steps, each one block of the start-up sequence, in
// the order the sequence runs them:
//   create_floating_number_tables      (counters.h; after the hint tables)
//   create_text_sprite_slots           (text_sprites.h; after the tutorial tip box start)
//   load_colour_streak_pictures_and_slots (colour_streaks.h; after the level tables)
//   load_text_and_back_layer_images    (text_images.h; after the meter images)
//   load_hand_and_block_strips         (block_images.h; after the title caption images)
//   load_board_images                  (below; the end-of-start-up block)
//   Counter_Effect_Init                (counters.h; right after the font)
#pragma once

// Set 3's last idle strip and the special strips, the current strips pointed at set 1,
// then the glow pictures, the explosion, the cell highlight and the arena frames.
// Returns 0.
int load_board_images();
