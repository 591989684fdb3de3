// Background clouds and floating lights.
#pragma once

// Restart the cloud layers and the floating lights. Each returns 0.
int BG_Clouds_Init();
int BG_Particle_Init();
// Selects the cloud set (the level's background theme; 1 on the title). Returns 0.
int BG_Clouds_Change_CloudSet(int set);
// Draws and advances the clouds around base height yBase. Returns 0.
int BG_Clouds_Draw(float yBase);
// Moves and draws the floating lights. Returns 0.
int BG_Particle_Draw();
