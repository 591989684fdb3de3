#!/usr/bin/python3
"""Generates the pictures of the board and the heads-up display into assets/.

Writes exactly these files (88): the block strips and special loops of the three sets,
the explosion flash, the painted-cell highlight, the eight glow pieces, the seven arena
frames and the back layer, the meter pieces, both twirls, the score digits, the text
cursor, the four glyph sheets, the eighteen text sprites and the high-score caption, the
hand cursor, the trail dot, the four spark stars and the three colour streaks.

Deterministic: no clock, no unseeded randomness. Run from anywhere:
    /usr/bin/python3 tools/assetgen/gen_pictures_board.py [--sheet]
--sheet also writes a contact sheet and a board mock-up to out/pics_board/ (git-ignored).
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(HERE))

from pictures_board import blocks, common, fonts, frame, hud, sprites, texts  # noqa: E402

ASSETS = ROOT / "assets"


def generate(write):
    """Calls write(name, picture) for every picture of the set, in a fixed order."""
    blocks.block_strips(None, write)
    write("gfx/blocks/block_explosion.png", blocks.explosion())
    write("gfx/blockselect.png", blocks.block_select())
    for k, pic in sorted(blocks.glow_pieces().items()):
        write(f"gfx/glow/glow{k}.png", pic)
    for c in range(1, 8):
        write(f"gfx/arena_frame_{c}.png", frame.arena_frame(c))
    write("gfx/ArenaBackLayer.png", frame.back_layer())
    write("gfx/meter/meter.png", hud.meter_bubble())
    write("gfx/meter/meterfull.png", hud.meter_full())
    write("gfx/meter/meterempty.png", hud.meter_empty())
    write("gfx/meter/meterearth.png", hud.meter_earth())
    write("gfx/twirl1.png", hud.twirl_meter())
    write("gfx/twirl_score.png", hud.twirl_score())
    write("gfx/fonts/score.png", hud.score_digits())
    write("gfx/fonts/text_cursor.png", hud.text_cursor())
    for n in range(1, 5):
        write(f"gfx/fontset{n}.png", fonts.glyph_sheet(n))
    for base, text, pal in texts.KINDS:
        sharp, blurred = texts.caption_pair(text, pal)
        write(f"gfx/texts/{base}.png", sharp)
        write(f"gfx/texts/{base}_blur.png", blurred)
    write("gfx/texts/highscore_text.png", texts.highscore_caption())
    write("gfx/mousehand.png", sprites.mouse_hand())
    write("gfx/trailparticle.png", sprites.trail_dot())
    for n in range(1, 5):
        write(f"gfx/particle_star_{n}.png", sprites.star(n))
    for ch, name in enumerate("rgb"):
        write(f"gfx/rgb/rgb_{name}.png", sprites.rgb_streak(ch))


def main(argv):
    pictures = {}
    total = 0

    def write(name, pic):
        nonlocal total
        assert name not in pictures, name
        pictures[name] = common.to_u8(pic) if pic.dtype != "uint8" else pic
        total += common.write_png(ASSETS / name, pictures[name])

    generate(write)
    print(f"pictures_board: {len(pictures)} files, {total} bytes")
    if "--sheet" in argv:
        from pictures_board import sheet
        out = ROOT / "out" / "pics_board"
        sheet.contact_sheet(pictures, out / "contact_sheet.png")
        sheet.mockups(pictures, ASSETS, out)
        print(f"pictures_board: contact sheet and mock-ups in {out}")


if __name__ == "__main__":
    main(sys.argv[1:])
