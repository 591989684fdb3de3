"""The four glyph sheets of the bitmap font: 47 cells of 64 x 64 in the font's order
(0-9, A-Z, . , : - / ( ) + ! ? and a blank), capitals about 28 px wide, centred."""
import numpy as np
from PIL import Image, ImageDraw

from . import common as C

GLYPHS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-/()+!? "
SS = 4
CAP = 26.0          # cap height in pixels
BASELINE = 45.0     # caps stand from 19 to 45, centred on the cell's middle row
MAX_INK = 23.0      # widest fill; the outline adds its width on both sides

# Style: font file, fill top and bottom colours, outline colour, outline width,
# gloss strength, drop shadow strength.
STYLES = {
    1: dict(font="DejaVuSansCondensed-Bold.ttf", top=(255, 250, 232), bottom=(246, 222, 170),
            outline=(52, 30, 22), width=2.6, gloss=0.25, shadow=0.55),
    2: dict(font="DejaVuSansCondensed-Bold.ttf", top=(255, 236, 120), bottom=(250, 136, 18),
            outline=(150, 18, 12), width=2.4, gloss=0.45, shadow=0.45),
    3: dict(font="DejaVuSansMono-Bold.ttf", top=(226, 255, 120), bottom=(118, 196, 28),
            outline=(18, 40, 12), width=2.4, gloss=0.30, shadow=0.45),
    4: dict(font="DejaVuSansCondensed-BoldOblique.ttf", top=(214, 242, 255),
            bottom=(110, 186, 250), outline=(12, 30, 98), width=2.4, gloss=0.35, shadow=0.45),
}


def _render(ch, fontname, stroke):
    """Fill and outline masks of one glyph at SS times the cell size, not yet fitted."""
    probe = C.font(fontname, 200)
    hbox = probe.getbbox("H")
    cap200 = hbox[3] - hbox[1]
    size = int(round(200 * CAP / cap200 * SS))
    f = C.font(fontname, size)
    cw = 64 * SS
    img_f = Image.new("L", (cw * 2, cw), 0)
    img_o = Image.new("L", (cw * 2, cw), 0)
    asc, _ = f.getmetrics()
    # Put the baseline on BASELINE.
    origin_y = BASELINE * SS - asc
    width = f.getlength(ch)
    origin_x = cw - width / 2
    sw = int(round(stroke * SS))
    ImageDraw.Draw(img_f).text((origin_x, origin_y), ch, font=f, fill=255)
    ImageDraw.Draw(img_o).text((origin_x, origin_y), ch, font=f, fill=255,
                               stroke_width=sw, stroke_fill=255)
    return (np.asarray(img_f, np.float64) / 255.0, np.asarray(img_o, np.float64) / 255.0)


def _fit(fill, outline):
    """Squeezes a glyph that is too wide and centres its ink on the cell's middle."""
    cw = 64 * SS
    xs = np.nonzero(fill.max(axis=0) > 0.02)[0]
    if len(xs) == 0:
        return fill[:, :cw] * 0, outline[:, :cw] * 0
    ink_w = (xs.max() - xs.min() + 1) / SS
    centre = (xs.max() + xs.min() + 1) / 2.0
    sx = min(1.0, MAX_INK / ink_w)
    out_f = np.zeros((cw, cw))
    out_o = np.zeros((cw, cw))
    for src, dst in ((fill, out_f), (outline, out_o)):
        h, w = src.shape
        new_w = max(1, int(round(w * sx)))
        img = Image.fromarray((src * 255).astype(np.uint8), "L").resize((new_w, h), Image.LANCZOS)
        m = np.asarray(img, np.float64) / 255.0
        c = centre * sx
        x0 = int(round(cw / 2 - c))
        dst[:] = C.place(cw, cw, m, x0, 0)
    return out_f, out_o


def glyph_sheet(n):
    st = STYLES[n]
    sheet = np.zeros((64, 64 * len(GLYPHS), 4))
    Y = (np.arange(64 * SS) + 0.5) / SS
    t = np.clip((Y - (BASELINE - CAP - 2)) / (CAP + 4), 0, 1)[:, None, None]
    top = np.array(st["top"]) / 255.0
    bottom = np.array(st["bottom"]) / 255.0
    grad = top * (1 - t) + bottom * t
    gloss = (st["gloss"] * C.smoothstep(BASELINE - CAP * 0.52, BASELINE - CAP * 0.60, Y) *
             C.smoothstep(BASELINE - CAP - 3, BASELINE - CAP + 2, Y))[:, None, None]
    fill_rgb = np.clip(grad + (1 - grad) * gloss, 0, 1) * np.ones((1, 64 * SS, 1))
    line_rgb = np.ones((64 * SS, 64 * SS, 3)) * (np.array(st["outline"]) / 255.0)
    for k, ch in enumerate(GLYPHS):
        if ch == " ":
            continue
        f, o = _render(ch, st["font"], st["width"])
        f, o = _fit(f, o)
        sh = np.roll(np.roll(C.blur(o, 1.0 * SS), int(1.2 * SS), 0), int(0.8 * SS), 1)
        pic = np.zeros((64 * SS, 64 * SS, 4))
        pic = C.over(pic, np.concatenate([np.zeros_like(line_rgb), (sh * st["shadow"])[..., None]], -1))
        pic = C.over(pic, np.concatenate([line_rgb, o[..., None]], -1))
        pic = C.over(pic, np.concatenate([fill_rgb, f[..., None]], -1))
        pre = C.downsample(pic[..., :3] * pic[..., 3:4], SS)
        a = C.downsample(pic[..., 3], SS)
        # Keep every glyph clear of its cell's border.
        a[:, :2] = 0
        a[:, -2:] = 0
        a[:2, :] = 0
        a[-2:, :] = 0
        cell = np.concatenate([pre / np.maximum(a, 1e-6)[..., None], a[..., None]], -1)
        sheet[:, k * 64:(k + 1) * 64] = cell
    return sheet
