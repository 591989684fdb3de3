// A display backend that passes every call on to the backend it wraps; the benchmarks'
// meters derive from it and override only the calls they watch.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/video/backend.h"

namespace bench {

// Holds no state beyond the wrapped backend, so results and errors reach the caller unchanged. A
// derived meter does its own work in an override and then calls the PassOnBackend version to reach
// the real backend. Calls the wrapped backend makes on itself do not come back through here, so a
// meter sees only those made from outside.
class PassOnBackend : public DisplayBackend {
public:
    // Takes ownership: inner must come from new, must not be null, since the calls use it
    // unchecked, and must not be deleted by the caller.
    explicit PassOnBackend(DisplayBackend* inner) : inner_(inner) {}
    bool open(int w, int h, int depth, int hz, const std::string& title) override {
        return inner_->open(w, h, depth, hz, title);
    }
    void close() override { inner_->close(); }
    bool is_open() const override { return inner_->is_open(); }
    void clear(const DrawState& s) override { inner_->clear(s); }
    void prepare_image(Image& img) override { inner_->prepare_image(img); }
    void draw_image(Image& img, int cell, float x, float y, const DrawState& s) override {
        inner_->draw_image(img, cell, x, y, s);
    }
    void draw_rect(float x, float y, float w, float h, const DrawState& s) override { inner_->draw_rect(x, y, w, h, s); }
    void draw_text(const std::string& t, float x, float y, const DrawState& s) override {
        inner_->draw_text(t, x, y, s);
    }
    void finish_frame() override { inner_->finish_frame(); }
    void show_frame(bool wait) override { inner_->show_frame(wait); }
    void pump_events() override { inner_->pump_events(); }
    bool probe_retrace_pacing() override { return inner_->probe_retrace_pacing(); }
    void set_pointer_visible(bool v) override { inner_->set_pointer_visible(v); }
    void move_pointer(int x, int y) override { inner_->move_pointer(x, y); }
    std::string last_error() const override { return inner_->last_error(); }
    // The references go straight on, so the wrapped backend fills the caller's own buffer and
    // sizes.
    bool read_pixels(std::vector<uint8_t>& rgba, int& w, int& h) override { return inner_->read_pixels(rgba, w, h); }

private:
    // Being a unique_ptr, it also rules out copying a wrapper, which would delete one backend
    // twice.
    std::unique_ptr<DisplayBackend> inner_;
};

}  // namespace bench
