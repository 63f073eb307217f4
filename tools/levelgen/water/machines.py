"""Water levels with moving parts: obstacles that move and turn, levers, walls that must stand
and lines drawn in order."""
from levelgen import Level, rnd


# The chapter these levels make, as the level grid names it.
CHAPTER = "Moving parts"


def rail(L, points, width=0.12):
    """The track a moving piece runs along, drawn behind it so its path reads at a glance."""
    L.parts.append({"name": "Rail", "components": [{
        "type": "LineRenderer", "useWorldSpace": False,
        "positions": [[rnd(x), rnd(y), 0] for x, y in points],
        "startWidth": width, "endWidth": width, "startColor": "#4f5862", "endColor": "#4f5862",
        "numCapVertices": 4, "sortingOrder": 1}], "position": [0, 0, 0]})


def slider(L, x, y, w, h, distance, speed):
    """A stone block slid to and fro along x by the periodic mover."""
    b = L.block(x, y, w, h, name="Slider", cell=0.7)
    b["components"].insert(0, {"type": "Rigidbody2D", "bodyType": "Kinematic"})
    b["components"].append({"type": "TrignometricMovement", "Distance": [distance, 0, 0],
                            "MovementFrequency": [speed, 0, 0]})
    return b


def paddle(L, x, y, length, swing, speed, angle=0.0):
    """A plank turned to and fro about its middle by the periodic rotator, on a stone hub."""
    p = L.plank(x, y, length, rot=angle)
    p["name"] = "Paddle"
    p["components"].insert(0, {"type": "Rigidbody2D", "bodyType": "Kinematic"})
    p["components"].append({"type": "TrignometricRotation", "AngleLimit": [0, 0, swing],
                            "RotationFrequency": [0, 0, speed]})
    p["children"].append({"name": "Hub", "scale": [0.5, 0.5], "components": [
        {"type": "SpriteRenderer", "sprite": "stone_block", "sortingOrder": 3}]})
    return p


def carriage_tap(L, x, y, distance, speed, length=1.2):
    """A tap slid to and fro along x by the periodic mover, hung under a small wooden
    carriage on its rail: the stream sweeps the whole run. It hangs from the rail, so it
    gets no pipe from the wall."""
    rail(L, [(x - distance - 0.2, y + 0.55), (x + distance + 0.2, y + 0.55)])
    tap = L.tap(x, y)
    L.parts.remove(tap)
    L.parts[-1]["children"] = [tap]
    tap["components"] = [{"type": "TrignometricMovement", "Distance": [distance, 0, 0],
                          "MovementFrequency": [speed, 0, 0]}]
    tap["children"] = [{"name": "Carriage", "position": [0, 0.55, 0],
                        "scale": [rnd(length / 4.0), 1.0], "components": [
                            {"type": "SpriteRenderer", "sprite": "wood_plank", "sortingOrder": 6}]}]
    return tap


def small_zone(L, x, y, w, h):
    """A draw zone that shows where it is: a tinted box with an outline (x, y as laid out)."""
    L.tinted_zone(x, y, w, h, "#3a9ad91c", "#3a9ad9aa")


SWEEP = 2.2


def levels():
    out = []

    L = Level("a sliding block: keep the slide above its path")
    L.tap(-3.0, 3.9)
    L.block(-4.3, 0.5, 1.0, 0.8)                 # ledge under the slide's top
    rail(L, [(-4.6, -1.9), (1.2, -1.9)])
    slider(L, -1.7, -1.5, 1.8, 0.7, 2.0, 1.7)
    L.block(1.85, -4.6, 0.7, 6.6, cell=0.7)      # pillar beside the glass
    L.plank(3.2, -3.4, 2.4)                      # shelf for the glass
    L.glass(3.0, -2.36)
    L.plank(-1.7, -7.9, 7.4)                     # floor under the block's path
    L.zone()
    L.hint([(-4.4, 1.3), (-1.2, 0.05), (1.95, -0.85)])
    L.solution([(-4.4, 1.3), (1.95, -0.85)])
    L.careless([(-4.4, 1.3), (0.6, -2.6), (2.1, -2.9)])  # down at the glass, across the block's path
    L.wasteful([(-4.4, 1.3), (1.95, -0.85), (-1.2, 0.05), (1.95, -0.85)])
    out.append(L)

    L = Level("a turning paddle: pass the water under its reach")
    L.tap(2.6, 5.6)
    L.block(4.1, 1.6, 0.8, 0.6)                  # ledge under the slide's top
    paddle(L, -0.4, 0.4, 3.2, 50, 1.4)
    L.plank(-3.3, -5.0, 2.6)
    L.block(-2.3, -3.85, 0.6, 1.9, cell=0.6)     # post beside the glass
    L.glass(-3.4, -3.96)
    L.zone()
    L.hint([(4.3, 3.4), (1.4, -1.6), (-2.2, -2.6)])
    L.solution([(4.3, 3.4), (1.4, -1.6), (-2.2, -2.6)])
    L.careless([(4.3, 3.4), (-2.2, -2.6)])           # straight through the paddle's reach
    L.wasteful([(4.3, 3.4), (1.4, -1.6), (-2.2, -2.6), (0.2, -1.9), (-2.2, -2.6)])
    out.append(L)

    L = Level("a lever on a stone point: the longer arm goes down")
    L.tap(0.6, 5.4)
    L.block(0.0, -0.4, 0.3, 2.4, cell=0.3)       # the point the line rocks on
    L.block(0.0, -3.2, 1.2, 3.2, cell=0.6)       # its footing
    L.block(-2.5, -1.3, 0.6, 0.8)                # stop for the left arm, beside the glass
    L.block(-2.5, -3.0, 0.6, 2.6, cell=0.6)
    L.block(2.5, -1.3, 0.6, 0.8)                 # stop for the right arm
    L.plank(-3.6, -3.14, 2.0)
    L.glass(-3.5, -2.1)
    L.zone()
    L.hint([(-3.3, 1.3), (-1.0, 1.3), (1.3, 1.3)])
    L.solution([(-3.3, 1.3), (1.3, 1.3)])
    L.careless([(-1.3, 1.3), (3.3, 1.3)])            # the longer arm on the wrong side
    L.wasteful([(-3.3, 1.3), (1.3, 1.3), (-3.3, 1.3), (1.3, 1.3)])
    out.append(L)

    L = Level("a tap on a carriage: catch its whole sweep")
    carriage_tap(L, -0.4, 5.65, 2.6, SWEEP)
    L.block(-4.1, 3.0, 0.6, 0.5)                 # ledge under the slide's high end
    L.block(-4.55, 3.4, 0.3, 0.9, cell=0.3)      # and its stop, so the slide cannot creep
    L.block(2.8, 0.2, 0.5, 1.0)                  # post under its low end
    L.plank(4.0, -1.9, 1.8)                      # shelf for the glass
    L.glass(3.9, -0.84)
    L.block(5.0, -0.6, 0.4, 2.2, cell=0.4)       # back wall behind the glass
    L.block(2.8, -2.9, 0.5, 2.6, cell=0.5)       # the post's footing under the shelf
    L.zone()
    slide = [(-4.2, 3.6), (3.0, 1.0)]
    L.hint(slide)
    L.solution(slide)
    L.careless([(-0.8, 2.4), (3.0, 1.0)])            # only under the tap as it stands now
    L.wasteful(slide + slide[::-1])
    out.append(L)

    L = Level("a wall that must stand: lean it on the stone, above the jet")
    L.tap(-2.2, 4.6, rot=90)                     # the jet crosses high over the post
    L.plank(-2.5, -5.0, 2.6)                     # shelf for the glass
    L.glass(-2.6, -3.96)
    L.plank(-3.3, -1.9, 2.8, rot=8)              # a roof over the glass: only the chute reaches it
    L.block(-0.9, -4.0, 0.6, 1.6, cell=0.6)      # stone under the chute
    L.plank(-0.75, -2.95, 2.4, rot=10)           # chute from the post into the glass
    L.block(0.9, -1.9, 0.8, 5.8, cell=0.8)       # the post to lean on
    small_zone(L, -1.8, 0.55, 4.6, 6.9)
    wall = [(-0.6, -2.2), (0.4, 3.7)]
    L.hint(wall)
    L.solution(wall)
    L.careless([(-0.9, -2.3), (0.35, 1.4)])          # leaned on the post but short: the jet flies over
    L.wasteful(wall + wall[::-1])
    out.append(L)

    L = Level("a line held by two stones: under the one, over the other, out over the gap")
    L.tap(-3.0, 6.4)
    L.block(-4.6, 4.1, 1.6, 1.4)                 # the stone the short arm goes under
    L.block(-2.4, 0.2, 0.3, 4.4, cell=0.3)       # the point the line rests on
    L.block(-2.4, -3.0, 1.2, 2.0, cell=0.6)      # its footing
    L.plank(3.6, -1.6, 2.4)                      # shelf for the glass, far out over the gap
    L.block(4.9, -0.9, 0.4, 2.4, cell=0.4)       # the wall behind the glass stops the splash
    L.glass(3.4, -0.56)
    small_zone(L, -1.65, -0.1, 7.5, 17.4)        # ink stops short of the glass
    arm = [(-5.0, 3.3), (1.9, 1.6)]
    L.hint(arm)
    L.solution(arm)
    L.careless([(-3.4, 2.9), (1.9, 1.6)])            # only over the point: the long arm tips it off
    L.wasteful(arm + arm[::-1])
    out.append(L)

    L = Level("two lines in order: the lower slide first, the upper one rests on it")
    L.tap(-3.8, 5.6)
    L.block(-4.95, 4.75, 0.3, 1.0, cell=0.3)     # back stop: the water runs one way
    L.plank(-1.2, 4.2, 7.2, rot=-3)              # the long run that holds the water back
    L.block(4.4, 1.2, 0.6, 0.5)                  # ledge for the upper slide
    L.block(0.6, -0.6, 0.6, 0.6)                 # a beam: no one straight line gets past
    L.block(1.2, -1.95, 0.4, 0.4)                # peg for the lower slide
    L.block(-2.3, -4.1, 0.6, 1.8, cell=0.6)      # post beside the glass
    L.plank(-3.3, -5.2, 2.6)
    L.glass(-3.3, -4.16)
    L.zone()
    lower = [(1.2, -1.45), (-2.4, -2.9)]
    upper = [(4.4, 1.9), (0.6, -1.4)]
    L.hint(lower)
    L.hint(upper)
    L.solution(lower, upper)
    L.careless(upper, lower)                         # the upper one first: it has nothing to rest on
    L.wasteful(lower + lower[::-1], upper)
    out.append(L)

    return out
