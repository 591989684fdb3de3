// The level editor's entry points, which the game loop calls in an editor build only
// (BUILD_WITH_EDITOR 1). The game as shipped does not build them.
#pragma once
#include <cstdint>

extern int32_t editor_level_num;  // the level the editor works on, 1..55

// The editor's screen and its keys, once a frame while the editor is on. Each returns 0.
int Editor_Draw();
int HandleKeyboard_Editor();
