"""Drawing helpers shared by the scenery pictures: float images, blurs, noise, lettering, PNG output.

Pictures are numpy float arrays in 0..1, shaped (height, width, channels). Every random choice goes
through a numpy Generator made from a fixed seed, so a run always writes the same bytes.
"""
import pathlib

import numpy as np
from PIL import Image, ImageDraw, ImageFont

REPO_ROOT = pathlib.Path(__file__).resolve().parents[3]
ASSETS_DIR = REPO_ROOT / "assets"
FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")
PNG_COMPRESS_LEVEL = 9


def font_path(name):
    """Path of a DejaVu font file, e.g. font_path("DejaVuSans-Bold")."""
    return str(FONT_DIR / (name + ".ttf"))


def grid(width, height):
    """Pixel-centre coordinates (x, y) as float arrays of shape (height, width)."""
    y, x = np.mgrid[0:height, 0:width].astype(np.float64)
    return x + 0.5, y + 0.5


def smoothstep(edge0, edge1, v):
    t = np.clip((v - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def lerp(a, b, t):
    return a + (b - a) * t


def colour(rgb):
    """An (r, g, b) tuple of 0..255 values as a float vector in 0..1."""
    return np.array(rgb, dtype=np.float64) / 255.0






def _box_blur_axis(a, radius, axis, wrap):
    if radius < 1:
        return a
    n = a.shape[axis]
    pad = [(0, 0)] * a.ndim
    pad[axis] = (radius + 1, radius)
    p = np.pad(a, pad, mode="wrap" if wrap else "edge")
    c = np.cumsum(p, axis=axis)
    hi = np.take(c, np.arange(2 * radius + 1, 2 * radius + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return (hi - lo) / (2 * radius + 1)


def blur(a, sigma, wrap_x=False):
    """Near-gaussian blur (three box passes per axis); wrap_x keeps a picture tileable across x."""
    if sigma <= 0:
        return a
    radius = max(1, int(round(np.sqrt(12.0 * sigma * sigma / 3.0 + 1.0) / 2.0)))
    out = a.astype(np.float64)
    for _ in range(3):
        out = _box_blur_axis(out, radius, 1, wrap_x)
        out = _box_blur_axis(out, radius, 0, False)
    return out


def value_noise(width, height, cell, rng, wrap_x=False):
    """Smooth random field in 0..1 with features about cell pixels wide; tileable across x on request."""
    gw = max(2, int(round(width / cell)))
    gh = max(2, int(np.ceil(height / cell)) + 2)
    g = rng.random((gh, gw + (0 if wrap_x else 1)))
    xs = (np.arange(width) + 0.5) / width * gw
    ys = (np.arange(height) + 0.5) / cell + 0.5
    x0 = np.floor(xs).astype(int)
    y0 = np.floor(ys).astype(int)
    fx = xs - x0
    fy = ys - y0
    fx = fx * fx * (3 - 2 * fx)
    fy = fy * fy * (3 - 2 * fy)
    if wrap_x:
        x1 = (x0 + 1) % gw
        x0 = x0 % gw
    else:
        x1 = np.minimum(x0 + 1, g.shape[1] - 1)
    y1 = np.minimum(y0 + 1, gh - 1)
    a = g[y0][:, x0]
    b = g[y0][:, x1]
    c = g[y1][:, x0]
    d = g[y1][:, x1]
    top = a + (b - a) * fx[None, :]
    bot = c + (d - c) * fx[None, :]
    return top + (bot - top) * fy[:, None]


def fractal_noise(width, height, cell, rng, octaves=4, wrap_x=False):
    """Sum of value-noise octaves, normalised to roughly 0..1."""
    total = np.zeros((height, width))
    amp, norm = 1.0, 0.0
    for _ in range(octaves):
        total += amp * value_noise(width, height, cell, rng, wrap_x)
        norm += amp
        amp *= 0.5
        cell = max(2.0, cell / 2.0)
    return total / norm


def text_mask(width, height, lines, font, size, centre=None, line_gap=1.0, stroke=0, anchor="mm"):
    """Coverage (0..1) of lines of text drawn centred on centre, one line under the other."""
    img = Image.new("L", (width, height), 0)
    draw = ImageDraw.Draw(img)
    f = ImageFont.truetype(font_path(font), size)
    cx, cy = centre if centre else (width / 2.0, height / 2.0)
    step = size * line_gap
    first = cy - step * (len(lines) - 1) / 2.0
    for i, line in enumerate(lines):
        draw.text((cx, first + i * step), line, font=f, fill=255, anchor=anchor,
                  stroke_width=stroke, stroke_fill=255)
    return np.asarray(img, dtype=np.float64) / 255.0


def text_width(text, font, size):
    f = ImageFont.truetype(font_path(font), size)
    box = f.getbbox(text)
    return box[2] - box[0]


def fit_font_size(lines, font, size, max_width):
    """Largest size not above size at which every line fits in max_width pixels."""
    while size > 6 and max(text_width(t, font, size) for t in lines) > max_width:
        size -= 1
    return size


def supersample(draw_fn, width, height, factor=4):
    """Calls draw_fn(width * factor, height * factor) and box-averages its float result down."""
    big = draw_fn(width * factor, height * factor)
    shape = (height, factor, width, factor) + big.shape[2:]
    return big.reshape(shape).mean(axis=(1, 3))




def to_u8(a):
    return np.clip(np.round(a * 255.0), 0, 255).astype(np.uint8)


def black_border(rgb, margin):
    """Forces the outer margin pixels of an additive picture to exact black."""
    out = rgb.copy()
    out[:margin] = 0
    out[-margin:] = 0
    out[:, :margin] = 0
    out[:, -margin:] = 0
    return out


def no_pure_black(rgb8):
    """Lifts every exactly black pixel of an 8-bit RGB array to (1, 1, 1)."""
    out = rgb8.copy()
    black = (out[..., 0] == 0) & (out[..., 1] == 0) & (out[..., 2] == 0)
    out[black] = 1
    return out


def save_png(rel_path, pixels, written):
    """Writes pixels (float 0..1 or uint8, 3 or 4 channels) as an 8-bit RGB or RGBA PNG under assets/."""
    arr = pixels if pixels.dtype == np.uint8 else to_u8(pixels)
    mode = {3: "RGB", 4: "RGBA"}[arr.shape[2]]
    path = ASSETS_DIR / rel_path
    path.parent.mkdir(parents=True, exist_ok=True)
    Image.fromarray(np.ascontiguousarray(arr), mode).save(path, format="PNG",
                                                          compress_level=PNG_COMPRESS_LEVEL)
    written.append(rel_path)
    return arr


def to_float_rgba(pixels):
    """uint8 RGB or RGBA pixels as float RGBA, opaque when there is no alpha channel."""
    a = pixels.astype(np.float64) / 255.0
    if a.shape[2] == 3:
        a = np.concatenate([a, np.ones(a.shape[:2] + (1,))], axis=-1)
    return a


def draw(canvas, pixels, cx, cy, rot=0.0, sx=1.0, sy=1.0, alpha=1.0, blend="alpha", masked=False):
    """Draws a picture centred on (cx, cy), turned rot degrees clockwise and scaled, into canvas."""
    src = to_float_rgba(pixels)
    if masked and pixels.shape[2] == 3:
        src[..., 3] = np.where(pixels.max(axis=-1) == 0, 0.0, 1.0)
    h, w = src.shape[:2]
    nw, nh = max(1, int(round(w * abs(sx)))), max(1, int(round(h * abs(sy))))
    premul = np.concatenate([src[..., :3] * src[..., 3:], src[..., 3:]], axis=-1)
    chans = [Image.fromarray(premul[..., i].astype(np.float32), "F")
             .resize((nw, nh), Image.BILINEAR).rotate(-rot, Image.BILINEAR, expand=True)
             for i in range(4)]
    img = np.stack([np.asarray(c) for c in chans], axis=-1)
    ih, iw = img.shape[:2]
    x0 = int(round(cx - iw / 2.0))
    y0 = int(round(cy - ih / 2.0))
    ch, cw = canvas.shape[:2]
    ax0, ay0 = max(0, x0), max(0, y0)
    ax1, ay1 = min(cw, x0 + iw), min(ch, y0 + ih)
    if ax0 >= ax1 or ay0 >= ay1:
        return
    part = img[ay0 - y0:ay1 - y0, ax0 - x0:ax1 - x0]
    dst = canvas[ay0:ay1, ax0:ax1]
    rgb_p = part[..., :3] * alpha
    a = part[..., 3:] * alpha
    if blend == "alpha":
        dst[...] = rgb_p + dst * (1 - a)
    elif blend == "add":
        dst[...] = np.clip(dst + rgb_p, 0, 1)
    else:  # solid
        dst[...] = part[..., :3]
