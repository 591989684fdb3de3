// Background clouds and floating lights. Six cloud layers drift from far (distance 0, at
// the base height) to near (1, about 258 px lower and three times as wide), fading in and
// out, kept sorted far to near; 81 small lights rise over the left of the game screen.
#pragma once
#include <cstdint>

#include "platform/video/image.h"

constexpr int CLOUD_TABLE_ENTRIES = 10;       // room of each cloud table
constexpr int BG_PARTICLE_ENTRIES = 100;      // room of each light table
constexpr int BG_PARTICLES_DRAWN = 81;        // lights 0..80 are drawn and moved

// The cloud layers of the five folders; set 5 is loaded but no selection shows it.
extern ImageHandle CloudLayerImage_01_Set1, CloudLayerImage_02_Set1, CloudLayerImage_03_Set1;
extern ImageHandle CloudLayerImage_01_Set2, CloudLayerImage_02_Set2, CloudLayerImage_03_Set2;
extern ImageHandle CloudLayerImage_01_Set3, CloudLayerImage_02_Set3, CloudLayerImage_03_Set3;
extern ImageHandle CloudLayerImage_01_Set4, CloudLayerImage_02_Set4, CloudLayerImage_03_Set4;
extern ImageHandle CloudLayerImage_01_Set5, CloudLayerImage_02_Set5, CloudLayerImage_03_Set5;
// The current three layers: those of the selected set.
extern ImageHandle CloudLayerImage_01, CloudLayerImage_02, CloudLayerImage_03;
// The floating light, drawn additively.
extern ImageHandle BgParticleImage_01;

extern int32_t Cloud_Count;                                   // 6
extern float Cloud_All_DistanceTable[CLOUD_TABLE_ENTRIES];    // 0 far .. 1 near
extern int32_t Cloud_All_GfxNumber[CLOUD_TABLE_ENTRIES];      // current layer 1..3
extern float Cloud_All_ScaleWobble[CLOUD_TABLE_ENTRIES];      // wobble phase, degrees
extern float Cloud_All_Copy_DistanceTable[CLOUD_TABLE_ENTRIES];  // work copies for the rotation
extern int32_t Cloud_All_Copy_GfxNumber[CLOUD_TABLE_ENTRIES];
extern float Cloud_All_Copy_ScaleWobble[CLOUD_TABLE_ENTRIES];
extern float Cloud_Move_Speed;                                // distance a frame: 0.00035
extern float Mouse_perspmul, Mouse_distmul, Mouse_perspdiv;   // 1.0, 248, 0.1 while drawing

extern float BG_Particle_FloatX[BG_PARTICLE_ENTRIES];       // x from 50, 0..300
extern float BG_Particle_FloatY[BG_PARTICLE_ENTRIES];       // y from the bottom edge, up negative
extern float BG_Particle_FloatYSpeed[BG_PARTICLE_ENTRIES];  // rise a frame, 0.1..0.3
extern float BG_Particle_SinIndex;                          // common phase, degrees; only grows

// Start-up steps: the fifteen cloud layers (folder 01 current), the light picture, and the
// cloud and light tables, zeroed. Each returns 0.
int load_cloud_layer_images();
int load_background_light_image();
int create_cloud_tables();
int create_background_light_tables();

// Restart the cloud layers and the floating lights. Each returns 0.
int BG_Clouds_Init();
int BG_Particle_Init();
// Selects the cloud set: 1, 2, 3 and 4 show folders 01, 02, 04 and 03; any other number
// keeps the current layers. Returns 0.
int BG_Clouds_Change_CloudSet(int set);
// Draws and advances the clouds around base height yBase. Returns 0.
int BG_Clouds_Draw(float yBase);
// Draws cloud i at distance d and turns its wobble on. Returns 0.
int BG_Draw_Cloud_Distance(int yBase, float d, int i, float fadeIn, float fadeOut, float perspMul,
                           float distMul, float perspDiv);
// Rotates the cloud tables so entry first becomes entry 0. Returns 0.
int BG_Wrap_Table_Copy_All(int first);
// Does nothing. Returns 0.
int BG_Clouds_SpeedUpForSeconds();
// Moves and draws the floating lights. Returns 0.
int BG_Particle_Draw();
// Draws light i at phase p around (ox, oy) and moves it up. Returns 0.
int BG_Particle_Draw_One_Line(int i, float ox, float oy, float p);
