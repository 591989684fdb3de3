#include "arena_view/arena_fade.h"

float Arena_Wobble_OfsX = 0.0f;
float Arena_Wobble_OfsY = 0.0f;
float Arena_Alpha = 0.0f;
