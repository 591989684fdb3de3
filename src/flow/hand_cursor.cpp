/*
 * Trails the mouse with a drawn hand and steps the hand's cell once per draw call. The press and
 * release calls just set a direction; MouseCursor_Draw moves both the cell and the eased point, so
 * the speed of both depends on how often it is called. The eased point is kept between calls in
 * Mouse_X_Draw and Mouse_Y_Draw, and each axis eases on its own.
 */
#include "flow/hand_cursor.h"

#include <string>

#include "arena/move_rules.h"
#include "arena_view/block_images.h"
#include "arena_view/counters.h"
#include "platform/video/draw.h"
#include "platform/input/input.h"

float Mouse_X = 0.0f, Mouse_Y = 0.0f;
float Mouse_X_Draw = 0.0f, Mouse_Y_Draw = 0.0f;
int32_t mouseCursorFrame = 0;
int32_t mouseCursorFrameDirection = 0;

namespace {
constexpr float HAND_BIG_GAP = 2.0f;    // gaps above this close by half a frame
constexpr float HAND_CREEP = 0.1f;      // px a frame over the last stretch

// One frame of easing of the drawn coordinate toward the target, first from below, then
// from above; never past the target.
void ease_toward(float target, float& drawn) {
    // From 90 toward 100 the gaps 10, 5 and 2.5 are halved, giving 95, 97.5 and 98.75; the last
    // 1.25 px then close at 0.1 px a call.
    if (target > drawn) {
        float gap = target - drawn;
        drawn += gap > HAND_BIG_GAP ? gap * 0.5f : HAND_CREEP;
        // A creep of 0.1 over a gap of 0.05 would pass the target, and the block below would then
        // pull it back. Landing exactly on the target keeps that block from running in the same
        // call.
        if (drawn > target) drawn = target;
    }
    if (target < drawn) {
        float gap = drawn - target;
        drawn -= gap > HAND_BIG_GAP ? gap * 0.5f : HAND_CREEP;
        if (drawn < target) drawn = target;
    }
}
}  // namespace

int MouseCursor_PressedDown() {
    mouseCursorFrameDirection = 1;
    return 0;
}

int MouseCursor_Released() {
    mouseCursorFrameDirection = 0;
    return 0;
}

int MouseCursor_Draw(int x, int y, int showCounter) {
    Mouse_X = static_cast<float>(x);
    Mouse_Y = static_cast<float>(y);
    ease_toward(Mouse_X, Mouse_X_Draw);
    ease_toward(Mouse_Y, Mouse_Y_Draw);
    if (mouseCursorFrameDirection == 1) {
        // The cell is not reset when the direction changes, so a release at cell 6 runs back from
        // 6 and not from 15.
        if (++mouseCursorFrame > HAND_LAST_CELL) mouseCursorFrame = HAND_LAST_CELL;
    } else if (mouseCursorFrameDirection == 0) {
        if (--mouseCursorFrame < 0) mouseCursorFrame = 0;
    }
    set_rotation(0.0f);
    set_alpha(1.0f);
    set_scale(1.0f, 1.0f);
    set_blend(Blend::alpha);
    draw_image(mousehandImage, Mouse_X_Draw + HAND_OFFSET_X, Mouse_Y_Draw + HAND_OFFSET_Y,
               mouseCursorFrame);
    if (showCounter == 1) Cursor_Counter_Update(Mouse_X_Draw + HAND_OFFSET_X, Mouse_Y_Draw + HAND_OFFSET_Y);
    return 0;
}

int Reset_Mouse_Buttons() {
    mouseButtonDown = 0;
    mouseButtonDownOld = 0;
    flush_mouse();
    return 0;
}

int Debug_Draw_MouseXY(int x, int y) {
    set_scale(1.0f, 1.0f);
    set_alpha(1.0f);
    set_rotation(0.0f);
    draw_debug_text("mouse x,y " + std::to_string(mouse_x()), static_cast<float>(x),
                    static_cast<float>(y));
    draw_debug_text(std::to_string(mouse_y()), static_cast<float>(x + 140), static_cast<float>(y));
    return 0;
}
