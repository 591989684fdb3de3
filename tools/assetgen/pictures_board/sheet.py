"""Contact sheet and board mock-ups, for looking at the pictures (written under out/).

The mock-up composes a game frame the way the game draws it: frame at (404, 350), blocks
at (284 + 46x + 23, 102 + 42y + 21), glow pieces, highlight, explosion, meter, score,
level number, task icons, combo, path curve, a text sprite, sparks and the hand cursor.
"""
import math
import pathlib

import numpy as np
from PIL import Image, ImageDraw

from . import common as C
from . import fonts


def _checker(h, w, a=0.30, b=0.38, n=8):
    yy, xx = np.mgrid[0:h, 0:w]
    m = ((yy // n + xx // n) % 2).astype(float)
    return np.repeat((a + (b - a) * m)[..., None], 3, axis=2)


def _on_ground(pic):
    """RGBA over a checker; RGB as it is (the additive pictures are light on black)."""
    p = pic.astype(np.float64) / 255.0
    if p.shape[2] == 4:
        g = _checker(*p.shape[:2])
        return p[..., :3] * p[..., 3:4] + g * (1 - p[..., 3:4])
    return p


def contact_sheet(pictures, path, width=2000):
    tiles = []
    for name in sorted(pictures):
        pic = pictures[name]
        img = _on_ground(pic)
        h, w = img.shape[:2]
        scale = 1.0
        if w > 960:
            scale = 960.0 / w
        elif max(w, h) <= 64:
            scale = 2.0
        im = Image.fromarray(C.to_u8(img))
        if scale != 1.0:
            im = im.resize((max(1, int(w * scale)), max(1, int(h * scale))),
                           Image.LANCZOS if scale < 1 else Image.NEAREST)
        tiles.append((name, im))
    # Shelf packing.
    x = y = 0
    shelf = 0
    pos = []
    f = C.font("DejaVuSans.ttf", 11)
    for name, im in tiles:
        label_w = int(f.getlength(name.replace("gfx/", "")))
        tw, th = max(im.size[0], label_w) + 12, im.size[1] + 26
        if x + tw > width:
            x = 0
            y += shelf
            shelf = 0
        pos.append((x, y))
        x += tw
        shelf = max(shelf, th)
    H = y + shelf
    sheet = Image.new("RGB", (width, H), (18, 20, 28))
    d = ImageDraw.Draw(sheet)
    for (name, im), (x, y) in zip(tiles, pos):
        sheet.paste(im, (x + 6, y + 18))
        d.text((x + 6, y + 3), name.replace("gfx/", ""), font=f, fill=(200, 210, 230))
    path.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(path)


# ---------------------------------------------------------------- a tiny drawing layer

class Screen:
    def __init__(self, bg):
        self.px = bg.astype(np.float64).copy()

    def draw(self, pic, cx, cy, rot=0.0, sx=1.0, sy=None, alpha=1.0, mode="alpha",
             masked=True):
        """Draws pic centred on (cx, cy), turned clockwise by rot degrees and scaled."""
        sy = sx if sy is None else sy
        if alpha <= 0 or sx == 0 or sy == 0:
            return
        p = pic.astype(np.float64) / 255.0 if pic.dtype == np.uint8 else pic
        h, w = p.shape[:2]
        if p.shape[2] == 3:
            a = np.ones((h, w)) if not masked else (p.max(axis=2) > 0).astype(float)
            p = np.concatenate([p, a[..., None]], -1)
        r = math.radians(rot)
        c, s = math.cos(r), math.sin(r)
        ext = 0.5 * (abs(w * sx * c) + abs(h * sy * s)), 0.5 * (abs(w * sx * s) + abs(h * sy * c))
        x0, x1 = int(math.floor(cx - ext[0])) - 1, int(math.ceil(cx + ext[0])) + 1
        y0, y1 = int(math.floor(cy - ext[1])) - 1, int(math.ceil(cy + ext[1])) + 1
        H, W = self.px.shape[:2]
        x0, y0, x1, y1 = max(0, x0), max(0, y0), min(W, x1), min(H, y1)
        if x1 <= x0 or y1 <= y0:
            return
        yy, xx = np.mgrid[y0:y1, x0:x1]
        dx, dy = xx + 0.5 - cx, yy + 0.5 - cy
        u = (c * dx + s * dy) / sx + w / 2.0
        v = (-s * dx + c * dy) / sy + h / 2.0
        inside = (u >= 0) & (u <= w) & (v >= 0) & (v <= h)
        uf = np.clip(u - 0.5, 0, w - 1)
        vf = np.clip(v - 0.5, 0, h - 1)
        i0 = np.floor(uf).astype(int)
        j0 = np.floor(vf).astype(int)
        i1 = np.minimum(i0 + 1, w - 1)
        j1 = np.minimum(j0 + 1, h - 1)
        fu = (uf - i0)[..., None]
        fv = (vf - j0)[..., None]
        pre = np.concatenate([p[..., :3] * p[..., 3:4], p[..., 3:4]], -1)
        smp = (pre[j0, i0] * (1 - fu) * (1 - fv) + pre[j0, i1] * fu * (1 - fv) +
               pre[j1, i0] * (1 - fu) * fv + pre[j1, i1] * fu * fv)
        smp *= inside[..., None]
        al = min(1.0, alpha)
        dst = self.px[y0:y1, x0:x1]
        if mode == "add":
            dst += smp[..., :3] * al
        else:
            dst[:] = smp[..., :3] * al + dst * (1 - smp[..., 3:4] * al)
        np.clip(dst, 0, 1, out=dst)

    def save(self, path):
        Image.fromarray(C.to_u8(self.px)).save(path)


def cell(strip, k, cw=64, ch=64):
    cols = strip.shape[1] // cw
    r, c = divmod(k, cols)
    return strip[r * ch:(r + 1) * ch, c * cw:(c + 1) * cw]


def score_text(v):
    s = str(v)
    n = len(s)
    out = ""
    for i, ch in enumerate(s, 1):
        out += ch
        if 4 <= n <= 10 and (n - i) > 0 and (n - i) % 3 == 0:
            out += ","
    return out


def _bg(assets, theme="bg1"):
    p = assets / "gfx" / "bg" / f"{theme}.png"
    if p.exists():
        return np.asarray(Image.open(p).convert("RGB"), np.float64) / 255.0
    yy, xx = np.mgrid[0:600, 0:800]
    t = yy / 600.0
    top = np.array([0.10, 0.16, 0.38])
    bot = np.array([0.32, 0.18, 0.42])
    g = top * (1 - t[..., None]) + bot * t[..., None]
    g += 0.05 * np.exp(-((xx - 560) ** 2 + (yy - 140) ** 2) / 9000.0)[..., None]
    return np.clip(g, 0, 1)


def draw_score(scr, P, x, y, score, rot_phase=40, glow_phase=200.0, twirl=None):
    digits = P["gfx/fonts/score.png"]
    if twirl:
        scr.draw(P["gfx/twirl_score.png"], x + 60, y + 5, twirl[0], twirl[1], alpha=twirl[2],
                 mode="add")
    text = score_text(score)
    pen = x + 24
    a = min(1, max(0, 1 + 0.5 * math.sin(math.radians(glow_phase))))
    for i, ch in enumerate(text, 1):
        if ch == ",":
            pen += 17
            continue
        d = int(ch)
        rot = 20 * math.sin(math.radians(rot_phase + 30 * i))
        scr.draw(cell(digits, d + 10), pen, y, rot, alpha=a, mode="add")
        scr.draw(cell(digits, d), pen, y, rot, alpha=a, mode="add")
        pen += 24


def draw_numbers(scr, P, x, y, value, alpha=1.0, rot_phase=40):
    digits = P["gfx/fonts/score.png"]
    for i, ch in enumerate(str(value), 1):
        d = int(ch)
        rot = 20 * math.sin(math.radians(rot_phase + 30 * i))
        scr.draw(cell(digits, d + 10), x + 24 * i, y, rot, alpha=alpha, mode="add")
        scr.draw(cell(digits, d), x + 24 * i, y, rot, alpha=alpha, mode="add")


def draw_string(scr, P, x, y, text, align, sheet, scale):
    img = P[f"gfx/fontset{sheet}.png"]
    n = len(text)
    w = 27 * n
    start = x if align == 0 else x - (w // 2) * scale
    for i, ch in enumerate(text.lower()):
        k = fonts.GLYPHS.index(ch.upper()) if ch.upper() in fonts.GLYPHS else 0
        scr.draw(cell(img, k), start + 27 * i * scale, y, 0, scale)


def draw_meter(scr, P, x, y, value):
    full, empty = P["gfx/meter/meterfull.png"], P["gfx/meter/meterempty.png"]
    v = min(360.0, value)
    if v <= 180:
        seq = [(full, 90), (empty, v + 90), (empty, 270)]
    else:
        seq = [(empty, 270), (full, 90), (full, v - 90)]
    for img, rot in seq:
        scr.draw(img, x, y, rot)
    scr.draw(P["gfx/meter/meter.png"], x, y)


def draw_glow(scr, P, painted, x, y, alpha):
    def pt(c, r):
        return 0 <= c < 8 and 0 <= r < 10 and painted[r][c]
    for r in range(10):
        for c in range(8):
            if not painted[r][c]:
                continue
            X, Y = x + 46 * c, y + 42 * r
            g = lambda k: P[f"gfx/glow/glow{k}.png"]  # noqa: E731
            if not pt(c, r - 1):
                scr.draw(g(1), X + 32, Y - 27, alpha=alpha, mode="add")
            if not pt(c, r - 1) and not pt(c + 1, r) and not pt(c + 1, r - 1):
                scr.draw(g(5), X + 78, Y - 27, alpha=alpha, mode="add")
            if not pt(c + 1, r):
                scr.draw(g(2), X + 78, Y + 37, alpha=alpha, mode="add")
            if not pt(c + 1, r) and not pt(c, r + 1) and not pt(c + 1, r + 1):
                scr.draw(g(6), X + 78, Y + 79, alpha=alpha, mode="add")
            if not pt(c, r + 1):
                scr.draw(g(3), X + 32, Y + 79, alpha=alpha, mode="add")
            if not pt(c, r + 1) and not pt(c - 1, r) and not pt(c - 1, r + 1):
                scr.draw(g(7), X - 32, Y + 79, alpha=alpha, mode="add")
            if not pt(c - 1, r):
                scr.draw(g(4), X - 32, Y + 37, alpha=alpha, mode="add")
            if not pt(c - 1, r) and not pt(c, r - 1) and not pt(c - 1, r - 1):
                scr.draw(g(8), X - 32, Y - 27, alpha=alpha, mode="add")


def trail_dots(trail, wobble=30.0):
    pts = [(284 + 46 * c + 24, 102 + 42 * r + 24) for c, r in trail]
    P = [pts[0]] + pts + [pts[-1]]
    dots = []
    for i in range(len(trail)):
        for axis_pts in (0,):
            pass
        seg = []
        for ax in (0, 1):
            d0 = P[i + 1][ax] - P[i][ax]
            d1 = P[i + 2][ax] - P[i + 1][ax]
            v = d0 / 8.0
            u = d1 / 8.0
            a = (u - v) / 7.0
            pos = P[i][ax] + int(d0 / 2)
            vals = []
            for _ in range(8):
                vals.append(int(pos))
                pos += v
                v += a
            seg.append(vals)
        dots += list(zip(seg[0], seg[1]))
    out = []
    for k, (dx, dy) in enumerate(dots):
        out.append((dx + 8 * math.sin(math.radians(wobble + 5 * k)),
                    dy + 9 * math.cos(math.radians(wobble + 5 * k))))
    return out


def board_mockup(P, assets, path, frame_colour=1, set_no=1, theme="bg1", seed=5):
    rng = np.random.default_rng(seed)
    scr = Screen(_bg(assets, theme))
    fr = P[f"gfx/arena_frame_{frame_colour}.png"]
    scr.draw(fr, 404, 350)
    grid = rng.integers(1, 6, size=(10, 8))
    # A painted L-shaped group of colour 2 with its stroke.
    trail = [(1, 3), (2, 3), (3, 3), (3, 4), (3, 5), (4, 5), (4, 6)]
    for c, r in trail:
        grid[r][c] = 2
    for c, r in [(0, 3), (1, 2), (2, 2), (3, 2), (4, 3), (4, 4), (2, 4), (5, 5), (3, 6), (5, 6),
                 (4, 7), (2, 5), (1, 4)]:
        if grid[r][c] == 2:
            grid[r][c] = 3
    painted = [[0] * 8 for _ in range(10)]
    for c, r in trail:
        painted[r][c] = 1
    frames = rng.integers(0, 16, size=(10, 8))
    special = (6, 1)
    empty = (1, 8)
    bounce = {(5, 8): 36, (6, 8): 41, (6, 9): 47, (0, 0): 98, (7, 0): 123}
    strips = {c: P[f"gfx/blocks/Set{set_no}/block{c}Idle.png"] for c in range(1, 6)}
    specials = {c: P[f"gfx/blocks/Set{set_no}/block{c}special.png"] for c in range(1, 6)}
    sel = P["gfx/blockselect.png"]
    for r in range(9, -1, -1):
        for c in range(8):
            if (c, r) == empty:
                continue
            x, y = 284 + 46 * c + 23, 102 + 42 * r + 21
            col = int(grid[r][c])
            if (c, r) == special:
                scr.draw(cell(specials[col], 6), x, y)
            else:
                k = bounce.get((c, r), 64 if painted[r][c] else int(frames[r][c]))
                scr.draw(cell(strips[col], k), x, y)
            if painted[r][c]:
                scr.draw(sel, x, y, alpha=0.25, mode="add")
    ex = P["gfx/blocks/block_explosion.png"]
    c, r = empty
    scr.draw(ex, 284 + 46 * c + 23, 102 + 42 * r + 21, 35, 1.2, alpha=0.9, mode="add")
    draw_glow(scr, P, painted, 284, 102, 0.55)
    draw_score(scr, P, 0, 32, 1234000, twirl=(40, 1.6, 0.45))
    draw_numbers(scr, P, 740, 32, 12)
    draw_meter(scr, P, 203, 185, 250)
    # Task icons.
    draw_numbers(scr, P, 226 - 44, 294, 4)
    scr.draw(cell(strips[2], 10), 226 + 15, 294)
    scr.draw(cell(strips[5], 10), 222 + 20, 386, 0, 0.7, alpha=0.6)
    rb = assets / "gfxrainbow" / "rainbow128.png"
    if rb.exists():
        scr.draw(np.asarray(Image.open(rb).convert("RGB")), 244, 471, 20, 0.5, alpha=0.3,
                 mode="add")
    draw_string(scr, P, 248, 471, "X 3", 1, 1, 0.4)
    for (dx, dy) in trail_dots(trail):
        scr.draw(P["gfx/trailparticle.png"], dx, dy, alpha=0.8, mode="add")
    # A caption half way through its blur.
    scr.draw(P["gfx/texts/excellent_blur.png"], 484, 272, 0.0, 1.1, alpha=0.3 * 0.8)
    scr.draw(P["gfx/texts/excellent.png"], 484, 272, 0.0, 1.1, alpha=0.7 * 0.8)
    # Sparks of an explosion.
    for i in range(14):
        ang = math.radians(-200 + 80 * rng.random()) if i < 7 else math.radians(-70 + 80 * rng.random())
        dist = 10 + 30 * rng.random()
        n = 1 + (i % 4)
        scr.draw(P[f"gfx/particle_star_{n}.png"], 284 + 46 + 23 + dist * math.cos(ang),
                 102 + 8 * 42 + 21 + dist * math.sin(ang), rng.random() * 360, 0.7,
                 alpha=0.68, mode="add")
    hand = P["gfx/mousehand.png"]
    mx, my = 284 + 46 * 4 + 24, 102 + 42 * 6 + 28
    scr.draw(cell(hand, 0), mx + 23, my + 19)
    digits = P["gfx/fonts/score.png"]
    scr.draw(cell(digits, 7), mx + 23, my + 19, mode="add")
    scr.save(path)


def glow_mockup(P, path):
    """The glow of several group shapes on an empty dark board, enlarged."""
    scr = Screen(np.zeros((600, 800, 3)) + np.array([0.05, 0.06, 0.12]))
    scr.draw(P["gfx/arena_frame_2.png"], 404, 350)
    painted = [[0] * 8 for _ in range(10)]
    for c, r in [(1, 1), (2, 1), (2, 2), (2, 3), (3, 3), (4, 3), (4, 2), (6, 1), (6, 6), (7, 7),
                 (1, 6), (1, 7), (2, 7), (1, 8), (4, 6), (4, 7), (5, 7), (5, 6)]:
        painted[r][c] = 1
    strips = P["gfx/blocks/Set1/block1Idle.png"]
    for r in range(9, -1, -1):
        for c in range(8):
            if painted[r][c]:
                scr.draw(cell(strips, 0), 284 + 46 * c + 23, 102 + 42 * r + 21)
                scr.draw(P["gfx/blockselect.png"], 284 + 46 * c + 23, 102 + 42 * r + 21,
                         alpha=0.25, mode="add")
    draw_glow(scr, P, painted, 284, 102, 0.6)
    scr.save(path)


def animation_sheet(P, path):
    """Every cell of one block strip and one special loop, enlarged, on a dark ground."""
    rows = []
    for name in ("gfx/blocks/Set1/block1Idle.png", "gfx/blocks/Set3/block3Idle.png"):
        img = _on_ground(P[name])
        rows.append(img)
    sp = _on_ground(P["gfx/blocks/Set1/block4special.png"])
    hand = _on_ground(np.concatenate([P["gfx/mousehand.png"],
                                      np.zeros((64, 896, 4), np.uint8)], 1))
    img = np.concatenate(rows + [sp, hand], 0)
    Image.fromarray(C.to_u8(img)).save(path)


def mockups(P, assets, out):
    out.mkdir(parents=True, exist_ok=True)
    board_mockup(P, assets, out / "mockup_board.png")
    board_mockup(P, assets, out / "mockup_board_set2.png", frame_colour=5, set_no=2,
                 theme="bg4", seed=9)
    board_mockup(P, assets, out / "mockup_board_set3.png", frame_colour=7, set_no=3,
                 theme="bg55", seed=3)
    glow_mockup(P, out / "mockup_glow.png")
    animation_sheet(P, out / "strips.png")
