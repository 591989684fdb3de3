"""Text sprites (a sharp and a blurred picture for each of the nine kinds) and the
title screen's high-score caption."""
import numpy as np
from PIL import Image, ImageDraw

from . import common as C

SS = 3
GOLD = dict(top=(255, 246, 170), mid=(255, 196, 44), bottom=(232, 116, 8), line=(104, 38, 0))
KINDS = [
    ("excellent", "EXCELLENT", GOLD),
    ("bonus", "GLINT\nBLOCK", GOLD),
    ("combo", "COMBO", dict(top=(200, 236, 255), mid=(76, 164, 255), bottom=(28, 86, 216),
                            line=(8, 24, 88))),
    ("cleared", "CLEARED", dict(top=(220, 255, 160), mid=(96, 214, 62), bottom=(28, 138, 30),
                                line=(8, 56, 10))),
    ("failed", "FAILED", dict(top=(255, 196, 176), mid=(242, 64, 50), bottom=(168, 18, 18),
                              line=(78, 0, 0))),
    ("glint", "GLINT", GOLD),
    ("area", "AREA\nBONUS", dict(top=(240, 208, 255), mid=(174, 96, 244), bottom=(106, 38, 190),
                                 line=(44, 8, 88))),
    ("level", "LEVEL", GOLD),
    ("nomoremoves", "NO MORE\nMOVES", dict(top=(255, 206, 218), mid=(250, 82, 122),
                                           bottom=(188, 28, 68), line=(88, 0, 28))),
]
BOX = (24, 22, 208, 84)     # lettering box inside the 256 x 128 picture: x, y, w, h
STROKE = 3.0


def _lettering(text):
    """Fill and outline masks (SS times 256 x 128) of a caption fitted into BOX."""
    lines = text.split("\n")
    long_word = max(len(ln) for ln in lines) >= 7
    fontname = "DejaVuSansCondensed-Bold.ttf" if long_word else "DejaVuSans-Bold.ttf"
    size = 200
    f = C.font(fontname, size)
    spacing = 6
    gap = 18
    # Measure at a big size, then pick the size that fits the box.
    widths = [sum(f.getlength(ch) + spacing for ch in ln) - spacing for ln in lines]
    hbox = f.getbbox("H")
    cap = hbox[3] - hbox[1]
    total_h = cap * len(lines) + gap * (len(lines) - 1)
    bx, by, bw, bh = BOX
    # Long single words are narrowed a little so their capitals stay at least 30 px tall.
    squeeze = 1.0
    if bw / max(widths) * cap < 30.0:
        squeeze = max(0.80, bw / max(widths) * cap / 30.0)
    k = min(bw / (max(widths) * squeeze), bh / total_h)
    k = min(k, 48.0 / cap)            # never taller than 48 px capitals
    size2 = size * k * SS
    f2 = C.font(fontname, int(round(size2)))
    hb = f2.getbbox("H")
    cap2 = hb[3] - hb[1]
    sp2 = spacing * k * SS
    gap2 = gap * k * SS
    W0, H = 256 * SS, 128 * SS
    W = int(round(W0 / squeeze))
    img_f = Image.new("L", (W, H), 0)
    img_o = Image.new("L", (W, H), 0)
    df, do = ImageDraw.Draw(img_f), ImageDraw.Draw(img_o)
    block_h = cap2 * len(lines) + gap2 * (len(lines) - 1)
    top = H / 2 - block_h / 2 - 2 * SS
    sw = int(round(STROKE * SS))
    for li, ln in enumerate(lines):
        lw = sum(f2.getlength(ch) + sp2 for ch in ln) - sp2
        x = W / 2 - lw / 2
        y_cap = top + li * (cap2 + gap2)
        y = y_cap - hb[1]
        for ch in ln:
            df.text((x, y), ch, font=f2, fill=255)
            do.text((x, y), ch, font=f2, fill=255, stroke_width=sw, stroke_fill=255)
            x += f2.getlength(ch) + sp2
    if W != W0:
        img_f = img_f.resize((W0, H), Image.LANCZOS)
        img_o = img_o.resize((W0, H), Image.LANCZOS)
    return (np.asarray(img_f, np.float64) / 255.0, np.asarray(img_o, np.float64) / 255.0,
            (top / SS, block_h / SS, len(lines), cap2 / SS, gap2 / SS))


def caption_pair(text, pal):
    fill, outline, (top, block_h, nlines, cap, gap) = _lettering(text)
    H, W = fill.shape
    Y = (np.arange(H) + 0.5) / SS
    # Gradient per line: light at the top of each line, deep at its foot.
    t = np.zeros(H)
    g = np.zeros(H)
    for li in range(nlines):
        y0 = top + li * (cap + gap)
        tt = np.clip((Y - y0) / cap, 0, 1)
        sel = (Y >= y0 - gap / 2 - 4) & (Y < y0 + cap + gap / 2 + 4)
        t[sel] = tt[sel]
        g[sel] = (C.smoothstep(y0 - 1, y0 + 2, Y) * C.smoothstep(y0 + cap * 0.50, y0 + cap * 0.44, Y))[sel]
    top_c = np.array(pal["top"]) / 255.0
    mid_c = np.array(pal["mid"]) / 255.0
    bot_c = np.array(pal["bottom"]) / 255.0
    tt = t[:, None]
    col = np.where(tt < 0.5, top_c * (1 - tt * 2) + mid_c * (tt * 2),
                   mid_c * (2 - tt * 2) + bot_c * (tt * 2 - 1))
    col = col + (1 - col) * (0.38 * g[:, None])
    fill_rgb = np.repeat(col[:, None, :], W, axis=1)
    line_rgb = np.ones((H, W, 3)) * (np.array(pal["line"]) / 255.0)
    shadow = C.blur(outline, 2.2 * SS)
    shadow = np.roll(np.roll(shadow, int(3 * SS), 0), int(2 * SS), 1) * 0.6
    pic = np.zeros((H, W, 4))
    pic = C.over(pic, np.concatenate([np.zeros((H, W, 3)), shadow[..., None]], -1))
    pic = C.over(pic, np.concatenate([line_rgb, outline[..., None]], -1))
    pic = C.over(pic, np.concatenate([fill_rgb, fill[..., None]], -1))
    pre = C.downsample(pic[..., :3] * pic[..., 3:4], SS)
    a = C.downsample(pic[..., 3], SS)
    sharp = np.concatenate([pre / np.maximum(a, 1e-6)[..., None], a[..., None]], -1)
    # The blurred twin: the same lettering, softened, in the caption's own colour.
    o1 = C.downsample(outline, SS)
    soft = np.clip(C.blur(o1, 4.0) * 1.25, 0, 0.92)
    glow_c = mid_c * 0.75 + top_c * 0.25
    blurred = np.concatenate([np.ones((128, 256, 3)) * glow_c, soft[..., None]], -1)
    return sharp, blurred


def highscore_caption():
    """104 x 22 RGB: HIGHSCORE in light cyan inside a dark glow that fades to black."""
    ss = 4
    f = C.font("DejaVuSansCondensed-Bold.ttf", 100)
    m, _ = C.text_mask("HIGHSCORE", "DejaVuSansCondensed-Bold.ttf", 100, spacing=6)
    mm = C.resize_mask(m, 94 * ss, 14 * ss)
    canvas = np.zeros((22 * ss, 104 * ss))
    canvas[4 * ss:18 * ss, 5 * ss:99 * ss] = mm
    letter = C.downsample(canvas, ss)
    glow = np.clip(C.blur(C.dilate(letter, 1.0), 1.6) * 1.3, 0, 1)
    X, Y = C.grid(104, 22)
    window = (C.smoothstep(0.5, 4.0, X) * C.smoothstep(103.5, 100.0, X) *
              C.smoothstep(0.3, 3.5, Y) * C.smoothstep(21.7, 18.0, Y))
    dark = np.array([18, 70, 86]) / 255.0
    cyan = np.array([181, 245, 255]) / 255.0
    rgb = dark * (glow * window)[..., None]
    rgb = rgb * (1 - letter[..., None]) + cyan * letter[..., None]
    out = C.to_u8(rgb)
    out[:, 0] = 0
    out[:, -1] = 0
    out[0] = np.minimum(out[0], 15)
    out[-1] = np.minimum(out[-1], 7)
    return out
