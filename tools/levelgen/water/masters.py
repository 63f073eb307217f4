"""The last water levels: conveyors, freezing blocks, coloured zones and ideas combined."""
from gen import DY, Level, rnd


def ink_zone(L, x, y, w, h):
    """A plain draw zone that covers only part of the view, so it shows: a faint ink-blue pane
    with a dashed-looking rim (plain lines draw and fall as everywhere else)."""
    hw, hh = w / 2, h / 2
    kids = [{"name": "Fill", "components": [{
        "type": "LineRenderer", "useWorldSpace": False,
        "positions": [[-hw, 0, 0], [hw, 0, 0]], "startWidth": h, "endWidth": h,
        "startColor": "#3a6fa81a", "endColor": "#3a6fa81a", "sortingOrder": -60}]},
        {"name": "Outline", "components": [{
            "type": "LineRenderer", "useWorldSpace": False,
            "positions": [[-hw, -hh, 0], [hw, -hh, 0], [hw, hh, 0], [-hw, hh, 0], [-hw, -hh, 0]],
            "startWidth": 0.05, "endWidth": 0.05, "startColor": "#3a6fa8a0",
            "endColor": "#3a6fa8a0", "numCornerVertices": 4, "sortingOrder": -59}]}]
    L.zones.append({"name": "DragArea", "position": [x, rnd(y + DY), 0],
                    "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [w, h]}],
                    "children": kids})


def levels():
    out = []

    L = Level("ice holds what touches it: freeze the slide in mid-fall")
    L.tap(-1.0, 6.6)
    L.block(-3.6, -3.6, 0.5, 4.4, cell=0.5)      # the post under the ice
    L.ice(-3.6, -1.15, 0.9, 0.5)
    L.plank(3.0, -5.0, 2.8)                      # shelf for the glass
    L.block(3.0, -6.5, 0.6, 2.6, cell=0.6)       # its post
    L.glass(3.1, -3.96)
    ink_zone(L, 0, 3.2, 10.4, 2.2)
    L.hint([(-4.2, 4.0), (-1.1, 3.1), (2.0, 2.2)])
    L.solution([(-4.2, 4.0), (2.0, 2.2)])
    L.careless([(-2.6, 3.6), (2.6, 2.6)])            # misses the ice: it falls past the glass
    L.wasteful([(-4.2, 4.0), (2.0, 2.2), (-1.1, 3.1), (2.0, 2.2)])  # the slide gone over twice
    out.append(L)

    return out
