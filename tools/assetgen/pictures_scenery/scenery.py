"""Level backgrounds and the cloud layers that drift over them, one tint per theme."""
import numpy as np
from PIL import Image

from .common import (blur, colour, fractal_noise, grid, lerp, no_pure_black, save_png, smoothstep,
                     to_u8, value_noise)

WIDTH, HEIGHT = 800, 600
CLOUD_W, CLOUD_H = 800, 64
# Where the board and its frame sit on the screen: kept a little quieter.
BOARD_CENTRE = (404.0, 330.0)

# Per theme: sky top, sky at the horizon, glow colour and place, ridge colours far to near, stars.
THEMES = {
    "bg1": dict(cirrus=0.35, top=(52, 78, 118), horizon=(176, 194, 214), glow=(235, 242, 250), glow_at=(90, 120),
                ridges=[(138, 158, 186), (104, 124, 156), (74, 92, 124)], stars=0, seed=101),
    "bg2": dict(cirrus=0.25, top=(70, 32, 62), horizon=(246, 150, 72), glow=(255, 214, 140), glow_at=(120, 390),
                ridges=[(196, 102, 70), (142, 64, 58), (92, 38, 48)], stars=20, seed=102),
    "bg3": dict(cirrus=0.3, top=(64, 34, 78), horizon=(236, 150, 168), glow=(255, 210, 215), glow_at=(730, 360),
                ridges=[(196, 118, 150), (150, 84, 124), (104, 56, 96)], stars=40, seed=103),
    "bg4": dict(cirrus=0.15, top=(10, 14, 32), horizon=(52, 64, 106), glow=(150, 170, 230), glow_at=(700, 90),
                ridges=[(40, 50, 86), (28, 36, 66), (18, 24, 48)], stars=260, seed=104),
    "bg5": dict(cirrus=0.3, top=(30, 80, 86), horizon=(188, 228, 184), glow=(230, 250, 215), glow_at=(70, 300),
                ridges=[(130, 174, 140), (92, 138, 108), (60, 102, 80)], stars=0, seed=105),
}

# Cloud tint per set folder: light blue-grey, orange, warm pink, dark slate blue, pale green.
CLOUD_TINTS = {
    "01": dict(lit=(236, 242, 250), base=(176, 190, 212), shade=(120, 136, 166)),
    "02": dict(lit=(255, 222, 160), base=(244, 162, 96), shade=(180, 98, 70)),
    "03": dict(lit=(255, 222, 228), base=(240, 166, 186), shade=(176, 104, 140)),
    "04": dict(lit=(120, 132, 178), base=(72, 82, 124), shade=(42, 50, 86)),
    "05": dict(lit=(236, 250, 228), base=(186, 224, 186), shade=(124, 170, 134)),
}
# Per layer: seed, mean top row, swell of the top line, big billows and small billows
# (count, smallest and largest radius).
CLOUD_LAYERS = [(1, 30.0, 14.0, (46, 11.0, 19.0), (56, 5.0, 9.0)),
                (2, 29.0, 12.0, (62, 8.0, 15.0), (76, 4.0, 7.0)),
                (3, 28.0, 10.0, (84, 6.0, 11.0), (100, 3.0, 6.0))]
# No cloud reaches above this row, so the top rows stay clear.
CLOUD_TOP_MIN = 5.0


def ridge_line(rng, base, amplitude, cell):
    """A smooth skyline height per column: small values are high on the screen."""
    n = value_noise(WIDTH, 1, cell, rng)[0] * 0.65 + value_noise(WIDTH, 1, cell / 3, rng)[0] * 0.35
    return base - amplitude * n


def sky(theme):
    x, y = grid(WIDTH, HEIGHT)
    rng = np.random.default_rng(theme["seed"])
    t = smoothstep(0.0, 1.0, (y / HEIGHT) ** 0.9)[..., None]
    rgb = lerp(colour(theme["top"]), colour(theme["horizon"]), t)
    gx, gy = theme["glow_at"]
    d = np.hypot(x - gx, y - gy)
    rgb = lerp(rgb, colour(theme["glow"]), (np.exp(-(d / 260.0) ** 2) * 0.55)[..., None])
    rgb = lerp(rgb, colour(theme["glow"]), (np.exp(-(d / 60.0) ** 2) * 0.35)[..., None])
    # faint high veils of light
    veil = fractal_noise(WIDTH, HEIGHT, 260, rng, octaves=3)
    rgb = rgb * (0.94 + 0.12 * veil[..., None])
    # thin streaks of high cloud, stretched across the sky
    streak = fractal_noise(WIDTH // 10, HEIGHT, 16, rng, octaves=4)
    streak = np.asarray(Image.fromarray(streak.astype(np.float32), "F").resize((WIDTH, HEIGHT), Image.BICUBIC))
    cirrus = smoothstep(0.55, 0.8, streak) * (1 - smoothstep(0.15, 0.7, y / HEIGHT)) * theme["cirrus"]
    rgb = lerp(rgb, colour(theme["glow"]), cirrus[..., None])
    # soft rays from the glow
    ang = np.arctan2(y - gy, x - gx)
    rays = 0.5 + 0.5 * np.sin(ang * 23.0 + 1.3) * np.sin(ang * 9.0)
    rays = rays * np.exp(-d / 420.0) * smoothstep(20.0, 160.0, d) * 0.10
    rgb = lerp(rgb, colour(theme["glow"]), rays[..., None])
    if theme["stars"]:
        count = theme["stars"]
        sx = rng.uniform(0, WIDTH, count)
        sy = rng.uniform(0, HEIGHT * 0.6, count) ** 1.0
        sb = rng.uniform(0.1, 0.7, count) ** 2
        stars = np.zeros((HEIGHT, WIDTH))
        for i in range(count):
            x0, y0 = int(sx[i]), int(sy[i])
            stars[y0, x0] += sb[i]
        stars = np.clip(stars + blur(stars, 0.8) * 2.5, 0, 1)
        fade = (1 - smoothstep(0.25, 0.65, y / HEIGHT))
        rgb = rgb + (stars * fade)[..., None] * colour((230, 235, 255)) * 0.8
    return rgb, rng


def ridges(rgb, theme, rng):
    """Three soft mountain ridges near the bottom, far ones paler."""
    x, y = grid(WIDTH, HEIGHT)
    bases = [430.0, 455.0, 480.0]
    amps = [110.0, 80.0, 55.0]
    cells = [260.0, 180.0, 120.0]
    for colour_rgb, base, amp, cell in zip(theme["ridges"], bases, amps, cells):
        line = ridge_line(rng, base, amp, cell)
        cover = np.clip(y - line[None, :] + 0.5, 0, 1)
        depth = smoothstep(0.0, 140.0, y - line[None, :])
        body = lerp(colour(colour_rgb), colour(colour_rgb) * 0.82, depth[..., None])
        rim = np.exp(-((y - line[None, :]) / 2.0) ** 2) * (y >= line[None, :])
        body = body + rim[..., None] * 0.06
        rgb = lerp(rgb, body, cover[..., None])
    return rgb


def calm_board(rgb):
    """Dims and softens the middle where the board sits so bright blocks read well."""
    x, y = grid(WIDTH, HEIGHT)
    bx, by = BOARD_CENTRE
    m = np.exp(-(((x - bx) / 330.0) ** 2 + ((y - by) / 300.0) ** 2) * 1.5)
    grey = rgb.mean(axis=-1, keepdims=True)
    rgb = lerp(rgb, grey * 0.7 + rgb * 0.3, (m * 0.25)[..., None])
    return rgb * (1 - 0.18 * m)[..., None]


def soft_lights(rgb, rng, tint, count=5):
    """A few large soft circles of light, like out-of-focus lamps, over the sides."""
    x, y = grid(WIDTH, HEIGHT)
    for _ in range(count):
        cx = rng.choice([rng.uniform(0, 140), rng.uniform(660, 800)])
        cy = rng.uniform(40, 560)
        r = rng.uniform(18, 46)
        a = rng.uniform(0.04, 0.09)
        d = np.hypot(x - cx, y - cy)
        cov = (1 - smoothstep(r * 0.8, r, d)) * (0.75 + 0.25 * smoothstep(0, r, d))
        rgb = rgb + (cov * a)[..., None] * colour(tint)
    return rgb


def level_background(name):
    theme = THEMES[name]
    rgb, rng = sky(theme)
    rgb = ridges(rgb, theme, rng)
    rgb = soft_lights(rgb, rng, theme["glow"])
    rgb = calm_board(rgb)
    return no_pure_black(to_u8(np.clip(rgb, 0, 1)))


def final_background():
    """bg55: the last level, deep space with a violet nebula and a golden dawn over the planet's rim."""
    rng = np.random.default_rng(155)
    x, y = grid(WIDTH, HEIGHT)
    t = (y / HEIGHT)[..., None]
    rgb = lerp(colour((12, 8, 34)), colour((40, 20, 70)), t)
    neb = fractal_noise(WIDTH, HEIGHT, 220, rng, octaves=4)
    neb2 = fractal_noise(WIDTH, HEIGHT, 150, rng, octaves=4)
    rgb = rgb + (smoothstep(0.45, 0.8, neb) * 0.35)[..., None] * colour((150, 60, 200))
    rgb = rgb + (smoothstep(0.5, 0.85, neb2) * 0.25)[..., None] * colour((60, 120, 220))
    count = 320
    stars = np.zeros((HEIGHT, WIDTH))
    sx = rng.integers(0, WIDTH, count)
    sy = rng.integers(0, HEIGHT, count)
    sb = rng.uniform(0.1, 0.8, count) ** 2
    np.add.at(stars, (sy, sx), sb)
    stars = np.clip(stars + blur(stars, 0.8) * 2.5, 0, 1)
    rgb = rgb + stars[..., None] * colour((235, 230, 255)) * 0.8
    # the planet's rim along the bottom, lit gold from behind
    cx, cy, r = 400.0, 1480.0, 1000.0
    d = np.hypot(x - cx, y - cy)
    planet = np.clip(r - d + 0.5, 0, 1)
    rim = np.exp(-((d - r) / 10.0) ** 2) * 0.9 + np.exp(-((d - r) / 60.0) ** 2) * 0.4 * (d > r)
    body = lerp(colour((30, 22, 60)), colour((16, 12, 36)), smoothstep(r - 200, r - 20, r - (d - 0))[..., None])
    rgb = lerp(rgb, body, planet[..., None])
    rgb = rgb + rim[..., None] * colour((255, 190, 90)) * (0.35 + 0.65 * np.exp(-((x - 400) / 300.0) ** 2))[..., None]
    rgb = soft_lights(rgb, rng, (255, 210, 160), count=6)
    rgb = calm_board(rgb)
    return no_pure_black(to_u8(np.clip(rgb, 0, 1)))


def periodic_line(rng, cell):
    """A smooth 0..1 value per column that wraps around across the 800 columns."""
    return value_noise(CLOUD_W, 1, cell, rng, wrap_x=True)[0]


def place_puffs(profile, rng, count, rmin, rmax, sink, swell):
    """Billows (x, y, r) sitting on a top profile (the cloud's upper edge row per column); swell (0..1
    per column) makes them tower in some places and lie low in others."""
    puffs = []
    for i in range(count):
        px = (i + rng.uniform(-0.45, 0.45)) * CLOUD_W / count
        r = rng.uniform(rmin, rmax) * (0.55 + 0.9 * swell[int(px) % CLOUD_W])
        py = max(profile[int(px) % CLOUD_W] + r * sink, r + CLOUD_TOP_MIN)
        puffs.append((px, py, r))
    return puffs


def raise_profile(profile, puffs):
    x = np.arange(CLOUD_W) + 0.5
    out = profile.copy()
    for px, py, r in puffs:
        dx = np.abs(((x - px) + CLOUD_W / 2) % CLOUD_W - CLOUD_W / 2)
        top = py - np.sqrt(np.clip(r * r - dx * dx, 0, None))
        out = np.where(dx < r, np.minimum(out, top), out)
    return out


def cloud_layer(folder, layer):
    """One 800 x 64 band of cloud: a billowing ragged top, opaque middle rows, a wispy bottom; it tiles
    across x."""
    seed, top_row, swell, big, small = CLOUD_LAYERS[layer]
    rng = np.random.default_rng(500 + seed)  # same shapes in every set, only the tint changes
    tint = CLOUD_TINTS[folder]
    x, y = grid(CLOUD_W, CLOUD_H)
    towers = periodic_line(rng, 200)
    line = top_row - swell * (0.45 * towers + 0.35 * periodic_line(rng, 90) + 0.2 * periodic_line(rng, 40))
    puffs = place_puffs(line, rng, *big, 0.5, towers)
    creased = len(puffs)
    puffs += place_puffs(raise_profile(line, puffs), rng, *small, 0.65, towers)
    # the body under the line, then the billows; creases where a billow's lower rim meets the body
    cover = np.clip(y - line[None, :] - 2.0, 0, 1)
    crease = np.zeros_like(cover)
    for i, (px, py, r) in enumerate(puffs):
        x0, x1 = int(px - r - 3), int(px + r + 4)
        cols = np.arange(x0, x1) % CLOUD_W
        dx = ((x[:, cols] - px) + CLOUD_W / 2) % CLOUD_W - CLOUD_W / 2
        dy = (y[:, cols] - py) * 1.1
        d = np.hypot(dx, dy)
        puff = np.clip((r - d) / 1.8 + 0.5, 0, 1)
        rim = np.exp(-((d - r) / 2.2) ** 2) * smoothstep(0.0, 0.6, dy / r) * (1 - puff) * (i < creased)
        crease[:, cols] = np.maximum(crease[:, cols] * (1 - puff), rim)
        cover[:, cols] = np.maximum(cover[:, cols], puff)
    soft = blur(cover, 2.6, wrap_x=True)
    gy, gx = np.gradient(soft)
    lit = np.clip(gy * 8.0 + gx * 2.0, 0, 1) ** 0.7
    lit = lit + 0.25 * np.clip(1 - blur(cover, 1.2, wrap_x=True), 0, 1) * cover
    crease = blur(crease, 0.8, wrap_x=True) * cover
    wisps = fractal_noise(CLOUD_W, CLOUD_H, 36, rng, octaves=4, wrap_x=True)
    bottom = 1 - smoothstep(46.0, 63.0, y + (wisps - 0.5) * 16.0)
    alpha = blur(cover, 0.6, wrap_x=True) * bottom
    alpha = alpha * (1 - smoothstep(59.0, 63.5, y)) * smoothstep(CLOUD_TOP_MIN - 3, CLOUD_TOP_MIN, y)
    inner = fractal_noise(CLOUD_W, CLOUD_H, 14, rng, octaves=3, wrap_x=True)
    depth = smoothstep(24.0, 58.0, y) * 0.45
    rgb = lerp(colour(tint["base"]), colour(tint["shade"]), np.clip(depth + crease * 0.28 + 0.12 * (inner - 0.5), 0, 1)[..., None])
    rgb = lerp(rgb, colour(tint["lit"]), np.clip(lit * 0.9, 0, 1)[..., None])
    rgb8 = no_pure_black(to_u8(np.clip(rgb, 0, 1)))
    a8 = to_u8(np.clip(alpha, 0, 1))
    return np.concatenate([rgb8, a8[..., None]], axis=-1)


def make_all(written):
    out = {}
    for name in ["bg1", "bg2", "bg3", "bg4", "bg5"]:
        path = f"gfx/bg/{name}.png"
        out[path] = save_png(path, level_background(name), written)
    out["gfx/bg/bg55.png"] = save_png("gfx/bg/bg55.png", final_background(), written)
    for folder in CLOUD_TINTS:
        for layer in range(3):
            path = f"gfx/bg/clouds/{folder}/cloudlayer0{layer + 1}.png"
            out[path] = save_png(path, cloud_layer(folder, layer), written)
    return out
