// An image that a test loads and releases when it goes out of scope.
#pragma once
#include <memory>

#include "platform/video/image.h"

struct ImageRelease {
    void operator()(Image* img) const { release_image(img); }
};
using OwnedImage = std::unique_ptr<Image, ImageRelease>;
