// Do-nothing stand-ins for arena presentation entry points that are not built yet.
#include "arena_view/explode_anim.h"
#include "arena_view/flying_blocks.h"
#include "arena_view/shockwave.h"

int Arena_Explode_Anim_Update() { return 0; }
int Start_Flying_Blocks() { return 0; }
int Start_Shockwave_Effect_And_Rainbow_And_Text(int, int) { return 0; }
int Start_Shockwave_Effect_And_Rainbow_And_Text_Small(int, int) { return 0; }
int Start_Glint_Block_Effect(int, int, int) { return 0; }

#include "arena_view/text_sprites.h"

int Texts_Put_Text_On_Screen(int, int, int, int, float, int) { return 0; }
int Launch_WholeAreaText() { return 0; }
