// The recorder backend: a headless display that keeps every draw call of a frame, with
// the drawing state it was made in, so tests can check what was drawn and in what order.
#pragma once
#include <string>
#include <vector>

#include "platform/video/draw.h"

struct DrawCall {
    enum Kind { clear_call, image_call, rect_call, text_call };
    Kind kind = clear_call;
    const Image* img = nullptr;  // image calls
    std::string path;            // the image's path, for readable tests
    int cell = 0;
    float x = 0, y = 0, w = 0, h = 0;
    std::string text;            // text calls
    DrawState state;             // the drawing state at the call
};

// Installs a fresh recorder as the display backend.
void use_recorder_backend();
// Calls made since the last presented frame.
const std::vector<DrawCall>& recorder_pending_calls();
// The calls of the last presented frame.
const std::vector<DrawCall>& recorder_last_frame();
// The image calls of the last frame whose image path ends with suffix.
std::vector<DrawCall> recorder_find(const std::string& path_suffix);
