"""The last water levels: conveyors, freezing blocks, coloured zones and ideas combined."""
import math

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


SLIDE_BELT = 45000.0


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

    L = Level("the belt carries the line: let it cover the hot plate")
    yf = -1.5                                    # the floor's top at the middle
    tilt = 4.0                                   # the floor falls to the left, to the glass

    def on_floor(x, y):
        c, s_ = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))
        return rnd(x * c - (y - yf) * s_), rnd(yf + x * s_ + (y - yf) * c)

    L.tap(-0.4, 3.2)
    L.hot(*on_floor(-1.15, yf - 0.16), length=4.3, rot=tilt)
    L.block(*on_floor(-1.15, yf - 0.57), 4.3, 0.5, rot=tilt)       # the stone under the plate
    # The curb stops a line, and water on the line runs over it.
    L.block(*on_floor(-3.45, yf - 0.335), 0.3, 0.97, rot=tilt, cell=0.3)
    L.block(*on_floor(2.85, yf - 0.41), 3.7, 0.82, rot=tilt)        # the belt's bed
    L.block(*on_floor(4.95, yf + 0.29), 0.5, 2.2, rot=tilt, cell=0.5)  # its end wall
    belt = L.conveyor("left", *on_floor(2.85, yf + 0.4), 3.6, rot=tilt)
    # A slide's worth of ink weighs far more than a dog's biscuit line: the belt pulls harder.
    belt["components"][2]["LeftSpeed"] = SLIDE_BELT
    L.plank(-4.3, -4.8, 1.8)                     # shelf for the glass, below the curb
    L.block(-4.3, -6.0, 0.5, 2.0, cell=0.5)
    L.glass(-4.3, -3.76)
    L.block(-5.05, -1.8, 0.7, 1.6, cell=0.7)     # a ledge off the wall turns the jet into the glass
    ink_zone(L, 2.85, yf + 1.55, 3.7, 2.0)
    L.hint([(1.1, yf + 1.3), (4.55, yf + 1.3)])
    L.solution([(1.1, yf + 1.3), (4.55, yf + 1.3)])
    L.careless([(2.2, yf + 1.3), (4.5, yf + 1.3)])   # too short to reach the curb from the tap
    L.wasteful([(1.1, yf + 1.3), (4.55, yf + 1.3), (1.1, yf + 1.3), (4.55, yf + 1.3)])
    out.append(L)

    L = Level("two taps, one glass: one slide must gather both streams")
    # Each tap alone pours too little to fill the glass.
    L.tap(-2.2, 5.0, pour=0.42)
    L.tap(1.0, 5.0, pour=0.42)
    L.block(-3.2, -1.4, 1.0, 1.2)                # post under the slide's top
    L.plank(3.6, -5.15, 2.2)                     # shelf for the glass
    L.block(2.75, -4.0, 0.5, 1.9, cell=0.5)      # the glass's wall holds the slide's foot
    L.block(4.55, -3.8, 0.4, 2.5, cell=0.4)      # the wall behind the glass stops the splash
    L.glass(3.7, -4.11)
    L.zone()
    L.hint([(-2.75, -0.62), (0.1, -1.72), (2.9, -2.8)])
    L.solution([(-2.75, -0.62), (2.9, -2.8)])
    L.careless([(-0.2, -1.6), (2.9, -2.8)])          # under the near tap only
    L.wasteful([(-2.75, -0.62), (2.9, -2.8), (-0.6, -1.45), (2.9, -2.8)])  # gone over twice
    out.append(L)

    return out
