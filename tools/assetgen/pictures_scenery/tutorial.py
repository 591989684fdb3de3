"""Tutorial pictures: rounded tip cards with their words, the painting example and the help pages."""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from .common import blur, colour, font_path, grid, lerp, save_png, smoothstep

CARD_W, CARD_H = 256, 128
CARD_INSET = 3.0
CARD_RADIUS = 16.0
CARD_ALPHA = 0.96
HEAD_FONT = ("DejaVuSans-Bold", 19)
BODY_FONT = ("DejaVuSansCondensed-Bold", 15)
HEAD_COLOUR = (26, 80, 168)
BODY_COLOUR = (44, 50, 64)
STANDOUT_COLOUR = (214, 36, 40)
# The help pages' close mark, inside columns 214..235 and rows 19..38.
CLOSE_CX, CLOSE_CY, CLOSE_R = 224.5, 28.5, 9.0
BLOCK_COLOURS = {"pink": (246, 96, 178), "blue": (64, 128, 236), "green": (66, 190, 80),
                 "yellow": (246, 206, 52), "orange": (246, 132, 40), "violet": (150, 84, 220)}

# Card file, heading, body lines (a line is a list of (text, standout) runs), close mark, block picture.
CARDS = [
    ("tip_hold_down.png", "Tip",
     [[("Hold the button down,", False)], [("select all the blocks", False)], [("and release!", False)]],
     False, False),
    ("tip_paint_all.png", "How to play",
     [[("An area can be cleared", False)], [("only if ", False), ("ALL", True), (" of its", False)],
      [("blocks are selected.", False)]], False, False),
    ("tip_earth_dome.png", "Earth dome",
     [[("The goal is to fill up the", False)], [("progress meter by", False)],
      [("collecting the task colour.", False)]], False, False),
    ("tip_1.png", "Tip",
     [[("Special blocks are", False)], [("earned by task combos.", False)]], True, False),
    ("tip_2.png", "Tip",
     [[("Special blocks can clear", False)], [("the playfield or be", False)],
      [("saved for points.", False)]], True, True),
    ("tip_3.png", "Tip",
     [[("Only an area that can be", False)], [("selected completely", False)],
      [("can be cleared.", False)]], True, False),
]


def card_base():
    """Light-grey rounded card, its edges fading out, corners fully transparent."""
    k = 4
    img = Image.new("L", (CARD_W * k, CARD_H * k), 0)
    ImageDraw.Draw(img).rounded_rectangle(
        (CARD_INSET * k, CARD_INSET * k, (CARD_W - CARD_INSET) * k, (CARD_H - CARD_INSET) * k),
        radius=CARD_RADIUS * k, fill=255)
    cover = np.asarray(img, dtype=np.float64).reshape(CARD_H, k, CARD_W, k).mean(axis=(1, 3)) / 255.0
    alpha = blur(cover, 0.9) * cover ** 0.5 * CARD_ALPHA
    x, y = grid(CARD_W, CARD_H)
    rgb = lerp(colour((246, 247, 250)), colour((212, 217, 226)), smoothstep(0, CARD_H, y)[..., None])
    edge = np.clip((1 - blur(cover, 1.6)) * 3.0, 0, 1) * (cover > 0.5)
    rgb = lerp(rgb, colour((128, 140, 164)) * np.ones_like(rgb), (edge * 0.8)[..., None])
    sheen = np.exp(-((y - 10.0) / 6.0) ** 2) * 0.35
    rgb = lerp(rgb, np.ones_like(rgb), sheen[..., None])
    return rgb, alpha


def to_image(rgb):
    return Image.fromarray(np.clip(np.round(rgb * 255), 0, 255).astype(np.uint8), "RGB")


def from_image(img):
    return np.asarray(img, dtype=np.float64) / 255.0


def draw_heading(img, text, x, y):
    d = ImageDraw.Draw(img)
    f = ImageFont.truetype(font_path(HEAD_FONT[0]), HEAD_FONT[1])
    # a small gold star before the heading
    star = star_points(x + 8, y + 11, 8.5, 3.6)
    d.polygon(star, fill=(250, 196, 40), outline=(180, 110, 10))
    d.text((x + 22, y), text, font=f, fill=HEAD_COLOUR)
    w = f.getlength(text)
    d.line((x + 22, y + 25, x + 22 + w, y + 25), fill=(150, 176, 220), width=1)


def star_points(cx, cy, r_out, r_in, points=5):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = np.pi * i / points - np.pi / 2
        pts.append((cx + r * np.cos(a), cy + r * np.sin(a)))
    return pts


def draw_body(img, lines, x, y, step=19):
    d = ImageDraw.Draw(img)
    f = ImageFont.truetype(font_path(BODY_FONT[0]), BODY_FONT[1])
    for i, runs in enumerate(lines):
        cx = x
        for text, standout in runs:
            fill = STANDOUT_COLOUR if standout else BODY_COLOUR
            d.text((cx, y + i * step), text, font=f, fill=fill)
            if standout:  # a second pass one pixel over makes the word heavier
                d.text((cx + 0.6, y + i * step), text, font=f, fill=fill)
            cx += f.getlength(text) + (0.6 if standout else 0)


def close_mark(rgb, alpha):
    """A red round close button with a white cross."""
    x, y = grid(CARD_W, CARD_H)
    d = np.hypot(x - CLOSE_CX, y - CLOSE_CY)
    ring = np.clip(CLOSE_R - d + 0.5, 0, 1)
    inner = np.clip(CLOSE_R - 1.5 - d + 0.5, 0, 1)
    ny = (y - CLOSE_CY) / CLOSE_R
    red = lerp(colour((246, 96, 90)), colour((178, 24, 30)), smoothstep(-1, 1, ny)[..., None])
    rgb = lerp(rgb, colour((110, 20, 24)) * np.ones_like(rgb), ring[..., None])
    rgb = lerp(rgb, red, inner[..., None])
    u = (x - CLOSE_CX)
    v = (y - CLOSE_CY)
    arm = 4.6
    for sgn in (1, -1):
        dist = np.abs(u - sgn * v) / np.sqrt(2)
        along = np.abs(u + sgn * v) / np.sqrt(2)
        bar = np.clip(1.3 - dist + 0.5, 0, 1) * np.clip(arm - along + 0.5, 0, 1)
        rgb = lerp(rgb, np.ones_like(rgb), bar[..., None])
    return rgb, np.maximum(alpha, ring)


def glossy_block(size, base, star=False):
    """A small glossy block (RGBA float) for the example pictures."""
    k = 4
    S = size * k
    img = Image.new("L", (S, S), 0)
    ImageDraw.Draw(img).rounded_rectangle((k, k, S - k, S - k), radius=size * 0.22 * k, fill=255)
    cover = np.asarray(img, dtype=np.float64).reshape(size, k, size, k).mean(axis=(1, 3)) / 255.0
    x, y = grid(size, size)
    c = colour(base)
    t = y / size
    rgb = lerp(np.clip(c * 1.15 + 0.12, 0, 1), c * 0.6, t[..., None])
    gloss = (1 - smoothstep(0.2, 0.5, t)) * 0.5 * smoothstep(0.05, 0.2, x / size) * \
        (1 - smoothstep(0.8, 0.95, x / size))
    rgb = lerp(rgb, np.ones_like(rgb), gloss[..., None])
    edge = np.clip((1 - blur(cover, 1.0)) * 3, 0, 1) * (cover > 0.5)
    rgb = lerp(rgb, c * 0.35 * np.ones_like(rgb), (edge * 0.8)[..., None])
    if star:
        simg = Image.new("L", (S, S), 0)
        ImageDraw.Draw(simg).polygon(star_points(S / 2, S / 2 + k, S * 0.36, S * 0.12, 4), fill=255)
        sc = np.asarray(simg, dtype=np.float64).reshape(size, k, size, k).mean(axis=(1, 3)) / 255.0
        rgb = lerp(rgb, np.ones_like(rgb), sc[..., None])
        halo = blur(sc, 2.0) * 0.6
        rgb = np.clip(rgb + halo[..., None] * colour((255, 240, 160)), 0, 1)
    return np.concatenate([rgb, cover[..., None]], axis=-1)


def paste(rgb, alpha, item, x0, y0, clip=None):
    """Alpha-over an RGBA float item at (x0, y0), optionally clipped by a coverage mask."""
    h, w = item.shape[:2]
    ys, xs = slice(y0, y0 + h), slice(x0, x0 + w)
    a = item[..., 3:]
    if clip is not None:
        a = a * clip[ys, xs][..., None]
    rgb[ys, xs] = rgb[ys, xs] * (1 - a) + item[..., :3] * a
    alpha[ys, xs] = np.maximum(alpha[ys, xs], a[..., 0] * CARD_ALPHA)


def hand_cursor(scale=1.0):
    """A white pointing hand (RGBA float), its fingertip at the top-left corner area."""
    k = 4
    S = int(44 * scale) * k
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    u = S / 44.0
    out = (40, 44, 56, 255)
    white = (252, 252, 255, 255)
    parts = [("rr", (14, 2, 22, 26, 4)), ("rr", (12, 18, 38, 38, 7)), ("el", (6, 22, 16, 34)),
             ("el", (20, 16, 28, 24)), ("el", (26, 18, 33, 26)), ("el", (31, 20, 38, 28))]
    for pass_no in range(2):
        for kind, p in parts:
            grow = 1.6 if pass_no == 0 else 0.0
            fill = out if pass_no == 0 else white
            if kind == "rr":
                d.rounded_rectangle(((p[0] - grow) * u, (p[1] - grow) * u, (p[2] + grow) * u, (p[3] + grow) * u),
                                    radius=p[4] * u, fill=fill)
            else:
                d.ellipse(((p[0] - grow) * u, (p[1] - grow) * u, (p[2] + grow) * u, (p[3] + grow) * u), fill=fill)
    img = img.rotate(28, Image.BICUBIC, center=(18 * u, 2 * u))
    small = img.resize((S // k, S // k), Image.LANCZOS)
    return np.asarray(small, dtype=np.float64) / 255.0


def paint_example():
    """tip_paint_pic: a board corner in its frame, a glowing trail through five pink blocks, the hand
    cursor showing 5."""
    rgb, alpha = card_base()
    x, y = grid(CARD_W, CARD_H)
    inner_clip = np.clip(alpha / CARD_ALPHA, 0, 1)
    inner_clip = np.clip((inner_clip - 0.9) * 10, 0, 1)
    # dark board ground with the frame's orange corner along the top and left
    board = lerp(colour((30, 34, 52)), colour((18, 20, 34)), smoothstep(0, CARD_H, y)[..., None])
    inside = ((x > 7) & (y > 7) & (x < CARD_W - 7) & (y < CARD_H - 7)).astype(float)
    inside = blur(inside, 0.6)
    rgb = lerp(rgb, board, inside[..., None])
    fx = (x > 7) & (x < 22)
    fy = (y > 7) & (y < 22)
    frame = (fx | fy) & (inside > 0.5)
    fshade = np.where(fy & ~fx, smoothstep(8, 22, y), smoothstep(8, 22, x))
    metal = lerp(colour((255, 196, 110)), colour((200, 96, 30)), fshade[..., None])
    rgb = np.where(frame[..., None], metal, rgb)
    seam = ((np.abs(x - 22) < 0.8) & (y > 21) | (np.abs(y - 22) < 0.8) & (x > 21)) & (inside > 0.5)
    rgb = np.where(seam[..., None], colour((110, 50, 16)), rgb)
    cell = 27
    colours = [["blue", "pink", "pink", "green", "yellow", "blue", "orange", "green"],
               ["yellow", "green", "pink", "pink", "pink", "violet", "blue", "yellow"],
               ["orange", "blue", "violet", "yellow", "green", "orange", "green", "pink"],
               ["green", "yellow", "blue", "orange", "blue", "yellow", "violet", "blue"]]
    path = [(1, 0), (2, 0), (2, 1), (3, 1), (4, 1)]
    for r, row in enumerate(colours):
        for c, name in enumerate(row):
            painted = (c, r) in path
            blk = glossy_block(25, (255, 150, 215) if painted else BLOCK_COLOURS[name])
            x0, y0 = 25 + c * cell, 25 + r * cell
            h = min(25, CARD_H - y0)
            w = min(25, CARD_W - x0)
            if h <= 0 or w <= 0:
                continue
            paste(rgb, alpha, blk[:h, :w], x0, y0, clip=inner_clip)
    # the painted trail: a glowing curve through the five pink block centres
    pts = np.array([(25 + c * cell + 12.5, 25 + r * cell + 12.5) for c, r in path])
    line = np.zeros((CARD_H, CARD_W))
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        for s in np.linspace(0, 1, 60):
            px, py = x0 + (x1 - x0) * s, y0 + (y1 - y0) * s
            line = np.maximum(line, np.exp(-((x - px) ** 2 + (y - py) ** 2) / 3.0))
    glow = np.clip(blur(line, 3.0) * 2.2, 0, 1)
    rgb = np.clip(rgb + (glow * 0.55)[..., None] * colour((255, 150, 220)) +
                  (line * 0.9)[..., None] * colour((255, 235, 250)), 0, 1)
    # the hand over the last pink block, the count beside it
    hand = hand_cursor(0.9)
    hx, hy = int(pts[-1][0] - 10), int(pts[-1][1] - 2)
    hh = min(hand.shape[0], CARD_H - 4 - hy)
    paste(rgb, alpha, hand[:hh], hx, hy, clip=inner_clip)
    img = to_image(rgb)
    d = ImageDraw.Draw(img)
    f = ImageFont.truetype(font_path("DejaVuSans-Bold"), 22)
    tx, ty = hx + 40, hy + 12
    d.text((tx, ty), "5", font=f, fill=(255, 255, 255), stroke_width=2, stroke_fill=(60, 20, 70), anchor="mm")
    return np.concatenate([from_image(img), alpha[..., None]], axis=-1)


def tip_card(heading, lines, with_close, with_block):
    rgb, alpha = card_base()
    if with_block:
        blk = glossy_block(40, (150, 84, 220), star=True)
        paste(rgb, alpha, blk, 196, 62)
    if with_close:
        rgb, alpha = close_mark(rgb, alpha)
    img = to_image(rgb)
    draw_heading(img, heading, 14, 9)
    top = 46 if len(lines) == 3 else 55
    draw_body(img, lines, 18, top)
    return np.concatenate([from_image(img), alpha[..., None]], axis=-1)


def make_all(written):
    out = {}
    for name, heading, lines, with_close, with_block in CARDS:
        path = "gfx/tutorial/" + name
        out[path] = save_png(path, tip_card(heading, lines, with_close, with_block), written)
    out["gfx/tutorial/tip_paint_pic.png"] = save_png("gfx/tutorial/tip_paint_pic.png", paint_example(), written)
    return out
