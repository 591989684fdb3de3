/*
 * Loads the seven frame pictures at start-up and lets a level pick one by copying its handle, so a
 * change of frame loads nothing. Loading has to run before the first pick, or the current handle
 * would become null.
 */
#include "arena_view/arena_frames.h"

#include <string>

ImageHandle arenaFramesImage = nullptr;
ImageHandle arenaFramesImage1 = nullptr, arenaFramesImage2 = nullptr, arenaFramesImage3 = nullptr,
            arenaFramesImage4 = nullptr, arenaFramesImage5 = nullptr, arenaFramesImage6 = nullptr,
            arenaFramesImage7 = nullptr;
// The start-up load of frame 1 that arenaFramesImage holds until the first level start.
static ImageHandle startup_frame_copy = nullptr;

constexpr int FRAME_COLOURS = 7;  // frame colours 1..7

// Holds the addresses of the handles, not their values, so the table stays valid when loading
// fills them in later.
static ImageHandle* const frame_images[FRAME_COLOURS] = {
    &arenaFramesImage1, &arenaFramesImage2, &arenaFramesImage3, &arenaFramesImage4,
    &arenaFramesImage5, &arenaFramesImage6, &arenaFramesImage7};

static std::string frame_path(int colour) {
    return "incbin::gfx/arena_frame_" + std::to_string(colour) + ".png";
}

int load_arena_frame_images() {
    arenaFramesImage = load_image(frame_path(1), IMAGE_FILTERED);
    startup_frame_copy = arenaFramesImage;
    for (int c = 1; c <= FRAME_COLOURS; ++c) *frame_images[c - 1] = load_image(frame_path(c), IMAGE_FILTERED);
    return 0;
}

int Set_Arena_Frame_Color(int colour) {
    if (colour < 1) colour = 1;
    if (colour > FRAME_COLOURS) colour = FRAME_COLOURS;
    arenaFramesImage = *frame_images[colour - 1];
    // The current handle already points at one of the seven here, so it does not refer to the
    // released copy.
    if (startup_frame_copy) {
        release_image(startup_frame_copy);
        startup_frame_copy = nullptr;
    }
    return 0;
}
