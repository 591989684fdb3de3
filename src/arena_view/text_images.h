// The caption pictures of the nine text-sprite kinds (a sharp and a blurred layer each),
// the title screen's high-score caption and the arena back layer, which no screen draws.
#pragma once

#include "platform/video/image.h"

extern ImageHandle arenabacklayerImage;  // loaded and kept, never drawn
extern ImageHandle textExcellentImage, textExcellentBlurImage;      // kind 1
extern ImageHandle textBonusImage, textBonusBlurImage;              // kind 2
extern ImageHandle textComboImage, textComboBlurImage;              // kind 3
extern ImageHandle textClearedImage, textClearedBlurImage;          // kind 4
extern ImageHandle textFailedImage, textFailedBlurImage;            // kind 5
extern ImageHandle textGlintImage, textGlintBlurImage;              // kind 6
extern ImageHandle textAreaImage, textAreaBlurImage;                // kind 7
extern ImageHandle textLevelImage, textLevelBlurImage;              // kind 8
extern ImageHandle textNoMoreMovesImage, textNoMoreMovesBlurImage;  // kind 9
extern ImageHandle textHighscoreImage;   // the title screen's high-score caption

// Start-up step: the back layer (default flags), the eighteen caption pictures in kind
// order, sharp before blurred, and the high-score caption (all three filtered). Returns 0.
int load_text_and_back_layer_images();

// The sharp and blurred picture of a caption kind 1..9; false (and both null) for any
// other kind.
bool text_kind_pictures(int kind, ImageHandle& sharp, ImageHandle& blurred);
