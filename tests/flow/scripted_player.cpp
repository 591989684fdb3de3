#include "flow/scripted_player.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "arena/arena_board.h"
#include "arena/move_rules.h"
#include "arena/progress_meter.h"
#include "arena/tasks.h"
#include "common/game_globals.h"
#include "flow/game_states.h"
#include "flow/game_world.h"
#include "flow/no_more_moves.h"
#include "flow/results.h"

namespace {
constexpr int VISIT_BUDGET = 200000;  // search steps for one group, all its starts together
constexpr int DX[4] = {0, 1, 0, -1}, DY[4] = {-1, 0, 1, 0};

using Grid = int32_t[ARENA_TABLE_X][ARENA_TABLE_Y];  // as the board tables

bool on_board(int x, int y) { return x >= 0 && x < ARENA_WIDTH && y >= 0 && y < ARENA_HEIGHT; }

// The group of (x, y) on board: its cells in board order.
StrokeCells group_cells(const Grid& board, int x, int y) {
    const int colour = board[x][y];
    if (colour < 1) return {};
    bool in[ARENA_WIDTH][ARENA_HEIGHT] = {};
    StrokeCells stack = {{x, y}};
    in[x][y] = true;
    while (!stack.empty()) {
        auto [cx, cy] = stack.back();
        stack.pop_back();
        for (int d = 0; d < 4; ++d) {
            const int nx = cx + DX[d], ny = cy + DY[d];
            if (on_board(nx, ny) && !in[nx][ny] && board[nx][ny] == colour) {
                in[nx][ny] = true;
                stack.push_back({nx, ny});
            }
        }
    }
    StrokeCells out;
    for (int gy = 0; gy < ARENA_HEIGHT; ++gy)
        for (int gx = 0; gx < ARENA_WIDTH; ++gx)
            if (in[gx][gy]) out.push_back({gx, gy});
    return out;
}

// A path through every cell of a group: depth-first, the neighbour with the fewest onward
// moves first, within a shared visit budget.
struct PathSearch {
    bool in_group[ARENA_WIDTH][ARENA_HEIGHT] = {};
    bool used[ARENA_WIDTH][ARENA_HEIGHT] = {};
    int group_size = 0;
    StrokeCells path;
    int visits = 0;

    explicit PathSearch(const StrokeCells& cells) {
        for (auto [x, y] : cells) in_group[x][y] = true;
        group_size = static_cast<int>(cells.size());
    }
    bool open(int x, int y) const { return on_board(x, y) && in_group[x][y] && !used[x][y]; }
    int onward(int x, int y) const {
        int n = 0;
        for (int d = 0; d < 4; ++d) n += open(x + DX[d], y + DY[d]) ? 1 : 0;
        return n;
    }
    bool walk(int x, int y) {
        if (++visits > VISIT_BUDGET) return false;
        used[x][y] = true;
        path.push_back({x, y});
        if (static_cast<int>(path.size()) == group_size) return true;
        std::vector<std::pair<int, int>> next;
        for (int d = 0; d < 4; ++d)
            if (open(x + DX[d], y + DY[d])) next.push_back({onward(x + DX[d], y + DY[d]), d});
        std::sort(next.begin(), next.end());
        for (auto [n, d] : next)
            if (walk(x + DX[d], y + DY[d])) return true;
        used[x][y] = false;
        path.pop_back();
        return false;
    }
};

// The cells a stroke over the group may start from; none when the group's shape allows no
// stroke. A block with one neighbour in the group must be an end of the stroke, and on
// the board's chequer pattern a stroke alternates the two shades, so their counts differ
// by at most one and the more common shade holds both ends.
StrokeCells possible_starts(const StrokeCells& cells) {
    bool in[ARENA_WIDTH][ARENA_HEIGHT] = {};
    for (auto [x, y] : cells) in[x][y] = true;
    StrokeCells ends, shade[2];
    for (auto [x, y] : cells) {
        int n = 0;
        for (int d = 0; d < 4; ++d) n += on_board(x + DX[d], y + DY[d]) && in[x + DX[d]][y + DY[d]];
        if (n == 1) ends.push_back({x, y});
        shade[(x + y) % 2].push_back({x, y});
    }
    const int a = static_cast<int>(shade[0].size()), b = static_cast<int>(shade[1].size());
    if (ends.size() > 2 || std::abs(a - b) > 1) return {};
    if (!ends.empty()) return ends;
    if (a > b) return shade[0];
    if (b > a) return shade[1];
    return cells;
}

StrokeCells stroke_over(const StrokeCells& cells, const StrokeCells& starts) {
    if (cells.size() < 2) return {};
    PathSearch s(cells);
    for (auto [x, y] : starts) {
        if (s.walk(x, y)) return s.path;
        if (s.visits > VISIT_BUDGET) break;
    }
    return {};
}

// A board of the player's own for looking ahead: colours only, x across, y down.
struct Board {
    int c[ARENA_WIDTH][ARENA_HEIGHT] = {};
};

Board board_now() {
    Board b;
    for (int x = 0; x < ARENA_WIDTH; ++x)
        for (int y = 0; y < ARENA_HEIGHT; ++y) b.c[x][y] = arenaGrid[x][y];
    return b;
}

// The player's own dice (never the game's generator): xorshift.
struct Dice {
    uint32_t s = 0x9e3779b9u;
    int colour() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<int>(s % 5) + 1;
    }
};

// The board after a group explodes, its columns fall and the gaps fill with random
// colours; a group that held a special block clears the whole board first.
Board after_explosion(const Board& now, const BoardGroup& g, Dice& dice) {
    Board b = now;
    if (g.special) {
        b = Board{};
    } else {
        for (auto [x, y] : g.cells) b.c[x][y] = 0;
    }
    for (int x = 0; x < ARENA_WIDTH; ++x) {
        int to = ARENA_HEIGHT - 1;
        for (int y = ARENA_HEIGHT - 1; y >= 0; --y)
            if (b.c[x][y] != 0) b.c[x][to--] = b.c[x][y];
        while (to >= 0) b.c[x][to--] = 0;
    }
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x)
            if (b.c[x][y] == 0) b.c[x][y] = dice.colour();
    return b;
}

// Blocks in groups of two or more whose shape allows a stroke, by the checks of
// possible_starts (ends and shades) alone: one labelling pass over the board.
struct BoardLook {
    int paintable = 0;       // blocks in groups a stroke may cover
    int colours_offered = 0; // colours with such a group of at least min_size blocks
    bool task_offered = false;  // such a group of task_colour with at least task_size
};
BoardLook look_at(const Board& b, int task_colour, int task_size, int min_size) {
    int label[ARENA_WIDTH][ARENA_HEIGHT];
    for (auto& col : label)
        for (int& l : col) l = -1;
    struct Tally {
        int size = 0, ends = 0, shade[2] = {0, 0}, colour = 0;
    } tally[ARENA_WIDTH * ARENA_HEIGHT];
    int groups = 0;
    std::pair<int, int> stack[ARENA_WIDTH * ARENA_HEIGHT];
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (label[x][y] >= 0) continue;
            const int id = groups++;
            int top = 0;
            stack[top++] = {x, y};
            label[x][y] = id;
            tally[id].colour = b.c[x][y];
            while (top > 0) {
                auto [cx, cy] = stack[--top];
                Tally& t = tally[id];
                ++t.size;
                ++t.shade[(cx + cy) % 2];
                int joined = 0;
                for (int d = 0; d < 4; ++d) {
                    const int nx = cx + DX[d], ny = cy + DY[d];
                    if (!on_board(nx, ny) || b.c[nx][ny] != b.c[cx][cy]) continue;
                    ++joined;
                    if (label[nx][ny] < 0) {
                        label[nx][ny] = id;
                        stack[top++] = {nx, ny};
                    }
                }
                if (joined == 1) ++t.ends;
            }
        }
    BoardLook look;
    bool offered[6] = {};
    for (int i = 0; i < groups; ++i) {
        const Tally& t = tally[i];
        if (t.size < 2 || t.ends > 2 || std::abs(t.shade[0] - t.shade[1]) > 1) continue;
        look.paintable += t.size;
        if (t.size >= min_size) offered[t.colour] = true;
        if (t.colour == task_colour && t.size >= task_size) look.task_offered = true;
    }
    for (int c = 1; c <= 5; ++c) look.colours_offered += offered[c] ? 1 : 0;
    return look;
}

bool meets_task(const BoardGroup& g) {
    return g.colour == Task_BlockType[0] && static_cast<int>(g.cells.size()) >= Task_HowManyBlocksNeeded[0];
}

// What a group's explosion leaves, over LOOKAHEAD_TRIES random refills: the share of
// boards with a move left, and the mean share of the board that could still be painted.
constexpr int LOOKAHEAD_TRIES = 16;
struct Outlook {
    double moves_left = 0;
    double paintable = 0;
    double task_offered = 0;  // a group for the task (for a stroke that meets it, the
                              // share of colours offered for the next one)
};
Outlook outlook_after(const BoardGroup& g) {
    const Board now = board_now();
    Dice dice;
    Outlook o;
    const bool met = meets_task(g);
    for (int i = 0; i < LOOKAHEAD_TRIES; ++i) {
        const BoardLook look = look_at(after_explosion(now, g, dice), Task_BlockType[0],
                                       Task_HowManyBlocksNeeded[0], DIFFICULTY_TASK_MIN);
        o.moves_left += look.paintable > 0 ? 1 : 0;
        o.paintable += look.paintable / double(ARENA_WIDTH * ARENA_HEIGHT);
        o.task_offered += met ? look.colours_offered / 5.0 : (look.task_offered ? 1 : 0);
    }
    o.moves_left /= LOOKAHEAD_TRIES;
    o.paintable /= LOOKAHEAD_TRIES;
    o.task_offered /= LOOKAHEAD_TRIES;
    return o;
}


std::string stroke_text(const StrokeCells& s) {
    std::string t;
    for (auto [x, y] : s) t += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return t;
}
}  // namespace

std::vector<BoardGroup> board_groups() {
    std::vector<BoardGroup> out;
    bool seen[ARENA_WIDTH][ARENA_HEIGHT] = {};
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (seen[x][y] || arenaGrid[x][y] < 1) continue;
            BoardGroup g;
            g.colour = arenaGrid[x][y];
            g.cells = group_cells(arenaGrid, x, y);
            for (auto [gx, gy] : g.cells) {
                seen[gx][gy] = true;
                if (arenaGrid_Special[gx][gy] == 1) g.special = true;
            }
            if (g.cells.size() < 2) continue;
            g.stroke = stroke_over(g.cells, possible_starts(g.cells));
            out.push_back(std::move(g));
        }
    }
    return out;
}

StrokeCells choose_stroke(PlayAim aim) {
    std::vector<BoardGroup> groups = board_groups();
    groups.erase(std::remove_if(groups.begin(), groups.end(), [](const BoardGroup& g) { return g.stroke.empty(); }),
                 groups.end());
    const BoardGroup* best = nullptr;
    double best_value = 0;
    for (const BoardGroup& g : groups) {
        const Outlook o = outlook_after(g);
        const double size = static_cast<double>(g.cells.size());
        double value;
        if (aim == PlayAim::goal) {
            // A stroke that meets the task comes first: the meter fills, and a run of
            // met tasks earns a special block, whose explosion clears the whole board
            // (the way out of a board that a large unpaintable group holds). Then what
            // the refills are likely to leave: a move (a board without one loses the
            // level), how much of the board stays paintable (large groups the player
            // cannot take grow into shapes no stroke covers), a group for the next
            // task; last the size.
            value = (meets_task(g) ? 2.0 : 0.0) + (g.special ? 3.0 : 0.0) + o.moves_left + o.paintable +
                    0.5 * o.task_offered + 0.001 * size;
        } else {
            // No special block (its clear brings a new board), no task met (the meter
            // stays low), few moves left, small.
            value = -(g.special ? 10.0 : 0.0) - (meets_task(g) ? 5.0 : 0.0) - o.moves_left - 0.01 * size;
        }
        if (!best || value > best_value) {
            best = &g;
            best_value = value;
        }
    }
    return best ? best->stroke : StrokeCells{};
}

int cell_screen_x(int x) { return arenaScreenPosX + ARENA_CELL_W * x + 23; }
int cell_screen_y(int y) { return arenaScreenPosY + ARENA_CELL_H * y + 21; }

std::string board_text() {
    std::string t;
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            t += static_cast<char>('0' + arenaGrid[x][y]);
            t += arenaGrid_Special[x][y] == 1 ? '*' : ' ';
        }
        t += '\n';
    }
    return t;
}

void ScriptedPlayer::queue_stroke(const StrokeCells& cells) {
    const auto at = [](std::pair<int, int> c, bool held) {
        return Input{cell_screen_x(c.first), cell_screen_y(c.second), held};
    };
    queue_.push_back(at(cells[0], false));
    queue_.push_back(at(cells[0], true));
    for (size_t i = 1; i < cells.size(); ++i) queue_.push_back(at(cells[i], true));
    queue_.push_back(at(cells.back(), true));  // the rules see the last block a frame late
    queue_.push_back(at(cells.back(), false));
    queue_.push_back(at(cells.back(), false));
    ++strokes_painted;
    checking_ = true;
    exploded_before_ = Results_Total_Blocks_Exploded_In_Level;
    stroke_board_ = board_text();
    stroke_ = cells;
}

void ScriptedPlayer::queue_click(int x, int y) {
    queue_.push_back({x, y, true});
    queue_.push_back({x, y, false});
    ++clicks;
}

// Once a stroke's inputs are spent: an explosion adds its blocks to the level's count.
void ScriptedPlayer::check_stroke() {
    checking_ = false;
    if (Results_Total_Blocks_Exploded_In_Level != exploded_before_) return;
    ++strokes_failed;
    last_failure = "stroke " + stroke_text(stroke_) + " on the board\n" + stroke_board_;
}

void ScriptedPlayer::on_frame() {
    map_frames_ = Game_State == GAME_STATE_PLANET_MAP ? map_frames_ + 1 : 0;
    if (checking_ && Game_State != GAME_STATE_PLAYING) {
        // The level left play under the stroke (its goal, or no move found by the game):
        // the rest of the stroke would land on another screen.
        queue_.clear();
        checking_ = false;
    }
    if (queue_.empty()) {
        if (checking_) check_stroke();
        if (Game_State == GAME_STATE_PLAYING && arenaPaintModeOn == 0 && InGame_Menu_Active == 0) {
            StrokeCells s = choose_stroke(aim);
            if (!s.empty()) queue_stroke(s);
        } else if (Game_State == GAME_STATE_RESULTS &&
                   Frame_Counter_Level_Clear_Screen >= results_frames_before_click) {
            queue_click(600, 470);
        } else if (Game_State == GAME_STATE_PLANET_MAP && map_frames_ >= map_frames_before_click) {
            queue_click(600, 470);
        } else if (Game_State == GAME_STATE_NO_MORE_MOVES && no_more_moves_state_counter > NO_MORE_MOVES_ASK_AFTER) {
            queue_click(350, 300);  // Yes
        }
    }
    if (queue_.empty()) {
        set_mouse(600, 470, false);
        return;
    }
    const Input in = queue_.front();
    queue_.pop_front();
    set_mouse(in.x, in.y, in.held);
}
