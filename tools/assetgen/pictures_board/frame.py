"""Arena frames (one housing in seven colours) and the arena back layer.

Frame picture coordinates: the frame is drawn centred at (404, 350), so its top-left
corner lies at screen (116, 94). The board's cells cover picture x 168..536, y 8..428;
the blocks, which rest 5 px low in their cells, fill x 170..532, y 15..433. The sockets
sit where the game draws into them:
  progress meter (203, 185) on screen   -> picture (87, 91)
  current task icon (233..241, 294)     -> picture (117..125, 200), its count at (90, 200)
  next task icon (242, 386), scale 0.7  -> picture (126, 292)
  combo multiplier (248, 471)           -> picture (132, 377), text centred left of it
"""
import numpy as np

from . import common as C

W, H = 576, 512
SS = 2

FRAME_COLOURS = {
    1: (236, 132, 38),    # orange
    2: (92, 110, 168),    # slate blue
    3: (236, 220, 128),   # pale yellow
    4: (118, 186, 236),   # light blue
    5: (244, 176, 136),   # peach
    6: (128, 146, 58),    # olive green
    7: (226, 118, 150),   # rose
}

WELL = (352.0, 221.0, 191.0, 216.0, 12.0)        # board well: centre, half sizes, radius
METER = (87.0, 91.0, 63.5, 72.5)                 # centre, hole radius, bezel radius
SOCKETS = {                                       # centre, half width, half height
    "TASK": (114.0, 200.0, 42.0, 30.0),
    "NEXT": (124.0, 293.0, 27.0, 27.0),
    "SCORE": (127.0, 377.0, 29.0, 29.0),
}
BEZEL = 4.0
PLATE_X0, PLATE_X1 = 12.0, 64.0
PLATE_HH = 10.0


def _normal(sd):
    gy, gx = np.gradient(sd, 1.0 / SS)
    n = np.hypot(gx, gy) + 1e-9
    return gx / n, gy / n


def _colourize(L, base):
    t = np.asarray(base, dtype=np.float64)[None, None, :] / 255.0
    L = L[..., None]
    return np.where(L < 0, t * (1 + np.clip(L, -1, 0)), t + (1 - t) * np.clip(L, 0, 1))


class _Layout:
    """Everything of the frame that does not depend on its colour."""

    def __init__(self):
        X, Y = C.grid(W, H, SS)
        self.X, self.Y = X, Y
        lx, ly = -0.45, -0.89
        slab = C.sd_round_rect(X, Y, 288.0, 254.0, 286.0, 254.0, 24.0)
        wcx, wcy, whw, whh, wr = WELL
        well = C.sd_round_rect(X, Y, wcx, wcy, whw, whh, wr)
        mcx, mcy, mr, mbr = METER
        meter_r = np.hypot(X - mcx, Y - mcy)
        meter_hole = meter_r - mr
        meter_bezel = meter_r - mbr
        holes = []          # (hole sd, bezel sd)
        for name, (cx, cy, hw, hh) in SOCKETS.items():
            sd = C.sd_round_rect(X, Y, cx, cy, hw, hh, min(hw, hh))
            holes.append((sd, sd - BEZEL))
        plate_sds = []
        for name, (cx, cy, hw, hh) in SOCKETS.items():
            plate_sds.append(C.sd_round_rect(X, Y, (PLATE_X0 + PLATE_X1) / 2, cy,
                                             (PLATE_X1 - PLATE_X0) / 2, PLATE_HH, 6.0))
        # Where the housing is: inside the slab, outside the well and every bezel.
        cut = np.minimum.reduce([well, meter_bezel] + [b for _, b in holes])
        self.housing_cov = C.coverage(slab, 0.5) * C.coverage(-cut, 0.5)

        # Housing lightness.
        L = 0.10 - 0.26 * (Y / H)
        nx, ny = _normal(slab)
        L += 0.34 * (nx * lx + ny * ly) * C.smoothstep(8.0, 0.0, -slab)
        L -= 0.35 * C.smoothstep(1.8, 0.0, -slab)
        # Recessed lips around every opening: the slope faces away from the opening.
        for sd in [well, meter_bezel] + [b for _, b in holes]:
            nx, ny = _normal(sd)
            L += 0.32 * (-(nx * lx + ny * ly)) * C.smoothstep(6.0, 0.0, sd)
            L -= 0.30 * np.exp(-(np.maximum(sd, 0) / 1.3) ** 2)
        # A soft sheen across the left panel and along the bottom bar.
        diag = (X * 0.55 + Y * 0.84)
        L += 0.10 * np.exp(-((diag - 150.0) / 45.0) ** 2)
        L += 0.07 * np.exp(-((Y - 462.0) / 10.0) ** 2) * C.smoothstep(150, 200, X)
        # A raised rail along the bottom bar with rivets at its ends.
        rail = C.sd_round_rect(X, Y, 288.0, 485.0, 246.0, 9.0, 9.0)
        rail_cov = C.coverage(rail, 0.5)
        t = np.clip((Y - 485.0) / 9.0, -1, 1)
        tx = np.clip((np.abs(X - 288.0) - 237.0) / 9.0, 0, 1) * np.sign(X - 288.0)
        nz = np.sqrt(np.clip(1 - t * t - tx * tx, 0, 1))
        lit = t * -0.55 + tx * -0.30 + nz * 0.78
        L += rail_cov * (0.30 * (lit - 0.55) + 0.45 * np.exp(-((t + 0.45) / 0.16) ** 2))
        L -= 0.30 * np.exp(-(np.maximum(rail, 0) / 1.2) ** 2) * C.smoothstep(-2, 0, rail)
        L += 0.10 * np.exp(-((rail - 2.5) / 1.5) ** 2) * (Y < 485)
        for rx in (22.0, 554.0):
            rr = np.hypot(X - rx, Y - 485.0)
            dome = np.sqrt(np.clip(1 - (rr / 6.0) ** 2, 0, 1))
            inside = rr < 6.0
            lit = ((X - rx) / 6.0 * -0.30 + (Y - 485.0) / 6.0 * -0.55 + dome * 0.78)
            L += inside * (0.45 * (lit - 0.5) + 0.5 * np.exp(-(np.hypot(X - rx + 2, Y - 487.0) / 1.6) ** 2))
            L -= 0.35 * np.exp(-((rr - 6.0) / 0.9) ** 2)
        # Raised beads round the board well and the meter bezel.
        for sd in (well, meter_bezel):
            nx, ny = _normal(sd)
            e = sd - 2.0
            band = (e > 0) & (e < 7.0)
            slope = np.where(band, np.cos(np.pi * e / 7.0), 0.0)
            L += 0.30 * slope * (-(nx * lx + ny * ly))
            L += 0.10 * np.where(band, np.sin(np.pi * e / 7.0), 0.0)
        # A thin specular line along the lit outer edges.
        nx, ny = _normal(slab)
        L += 0.30 * np.exp(-((-slab - 2.2) / 0.9) ** 2) * C.smoothstep(0.2, 0.7, nx * lx + ny * ly)
        # Label plates: shallow dark recesses.
        self.plate_cov = np.zeros_like(X)
        for sd in plate_sds:
            nx, ny = _normal(sd)
            L += 0.25 * (-(nx * lx + ny * ly)) * C.smoothstep(3.0, 0.0, sd) * (sd > 0)
            self.plate_cov = np.maximum(self.plate_cov, C.coverage(sd, 0.5))
        self.L = L

        # Chrome bezels round the meter and the three sockets.
        ang = np.arctan2(Y - mcy, X - mcx)
        chrome = np.zeros_like(X)
        chrome_cov = C.coverage(meter_bezel, 0.5) * C.coverage(-meter_hole, 0.5)
        t = np.clip((meter_r - mr) / (mbr - mr), 0, 1)
        ring_light = 0.55 + 0.35 * np.cos(ang + 2.05) * np.cos((t - 0.5) * np.pi) \
            + 0.25 * np.cos(t * np.pi)
        chrome += chrome_cov * ring_light
        for (sd, bsd), (name, (cx, cy, hw, hh)) in zip(holes, SOCKETS.items()):
            cov = C.coverage(bsd, 0.5) * C.coverage(-sd, 0.5)
            a = np.arctan2(Y - cy, X - cx)
            tt = np.clip(-bsd / BEZEL, 0, 1)
            chrome += cov * (0.55 + 0.35 * np.cos(a + 2.05) + 0.2 * np.cos(tt * np.pi))
            chrome_cov = np.maximum(chrome_cov, cov)
        self.chrome_cov = chrome_cov
        self.chrome = np.clip(chrome, 0, 1)

        # Board well: dark glass with a soft cell checker and an inner shadow.
        well_cov = C.coverage(well, 0.5)
        cx_ = (X - 168.0) / 46.0
        cy_ = (Y - 8.0) / 42.0

        def tri(v):
            f = v - np.floor(v)
            return C.smoothstep(0.0, 0.06, f) * C.smoothstep(1.0, 0.94, f)
        par = (np.floor(cx_) + np.floor(cy_)) % 2
        inside = ((cx_ >= 0) & (cx_ < 8) & (cy_ >= 0) & (cy_ < 10)).astype(float)
        checker = np.where(par == 0, 1.0, 0.0) * tri(cx_) * tri(cy_) * inside
        depth = -well
        shade = np.exp(-depth / 7.0) * (0.6 + 0.4 * C.smoothstep(440, 0, Y))
        self.well_cov = well_cov
        self.well_rgb = np.stack([0.07 + 0.05 * checker, 0.09 + 0.06 * checker,
                                  0.19 + 0.09 * checker], -1) * (1 - 0.6 * shade[..., None])
        self.well_alpha = np.clip(0.62 + 0.08 * checker + 0.3 * shade, 0, 0.95)

        # Socket glass.
        glass_cov = C.coverage(meter_hole, 0.5)
        glass_rgb = np.zeros(X.shape + (3,)) + np.array([0.02, 0.03, 0.08])
        for sd, _ in holes:
            cov = C.coverage(sd, 0.5)
            glass_cov = np.maximum(glass_cov, cov)
        inner_sh = np.ones_like(X)
        refl = np.zeros_like(X)
        for sd, _ in holes:
            inner_sh = np.minimum(inner_sh, 1 - np.exp(-np.maximum(-sd, 0) / 4.0))
        for (name, (cx, cy, hw, hh)) in SOCKETS.items():
            e = ((X - cx) / (hw * 0.8)) ** 2 + ((Y - (cy - hh * 0.45)) / (hh * 0.4)) ** 2
            refl = np.maximum(refl, 0.10 * C.smoothstep(1.0, 0.3, e))
        glass_rgb = glass_rgb * (0.5 + 0.5 * inner_sh[..., None]) + refl[..., None]
        glass_rgb += np.array([0.04, 0.06, 0.14]) * inner_sh[..., None]
        self.glass_cov = glass_cov
        self.glass_rgb = glass_rgb

        # Engraved labels.
        from PIL import Image  # noqa: F401  (lettering goes through common)
        lab = np.zeros((H * SS, W * SS))
        for name, (cx, cy, hw, hh) in SOCKETS.items():
            m, _ = C.text_mask(name, "DejaVuSansCondensed-Bold.ttf", 12 * SS, spacing=1 * SS)
            h, w = m.shape
            x0 = int(round((PLATE_X0 + PLATE_X1) / 2 * SS - w / 2))
            y0 = int(round(cy * SS - h / 2))
            lab = np.maximum(lab, C.place(H * SS, W * SS, m, x0, y0))
        self.label = lab
        self.label_shadow = np.roll(np.roll(C.blur(lab, 0.8 * SS), SS, 0), SS // 2, 1)


_layout = None


def arena_frame(colour):
    global _layout
    if _layout is None:
        _layout = _Layout()
    lay = _layout
    base = FRAME_COLOURS[colour]
    pic = np.zeros((H * SS, W * SS, 4))
    pic = C.over(pic, np.concatenate([lay.well_rgb, (lay.well_alpha * lay.well_cov)[..., None]], -1))
    pic = C.over(pic, np.concatenate([lay.glass_rgb, lay.glass_cov[..., None]], -1))
    chrome_rgb = lay.chrome[..., None] * np.array([0.92, 0.95, 1.0]) + 0.04
    pic = C.over(pic, np.concatenate([np.clip(chrome_rgb, 0, 1), lay.chrome_cov[..., None]], -1))
    rgb = _colourize(lay.L, base)
    # Plates are the housing colour pushed dark.
    rgb = rgb * (1 - 0.55 * lay.plate_cov[..., None])
    pic = C.over(pic, np.concatenate([np.clip(rgb, 0, 1), lay.housing_cov[..., None]], -1))
    sh = np.clip(lay.label_shadow * 0.7, 0, 1)
    pic = C.over(pic, np.concatenate([np.zeros_like(rgb), sh[..., None]], -1))
    lab_rgb = np.zeros_like(rgb) + np.array([1.0, 0.98, 0.92])
    pic = C.over(pic, np.concatenate([lab_rgb, (lay.label * 0.95)[..., None]], -1))
    pre = pic[..., :3] * pic[..., 3:4]
    pre = C.downsample(pre, SS)
    a = C.downsample(pic[..., 3], SS)
    out = np.concatenate([pre / np.maximum(a, 1e-6)[..., None], a[..., None]], -1)
    return np.clip(out, 0, 1)


def back_layer():
    """376 x 84 grey checkerboard of two rows of eight squares at the board's pitch."""
    xs = np.arange(376) + 0.5
    ys = np.arange(84) + 0.5
    bx = [50 + 46 * i for i in range(7)]

    def wave(v, bounds):
        s = np.ones_like(v)
        sign = 1.0
        out = np.zeros_like(v)
        edges = [-1e9] + bounds + [1e9]
        for i in range(len(edges) - 1):
            sel = (v >= edges[i]) & (v < edges[i + 1])
            out[sel] = sign
            sign = -sign
        for b in bounds:
            near = np.abs(v - b) < 4
            # Linear 8 px ramp centred on the boundary.
            left_sign = out[(v < b - 4)][-1] if np.any(v < b - 4) else 1.0
            out[near] = left_sign * (1 - (v[near] - (b - 4)) / 4.0)
        return out
    sx = wave(xs, bx)
    sy = wave(ys, [42])
    g = 33.0 + 9.0 * sx[None, :] * sy[:, None]
    g = np.rint(g).astype(np.uint8)
    return np.repeat(g[..., None], 3, axis=2)
