/*
 * Turns the mouse cell and button into strokes and settles each stroke on release. A frame saves
 * the old cursor, reads and clamps the new one, lets paint_move accept, undo or refuse the move,
 * and only then handles a button change. The painted marks, the trail and the cursor describe the
 * same stroke and must change together: the last trail entry is the cursor cell. A release
 * compares the painted count with the group size taken at the press, then closes and refills the
 * board and clears the marks.
 */
#include "arena/move_rules.h"

#include <cstdlib>

#include "arena/area_bonus.h"
#include "arena/arena_board.h"
#include "arena/arena_group.h"
#include "arena/fall_refill.h"
#include "arena/move_search.h"
#include "arena/progress_meter.h"
#include "arena/score.h"
#include "arena/special_blocks.h"
#include "arena/tasks.h"
#include "arena_view/block_anim.h"
#include "arena_view/counters.h"
#include "arena_view/explode_anim.h"
#include "arena_view/flying_blocks.h"
#include "arena_view/glow.h"
#include "arena_view/shockwave.h"
#include "arena_view/text_sprites.h"
#include "audio/audio.h"
#include "common/game_globals.h"
#include "flow/results.h"
#include "flow/tutorial.h"
#include "platform/input/input.h"

int32_t arenaCursorX = 0, arenaCursorY = 0;
int32_t oldarenaCursorX = 0, oldarenaCursorY = 0;
int32_t mouseButtonDown = 0;
int32_t mouseButtonDownOld = 0;
int32_t mouse_Control_On = 1;
int32_t arenaPaintModeOn = 0;
int32_t arenaPaintColor = 0;
int32_t arenaPaintAreaSize = 0;
int32_t g_blocksExplodedCount = 0;

constexpr int EFFECT_COLUMN_PITCH = 48;    // column pitch of effects placed on cells
constexpr int32_t POINTS_PER_BLOCK = 1000; // times the combo
constexpr int32_t POINTS_PER_AREA_CELL = 10000;
constexpr int PRAISE_VOICE = 2;
constexpr int PRAISE_DELAY = 160;

enum class ButtonEvent { none, press, release };

// One stroke step or step back, while painting.
static void paint_move() {
    const int x = arenaCursorX, y = arenaCursorY;
    bool blocked = arenaGrid[x][y] != arenaPaintColor;
    bool stepped_back = false;
    if (arenaGrid_PaintedArea[x][y] == 1) {
        blocked = true;
        // The last entry is the cell being left, so entry count - 2 is the one before it. With a
        // trail A, B, C, entering B matches entry 1 and takes C back; entering A is refused as
        // already painted.
        if (Trail_Block_Count > 1 && x == Trail_Table_X[Trail_Block_Count - 2] &&
            y == Trail_Table_Y[Trail_Block_Count - 2]) {
            Trail_Delete_BlockPosition(x, y);
            // The old cursor is the cell stepped off, since refused moves never leave the cursor
            // away from the end of the stroke.
            arenaGrid_PaintedArea[oldarenaCursorX][oldarenaCursorY] = 0;
            stepped_back = true;
            Outline_Glow_FadeOut();
            Cursor_Counter_Hide();
            // Only the pressed cell is left, so the stroke ends and that cell is unmarked as well;
            // a later release then finds nothing painted.
            if (Trail_Block_Count == 1) {
                arenaPaintModeOn = 0;
                arenaGrid_PaintedArea[Trail_Table_X[0]][Trail_Table_Y[0]] = 0;
            }
        }
    }
    const bool step = std::abs(x - oldarenaCursorX) + std::abs(y - oldarenaCursorY) == 1;
    if (!step) blocked = true;
    // A refused move puts the cursor back, so the next frame again measures from the end of the
    // stroke. From (2,3) both (4,3) and the diagonal (3,4) are at distance 2 and are refused; a
    // mouse that skips cells has to come back to a neighbour.
    if (blocked && !stepped_back) {
        arenaCursorX = oldarenaCursorX;
        arenaCursorY = oldarenaCursorY;
    }
    if (step && !blocked && !stepped_back) {
        arenaGrid_PaintedArea[x][y] = 1;
        play_sound_ingame_cursormove_painting(0);
        Arena_start_block_anim(x, y, 3);
        Trail_Add_BlockPosition(x, y);
        Arena_start_block_anim(oldarenaCursorX, oldarenaCursorY, x != oldarenaCursorX ? 4 : 5);
        // Covering the whole group only gives feedback here. The explosion waits for the release,
        // and the player can still step back.
        if (Trail_Block_Count == arenaPaintAreaSize) {
            play_sound_ingame(2);
            Start_Painted_Area_Shake_Effect();
            Outline_Glow_FadeIn();
            Cursor_Counter_Set_Value(arenaPaintAreaSize);
        }
    }
}

// The whole painted group of n blocks explodes; (x, y) is the cursor cell.
static void explode_group(int n, int x, int y) {
    const float fx = static_cast<float>(arenaScreenPosX + EFFECT_COLUMN_PITCH * x);
    const float fy = static_cast<float>(arenaScreenPosY + ARENA_CELL_H * y);
    g_blocksExplodedCount = n;
    // The hint search restarts because its results describe the board before this explosion.
    HintPath_Reset_After_Explosion();
    ExplodeArenaPaintedArea();
    Launch_WholeAreaText();
    Arena_Copy_Exploded_Blocks_To_Flying_Blocks_Grid();
    Start_Flying_Blocks();
    play_sound_ingame(1);
    Arena_Explode_Anim_Init_Exploded_Area();
    int s = Arena_Check_If_There_Was_Special_Blocks();
    if (s > 0) Results_Handle_Total_Blocks_Exploded_Add(s);
    // The combo is read before the task check changes it, so a completed task raises the score of
    // the next explosion, not of this one.
    const int32_t c = Ingame_Combo_Counter;
    Results_Handle_Largest_Area(n);
    Results_Handle_Total_Blocks_Exploded_Add(n);
    Results_Handle_Longest_Combo(c);
    const int32_t R = Find_Largest_Square_Area_From_Exploded_Grid(arenaGrid_PaintedArea);
    if (R > 3) {
        Start_Square_Area_Bonus_Effects();
        Counter_Effect_Spawn_Number(R * POINTS_PER_AREA_CELL, fx, fy + 80.0f, 3);
    }
    // R counts here whatever its value, while the bonus effects need R above 3. With n = 6, combo
    // 2 and R = 4 the points are 6 x 2000 + 40000 = 52000.
    const int32_t points = n * (c * POINTS_PER_BLOCK) + R * POINTS_PER_AREA_CELL;
    if (n > 1) {
        Score_Add_Score(points, n);
        Counter_Effect_Spawn_Number(points, fx, fy, 2);
        Results_Handle_Largest_Score(points);
    }
    if (Task_Check_If_Task_Is_Completed(n, arenaPaintColor) == 1) {
        Ingame_Combo_Counter += 1;
        Progress_Bubble_Add(n);
    } else {
        // The combo falls back to 1 and not 0, because it multiplies the block points.
        Ingame_Combo_Counter = 1;
        Ingame_Combo_Give_Special_Block = 0;
    }
    if (n > 1) Counter_Effect_Spawn_Number(n, fx, fy, 3);
    // The sizes build up: 6 gives the small effect, 7 the full one, and 8 or more the full one
    // plus the voice.
    if (n == 6) Start_Shockwave_Effect_And_Rainbow_And_Text_Small(x, y);
    if (n >= 7) Start_Shockwave_Effect_And_Rainbow_And_Text(x, y);
    if (n >= 8) sound_start_timed_event(PRAISE_VOICE, PRAISE_DELAY);
    if (tutorial_active == 1) Put_Text_Boxes_Off();
}

// The button went up over a group of two or more.
static void release_stroke() {
    int wait = FALL_WAIT_NOTHING;
    arenaPaintModeOn = 0;
    Cursor_Counter_Hide();
    // The marks must be counted before Call_After_Explosion clears them. For a group of 5,
    // painting 5 explodes it and waits 60 frames, painting 3 fails with no wait, and 0 explodes
    // nothing and waits 50.
    const int n = CalculateArenaPaintedArea();
    // A release with nothing painted explodes nothing, even before the level's first
    // stroke, when the group size still reads 0.
    if (n > 0 && n == arenaPaintAreaSize) {
        explode_group(n, arenaCursorX, arenaCursorY);
        wait = FALL_WAIT_EXPLOSION;
    } else if (arenaPaintAreaSize > n && n > 0) {
        play_sound_ingame(10);
        wait = FALL_WAIT_FAILED;
        if (tutorial_active == 1) Put_Text_Box_On_Screen(2);
    }
    Call_After_Explosion(wait);
}

int Update_Core_Arena_Logic() {
    // Saved before the mouse is read, because paint_move needs the previous cell to measure the
    // step and to restore the cursor.
    oldarenaCursorX = arenaCursorX;
    oldarenaCursorY = arenaCursorY;
    bool edge = false;
    ButtonEvent event = ButtonEvent::none;
    if (mouse_Control_On == 1) {
        arenaCursorX = mouseCursorX;
        arenaCursorY = mouseCursorY;
        mouseButtonDownOld = mouseButtonDown;
        mouseButtonDown = mouse_down(MOUSE_LEFT) ? 1 : 0;
        // Only a change between two frames is an event, so a held button gives one press. With
        // mouse control off no event arises.
        if (mouseButtonDown != mouseButtonDownOld) {
            edge = true;
            event = mouseButtonDown == 1 ? ButtonEvent::press : ButtonEvent::release;
        }
    }
    // The cursor indexes the board tables below, so a mouse outside the board is held at the
    // nearest edge cell.
    if (arenaCursorX < 0) arenaCursorX = 0;
    if (arenaCursorX > ARENA_WIDTH - 1) arenaCursorX = ARENA_WIDTH - 1;
    if (arenaCursorY < 0) arenaCursorY = 0;
    if (arenaCursorY > ARENA_HEIGHT - 1) arenaCursorY = ARENA_HEIGHT - 1;
    if (arenaCursorX != oldarenaCursorX || arenaCursorY != oldarenaCursorY)
        Arena_start_block_anim(arenaCursorX, arenaCursorY, 3);

    // Painting comes before the button test, so a step made in the frame of the release still
    // counts. A press switches painting on afterwards, and its first step can come in the next
    // frame.
    if (arenaPaintModeOn == 1) {
        paint_move();
        // A step back onto the pressed cell ends the stroke and ignores this frame's edge.
        if (arenaPaintModeOn == 0) edge = false;
    }

    if (edge) {
        const int x = arenaCursorX, y = arenaCursorY;
        // A press or release over a lone block is ignored. A release during a stroke passes, since
        // paint_move keeps the cursor on the stroke's group.
        if (CalcAreaSizeInBlocks(x, y) > 1) {
            if (event == ButtonEvent::press) {
                arenaPaintModeOn = 1;
                arenaPaintColor = arenaGrid[x][y];
                arenaPaintAreaSize = CalcAreaSizeInBlocks(x, y);
                Arena_start_block_anim(x, y, 2);
                AnimAllBlocksInTheArea(x, y);
                // The pressed cell becomes trail entry 0 and is marked as painted, so the count
                // starts at 1 and the first step has a cell to go back to.
                Trail_Init();
                Trail_Add_BlockPosition(x, y);
                arenaGrid_PaintedArea[x][y] = 1;
                play_sound_ingame_cursormove_painting(0);
            } else {
                release_stroke();
            }
        }
    }
    return 0;
}

int Call_After_Explosion(int wait) {
    Outline_Glow_FadeOut();
    // The gaps must close before the refill: filling first would leave no empty cells for the old
    // blocks to fall into.
    AfterExplosion_BlocksFallDown(wait);
    AfterExplosion_GenerateNewBlocksToEmptySpaces();
    // The marks go after failed strokes too, so the next stroke starts on an unpainted board.
    ClearArena_PaintedAreaMap();
    ClearArena_ExplodeColor();
    return 0;
}
