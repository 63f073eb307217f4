"""Where a level's pieces are drawn: boxes around each picture, collider and line, walked
through includes and children as the game builds them. The HUD's safe area and the plant's
spot are judged on these, not on a piece's centre, so a wide piece cannot reach under a button."""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "..", "content")
PIXELS_PER_UNIT = 100.0

_sprites = {}
_templates = {}


def sprite_size(name):
    """A sprite's natural size in world units, from its SVG's width and height."""
    if name not in _sprites:
        size = (0.0, 0.0)
        path = os.path.join(CONTENT, "sprites", name + ".svg")
        if os.path.exists(path):
            with open(path) as f:
                head = f.read(600)
            w = re.search(r'<svg[^>]*?\bwidth="([\d.]+)', head, re.S)
            h = re.search(r'<svg[^>]*?\bheight="([\d.]+)', head, re.S)
            if w and h:
                size = (float(w.group(1)) / PIXELS_PER_UNIT, float(h.group(1)) / PIXELS_PER_UNIT)
        _sprites[name] = size
    return _sprites[name]


def template(name):
    if name not in _templates:
        with open(os.path.join(CONTENT, "templates", name + ".json")) as f:
            _templates[name] = json.load(f)
    return _templates[name]


class Box:
    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    def overlaps(self, other, margin=0.0):
        return (self.x0 < other.x1 + margin and other.x0 < self.x1 + margin and
                self.y0 < other.y1 + margin and other.y0 < self.y1 + margin)

    def __repr__(self):
        return "(%.2f, %.2f)-(%.2f, %.2f)" % (self.x0, self.y0, self.x1, self.y1)


class Frame:
    """An object's place in the world: position, rotation (degrees) and scale, composed."""

    def __init__(self, x=0.0, y=0.0, rot=0.0, sx=1.0, sy=1.0):
        self.x, self.y, self.rot, self.sx, self.sy = x, y, rot, sx, sy

    def child(self, pos, rot, scale):
        px, py = pos[0] * self.sx, pos[1] * self.sy
        c, s = math.cos(math.radians(self.rot)), math.sin(math.radians(self.rot))
        return Frame(self.x + c * px - s * py, self.y + s * px + c * py, self.rot + rot,
                     self.sx * scale[0], self.sy * scale[1])

    def point(self, x, y):
        return self.child((x, y), 0, (1, 1))

    def rect(self, cx, cy, w, h):
        """The world box around a w x h rectangle centred at (cx, cy) in this frame."""
        pts = [self.point(cx + dx * w / 2, cy + dy * h / 2) for dx in (-1, 1) for dy in (-1, 1)]
        return Box(min(p.x for p in pts), min(p.y for p in pts),
                   max(p.x for p in pts), max(p.y for p in pts))


def _scale(obj):
    s = obj.get("scale", [1, 1])
    return (s[0], s[1] if len(s) > 1 else s[0])


def _merge(comps, over):
    """A template's components with an include's per-type overrides laid over them."""
    out = []
    for c in comps:
        c = dict(c)
        c.update(over.get(c["type"], {}))
        out.append(c)
    return out


def _sweep(box, comps):
    """Widen a moving piece's box by the reach of its movers."""
    for c in comps:
        if c["type"] == "TrignometricMovement":
            dx, dy = abs(c["Distance"][0]), abs(c["Distance"][1])
            box = Box(box.x0 - dx, box.y0 - dy, box.x1 + dx, box.y1 + dy)
        elif c["type"] == "TrignometricRotation":
            cx, cy = (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2
            r = math.hypot(box.x1 - box.x0, box.y1 - box.y0) / 2
            box = Box(cx - r, cy - r, cx + r, cy + r)
    return box


def _component_boxes(frame, comps):
    out = []
    for c in comps:
        kind = c["type"]
        if kind == "SpriteRenderer" and c.get("sprite"):
            w, h = sprite_size(c["sprite"])
            if w and h:
                out.append(frame.rect(0, 0, w, h))
        elif kind == "BoxCollider2D" and not c.get("isTrigger"):
            off = c.get("offset", [0, 0])
            out.append(frame.rect(off[0], off[1], c["size"][0], c["size"][1]))
        elif kind == "CircleCollider2D" and not c.get("isTrigger"):
            r = c.get("radius", 0.5)
            out.append(frame.rect(0, 0, 2 * r, 2 * r))
        elif kind == "LineRenderer" and c.get("positions"):
            width = max(c.get("startWidth", 0.1), c.get("endWidth", 0.1))
            local = c.get("useWorldSpace", True) is False
            for px, py, *_ in c["positions"]:
                p = frame.point(px, py) if local else Frame(px, py)
                out.append(Box(p.x - width / 2, p.y - width / 2, p.x + width / 2, p.y + width / 2))
    return out


def boxes(obj, parent=None, overrides=None, path=""):
    """Every drawn or solid box of an object entry and its children, in world units."""
    parent = parent or Frame()
    overrides = overrides or {}
    comps = list(obj.get("components", []))
    kids = list(obj.get("children", []))
    here_over = dict(overrides.get(path or ".", {}))
    if "include" in obj:
        t = template(obj["include"])
        comps = list(t.get("components", [])) + comps
        kids = list(t.get("children", [])) + kids
        # The include's own overrides reach into the copy; the outer file's win.
        inner = dict(obj.get("overrides", {}))
        inner.update(overrides)
        overrides, here_over = inner, dict(inner.get(".", {}))
        path = ""
    frame = parent.child(obj.get("position", [0, 0]), obj.get("rotation", 0), _scale(obj))
    comps = _merge(comps, {k: v for k, v in here_over.items() if isinstance(v, dict)})
    own = _component_boxes(frame, comps)
    for kid in kids:
        kid_path = (path + "/" if path else "") + kid.get("name", "")
        own += boxes(kid, frame, overrides, kid_path)
    return [_sweep(b, comps) for b in own]


def union(bs):
    return Box(min(b.x0 for b in bs), min(b.y0 for b in bs),
               max(b.x1 for b in bs), max(b.y1 for b in bs)) if bs else None
