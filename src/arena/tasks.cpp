/*
 * Runs the task queue, in which slot 0 is the task to meet now and slot 1 the one after it. An
 * exploded group is checked against slot 0; a match moves the queue on, starts the icon wobble and
 * counts toward a special block, which is passed to the refill code as a colour for its next drop.
 * The drawing routines also advance their own animations, so their speed follows the number of
 * draws. The queue has to be filled before groups are checked or tasks drawn.
 */
#include "arena/tasks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "arena/arena_board.h"
#include "arena/fall_refill.h"
#include "arena/score.h"
#include "arena_view/block_images.h"
#include "arena_view/text_sprites.h"
#include "common/easing.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "effects/rainbows.h"
#include "platform/system/chance.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"

int32_t Task_HowManyBlocksNeeded[TASK_QUEUE_SIZE];
int32_t Task_BlockType[TASK_QUEUE_SIZE];

int32_t Ingame_Combo_Counter = 1;
int32_t Ingame_Combo_Give_Special_Block = 0;

int32_t Task_Block_Icon_Frame = 0;
int32_t Task_Block_Icon_Frame_Direction = 0;
float task_block_scale = 0.0f;
float task_block_scale_targ = 0.0f;
float task_block_wobble = 0.0f;
int32_t task_block_counter = 0;

float Combo_Rot = 0.0f, Combo_Scale_Cur = 0.0f, Combo_Scale_Targ = 0.0f, Combo_Alpha_Cur = 0.0f,
      Combo_Alpha_Targ = 0.0f;

// The floating task icon, which the game does not call.
static int32_t task_floating_on = 0;       // 1 while it shows
static float task_floating_x = 0.0f;       // its position
static float task_floating_y = 0.0f;
static float task_floating_speed = 0.0f;   // rising speed, px per frame
static float task_floating_alpha = 0.0f;
static int32_t task_floating_frames = 0;   // frames since its start
static int32_t task_floating_colour = 0;
static int32_t task_floating_count = 0;

constexpr float TASK_WOBBLE_AMPLITUDE = 0.12f;  // target amplitude of a wobble
constexpr int TASK_WOBBLE_FRAMES = 100;         // drawn frames a wobble holds its target
constexpr int TASK_ICON_LAST_CELL = 29;         // last idle cell of the block strip

int Task_Init_Table_Init_Ingame() {
    for (int i = 0; i < TASK_QUEUE_SIZE; ++i) {
        Task_HowManyBlocksNeeded[i] = rand_int(DIFFICULTY_TASK_MIN, DIFFICULTY_TASK_MAX);
        Task_BlockType[i] = rand_int(1, ingame_Block_Colors);
    }
    return 0;
}

int Task_Init_Table() {
    // Slot 1 must be copied down before it is drawn anew, or the upcoming task the player has seen
    // would be lost.
    Task_HowManyBlocksNeeded[0] = Task_HowManyBlocksNeeded[1];
    Task_BlockType[0] = Task_BlockType[1];
    Task_HowManyBlocksNeeded[1] = rand_int(DIFFICULTY_TASK_MIN, DIFFICULTY_TASK_MAX);
    Task_BlockType[1] = rand_int(1, ingame_Block_Colors);
    return 0;
}

int Task_Check_If_Task_Is_Completed(int blocks, int colour) {
    // A group larger than needed also meets the task, but the colour must match exactly.
    if (blocks < Task_HowManyBlocksNeeded[0] || colour != Task_BlockType[0]) return 0;
    // This already replaces slot 0 with the next task, so the code below uses the colour argument,
    // which is still that of the completed task.
    Task_Completed(blocks, colour);
    Ingame_Combo_Give_Special_Block += 1;
    // With a setting of 3, the third completed task earns a special block and the count starts
    // again from 0.
    if (Ingame_Combo_Give_Special_Block == DIFFICULTY_SPECIAL_BLOCK_EVERY) {
        Ingame_Combo_Give_Special_Block = 0;
        Add_Special_Block_After_Combo(colour);
        Texts_Put_Text_On_Screen(2, arenaScreenPosX + 170, arenaScreenPosY + 10, 100, 0.002f, 0);
    }
    return 1;
}

int Task_Completed(int blocks, int) {
    Rainbow_Start_Preset(rand_int(1, 6), 200, 180);
    Task_Init_Table();
    if (blocks >= 5) Texts_Put_Text_On_Screen(1, arenaScreenPosX + 185, arenaScreenPosY + 170, 110, 0.002f, 0);
    // Sets only the target; the amplitude grows toward it as slot 0 is drawn, so the wobble swells
    // in instead of jumping.
    task_block_scale_targ = TASK_WOBBLE_AMPLITUDE;
    task_block_counter = TASK_WOBBLE_FRAMES;
    return 0;
}

int Add_Special_Block_After_Combo(int colour) {
    Special_Block_From_Next_Drop = colour;
    return 0;
}

int Task_Get_Current_Color() { return Task_BlockType[0]; }

int Task_Draw_Tasks_On_The_Screen(float x, float y, int showCount, float scale, int slot, float alpha) {
    bool count_shown = false;
    // The number comes from slot 0 whichever slot is drawn, and needs of 1 or 2 are shown by the
    // icon alone. Since the digits start 24 to the right of the position given, a single digit is
    // centred at x - 20, and the icon moves from x + 7 to x + 15 to make room.
    if (showCount == 1 && Task_HowManyBlocksNeeded[0] > 2) {
        Font_Draw_Numbers(static_cast<int>(x - 44.0f), static_cast<int>(y), Task_HowManyBlocksNeeded[0], 1.0f);
        count_shown = true;
    }
    float icon_x = slot == 1 ? x + 20.0f : (count_shown ? x + 15.0f : x + 7.0f);
    // The wobble belongs to the current task, so drawing slot 1 does not advance it. At 6 degrees
    // a draw one swing takes 60 draws and changes the scale by at most 12 percent either way.
    if (slot == 0) {
        task_block_scale = Lerp(task_block_scale, task_block_scale_targ, 0.05f);
        if (task_block_scale > 0.0f) {
            scale *= 1.0f + task_block_scale * static_cast<float>(sin_deg(task_block_wobble));
            task_block_wobble += 6.0f;
        }
        if (task_block_counter > 0) {
            task_block_counter--;
            if (task_block_counter == 0) task_block_scale_targ = 0.0f;
        }
    }
    int colour = (slot >= 0 && slot < TASK_QUEUE_SIZE) ? Task_BlockType[slot] : 0;
    // Set after the number, because drawing digits leaves additive blend and a rocked rotation
    // behind.
    set_blend(Blend::alpha);
    set_alpha(alpha);
    set_rotation(0.0f);
    set_scale(scale, scale);
    draw_image(current_block_strip(colour), icon_x, y, Task_Block_Icon_Frame);
    return 0;
}

int Task_Update_Block_Anim() {
    if (Task_Block_Icon_Frame_Direction == 0) {
        Task_Block_Icon_Frame++;
        if (Task_Block_Icon_Frame > TASK_ICON_LAST_CELL) Task_Block_Icon_Frame_Direction = 1;
    }
    // A separate test, not an else, so the step to 30 is taken back to 29 in the same call. The
    // frame stays within 0 to 29 between calls, with 29 held for two of them.
    if (Task_Block_Icon_Frame_Direction == 1) {
        Task_Block_Icon_Frame--;
        if (Task_Block_Icon_Frame <= 0) Task_Block_Icon_Frame_Direction = 0;
    }
    return 0;
}

int Draw_Score_Multiplier(float x, float y) {
    set_blend(Blend::additive);
    set_rotation(Combo_Rot);
    set_scale(Combo_Scale_Cur, Combo_Scale_Cur);
    set_alpha(Combo_Alpha_Cur);
    draw_image(rainbow1281Image, x - 4.0f, y, 0);
    Combo_Rot += 1.3f;
    Combo_Scale_Cur = Lerp(Combo_Scale_Cur, Combo_Scale_Targ, 0.06f);
    Combo_Alpha_Cur = Lerp(Combo_Alpha_Cur, Combo_Alpha_Targ, 0.13f);
    if (Ingame_Combo_Counter >= 2) {
        PngFont::DrawString(static_cast<int>(x), static_cast<int>(y), "X " + std::to_string(Ingame_Combo_Counter),
                            1, -1, 1, 0.4f);
    }
    // The label appears from combo 2 and the glow from combo 3, with scale 0.5 and opacity 0.3.
    // Both targets reach their caps, 1.0 and 0.8, at combo 8. Combo 2 leaves the targets as they
    // were, and below 2 the glow eases away.
    if (Ingame_Combo_Counter >= 3) {
        Combo_Scale_Targ = std::min(0.2f + 0.1f * static_cast<float>(Ingame_Combo_Counter), 1.0f);
        Combo_Alpha_Targ = std::min(0.1f * static_cast<float>(Ingame_Combo_Counter), 0.8f);
    }
    if (Ingame_Combo_Counter < 2) {
        Combo_Scale_Targ = 0.0f;
        Combo_Alpha_Targ = 0.0f;
    }
    return 0;
}

int Init_Combo_Counter() {
    // Clears only the glow behind the multiplier; the combo count itself is not touched.
    Combo_Rot = Combo_Scale_Cur = Combo_Scale_Targ = Combo_Alpha_Cur = Combo_Alpha_Targ = 0.0f;
    return 0;
}

int Task_Floating_Init(int x, int y, int colour, int count) {
    task_floating_x = static_cast<float>(x);
    task_floating_y = static_cast<float>(y);
    task_floating_speed = 0.4f;
    task_floating_alpha = 0.0f;
    task_floating_frames = 0;
    task_floating_colour = colour;
    task_floating_count = count;
    task_floating_on = 1;
    return 0;
}

int Task_Floating_Draw() {
    if (task_floating_on != 1) return 0;
    // The position is taken before the move, so the first draw appears exactly where the icon was
    // placed.
    int px = static_cast<int>(task_floating_x), py = static_cast<int>(task_floating_y);
    task_floating_y -= task_floating_speed;
    task_floating_speed = std::min(task_floating_speed + 0.01f, 1.0f);
    task_floating_frames++;
    if (task_floating_frames > 400) task_floating_on = 0;
    // Full opacity is reached after about 50 draws. The fade starts on draw 231 and needs about
    // 143 draws, so the icon has vanished before draw 401 switches it off.
    if (task_floating_frames < 100) task_floating_alpha += 0.02f;
    if (task_floating_frames > 230) task_floating_alpha -= 0.007f;
    task_floating_alpha = std::clamp(task_floating_alpha, 0.0f, 1.0f);
    set_blend(Blend::alpha);
    set_alpha(task_floating_alpha);
    set_scale(1.0f, 1.0f);
    set_rotation(0.0f);
    draw_image(current_block_strip(task_floating_colour), static_cast<float>(px + 20),
               static_cast<float>(py), Task_Block_Icon_Frame);
    Font_Draw_Numbers(px - 60, py, task_floating_count, task_floating_alpha);
    return 0;
}

int create_task_tables() {
    // Leaves each slot with colour 0 and a need of 0, so Task_Init_Table_Init_Ingame has to run
    // before the tasks mean anything.
    std::memset(Task_HowManyBlocksNeeded, 0, sizeof Task_HowManyBlocksNeeded);
    std::memset(Task_BlockType, 0, sizeof Task_BlockType);
    return 0;
}
