"""Measures of a layout that the generator aims at and checks: groups, which of them the
game's search can paint in one stroke, and same-colour neighbour pairs."""
from .board import WIDTH, HEIGHT, StrokeSearch

# Paintability depends only on a group's shape (the search enters only the group's own
# cells, and its moves are the same wherever the shape sits), so results are kept by shape.
_SHAPE_STARTS = {}


def shape_key(cells):
    x0 = min(c[0] for c in cells)
    y0 = min(c[1] for c in cells)
    return frozenset((x - x0, y - y0) for x, y in cells)


def shape_start_count(cells):
    """How many of the group's blocks the game's search paints the group from."""
    if len(cells) < 2:
        return 0
    key = shape_key(cells)
    hit = _SHAPE_STARTS.get(key)
    if hit is None:
        x0 = min(c[0] for c in cells)
        y0 = min(c[1] for c in cells)
        board = [[0] * WIDTH for _ in range(HEIGHT)]
        # Place the shape at the top-left; it fits, since it came from a board.
        for x, y in cells:
            board[y - y0][x - x0] = 1
        hit = 0
        for x, y in key:
            if StrokeSearch(board, x, y).found:
                hit += 1
        _SHAPE_STARTS[key] = hit
    return hit


def groups_of(board):
    """Groups as lists of (x, y), found by a plain fill in board order."""
    seen = [[False] * WIDTH for _ in range(HEIGHT)]
    out = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if seen[y][x]:
                continue
            color = board[y][x]
            cells = [(x, y)]
            seen[y][x] = True
            i = 0
            while i < len(cells):
                cx, cy = cells[i]
                i += 1
                if cy > 0 and not seen[cy - 1][cx] and board[cy - 1][cx] == color:
                    seen[cy - 1][cx] = True
                    cells.append((cx, cy - 1))
                if cx < WIDTH - 1 and not seen[cy][cx + 1] and board[cy][cx + 1] == color:
                    seen[cy][cx + 1] = True
                    cells.append((cx + 1, cy))
                if cy < HEIGHT - 1 and not seen[cy + 1][cx] and board[cy + 1][cx] == color:
                    seen[cy + 1][cx] = True
                    cells.append((cx, cy + 1))
                if cx > 0 and not seen[cy][cx - 1] and board[cy][cx - 1] == color:
                    seen[cy][cx - 1] = True
                    cells.append((cx - 1, cy))
            out.append(cells)
    return out


def neighbour_pairs(board):
    n = 0
    for y in range(HEIGHT):
        row = board[y]
        for x in range(WIDTH):
            c = row[x]
            if x < WIDTH - 1 and row[x + 1] == c:
                n += 1
            if y < HEIGHT - 1 and board[y + 1][x] == c:
                n += 1
    return n


class Summary:
    """What a player meets when a layout opens."""

    def __init__(self, board):
        self.pairs = neighbour_pairs(board)
        multi = [g for g in groups_of(board) if len(g) >= 2]
        self.groups = len(multi)
        self.sizes = sorted((len(g) for g in multi), reverse=True)
        self.movable = 0       # groups one stroke found by the search paints
        self.movable_cells = 0
        self.traps = 0         # groups of 3 or more that the search cannot paint
        self.largest_movable = 0
        for g in multi:
            if shape_start_count(g):
                self.movable += 1
                self.movable_cells += len(g)
                self.largest_movable = max(self.largest_movable, len(g))
            elif len(g) >= 3:
                self.traps += 1
        self.largest = self.sizes[0] if self.sizes else 0


def search_starts(board):
    """Every start block from which the game's own search paints a whole group, found by
    running the search from each of the 80 blocks in board order."""
    out = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if StrokeSearch(board, x, y).found:
                out.append((x, y))
    return out
