#!/usr/bin/env python3
"""Writes the water level scenes content/scenes/N.json, their solutions content/solutions/N.replay
and the level order in content/build.json.

Each level is described below in a few lines of Python (taps, glasses, supports, draw zones,
hints and the solution stroke). A scene holds the level's own objects; the camera, the HUD and
the result panel, taps and glasses are includes of content/templates, built when the game loads
the scene.

    gen.py [--out DIR] [LEVEL...]    DIR defaults to content/; LEVEL numbers limit the scenes written
"""
import argparse
import json
import math
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

INK = [0.184, 0.227, 0.29, 1.0]
# Every level is laid out around y = 0 below, then lowered a little so it sits in the middle
# of the space the HUD leaves free.
DY = -0.8


def include(name, x=None, y=None, rot=0, **keys):
    """An object built from content/templates/NAME.json, placed and changed by `keys`."""
    entry = {"include": name}
    if x is not None:
        entry["position"] = [x, y, 0]
    if rot:
        entry["rotation"] = rot
    entry.update(keys)
    return entry


def format_json(value, col=0, indent=0, width=100):
    """JSON as a person would lay it out: whatever fits on a line stays on it, keys are packed
    onto lines of `width`, long lists of objects get one element a line. `col` is where the
    value starts, `indent` the indentation of that line."""
    flat = json.dumps(value)
    scalars = isinstance(value, list) and all(not isinstance(v, (dict, list)) for v in value)
    if scalars or not isinstance(value, (dict, list)) or col + len(flat) <= width:
        return flat
    if isinstance(value, list):
        pad = " " * (indent + 2)
        return "[\n" + ",\n".join(pad + format_json(v, indent + 2, indent + 2, width)
                                   for v in value) + "]"
    out, line = "{", col + 1
    pad = " " * (col + 1)
    for i, (k, v) in enumerate(value.items()):
        item = json.dumps(k) + ": " + json.dumps(v)
        sep = ", " if i else ""
        if line + len(sep) + len(item) + 1 <= width:
            out += sep + item
            line += len(sep) + len(item)
            continue
        if i:
            out += ",\n" + pad
            line = col + 1
        key = json.dumps(k) + ": "
        text = format_json(v, line + len(key), col + 1, width)
        out += key + text
        line = len(out) - out.rfind("\n") - 1 if "\n" in text else line + len(key) + len(text)
    return out + "}"


def rnd(v):
    return round(v, 4)


class Level:
    def __init__(self, number, title):
        self.n = number
        self.title = title
        self.parts = []  # children of the level root
        self.zones = []
        self.hints = []
        self.stroke = []
        self.stars = 3
        self.start_frame = 20

    # ---------------------------------------------------------------- pieces
    def tap(self, x, y, rot=0, pour=None):
        t = include("Tap", x, y, rot)
        if pour is not None:
            t["overrides"] = {".": {"ParticleGenerator": {"TapClosingTime": pour}}}
        self.parts.append(t)
        return t

    def glass(self, x, y, rot=0):
        g = include("Glass", x, y, rot)
        self.parts.append(g)
        return g

    def block(self, x, y, w, h, rot=0, sprite="stone_block", tag="OBS", name="Block", cell=1.0):
        """A static support: one box collider, its picture tiled in cells of about `cell` units."""
        nx = max(1, round(w / cell))
        ny = max(1, round(h / cell))
        cw, ch = w / nx, h / ny
        kids = []
        for i in range(nx):
            for j in range(ny):
                kids.append({
                    "name": "Tile",
                    "position": [rnd(-w / 2 + cw * (i + 0.5)), rnd(-h / 2 + ch * (j + 0.5)), 0],
                    "scale": [rnd(cw), rnd(ch)],
                    "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 2}],
                })
        b = {"name": name, "tag": tag, "position": [x, y, 0],
             "components": [{"type": "BoxCollider2D", "size": [w, h]}],
             "children": kids}
        if rot:
            b["rotation"] = rot
        self.parts.append(b)
        return b

    def plank(self, x, y, length, rot=0, tag="OBS", thick=0.4):
        """A static wooden shelf (the plank picture is 4 x 0.4 units)."""
        p = {"name": "Shelf", "tag": tag, "position": [x, y, 0],
             "components": [{"type": "BoxCollider2D", "size": [length - 0.04, thick - 0.06]}],
             "children": [{"name": "Wood", "scale": [rnd(length / 4.0), rnd(thick / 0.4)],
                           "components": [{"type": "SpriteRenderer", "sprite": "wood_plank",
                                           "sortingOrder": 2}]}]}
        if rot:
            p["rotation"] = rot
        self.parts.append(p)
        return p

    def crate(self, x, y, rot=0, small=False):
        c = include("ObstacleCrate", x, y, rot)
        if small:
            c["overrides"] = {".": {"SpriteRenderer": {"sprite": "crate_small"},
                                    "BoxCollider2D": {"size": [0.58, 0.58]}}}
        self.parts.append(c)
        return c

    def loose_plank(self, x, y, rot=0):
        p = include("ObstaclePlank", x, y, rot)
        self.parts.append(p)
        return p

    def hot(self, x, y, length=3.0, rot=0):
        h = include("HotSurface", x, y, rot)
        if length != 3.0:
            h["scale"] = [rnd(length / 3.0), 1]
        self.parts.append(h)
        return h

    def glass_out(self, x, y, rot=0, width=1.4):
        g = include("GlassOut", x, y, rot)
        if width != 1.4:
            g["scale"] = [rnd(width / 1.4), 1]
        self.parts.append(g)
        return g

    def zone(self, x=0.0, y=-0.9, w=10.8, h=17.4):
        """A plain draw zone, a trigger box; by default the whole view below the HUD strip."""
        self.zones.append({"name": "DragArea", "position": [x, y, 0],
                           "components": [{"type": "BoxCollider2D", "isTrigger": True,
                                           "size": [w, h]}]})

    def hint(self, points):
        """A hint line through markers at `points`."""
        h = include("Hint", 0, 0, id="hint%d" % (len(self.hints) + 1))
        h["children"] = [{"name": "Marker", "position": [rnd(px), rnd(py), 0],
                          "components": [{"type": "SpriteRenderer", "sprite": "hint_dot",
                                          "sortingOrder": 7}]} for px, py in points]
        self.hints.append(h)

    def solution(self, points, step=0.14, stars=3, start=20):
        self.stroke = points
        self.step = step
        self.stars = stars
        self.start_frame = start

    # ---------------------------------------------------------------- output
    def replay_text(self):
        pts = []
        stroke = [(x, y + DY) for x, y in self.stroke]
        for (ax, ay), (bx, by) in zip(stroke, stroke[1:]):
            d = math.hypot(bx - ax, by - ay)
            k = max(1, int(math.ceil(d / self.step)))
            for i in range(k):
                pts.append((ax + (bx - ax) * i / k, ay + (by - ay) * i / k))
        pts.append(stroke[-1])
        travel = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:]))
        f = self.start_frame
        lines = ["inkfall-replay 1",
                 "# Level %d: %s" % (self.n, self.title),
                 "# stars %d" % self.stars,
                 "# one stroke, %.2f world units of ink" % travel,
                 "screen 1080 1920",
                 "coords world",
                 "%d down %.3f %.3f" % (f, pts[0][0], pts[0][1])]
        for p in pts[1:]:
            f += 1
            lines.append("%d move %.3f %.3f" % (f, p[0], p[1]))
        f += 2
        lines.append("%d up" % f)
        return "\n".join(lines) + "\n", travel

    def pipes(self):
        """Each tap is fed by a pipe from behind the HUD (or from the wall for a tap on its side)."""
        out = []
        for part in self.parts:
            if part.get("include") != "Tap":
                continue
            x, y = part["position"][0], part["position"][1]
            rot = part.get("rotation", 0)
            c, s_ = math.cos(math.radians(rot)), math.sin(math.radians(rot))
            fx, fy = -0.7 * c - 0.14 * s_ + x, -0.7 * s_ + 0.14 * c + y   # the wall flange
            if rot == 0:
                path = [(fx + 0.1, fy), (fx - 0.45, fy), (fx - 0.45, 10.0)]
            else:
                ex, ey = fx + 0.45 * (-c), fy + 0.45 * (-s_)
                path = [(fx, fy), (ex, ey), (-6.0, ey)]
            for width, colour, order in ((0.3, "#4f5862", 4), (0.2, "#b4bcc4", 4)):
                out.append({"name": "Pipe", "components": [{
                    "type": "LineRenderer", "positions": [[rnd(a), rnd(b), 0] for a, b in path],
                    "startWidth": width, "endWidth": width, "startColor": colour,
                    "endColor": colour, "numCornerVertices": 6, "sortingOrder": order}]})
        return out

    def scene(self):
        for part in self.parts + self.hints:
            p = part.setdefault("position", [0, 0, 0])
            p[1] = rnd(p[1] + DY)
        root = {"name": str(self.n),
                # Draw zones first: glasses, taps and stones laid over them win the point
                # query, so a stroke cannot be drawn through them.
                "components": [{"type": "LevelSet"}],
                "children": self.zones + self.pipes() + self.parts + self.hints}
        objects = [include("LevelCamera"), include("Background")]
        if self.n == 1:
            # The first level keeps its root in a container of its own.
            objects.append({"name": "Levels", "tag": "EditorOnly", "children": [root]})
        else:
            objects.append(root)
        # Filled again from the tag at level start; listed here so the scene reads complete.
        hints = [{"ref": "hint%d" % (i + 1)} for i in range(len(self.hints))]
        objects.append(include("LevelHUD", overrides={"GameManager": {"GameManager": {"Hint": hints}}}))
        return {"name": str(self.n), "objects": objects}


def write(level, out_dir):
    os.makedirs(os.path.join(out_dir, "scenes"), exist_ok=True)
    scene_path = os.path.join(out_dir, "scenes", "%d.json" % level.n)
    with open(scene_path, "w") as f:
        f.write(format_json(level.scene()) + "\n")
    if level.stroke:
        text, travel = level.replay_text()
        os.makedirs(os.path.join(out_dir, "solutions"), exist_ok=True)
        with open(os.path.join(out_dir, "solutions", "%d.replay" % level.n), "w") as f:
            f.write(text)
        print("level %d: stroke %.2f units, ink left %.3f" % (level.n, travel, 1 - travel / 40))


# ==================================================================== the levels
def levels():
    out = []

    L = Level(1, "one tap, one glass: draw a slide")
    L.tap(-2.6, 3.6)
    L.block(-3.6, -1.0, 1.6, 1.0)          # left post under the slide's top
    L.plank(2.4, -4.0, 3.2)                # shelf for the glass
    L.block(1.5, -2.9, 0.6, 1.8, cell=0.6) # the glass's left wall holds the slide's foot
    L.glass(2.6, -2.96)
    L.zone()
    L.hint([(-4.0, 0.0), (-1.2, -0.9), (1.7, -1.75)])
    L.solution([(-4.0, 0.0), (1.7, -1.75)])
    out.append(L)

    L = Level(2, "over the wall: a slide may rest on a wall and reach past it")
    L.tap(2.8, 3.7)
    L.block(3.9, -0.5, 1.4, 1.0)                 # post under the tap
    L.plank(0.2, -5.7, 3.0)                      # floor under the wall
    L.block(0.2, -3.5, 0.8, 4.0, cell=0.8)       # the wall
    L.plank(-2.9, -4.6, 3.0)                     # shelf for the glass
    L.glass(-2.7, -3.56)
    L.zone()
    L.hint([(3.9, 0.45), (1.5, -0.65), (-1.6, -2.1)])
    L.solution([(3.9, 0.45), (-1.6, -2.1)])
    out.append(L)

    L = Level(3, "split the stream: one tap, two glasses")
    L.tap(0, 2.7)
    for sx in (-1, 1):
        L.plank(sx * 3.2, -5.0, 3.2)
        L.block(sx * 2.35, -3.85, 0.5, 1.9, cell=0.5)
        L.glass(sx * 3.3, -3.96)
    L.zone()
    L.hint([(-2.95, -2.55), (-1.5, -1.9), (0, -1.25), (1.5, -1.9), (2.95, -2.55)])
    L.solution([(-2.95, -2.55), (0, -1.25), (2.95, -2.55)])
    out.append(L)

    L = Level(4, "a tap on its side: catch the jet and bring it back")
    L.tap(-4.6, 3.6, rot=90)
    L.plank(-3.4, -5.0, 2.6)
    L.block(-2.5, -3.85, 0.8, 1.9, cell=0.8)
    L.glass(-3.6, -3.96)
    L.block(0.95, -1.8, 1.3, 1.0)
    L.zone()
    L.hint([(0.8, -0.2), (0.5, -1.1), (-1.0, -1.9), (-2.5, -2.7)])
    L.solution([(0.8, -0.2), (0.5, -1.1), (-2.5, -2.7)])
    out.append(L)

    L = Level(5, "a hot plate: cover it with ink")
    L.tap(-2.8, 3.4)
    ang = math.degrees(math.atan2(-2.1, 5.6))
    L.hot(-1.2, -1.55, length=6.0, rot=ang)
    L.block(-4.3, -1.2, 0.6, 1.0, cell=0.6)
    L.plank(2.9, -5.0, 2.6)
    L.glass(2.8, -3.96)
    L.zone()
    L.hint([(-3.9, -0.05), (-1.2, -1.05), (1.8, -2.2)])
    L.solution([(-3.9, -0.05), (1.8, -2.2)])
    out.append(L)

    L = Level(6, "a roof in the way: catch the water where the roof lets it go")
    L.tap(-2.6, 5.2)
    L.plank(-2.4, -0.5, 4.0, rot=-14)            # the roof
    L.block(-4.7, -0.2, 0.6, 2.6, cell=0.65)     # holds the roof up at the wall
    L.plank(2.2, -5.0, 1.6)
    L.block(2.2, -3.3, 0.8, 3.0, cell=0.8)       # post on the right
    L.plank(-2.5, -5.1, 3.0)
    L.block(-1.45, -3.9, 0.5, 2.0, cell=0.5)     # post beside the glass
    L.glass(-2.6, -4.06)
    L.zone()
    L.hint([(2.3, -0.8), (2.4, -1.55), (0.25, -2.12), (-1.9, -2.7)])
    L.solution([(2.3, -0.8), (2.35, -1.45), (2.25, -1.6), (-1.9, -2.7)])
    out.append(L)

    L = Level(7, "loose crates: wood moves once the water runs, stone stays")
    L.tap(-2.9, 3.9)
    L.block(-4.9, -0.2, 1.0, 1.0)                # stone ledge at the wall
    L.plank(-2.9, -3.1, 1.6)
    L.crate(-2.9, -2.42)                         # a tempting but loose support
    L.crate(-2.9, -1.46)
    L.plank(2.5, -4.0, 3.2)                      # shelf for the glass
    L.block(1.5, -2.9, 0.6, 1.8, cell=0.6)       # stone beside the glass
    L.glass(2.6, -2.96)
    L.zone()
    L.hint([(-4.8, 0.6), (-1.5, -0.6), (1.65, -1.75)])
    L.solution([(-4.8, 0.6), (1.65, -1.75)])
    out.append(L)

    L = Level(8, "two taps, two glasses: pass the slide under the high glass")
    # Two taps and two glasses would pour for 5 s each; 3 s is plenty and keeps the pile small.
    L.tap(-2.9, 3.6, pour=1.5)
    L.tap(0.9, 3.6, pour=1.5)
    L.plank(0.9, -0.2, 2.0)                      # shelf under the right tap
    L.glass(0.9, 0.84)
    L.glass_out(0.9, -0.75, width=1.8)           # drip tray under the shelf
    L.block(-3.6, -0.8, 1.2, 1.0)                # post for the slide
    L.plank(3.5, -4.8, 2.2)
    L.block(2.65, -3.7, 0.5, 1.8, cell=0.5)      # post beside the low glass
    L.glass(3.6, -3.76)
    L.zone()
    L.hint([(-4.0, 0.2), (-0.6, -1.15), (2.85, -2.55)])
    L.solution([(-4.0, 0.2), (2.85, -2.55)])
    out.append(L)
    return out


def write_build_list(numbers, out_dir):
    """The levels in number order where the first level stands; other scenes keep their places."""
    path = os.path.join(CONTENT, "build.json")
    scenes = []
    if os.path.exists(path):
        with open(path) as f:
            scenes = json.load(f)["scenes"]
    numbered = sorted({int(s) for s in scenes if s.isdigit()} | set(numbers))
    at = next((i for i, s in enumerate(scenes) if s.isdigit()), len(scenes))
    others = [s for s in scenes if not s.isdigit()]
    ordered = others[:at] + [str(n) for n in numbered] + others[at:]
    with open(os.path.join(out_dir, "build.json"), "w") as f:
        f.write(json.dumps({"scenes": ordered}) + "\n")


if __name__ == "__main__":
    import dogs  # the dog levels follow the water levels

    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--out", default=CONTENT, help="content folder to write (default: content/)")
    args.add_argument("levels", nargs="*", help="level numbers to write (default: all)")
    opt = args.parse_args()
    water = levels()
    dog_levels = dogs.levels()
    for level in water:
        if opt.levels and str(level.n) not in opt.levels:
            continue
        write(level, opt.out)
    for level in dog_levels:
        if opt.levels and str(level.n) not in opt.levels:
            continue
        dogs.write(level, opt.out)
    dogs.write_data(dog_levels, opt.out, len(water))
    write_build_list([level.n for level in water + dog_levels], opt.out)
