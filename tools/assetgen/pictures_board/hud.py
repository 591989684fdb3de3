"""Heads-up display pictures: the progress meter pieces, the two twirls, the score digits
with their glow layer and the text cursor of the name editor."""
import numpy as np
from PIL import Image, ImageDraw

from . import common as C

METER_BLUE = np.array([126, 211, 255]) / 255.0


def meter_full():
    """Upper half of a light-blue disc, straight edge on the centre line, radius 60."""
    X, Y = C.grid(128, 128, 4)
    r = np.hypot(X - 64, Y - 64)
    cov = C.coverage((r - 60.0) * 4, 0.5 * 4) * (Y < 64)
    rim = C.smoothstep(44, 60, r)
    rgb = METER_BLUE[None, None, :] * (0.96 + 0.04 * (1 - rim))[..., None]
    rgb = rgb + (1 - METER_BLUE)[None, None, :] * (0.22 * rim ** 2)[..., None]
    cov = C.downsample(cov, 4)
    rgb = C.downsample(rgb, 4)
    return np.concatenate([rgb, cov[..., None]], -1)


def meter_empty():
    """The same upper half disc in black, reaching the picture's edges (radius 64)."""
    X, Y = C.grid(128, 128, 4)
    r = np.hypot(X - 64, Y - 64)
    cov = C.downsample(C.coverage((r - 64.0) * 4, 2.0) * (Y < 64), 4)
    return np.concatenate([np.zeros((128, 128, 3)), cov[..., None]], -1)


def meter_bubble():
    """Glass bubble: translucent rim with highlights, nearly clear inside."""
    X, Y = C.grid(128, 128, 4)
    x, y = X - 64, Y - 64
    r = np.hypot(x, y)
    R = 62.5
    edge = C.coverage((r - R) * 4, 2.0)
    rimp = C.smoothstep(R - 16, R - 1.0, r)
    a = 0.05 + 0.55 * rimp ** 2.2
    # Large soft highlight up left and a thin crescent.
    hl = np.hypot((x + 20) / 30.0, (y + 26) / 20.0)
    a_hl = 0.55 * C.smoothstep(1.0, 0.2, hl)
    cres = np.exp(-((r - (R - 5.5)) / 2.4) ** 2) * C.smoothstep(0.1, 0.75, -(x * 0.6 + y * 0.8) / r.clip(1))
    dot = np.exp(-(np.hypot(x + 33, y + 30) / 4.0) ** 2)
    low = np.exp(-((r - (R - 7)) / 3.0) ** 2) * C.smoothstep(0.3, 0.9, (x * 0.5 + y * 0.87) / r.clip(1))
    rim_line = np.exp(-((r - (R - 0.8)) / 1.1) ** 2) * 0.5
    alpha = np.clip(a + a_hl + 0.6 * cres + 0.8 * dot + 0.35 * low + rim_line, 0, 1) * edge
    white = np.array([1.0, 1.0, 1.0])
    tintc = np.array([0.70, 0.88, 1.0])
    k = np.clip(a_hl + cres + dot, 0, 1)[..., None]
    rgb = tintc * (1 - k) + white * k
    rgb = rgb * (1 - 0.25 * low[..., None]) + np.array([0.5, 0.8, 1.0]) * 0.25 * low[..., None]
    return np.concatenate([C.downsample(rgb, 4), C.downsample(alpha, 4)[..., None]], -1)


def _value_noise3(p, seed, octaves=5):
    """Fractal value noise on 3D points p (..., 3), deterministic for a seed."""
    rng = np.random.default_rng(seed)
    N = 32
    table = rng.random((N, N, N))
    total = np.zeros(p.shape[:-1])
    amp, freq, norm = 1.0, 2.0, 0.0
    for _ in range(octaves):
        q = p * freq + 7.3
        i = np.floor(q).astype(int)
        f = q - i
        f = f * f * (3 - 2 * f)
        acc = np.zeros(p.shape[:-1])
        for dx in (0, 1):
            for dy in (0, 1):
                for dz in (0, 1):
                    w = ((f[..., 0] if dx else 1 - f[..., 0]) *
                         (f[..., 1] if dy else 1 - f[..., 1]) *
                         (f[..., 2] if dz else 1 - f[..., 2]))
                    acc += w * table[(i[..., 0] + dx) % N, (i[..., 1] + dy) % N,
                                     (i[..., 2] + dz) % N]
        total += amp * acc
        norm += amp
        amp *= 0.5
        freq *= 2.0
    return total / norm


def meter_earth():
    """An opaque globe of radius 60: oceans, continents, ice caps and clouds, lit from
    the upper left, with a thin atmosphere at the limb."""
    ss = 3
    X, Y = C.grid(128, 128, ss)
    R = 60.0
    x, y = (X - 64) / R, (Y - 64) / R
    rr = x * x + y * y
    inside = rr < 1
    z = np.sqrt(np.clip(1 - rr, 0, 1))
    # Tilt the globe a little so the continents sit at an angle.
    tilt = np.radians(20)
    py = y * np.cos(tilt) - z * np.sin(tilt)
    pz = y * np.sin(tilt) + z * np.cos(tilt)
    pts = np.stack([x, py, pz], -1)
    land_n = _value_noise3(pts * 1.15, 11)
    hue_n = _value_noise3(pts * 2.3, 23, 4)
    cloud_n = _value_noise3(pts * 2.0 + 3.1, 37, 5)
    lat = np.abs(py)
    land = C.smoothstep(0.515, 0.545, land_n)
    ocean_deep = np.array([0.05, 0.22, 0.55])
    ocean_shallow = np.array([0.10, 0.45, 0.78])
    shallow = C.smoothstep(0.44, 0.53, land_n)[..., None]
    ocean = ocean_deep * (1 - shallow) + ocean_shallow * shallow
    green = np.array([0.22, 0.55, 0.20])
    dry = np.array([0.62, 0.55, 0.32])
    hk = C.smoothstep(0.45, 0.62, hue_n)[..., None]
    ground = green * (1 - hk) + dry * hk
    col = ocean * (1 - land[..., None]) + ground * land[..., None]
    ice = C.smoothstep(0.80, 0.86, lat + 0.05 * (hue_n - 0.5))[..., None]
    col = col * (1 - ice) + np.array([0.93, 0.96, 1.0]) * ice
    clouds = C.smoothstep(0.55, 0.68, cloud_n)[..., None] * 0.85
    col = col * (1 - clouds) + np.array([1.0, 1.0, 1.0]) * clouds
    lx, ly, lz = -0.55, -0.55, 0.63
    lam = np.clip(x * lx + y * ly + z * lz, 0, 1)
    shade = 0.30 + 0.80 * lam
    col = col * shade[..., None]
    spec = np.clip(x * -0.35 + y * -0.40 + z * 0.85, 0, 1) ** 30 * (1 - land) * 0.5
    col = col + spec[..., None]
    limb = C.smoothstep(0.80, 1.0, np.sqrt(rr))[..., None]
    col = col * (1 - 0.6 * limb) + np.array([0.45, 0.75, 1.0]) * 0.6 * limb
    col = np.clip(col, 0, 1)
    r_px = np.sqrt(rr) * R
    cov = C.coverage((r_px - R) * ss, 0.5 * ss)
    col = np.where(inside[..., None], col, 0)
    pre = C.downsample(col * cov[..., None], ss)
    a = C.downsample(cov, ss)
    return np.concatenate([pre / np.maximum(a, 1e-6)[..., None], a[..., None]], -1)


def _spiral(arms, twist, reach, width_pow, hue_fn, ss=4):
    X, Y = C.grid(128, 128, ss)
    x, y = X - 64, Y - 64
    r = np.hypot(x, y)
    th = np.arctan2(y, x)
    phase = arms * th - twist * np.log(np.maximum(r, 0.5) / 6.0)
    arm = (0.5 + 0.5 * np.cos(phase)) ** width_pow
    env = C.smoothstep(2.0, 14.0, r) * C.smoothstep(reach, reach * 0.55, r)
    core = np.exp(-(r / 9.0) ** 2) * 0.55
    rgb = hue_fn(r, th)
    light = arm * env
    out = rgb * light[..., None] + core[..., None] * np.array([1.0, 1.0, 0.9])
    glow = C.blur(out, 2.5 * ss) * 0.8
    out = np.clip(out + glow, 0, 1) * C.smoothstep(reach + 1.0, reach - 4.0, r)[..., None]
    return C.downsample(out, ss)


def twirl_meter():
    """Many-coloured spiral of light on black (additive, behind the full meter)."""
    def hue(r, th):
        return C.hsv_to_rgb(th / (2 * np.pi) + r / 70.0, 0.75, 1.0)
    return _spiral(4, 5.0, 60.0, 3.0, hue)


def twirl_score():
    """Yellow-green spiral on black reaching about 61 px from its centre."""
    def hue(r, th):
        k = C.smoothstep(0, 60, r)[..., None]
        return np.array([0.95, 1.0, 0.55]) * (1 - k) + np.array([0.55, 0.95, 0.15]) * k
    out = _spiral(3, 4.2, 61.0, 4.0, hue)
    u8 = C.to_u8(out)
    # A faint haze fills the disc, so only the ring beyond the spiral is pure black; the
    # dimmest pixels at the rim are cut to black until 5544 of them are, as shipped.
    X, Y = C.grid(128, 128)
    r = np.hypot(X - 64, Y - 64)
    haze = (r < 62.0)
    u8[..., 1] = np.where(haze, np.maximum(u8[..., 1], 1), u8[..., 1])
    lum = u8.astype(np.int64).sum(axis=2)
    key = lum * 100000 - np.rint(r * 100).astype(np.int64)
    order = np.argsort(key, axis=None, kind="stable")
    flat = u8.reshape(-1, 3)
    flat[order[:5544]] = 0
    return flat.reshape(128, 128, 3)


# ---------------------------------------------------------------- score digits

DIGIT_BOX = (20, 15, 24, 34)      # x, y, width, height of the glyph area inside a cell


def _digit_mask(d, ss=4):
    f = C.font("DejaVuSansCondensed-Bold.ttf", 60 * ss)
    img = Image.new("L", (80 * ss, 100 * ss), 0)
    ImageDraw.Draw(img).text((10 * ss, 5 * ss), str(d), font=f, fill=255)
    m = np.asarray(img, dtype=np.float64) / 255.0
    ys, xs = np.nonzero(m > 0)
    m = m[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
    bx, by, bw, bh = DIGIT_BOX
    h = bh - 1.0
    w = min(bw - 4.0, m.shape[1] * h / m.shape[0])
    mm = C.resize_mask(m, int(round(w * ss)), int(round(h * ss)))
    cell = np.zeros((64 * ss, 64 * ss))
    x0 = int(round((32 - w / 2) * ss))
    y0 = int(round((by + 0.5) * ss))
    cell[y0:y0 + mm.shape[0], x0:x0 + mm.shape[1]] = mm
    return C.downsample(cell, ss)


def score_digits():
    """640 x 128 RGBA: white digits 0..9, then their blue glow layer."""
    sheet = np.zeros((128, 640, 4))
    X, Y = C.grid(64, 64)
    window = (C.smoothstep(7.0, 12.0, X) * C.smoothstep(57.0, 52.0, X) *
              C.smoothstep(2.0, 7.0, Y) * C.smoothstep(62.0, 57.0, Y))
    for d in range(10):
        m = _digit_mask(d)
        sheet[0:64, d * 64:(d + 1) * 64, :3] = 1.0
        sheet[0:64, d * 64:(d + 1) * 64, 3] = m
        g = C.blur(C.dilate(m, 1.0), 2.0) * 0.55 + C.blur(m, 5.5) * 0.80
        g = np.clip(g, 0, 1) * window * (248.0 / 255.0)
        rgb = np.zeros((64, 64, 3)) + np.array([0.30, 0.62, 1.0])
        rgb = rgb + (np.array([0.85, 0.95, 1.0]) - rgb) * np.clip(m, 0, 1)[..., None] * 0.5
        sheet[64:128, d * 64:(d + 1) * 64, :3] = rgb
        sheet[64:128, d * 64:(d + 1) * 64, 3] = g
    return sheet


def text_cursor():
    """32 x 32 RGB: a glowing underscore for the name editor, on black."""
    X, Y = C.grid(32, 32, 4)
    bar = C.sd_round_rect(X, Y, 16.0, 22.0, 9.0, 1.8, 1.8)
    core = C.coverage(bar * 4, 2.0)
    glow = np.exp(-np.maximum(bar, 0) / 2.4) * 0.55
    k = np.clip(core + glow * (1 - core), 0, 1) * C.smoothstep(13.0, 9.5, np.hypot((X - 16) * 0.9, (Y - 22) * 2.2))
    rgb = np.array([1.0, 0.80, 0.35]) * k[..., None] + np.array([0.0, 0.2, 0.5]) * core[..., None]
    return C.downsample(np.clip(rgb, 0, 1), 4)
