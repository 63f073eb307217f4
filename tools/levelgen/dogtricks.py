"""The later dog levels, in the middle of the pack: the food is guided, stopped, frozen, carried
or timed, with the zones, belts, lifts, ice and moving planks the water levels brought in. gen.py
writes them after the first dog levels.
"""
from levelgen import NOBODY, DogLevel, rnd


# The chapter these levels make, as the level grid names it.
CHAPTER = "Dog tricks"


def pusher(L, x, y, length, slide):
    """A sliding plank with a lip at its left end: going right the lip pushes a line along; going
    left the plank slides out from under it (a moving plank does not drag what lies on it)."""
    p = L.mover(x, y, length, slide=slide)
    p["children"].append({"name": "Lip", "position": [rnd(0.1 - length / 2), 0.4, 0],
                          "components": [{"type": "BoxCollider2D", "size": [0.2, 0.6]}],
                          "children": [{"name": "Wood", "rotation": 90, "scale": [0.15, 0.5],
                                        "components": [{"type": "SpriteRenderer",
                                                        "sprite": "wood_plank",
                                                        "sortingOrder": 2}]}]})
    return p


# ==================================================================== the levels
def levels():
    out = []

    L = DogLevel("green lines fall through the black band, unless a black line came first", 1)
    L.block(1.4, -3.6, 5.4, 0.6)                # a roof over the dog: food dropped on it stays there
    L.block(-1.4, -4.6, 6.6, 0.5, rot=-25)      # the slide that runs under the roof to the dog
    L.plank(2.9, -7.0, 2.6)
    L.dog(2.6, -6.05, tag="Untagged")           # any untagged line will do
    L.dzone("green", -0.5, 4.0, 8.0, 2.6)
    L.dzone("black", 0, -0.6, 10.4, 2.0)
    L.hint([(-3.0, 3.4), (-2.2, 3.4)])
    L.draw([(-3.0, 3.4), (-2.2, 3.4)])
    # Black first: it freezes in the band, and so does every green line after it.
    L.careless([(-3.2, -0.6), (-2.0, -0.6)])
    L.careless([(-3.0, 3.4), (-2.2, 3.4)])
    out.append(L)

    L = DogLevel("the lift pushes the line up for ever: pin a roof that leads it to the dog", 1)
    # The shaft stands left of the HUD's buttons, its top under the black zone.
    L.block(0.85, -3.0, 0.3, 8.0, cell=0.5)     # the shaft walls
    L.block(3.15, -3.0, 0.3, 8.0, cell=0.5)
    L.block(2.0, -7.3, 2.6, 0.6)
    L.conveyor("up", 2.0, -4.0, 5.0)
    L.dog(0.0, 6.6)                             # off the shaft's line: food pushed straight up misses
    L.dzone("plain", 2.0, 1.85, 2.0, 1.1)
    L.dzone("black", 1.6, 4.0, 3.6, 2.8)
    L.hint([(3.2, 2.75), (0.6, 5.25)])
    L.hint([(1.6, 1.8), (2.4, 1.8)])
    L.draw([(3.2, 2.75), (0.6, 5.25)])
    L.draw([(1.6, 1.8), (2.4, 1.8)])
    L.careless([(1.6, 1.8), (2.4, 1.8)])       # pushed straight up, past the dog
    # Food first, a wide one, then the roof it wanted and another line of food.
    L.wasteful([(1.2, 1.8), (2.8, 1.8)])
    L.wasteful([(3.2, 2.75), (0.6, 5.25)])
    L.wasteful([(1.6, 1.8), (2.4, 1.8)])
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
    rider = L.mover(0, -6.2, 2.4, slide=(3.2, 1.2))   # high enough for the plant under its path
    L.parts.remove(rider)
    dog = L.dog(0, 0.95)
    L.parts.remove(dog)
    rider["children"].append(dog)
    L.parts.append(rider)
    # The rail the plank runs along, so the ride reads before it starts.
    L.parts.insert(0, {"name": "Rail", "position": [0, -6.55, 0], "components": [{
        "type": "LineRenderer", "useWorldSpace": False,
        "positions": [[-4.5, 0, 0], [4.5, 0, 0]], "startWidth": 0.12, "endWidth": 0.12,
        "startColor": "#4f5862", "endColor": "#4f5862", "numCapVertices": 6,
        "sortingOrder": 1}]})
    L.block(-3.0, -1.0, 4.6, 0.6)               # a narrow gap: only a short line drops through
    L.block(3.0, -1.0, 4.6, 0.6)
    L.dzone("plain", 0, 2.6, 9.6, 4.2)
    L.hint([(-0.4, 1.0), (0.4, 1.0)])
    L.draw([(-0.4, 1.0), (0.4, 1.0)], frame=62)
    L.careless([(-0.4, 1.0), (0.4, 1.0)], frame=20)
    out.append(L)

    L = DogLevel("the plank pushes the food along, then slides out from under it", 1)
    pusher(L, -1.6, -0.6, 2.0, slide=(-2.2, 0.6))   # it starts leftwards
    L.block(-0.6, -2.4, 0.3, 2.4, cell=0.3)     # the wall between the pit and the dog
    L.block(-3.0, -3.9, 4.8, 0.6)               # the pit's floor
    L.plank(1.2, -4.2, 2.6)
    L.dog(0.8, -3.25)
    L.dzone("plain", -1.6, 2.6, 2.2, 2.6)
    L.hint([(-2.0, 1.8), (-1.2, 1.8)])
    L.draw([(-2.0, 1.8), (-1.2, 1.8)], frame=260)
    L.careless([(-2.0, 1.8), (-1.2, 1.8)], frame=20)   # dropped at once: the plank is away
    out.append(L)

    L = DogLevel("the see-saw tips both ways: drop the food as it leans to the dog", 1)
    # Slow, and leaning to the pit for its first 4.5 s: a line drawn at once, and another one a
    # moment later, both slide off to the left.
    L.mover(-1.0, -0.2, 3.0, swing=35, speed=0.55)
    L.block(-1.0, -2.1, 0.3, 3.0, cell=0.3)     # the post it turns on
    L.block(-3.2, -3.9, 4.4, 0.6)               # the pit on its left
    L.plank(1.3, -3.65, 2.6)
    L.dog(1.3, -2.7)
    L.dzone("plain", -1.6, 2.4, 2.0, 2.0)
    L.hint([(-2.0, 1.8), (-1.2, 1.8)])
    L.draw([(-2.0, 1.8), (-1.2, 1.8)], frame=330)
    L.careless([(-2.0, 1.8), (-1.2, 1.8)], frame=20)
    out.append(L)

    L = DogLevel("the belt runs off the edge: pin a stop at the mat's end first", 1)
    L.block(0.0, -3.0, 9.0, 0.8)                # the floor the belt runs on, open at its left end
    L.conveyor("left", 1.6, -2.2, 5.0)
    L.mat(-3.3, -2.35)
    L.plank(-4.1, 1.2, 1.8)                     # the dog watches from a shelf
    L.dog(-4.1, 2.15, tag=NOBODY)
    L.dzone("plain", 2.4, 3.2, 4.8, 3.6)
    L.dzone("black", -3.3, -1.35, 2.4, 2.5)
    L.hint([(-4.25, -0.9), (-4.25, -2.5)])
    L.hint([(2.2, 2.0), (3.2, 2.0)])
    L.draw([(-4.25, -0.9), (-4.25, -2.5)])
    L.draw([(2.2, 2.0), (3.2, 2.0)])
    L.careless([(2.2, 2.0), (3.2, 2.0)])       # without the stop the line rides off the edge
    # A tall stop and a longer line: both work, with ink to spare.
    L.wasteful([(-4.25, -0.2), (-4.25, -2.5)])
    L.wasteful([(2.0, 2.0), (3.5, 2.0)])
    out.append(L)

    L = DogLevel("two dogs under one gap: feed the near one before pinning the ramp", 2)
    L.block(-2.9, -1.0, 3.8, 0.6)               # the shelves; the gap is over the near dog
    L.block(2.4, -1.0, 4.8, 0.6)
    L.plank(-0.5, -7.0, 2.0)
    L.dog(-0.5, -6.05)
    L.plank(3.0, -7.0, 2.4)
    L.dog(3.0, -6.05)                           # the far dog, under the shelf
    L.block(1.3, -5.9, 0.4, 2.6, cell=0.4)      # a low wall: a long line leaning over from the near dog stops on it
    L.dzone("plain", 0, 1.8, 9.6, 3.0)
    L.dzone("black", 0.5, -3.05, 4.0, 2.9)
    L.hint([(-0.9, 1.0), (-0.1, 1.0)])
    L.hint([(-0.9, -2.0), (2.4, -4.4)])
    L.hint([(-0.9, 1.0), (-0.1, 1.0)])
    L.draw([(-0.9, 1.0), (-0.1, 1.0)])
    L.draw([(-0.9, -2.0), (2.4, -4.4)])
    L.draw([(-0.9, 1.0), (-0.1, 1.0)])
    # The ramp first: it turns both lines to the far dog.
    L.careless([(-0.9, -2.0), (2.4, -4.4)])
    L.careless([(-0.9, 1.0), (-0.1, 1.0)])
    L.careless([(-0.9, 1.0), (-0.1, 1.0)])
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
    L.wasteful([(-3.9, 2.6), (-3.3, 2.6)])
    L.wasteful([(-0.3, 0.0), (3.0, -3.3), (-0.2, -0.2)])   # the pinned ramp gone over
    L.wasteful([(0.3, 3.2), (1.1, 3.2)])
    out.append(L)

    return out
