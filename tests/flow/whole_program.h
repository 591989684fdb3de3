// The whole program on the test backends as a player meets it: which screen a recorded
// frame shows, a click spread over frames, the save files as they lie in the working
// folder, and program runs in forked children (each a fresh process, so every module
// starts from its first state) that report back through a pipe and their exit status.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Where a player clicks.
constexpr int START_X = 400, START_Y = 400;        // the title's Start
constexpr int CONTINUE_X = 400, CONTINUE_Y = 520;  // the title's Continue
constexpr int EXIT_X = 37, EXIT_Y = 562;           // the game screen's Exit
constexpr int YES_X = 350, YES_Y = 300;            // Yes of the game's two questions

// The title screen's frames draw its backdrop; the game screen's begin with the level's
// background picture.
bool title_frame();
bool game_frame();

// A press and release over (x, y) spread over three frames from the frame it starts in:
// the pointer moves there, the button goes down, the button comes up.
struct Click {
    int x = 0, y = 0, step = -1;
    void start(int cx, int cy) {
        x = cx;
        y = cy;
        step = 0;
    }
    bool busy() const { return step >= 0; }
    void frame();
};

// A profile's continue point as the game reads it back from its file (the tables in
// memory are left as they were).
int64_t saved_continue_level(int profile);

// A profile's record as it lies in the profiles file of the working folder.
struct SavedGame {
    bool found = false;  // the file holds the record whole
    std::u16string name;
    int32_t level = 0;
    double score = 0;
};
SavedGame saved_game(int profile);
// The high-score file's record; -1 when it is missing or not 8 bytes.
int64_t saved_high_score();

// The seed of a whole-game run: GLINT_WHOLE_GAME_SEED when set (to try others locally),
// else fallback. The runs start the virtual clock from it, and every level start seeds
// the random generator from that clock.
int whole_game_seed(int fallback);
int64_t clock_start_for_seed(int seed);

// A program run in a forked child that shares the working folder. body gets the write
// end of a pipe for its report and returns the child's exit status; the child then ends
// through exit(), so the leak check of a sanitizer build runs in it too.
struct ChildRun {
    int exit_status = -1;  // -1 when it did not exit by itself
    int signal = 0;        // the signal that ended it, if one did
    std::string report;    // all it wrote to the pipe
    bool passed() const { return exit_status == 0; }
    std::string describe() const;
};
ChildRun run_in_child(const std::function<int(int report_fd)>& body);
// Writes a line (LF added) to a child's report pipe.
void report_line(int fd, const std::string& line);
// The value after "key " on the report's first line that starts so; empty when none.
std::string report_value(const std::string& report, const std::string& key);
