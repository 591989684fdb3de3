// The real glint binary (a copy in a folder of its own, on the X display; the tests run
// under xvfb-run) whose window another X client ends, not through a window manager: the
// window destroyed (XDestroyWindow), or the game's connection killed as xkill does
// (XKillClient). Either way the game ends with exit status 0, at its splash fades and in
// the middle of level 1, and its save files are whole: what the level's start wrote loads
// back, and no save was left half written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "startup/startup_globals.h"
#include "support/game_process.h"
#include "support/private_x_server.h"

namespace {
constexpr int RECORD_FILE_BYTES = 8;      // the high score: one 64-bit value

struct Way {
    const char* name;
    bool (*end_window)(const GameProcess&);
};
const Way WAYS[] = {{"window destroyed", destroy_game_windows}, {"X client killed", kill_game_x_client}};

long file_size(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

std::vector<unsigned char> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty when the profiles file holds the five records whole and nothing after them, else
// what is wrong with it.
std::string profiles_file_fault(const std::string& path) {
    const std::vector<unsigned char> b = file_bytes(path);
    size_t at = 0;
    const auto int32_at = [&](size_t i) {
        uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = (v << 8) | b[i + k];
        return static_cast<int32_t>(v);
    };
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        if (at + 4 > b.size()) return "ends in record " + std::to_string(p);
        const int32_t n = int32_at(at);
        if (n < 0 || n > PROFILE_NAME_LOAD_LIMIT) return "record " + std::to_string(p) + " names " + std::to_string(n) + " characters";
        at += 4 + 4 * static_cast<size_t>(n);
        if (at + 12 > b.size()) return "ends in record " + std::to_string(p);
        const int32_t level = int32_at(at);
        double score = 0;
        std::memcpy(&score, &b[at + 4], sizeof score);
        if (level < 0 || level > PROFILE_LAST_LEVEL || !std::isfinite(score) || score < 0)
            return "record " + std::to_string(p) + " holds level " + std::to_string(level) + ", score " + std::to_string(score);
        at += 12;
    }
    if (at != b.size()) return std::to_string(b.size() - at) + " bytes after the five records";
    return {};
}

// The save temporaries left in the game's folder (a save stopped half way leaves one).
std::vector<std::string> temporaries_in(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code err;
    for (const auto& e : std::filesystem::directory_iterator(folder, err))
        if (e.path().filename().string().find(".tmp") != std::string::npos) found.push_back(e.path().filename());
    return found;
}

// Checks what the game left of its saves: each file that is there whole, no temporaries.
void expect_saves_whole(const GameProcess& game) {
    const std::string record = game_file(game, HIGH_SCORE_FILE_NAME);
    const std::string profiles = game_file(game, PROFILES_FILE_NAME);
    if (file_size(record) != -1) {
        EXPECT_EQ(file_size(record), RECORD_FILE_BYTES);
    }
    if (file_size(profiles) != -1) {
        EXPECT_EQ(profiles_file_fault(profiles), "");
    }
    EXPECT_EQ(temporaries_in(game.folder), std::vector<std::string>{});
}

void expect_ended_with_status_0(const GameProcess& game, bool ended) {
    ASSERT_TRUE(ended) << "still running after its window was ended";
    ASSERT_TRUE(WIFEXITED(game.status)) << "ended by signal " << WTERMSIG(game.status);
    EXPECT_EQ(WEXITSTATUS(game.status), 0);
}
}  // namespace

// At the splash fades the start-up goes on to the title, which ends the game; nothing was
// saved yet, so nothing may be there but whole files.
TEST(WindowEndedFromOutside, AtTheSplashTheGameEndsWithStatus0) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
    for (const Way& way : WAYS) {
        SCOPED_TRACE(way.name);
        GameProcess game;
        ASSERT_TRUE(start_game_until_window(game, GLINT_BINARY_PATH)) << "the game's window never appeared: " << game.errors;
        const bool done = way.end_window(game);
        const bool ended = done && wait_for_game_end(game);
        if (ended) expect_saves_whole(game);
        stop_game(game);
        SCOPED_TRACE("the game's standard error: " + game.errors);
        ASSERT_TRUE(done) << "the window was gone before the test could end it";
        expect_ended_with_status_0(game, ended);
    }
}

// In level 1, whose start has written both saves: they stay whole and load back as the
// start wrote them (the guest at level 1, no score yet).
TEST(WindowEndedFromOutside, InALevelTheGameEndsWithStatus0AndBothSavesWhole) {
    PrivateXServer x(1280, 1024);  // Start is clicked: a server of the test's own
    ASSERT_TRUE(x.ok()) << "no X server of the test's own (Xvfb) could be started";
    for (const Way& way : WAYS) {
        SCOPED_TRACE(way.name);
        GameProcess game;
        ASSERT_TRUE(start_game_until_window(game, GLINT_BINARY_PATH)) << "the game's window never appeared: " << game.errors;
        const std::string record = game_file(game, HIGH_SCORE_FILE_NAME);
        const std::string profiles = game_file(game, PROFILES_FILE_NAME);
        // Level 1's start writes both saves before its first frame.
        const bool level = press_start_into_game(game) && file_size(record) == RECORD_FILE_BYTES &&
                           file_size(profiles) > 0;
        const bool done = level && way.end_window(game);
        const bool ended = done && wait_for_game_end(game);
        int32_t loaded_level = -1;
        int64_t loaded_record = -1;
        if (ended) {
            expect_saves_whole(game);
            EXPECT_EQ(file_size(record), RECORD_FILE_BYTES);
            EXPECT_NE(file_size(profiles), -1);
            // Loaded back by the game's own loaders.
            g_save_dir = game.folder + "/";
            Init_Player_Profile();
            score_high_score = -1;
            Load_High_Score();
            Load_All_Player_Profiles();
            loaded_level = player_name_cur_level[0];
            loaded_record = score_high_score;
        }
        stop_game(game);
        SCOPED_TRACE("the game's standard error: " + game.errors);
        ASSERT_TRUE(level) << "Start never led into level 1 (no saves beside the program)";
        ASSERT_TRUE(done) << "the window was gone before the test could end it";
        expect_ended_with_status_0(game, ended);
        EXPECT_EQ(loaded_level, 1) << "the guest's continue level";
        EXPECT_EQ(loaded_record, 0) << "the high score";
    }
}

// With the game kept to one core, its window destroyed at points through the splash fades
// and at the title: the game ends at once with status 0 and the error's one line. A game
// that drew on into the destroyed window handed the GL driver the sizes of a failed
// request, which crashed it.
TEST(WindowEndedFromOutside, DestroyedOnOneCoreAtTheSplashAndTheTitleTheGameEndsAtOnce) {
    PrivateXServer x(800, 600);  // a screen of the drawing space's size: no scaling
    ASSERT_TRUE(x.ok()) << "no Xvfb";
    const struct {
        const char* screen;  // the screen the destroy waits for
        int64_t frame;       // and the frame, counted from the window's appearance
    } points[] = {{"start", 10}, {"start", 35}, {"start", 60}, {"start", 85}, {"start", 110}, {"title", 30}};
    GameLaunch launch;
    launch.cpu = last_allowed_cpu();
    for (const auto& at : points) {
        SCOPED_TRACE(std::string(at.screen) + ", " + std::to_string(at.frame) + " frames after the window");
        GameProcess game;
        ASSERT_TRUE(start_game_copy(game, GLINT_BINARY_PATH, launch));
        ASSERT_TRUE(wait_for_game_window(game)) << "the game's window never appeared";
        const int64_t shown = game.frame;
        const bool reached = wait_for_game(game, std::string(at.screen) + " and its frame", [&] {
            return game.frame >= shown + at.frame && game.screens.find(at.screen) != std::string::npos;
        });
        const bool done = reached && destroy_game_windows(game);
        const bool ended = done && wait_for_game_end(game);
        if (ended) expect_saves_whole(game);
        stop_game(game);
        SCOPED_TRACE("the game's screens: " + game.screens + "; its standard error: " + game.errors);
        ASSERT_TRUE(done) << "the game ended or its window went before the test could destroy it";
        expect_ended_with_status_0(game, ended);
        EXPECT_NE(game.errors.find("the game ends\n"), std::string::npos);
    }
}
