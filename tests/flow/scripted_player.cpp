#include "flow/scripted_player.h"

#include <algorithm>

#include "arena/arena_board.h"
#include "arena/move_rules.h"
#include "arena/tasks.h"
#include "flow/game_globals.h"
#include "flow/game_states.h"
#include "flow/game_world.h"
#include "flow/no_more_moves.h"

namespace {
constexpr int VISIT_BUDGET = 200000;  // search steps per start block

struct Search {
    int colour = 0;
    int group_size = 0;
    bool in_group[ARENA_WIDTH][ARENA_HEIGHT] = {};
    bool used[ARENA_WIDTH][ARENA_HEIGHT] = {};
    StrokeCells path;
    int visits = 0;

    bool open(int x, int y) const {
        return x >= 0 && x < ARENA_WIDTH && y >= 0 && y < ARENA_HEIGHT && in_group[x][y] &&
               !used[x][y];
    }
    int onward(int x, int y) const {
        static const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
        int n = 0;
        for (int d = 0; d < 4; ++d) n += open(x + dx[d], y + dy[d]) ? 1 : 0;
        return n;
    }
    bool walk(int x, int y) {
        if (++visits > VISIT_BUDGET) return false;
        used[x][y] = true;
        path.push_back({x, y});
        if (static_cast<int>(path.size()) == group_size) return true;
        static const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
        std::vector<std::pair<int, int>> next;
        for (int d = 0; d < 4; ++d)
            if (open(x + dx[d], y + dy[d])) next.push_back({onward(x + dx[d], y + dy[d]), d});
        std::sort(next.begin(), next.end());
        for (auto [n, d] : next)
            if (walk(x + dx[d], y + dy[d])) return true;
        used[x][y] = false;
        path.pop_back();
        return false;
    }
};

void mark_group(Search& s, int x, int y) {
    if (x < 0 || x >= ARENA_WIDTH || y < 0 || y >= ARENA_HEIGHT) return;
    if (s.in_group[x][y] || arenaGrid[x][y] != s.colour) return;
    s.in_group[x][y] = true;
    ++s.group_size;
    mark_group(s, x, y - 1);
    mark_group(s, x + 1, y);
    mark_group(s, x, y + 1);
    mark_group(s, x - 1, y);
}
}  // namespace

StrokeCells find_group_stroke(int x, int y) {
    Search s;
    s.colour = arenaGrid[x][y];
    if (s.colour < 1) return {};
    mark_group(s, x, y);
    if (s.group_size < 2) return {};
    if (s.walk(x, y)) return s.path;
    return {};
}

StrokeCells choose_stroke() {
    StrokeCells best_task, best_any;
    bool seen[ARENA_WIDTH][ARENA_HEIGHT] = {};
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (seen[x][y]) continue;
            // Try every block of the group as the start until one gives a stroke.
            Search g;
            g.colour = arenaGrid[x][y];
            if (g.colour < 1) continue;
            mark_group(g, x, y);
            StrokeCells found;
            for (int gy = 0; gy < ARENA_HEIGHT; ++gy)
                for (int gx = 0; gx < ARENA_WIDTH; ++gx)
                    if (g.in_group[gx][gy]) {
                        seen[gx][gy] = true;
                        if (found.empty() && g.group_size >= 2) found = find_group_stroke(gx, gy);
                    }
            if (found.empty()) continue;
            const bool meets = g.colour == Task_BlockType[0] && g.group_size >= Task_HowManyBlocksNeeded[0];
            if (meets && found.size() > best_task.size()) best_task = found;
            if (found.size() > best_any.size()) best_any = found;
        }
    }
    return best_task.empty() ? best_any : best_task;
}

int cell_screen_x(int x) { return arenaScreenPosX + ARENA_CELL_W * x + 23; }
int cell_screen_y(int y) { return arenaScreenPosY + ARENA_CELL_H * y + 21; }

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
}

void ScriptedPlayer::queue_click(int x, int y) {
    queue_.push_back({x, y, true});
    queue_.push_back({x, y, false});
    ++clicks;
}

void ScriptedPlayer::on_frame() {
    map_frames_ = Game_State == 7 ? map_frames_ + 1 : 0;
    if (queue_.empty()) {
        if (Game_State == 2 && arenaPaintModeOn == 0 && InGame_Menu_Active == 0) {
            StrokeCells s = choose_stroke();
            if (!s.empty()) queue_stroke(s);
        } else if (Game_State == 3 && Frame_Counter_Level_Clear_Screen >= results_frames_before_click) {
            queue_click(600, 470);
        } else if (Game_State == 7 && map_frames_ >= map_frames_before_click) {
            queue_click(600, 470);
        } else if (Game_State == 8 && no_more_moves_state_counter > NO_MORE_MOVES_ASK_AFTER) {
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
