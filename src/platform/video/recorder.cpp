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
        DrawCall c;
        c.kind = DrawCall::clear_call;
        c.state = s;
        pending.push_back(std::move(c));
    }
    void draw_image(Image& img, int cell, float x, float y, const DrawState& s) override {
        DrawCall c;
        c.kind = DrawCall::image_call;
        c.img = &img;
        c.path = img.path;
        c.cell = cell;
        c.x = x;
        c.y = y;
        c.state = s;
        pending.push_back(std::move(c));
    }
    void draw_rect(float x, float y, float w, float h, const DrawState& s) override {
        DrawCall c;
        c.kind = DrawCall::rect_call;
        c.x = x;
        c.y = y;
        c.w = w;
        c.h = h;
        c.state = s;
        pending.push_back(std::move(c));
    }
    void draw_text(const std::string& text, float x, float y, const DrawState& s) override {
        DrawCall c;
        c.kind = DrawCall::text_call;
        c.text = text;
        c.x = x;
        c.y = y;
        c.state = s;
        pending.push_back(std::move(c));
    }
    void show_frame(bool) override {
        last.swap(pending);
        pending.clear();
        ++frames;
    }
    void pump_events() override {}

    bool open_ = false;
    std::vector<DrawCall> pending;  // calls of the frame being drawn
    std::vector<DrawCall> last;     // calls of the last shown frame
    int frames = 0;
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
int recorder_frames_shown() {
    return display_backend() == g_recorder && g_recorder ? g_recorder->frames : 0;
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
