"""Button faces, slider knobs and the slider track: glossy discs with their captions."""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from .common import blur, colour, fit_font_size, font_path, grid, lerp, save_png, smoothstep, text_mask

FACE = 128
# The disc: centred between the columns 17..110 and rows 14..116 that may hold alpha >= 128.
DISC_CX, DISC_CY, DISC_R = 63.5, 64.0, 44.0
RIM = 3.0
SHADOW_ALPHA = 0.42
CAPTION_FONT = "DejaVuSansCondensed-Bold"
CAPTION_MAX_W = 78
# Face file, disc colour, caption lines.
FACES = [
    ("button_red.png", (214, 40, 44), []),
    ("button_green.png", (52, 178, 62), ["START"]),
    ("button_blue.png", (86, 176, 236), []),
    ("button_yellow.png", (244, 146, 28), ["CONTINUE"]),
    ("button_yes.png", (52, 178, 62), ["YES"]),
    ("button_no.png", (196, 22, 58), ["NO"]),
    ("button_exit.png", (40, 104, 218), ["EXIT"]),
    ("button_signin.png", (40, 104, 218), ["SIGN IN"]),
    ("button_options.png", (40, 104, 218), ["OPTIONS"]),
    ("button_fullscreen.png", (40, 104, 218), ["FULL", "SCREEN"]),
    ("button_music.png", (40, 104, 218), ["MUSIC"]),
    ("button_sfx.png", (86, 176, 236), ["SFX"]),
    ("button_buy_now.png", (52, 178, 62), None),
]
SLIDER_W, SLIDER_H = 256, 32
# The bar inside the columns 24..235 and rows 8..23 of the track.
BAR_X0, BAR_X1, BAR_Y0, BAR_Y1 = 26.0, 234.0, 10.0, 22.0


def glossy_disc(base):
    """RGB and alpha of a glossy disc in the given colour, with a soft shadow below it."""
    x, y = grid(FACE, FACE)
    c = colour(base)
    d = np.hypot(x - DISC_CX, y - DISC_CY)
    cover = np.clip(DISC_R - d + 0.5, 0, 1)
    body_cover = np.clip(DISC_R - RIM - d + 0.5, 0, 1)
    ny = (y - DISC_CY) / DISC_R
    nx = (x - DISC_CX) / DISC_R
    # body: lighter at the top, deeper at the bottom, a reflected glow along the lower edge
    top = np.clip(c * 1.12 + 0.10, 0, 1)
    bottom = c * 0.62
    body = lerp(top, bottom, smoothstep(-1.0, 1.0, ny)[..., None])
    inner = np.clip(d / (DISC_R - RIM), 0, 1)
    body = body * (1 - 0.22 * inner[..., None] ** 3)
    glow = np.exp(-((ny - 0.78) / 0.16) ** 2) * np.exp(-(nx / 0.6) ** 2) * 0.45
    body = body + glow[..., None] * np.clip(c * 0.6 + 0.45, 0, 1)
    rim = lerp(c * 0.42, c * 0.30, smoothstep(-1, 1, ny)[..., None])
    rgb = lerp(rim, body, body_cover[..., None])
    # the gloss: a bright ellipse over the upper half, fading downward
    ex, ey = (x - DISC_CX) / 32.0, (y - (DISC_CY - 20.0)) / 21.0
    e = np.hypot(ex, ey)
    gloss_cover = np.clip((1 - e) * 14.0, 0, 1) * body_cover
    gloss = gloss_cover * lerp(0.62, 0.06, smoothstep(-1.0, 0.9, ey))
    rgb = lerp(rgb, np.ones_like(rgb), gloss[..., None])
    # a small sparkle at the upper left of the gloss
    sp = np.exp(-(((x - (DISC_CX - 18)) / 4.0) ** 2 + ((y - (DISC_CY - 30)) / 3.0) ** 2)) * 0.5
    rgb = lerp(rgb, np.ones_like(rgb), (sp * body_cover)[..., None])
    shadow = blur(np.clip(DISC_R - np.hypot(x - DISC_CX, y - DISC_CY - 4.0) + 0.5, 0, 1), 2.5)
    shadow = shadow * SHADOW_ALPHA
    alpha = cover + shadow * (1 - cover)
    shade_rgb = c * 0.15
    rgb = lerp(shade_rgb * np.ones_like(rgb), rgb, np.clip(cover / np.maximum(alpha, 1e-6), 0, 1)[..., None])
    return np.clip(rgb, 0, 1), alpha


def caption(rgb, alpha, lines, base):
    """White capitals with a dark outline and a faint drop shadow, centred on the disc."""
    font = CAPTION_FONT
    size = fit_font_size(lines, font, 26 if len(lines) == 1 else 20, CAPTION_MAX_W)
    cy = DISC_CY + 2.0
    gap = 1.05
    core = text_mask(FACE, FACE, lines, font, size, centre=(DISC_CX, cy), line_gap=gap)
    outline = text_mask(FACE, FACE, lines, font, size, centre=(DISC_CX, cy), line_gap=gap, stroke=2)
    drop = blur(text_mask(FACE, FACE, lines, font, size, centre=(DISC_CX + 1.0, cy + 2.0), line_gap=gap,
                          stroke=2), 1.2)
    dark = colour(base) * 0.25
    rgb = lerp(rgb, dark * np.ones_like(rgb), (drop * 0.5)[..., None])
    rgb = lerp(rgb, dark * np.ones_like(rgb), (outline * 0.85)[..., None])
    white = lerp(np.ones(3), colour((235, 245, 255)), 0.5)
    rgb = lerp(rgb, white * np.ones_like(rgb), core[..., None])
    return rgb, alpha


def hat_and_note(rgb):
    """The web-link face: a white top hat in front of a banknote."""
    k = 4
    W = FACE * k
    layer = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    note = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    dn = ImageDraw.Draw(note)
    nx0, ny0, nx1, ny1 = 34 * k, 38 * k, 96 * k, 70 * k
    dn.rounded_rectangle((nx0, ny0, nx1, ny1), radius=3 * k, fill=(200, 240, 190, 255),
                         outline=(30, 100, 40, 255), width=2 * k)
    dn.rounded_rectangle((nx0 + 5 * k, ny0 + 5 * k, nx1 - 5 * k, ny1 - 5 * k), radius=2 * k,
                         outline=(70, 150, 80, 255), width=k)
    dn.ellipse((64 * k - 9 * k, 54 * k - 9 * k, 64 * k + 9 * k, 54 * k + 9 * k), fill=(150, 210, 140, 255),
               outline=(30, 100, 40, 255), width=k)
    f = ImageFont.truetype(font_path("DejaVuSans-Bold"), 14 * k)
    dn.text((64 * k, 54 * k), "$", font=f, fill=(30, 100, 40, 255), anchor="mm")
    note = note.rotate(14, Image.BICUBIC, center=(64 * k, 54 * k))
    layer.alpha_composite(note)
    d = ImageDraw.Draw(layer)
    outline = (25, 60, 30, 255)
    white = (250, 252, 255, 255)
    # crown, band and brim
    d.rounded_rectangle((49 * k, 52 * k, 79 * k, 86 * k), radius=3 * k, fill=white, outline=outline, width=2 * k)
    d.rectangle((51 * k, 76 * k, 77 * k, 82 * k), fill=(40, 120, 50, 255))
    d.ellipse((36 * k, 82 * k, 92 * k, 94 * k), fill=white, outline=outline, width=2 * k)
    d.rounded_rectangle((49 * k, 52 * k, 79 * k, 56 * k), radius=2 * k, fill=(225, 232, 240, 255))
    small = layer.resize((FACE, FACE), Image.LANCZOS)
    arr = np.asarray(small).astype(np.float64) / 255.0
    a = arr[..., 3:]
    shadow = blur(np.roll(np.roll(arr[..., 3], 2, axis=0), 1, axis=1), 1.5)[..., None] * 0.35
    out = rgb * (1 - shadow) + colour((10, 40, 15)) * shadow
    return out * (1 - a) + arr[..., :3] * a


def face(base, lines):
    rgb, alpha = glossy_disc(base)
    if lines is None:
        rgb = hat_and_note(rgb)
    elif lines:
        rgb, alpha = caption(rgb, alpha, lines, base)
    return np.concatenate([rgb, alpha[..., None]], axis=-1)


def slider_track():
    """slider: a thin light-blue glossy bar with rounded ends, transparent around it."""
    k = 4

    def cover(width, height):
        img = Image.new("L", (width, height), 0)
        ImageDraw.Draw(img).rounded_rectangle((BAR_X0 * k, BAR_Y0 * k, BAR_X1 * k, BAR_Y1 * k),
                                              radius=(BAR_Y1 - BAR_Y0) / 2 * k, fill=255)
        return np.asarray(img, dtype=np.float64) / 255.0

    big = cover(SLIDER_W * k, SLIDER_H * k)
    a = big.reshape(SLIDER_H, k, SLIDER_W, k).mean(axis=(1, 3))
    x, y = grid(SLIDER_W, SLIDER_H)
    t = (y - BAR_Y0) / (BAR_Y1 - BAR_Y0)
    light = colour((200, 236, 255))
    mid = colour((100, 190, 245))
    deep = colour((40, 110, 190))
    rgb = np.where((t < 0.45)[..., None], lerp(light, mid, np.clip(t / 0.45, 0, 1)[..., None]),
                   lerp(mid, deep, np.clip((t - 0.45) / 0.55, 0, 1)[..., None]))
    hl = np.exp(-((y - (BAR_Y0 + 3.0)) / 1.1) ** 2) * smoothstep(BAR_X0 + 4, BAR_X0 + 14, x) * \
        (1 - smoothstep(BAR_X1 - 14, BAR_X1 - 4, x)) * 0.6
    rgb = lerp(rgb, np.ones_like(rgb), hl[..., None])
    edge = np.clip(a * 4.0, 0, 1) * (1 - np.clip((a - 0.5) * 4.0, 0, 1))
    rgb = lerp(rgb, colour((20, 70, 130)) * np.ones_like(rgb), (edge * 0.7)[..., None])
    return np.concatenate([np.clip(rgb, 0, 1), a[..., None]], axis=-1)


def make_all(written):
    out = {}
    for name, base, lines in FACES:
        path = "gfx/buttons/" + name
        out[path] = save_png(path, face(base, lines), written)
    out["gfx/buttons/slider.png"] = save_png("gfx/buttons/slider.png", slider_track(), written)
    return out
