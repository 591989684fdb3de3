"""The two start-up splash pictures: the game's own and the makers'."""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from .common import blur, colour, draw, font_path, grid, lerp, no_pure_black, save_png, smoothstep, to_u8

WIDTH, HEIGHT = 800, 600
MAKER_NAME = "GLINT TEAM"


def game_splash(background, galaxy, earth, logo, clouds):
    """zazeda_800_600: the title art on its own, the galaxy behind the earth, a sea of cloud below it
    and the logo over them."""
    canvas = background.astype(np.float64)[..., :3] / 255.0
    draw(canvas, galaxy, 400, 320, rot=18, sx=2.7, sy=2.7, alpha=0.75, blend="add")
    draw(canvas, earth, 400, 330, sx=1.15, sy=1.15)
    for layer, dist in zip(clouds * 2, (0.15, 0.3, 0.45, 0.6, 0.75, 0.9)):
        s = 1.008 + 2 * dist
        draw(canvas, layer, 400, 520 + 10 * dist + 248 * dist * dist, sx=s, sy=s, alpha=min(1.0, dist / 0.3))
    draw(canvas, logo, 400, 240, sx=1.05, sy=1.05)
    x, y = grid(WIDTH, HEIGHT)
    vignette = 1 - 0.35 * smoothstep(300, 560, np.hypot(x - 400, (y - 300) * 1.3))
    canvas = canvas * vignette[..., None]
    return no_pure_black(to_u8(np.clip(canvas, 0, 1)))


def prism_emblem(size):
    """The makers' mark: a faceted gem with a spark, as RGBA float."""
    k = 4
    S = size * k
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = S / 2
    r = S * 0.42
    pts = [(c + r * np.cos(a), c + r * np.sin(a)) for a in np.radians([-90, -30, 30, 90, 150, 210])]
    facets = [((250, 210, 90), [pts[0], pts[1], (c, c)]), ((240, 150, 60), [pts[1], pts[2], (c, c)]),
              ((200, 80, 120), [pts[2], pts[3], (c, c)]), ((110, 80, 200), [pts[3], pts[4], (c, c)]),
              ((60, 150, 230), [pts[4], pts[5], (c, c)]), ((90, 210, 170), [pts[5], pts[0], (c, c)])]
    for fill, poly in facets:
        d.polygon(poly, fill=fill + (255,))
    d.polygon(pts, outline=(255, 255, 255, 255), width=2 * k)
    for p in pts:
        d.line((c, c, p[0], p[1]), fill=(255, 255, 255, 160), width=k)
    small = img.resize((size, size), Image.LANCZOS)
    arr = np.asarray(small, dtype=np.float64) / 255.0
    return arr


def maker_splash():
    """tarnwicksplash: the makers' name under their emblem on a quiet graphite-blue ground."""
    x, y = grid(WIDTH, HEIGHT)
    d = np.hypot(x - 400, (y - 280) * 1.2)
    rgb = lerp(colour((38, 46, 66)), colour((10, 12, 20)), smoothstep(0, 520, d)[..., None])
    emblem = prism_emblem(150)
    glow = blur(emblem[..., 3], 14.0)
    gy0, gx0 = 250 - 75, 400 - 75
    halo = np.zeros((HEIGHT, WIDTH))
    halo[gy0:gy0 + 150, gx0:gx0 + 150] = glow
    halo = blur(halo, 10.0)
    rgb = rgb + halo[..., None] * colour((120, 150, 220)) * 0.6
    a = emblem[..., 3:]
    rgb[gy0:gy0 + 150, gx0:gx0 + 150] = rgb[gy0:gy0 + 150, gx0:gx0 + 150] * (1 - a) + emblem[..., :3] * a
    img = Image.fromarray(to_u8(np.clip(rgb, 0, 1)), "RGB")
    dr = ImageDraw.Draw(img)
    f = ImageFont.truetype(font_path("DejaVuSans-Bold"), 46)
    dr.text((400, 390), MAKER_NAME, font=f, fill=(236, 240, 250), anchor="mm")
    dr.line((290, 424, 510, 424), fill=(110, 130, 170), width=1)
    return no_pure_black(np.asarray(img))


def make_all(written, title_pics, glow_pics, scenery_pics):
    out = {}
    clouds = [scenery_pics[f"gfx/bg/clouds/01/cloudlayer0{i}.png"] for i in (1, 2, 3)]
    zaz = game_splash(title_pics["gfxrainbow/testbg.png"], glow_pics["gfxrainbow/titlegalaxy.png"],
                      title_pics["gfxrainbow/titleearth.png"], title_pics["gfxrainbow/titlelogo512256.png"],
                      clouds)
    out["gfx/splash/zazeda_800_600.png"] = save_png("gfx/splash/zazeda_800_600.png", zaz, written)
    out["gfx/splash/tarnwicksplash.png"] = save_png("gfx/splash/tarnwicksplash.png", maker_splash(), written)
    return out
