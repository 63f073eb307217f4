"""The dog levels: lines must reach the dogs. Used by gen.py, which writes them after the water
levels; each level is a few lines below (dogs, bowls, draw zones of three kinds, conveyor
strips, icy blocks, moving planks, hints, the solution strokes and a careless stroke that must
not win). Writes content/scenes/N.json, content/solutions/N.replay and N.careless.replay, the
conveyor materials the levels need and content/data/DogsData.json (successes per level).
"""
import json
import math
import os

import gen
from gen import DY, include, rnd

FOOD = "Food"          # the tag of lines drawn on a plain zone in a dog level, and of the dogs
NOBODY = "Resting"     # a dog that only a bowl can please: no line carries this tag

ZONE_LOOK = {
    # name, fill, outline colour, icon
    "plain": ("DragArea", "#3a9ad91c", "#3a9ad9aa", "zone_food"),
    "black": ("Fixed_DragArea", "#1d242e50", "#1d242ee0", "zone_pin"),
    "green": ("Move_DragArea", "#49b85a38", "#2f9e44e0", "zone_fall"),
}


class DogLevel(gen.Level):
    def __init__(self, title, needed):
        super().__init__(title)
        self.needed = needed
        self.materials = {}

    # ---------------------------------------------------------------- dogs and bowls
    def dog(self, x, y, tag=FOOD):
        """A dog's head: a solid muzzle lines bump against, in a slightly larger trigger."""
        d = include("Dog", x, y, tag=tag)
        self.parts.append(d)
        return d

    def bowl(self, x, y, tag=FOOD):
        """A target area: a line that lies in the bowl for a second counts."""
        b = include("Bowl", x, y, tag=tag)
        self.parts.append(b)
        return b

    def mat(self, x, y, tag=FOOD):
        """A target area on the floor: a feeding mat the line must lie on for a second."""
        m = include("FeedingMat", x, y, tag=tag)
        self.parts.append(m)
        return m

    # ---------------------------------------------------------------- draw zones
    def dzone(self, kind, x, y, w, h):
        """A draw zone of a kind a player tells apart at a glance: its tiles, outline and icon."""
        name, fill, outline, icon = ZONE_LOOK[kind]
        comps = [{"type": "BoxCollider2D", "isTrigger": True, "size": [w, h]}]
        if kind == "black":
            comps.append({"type": "Fixed_DragArea"})
        if kind == "green":
            comps.append({"type": "Move_DragArea"})
        hw, hh = w / 2, h / 2
        # One strip as wide as the zone is tall fills it without seams.
        kids = [{"name": "Fill", "components": [{
            "type": "LineRenderer", "useWorldSpace": False,
            "positions": [[-hw, 0, 0], [hw, 0, 0]], "startWidth": h, "endWidth": h,
            "startColor": fill, "endColor": fill, "sortingOrder": -60}]}]
        kids.append({"name": "Outline", "components": [{
            "type": "LineRenderer", "useWorldSpace": False,
            "positions": [[-hw, -hh, 0], [hw, -hh, 0], [hw, hh, 0], [-hw, hh, 0], [-hw, -hh, 0]],
            "startWidth": 0.05, "endWidth": 0.05, "startColor": outline, "endColor": outline,
            "numCornerVertices": 4, "sortingOrder": -59}]})
        # The zone's sign in its top corners (and along a wide one), readable at a glance.
        icons = max(2, int(w // 2.6) + 1)
        for k in range(icons):
            ix = -hw + 0.42 + (w - 0.84) * k / (icons - 1)
            kids.append({"name": "Icon", "position": [rnd(ix), rnd(hh - 0.42), 0],
                         "components": [{"type": "SpriteRenderer", "sprite": icon,
                                         "sortingOrder": -58, "color": [1, 1, 1, 0.9]}]})
        self.zones.append({"name": name, "position": [x, rnd(y + DY), 0], "components": comps,
                           "children": kids})

    # ---------------------------------------------------------------- level objects
    def conveyor(self, kind, x, y, length, rot=0):
        """A conveyor strip. "up": a column pushing up; "lift": the weaker kind tagged
        "DownMovingArrows", which pushes up too (its arrows run up); "right", "left": floors."""
        frame = []
        if kind == "up":
            w = 1.0
            mat = "ArrowsUp%g" % length
            self.materials[mat] = {"color": [1, 1, 1, 1], "texture": "conveyor_up",
                                   "textureScale": [rnd(1 / w), rnd(length / 3.0)]}
            # Drawn right to left, which turns the texture over: its arrows then point and run up.
            pts, width, size, tag = [[w / 2, 0, 0], [-w / 2, 0, 0]], length, [w, length], "UpMovingArrows"
            frame = [[0, -length / 2 - 0.05, 0], [0, length / 2 + 0.05, 0]]
            frame_w = w + 0.16
        elif kind == "lift":
            mat = "ArrowsLift"
            self.materials[mat] = {"color": [1.0, 0.62, 0.32, 1], "texture": "conveyor_side",
                                   "textureScale": [rnd(1 / 3.0), 1]}
            pts, width, size, tag = [[0, -length / 2, 0], [0, length / 2, 0]], 0.8, [0.8, length], "DownMovingArrows"
            frame, frame_w = [[0, -length / 2 - 0.08, 0], [0, length / 2 + 0.08, 0]], 0.96
        else:
            mat = "ArrowsSide" if kind == "right" else "ArrowsBack"
            self.materials[mat] = {"color": [1, 1, 1, 1],
                                   "texture": "conveyor_side" if kind == "right" else "conveyor_back",
                                   "textureScale": [rnd(1 / 3.0), 1]}
            pts, width, size = [[-length / 2, 0, 0], [length / 2, 0, 0]], 0.8, [length, 0.8]
            tag = "RightMovingArrows" if kind == "right" else "LeftMovingArrows"
            frame, frame_w = [[-length / 2 - 0.08, 0, 0], [length / 2 + 0.08, 0, 0]], 0.96
        c = {"name": "Conveyor", "tag": tag, "position": [x, y, 0],
             "components": [
                 {"type": "BoxCollider2D", "isTrigger": True, "size": size},
                 {"type": "LineRenderer", "useWorldSpace": False, "positions": pts,
                  "startWidth": width, "endWidth": width, "textureMode": "tile",
                  "material": mat, "sortingOrder": -55},
                 {"type": "MovingUpArrows"}],
             "children": [{"name": "Frame", "components": [{
                 "type": "LineRenderer", "useWorldSpace": False, "positions": frame,
                 "startWidth": frame_w, "endWidth": frame_w, "startColor": "#4f5862",
                 "endColor": "#4f5862", "sortingOrder": -56}]}]}
        if rot:
            c["rotation"] = rot
        self.parts.append(c)
        return c

    def ice(self, x, y, w, h, rot=0):
        """A freezing obstacle: whatever touches it stays there."""
        b = self.block(x, y, w, h, rot=rot, sprite="ice_block", name="Ice")
        b["components"].append({"type": "Abstacle"})
        return b

    def mover(self, x, y, length, angle=0.0, swing=0.0, speed=0.0, slide=(0.0, 0.0)):
        """A plank swung or slid by the periodic animators."""
        p = self.plank(x, y, length, rot=angle)
        p["components"].insert(0, {"type": "Rigidbody2D", "bodyType": "Kinematic"})
        if swing:
            p["components"].append({"type": "TrignometricRotation", "AngleLimit": [0, 0, swing],
                                    "RotationFrequency": [0, 0, speed]})
        if slide != (0.0, 0.0):
            p["components"].append({"type": "TrignometricMovement",
                                    "Distance": [slide[0], 0, 0],
                                    "MovementFrequency": [slide[1], 0, 0]})
        return p

    # ---------------------------------------------------------------- solution
    def draw(self, points, frame=None):
        self.strokes.append(gen.Stroke(points, frame))

    def careless(self, points, frame=None):
        self.careless_strokes.append(gen.Stroke(points, frame))

    def scene(self):
        s = super().scene()
        hud = s["objects"][-1]
        hud["overrides"]["GameManager"]["GameManager"].update({
            "LineChildsTag": FOOD,
            # Food lines are blue like their zones (the line material is tinted with it too).
            "lineColor": [0.43, 0.71, 0.87, 1.0],
            "DogsData": "DogsData"})
        # The success sound: the first level's player serves the whole run.
        s["objects"].insert(2, include("StarCollectSound"))
        return s


def write(level, content):
    gen.write(level, content)
    os.makedirs(os.path.join(content, "materials"), exist_ok=True)
    for name, mat in level.materials.items():
        with open(os.path.join(content, "materials", name + ".material.json"), "w") as f:
            json.dump(mat, f)
            f.write("\n")


def write_data(levels, content, water_levels):
    """One count per level: 0 for the water levels (no dog there), then the dog levels'."""
    counts = [0] * water_levels
    for level in sorted(levels, key=lambda l: l.n):
        while len(counts) < level.n - 1:
            counts.append(0)
        counts.append(level.needed)
    os.makedirs(os.path.join(content, "data"), exist_ok=True)
    with open(os.path.join(content, "data", "DogsData.json"), "w") as f:
        json.dump({"CountOfDagsInLevel": counts}, f)
        f.write("\n")


# ==================================================================== the levels
def levels():
    out = []

    L = DogLevel("a hungry dog below: drop a line through the gap", 1)
    L.block(-2.3, -2.6, 6.2, 0.8)               # the left shelf
    L.block(3.85, -2.6, 3.1, 0.8)               # the right shelf; the gap is over the dog
    L.plank(1.5, -7.0, 3.4)                     # the dog's floor
    L.dog(1.5, -6.05)
    L.dzone("plain", 0, 1.5, 9.6, 5.4)
    L.hint([(1.5, 0.4), (1.5, -0.6)])
    L.draw([(1.5, 0.4), (1.5, -0.6)])
    L.careless([(-1.0, -0.4), (3.5, -0.4)])    # a long flat line rests across the gap
    out.append(L)

    L = DogLevel("the bowl: a line that lies in it for a second feeds the dog", 1)
    L.block(2.2, -3.4, 5.2, 0.8)                # the shelf
    L.bowl(1.6, -2.7)
    L.dog(3.65, -2.35, tag=NOBODY)              # only the bowl pleases this one
    L.dzone("plain", 0, 2.0, 9.6, 5.0)
    L.hint([(1.15, 0.2), (2.05, 0.2)])
    L.draw([(1.15, 0.2), (2.05, 0.2)])
    L.careless([(0.3, 0.2), (2.9, 0.2)])       # too long: it lies across the rim
    out.append(L)

    L = DogLevel("two dogs behind a wall: one line each", 2)
    L.block(0, -4.0, 0.8, 6.0, cell=0.8)        # the wall between them
    L.plank(-2.8, -7.1, 4.2)
    L.plank(2.8, -7.1, 4.2)
    L.dog(-2.8, -6.15)
    L.dog(2.8, -6.15)
    L.dzone("plain", 0, 2.6, 9.6, 4.6)
    L.hint([(-2.8, 1.6), (-2.8, 0.8)])
    L.hint([(2.8, 1.6), (2.8, 0.8)])
    L.draw([(-2.8, 1.6), (-2.8, 0.8)])
    L.draw([(2.8, 1.6), (2.8, 0.8)])
    L.careless([(-3.4, 0.8), (3.4, 0.8)])      # one long line balances on the wall
    out.append(L)

    L = DogLevel("a black line stays put: freeze a ramp for the food", 1)
    L.block(1.6, -5.6, 2.4, 0.8)
    L.dog(1.6, -4.75)
    L.dzone("plain", -3.3, 4.3, 3.4, 2.2)
    L.dzone("black", -1.4, -0.2, 7.4, 4.6)
    L.hint([(-4.6, 2.0), (-1.0, -2.3)])
    L.hint([(-4.1, 3.8), (-3.3, 3.8)])
    L.draw([(-4.6, 2.0), (-1.0, -2.3)])
    L.draw([(-4.1, 3.8), (-3.3, 3.8)])
    L.careless([(-4.1, 3.8), (-3.3, 3.8)])     # the food alone falls into the pit
    out.append(L)

    L = DogLevel("green lines fall through the black band, unless a black line came first", 1)
    L.block(1.4, -3.6, 5.4, 0.6)                # a shelf over the right half
    L.plank(-2.6, -7.0, 3.4)
    L.dog(-2.6, -6.05, tag="Untagged")          # any untagged line will do
    L.dzone("green", -0.5, 4.0, 8.0, 2.6)
    L.dzone("black", 0, -0.6, 10.4, 2.0)
    L.hint([(-3.0, 3.4), (-2.2, 3.4)])
    L.draw([(-3.0, 3.4), (-2.2, 3.4)])
    # Black first: it freezes in the band, and so does every green line after it.
    L.careless([(-3.2, -0.6), (-2.0, -0.6)])
    L.careless([(-3.0, 3.4), (-2.2, 3.4)])
    out.append(L)

    L = DogLevel("a conveyor lifts a light line up to the dog", 1)
    L.block(2.35, -3.0, 0.3, 8.0, cell=0.5)     # the shaft walls
    L.block(4.65, -3.0, 0.3, 8.0, cell=0.5)
    L.block(3.5, -7.3, 2.6, 0.6)
    L.conveyor("up", 3.5, -4.0, 5.0)
    L.dog(3.5, 5.3)
    L.dzone("plain", 0, 2.4, 9.6, 2.6)
    L.hint([(3.1, 2.2), (3.9, 2.2)])
    L.draw([(3.1, 2.2), (3.9, 2.2)])
    L.careless([(2.0, 2.2), (5.0, 2.2)])       # too long for the shaft: it rests on the walls
    out.append(L)

    L = DogLevel("ice holds whatever touches it: catch a ramp in mid-fall", 1)
    L.ice(-4.3, 0.9, 0.9, 0.5)
    L.plank(1.2, -6.2, 3.6)
    L.dog(1.0, -5.25)
    L.dzone("plain", -3.0, 4.2, 4.4, 2.8)
    L.hint([(-4.5, 5.4), (-1.9, 2.9)])
    L.hint([(-4.4, 5.3), (-3.8, 5.3)])
    L.draw([(-4.5, 5.4), (-1.9, 2.9)])
    L.draw([(-4.4, 5.3), (-3.8, 5.3)])
    L.careless([(-4.6, 3.9), (-3.9, 3.9)])     # dropped on the ice, it freezes there
    out.append(L)

    L = DogLevel("the dog rides a moving plank: drop the line in time", 1)
    rider = L.mover(0, -6.4, 2.4, slide=(3.2, 1.2))
    L.parts.remove(rider)
    dog = L.dog(0, 0.95)
    L.parts.remove(dog)
    rider["children"].append(dog)
    L.parts.append(rider)
    # The rail the plank runs along, so the ride reads before it starts.
    L.parts.insert(0, {"name": "Rail", "position": [0, -6.75, 0], "components": [{
        "type": "LineRenderer", "useWorldSpace": False,
        "positions": [[-4.5, 0, 0], [4.5, 0, 0]], "startWidth": 0.12, "endWidth": 0.12,
        "startColor": "#4f5862", "endColor": "#4f5862", "numCapVertices": 6,
        "sortingOrder": 1}]})
    L.block(-3.2, -1.0, 4.2, 0.6)
    L.block(3.2, -1.0, 4.2, 0.6)
    L.dzone("plain", 0, 2.6, 9.6, 4.2)
    L.hint([(-0.4, 1.0), (0.4, 1.0)])
    L.draw([(-0.4, 1.0), (0.4, 1.0)], frame=62)
    L.careless([(-0.4, 1.0), (0.4, 1.0)], frame=20)
    out.append(L)

    L = DogLevel("a conveyor carries the line to the feeding mat", 1)
    L.block(0.0, -3.0, 9.0, 0.8)                # the floor the belt runs on
    L.conveyor("left", 1.6, -2.2, 5.0)
    L.block(-4.6, -1.6, 0.7, 2.0, cell=0.7)     # the wall at the end of the floor
    L.mat(-3.4, -2.35)
    L.dog(-4.6, 0.2, tag=NOBODY)
    L.dzone("plain", 2.4, 3.2, 4.8, 3.6)
    L.hint([(2.2, 2.0), (3.2, 2.0)])
    L.draw([(2.2, 2.0), (3.2, 2.0)])
    L.careless([(-1.8, 2.4), (3.2, 2.4)])      # a long line falls across the belt and the floor
    out.append(L)

    L = DogLevel("two dogs: a lift for one, a black ramp for the other", 2)
    L.block(-4.45, -2.0, 0.3, 7.0, cell=0.5)    # the lift's shaft
    L.block(-2.75, -2.0, 0.3, 7.0, cell=0.5)
    L.block(-3.6, -5.8, 2.0, 0.6)
    L.conveyor("lift", -3.6, -3.2, 4.0)
    L.dog(-3.6, 5.2)
    L.block(3.8, -6.6, 2.2, 0.6)
    L.dog(3.8, -5.75)
    L.dzone("plain", -1.9, 3.0, 6.6, 2.2)
    L.dzone("black", 2.1, -1.6, 5.4, 3.6)
    L.hint([(-3.9, 2.6), (-3.3, 2.6)])
    L.hint([(-0.3, 0.0), (3.0, -3.3)])
    L.hint([(0.3, 3.2), (1.1, 3.2)])
    L.draw([(-3.9, 2.6), (-3.3, 2.6)])
    L.draw([(-0.3, 0.0), (3.0, -3.3)])
    L.draw([(0.3, 3.2), (1.1, 3.2)])
    L.careless([(-3.9, 2.6), (-3.3, 2.6)])
    L.careless([(0.3, 3.2), (1.1, 3.2)])      # without the ramp the second falls away
    out.append(L)

    return out
