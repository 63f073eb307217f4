#!/usr/bin/env python3
"""Writes the level pack: content/scenes/N.json, content/solutions/N*.replay, the conveyor
materials, content/data/DogsData.json and content/build.json.

Each level is a few lines of Python in the level modules, one module a chapter: water/ holds
the water chapters, dogs.py and the other top-level modules the dog chapters. CHAPTERS lists
them in play order, water and dog chapters mixed along the curve; every level is numbered by
its place in that order. A scene holds the level's own objects; the camera, the HUD and the
result panel, taps and glasses are includes of content/templates, built when the game loads
the scene.

    gen.py [--out DIR] [--ink-table] [LEVEL...]
        DIR defaults to content/; LEVEL numbers limit the scenes written; --ink-table prints,
        after the levels, a table of each level's best and first-idea ink (markdown)
"""
import argparse
import importlib
import os

from levelgen.dog import DogLevel
from levelgen.files import (remove_stale, stars_for, write_build_list, write_dog_counts,
                            write_level, write_palette_materials)

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


# The chapters in play order, one level module each. Adding a chapter is one line here; a
# module that is not written yet is skipped.
CHAPTERS = (
    "water.basics",      # Slides
    "dogs",              # Hungry dogs
    "water.streams",     # Ink boxes
    "water.machines",    # Moving parts
    "dogtricks",         # Dog tricks
    "water.masters",     # Ice belts and zones
    "water.combos",      # All together
    "dogduo",            # Two dogs
    "water.finale",      # Last drops
)


def chapter_modules():
    """The chapter modules that exist, in play order."""
    out = []
    for name in CHAPTERS:
        try:
            out.append(importlib.import_module(name))
        except ModuleNotFoundError as e:
            if e.name != name:
                raise  # the module is there but something it imports is not
    return out


def pack():
    """Every chapter's levels in play order, as (chapter module, its levels), each level
    numbered by its place in the pack."""
    out = [(module, module.levels()) for module in chapter_modules()]
    n = 0
    for _, levels in out:
        for level in levels:
            n += 1
            level.n = n
    return out


def chapters():
    """The pack's chapters in play order: (name, number of levels), one a level module."""
    return [(module.CHAPTER, len(levels)) for module, levels in pack()]


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--out", default=CONTENT, help="content folder to write (default: content/)")
    args.add_argument("--ink-table", action="store_true",
                      help="print a table of each level's best and first-idea ink")
    args.add_argument("levels", nargs="*", help="level numbers to write (default: all)")
    opt = args.parse_args()
    chapters = pack()
    every = [level for _, levels in chapters for level in levels]
    numbers = [level.n for level in every]
    if not opt.levels:
        remove_stale(numbers, opt.out)
    inks = {}
    for level in every:
        if opt.levels and str(level.n) not in opt.levels:
            continue
        inks[level.n] = write_level(level, opt.out)
    write_dog_counts([level for level in every if isinstance(level, DogLevel)], opt.out, 0,
                     len(every))
    write_palette_materials(opt.out)
    write_build_list(numbers, opt.out, CONTENT)
    if opt.ink_table:
        print_ink_table(chapters, inks)


def print_ink_table(chapters, inks):
    """Each written level's ink: its own line (3 stars) and its first idea, in gauge units and
    the share of the gauge they leave."""
    print("\n| level | chapter | gauge | best ink (left) | first-idea ink (left) |")
    print("|---|---|---|---|---|")
    for module, levels in chapters:
        for level in levels:
            if level.n not in inks:
                continue
            best, first = inks[level.n]
            left = lambda ink: "%.2f (%d %%)" % (ink, stars_for(1 - ink / level.gauge)[1])
            print("| %d | %s | %.1f | %s | %s |" % (level.n, module.CHAPTER, level.gauge, left(best),
                                                   left(first) if first else "-"))


if __name__ == "__main__":
    main()
