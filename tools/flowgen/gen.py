#!/usr/bin/env python3
"""Writes tests/smoke/new_player.replay: a new player's first visit, from the first scene.

menu -> shop (pencil 3, plant 2, water colour 4) -> close -> play -> grid -> level 1, drawn with its
recorded solution -> win -> next -> level 2 (a stroke in the new pencil, water in the new
colour) -> back (Escape) to the grid -> back to the menu -> play -> the grid again.
Positions are screen pixels on 1080 x 1920; world points of the solutions are turned into
them through the level camera (orthographic size 9.6, centred on the origin).
"""
import argparse
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

def world_to_screen(x, y):
    return 540 + x * 100, 960 - y * 100


def solution(n):
    with open(os.path.join(ROOT, "content", "solutions", "%d.replay" % n)) as f:
        for line in f:
            parts = line.split()
            if parts and parts[0].isdigit():
                yield int(parts[0]), parts[1], [float(v) for v in parts[2:]]


def main(out_dir):
    out = ["inkfall-replay 1", "# A new player's first visit: see tools/flowgen/gen.py", "screen 1080 1920",
           "coords screen"]

    def click(frame, x, y, note):
        out.append("# " + note)
        out.append("%d down %d %d" % (frame, x, y))
        out.append("%d up" % (frame + 3))

    def stroke(start, n, first_frame_of_solution=None):
        events = list(solution(n))
        base = events[0][0]
        for frame, kind, pos in events:
            f = start + frame - base
            if kind in ("down", "move"):
                sx, sy = world_to_screen(*pos)
                out.append("%d %s %.1f %.1f" % (f, kind, sx, sy))
            else:
                out.append("%d %s" % (f, kind))
        return start + events[-1][0] - base

    out.append("# the developer screenshot key (acts only with developer tools on)")
    out.append("110 key G")
    click(120, 210, 1520, "main menu: the shop")
    click(160, 250, 1195, "pencil page: pencil 3")
    click(185, 240, 510, "plant tab")
    click(205, 830, 865, "plant page: plant 2")
    click(230, 540, 510, "water tab")
    click(262, 540, 1195, "water page: colour 4")
    click(300, 980, 320, "close the shop")
    click(330, 540, 1480, "play")
    click(420, 240, 470, "grid: level 1")
    out.append("# level 1: the recorded solution")
    stroke(480, 1)
    click(1380, 790, 1230, "result panel: next level")
    out.append("# level 2: one stroke of the solution, drawn with the new pencil")
    stroke(1420, 2)
    out.append("# back one screen: level -> grid, grid -> menu; then play again")
    out.append("1660 key Escape")
    out.append("1700 key Escape")
    click(1740, 540, 1480, "play")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "new_player.replay"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--out", default=os.path.join(ROOT, "tests", "smoke"),
                      help="folder to write new_player.replay into (default: tests/smoke/)")
    main(args.parse_args().out)
