// The figure recorder: points collected into user_figure_x/_y, written to a figure file,
// read back and replayed. No screen of the game drives it.
#include <algorithm>
#include <string>

#include "effects/particle_figures.h"
#include "platform/files/safe_file.h"
#include "platform/files/stream.h"

constexpr int USER_FIGURE_MAX_COUNT = USER_FIGURE_POINTS - 1;  // 500 points, entry 500 spare
constexpr float RECORDED_FIGURE_SCALE = 0.7f;

static std::string recorder_file_name(int n) { return "ParticleSave/part" + std::to_string(n) + ".par"; }

// The recorder's count, kept inside 0..500 whatever was stored in it.
static int recorder_count() { return std::clamp<int32_t>(user_figure_current_pos, 0, USER_FIGURE_MAX_COUNT); }

int Particles_Put_One_Coordinate_To_Table(int x, int y) {
    const int at = recorder_count();
    user_figure_x[at] = x;
    user_figure_y[at] = y;
    user_figure_current_pos = std::min(at + 1, USER_FIGURE_MAX_COUNT);
    return 0;
}

int Particles_Save(int n) {
    std::unique_ptr<SafeFile> out = safe_file_open(recorder_file_name(n));
    if (!out) return 0;
    const int count = recorder_count();
    out->write_int(count);
    for (int k = 0; k <= count; ++k) {
        out->write_int(user_figure_x[k]);
        out->write_int(user_figure_y[k]);
    }
    out->commit();
    return 0;
}

int Particles_Load(int n) {
    std::unique_ptr<Stream> in = open_stream(recorder_file_name(n), StreamMode::read);
    if (!in) {
        user_figure_current_pos = 0;
        return 0;
    }
    const int32_t count = in->read_int();
    if (in->short_read() || count < 0 || count > USER_FIGURE_MAX_COUNT) {
        user_figure_current_pos = 0;
        return 0;
    }
    // Every pair is read before any is stored, so a short file changes no entry.
    int32_t xs[USER_FIGURE_POINTS], ys[USER_FIGURE_POINTS];
    for (int k = 0; k <= count; ++k) {
        xs[k] = in->read_int();
        ys[k] = in->read_int();
    }
    if (in->short_read()) {
        user_figure_current_pos = 0;
        return 0;
    }
    std::copy(xs, xs + count + 1, user_figure_x);
    std::copy(ys, ys + count + 1, user_figure_y);
    user_figure_current_pos = count;
    return 0;
}

int Particles_Play_Figure(int ox, int oy, float alpha, int life, int type) {
    play_figure_points(user_figure_x, user_figure_y, 0, recorder_count(), ox, oy, alpha, life, type,
                       RECORDED_FIGURE_SCALE);
    return 0;
}
