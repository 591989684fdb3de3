#!/usr/bin/python3
"""Writes the screen and scenery pictures under assets/: splashes, title art, rainbow sprites, level
backgrounds, clouds, buttons, tutorial cards, the white fade and the title captions.

Deterministic: every random choice comes from a fixed seed. Also writes a contact sheet and screen
mock-ups under out/pictures_scenery/ (git-ignored) unless --no-sheet is given.
"""
import pathlib
import sys

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from pictures_scenery import glows, scenery, sheet, splash, title, tutorial, widgets  # noqa: E402
from pictures_scenery.common import save_png  # noqa: E402

# How many files this generator owns.
EXPECTED_COUNT = 70


def main(argv):
    written = []
    pics = {}
    glow_pics = glows.make_all(written)
    pics.update(glow_pics)
    title_pics = title.make_all(written)
    pics.update(title_pics)
    scenery_pics = scenery.make_all(written)
    pics.update(scenery_pics)
    pics.update(splash.make_all(written, title_pics, glow_pics, scenery_pics))
    pics.update(widgets.make_all(written))
    pics.update(tutorial.make_all(written))
    white = np.full((600, 800, 3), 255, dtype=np.uint8)
    pics["gfx/fade/fadewhite.png"] = save_png("gfx/fade/fadewhite.png", white, written)
    if len(written) != EXPECTED_COUNT or len(set(written)) != EXPECTED_COUNT:
        sys.exit(f"gen_pictures_scenery: wrote {len(written)} files, expected {EXPECTED_COUNT}")
    if "--no-sheet" not in argv:
        sheet.make_all(pics)
    print(f"gen_pictures_scenery: {len(written)} pictures")


if __name__ == "__main__":
    main(sys.argv[1:])
