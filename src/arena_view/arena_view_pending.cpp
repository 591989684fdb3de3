// Do-nothing stand-ins for arena presentation entry points that are not built yet.
#include "arena/score.h"
#include "arena_view/explode_anim.h"
#include "arena_view/flying_blocks.h"
#include "arena_view/shockwave.h"

int Arena_Explode_Anim_Update() { return 0; }
int Start_Flying_Blocks() { return 0; }
int Start_Shockwave_Effect_And_Rainbow_And_Text(int, int) { return 0; }
int Start_Shockwave_Effect_And_Rainbow_And_Text_Small(int, int) { return 0; }
// Until the effects are built, only the award's points are kept.
int Start_Glint_Block_Effect(int, int, int points) {
    Score_Add_Score(points, 0);
    return 0;
}

#include "arena_view/text_sprites.h"

int Texts_Put_Text_On_Screen(int, int, int, int, float, int) { return 0; }
int Launch_WholeAreaText() { return 0; }

#include "arena_view/block_images.h"
#include "arena_view/counters.h"
#include "arena_view/glow.h"

int Counter_Effect_Spawn_Number(int, float, float, int) { return 0; }
int Cursor_Counter_Set_Value(int) { return 0; }
int Cursor_Counter_Hide() { return 0; }
int Outline_Glow_FadeIn() { return 0; }
int Outline_Glow_FadeOut() { return 0; }
int Init_Block_Color_Set(int) { return 0; }
