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
