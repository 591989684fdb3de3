// A player for the game screen on the test backends, driven from the frame hook: it looks
// at the board as a player would, picks a group it can paint in one stroke (a small
// path finder of its own over arenaGrid, not the game's hint search), preferring the
// current task's colour, and paints it with scripted mouse moves: over the first block,
// press, one block a frame, release. It clicks the results tally and the planet map
// away once they take clicks, and answers "TRY AGAIN?" with Yes.
#pragma once
#include <deque>
#include <optional>
#include <utility>
#include <vector>

using StrokeCells = std::vector<std::pair<int, int>>;

// A stroke over the whole group of (x, y) found by a depth-first search (fewest onward
// moves first) within a visit budget; empty when the group is lone or none was found.
StrokeCells find_group_stroke(int x, int y);
// The stroke this player paints next: the largest paintable group of the task's colour
// that meets the task, else the largest paintable group; empty when none.
StrokeCells choose_stroke();

// The screen centre of a board cell.
int cell_screen_x(int x);
int cell_screen_y(int y);

class ScriptedPlayer {
public:
    // Sets the next frame's input from what is on the screen now.
    void on_frame();
    int results_frames_before_click = 101;  // results frames seen before the click
    int map_frames_before_click = 1;        // planet-map frames seen before the click
    int strokes_painted = 0;
    int clicks = 0;

private:
    struct Input {
        int x, y;
        bool held;
    };
    std::deque<Input> queue_;
    int map_frames_ = 0;
    void queue_stroke(const StrokeCells& cells);
    void queue_click(int x, int y);
};
