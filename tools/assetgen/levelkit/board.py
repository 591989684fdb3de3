"""The game's group fill and single-stroke search, step for step, on a board given as a
list of 10 rows of 8 colour codes (board[y][x])."""
import sys

WIDTH = 8
HEIGHT = 10
VISIT_BUDGET = 10000  # visits per start block before the search gives up

sys.setrecursionlimit(10000)


def area_size(board, x, y):
    """Group size as the game's fill measures it: N for a group of N >= 2, 0 for a lone
    block. The start cell is not marked first, so a neighbour counts it back."""
    color = board[y][x]
    counted = [[0] * WIDTH for _ in range(HEIGHT)]
    total = 0

    def step(cx, cy):
        nonlocal total
        for nx, ny, ok in ((cx, cy - 1, cy > 0), (cx + 1, cy, cx < WIDTH - 1),
                           (cx, cy + 1, cy < HEIGHT - 1), (cx - 1, cy, cx > 0)):
            if ok and not counted[ny][nx] and board[ny][nx] == color:
                total += 1
                counted[ny][nx] = 1
                step(nx, ny)

    step(x, y)
    return total


class StrokeSearch:
    """One search from a start block: depth first, neighbours up, right, down, left, the
    visit budget, and a stop at the first stroke that covers the whole group."""

    def __init__(self, board, x, y, budget=VISIT_BUDGET):
        self.board = board
        self.budget = budget
        self.area = area_size(board, x, y)
        self.color = board[y][x]
        self.marked = [[0] * WIDTH for _ in range(HEIGHT)]
        self.stack = []
        self.found = False
        self.found_path = None
        self.visits = 0
        self.aborted = False
        self._visit(x, y)

    def _visit(self, x, y):
        self.stack.append((x, y))
        self.visits += 1
        if self.visits > self.budget:
            self.aborted = True
        if len(self.stack) == self.area and not self.found:
            self.found = True
            self.found_path = list(self.stack)
        self.marked[y][x] = 1
        for nx, ny, ok in ((x, y - 1, y > 0), (x + 1, y, x < WIDTH - 1),
                           (x, y + 1, y < HEIGHT - 1), (x - 1, y, x > 0)):
            if self.aborted or self.found:
                continue
            if ok and self.board[ny][nx] == self.color and not self.marked[ny][nx]:
                self._visit(nx, ny)
                if not self.found:
                    self.stack.pop()
                    self.marked[ny][nx] = 0


def find_stroke(board, x, y):
    """The stroke the game's search finds from (x, y), or None."""
    s = StrokeSearch(board, x, y)
    return s.found_path if s.found else None


def groups(board):
    """Every edge-connected same-colour group as a sorted list of (x, y), board order."""
    seen = [[False] * WIDTH for _ in range(HEIGHT)]
    out = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if seen[y][x]:
                continue
            color = board[y][x]
            cells = []
            todo = [(x, y)]
            seen[y][x] = True
            while todo:
                cx, cy = todo.pop()
                cells.append((cx, cy))
                for nx, ny in ((cx, cy - 1), (cx + 1, cy), (cx, cy + 1), (cx - 1, cy)):
                    if 0 <= nx < WIDTH and 0 <= ny < HEIGHT and not seen[ny][nx] \
                            and board[ny][nx] == color:
                        seen[ny][nx] = True
                        todo.append((nx, ny))
            out.append(sorted(cells, key=lambda c: (c[1], c[0])))
    return out


def group_starts(board, cells):
    """The start blocks of a group from which the game's search finds a stroke."""
    if len(cells) < 2:
        return []
    return [c for c in cells if find_stroke(board, c[0], c[1])]


def color_counts(board):
    counts = [0] * 6
    for row in board:
        for c in row:
            counts[c] += 1
    return counts[1:]
