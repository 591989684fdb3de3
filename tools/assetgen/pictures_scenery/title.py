"""Title-screen pictures: the dark blue background, the earth, the GLINT logo and the intro captions."""
import numpy as np
from PIL import ImageFont

from .common import (black_border, blur, colour, fit_font_size, font_path, fractal_noise, grid, lerp, no_pure_black,
                     save_png, smoothstep, supersample, text_mask, to_u8)

LOGO_FONT = "DejaVuSans-Bold"
CAPTION_FONT = "DejaVuSans-Bold"
# The intro captions: file stem and lines of lettering.
CAPTIONS = [("itwas", ["IT WAS"]), ("twenty", ["20 BILLION"]), ("yearsago", ["YEARS", "AGO"]),
            ("today", ["TODAY"])]
# Full strength of a caption layer's own channel.
CAPTION_PEAK = 253
# Each layer's tint: its own channel at 1, the other two at most about half.
CAPTION_TINTS = {"r": (1.0, 0.38, 0.46), "g": (0.40, 1.0, 0.46), "b": (0.42, 0.48, 1.0)}


def title_background():
    """testbg: near black at the top to dark blue at the bottom, faint stars, no pure black pixel."""
    w, h = 800, 600
    rng = np.random.default_rng(600)
    x, y = grid(w, h)
    t = y / h
    top = colour((3, 4, 12))
    mid = colour((8, 16, 48))
    bottom = colour((18, 38, 96))
    k = smoothstep(0.0, 1.0, t)[..., None]
    rgb = np.where(k < 0.5, lerp(top, mid, k * 2), lerp(mid, bottom, (k - 0.5) * 2))
    glow = np.exp(-((x - 400) / 520.0) ** 2 - ((y - 640) / 260.0) ** 2)
    rgb = rgb + glow[..., None] * colour((20, 40, 80))
    stars = np.zeros((h, w))
    n = 240
    sx = rng.integers(0, w, n)
    sy = (rng.random(n) ** 1.6 * h * 0.85).astype(int)
    sb = rng.uniform(0.08, 0.5, n) ** 1.5
    stars[sy, sx] = sb
    rgb = rgb + stars[..., None] * colour((200, 215, 255))
    return no_pure_black(to_u8(np.clip(rgb, 0, 1)))


def earth():
    """titleearth: a lit globe with oceans, continents, ice and clouds, in a thin atmosphere."""
    size = 256
    rng = np.random.default_rng(3)
    x, y = grid(size, size)
    cx = cy = 128.0
    radius = 108.0
    nx = (x - cx) / radius
    ny = (y - cy) / radius
    rr = nx * nx + ny * ny
    inside = rr < 1.0
    nz = np.sqrt(np.clip(1.0 - rr, 0.0, 1.0))
    lat = np.arcsin(np.clip(-ny, -1, 1))
    lon = np.arctan2(nx, nz)
    # texture coordinates on a 512 x 256 map of the front half of the globe
    u = (lon / np.pi + 0.5) * 511
    v = (0.5 - lat / np.pi) * 255
    land_map = fractal_noise(512, 256, 70, rng, octaves=5)
    cloud_map = fractal_noise(512, 256, 40, rng, octaves=5)
    tone_map = fractal_noise(512, 256, 30, rng, octaves=3)
    ui = np.clip(u.astype(int), 0, 511)
    vi = np.clip(v.astype(int), 0, 255)
    land_v = land_map[vi, ui]
    cloud_v = cloud_map[vi, ui]
    tone_v = tone_map[vi, ui]
    land = smoothstep(0.53, 0.56, land_v)
    coast = smoothstep(0.49, 0.53, land_v) * (1 - land)
    polar = smoothstep(0.78, 0.86, np.abs(lat) / (np.pi / 2) + 0.08 * (tone_v - 0.5))
    ocean = lerp(colour((10, 50, 130)), colour((25, 110, 200)), smoothstep(0.2, 0.5, land_v)[..., None])
    ocean = lerp(ocean, colour((40, 150, 205)), coast[..., None] * 0.7)
    green = lerp(colour((40, 120, 50)), colour((95, 150, 60)), tone_v[..., None])
    desert = colour((185, 160, 95))
    dry = smoothstep(0.55, 0.75, tone_v) * (1 - smoothstep(0.35, 0.6, np.abs(lat) / (np.pi / 2)))
    ground = lerp(green, desert, dry[..., None])
    ground = lerp(ground, colour((120, 110, 80)), smoothstep(0.66, 0.75, land_v)[..., None] * 0.6)
    surf = lerp(ocean, ground, land[..., None])
    surf = lerp(surf, colour((235, 242, 250)), polar[..., None])
    clouds = smoothstep(0.55, 0.72, cloud_v) * 0.85
    surf = lerp(surf, colour((245, 248, 255)), clouds[..., None])
    # light from the upper left
    light_dir = np.array([-0.55, -0.45, 0.70])
    light_dir /= np.linalg.norm(light_dir)
    lam = nx * light_dir[0] + ny * light_dir[1] + nz * light_dir[2]
    diffuse = 0.18 + 0.95 * smoothstep(-0.25, 0.6, lam)
    half = light_dir + np.array([0, 0, 1.0])
    half /= np.linalg.norm(half)
    spec = np.clip(nx * half[0] + ny * half[1] + nz * half[2], 0, 1) ** 40
    spec = spec * (1 - land) * (1 - clouds) * 0.55
    rim = (1 - nz) ** 3
    rgb = surf * diffuse[..., None] + spec[..., None] + rim[..., None] * colour((90, 170, 255)) * 0.8
    # atmosphere halo outside the disc
    d = np.sqrt(rr) * radius
    halo = np.exp(-((d - radius) / 5.5) ** 2) * (d >= radius)
    halo_rgb = colour((110, 190, 255))
    disc_cov = np.clip(radius - d + 0.5, 0, 1)
    alpha = np.clip(disc_cov + halo * 0.75 * (1 - disc_cov), 0, 1)
    rgb = np.where(inside[..., None], rgb, halo_rgb)
    rgb = lerp(halo_rgb * np.ones_like(rgb), rgb, disc_cov[..., None])
    alpha = alpha * (1 - smoothstep(122.0, 127.0, d))
    return np.concatenate([np.clip(rgb, 0, 1), alpha[..., None]], axis=-1)


def emboss(mask, sigma, light=(-0.6, -0.8)):
    """Bevel shading from a coverage mask: > 0 on edges facing the light, < 0 on the others."""
    b = blur(mask, sigma)
    gy, gx = np.gradient(b)
    return (gx * light[0] + gy * light[1]) * sigma * 2.2


def logo():
    """titlelogo512256: GLINT in gold letters, the I crowned with a small globe."""
    w, h = 512, 256
    size = 138
    letters = text_mask(w, h, ["GLINT"], LOGO_FONT, size, centre=(256, 152))
    # find the I: the third letter's column span
    f = ImageFont.truetype(font_path(LOGO_FONT), size)
    total = f.getlength("GLINT")
    left = 256 - total / 2
    i_left = left + f.getlength("GL")
    i_right = left + f.getlength("GLI")
    i_cx = (i_left + i_right) / 2
    top_row = np.argmax(letters.max(axis=1) > 0.5)
    globe_r = 24.0
    globe_cy = top_row - globe_r - 8
    x, y = grid(w, h)

    def globe_cov(W, H):
        f2 = W / w
        gx, gy = grid(W, H)
        return np.clip((globe_r * f2 - np.hypot(gx - i_cx * f2, gy - globe_cy * f2)) / f2 + 0.5, 0, 1)
    globe = supersample(globe_cov, w, h, 2)
    shape = np.clip(letters + globe, 0, 1)
    outline = np.clip(blur(shape, 2.0) * 3.2, 0, 1)
    outline = np.maximum(outline, shape)
    outer = np.clip(blur(shape, 2.2) * 4.0, 0, 1)
    shadow = np.clip(blur(np.roll(np.roll(outer, 7, axis=0), 4, axis=1), 5.0) * 1.1, 0, 1)
    # gold body: a vertical ramp with a bright band just above the middle of the letters
    ys = np.where(letters.max(axis=1) > 0.5)[0]
    lt, lb = ys.min(), ys.max()
    t = np.clip((y - lt) / (lb - lt), 0, 1)
    gold_hi = colour((255, 246, 190))
    gold_mid = colour((255, 205, 70))
    gold_lo = colour((200, 110, 20))
    body = np.where((t < 0.45)[..., None], lerp(gold_hi, gold_mid, (t / 0.45)[..., None]),
                    lerp(colour((235, 150, 30)), gold_lo, ((t - 0.45) / 0.55)[..., None]))
    bevel = emboss(letters, 3.0)
    body = np.clip(body + np.clip(bevel, 0, 1)[..., None] * 0.55 - np.clip(-bevel, 0, 1)[..., None] * 0.35,
                   0, 1)
    # the little globe: blue sea, gold meridians, a highlight
    gnx = (x - i_cx) / globe_r
    gny = (y - globe_cy) / globe_r
    grr = gnx * gnx + gny * gny
    gnz = np.sqrt(np.clip(1 - grr, 0, 1))
    glat = np.arcsin(np.clip(-gny, -1, 1))
    glon = np.arctan2(gnx, np.maximum(gnz, 1e-6))
    lines = np.maximum(np.exp(-((np.mod(glat + np.pi / 12, np.pi / 6) - np.pi / 12) * globe_r / 1.2) ** 2),
                       np.exp(-((np.mod(glon + np.pi / 10, np.pi / 5) - np.pi / 10) * globe_r * gnz / 1.2)
                              ** 2))
    sea = lerp(colour((20, 70, 170)), colour((70, 170, 255)), np.clip(0.6 - gny * 0.5 - gnx * 0.3, 0, 1)[..., None])
    gl = lerp(sea, colour((255, 220, 110)), (lines * 0.85)[..., None])
    hl = np.exp(-((gnx + 0.35) ** 2 + (gny + 0.4) ** 2) / 0.06) * 0.8
    gl = np.clip(gl * (0.55 + 0.45 * gnz)[..., None] + hl[..., None], 0, 1)
    body = lerp(body, gl, globe[..., None])
    # dark brown outline round the letters, a soft shadow under everything
    rgb = lerp(colour((70, 30, 5)) * np.ones_like(body), body, shape[..., None])
    alpha = np.clip(outline + shadow * 0.55 * (1 - outline), 0, 1)
    shadow_rgb = colour((20, 10, 0)) * np.ones_like(rgb)
    rgb = lerp(shadow_rgb, rgb, np.clip(outline / np.maximum(alpha, 1e-6), 0, 1)[..., None])
    alpha = black_border(alpha[..., None], 2)
    return np.concatenate([rgb, alpha], axis=-1)


def caption_light(lines):
    """The brightness of one caption: capitals with a soft glow, 0..1, exact 0 away from the glow."""
    w, h = 256, 128
    font = CAPTION_FONT
    if len(lines) == 1:
        size = fit_font_size(lines, font, 46, 200)
        core = text_mask(w, h, lines, font, size)
    else:
        size = fit_font_size(lines, font, 40, 200)
        core = text_mask(w, h, lines, font, size, line_gap=1.08)
    light = core + 0.5 * blur(core, 2.5) + 0.3 * blur(core, 6.0)
    light = np.clip(light, 0, 1)
    light = np.where(light * CAPTION_PEAK < 1.0, 0.0, light)
    return black_border(light[..., None], 2)[..., 0]


def caption_layers(lines):
    """Red, green and blue layer pixels (uint8 RGB) of one caption; own channels identical."""
    light = caption_light(lines)
    own = np.round(light * CAPTION_PEAK)
    layers = {}
    for key, tint in CAPTION_TINTS.items():
        rgb = np.stack([np.floor(own * tint[0] + 0.5 * (tint[0] < 1)),
                        np.floor(own * tint[1] + 0.5 * (tint[1] < 1)),
                        np.floor(own * tint[2] + 0.5 * (tint[2] < 1))], axis=-1)
        layers[key] = np.clip(rgb, 0, 255).astype(np.uint8)
    return layers


def make_all(written):
    out = {}
    out["gfxrainbow/testbg.png"] = save_png("gfxrainbow/testbg.png", title_background(), written)
    out["gfxrainbow/titleearth.png"] = save_png("gfxrainbow/titleearth.png", earth(), written)
    out["gfxrainbow/titlelogo512256.png"] = save_png("gfxrainbow/titlelogo512256.png", logo(), written)
    for stem, lines in CAPTIONS:
        for key, pixels in caption_layers(lines).items():
            name = f"gfx/title/{stem}_{key}.png"
            out[name] = save_png(name, pixels, written)
    return out
