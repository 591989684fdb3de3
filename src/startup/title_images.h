// The title screen's backdrop pictures and the four intro captions, loaded once at start-up
// (centre-handled) and kept until the program ends. Empty when a file is missing.
#pragma once
#include "platform/video/image.h"

extern ImageHandle bgImage;           // 800 x 600, the half-transparent title background
extern ImageHandle titleLogoImage;    // 512 x 256 RGBA, the game's name
extern ImageHandle titleFlareImage;   // 256 x 256, the flare at the top edge
extern ImageHandle titleGalaxyImage;  // 256 x 256 RGBA, also the closing scene's backdrop

// The captions IT WAS, 20 BILLION, YEARS AGO and TODAY, each a red, a green and a blue
// layer of the same lettering (256 x 128, no alpha, drawn additively).
extern ImageHandle titleText01_rImage, titleText01_gImage, titleText01_bImage;
extern ImageHandle titleText02_rImage, titleText02_gImage, titleText02_bImage;
extern ImageHandle titleText03_rImage, titleText03_gImage, titleText03_bImage;
extern ImageHandle titleText04_rImage, titleText04_gImage, titleText04_bImage;
// The current caption's three layers: references to one caption's images, never owners.
extern ImageHandle titleText_rImage, titleText_gImage, titleText_bImage;

// Start-up block, right after the white fade image: the background (default flags), the
// logo and the flare (filtered) and the galaxy (default flags), in that order.
void load_title_screen_images();
// Start-up block, right after the text images: the twelve caption layers (filtered), in
// caption order red, green, blue, then the current caption set to caption 1.
void load_title_caption_images();

// Points the current caption's layers at caption n (1..4), red first, then green, then
// blue; any other n leaves them as they are. Returns true when n was a caption.
bool select_title_caption(int n);
