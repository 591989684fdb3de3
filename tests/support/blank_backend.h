// A display backend that draws nothing: it opens and closes, and every drawing call is
// empty. Test fakes derive from it and override the calls they watch.
#pragma once
#include <string>

#include "platform/video/backend.h"

class BlankBackend : public DisplayBackend {
public:
    bool open(int, int, int, int, const std::string&) override { return open_ = true; }
    void close() override { open_ = false; }
    bool is_open() const override { return open_; }
    void clear(const DrawState&) override {}
    void draw_image(Image&, int, float, float, const DrawState&) override {}
    void draw_rect(float, float, float, float, const DrawState&) override {}
    void draw_text(const std::string&, float, float, const DrawState&) override {}
    void show_frame(bool) override {}
    void pump_events() override {}

protected:
    bool open_ = false;
};
