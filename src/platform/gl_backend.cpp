// OpenGL backend over SDL2: placeholder until the real one lands.
#include "platform/backend.h"

namespace {
// Every open fails and is_open stays false, so a caller that checks either one learns there is no
// display; the drawing and event calls do nothing.
class NoDisplayBackend : public DisplayBackend {
public:
    bool open(int, int, bool, const std::string&) override { return false; }
    void close() override {}
    bool is_open() const override { return false; }
    void clear(const DrawState&) override {}
    void draw_image(Image&, int, float, float, const DrawState&) override {}
    void draw_rect(float, float, float, float, const DrawState&) override {}
    void draw_text(const std::string&, float, float, const DrawState&) override {}
    void show_frame(bool) override {}
    void pump_events() override {}
};
}  // namespace

// Allocates a new object at each call and keeps no pointer to it.
DisplayBackend* make_gl_backend() { return new NoDisplayBackend; }
