"""Contact sheet and screen mock-ups of the scenery pictures, for looking at; never shipped.

The mock-ups place the pictures the way the title screen and the game screen draw them: centred,
scaled and turned about their centre, alpha-blended or added.
"""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from .common import REPO_ROOT, draw, font_path

OUT_DIR = REPO_ROOT / "out" / "pictures_scenery"
SHEET_COLUMNS = 6
SHEET_CELL = 256
SHEET_LABEL = 16


def save(canvas, name):
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    Image.fromarray(np.clip(np.round(canvas * 255), 0, 255).astype(np.uint8), "RGB").save(OUT_DIR / name)


def contact_sheet(pictures):
    """Every picture on a checkerboard (so alpha shows), scaled to fit a cell, with its name."""
    names = sorted(pictures)
    rows = (len(names) + SHEET_COLUMNS - 1) // SHEET_COLUMNS
    cell_h = SHEET_CELL + SHEET_LABEL
    sheet = Image.new("RGB", (SHEET_COLUMNS * SHEET_CELL, rows * cell_h), (30, 30, 34))
    font = ImageFont.truetype(font_path("DejaVuSans"), 11)
    d = ImageDraw.Draw(sheet)
    yy, xx = np.mgrid[0:SHEET_CELL, 0:SHEET_CELL]
    checker = np.where(((xx // 16) + (yy // 16)) % 2 == 0, 0.30, 0.40)[..., None] * np.ones(3)
    for i, name in enumerate(names):
        px = pictures[name]
        h, w = px.shape[:2]
        k = min(SHEET_CELL / w, SHEET_CELL / h)
        k = min(k, 4.0)
        cell = checker.copy()
        draw(cell, px, SHEET_CELL / 2, SHEET_CELL / 2, sx=k, sy=k)
        x0 = (i % SHEET_COLUMNS) * SHEET_CELL
        y0 = (i // SHEET_COLUMNS) * cell_h
        sheet.paste(Image.fromarray((cell * 255).astype(np.uint8)), (x0, y0))
        d.text((x0 + 3, y0 + SHEET_CELL + 1), name.replace("gfxrainbow/", "").replace("gfx/", ""),
               font=font, fill=(220, 220, 220))
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    sheet.save(OUT_DIR / "contact_sheet.png")


def cloud_pass(canvas, layers, y_base, order=(1, 2, 3, 1, 2, 3), distances=(0.1, 0.28, 0.45, 0.6, 0.75, 0.9)):
    for n, dist in zip(order, distances):
        alpha = 1.0
        if dist < 0.3:
            alpha = dist / 0.3
        if 0.7 < dist < 1.0:
            alpha = (1 - dist) / 0.3
        s = 1.008 + 2 * dist
        y = y_base + 10 * dist + 248 * dist * dist
        draw(canvas, layers[n - 1], 400, y, sx=s, sy=s, alpha=alpha)


def stand_in_board(canvas):
    """A stand-in for the frame and a board of bright glossy squares, to judge the background."""
    rng = np.random.default_rng(8)
    hues = [(235, 60, 60), (70, 200, 80), (70, 130, 240), (245, 210, 60), (200, 90, 220)]
    fx0, fy0 = 404 - 288, 350 - 256
    frame = np.zeros((512, 576, 4))
    frame[..., :3] = (0.25, 0.28, 0.36)
    frame[..., 3] = 0.9
    frame[8:428, 168:536, 3] = 0.35
    frame[8:428, 168:536, :3] = 0.02
    yy, xx = np.mgrid[0:512, 0:576]
    frame[..., 3] *= ((xx > 4) & (xx < 571) & (yy > 4) & (yy < 507))
    draw(canvas, (frame * 255).astype(np.uint8), 404, 350)
    for row in range(10):
        for col in range(8):
            c = np.array(hues[rng.integers(0, len(hues))]) / 255.0
            x0 = fx0 + 168 + col * 46 + 3
            y0 = fy0 + 8 + row * 42 + 3
            block = np.ones((36, 40, 3)) * c
            block[:10] = block[:10] * 0.6 + 0.4
            canvas[y0:y0 + 36, x0:x0 + 40] = block


def level_mockups(pics):
    themes = [("bg1", "01"), ("bg2", "02"), ("bg3", "03"), ("bg4", "04"), ("bg5", "05"), ("bg55", "03")]
    shots = []
    for bg, folder in themes:
        canvas = np.zeros((600, 800, 3))
        draw(canvas, pics[f"gfx/bg/{bg}.png"], 400, 300, blend="solid")
        layers = [pics[f"gfx/bg/clouds/{folder}/cloudlayer0{i}.png"] for i in (1, 2, 3)]
        cloud_pass(canvas, layers, 430)
        rng = np.random.default_rng(5)
        for i in range(81):
            p = i * 10.0 + 40
            x = 50 + rng.integers(0, 301) + 24 * np.sin(np.radians(p))
            y = 600 + rng.integers(-600, 1)
            s = 0.6 + 0.3 * np.sin(np.radians(p))
            draw(canvas, pics["gfx/bg/particles/BgParticle01.png"], x, y, sx=s, sy=s,
                 alpha=0.3 + 0.2 * np.sin(np.radians(p)), blend="add")
        plain = canvas.copy()
        stand_in_board(canvas)
        draw(canvas, pics["gfx/buttons/button_exit.png"], 37, 562, sx=0.6, sy=0.6)
        if bg == "bg1":
            draw(canvas, pics["gfx/tutorial/tip_hold_down.png"], 151, 318)
            draw(canvas, pics["gfx/tutorial/tip_paint_pic.png"], 151, 445)
            draw(canvas, pics["gfx/tutorial/tip_1.png"], 457, 53, sx=0.75, sy=0.75)
            draw(canvas, pics["gfx/buttons/button_buy_now.png"], 740, 525)
        save(canvas, f"mockup_level_{bg}.png")
        shots.append(plain)
    # the six plain backgrounds with their clouds, side by side at half size
    grid_img = np.zeros((900, 1200, 3))
    for i, shot in enumerate(shots):
        small = np.asarray(Image.fromarray((shot * 255).astype(np.uint8)).resize((400, 300), Image.BILINEAR))
        r, c = divmod(i, 3)
        grid_img[r * 300:(r + 1) * 300, c * 400:(c + 1) * 400] = small / 255.0
    save(grid_img[:600], "backgrounds_with_clouds.png")


def title_mockup(pics, caption=None, logo_alpha=1.0, name="mockup_title.png", page=1):
    canvas = np.zeros((600, 800, 3))
    for _ in range(6):  # the title never clears: the half-opaque background builds up
        draw(canvas, pics["gfxrainbow/testbg.png"], 400, 300, alpha=0.5, masked=True)
    draw(canvas, pics["gfxrainbow/titlegalaxy.png"], 400, 300, rot=12, sx=3.0, sy=3.0, alpha=0.7, blend="add")
    draw(canvas, pics["gfxrainbow/titleearth.png"], 400, 300, rot=8, alpha=logo_alpha)
    layers = [pics[f"gfx/bg/clouds/01/cloudlayer0{i}.png"] for i in (1, 2, 3)]
    cloud_pass(canvas, layers, 500)
    if logo_alpha > 0 and page == 1:
        draw(canvas, pics["gfxrainbow/titlelogo512256.png"], 400, 220, rot=2.0, sx=1.03, sy=0.98,
             alpha=logo_alpha)
    draw(canvas, pics["gfxrainbow/titleflare256.png"], 400, 0, rot=30, sx=2, sy=2, alpha=0.5, blend="add")
    if caption:
        stem = caption
        a = 1.0
        draw(canvas, pics[f"gfx/title/{stem}_r.png"], 400 - 10, 200, rot=-16, sx=2.1, sy=1.95,
             alpha=0.2 * a, blend="add")
        draw(canvas, pics[f"gfx/title/{stem}_g.png"], 400, 200 + 6, rot=-16, sx=2.1, sy=1.95,
             alpha=0.33 * a, blend="add")
        draw(canvas, pics[f"gfx/title/{stem}_b.png"], 400 + 9, 200, rot=-16, sx=2.1, sy=1.95,
             alpha=0.33 * a, blend="add")
    if page == 3:
        for y, knob in ((220, "button_music"), (290, "button_sfx")):
            draw(canvas, pics["gfx/buttons/slider.png"], 400, y)
            draw(canvas, pics[f"gfx/buttons/{knob}.png"], 300 + 140, y, sx=0.5, sy=0.5, rot=6)
    draw(canvas, pics["gfx/buttons/button_buy_now.png"], 740, 525, rot=-5)
    draw(canvas, pics["gfx/buttons/button_green.png"], 400, 400, rot=4, sx=1.02, sy=0.99)
    draw(canvas, pics["gfx/buttons/button_yellow.png"], 400, 520, rot=-6)
    for x, face, r in ((560, "button_exit", 10), (240, "button_signin", -8), (140, "button_options", 3),
                       (660, "button_fullscreen", -12)):
        draw(canvas, pics[f"gfx/buttons/{face}.png"], x, 460, rot=r, sx=0.6, sy=0.6)
    save(canvas, name)


def dialog_mockup(pics):
    canvas = np.zeros((600, 800, 3))
    draw(canvas, pics["gfx/bg/bg2.png"], 400, 300, blend="solid")
    stand_in_board(canvas)
    draw(canvas, pics["gfx/buttons/button_yes.png"], 350, 300)
    draw(canvas, pics["gfx/buttons/button_no.png"], 450, 300)
    draw(canvas, pics["gfx/tutorial/tip_paint_all.png"], 151, 318)
    draw(canvas, pics["gfx/tutorial/tip_earth_dome.png"], 151, 98)
    draw(canvas, pics["gfx/tutorial/tip_2.png"], 457, 53, sx=0.75, sy=0.75)
    save(canvas, "mockup_dialog_tips.png")


def closing_mockup(pics):
    canvas = np.zeros((600, 800, 3))
    draw(canvas, pics["gfxrainbow/titlegalaxy.png"], 400, 300, rot=40, sx=3.9, sy=3.9, alpha=0.8)
    draw(canvas, pics["gfxrainbow/titleearth.png"], 404, 302, rot=30, alpha=0.5)
    draw(canvas, pics["gfxrainbow/titleearth.png"], 397, 298, rot=30, alpha=0.5)
    for key, dx, a in (("r", -8, 0.5), ("g", 0, 0.5), ("b", 6, 0.5)):
        draw(canvas, pics[f"gfx/title/today_{key}.png"], 400 + dx, 200, sx=1.55, sy=1.5, alpha=a, blend="add")
    save(canvas, "mockup_closing.png")


def effects_mockup(pics):
    """The additive sprites over a level background, at the sizes the game grows them to."""
    canvas = np.zeros((600, 800, 3))
    draw(canvas, pics["gfx/bg/bg1.png"], 400, 300, blend="solid")
    stand_in_board(canvas)
    spots = [("rainbow128", 120, 140, 1.8, 0.5), ("rainbow128_red", 300, 200, 2.0, 0.7),
             ("rainbow128_green", 520, 200, 1.6, 0.7), ("rainbow128_blue", 680, 150, 1.8, 0.7),
             ("rainbow128_shockwave", 250, 420, 3.0, 0.6), ("rainbow128_glint", 560, 420, 3.0, 0.63),
             ("rainbow64_trail", 420, 330, 3.0, 0.8)]
    for stem, x, y, s, a in spots:
        draw(canvas, pics[f"gfxrainbow/{stem}.png"], x, y, rot=200, sx=s, sy=s, alpha=a, blend="add")
    save(canvas, "mockup_effects.png")


def make_all(pics):
    contact_sheet(pics)
    level_mockups(pics)
    title_mockup(pics)
    title_mockup(pics, caption="twenty", logo_alpha=0.0, name="mockup_title_intro.png")
    title_mockup(pics, caption=None, name="mockup_title_options.png", page=3)
    dialog_mockup(pics)
    closing_mockup(pics)
    effects_mockup(pics)
    for stem in ("itwas", "yearsago", "today"):
        title_mockup(pics, caption=stem, logo_alpha=0.0, name=f"mockup_caption_{stem}.png")
