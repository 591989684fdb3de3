"""Small sprites: the hand cursor strip, the trail dot, the four spark stars and the three
colour streaks."""
import numpy as np

from . import common as C

TIP = (9.5, 13.5)           # fingertip in every hand cell: pixel (9, 13)
HAND_TILT = np.radians(26)  # the finger points up and to the left


def _capsule(x, y, ax, ay, bx, by, r):
    px, py = x - ax, y - ay
    dx, dy = bx - ax, by - ay
    h = np.clip((px * dx + py * dy) / (dx * dx + dy * dy), 0, 1)
    return np.hypot(px - dx * h, py - dy * h) - r


def _smin(a, b, k=2.0):
    h = np.clip(0.5 + 0.5 * (b - a) / k, 0, 1)
    return b * (1 - h) + a * h - k * h * (1 - h)


def _hand_cell(scale, finger):
    ss = 4
    X, Y = C.grid(64, 64, ss)
    # Hand frame: fingertip at the origin, finger up (-y), scaled about the tip.
    c, s = np.cos(HAND_TILT), np.sin(HAND_TILT)
    dx, dy = X - TIP[0], Y - TIP[1]
    u = (c * dx - s * dy) / scale       # turn the picture back by the tilt
    v = (s * dx + c * dy) / scale
    fl = 12.0 * finger                  # the finger shortens as the hand presses
    base = 4.8 + fl                     # where the finger meets the fist
    index = _capsule(u, v, 0, 4.8, 0, base + 4, 4.8)
    stubs = [_capsule(u, v, 8.2, base + 1.8, 8.2, base + 7, 3.4),
             _capsule(u, v, 14.5, base + 3.0, 14.5, base + 7, 3.3),
             _capsule(u, v, 20.0, base + 4.6, 19.8, base + 8, 3.0)]
    palm = C.sd_round_rect(u, v, 9.0, base + 10.5, 13.6, 8.5, 6.0)
    thumb = _capsule(u, v, -1.5, base + 13.0, -6.2, base + 5.5, 3.5)
    cuff = C.sd_round_rect(u, v, 9.2, base + 21.5, 12.2, 3.6, 2.0)
    fist = _smin(palm, _smin(stubs[0], _smin(stubs[1], stubs[2], 0.6), 0.6), 1.0)
    hand = np.minimum(_smin(_smin(index, fist, 0.8), thumb, 1.5), cuff)
    cov = C.coverage(hand * ss, 0.5 * ss)
    line = C.coverage((np.abs(hand + 0.75) - 0.8) * ss, 0.5 * ss)
    # Creases: the folded fingers, the thumb and the cuff's seam, inside the hand only.
    crease = np.zeros_like(hand)
    inner = (hand < -1.0)
    for k, a in enumerate(stubs):
        side = C.coverage((np.abs(a) - 0.5) * ss, 0.5 * ss) * (v < base + 7.5)
        crease = np.maximum(crease, side * inner)
    crease = np.maximum(crease, C.coverage((np.abs(index) - 0.5) * ss, 0.5 * ss) *
                        (v > base - 3.0) * (v < base + 5) * inner)
    crease = np.maximum(crease, C.coverage((np.abs(thumb) - 0.5) * ss, 0.5 * ss) *
                        (u > -4.5) * inner)
    seam = C.coverage((np.abs(cuff) - 0.55) * ss, 0.5 * ss) * (v < base + 19) * inner
    crease = np.maximum(crease, seam)
    gy, gx = np.gradient(hand, 1.0 / ss)
    n = np.hypot(gx, gy) + 1e-9
    facing = (gx * -0.5 + gy * -0.86) / n
    depth = -hand
    L = 0.96 + 0.10 * facing * C.smoothstep(4.0, 0.5, depth) - 0.16 * C.smoothstep(0, 34, v)
    L = L - 0.10 * (cuff < 0)
    body = np.clip(L, 0, 1)[..., None] * np.array([0.94, 0.95, 0.98])
    ink = np.array([0.14, 0.15, 0.20])
    rgb = body * (1 - crease[..., None] * 0.7) + ink * crease[..., None] * 0.7
    rgb = rgb * (1 - line[..., None]) + ink * line[..., None]
    shadow = C.blur(cov, 1.5 * ss)
    shadow = np.roll(np.roll(shadow, 3 * ss, 0), 2 * ss, 1) * 0.40
    a = cov + shadow * (1 - cov)
    pre = C.downsample(rgb * cov[..., None], ss)
    a = C.downsample(a, ss)
    return np.concatenate([pre / np.maximum(a, 1e-6)[..., None], a[..., None]], -1)


def mouse_hand():
    """1024 x 64 RGBA: the hand at rest (cell 0) and pressing in over cells 1..15."""
    cells = []
    for k in range(16):
        if k == 0:
            scale, finger = 1.0, 1.0
        else:
            p = (k - 1) / 14.0
            scale = 1.05 - 0.17 * p
            finger = 1.0 - 0.22 * p
        cells.append(_hand_cell(scale, finger))
    return np.concatenate(cells, axis=1)


def trail_dot():
    """16 x 16 RGB yellow glow, brightest at pixel (7, 7), outer ring black."""
    X, Y = C.grid(16, 16)
    r = np.hypot(X - 7.5 - 0.02, Y - 7.5 - 0.02)
    k = np.exp(-(r / 3.6) ** 2) * 0.85 + np.exp(-(r / 1.6) ** 2) * 0.15
    peak = np.array([226, 233, 65]) / 255.0
    rgb = k[..., None] / k.max() * peak
    u8 = C.to_u8(rgb)
    u8[0, :] = u8[-1, :] = 0
    u8[:, 0] = u8[:, -1] = 0
    # The 84 dimmest pixels (the ring and the far corners) are pure black.
    lum = u8.astype(int).sum(axis=2) * 1000 - np.rint(r * 10).astype(int)
    order = np.argsort(lum, axis=None, kind="stable")
    flat = u8.reshape(-1, 3)
    flat[order[:84]] = 0
    flat[order[84:]] = np.maximum(flat[order[84:]], np.array([1, 1, 0]))
    u8 = flat.reshape(16, 16, 3)
    u8[7, 7] = (226, 233, 65)
    return u8


def star(n):
    """32 x 32 RGB spark stars: 1 cyan, 2 yellow-green, 3 red with thin rays, 4 green."""
    X, Y = C.grid(32, 32, 4)
    x, y = X - 16, Y - 16
    r = np.hypot(x, y)
    fade = C.smoothstep(15.0, 9.5 if n != 1 else 11.5, r)
    colours = {1: (0.35, 0.88, 1.0), 2: (0.82, 1.0, 0.30), 3: (1.0, 0.26, 0.16),
               4: (0.30, 1.0, 0.42)}
    reach = {1: 10.5, 2: 6.5, 3: 5.5, 4: 6.8}[n]
    col = np.array(colours[n])
    glow = np.exp(-(r / reach) ** 1.6) * 0.9 + 0.25 * np.exp(-(r / (reach * 0.45)) ** 2)
    core = np.exp(-(r / 2.0) ** 2)
    rgb = col * glow[..., None] + np.array([1.0, 1.0, 1.0]) * 0.8 * core[..., None]
    if n == 3:
        rays = (np.exp(-(np.abs(y) / 0.55) ** 2) + np.exp(-(np.abs(x) / 0.55) ** 2))
        rays *= np.exp(-r / 6.5)
        rgb = rgb + (col * 0.6 + 0.4)[None, None, :] * rays[..., None]
    rgb = np.clip(rgb, 0, 1) * fade[..., None]
    return C.downsample(rgb, 4)


def rgb_streak(channel):
    """64 x 64 RGB: a soft glowing arc bowed toward the top, in one primary colour."""
    X, Y = C.grid(64, 64, 4)
    x, y = X - 32, Y - 50
    r = np.hypot(x, y)
    th = np.arctan2(-y, x)
    band = np.exp(-((r - 22.0) / 2.2) ** 2) + 0.35 * np.exp(-((r - 22.0) / 5.0) ** 2)
    ends = C.smoothstep(0.25, 0.85, th) * C.smoothstep(np.pi - 0.25, np.pi - 0.85, th)
    k = np.clip(band * ends, 0, 1) * C.smoothstep(29.0, 24.0, np.hypot(X - 32, Y - 34))
    col = np.zeros(3)
    col[channel] = 1.0
    rgb = k[..., None] * col + (k ** 3)[..., None] * 0.30
    return C.downsample(np.clip(rgb, 0, 1), 4)
