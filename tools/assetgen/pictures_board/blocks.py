"""Block strips, special-block strips, explosion flash, painted-cell highlight and the
eight glow pieces of the painted outline.

A block is a glossy jelly tile. Its body sits centred in the 46 x 42 box that the glow
outlines (cell picture columns 9..55, rows 16..58), resting on its base at row 56 so that
stretches grow upward into the free rows at the top of the cell. The geometry (and so the
alpha channel) of every cell is computed once and shared by all fifteen strips; only the
shading is coloured with each strip's tint.
"""
import numpy as np

from . import common as C

SS = 4                      # supersampling of the block cells
CELL = 64
BODY_CX = 32.0              # body centre x in the cell (the cell's handle)
BODY_BASE = 57.0            # bottom edge of the body at rest
BODY_HW, BODY_HH = 22.0, 20.0   # half width and half height at rest: 44 x 40
BODY_R = 10.0               # corner radius at rest
SHADOW_DX, SHADOW_DY, SHADOW_SIGMA, SHADOW_ALPHA = 0.5, 1.25, 0.9, 0.55

# Tints of the three sets, colours 1..5 (the median colour of the opaque pixels of cell 0).
TINTS = {
    1: [(32, 168, 197), (91, 176, 25), (184, 31, 89), (209, 147, 33), (34, 46, 207)],
    2: [(32, 129, 197), (25, 176, 95), (184, 31, 137), (209, 170, 33), (34, 46, 207)],
    3: [(177, 177, 177), (176, 25, 137), (54, 54, 54), (212, 206, 17), (0, 170, 239)],
}

GLOW_RGB = np.array([0.80, 1.0, 0.32])   # yellow-green light of the painted outline


# ---------------------------------------------------------------- animation curves

def _keyed(i, keys):
    """Cosine interpolation through (cell, value) keys: zero slope at every key."""
    for (i0, v0), (i1, v1) in zip(keys, keys[1:]):
        if i0 <= i <= i1:
            t = 0.0 if i1 == i0 else (i - i0) / (i1 - i0)
            return v0 + (v1 - v0) * (1 - np.cos(np.pi * t)) / 2
    return keys[-1][1]


def _bump(i, c, w):
    return 0.5 * (1 + np.cos(np.pi * (i - c) / w)) if abs(i - c) < w else 0.0


def pose(cell):
    """Pose of block strip cell 0..149: dict of stretch q (+ taller, - flatter), sideways
    widening wx, lightening lift and darkening dark. None for the transparent cells."""
    row, i = divmod(cell, 30)
    p = dict(q=0.0, wx=0.0, lift=0.0, breathe=0.0)
    if row == 0:
        # Breathing: eased so the ping-pong turns smoothly at both ends.
        e = (1 - np.cos(np.pi * i / 29)) / 2
        p["breathe"] = e
    elif row == 1:
        # Landing bounce: flattest at 36, tallest at 41, smaller squash 47-48 and
        # stretch 54-55, at rest at 59.
        p["q"] = _keyed(i, [(0, 0), (6, -0.24), (11, 0.17), (17.5, -0.10), (24.5, 0.055),
                            (29, 0)])
    elif row == 2:
        # Two pulses of light, brightest at 71 and 83; the outline does not move.
        p["lift"] = 0.55 * _bump(i, 11, 8) + 0.45 * _bump(i, 23, 6)
    elif row == 3:
        if i > 15:
            return None
        # Sideways stretch, widest at 98, darkening a little, at rest at 105.
        e = _keyed(i, [(0, 0), (8, 1), (15, 0)])
        p["wx"] = 0.22 * e
        p["q"] = -0.08 * e
        p["lift"] = -0.16 * e
    else:
        if i > 15:
            return None
        # Upward stretch, tallest 123-126, then flattest at 132-133, brightening, nearly
        # at rest at 135.
        p["q"] = _keyed(i, [(0, 0), (3, 0.21), (6, 0.21), (12, -0.15), (13, -0.15),
                            (15, -0.008)])
        p["lift"] = 0.30 * _keyed(i, [(0, 0), (6, 0.1), (12, 1), (13, 1), (15, 0.35)])
    return p


# ---------------------------------------------------------------- geometry and shading

_X, _Y = C.grid(CELL, CELL, SS)


def _body(p):
    """Body geometry for a pose: (coverage, signed distance, u, v, outward normal)."""
    q = p["q"]
    sy = 1.0 + q + 0.035 * p["breathe"]
    sx = (1.0 / (1.0 + q)) ** 0.8 + p["wx"] - 0.018 * p["breathe"]
    hw, hh = BODY_HW * sx, BODY_HH * sy
    cy = BODY_BASE - hh
    r = min(BODY_R * np.sqrt(min(sx, sy)), hw, hh)
    sd = C.sd_round_rect(_X, _Y, BODY_CX, cy, hw, hh, r)
    cov = C.coverage(sd, 0.5 * SS / SS)
    gy, gx = np.gradient(sd, 1.0 / SS)
    n = np.hypot(gx, gy) + 1e-9
    u = (_X - BODY_CX) / hw
    v = (_Y - cy) / hh
    return cov, sd, u, v, (gx / n, gy / n), (hw, hh, cy)


def _shade(p, sd, u, v, normal):
    """Scalar lightness field: 0 keeps the tint, -1 black, +1 white."""
    d = -sd                                      # depth inside the body in pixels
    L = 0.10 - 0.30 * (v + 1) / 2                # light from above
    lx, ly = -0.45, -0.89
    facing = normal[0] * lx + normal[1] * ly     # outward normal towards the light
    L += 0.30 * facing * C.smoothstep(5.0, 0.0, d)          # bevel
    L -= 0.42 * C.smoothstep(1.8, 0.2, d)                   # dark rim
    L += 0.12 * C.smoothstep(0.45, 0.95, v) * C.smoothstep(0.5, 3.0, d)   # bounce light
    # Glossy cap on the upper half.
    g = 1 - ((u / 0.80) ** 2 + ((v + 0.40) / 0.44) ** 2)
    top = np.clip((v + 0.84) / 0.88, 0, 1)
    gloss = C.smoothstep(0.0, 0.22, g) * (0.62 - 0.45 * top) * (1 + 0.25 * p["breathe"])
    L += gloss
    # Specular spot, top left.
    sp = np.hypot((u + 0.58) / 0.85, (v + 0.60))
    L += (0.75 + 0.2 * p["breathe"]) * np.exp(-(sp / 0.10) ** 2)
    L += p["lift"]
    return L


def _colourize(L, tint):
    t = np.asarray(tint, dtype=np.float64)[None, None, :] / 255.0
    L = L[..., None]
    dark = t * (1 + np.clip(L, -1, 0))
    light = t + (1 - t) * np.clip(L, 0, 1)
    return np.where(L < 0, dark, light)


def _shadow(cov):
    s = C.blur(cov, SHADOW_SIGMA * SS)
    dx, dy = int(round(SHADOW_DX * SS)), int(round(SHADOW_DY * SS))
    out = np.zeros_like(s)
    out[dy:, dx:] = s[:s.shape[0] - dy, :s.shape[1] - dx]
    # Keep the shadow of the resting block inside columns 7..55 and rows 7..58.
    window = C.smoothstep(59.0, 57.6, _Y) * C.smoothstep(56.0, 54.6, _X) * C.smoothstep(7.0, 8.4, _X)
    return out * SHADOW_ALPHA * window


class CellGeometry:
    """Supersampled body coverage, shadow and lightness of one cell, and the final alpha."""

    def __init__(self, cov, shadow, L, overlay=None, extra_alpha=None):
        self.cov = cov
        self.shadow = shadow
        self.L = L
        self.overlay = overlay          # (rgb, coverage) drawn over the body, or None
        self.extra_alpha = extra_alpha  # (rgb, alpha) sparkles outside the body, or None
        a = cov + shadow * (1 - cov)
        if extra_alpha is not None:
            a = extra_alpha[1] + a * (1 - extra_alpha[1])
        self.alpha = C.to_u8(C.downsample(a, SS))

    def render(self, tint):
        rgb = _colourize(self.L, tint)
        if self.overlay is not None:
            orgb, oc = self.overlay
            rgb = rgb * (1 - oc[..., None]) + orgb * oc[..., None]
        pre = rgb * self.cov[..., None]              # shadow is black: adds no colour
        a = self.cov + self.shadow * (1 - self.cov)
        if self.extra_alpha is not None:
            ergb, ea = self.extra_alpha
            pre = ergb * ea[..., None] + pre * (1 - ea[..., None])
            a = ea + a * (1 - ea)
        pre = C.downsample(pre, SS)
        a = C.downsample(a, SS)
        rgb = pre / np.maximum(a, 1e-6)[..., None]
        out = np.zeros((CELL, CELL, 4), np.uint8)
        out[..., :3] = C.to_u8(np.clip(rgb, 0, 1))
        out[..., 3] = self.alpha
        return out


_L_OFFSET = None


def _median_offset():
    """Shift of the lightness field that puts the median opaque pixel of cell 0 on the tint."""
    global _L_OFFSET
    if _L_OFFSET is None:
        p = pose(0)
        cov, sd, u, v, n, _ = _body(p)
        L = _shade(p, sd, u, v, n)
        shadow = _shadow(cov)
        a = C.downsample(cov + shadow * (1 - cov), SS)
        full = C.to_u8(a) == 255
        Ld = C.downsample(L, SS)
        _L_OFFSET = -float(np.median(Ld[full]))
    return _L_OFFSET


def block_geometry(cell):
    p = pose(cell)
    if p is None:
        return None
    cov, sd, u, v, n, _ = _body(p)
    L = _shade(p, sd, u, v, n) + _median_offset()
    return CellGeometry(cov, _shadow(cov), L)


def special_geometry(k):
    """Cell k of the 29-cell special loop (k = 29 repeats cell 0)."""
    t = (k % 29) / 29.0
    ph = 2 * np.pi * t
    p = dict(q=0.0, wx=0.0, lift=0.0, breathe=0.5 - 0.5 * np.cos(ph))
    cov, sd, u, v, n, (hw, hh, cy) = _body(p)
    L = _shade(p, sd, u, v, n) + _median_offset() + 0.10
    d = -sd
    # A light that runs once round the rim per loop.
    ang = np.arctan2(v, u)
    chase = 0.5 + 0.5 * np.cos(ang - ph)
    L += 0.55 * chase ** 6 * C.smoothstep(3.5, 0.8, d)
    # A shine band sweeping diagonally across, outside the body at both ends of the loop.
    s = u * 0.75 + v * 0.55
    band_p = -2.3 + 4.6 * t
    L += 0.55 * np.exp(-((s - band_p) / 0.16) ** 2) * (d > 0)
    # A white-gold four-point star turning a quarter turn per loop at the centre.
    rot = ph / 4.0
    sy = (_Y - (cy + 1.0))
    xr = np.cos(rot) * (_X - BODY_CX) + np.sin(rot) * sy
    yr = -np.sin(rot) * (_X - BODY_CX) + np.cos(rot) * sy
    R = 14.5 * (0.92 + 0.10 * np.cos(2 * ph))
    ast = ((np.abs(xr) / R) ** 0.55 + (np.abs(yr) / R) ** 0.55) ** (1 / 0.55 * 2 / 3)
    star_cov = C.smoothstep(1.06, 0.94, ast)
    core = np.exp(-(np.hypot(xr, yr) / 3.2) ** 2)
    star_rgb = np.stack([np.ones_like(ast), 0.93 + 0.07 * core, 0.62 + 0.38 * core], -1)
    halo = 0.45 * np.exp(-(np.hypot(xr, yr) / 8.0) ** 2)
    L += halo
    # A gold rim, brightest where the running light is.
    rim = C.smoothstep(3.2, 1.4, d) * (d > -0.5)
    gold = np.stack([np.ones_like(d), 0.82 + 0.18 * chase ** 4, 0.30 + 0.60 * chase ** 6], -1)
    rim_k = rim * (0.55 + 0.45 * chase)
    ocov = np.maximum(star_cov, rim_k)
    orgb = (star_rgb * star_cov[..., None] + gold * rim_k[..., None] * (1 - star_cov[..., None])) \
        / np.maximum(ocov, 1e-6)[..., None]
    overlay = (orgb, ocov * cov)
    # Two sparkles twinkling just outside the corners, half a loop apart.
    ea = np.zeros_like(sd)
    for (px, py, phase) in ((BODY_CX - hw + 1.5, cy - hh + 1.0, 0.0),
                            (BODY_CX + hw - 1.0, cy + hh - 3.0, np.pi)):
        tw = max(0.0, np.cos(ph + phase)) ** 2
        if tw <= 0:
            continue
        rx, ry = np.abs(_X - px), np.abs(_Y - py)
        arm = 6.5 * tw
        spark = (np.exp(-(ry / 0.8) ** 2) * C.smoothstep(arm, 0, rx) +
                 np.exp(-(rx / 0.8) ** 2) * C.smoothstep(arm, 0, ry))
        spark += np.exp(-(np.hypot(rx, ry) / 1.6) ** 2)
        ea = np.maximum(ea, np.clip(spark * tw, 0, 1))
    extra = (np.ones(sd.shape + (3,)), ea)
    return CellGeometry(cov, _shadow(cov), L, overlay, extra)


def block_strips(out_dir, report):
    """Writes the fifteen 150-cell strips and fifteen special loops."""
    geoms = [block_geometry(c) for c in range(150)]
    specials = [special_geometry(k) for k in range(30)]
    written = {}
    for s in (1, 2, 3):
        for colour in range(1, 6):
            tint = TINTS[s][colour - 1]
            key = tuple(tint)
            if key not in written:
                sheet = np.zeros((320, 1920, 4), np.uint8)
                for c, g in enumerate(geoms):
                    if g is None:
                        continue
                    r, col = divmod(c, 30)
                    sheet[r * 64:(r + 1) * 64, col * 64:(col + 1) * 64] = g.render(tint)
                sp = np.zeros((64, 1920, 4), np.uint8)
                for k, g in enumerate(specials):
                    sp[:, k * 64:(k + 1) * 64] = g.render(tint)
                written[key] = (sheet, sp)
            sheet, sp = written[key]
            report(f"gfx/blocks/Set{s}/block{colour}Idle.png", sheet)
            report(f"gfx/blocks/Set{s}/block{colour}special.png", sp)


# ---------------------------------------------------------------- effects on cells

def explosion():
    """64 x 64 RGB flash: white core, warm glow and eight rays, black from radius 29 out."""
    X, Y = C.grid(64, 64, 4)
    x, y = X - 32, Y - 32
    r = np.hypot(x, y)
    th = np.arctan2(y, x)
    fade = C.smoothstep(28.5, 18.0, r)
    core = np.exp(-(r / 5.5) ** 2)
    glow = np.exp(-(r / 12.0) ** 1.6)
    long_rays = np.abs(np.cos(2 * th)) ** 40 * np.exp(-r / 13.0)
    short_rays = np.abs(np.sin(2 * th)) ** 40 * np.exp(-r / 8.0)
    ring = np.exp(-((r - 15.0) / 3.0) ** 2) * 0.22
    white = np.array([1.0, 1.0, 1.0])
    warm = np.array([1.0, 0.80, 0.42])
    hot = np.array([1.0, 0.55, 0.28])
    rgb = (white * core[..., None] * 1.1 + warm * glow[..., None] * 0.85 +
           white * (long_rays + 0.7 * short_rays)[..., None] * 0.9 + hot * ring[..., None])
    rgb *= fade[..., None]
    return C.downsample(np.clip(rgb, 0, 1), 4)


def block_select():
    """48 x 48 RGB: soft pale light over a painted block (drawn additively at 0.25)."""
    X, Y = C.grid(48, 48, 4)
    sd = C.sd_round_rect(X, Y, 24.0, 26.5, 17.5, 15.0, 8.0)
    inner = C.smoothstep(4.5, -5.0, sd)
    rim = np.exp(-((sd + 1.5) / 2.2) ** 2) * 0.5
    top = C.smoothstep(40, 10, Y) * 0.25
    k = np.clip(inner * (0.55 + top) + rim, 0, 1) * C.smoothstep(5.0, 1.0, sd)
    rgb = k[..., None] * np.array([1.0, 1.0, 0.86])
    return C.downsample(rgb, 4)


def _glow_profile(d):
    """Light of the outline at distance d (px) outward from the painted box."""
    f = 1.0 * np.exp(-(d / 11.0) ** 1.2) + 0.30 * np.exp(-(d / 3.0) ** 2)
    return np.clip(f, 0, 1) * C.smoothstep(33.5, 20.0, d)


def glow_pieces():
    """The eight 64 x 64 RGB glow pieces: bands 1 top, 2 right, 3 bottom, 4 left and
    corners 5 top-right, 6 bottom-right, 7 bottom-left, 8 top-left, each hugging the edge
    or corner of its picture that touches the painted box."""
    X, Y = C.grid(64, 64, 4)
    pieces = {}
    along_x = (X < 46.0).astype(float)    # a band lights the 46 px side of the box
    along_y = (Y < 42.0).astype(float)    # or the 42 px side
    pieces[1] = _glow_profile(64.0 - Y) * along_x
    pieces[2] = _glow_profile(X) * along_y
    pieces[3] = _glow_profile(Y) * along_x
    pieces[4] = _glow_profile(64.0 - X) * along_y
    pieces[5] = _glow_profile(np.hypot(X, 64.0 - Y))
    pieces[6] = _glow_profile(np.hypot(X, Y))
    pieces[7] = _glow_profile(np.hypot(64.0 - X, Y))
    pieces[8] = _glow_profile(np.hypot(64.0 - X, 64.0 - Y))
    return {k: C.downsample(v[..., None] * GLOW_RGB, 4) for k, v in pieces.items()}
