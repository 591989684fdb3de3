// The tutorial tip box (only while tutorial_active is 1).
#pragma once

// tip > 0 slides that tip in; 0 slides the box out. Returns 0.
int Put_Text_Box_On_Screen(int tip);
// Slides the box out and, the first time in the run, brings tip 3 in. Returns 0.
int Put_Text_Boxes_Off();
