/*
 * Tells screens apart by the recorded draw calls, drives clicks frame by frame, reads the save
 * files back and runs program bodies in forked children. A child sends lines with report_line;
 * run_in_child gathers them until the pipe ends, then reaps the child, and report_value picks
 * single values out of that text. saved_game and saved_high_score decode the raw bytes through
 * Reader, while saved_continue_level goes through the game's own loader and its global table.
 */
#include "flow/whole_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "flow/game_world.h"
#include "platform/video/recorder.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/temp_folder.h"

bool title_frame() { return !recorder_find("gfxrainbow/testbg.png").empty(); }

bool game_frame() {
    const std::vector<DrawCall>& calls = recorder_last_frame();
    return !calls.empty() && calls[0].path.find("gfx/bg/bg") != std::string::npos;
}

// Steps 0, 1 and 2 send up, down, up at one point, so the pointer is already there when the press
// comes; then step is -1 and busy() turns false.
void Click::frame() {
    if (step < 0) return;
    set_mouse(x, y, step == 1);
    if (++step > 2) step = -1;
}

int64_t saved_continue_level(int profile) {
    const int32_t keep = player_name_cur_level[profile];
    Load_All_Player_Profiles();
    const int32_t level = player_name_cur_level[profile];
    player_name_cur_level[profile] = keep;
    return level;
}

namespace {
struct Reader {
    const Bytes& b;
    size_t at = 0;
    bool ok = true;
    uint64_t take(int n) {
        // Once a read runs past the end, ok stays false, so a caller can take several fields and
        // check once.
        if (at + n > b.size()) {
            ok = false;
            return 0;
        }
        uint64_t v = 0;
        // The lowest byte comes first in the file: 39 30 00 00 (hex) builds up from the last byte
        // to 0x3039, which is 12345.
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
        at += n;
        return v;
    }
};
}  // namespace

SavedGame saved_game(int profile) {
    const Bytes b = read_file(PROFILES_FILE_NAME);
    Reader r{b};
    SavedGame g;
    // Names vary in length, so a record's place is known only by reading through the ones before
    // it; g ends up holding the last one read.
    for (int p = 0; p <= profile && r.ok; ++p) {
        const int32_t n = static_cast<int32_t>(r.take(4));
        if (n < 0 || n > 4096) return {};
        g.name.clear();
        for (int32_t i = 0; i < n; ++i) g.name.push_back(static_cast<char16_t>(r.take(4)));
        g.level = static_cast<int32_t>(r.take(4));
        const uint64_t bits = r.take(8);
        std::memcpy(&g.score, &bits, sizeof g.score);
    }
    g.found = r.ok;
    return g;
}

int64_t saved_high_score() {
    const Bytes b = read_file(HIGH_SCORE_FILE_NAME);
    if (b.size() != 8) return -1;
    Reader r{b};
    return static_cast<int64_t>(r.take(8));
}

int whole_game_seed(int fallback) {
    const char* s = std::getenv("GLINT_WHOLE_GAME_SEED");
    return s && *s ? std::atoi(s) : fallback;
}

int64_t clock_start_for_seed(int seed) { return 1000 + static_cast<int64_t>(seed) * 7919; }

std::string ChildRun::describe() const {
    std::string t = signal ? "the child was ended by signal " + std::to_string(signal)
                           : "the child exited with status " + std::to_string(exit_status);
    return t + "; its report:\n" + report;
}

ChildRun run_in_child(const std::function<int(int)>& body) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return run;
    }
    if (pid == 0) {
        close(fds[0]);
        const int status = body(fds[1]);
        close(fds[1]);
        std::fflush(nullptr);
        std::exit(status);
    }
    // While the parent holds a write end too, read never reports end of file and the loop below
    // would not finish.
    close(fds[1]);
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0) {
            run.report.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

void report_line(int fd, const std::string& line) {
    const std::string t = line + "\n";
    size_t done = 0;
    while (done < t.size()) {
        const ssize_t n = write(fd, t.data() + done, t.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

std::string report_value(const std::string& report, const std::string& key) {
    size_t at = 0;
    // The space keeps a key from matching a longer one: "level" finds "level 2" but not "levels
    // 2".
    const std::string want = key + " ";
    while (at < report.size()) {
        size_t end = report.find('\n', at);
        if (end == std::string::npos) end = report.size();
        if (report.compare(at, want.size(), want) == 0) return report.substr(at + want.size(), end - at - want.size());
        at = end + 1;
    }
    return {};
}
