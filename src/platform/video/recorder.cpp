#include "platform/video/recorder.h"

#include "platform/video/backend.h"

namespace {

class RecorderBackend : public DisplayBackend {
public:
    bool open(int, int, int, int, const std::string&) override {
        open_ = true;
        return true;
    }
    void close() override { open_ = false; }
    bool is_open() const override { return open_; }
    void clear(const DrawState& s) override {
        DrawCall& c = next_call(DrawCall::clear_call, s);
        c.path.clear();
        c.text.clear();
    }
    void draw_image(Image& img, int cell, float x, float y, const DrawState& s) override {
        DrawCall& c = next_call(DrawCall::image_call, s);
        c.img = &img;
        c.path.assign(img.path);
        c.text.clear();
        c.cell = cell;
        c.x = x;
        c.y = y;
    }
    void draw_rect(float x, float y, float w, float h, const DrawState& s) override {
        DrawCall& c = next_call(DrawCall::rect_call, s);
        c.path.clear();
        c.text.clear();
        c.x = x;
        c.y = y;
        c.w = w;
        c.h = h;
    }
    void draw_text(const std::string& text, float x, float y, const DrawState& s) override {
        DrawCall& c = next_call(DrawCall::text_call, s);
        c.path.clear();
        c.text.assign(text);
        c.x = x;
        c.y = y;
    }
    void show_frame(bool) override {
        // The calls of the frame before last become spares, whose strings keep their memory:
        // a frame's calls then cost no allocation once the frames look alike.
        for (DrawCall& c : last) spare.push_back(std::move(c));
        last.clear();
        last.swap(pending);
    }
    void pump_events() override {}

    bool open_ = false;
    std::vector<DrawCall> pending;  // calls of the frame being drawn
    std::vector<DrawCall> last;     // calls of the last shown frame
    std::vector<DrawCall> spare;    // calls of older frames, for reuse

    // A call appended to the frame's list, a spare's strings reused; the fields other than
    // its kind and state are the caller's to set (the strings keep a spare's text).
    DrawCall& next_call(DrawCall::Kind kind, const DrawState& s) {
        if (spare.empty()) {
            pending.emplace_back();
        } else {
            pending.push_back(std::move(spare.back()));
            spare.pop_back();
        }
        DrawCall& c = pending.back();
        c.kind = kind;
        c.img = nullptr;
        c.cell = 0;
        c.x = c.y = c.w = c.h = 0;
        c.state = s;
        return c;
    }
};

RecorderBackend* g_recorder = nullptr;  // the installed recorder, if any
const std::vector<DrawCall> k_none;

}  // namespace

void use_recorder_backend() {
    g_recorder = new RecorderBackend;
    install_display_backend(g_recorder);
}

const std::vector<DrawCall>& recorder_pending_calls() {
    return display_backend() == g_recorder && g_recorder ? g_recorder->pending : k_none;
}
const std::vector<DrawCall>& recorder_last_frame() {
    return display_backend() == g_recorder && g_recorder ? g_recorder->last : k_none;
}
std::vector<DrawCall> recorder_find(const std::string& suffix) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : recorder_last_frame()) {
        if (c.kind == DrawCall::image_call && c.path.size() >= suffix.size() &&
            c.path.compare(c.path.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(c);
    }
    return out;
}
