"""A level of the pack: its pieces (taps, glasses, supports, draw zones, conveyors, movers,
hints), its tries, and the scene and replays they become."""
import math

from levelgen import bounds

# Named in every file the pack writes, so a reader knows where to change it.
SOURCE = "tools/levelgen/gen.py"

# Every level is laid out around y = 0, then lowered a little so it sits in the middle of the
# space the HUD leaves free.
DY = -0.8

# The HUD's corners, in world units (the view is 10.8 x 19.2 around 0): the stars, the gauge and
# the level's name along the top, the round buttons down the right. Level art stays out of them.
HUD_TOP = 9.6 - 2.0
HUD_BUTTONS = (3.7, 9.6 - 6.0)   # x from, y from

# Where the plant pot may stand: along the bottom of the view, or a row higher when the floor
# is full (world units, the pot's centre).
PLANT_X = (-4.45, 4.45)
PLANT_ROWS = (-8.45, -7.2)

ZONE_LOOK = {
    # Draw zones a player tells apart at a glance: name, fill, outline colour, icon.
    "plain": ("DragArea", "#3a9ad91c", "#3a9ad9aa", "zone_food"),
    "black": ("Fixed_DragArea", "#1d242e50", "#1d242ee0", "zone_pin"),
    "green": ("Move_DragArea", "#49b85a38", "#2f9e44e0", "zone_fall"),
}


def include(name, x=None, y=None, rot=0, **keys):
    """An object built from content/templates/NAME.json, placed and changed by `keys`."""
    entry = {"include": name}
    if x is not None:
        entry["position"] = [x, y, 0]
    if rot:
        entry["rotation"] = rot
    entry.update(keys)
    return entry


def rnd(v):
    return round(v, 4)


class Stroke:
    """One finger on the screen: down at the first point, along the rest, up at the last; one
    point is a tap. `frame` is the frame it starts (default: a second after the stroke before
    it lifted; never before that stroke lifted, so 0 means as soon as it lifted)."""

    def __init__(self, points, frame=None):
        self.points = list(points)
        self.frame = frame


def strokes_of(items):
    return [s if isinstance(s, Stroke) else Stroke(s) for s in items]


class Level:
    """A level is numbered by gen.py from its place in the pack (water levels first, then the
    dog levels), so levels can be added, moved or dropped without renumbering anything by hand."""

    def __init__(self, title):
        self.n = None
        self.title = title
        self.parts = []  # children of the level root
        self.zones = []
        self.hints = []
        self.strokes = []           # the solution: wins with `stars`
        self.careless_strokes = []  # a plausible try that must not win
        self.wasteful_strokes = []  # a plausible try that wins with fewer stars
        self.stars = 3
        self.wasteful_stars = 2
        self.start_frame = 20
        self.step = 0.14
        self.materials = {}         # conveyor materials the level's strips need
        self.gauge = 40.0           # finger travel a full gauge holds (set from the solution)
        self.plant = None           # where the plant pot stands (chosen on a free spot)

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

    def solution(self, *strokes, stars=3, start=20, step=0.14):
        """The winning try: each argument one stroke (a list of points), drawn in order."""
        self.strokes = strokes_of(strokes)
        self.stars = stars
        self.start_frame = start
        self.step = step

    def careless(self, *strokes):
        """A plausible try that must not win (the scenario test plays it)."""
        self.careless_strokes = strokes_of(strokes)

    def wasteful(self, *strokes, stars=2):
        """A plausible winning try that spends too much ink for three stars."""
        self.wasteful_strokes = strokes_of(strokes)
        self.wasteful_stars = stars

    # ---------------------------------------------------------------- draw zones
    def tinted_zone(self, x, y, w, h, fill, outline, name="DragArea", extra=()):
        """A draw zone that shows where it is: tinted, outlined; `extra` components beside its box."""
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
        comps = [{"type": "BoxCollider2D", "isTrigger": True, "size": [w, h]}] + list(extra)
        zone = {"name": name, "position": [x, rnd(y + DY), 0], "components": comps,
                "children": kids}
        self.zones.append(zone)
        return zone

    def dzone(self, kind, x, y, w, h):
        """A draw zone of a kind a player tells apart at a glance: its tiles, outline and icon."""
        name, fill, outline, icon = ZONE_LOOK[kind]
        extra = {"black": [{"type": "Fixed_DragArea"}], "green": [{"type": "Move_DragArea"}]}
        zone = self.tinted_zone(x, y, w, h, fill, outline, name, extra.get(kind, ()))
        # The zone's sign in its top corners (and along a wide one), readable at a glance.
        hw, hh = w / 2, h / 2
        icons = max(2, int(w // 2.6) + 1)
        for k in range(icons):
            ix = -hw + 0.42 + (w - 0.84) * k / (icons - 1)
            zone["children"].append({"name": "Icon", "position": [rnd(ix), rnd(hh - 0.42), 0],
                                     "components": [{"type": "SpriteRenderer", "sprite": icon,
                                                     "sortingOrder": -58,
                                                     "color": [1, 1, 1, 0.9]}]})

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

    # ---------------------------------------------------------------- output
    def replay(self, strokes, what):
        """A replay of `strokes`: the finger moves `step` units a frame along each stroke."""
        body = []
        travel = 0.0
        f = self.start_frame
        lifted = f - 2
        for stroke in strokes:
            if stroke.frame is not None:
                f = max(lifted + 2, stroke.frame)
            pts = [(x, y + DY) for x, y in stroke.points]
            if len(pts) == 1:  # a tap: press and lift on the spot
                body.append("%d down %.3f %.3f" % (f, pts[0][0], pts[0][1]))
                body.append("%d up" % (f + 2))
                lifted = f + 2
                f += 30
                continue
            path = []
            for (ax, ay), (bx, by) in zip(pts, pts[1:]):
                k = max(1, int(math.ceil(math.hypot(bx - ax, by - ay) / self.step)))
                path += [(ax + (bx - ax) * i / k, ay + (by - ay) * i / k) for i in range(k)]
            path.append(pts[-1])
            travel += sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(path, path[1:]))
            body.append("%d down %.3f %.3f" % (f, path[0][0], path[0][1]))
            for p in path[1:]:
                f += 1
                body.append("%d move %.3f %.3f" % (f, p[0], p[1]))
            f += 2
            body.append("%d up" % f)
            lifted = f
            f += 60  # a second to watch the line land before the next one
        count = "one stroke" if len(strokes) == 1 else "%d strokes" % len(strokes)
        lines = ["inkfall-replay 1", "# generated by " + SOURCE,
                 "# Level %d: %s" % (self.n, self.title), what,
                 "# %s, %.2f world units of ink" % (count, travel),
                 "screen 1080 1920", "coords world"] + body
        return "\n".join(lines) + "\n", travel

    def pipes(self):
        """Each tap is fed by a pipe from the left wall, kept below the HUD."""
        out = []
        for part in self.parts:
            if part.get("include") != "Tap":
                continue
            x, y = part["position"][0], part["position"][1]
            rot = part.get("rotation", 0)
            c, s_ = math.cos(math.radians(rot)), math.sin(math.radians(rot))
            fx, fy = -0.7 * c - 0.14 * s_ + x, -0.7 * s_ + 0.14 * c + y   # the wall flange
            if rot == 0 and x < 0:
                path = [(fx + 0.1, fy), (-6.0, fy)]     # straight out of the left wall
            elif rot == 0:
                # Up to just under the HUD's strip, then along it to the left wall.
                top = max(fy, HUD_TOP - 0.35)
                path = [(fx + 0.1, fy), (fx - 0.45, fy), (fx - 0.45, top), (-6.0, top)]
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
        hud = {"GameManager": {"GameManager": {"Hint": hints, "GaugeUnits": self.gauge}}}
        if self.plant:
            hud["Plant"] = {"position": [self.plant[0], self.plant[1], 0]}
        objects.append(include("LevelHUD", overrides=hud))
        return {"name": str(self.n), "objects": objects}


def drawn_boxes(level):
    """Each piece (with the tap's pipes and the hints) and the world boxes it is drawn in, the
    level lowered as in its scene; a moving piece's box covers its whole path."""
    out = []
    for part in level.parts + level.hints:
        name = part.get("include", part.get("name"))
        out += [(name, b) for b in bounds.boxes(part, bounds.Frame(0, DY))]
    for pipe in level.pipes():
        # Pipes are laid out in the world's own units: lowered here as the scene lowers them.
        out += [("Pipe", bounds.Box(b.x0, b.y0 + DY, b.x1, b.y1 + DY)) for b in bounds.boxes(pipe)]
    return out


def check_safe_area(level):
    """Fails when any drawn part of a piece reaches into the HUD's corners."""
    top = bounds.Box(-99, HUD_TOP, 99, 99)
    buttons = bounds.Box(HUD_BUTTONS[0], HUD_BUTTONS[1], 99, 99)
    for name, box in drawn_boxes(level):
        if box.overlaps(top) or box.overlaps(buttons):
            raise SystemExit("level %s (%s): %s drawn at %s reaches under the HUD"
                             % (level.n, level.title, name, box))


def plant_spot(level):
    """A spot on the floor of the view for the plant pot where no piece is drawn, nearest the
    left corner; the level's art is never covered by it or standing on it."""
    w, h = bounds.sprite_size("plant_0")
    taken = [box for _, box in drawn_boxes(level)]
    for y in PLANT_ROWS:
        for i in range(int((PLANT_X[1] - PLANT_X[0]) / 0.1) + 1):
            x = PLANT_X[0] + 0.1 * i
            pot = bounds.Box(x - w / 2, y - h / 2, x + w / 2, y + h / 2)
            if not any(pot.overlaps(b, margin=0.1) for b in taken):
                return rnd(x), rnd(y)
    raise SystemExit("level %s (%s): no free spot for the plant" % (level.n, level.title))
