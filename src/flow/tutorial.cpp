/*
 * Draws two independent overlays: a tip box that slides in and out, and a help panel that cycles
 * through three pictures until it is closed. The Put_ functions mostly set targets, and
 * Update_Tutorial_Graphics eases the box towards them and draws it once per frame. The images must
 * be loaded before the first update, which also gives the box its resting target. The showed_once
 * flags keep tip 1 and the earth dome tip from being started again.
 */
#include "flow/tutorial.h"

#include "common/easing.h"
#include "common/game_globals.h"
#include "platform/video/draw.h"
#include "platform/input/input.h"

float tip_box_x = TIP_BOX_HIDDEN_X;
float tip_box_y = TIP_BOX_HIDDEN_Y;
// Zero only until load_tutorial_tip_images copies the box's position here; without that copy the
// box would drift towards the top left corner.
float tip_box_x_targ = 0.0f;
float tip_box_y_targ = 0.0f;
float tip_box_alpha = 0.0f;
float tip_box_alpha_targ = 0.0f;
int32_t cur_tutorial_text_number = 0;
int32_t tutorial_counter = 0;
int32_t tutorial_first_text_showed_once = 0;
int32_t tutorial_earth_dome_showed_once = 0;
int32_t automatic_tip_active = 1;
int32_t automatic_tip_number = 1;
int32_t automatic_tip_counter = TUTORIAL_PANEL_FIRST_FRAMES;

ImageHandle tip_hold_down_Image = nullptr;
ImageHandle tip_paint_all_Image = nullptr;
ImageHandle tip_paint_pic_Image = nullptr;
ImageHandle tip_earth_dome_Image = nullptr;
ImageHandle tip_1_Image = nullptr;
ImageHandle tip_2_Image = nullptr;
ImageHandle tip_3_Image = nullptr;

namespace {
constexpr float TIP_MOVE_EASE = 0.05f;
constexpr float TIP_ALPHA_EASE = 0.06f;
constexpr float TIP1_PICTURE_DROP = 127.0f;   // tip 1's example picture below the card
constexpr float TIP3_RAISE = 220.0f;          // tip 3's card above the anchor
constexpr float PANEL_X = 457.0f;             // help panel centre
constexpr float PANEL_Y = 53.0f;
constexpr float PANEL_SCALE = 0.75f;
constexpr int CLOSE_LEFT = 514, CLOSE_RIGHT = 539;  // the close mark, edges outside
constexpr int CLOSE_TOP = 15, CLOSE_BOTTOM = 40;

ImageHandle load_tip(const char* path) { return load_image(path, IMAGE_FILTERED); }

ImageHandle panel_picture(int n) {
    switch (n) {
        case 1: return tip_1_Image;
        case 2: return tip_2_Image;
        case 3: return tip_3_Image;
        default: return nullptr;
    }
}
}  // namespace

int load_tutorial_tip_images() {
    // Set before the loads so that the images get centred handles; the drawing positions below are
    // centres.
    set_auto_center_handles(true);
    tip_hold_down_Image = load_tip("incbin::gfx/tutorial/tip_hold_down.png");
    tip_paint_all_Image = load_tip("incbin::gfx/tutorial/tip_paint_all.png");
    tip_paint_pic_Image = load_tip("incbin::gfx/tutorial/tip_paint_pic.png");
    tip_earth_dome_Image = load_tip("incbin::gfx/tutorial/tip_earth_dome.png");
    tip_1_Image = load_tip("incbin::gfx/tutorial/tip_1.png");
    tip_2_Image = load_tip("incbin::gfx/tutorial/tip_2.png");
    tip_3_Image = load_tip("incbin::gfx/tutorial/tip_3.png");
    tip_box_x_targ = tip_box_x;
    tip_box_y_targ = tip_box_y;
    return 0;
}

// A positive tip restarts the slide from the hidden place, even if another tip is showing. Tip 0
// only changes the targets and keeps the tip number, so the picture is still drawn while it slides
// out. Negative numbers do nothing.
int Put_Text_Box_On_Screen(int tip) {
    if (tutorial_active != 1) return 0;
    if (tip > 0) {
        cur_tutorial_text_number = tip;
        tip_box_x = TIP_BOX_HIDDEN_X;
        tip_box_y = TIP_BOX_HIDDEN_Y;
        tip_box_alpha = 0.0f;
        tip_box_x_targ = TIP_BOX_REST_X;
        tip_box_y_targ = TIP_BOX_REST_Y;
        tip_box_alpha_targ = 1.0f;
    } else if (tip == 0) {
        tip_box_x_targ = TIP_BOX_HIDDEN_X;
        tip_box_y_targ = TIP_BOX_HIDDEN_Y;
        tip_box_alpha_targ = 0.0f;
    }
    return 0;
}

// The first call while the tutorial is active replaces the hiding just requested with tip 3; later
// calls only hide the box. Calls made while it is inactive return early and don't use up that one
// showing.
int Put_Text_Boxes_Off() {
    if (tutorial_active != 1) return 0;
    Put_Text_Box_On_Screen(0);
    if (tutorial_earth_dome_showed_once == 0) {
        tutorial_earth_dome_showed_once = 1;
        Put_Text_Box_On_Screen(3);
    }
    return 0;
}

int Update_Tutorial_Graphics() {
    // The box is drawn at the opacity it had before this frame's easing.
    set_blend(Blend::alpha);
    set_alpha(tip_box_alpha);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);

    // Each frame moves the box by a share of the distance left, so it starts fast and settles
    // slowly; opacity follows at its own, slightly quicker rate.
    tip_box_x = Lerp(tip_box_x, tip_box_x_targ, TIP_MOVE_EASE);
    tip_box_y = Lerp(tip_box_y, tip_box_y_targ, TIP_MOVE_EASE);
    tip_box_alpha = Lerp(tip_box_alpha, tip_box_alpha_targ, TIP_ALPHA_EASE);

    switch (cur_tutorial_text_number) {
        case 1:
            draw_image(tip_hold_down_Image, tip_box_x, tip_box_y);
            draw_image(tip_paint_pic_Image, tip_box_x, tip_box_y + TIP1_PICTURE_DROP);
            break;
        case 2:
            draw_image(tip_paint_all_Image, tip_box_x, tip_box_y);
            break;
        case 3:
            draw_image(tip_earth_dome_Image, tip_box_x, tip_box_y - TIP3_RAISE);
            break;
        default:
            break;
    }

    tutorial_counter += 1;
    // The flag is set whether or not the tutorial is active, so tip 1 is requested just once.
    if (tutorial_counter > TUTORIAL_TIP1_AFTER && tutorial_first_text_showed_once == 0) {
        Put_Text_Box_On_Screen(1);
        tutorial_first_text_showed_once = 1;
    }

    if (automatic_tip_active == 1) {
        // The panel needs its own opacity and scale because the box's values, possibly 0 opacity,
        // are still in force.
        set_alpha(1.0f);
        set_scale(PANEL_SCALE, PANEL_SCALE);
        draw_image(panel_picture(automatic_tip_number), PANEL_X, PANEL_Y);
        if (automatic_tip_counter > 0) {
            automatic_tip_counter -= 1;
            if (automatic_tip_counter == 0) {
                automatic_tip_counter = TUTORIAL_PANEL_FRAMES;
                // The pictures go 1, 2, 3 and back to 1. The counter is reloaded in the same step;
                // left at 0 it would fail the test above and the panel would stay on one picture.
                automatic_tip_number = automatic_tip_number >= 3 ? 1 : automatic_tip_number + 1;
            }
        }
        // Handled only while the panel is shown. Nothing in this function turns it back on, and
        // its counter stands still once it is closed.
        const int mx = mouse_x();
        const int my = mouse_y();
        if (mouse_hits(MOUSE_LEFT) > 0 && mx > CLOSE_LEFT && mx < CLOSE_RIGHT && my > CLOSE_TOP &&
            my < CLOSE_BOTTOM)
            automatic_tip_active = 0;
    }
    return 0;
}
