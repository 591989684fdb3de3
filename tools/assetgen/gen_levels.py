#!/usr/bin/python3
"""Writes the 55 level layouts, assets/Levels/level1.glt .. level55.glt (640 bytes each:
80 cells row by row, each a little-endian colour and special flag).

Levels 1, 8 and 55 are given; the others are designed here. Patterned levels are drawn
below; the rest are mixtures arranged by a seeded search toward a difficulty that grows
level by level (fewer and smaller openings, more groups that look paintable but are not).
The colour totals over all 55 layouts are fixed, so the colour counts of every level are
shared out first and each layout is then arranged with its counts held.

Every layout is checked before anything is written; --preview DIR also draws them.
"""
import argparse
import math
import pathlib
import random
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from levelkit.board import WIDTH, HEIGHT, area_size  # noqa: E402
from levelkit.measure import Summary, groups_of, search_starts, shape_start_count  # noqa: E402

LEVELS = 55
COLORS = 5
TOTALS = [650, 987, 932, 819, 1012]      # cells of colours 1..5 over all layouts
MIN_COUNT = 2                            # fewest cells of a colour in one layout
MAX_COUNT = 51                           # most cells of a colour in one layout
BIG_COLOR = 30                           # a colour this large marks a dominated layout
BIG_LEVELS = {8, 19, 23, 24, 32, 36, 45, 54, 55}
SINGLE_GROUP = {8: (2, 50), 14: (5, 3), 24: (5, 30)}   # level: (colour, blocks)
DOMINANT = {8: (2, 51), 45: (2, 47), 19: (4, 40), 23: (2, 38), 54: (5, 37)}
MIX_MIN = 5                              # fewest cells of a colour in a mixed layout

GIVEN = {
    1: """3 2 2 1 4 3 2 4 / 4 1 3 5 2 2 5 3 / 3 4 4 3 3 3 2 2 / 3 5 4 3 5 1 2 2 /
          1 1 2 5 2 2 5 5 / 5 5 3 3 5 1 1 1 / 5 1 2 4 3 3 2 2 / 3 2 2 4 5 1 5 5 /
          2 2 5 4 1 3 3 3 / 3 5 1 4 5 5 3 3""",
    8: """3 1 3 2 3 4 5 3 / 5 4 5 4 5 1 4 5 / 2 2 2 2 2 2 2 2 / 2 2 3 2 2 3 2 2 /
          2 2 5 2 2 5 2 2 / 2 2 2 2 2 2 2 2 / 2 3 2 2 2 2 4 2 / 2 5 2 2 2 2 3 2 /
          2 3 5 3 5 3 5 2 / 2 2 2 2 2 2 2 2""",
    55: """3 2 3 4 2 4 5 2 / 2 3 2 2 4 1 1 5 / 3 3 3 4 2 4 5 1 / 2 1 2 3 2 3 1 5 /
           1 2 1 2 3 1 4 2 / 2 1 4 3 2 3 5 5 / 1 2 4 5 2 5 2 4 / 2 1 3 3 5 2 4 2 /
           2 1 1 5 2 5 2 4 / 2 1 2 2 2 4 2 2""",
}

# Drawn layouts: a digit is a fixed colour, '.' a cell the arranging search fills.
DRAWN = {
    # A spiral of colour 4 winding in from the top edge.
    19: """. 4 4 4 4 4 4 4 / . . . . . . . 4 / 4 4 4 4 4 4 . 4 / 4 . . . . 4 . 4 /
           4 . . . . 4 . 4 / 4 . . . . 4 . 4 / 4 . . . . 4 . 4 / 4 . . . . 4 . 4 /
           4 . . . . . . 4 / 4 4 4 4 4 4 4 4""",
    # A river of colour 5 meandering down the board: the only move of the level.
    24: """5 5 5 . . . . . / . . 5 . . . . . / . . 5 5 5 5 . . / . . . . . 5 . . /
           . 5 5 5 5 5 . . / . 5 . . . . . . / . 5 5 5 5 5 5 . / . . . . . . 5 . /
           . . . 5 5 5 5 . / 5 5 5 5 . . . .""",
    # Two rings of colour 2, the inner one open at the bottom.
    45: """2 2 2 2 2 2 2 2 / 2 . . . . . . 2 / 2 . 2 2 2 2 . 2 / 2 . 2 . . 2 . 2 /
           2 . 2 . . 2 . 2 / 2 . 2 . . 2 . 2 / 2 . 2 . . 2 . 2 / 2 . 2 2 . 2 . 2 /
           2 . . . . . . 2 / 2 2 2 2 2 2 2 2""",
    # Two chevrons of colour 2 with a block and a bar in their hollows.
    23: """2 . . 2 2 . . 2 / 2 2 . 2 2 . 2 2 / . 2 2 . . 2 2 . / . . 2 2 2 2 . . /
           . . . 2 2 . . . / 2 . . . . . . 2 / 2 2 . 2 2 . 2 2 / . 2 2 . . 2 2 . /
           . . 2 2 2 2 . . / . . . 2 2 . . .""",
    # Colour 2 in stripes down six rows of 2 and another colour alternating.
    36: """. . . . . . . . / . . . . . . . . / 2 3 2 3 2 3 2 3 / 2 1 2 1 2 1 2 1 /
           2 5 2 5 2 5 2 5 / 2 4 2 4 2 4 2 4 / 2 3 2 3 2 3 2 3 / 2 5 2 5 2 5 2 5 /
           . . . . . . . . / . . . . . . . .""",
    # Six rows of two colours alternating, set so that no two of their blocks join.
    48: """. . . . . . . . / . . . . . . . . / . . . . . . . . / . . . . . . . . /
           1 3 1 3 1 3 1 3 / 4 5 4 5 4 5 4 5 / 3 1 3 1 3 1 3 1 / 5 4 5 4 5 4 5 4 /
           1 2 1 2 1 2 1 2 / 4 3 4 3 4 3 4 3""",
}

# Colours the search may place on the free cells of a drawn layout.
DRAWN_FREE_COLORS = {19: {1, 2, 3, 5}, 24: {1, 2, 3, 4}, 45: {1, 3, 4, 5}, 23: {1, 3, 4, 5},
                     36: {1, 2, 3, 4, 5}, 48: {1, 2, 3, 4, 5}}
# Totals held exactly in a layout: colour -> cells.
HELD_COUNTS = {36: {2: 32}, 32: {3: 31}, 34: {1: 12, 2: 16, 3: 18, 4: 14, 5: 20}}
ALTERNATING = {36, 48}          # exactly six rows of two colours alternating
PALINDROME = 34                 # every row reads the same from both ends
DIAGONAL = 14                   # one colour per upper-right to lower-left diagonal
# Colour of each diagonal x + y = 0..16 of the diagonal level: the corner three cells are
# its one group.
DIAGONAL_COLORS = [5, 5, 1, 3, 2, 4, 3, 2, 5, 1, 4, 2, 3, 5, 4, 2, 3]
MAZE = 54                       # a branching maze of colour 5
MAZE_COLOR, MAZE_CELLS = 5, 37


def parse(text):
    rows = [r.split() for r in text.replace("\n", " ").split("/")]
    board = [[None if v == "." else int(v) for v in r] for r in rows]
    assert len(board) == HEIGHT and all(len(r) == WIDTH for r in board), text
    return board


def difficulty(level):
    """0 at level 1, 1 at level 55."""
    return (level - 1) / (LEVELS - 1)


# --- drawn and patterned layouts ---------------------------------------------------------

def diagonal_layout():
    return [[DIAGONAL_COLORS[x + y] for x in range(WIDTH)] for y in range(HEIGHT)]


def maze_layout(rng):
    """A tree of MAZE_CELLS cells: each new cell touches exactly one cell of the tree, so
    the maze has no loops and branches into dead ends."""
    cells = {(3, 4)}
    while len(cells) < MAZE_CELLS:
        options = []
        for x, y in cells:
            for nx, ny in ((x, y - 1), (x + 1, y), (x, y + 1), (x - 1, y)):
                if not (0 <= nx < WIDTH and 0 <= ny < HEIGHT) or (nx, ny) in cells:
                    continue
                touching = sum((ax, ay) in cells for ax, ay in
                               ((nx, ny - 1), (nx + 1, ny), (nx, ny + 1), (nx - 1, ny)))
                if touching == 1:
                    options.append((nx, ny))
        options.sort()
        cells.add(rng.choice(options))
    return [[MAZE_COLOR if (x, y) in cells else None for x in range(WIDTH)]
            for y in range(HEIGHT)]


class Plan:
    """One layout to make: fixed cells, the free cells and the colours they may take."""

    def __init__(self, level, board, free_colors, mirror=False):
        self.level = level
        self.board = board
        self.free_colors = free_colors
        self.mirror = mirror
        if mirror:
            self.free = [(x, y) for y in range(HEIGHT) for x in range(WIDTH // 2)]
        else:
            self.free = [(x, y) for y in range(HEIGHT) for x in range(WIDTH)
                         if board[y][x] is None]
        self.fixed_counts = [0] * COLORS
        for row in board:
            for v in row:
                if v is not None:
                    self.fixed_counts[v - 1] += 1
        self.counts = None   # colours for the free cells, filled by share_counts

    @property
    def free_cells(self):
        return len(self.free) * (2 if self.mirror else 1)

    @property
    def mixed(self):
        return self.level not in DRAWN and self.level != DIAGONAL and self.level != MAZE


def make_plans(seed):
    rng = random.Random(seed * 7919 + 54)
    plans = {}
    for level in range(1, LEVELS + 1):
        if level in GIVEN:
            plans[level] = Plan(level, parse(GIVEN[level]), set())
        elif level == DIAGONAL:
            plans[level] = Plan(level, diagonal_layout(), set())
        elif level in DRAWN:
            plans[level] = Plan(level, parse(DRAWN[level]), DRAWN_FREE_COLORS[level])
        elif level == MAZE:
            plans[level] = Plan(level, maze_layout(rng), {1, 2, 3, 4})
        elif level == PALINDROME:
            plans[level] = Plan(level, [[None] * WIDTH for _ in range(HEIGHT)],
                                {1, 2, 3, 4, 5}, mirror=True)
        else:
            plans[level] = Plan(level, [[None] * WIDTH for _ in range(HEIGHT)],
                                {1, 2, 3, 4, 5})
    return plans


# --- sharing the colour totals out over the levels ----------------------------------------

def bounds(plan, color):
    """(lowest, highest) total of colour (0-based) in the plan's layout."""
    fixed = plan.fixed_counts[color]
    held = HELD_COUNTS.get(plan.level, {})
    if color + 1 in held:
        return held[color + 1], held[color + 1]
    if color + 1 not in plan.free_colors:
        return fixed, fixed
    low = MIX_MIN if plan.mixed else MIN_COUNT
    return max(low, fixed), BIG_COLOR - 1


def share_counts(plans, seed):
    """Chooses every level's colour totals so that the 55 layouts add up to TOTALS."""
    rng = random.Random(seed * 31 + 7)
    free_plans = [p for p in plans.values() if p.free]
    need = list(TOTALS)
    for p in plans.values():
        for c in range(COLORS):
            need[c] -= p.fixed_counts[c]
    # Aim: the colours left in proportion, and a favoured colour in the mixed levels
    # that stands out less the later the level (balanced colours break the board up).
    want = {}
    free_total = sum(p.free_cells for p in free_plans)
    last_fav = None
    for p in free_plans:
        row = [0.0] * COLORS
        for c in range(COLORS):
            row[c] = need[c] / free_total * p.free_cells + p.fixed_counts[c]
        if p.mixed:
            fav = rng.choice([c for c in range(COLORS) if c != last_fav])
            last_fav = fav
            lift = 9 * (1 - difficulty(p.level)) + 2
            for c in range(COLORS):
                row[c] += (lift if c == fav else -lift / (COLORS - 1)) + rng.uniform(-2, 2)
        want[p.level] = row
    total = {p.level: [0] * COLORS for p in free_plans}
    for p in free_plans:
        row = total[p.level]
        for c in range(COLORS):
            lo, hi = bounds(p, c)
            row[c] = min(hi, max(lo, round(want[p.level][c])))
        # Make the row add up to 80, moving the colour furthest from its aim.
        while sum(row) != WIDTH * HEIGHT:
            up = sum(row) < WIDTH * HEIGHT
            order = sorted(range(COLORS), key=lambda c: (row[c] - want[p.level][c]) * (1 if up else -1))
            for c in order:
                lo, hi = bounds(p, c)
                if (up and row[c] < hi) or (not up and row[c] > lo):
                    row[c] += 1 if up else -1
                    break
            else:
                raise SystemExit(f"level {p.level}: no colour totals fit")
    # Move single cells between colours inside levels until every colour total is met.
    for _ in range(100000):
        have = [sum(p.fixed_counts[c] for p in plans.values() if not p.free) for c in range(COLORS)]
        for p in free_plans:
            for c in range(COLORS):
                have[c] += total[p.level][c]
        diff = [have[c] - TOTALS[c] for c in range(COLORS)]
        if not any(diff):
            break
        src = max(range(COLORS), key=lambda c: diff[c])
        dst = min(range(COLORS), key=lambda c: diff[c])
        best = None
        for p in free_plans:
            row = total[p.level]
            lo_s, _ = bounds(p, src)
            _, hi_d = bounds(p, dst)
            if row[src] > lo_s and row[dst] < hi_d:
                w = want[p.level]
                cost = (row[src] - 1 - w[src]) ** 2 - (row[src] - w[src]) ** 2 \
                    + (row[dst] + 1 - w[dst]) ** 2 - (row[dst] - w[dst]) ** 2
                if best is None or cost < best[0]:
                    best = (cost, p.level)
        if best is None:
            raise SystemExit("colour totals cannot be met")
        total[best[1]][src] -= 1
        total[best[1]][dst] += 1
    for p in free_plans:
        free = [total[p.level][c] - p.fixed_counts[c] for c in range(COLORS)]
        if p.mirror:
            assert all(v % 2 == 0 for v in free)
            free = [v // 2 for v in free]
        p.counts = free


# --- arranging a layout ---------------------------------------------------------------------

def build(plan, colors):
    board = [list(r) for r in plan.board]
    for (x, y), c in zip(plan.free, colors):
        board[y][x] = c
        if plan.mirror:
            board[y][WIDTH - 1 - x] = c
    return board


def alternating_rows(board):
    n = 0
    for row in board:
        a, b = row[0], row[1]
        if a != b and all(row[x] == (a if x % 2 == 0 else b) for x in range(WIDTH)):
            n += 1
    return n


class Aim:
    """What a mixed layout of a level aims at; later levels aim lower."""

    def __init__(self, level, rng, share=1.0):
        t = difficulty(level)
        self.pairs = (36 - 15 * t + rng.uniform(-2, 2)) * share
        self.movable = (19 - 8 * t + rng.uniform(-1, 1)) * share
        self.largest = round(7 - 3 * t)
        self.traps = round(2.5 * t * share)


def cost(plan, board, aim):
    level = plan.level
    if level == 24:
        # Everything outside the river stays a lone block.
        return sum(1 for g in groups_of(board) if len(g) >= 2) - 1
    s = Summary(board)
    if plan.mixed or level == PALINDROME:
        c = abs(s.pairs - aim.pairs) + 2 * abs(s.movable - aim.movable) \
            + 3 * abs(s.traps - aim.traps)
        # A mixture with one large colour may hold larger groups of it.
        if level not in BIG_LEVELS:
            c += 4 * max(0, s.largest - aim.largest)
    else:
        # Drawn layouts: measure the free part only.
        fixed_big = [g for g in groups_of(board) if len(g) >= 2
                     and all(plan.board[y][x] is not None for x, y in g)]
        pairs = s.pairs - sum(len(g) - 1 for g in fixed_big)
        movable = s.movable - sum(1 for g in fixed_big if shape_start_count(g))
        c = abs(pairs - aim.pairs) + 2 * abs(movable - aim.movable)
        small = [n for n in s.sizes if n < 12]
        if small and small[0] > aim.largest:
            c += 4 * (small[0] - aim.largest)
    if s.movable == 0:
        c += 100
    if level in ALTERNATING and alternating_rows(board) != 6:
        c += 100
    return c


def arrange(plan, seed):
    rng = random.Random(seed * 1000003 + plan.level)
    colors = []
    for c in range(COLORS):
        colors += [c + 1] * plan.counts[c]
    assert len(colors) == len(plan.free), plan.level
    rng.shuffle(colors)
    share = plan.free_cells / (WIDTH * HEIGHT)
    aim = Aim(plan.level, rng, share if not plan.mixed and plan.level != PALINDROME else 1.0)
    current = cost(plan, build(plan, colors), aim)
    best = (current, list(colors))
    steps = 6000
    for i in range(steps):
        if best[0] <= 0:
            break
        temp = 2.0 * (1 - i / steps) + 0.05
        a = rng.randrange(len(colors))
        b = rng.randrange(len(colors))
        if colors[a] == colors[b]:
            continue
        colors[a], colors[b] = colors[b], colors[a]
        new = cost(plan, build(plan, colors), aim)
        if new <= current or rng.random() < math.exp((current - new) / temp):
            current = new
            if new < best[0]:
                best = (new, list(colors))
        else:
            colors[a], colors[b] = colors[b], colors[a]
    return build(plan, best[1])


# --- the rules every shipped layout keeps ---------------------------------------------------

def check(layouts):
    problems = []
    totals = [0] * COLORS
    for level, board in layouts.items():
        counts = [sum(row.count(c) for row in board) for c in range(1, COLORS + 1)]
        for c in range(COLORS):
            totals[c] += counts[c]
        if sum(counts) != WIDTH * HEIGHT:
            problems.append(f"level {level}: a cell outside colours 1..5")
        if min(counts) < MIN_COUNT or max(counts) > MAX_COUNT:
            problems.append(f"level {level}: colour counts {counts}")
        if (max(counts) >= BIG_COLOR) != (level in BIG_LEVELS):
            problems.append(f"level {level}: largest colour {max(counts)}")
        if level in DOMINANT:
            color, n = DOMINANT[level]
            if counts[color - 1] != n:
                problems.append(f"level {level}: {counts[color - 1]} of colour {color}")
        multi = [g for g in groups_of(board) if len(g) >= 2]
        if level in SINGLE_GROUP:
            color, n = SINGLE_GROUP[level]
            if len(multi) != 1 or len(multi[0]) != n or board[multi[0][0][1]][multi[0][0][0]] != color:
                problems.append(f"level {level}: groups {[len(g) for g in multi]}")
        elif len(multi) < 2:
            problems.append(f"level {level}: fewer than two groups")
        if not search_starts(board):
            problems.append(f"level {level}: the search finds no stroke")
        if level == DIAGONAL:
            for d in range(WIDTH + HEIGHT - 1):
                if len({board[y][d - y] for y in range(HEIGHT) if 0 <= d - y < WIDTH}) != 1:
                    problems.append(f"level {level}: diagonal {d} mixed")
        if level in ALTERNATING and alternating_rows(board) != 6:
            problems.append(f"level {level}: {alternating_rows(board)} alternating rows")
        if level == PALINDROME and any(row != row[::-1] for row in board):
            problems.append(f"level {level}: a row is no palindrome")
        if level in GIVEN and board != parse(GIVEN[level]):
            problems.append(f"level {level}: differs from the given layout")
    if totals != TOTALS:
        problems.append(f"colour totals {totals}")
    seen = {}
    for level, board in layouts.items():
        key = str(board)
        if key in seen:
            problems.append(f"levels {seen[key]} and {level} are equal")
        seen[key] = level
    # The fill and the plain group walk must agree on every block.
    for level, board in layouts.items():
        sizes = {}
        for g in groups_of(board):
            for cell in g:
                sizes[cell] = len(g) if len(g) >= 2 else 0
        for y in range(HEIGHT):
            for x in range(WIDTH):
                if area_size(board, x, y) != sizes[(x, y)]:
                    problems.append(f"level {level}: fill disagrees at {(x, y)}")
    return problems


def encode(board):
    return b"".join(struct.pack("<ii", board[y][x], 0) for y in range(HEIGHT) for x in range(WIDTH))


PREVIEW_RGB = {1: (220, 60, 60), 2: (70, 140, 230), 3: (80, 190, 90), 4: (235, 200, 60),
               5: (170, 90, 210)}


def preview(layouts, folder):
    from PIL import Image, ImageDraw
    cell, gap = 14, 24
    cols = 11
    img = Image.new("RGB", (cols * (WIDTH * cell + gap) + gap, 5 * (HEIGHT * cell + gap + 12) + gap),
                    (30, 30, 30))
    d = ImageDraw.Draw(img)
    for level, board in layouts.items():
        col, row = (level - 1) // 5, (level - 1) % 5
        ox = gap + col * (WIDTH * cell + gap)
        oy = gap + row * (HEIGHT * cell + gap + 12)
        d.text((ox, oy - 12), str(level), fill=(255, 255, 255))
        for y in range(HEIGHT):
            for x in range(WIDTH):
                d.rectangle([ox + x * cell, oy + 12 + y * cell, ox + x * cell + cell - 2,
                             oy + 12 + y * cell + cell - 2], fill=PREVIEW_RGB[board[y][x]])
    pathlib.Path(folder).mkdir(parents=True, exist_ok=True)
    path = pathlib.Path(folder) / "levels.png"
    img.save(path)
    print(f"preview: {path}")


def make_layouts(seed):
    plans = make_plans(seed)
    share_counts(plans, seed)
    layouts = {}
    for level in range(1, LEVELS + 1):
        p = plans[level]
        layouts[level] = arrange(p, seed) if p.free else [list(r) for r in p.board]
    return layouts


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--preview", metavar="DIR", help="also draw the layouts into DIR/levels.png")
    ap.add_argument("--report", action="store_true", help="print each layout's measures")
    args, _ = ap.parse_known_args()
    seed = 1
    layouts = make_layouts(seed)
    problems = check(layouts)
    if problems:
        for p in problems:
            print("problem:", p)
        raise SystemExit(1)
    root = pathlib.Path(__file__).resolve().parent.parent.parent / "assets" / "Levels"
    root.mkdir(parents=True, exist_ok=True)
    for level, board in layouts.items():
        (root / f"level{level}.glt").write_bytes(encode(board))
    if args.report:
        for level, board in layouts.items():
            s = Summary(board)
            counts = [sum(row.count(c) for row in board) for c in range(1, COLORS + 1)]
            print(f"{level:2d} counts {counts} pairs {s.pairs:2d} groups {s.groups:2d} "
                  f"movable {s.movable:2d} ({s.movable_cells:2d} cells, largest {s.largest_movable:2d}) "
                  f"traps {s.traps} largest {s.largest:2d} starts {len(search_starts(board))}")
    if args.preview:
        preview(layouts, args.preview)
    print(f"wrote {len(layouts)} layouts to {root}")


if __name__ == "__main__":
    main()
