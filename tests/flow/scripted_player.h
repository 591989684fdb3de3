// A player for the game screen on the test backends, driven from the frame hook: it looks
// at the board as a player would, picks a group it can paint in one stroke (a small
// path finder of its own over arenaGrid and arenaGrid_Special, not the game's hint
// search) and paints it with scripted mouse moves: over the first block, press, one block
// a frame, release. A stroke that explodes nothing is counted and the next one is searched
// afresh. It clicks the results tally and the planet map away once they take clicks, and
// answers "TRY AGAIN?" with Yes.
//
// Two aims: reaching the level's goal (strokes that meet the current task first, so the
// meter fills), or running out of moves (small groups that break up the board and meet
// no task, so the meter stays low).
#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

using StrokeCells = std::vector<std::pair<int, int>>;

// A group of two or more edge-joined blocks of one colour on the board as it stands.
struct BoardGroup {
    int colour = 0;
    StrokeCells cells;     // in board order
    bool special = false;  // one of its blocks is a special block
    StrokeCells stroke;    // a path over every block of it; empty when it has none
};

// Every group of two or more blocks, in board order of their first block, each with a
// stroke searched for it.
std::vector<BoardGroup> board_groups();

enum class PlayAim {
    goal,      // fill the meter: the largest group meeting the task, else a special
               // block's group (it clears the board), else the largest group
    no_moves,  // leave no move: the smallest group meeting no task and holding no special
               // block, fewest paintable blocks left standing after its fall on a tie
};
// The stroke this player paints next for the aim; empty when none.
StrokeCells choose_stroke(PlayAim aim = PlayAim::goal);

// The screen centre of a board cell.
int cell_screen_x(int x);
int cell_screen_y(int y);

// The board as text, a row a line: the colour digit, '*' after a special block.
std::string board_text();

class ScriptedPlayer {
public:
    // Sets the next frame's input from what is on the screen now.
    void on_frame();
    // A stroke or click is under way.
    bool busy() const { return !queue_.empty(); }
    PlayAim aim = PlayAim::goal;
    int results_frames_before_click = 101;  // results frames seen before the click
    int map_frames_before_click = 1;        // planet-map frames seen before the click
    int strokes_painted = 0;
    int strokes_failed = 0;  // painted through but nothing exploded
    int clicks = 0;
    std::string last_failure;  // the board and stroke of the last failed stroke

private:
    struct Input {
        int x, y;
        bool held;
    };
    std::deque<Input> queue_;
    int map_frames_ = 0;
    bool checking_ = false;      // a stroke was painted; see whether it exploded
    int exploded_before_ = 0;    // the level's exploded-block count when it started
    std::string stroke_board_;   // the board it was chosen on
    StrokeCells stroke_;
    void queue_stroke(const StrokeCells& cells);
    void queue_click(int x, int y);
    void check_stroke();
};
