#!/usr/bin/env python3
"""Writes the level pack: content/scenes/N.json, content/solutions/N*.replay, the conveyor
materials, content/data/DogsData.json and content/build.json.

Each level is a few lines of Python in the level modules: water/ (the water levels, one module
for each stretch of the difficulty curve) and dogs.py (the dog levels after them), built from
the pieces in levelgen/. A scene holds the level's own objects; the camera, the HUD and the
result panel, taps and glasses are includes of content/templates, built when the game loads
the scene.

    gen.py [--out DIR] [LEVEL...]    DIR defaults to content/; LEVEL numbers limit the scenes written
"""
import argparse
import os

import dogs
from levelgen.files import remove_stale, write_build_list, write_dog_counts, write_level
from water import basics, combos, machines, masters, streams
from water import finale

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


CHAPTERS = (basics, streams, machines, masters, combos, finale, dogs)


def water_levels():
    """Every water level in play order, one module for each stretch of the curve."""
    out = []
    for module in CHAPTERS[:-1]:
        out += module.levels()
    return out


def chapters():
    """The pack's chapters in play order: (name, number of levels), one a level module."""
    return [(module.CHAPTER, len(module.levels())) for module in CHAPTERS]


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--out", default=CONTENT, help="content folder to write (default: content/)")
    args.add_argument("levels", nargs="*", help="level numbers to write (default: all)")
    opt = args.parse_args()
    water = water_levels()
    dog_levels = dogs.levels()
    # Numbered from their place in the pack, so levels can be added, moved or dropped without
    # renumbering anything by hand.
    for n, level in enumerate(water + dog_levels, start=1):
        level.n = n
    numbers = [level.n for level in water + dog_levels]
    if not opt.levels:
        remove_stale(numbers, opt.out)
    for level in water + dog_levels:
        if opt.levels and str(level.n) not in opt.levels:
            continue
        write_level(level, opt.out)
    write_dog_counts(dog_levels, opt.out, len(water))
    write_build_list(numbers, opt.out, CONTENT)


if __name__ == "__main__":
    main()
