// The tutorial of the first levels: the tip box that slides in from the left on level 1
// (tip 1 after 200 tutorial frames, tip 2 after a release that left part of a group
// unpainted, tip 3 after the first exploded group of the run) and the help panel near the
// top that cycles through three pictures until its close mark is clicked. Nothing here is
// reset between games; tutorial_active (game_globals.h) is set at every level start.
#pragma once
#include <cstdint>

#include "platform/video/image.h"

constexpr float TIP_BOX_HIDDEN_X = -100.0f;  // anchor of the hidden box
constexpr float TIP_BOX_HIDDEN_Y = 258.0f;
constexpr float TIP_BOX_REST_X = 151.0f;     // anchor of the shown box
constexpr float TIP_BOX_REST_Y = 318.0f;
constexpr int32_t TUTORIAL_TIP1_AFTER = 200;         // tutorial frames before tip 1
constexpr int32_t TUTORIAL_PANEL_FIRST_FRAMES = 480; // frames of the first panel picture
constexpr int32_t TUTORIAL_PANEL_FRAMES = 420;       // frames of every later one

extern float tip_box_x, tip_box_y;            // the box's anchor
extern float tip_box_x_targ, tip_box_y_targ;  // where it eases to
extern float tip_box_alpha, tip_box_alpha_targ;
extern int32_t cur_tutorial_text_number;      // 0 none, 1..3
extern int32_t tutorial_counter;              // tutorial frames in this run
extern int32_t tutorial_first_text_showed_once;
extern int32_t tutorial_earth_dome_showed_once;
extern int32_t automatic_tip_active;          // 1 while the help panel is shown
extern int32_t automatic_tip_number;          // panel picture 1..3
extern int32_t automatic_tip_counter;         // frames before the next panel picture

// Box tips and the three help-panel pictures, 256 x 128 each.
extern ImageHandle tip_hold_down_Image;
extern ImageHandle tip_paint_all_Image;
extern ImageHandle tip_paint_pic_Image;
extern ImageHandle tip_earth_dome_Image;
extern ImageHandle tip_1_Image;
extern ImageHandle tip_2_Image;
extern ImageHandle tip_3_Image;

// Start-up block: the seven pictures, and the box's targets set to its start anchor.
// Returns 0.
int load_tutorial_tip_images();

// tip > 0 slides that tip in from the left; 0 slides the box out; a negative tip does
// nothing; nothing at all unless tutorial_active is 1. Returns 0.
int Put_Text_Box_On_Screen(int tip);
// Slides the box out and, the first time in the run, brings tip 3 in (only while
// tutorial_active is 1). Returns 0.
int Put_Text_Boxes_Off();
// One tutorial frame: the box eased and drawn, tip 1 requested once after 200 frames,
// the help panel drawn and cycled; while the panel shows, the left button's hit count is
// read (and so cleared), and a click inside its close mark (514 < x < 539,
// 15 < y < 40) closes it for the rest of the run. Returns 0.
int Update_Tutorial_Graphics();
