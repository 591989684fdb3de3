"""Shared helpers: deterministic PNG writing, blurs, shapes and lettering on float arrays.

Pictures are built as float32 numpy arrays (H, W, C) with values 0..1 and written as
8-bit PNG (RGB or RGBA, no palette, no tRNS, not interlaced) by write_png.
"""
import pathlib
import struct
import zlib

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")


# ---------------------------------------------------------------- PNG output

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _filter_rows(raw, bpp):
    """Chooses a PNG filter per row (smallest sum of absolute values, as libpng does)."""
    h, stride = raw.shape
    a = raw.astype(np.int16)
    left = np.zeros_like(a)
    left[:, bpp:] = a[:, :-bpp]
    up = np.zeros_like(a)
    up[1:] = a[:-1]
    upleft = np.zeros_like(a)
    upleft[1:, bpp:] = a[:-1, :-bpp]
    p = left + up - upleft
    pa = np.abs(p - left)
    pb = np.abs(p - up)
    pc = np.abs(p - upleft)
    paeth = np.where((pa <= pb) & (pa <= pc), left, np.where(pb <= pc, up, upleft))
    cands = [a, a - left, a - up, a - ((left + up) >> 1), a - paeth]
    cands = [(c & 0xFF).astype(np.uint8) for c in cands]
    scores = [np.abs(c.astype(np.int8).astype(np.int32)).sum(axis=1) for c in cands]
    best = np.argmin(np.stack(scores), axis=0)
    out = bytearray()
    for y in range(h):
        f = int(best[y])
        out.append(f)
        out += cands[f][y].tobytes()
    return bytes(out)


def to_u8(arr):
    return np.clip(np.rint(np.asarray(arr, dtype=np.float64) * 255.0), 0, 255).astype(np.uint8)


def write_png(path, arr):
    """Writes an (H, W, 3) or (H, W, 4) array as an 8-bit PNG. Floats are 0..1, uint8 as is."""
    arr = np.asarray(arr)
    if arr.dtype != np.uint8:
        arr = to_u8(arr)
    h, w, c = arr.shape
    assert c in (3, 4)
    if c == 4:
        # Fully transparent pixels carry no colour: keeps files small and deterministic.
        arr = arr.copy()
        arr[arr[:, :, 3] == 0, :3] = 0
    colour_type = 2 if c == 3 else 6
    raw = arr.reshape(h, w * c)
    data = _filter_rows(raw, c)
    png = b"\x89PNG\r\n\x1a\n"
    png += _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0))
    png += _chunk(b"IDAT", zlib.compress(data, 9))
    png += _chunk(b"IEND", b"")
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)
    return len(png)


# ---------------------------------------------------------------- filters

def gaussian_kernel(sigma):
    r = max(1, int(np.ceil(sigma * 3.0)))
    x = np.arange(-r, r + 1, dtype=np.float64)
    k = np.exp(-0.5 * (x / sigma) ** 2)
    return k / k.sum()


def _conv_axis(a, k, axis):
    r = len(k) // 2
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r, r)
    p = np.pad(a, pad, mode="constant")
    out = np.zeros_like(a, dtype=np.float64)
    n = a.shape[axis]
    for i, kv in enumerate(k):
        sl = [slice(None)] * a.ndim
        sl[axis] = slice(i, i + n)
        out += kv * p[tuple(sl)]
    return out


def blur(a, sigma):
    """Gaussian blur of a 2D or 3D (H, W, C) array; outside the array counts as zero."""
    if sigma <= 0:
        return np.asarray(a, dtype=np.float64)
    k = gaussian_kernel(sigma)
    a = np.asarray(a, dtype=np.float64)
    return _conv_axis(_conv_axis(a, k, 0), k, 1)


def downsample(a, f):
    """Box-averages an (H*f, W*f, ...) array down by f on both axes."""
    h, w = a.shape[0] // f, a.shape[1] // f
    return a.reshape(h, f, w, f, *a.shape[2:]).mean(axis=(1, 3))


def smoothstep(e0, e1, x):
    t = np.clip((np.asarray(x, dtype=np.float64) - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def grid(w, h, ss=1, x0=0.0, y0=0.0):
    """Pixel-centre coordinates of a w x h picture sampled ss times per pixel."""
    xs = (np.arange(w * ss) + 0.5) / ss + x0
    ys = (np.arange(h * ss) + 0.5) / ss + y0
    return np.meshgrid(xs, ys)


def sd_round_rect(x, y, cx, cy, hw, hh, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    qx = np.abs(x - cx) - (hw - r)
    qy = np.abs(y - cy) - (hh - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    return outside + inside - r


def coverage(sd, soft=0.5):
    """Antialiased coverage from a signed distance in pixels."""
    return np.clip(0.5 - sd / (2.0 * soft), 0.0, 1.0)


def over(dst, src):
    """Straight-alpha 'src over dst' for (H, W, 4) float arrays."""
    sa = src[..., 3:4]
    da = dst[..., 3:4]
    oa = sa + da * (1.0 - sa)
    safe = np.where(oa > 1e-9, oa, 1.0)
    oc = (src[..., :3] * sa + dst[..., :3] * da * (1.0 - sa)) / safe
    return np.concatenate([oc, oa], axis=-1)


def hsv_to_rgb(h, s, v):
    h = np.asarray(h, dtype=np.float64) % 1.0
    i = np.floor(h * 6.0)
    f = h * 6.0 - i
    p = v * (1 - s)
    q = v * (1 - f * s)
    t = v * (1 - (1 - f) * s)
    i = i.astype(int) % 6
    r = np.choose(i, [v, q, p, p, t, v])
    g = np.choose(i, [t, v, v, q, p, p])
    b = np.choose(i, [p, p, t, v, v, q])
    return np.stack([r, g, b], axis=-1)


# ---------------------------------------------------------------- lettering

_font_cache = {}


def font(name, size):
    key = (name, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(str(FONT_DIR / name), size)
    return _font_cache[key]


def text_mask(text, fontname, size, spacing=0, line_gap=0):
    """Renders text (lines split on '\\n', each centred) as a float mask cropped to its ink.

    Returns (mask, baseline_offsets) where mask is 0..1."""
    f = font(fontname, size)
    lines = text.split("\n")
    pad = size
    widths = []
    for ln in lines:
        w = 0
        for ch in ln:
            w += f.getlength(ch) + spacing
        widths.append(max(1, int(np.ceil(w - spacing))))
    asc, desc = f.getmetrics()
    lh = asc + desc + line_gap
    W = max(widths) + 2 * pad
    H = lh * len(lines) + 2 * pad
    img = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(img)
    for li, ln in enumerate(lines):
        x = pad + (max(widths) - widths[li]) / 2.0
        y = pad + li * lh
        for ch in ln:
            d.text((x, y), ch, font=f, fill=255)
            x += f.getlength(ch) + spacing
    m = np.asarray(img, dtype=np.float64) / 255.0
    ys, xs = np.nonzero(m > 0)
    if len(xs) == 0:
        return np.zeros((1, 1)), 0
    return m[ys.min():ys.max() + 1, xs.min():xs.max() + 1], ys.min()


def resize_mask(m, w, h):
    """Resamples a float mask to exactly w x h pixels (Lanczos)."""
    img = Image.fromarray((np.clip(m, 0, 1) * 65535).astype(np.uint16).astype(np.int32), "I")
    img = img.convert("F").resize((int(w), int(h)), Image.LANCZOS)
    return np.clip(np.asarray(img, dtype=np.float64) / 65535.0, 0, 1)


def place(canvas_h, canvas_w, m, x, y):
    """Puts mask m into a zero canvas with its top-left corner at integer (x, y)."""
    out = np.zeros((canvas_h, canvas_w))
    h, w = m.shape
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(canvas_w, x + w), min(canvas_h, y + h)
    if x1 > x0 and y1 > y0:
        out[y0:y1, x0:x1] = m[y0 - y:y1 - y, x0 - x:x1 - x]
    return out


def dilate(m, r):
    """Grey dilation by a disc of radius r (float r allowed), via distance on a max filter."""
    ri = int(np.ceil(r))
    out = m.copy()
    h, w = m.shape
    for dy in range(-ri, ri + 1):
        for dx in range(-ri, ri + 1):
            d = np.hypot(dx, dy)
            if d > r + 0.5:
                continue
            wgt = 1.0 if d <= r - 0.5 else (r + 0.5 - d)
            sh = np.zeros_like(m)
            ys0, ys1 = max(0, dy), min(h, h + dy)
            xs0, xs1 = max(0, dx), min(w, w + dx)
            sh[ys0:ys1, xs0:xs1] = m[ys0 - dy:ys1 - dy, xs0 - dx:xs1 - dx]
            out = np.maximum(out, sh * wgt)
    return out
