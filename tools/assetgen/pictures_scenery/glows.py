"""Light shapes on pure black, drawn additively by the game: rainbow sprites, title flare,
background light, galaxy. Each fades to exact black well inside its edges."""
import numpy as np

from .common import black_border, blur, colour, fractal_noise, grid, save_png, smoothstep

# Rainbow bands from the inside out: blue, cyan, green, yellow, orange, red.
RAINBOW_STOPS = [(0.0, (60, 90, 255)), (0.2, (40, 200, 255)), (0.4, (60, 235, 90)),
                 (0.6, (255, 240, 60)), (0.8, (255, 150, 30)), (1.0, (255, 40, 40))]


def rainbow_colour(t):
    """Rainbow colour for t in 0..1 (0 inner blue, 1 outer red); t is any float array."""
    t = np.clip(t, 0.0, 1.0)
    out = np.zeros(t.shape + (3,))
    for (t0, c0), (t1, c1) in zip(RAINBOW_STOPS, RAINBOW_STOPS[1:]):
        m = (t >= t0) & (t <= t1)
        f = ((t - t0) / (t1 - t0))[m][:, None]
        out[m] = colour(c0) * (1 - f) + colour(c1) * f
    return out


def tone(v):
    """Soft highlight roll-off so overlapping light saturates gently."""
    return 1.0 - np.exp(-v)


def rainbow_arch():
    """rainbow128: a three-quarter arch, crown near the top, the left end dimmer."""
    size = 128
    x, y = grid(size, size)
    cx, cy = 64.0, 67.0
    r = np.hypot(x - cx, y - cy)
    ang = np.degrees(np.arctan2(x - cx, -(y - cy)))  # 0 at the crown, + to the right
    inner, outer = 31.0, 56.0
    t = (r - inner) / (outer - inner)
    band = smoothstep(-0.12, 0.08, t) * (1 - smoothstep(0.92, 1.1, t))
    ends = 1 - smoothstep(100.0, 136.0, np.abs(ang))
    left_dim = 1 - 0.55 * smoothstep(-10.0, -130.0, ang)
    glow = np.exp(-((r - (inner + outer) / 2) / 18.0) ** 2) * 0.18
    light = (band * 0.95 + glow) * ends * left_dim
    rgb = rainbow_colour(t) * light[..., None]
    rgb += np.exp(-((r - outer + 4) / 2.5) ** 2)[..., None] * ends[..., None] * left_dim[..., None] * 0.12
    return black_border(np.clip(rgb, 0, 1) * fade_out(r, 58, 63)[..., None], 2)


def fade_out(r, start, end):
    return 1 - smoothstep(start, end, r)


def splat_strokes(size, strokes, factor=2):
    """Accumulates thin antialiased curves, each a list of (x, y, weight) points, at factor x resolution."""
    n = size * factor
    acc = np.zeros((n, n))
    for pts in strokes:
        px = pts[:, 0] * factor
        py = pts[:, 1] * factor
        w = pts[:, 2]
        x0 = np.floor(px - 0.5).astype(int)
        y0 = np.floor(py - 0.5).astype(int)
        fx = px - 0.5 - x0
        fy = py - 0.5 - y0
        for dx, dy, k in ((0, 0, (1 - fx) * (1 - fy)), (1, 0, fx * (1 - fy)),
                          (0, 1, (1 - fx) * fy), (1, 1, fx * fy)):
            xx = np.clip(x0 + dx, 0, n - 1)
            yy = np.clip(y0 + dy, 0, n - 1)
            np.add.at(acc, (yy, xx), w * k)
    acc = blur(acc, 0.9 * factor)
    return acc.reshape(size, factor, size, factor).mean(axis=(1, 3))


def swirl_ring(seed, diameter, shades):
    """A loose ring of thin swirling strokes around a black centre, in the given shades."""
    size = 128
    rng = np.random.default_rng(seed)
    cx = cy = 64.0
    rmax = diameter / 2.0 - 3.0
    layers = [np.zeros((size, size)) for _ in shades]
    for i in range(70):
        r0 = rng.uniform(rmax * 0.55, rmax * 0.92)
        amp = rng.uniform(2.0, 7.0)
        waves = rng.integers(1, 4)
        phase = rng.uniform(0, 2 * np.pi)
        start = rng.uniform(0, 2 * np.pi)
        span = rng.uniform(0.6, 2.2)
        drift = rng.uniform(-6.0, 6.0)
        th = np.linspace(start, start + span, int(span * r0 * 6))
        s = (th - start) / span
        rr = r0 + amp * np.sin(waves * th + phase) + drift * s
        rr = np.minimum(rr, rmax)
        env = np.clip(np.sin(np.pi * s), 0, 1) ** 1.5 * rng.uniform(0.25, 1.0)
        pts = np.stack([cx + rr * np.cos(th), cy + rr * np.sin(th), env * 0.35], axis=1)
        layers[i % len(shades)] += splat_strokes(size, [pts])
    x, y = grid(size, size)
    r = np.hypot(x - cx, y - cy)
    haze = np.exp(-((r - rmax * 0.75) / (rmax * 0.22)) ** 2) * 0.10
    rgb = np.zeros((size, size, 3))
    for layer, shade in zip(layers, shades):
        rgb += tone(layer * 3.0)[..., None] * colour(shade)
    rgb += haze[..., None] * colour(shades[0])
    rgb *= fade_out(r, diameter / 2.0 - 2, diameter / 2.0 + 3)[..., None]
    return black_border(np.clip(rgb, 0, 1), 2)


def trail_ring():
    """rainbow64_trail: a concentric rainbow ring, blue inside (r 13) to red outside (r 29), black
    within r 11 and from r 30.5 out, so the picture's edges stay black."""
    size = 64
    x, y = grid(size, size)
    r = np.hypot(x - 32.0, y - 32.0)
    t = (r - 13.0) / 16.0
    band = smoothstep(11.0, 13.5, r) * (1 - smoothstep(28.5, 30.5, r))
    rgb = rainbow_colour(t) * band[..., None] * 0.95
    return black_border(rgb, 2)


def shockwave_ring():
    """rainbow128_shockwave: a turquoise disc, dim centre, bright ring at r 35, black by r 58."""
    size = 128
    x, y = grid(size, size)
    r = np.hypot(x - 64.0, y - 64.0)
    inside = 0.3 + 0.7 * smoothstep(0.0, 35.0, r) ** 1.6
    outside = 1 - smoothstep(35.0, 57.0, r)
    level = np.where(r < 35.0, inside, outside ** 1.3)
    level = level * (1 - smoothstep(55.0, 58.0, r))
    rgb = np.stack([np.zeros_like(r), 0.92 * level, 0.82 * level], axis=-1)
    rgb[..., 1] += 0.08 * np.exp(-((r - 35.0) / 3.0) ** 2)
    rgb[..., 2] += 0.12 * np.exp(-((r - 35.0) / 3.0) ** 2)
    return black_border(np.clip(rgb, 0, 1), 2)


def glint_ring():
    """rainbow128_glint: a soft azure ring, brightest at r 33, black from r 57."""
    size = 128
    x, y = grid(size, size)
    r = np.hypot(x - 64.0, y - 64.0)
    w = np.where(r < 33.0, 11.0, 12.0)
    ring = np.exp(-((r - 33.0) / w) ** 2)
    core = np.exp(-((r - 33.0) / 3.5) ** 2)
    level = (ring * 0.85 + 0.08 * (1 - smoothstep(0, 33, r))) * (1 - smoothstep(46.0, 57.0, r))
    rgb = level[..., None] * colour((90, 185, 255)) + (core * 0.35)[..., None] * colour((220, 245, 255))
    rgb *= (1 - smoothstep(50.0, 57.0, r))[..., None]
    return black_border(np.clip(rgb, 0, 1), 2)


def title_flare():
    """titleflare256: a cyan star-burst of fine rays around a soft core."""
    size = 256
    rng = np.random.default_rng(256)
    x, y = grid(size, size)
    dx, dy = x - 128.0, y - 128.0
    r = np.hypot(dx, dy)
    ang = np.arctan2(dy, dx)
    rays = np.zeros_like(r)
    count = 56
    for i in range(count):
        a = rng.uniform(0, 2 * np.pi)
        length = rng.uniform(45.0, 112.0)
        width = rng.uniform(0.6, 1.8)
        gain = rng.uniform(0.25, 0.9)
        d = np.angle(np.exp(1j * (ang - a)))
        perp = np.abs(np.sin(d)) * r
        along = np.cos(d) > 0
        rays += gain * along * np.exp(-(perp / width) ** 2) * np.exp(-(r / length) ** 2 * 2.0)
    for k in range(6):  # the six main spikes
        a = k * np.pi / 3 + 0.26
        d = np.angle(np.exp(1j * (ang - a)))
        perp = np.abs(np.sin(d)) * r
        rays += 1.1 * (np.cos(d) > 0) * np.exp(-(perp / 1.6) ** 2) * np.exp(-(r / 105.0) ** 2 * 2.2)
    core = np.exp(-(r / 14.0) ** 2) * 1.3 + np.exp(-(r / 45.0) ** 2) * 0.35
    light = (rays * 0.8 + core) * (1 - smoothstep(100.0, 120.0, r))
    tint = colour((70, 220, 255))
    white = colour((235, 255, 255))
    hot = tone(light * 1.6)
    rgb = hot[..., None] * tint + (tone(light * 0.8) ** 3)[..., None] * (white - tint)
    return black_border(np.clip(rgb, 0, 1), 3)


def bg_particle():
    """BgParticle01: a small soft turquoise glow."""
    size = 16
    x, y = grid(size, size)
    r = np.hypot(x - 8.0, y - 8.0)
    level = np.exp(-(r / 3.2) ** 2) * (1 - smoothstep(4.5, 6.4, r))
    rgb = level[..., None] * colour((80, 255, 225)) + (np.exp(-(r / 1.6) ** 2) * 0.4)[..., None]
    return black_border(np.clip(rgb * (1 - smoothstep(4.5, 6.4, r))[..., None], 0, 1), 2)


def galaxy():
    """titlegalaxy: a blue two-armed spiral galaxy on black, RGBA with a soft round alpha."""
    size = 256
    rng = np.random.default_rng(1977)
    x, y = grid(size, size)
    dx, dy = x - 128.0, y - 128.0
    r = np.hypot(dx, dy)
    ang = np.arctan2(dy, dx)
    pitch = 0.28
    arms = np.zeros_like(r)
    for k in range(2):
        # distance in angle to a logarithmic arm, folded to -pi..pi
        theta_arm = np.log(np.maximum(r, 1.0) / 6.0) / pitch + k * np.pi
        d = np.angle(np.exp(1j * (ang - theta_arm)))
        arms += np.exp(-(d / 0.55) ** 2)
    clumps = fractal_noise(size, size, 18, rng, octaves=4)
    dust = fractal_noise(size, size, 9, rng, octaves=3)
    disc_fall = np.exp(-(r / 70.0) ** 1.4)
    arm_light = arms * disc_fall * (0.55 + 0.9 * clumps ** 2) * smoothstep(4.0, 20.0, r)
    haze = np.exp(-(r / 55.0) ** 2) * 0.4 + np.exp(-(r / 100.0) ** 2) * 0.16
    core = np.exp(-(r / 9.0) ** 2) * 1.2 + np.exp(-(r / 22.0) ** 2) * 0.45
    lanes = 1 - 0.45 * smoothstep(0.55, 0.8, dust) * smoothstep(10, 30, r)
    blue = colour((70, 130, 255))
    cyan = colour((120, 200, 255))
    warm = colour((255, 235, 200))
    rgb = (arm_light * lanes)[..., None] * lerp_col(blue, cyan, clumps) * 1.5
    rgb += haze[..., None] * colour((50, 90, 220))
    rgb += core[..., None] * warm
    # scattered stars, brighter along the arms
    stars = np.zeros_like(r)
    n = 260
    sx = rng.uniform(20, 236, n)
    sy = rng.uniform(20, 236, n)
    sb = rng.uniform(0.2, 1.0, n) ** 2
    for i in range(n):
        stars += sb[i] * np.exp(-((x - sx[i]) ** 2 + (y - sy[i]) ** 2) / 0.7)
    stars *= 0.35 + 0.65 * np.clip(arms, 0, 1)
    rgb += stars[..., None] * colour((200, 225, 255))
    rgb = tone(rgb * 1.2)
    edge = 1 - smoothstep(96.0, 124.0, r)
    rgb = black_border(rgb * edge[..., None], 3)
    alpha = black_border((1 - smoothstep(104.0, 124.0, r))[..., None], 3)
    return np.concatenate([rgb, alpha], axis=-1)


def lerp_col(a, b, t):
    return a * (1 - t[..., None]) + b * t[..., None]


def make_all(written):
    """Writes the additive light pictures; returns {name: uint8 pixels} for the contact sheet."""
    out = {}
    out["gfxrainbow/rainbow128.png"] = save_png("gfxrainbow/rainbow128.png", rainbow_arch(), written)
    rings = {
        "gfxrainbow/rainbow128_red.png": (11, 105, [(255, 60, 50), (255, 120, 90), (200, 20, 40)]),
        "gfxrainbow/rainbow128_green.png": (12, 100, [(70, 255, 90), (160, 255, 120), (30, 190, 80)]),
        "gfxrainbow/rainbow128_blue.png": (13, 95, [(70, 120, 255), (120, 190, 255), (40, 70, 230)]),
    }
    for name, (seed, diameter, shades) in rings.items():
        out[name] = save_png(name, swirl_ring(seed, diameter, shades), written)
    out["gfxrainbow/rainbow128_shockwave.png"] = save_png("gfxrainbow/rainbow128_shockwave.png",
                                                          shockwave_ring(), written)
    out["gfxrainbow/rainbow128_glint.png"] = save_png("gfxrainbow/rainbow128_glint.png", glint_ring(),
                                                      written)
    out["gfxrainbow/rainbow64_trail.png"] = save_png("gfxrainbow/rainbow64_trail.png", trail_ring(),
                                                     written)
    out["gfxrainbow/titleflare256.png"] = save_png("gfxrainbow/titleflare256.png", title_flare(), written)
    out["gfxrainbow/titlegalaxy.png"] = save_png("gfxrainbow/titlegalaxy.png", galaxy(), written)
    out["gfx/bg/particles/BgParticle01.png"] = save_png("gfx/bg/particles/BgParticle01.png",
                                                        bg_particle(), written)
    return out
