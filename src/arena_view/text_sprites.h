// Text sprites: picture captions over the arena, up to 30 at once in a fixed slot table.
// A caption fades in while it turns slowly clockwise and grows, sharpens from its blurred
// picture into the sharp one, holds for its lifetime, then fades out blurring again and
// frees its slot. Nothing clears the slots but their own fade-out.
#pragma once
#include <cstdint>

constexpr int TEXT_SLOTS = 30;  // text-sprite slots

extern int32_t Texts_Active[TEXT_SLOTS];                     // 1 while the slot is in use
extern int32_t Texts_On_Screen_Textnum[TEXT_SLOTS];          // caption kind 1..9
extern int32_t Texts_On_Screen_Counter[TEXT_SLOTS];          // frames run after the delay
extern int32_t Texts_On_Screen_HowLongOnScreen[TEXT_SLOTS];  // counter after which it fades
extern float Texts_On_Screen_Alpha[TEXT_SLOTS];              // 0..1
extern float Texts_On_Screen_Rot[TEXT_SLOTS];                // degrees, clockwise
extern float Texts_On_Screen_Scale[TEXT_SLOTS];
extern float Texts_On_Screen_Scale_Speed[TEXT_SLOTS];        // scale added a running frame
extern int32_t Texts_On_Screen_Spawn_Delay[TEXT_SLOTS];      // counted down every update
extern float Texts_On_Screen_Blur[TEXT_SLOTS];               // 1 blurred only .. 0 sharp only
extern float Texts_On_Screen_X[TEXT_SLOTS];                  // centre of both pictures
extern float Texts_On_Screen_Y[TEXT_SLOTS];

// Start-up step: the twelve slot tables, every entry 0 (every slot free). Returns 0.
int create_text_sprite_slots();

// Starts caption kind (1 excellent, 2 special block earned, 3 combo, 4 level cleared,
// 5 failed, 6 level goal reached, 7 area bonus, 8 level caption, 9 no more moves) centred
// at (x, y) in the lowest free slot: after delay frames, growing scaleSpeed a frame,
// fading out once its counter passes lifetime. No free slot: dropped. Returns 0.
int Texts_Put_Text_On_Screen(int kind, int x, int y, int lifetime, float scaleSpeed, int delay);
// One frame of every slot in use. Returns 0.
int Texts_Update_All_Texts();
// Draws every slot in use in slot order (a kind outside 1..9 draws nothing). Leaves the
// drawing state as the last slot set it. Returns 0.
int Texts_Draw_All_Texts();
// Called by the rules on every explosion; starts nothing and draws nothing. Returns 0.
int Launch_WholeAreaText();
