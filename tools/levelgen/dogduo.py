"""The two-dog levels, late in the pack: lines that get in each other's way, one line that serves
both dogs, the order lines are drawn in, and timing (a moving dog, a see-saw, a lift). Built from
the same pieces as the first dog levels (dogs.py); gen.py writes them.
"""
import math

from levelgen import DogLevel


# The chapter these levels make, as the level grid names it.
CHAPTER = "Two dogs"


def levels():
    out = []

    L = DogLevel("one pinned roof sends the food both ways", 2)
    L.block(-5.1, -4.6, 0.5, 4.4)               # the walls the food runs into, over the dogs
    L.block(5.1, -4.6, 0.5, 4.4)
    L.plank(-4.0, -6.55, 2.0)
    L.dog(-4.0, -5.6)
    L.plank(4.0, -6.55, 2.0)
    L.dog(4.0, -5.6)
    L.dzone("plain", 0, 3.2, 2.4, 2.0)
    L.dzone("black", 0, -0.2, 6.0, 3.2)
    L.hint([(-2.7, -1.5), (0.0, 0.9), (2.7, -1.5)])
    L.hint([(-1.0, 2.8), (-0.3, 2.8)])
    L.hint([(0.3, 2.8), (1.0, 2.8)])
    L.draw([(-2.7, -1.5), (0.0, 0.9), (2.7, -1.5)])
    L.draw([(-1.0, 2.8), (-0.3, 2.8)])
    L.draw([(0.3, 2.8), (1.0, 2.8)])
    # One straight ramp: both lines of food run down it to the same dog.
    L.careless([(0.9, 1.3), (-2.7, -1.5)])
    L.careless([(-1.0, 2.8), (-0.3, 2.8)])
    L.careless([(0.3, 2.8), (1.0, 2.8)])
    out.append(L)

    L = DogLevel("the plank that carries one dog shades the other: drop one line as it passes, "
                 "one while it is away", 2)
    L.block(-3.0, 1.0, 4.8, 0.6)                # the shelves; one gap over both dogs
    L.block(3.0, 1.0, 4.8, 0.6)
    rider = L.mover(0, -2.5, 2.4, slide=(3.2, 0.9))
    L.parts.remove(rider)
    dog = L.dog(0, 0.95)
    L.parts.remove(dog)
    rider["children"].append(dog)
    L.parts.append(rider)
    rail(L, -2.85)
    L.plank(0, -6.95, 2.4)
    L.dog(0, -6.0)                              # the dog below the ride
    L.dzone("plain", 0, 3.4, 9.6, 3.6)
    L.hint([(-0.4, 2.6), (0.4, 2.6)])
    L.hint([(-0.4, 2.6), (0.4, 2.6)])
    # The first line falls while the plank is away; the second meets the dog at the gap.
    L.draw([(-0.4, 2.6), (0.4, 2.6)])
    L.draw([(-0.4, 2.6), (0.4, 2.6)], frame=146)
    L.careless([(-0.4, 2.6), (0.4, 2.6)])      # one after the other: both fall past the plank
    L.careless([(-0.4, 2.6), (0.4, 2.6)])
    out.append(L)

    L = DogLevel("the see-saw tips the food left, then right: one line each way", 2)
    L.block(-3.0, 2.0, 4.8, 0.6)                # the shelves; one gap over the see-saw
    L.block(3.0, 2.0, 4.8, 0.6)
    L.mover(0, -0.6, 3.0, swing=48.0, speed=0.8)
    L.block(0, -3.3, 0.4, 3.0, cell=0.4)        # food cannot cross under the see-saw
    L.block(-2.1, -3.0, 2.9, 0.4, rot=44)       # a slide down to each dog, away from the middle
    L.block(2.1, -3.0, 2.9, 0.4, rot=-44)
    L.plank(-4.2, -5.2, 1.6)
    L.dog(-4.2, -4.25)
    L.plank(4.2, -5.2, 1.6)
    L.dog(4.2, -4.25)
    L.block(-5.15, -3.6, 0.3, 3.0, cell=0.3)
    L.block(5.15, -3.6, 0.3, 3.0, cell=0.3)
    L.dzone("plain", -0.5, 4.0, 7.4, 2.8)
    L.hint([(-0.4, 3.4), (0.4, 3.4)])
    L.draw([(-0.4, 3.4), (0.4, 3.4)])
    L.draw([(-0.4, 3.4), (0.4, 3.4)], frame=280)
    L.careless([(-0.4, 3.4), (0.4, 3.4)])      # one after the other: the see-saw tips both one way
    L.careless([(-0.4, 3.4), (0.4, 3.4)])
    out.append(L)

    L = DogLevel("the line that feeds the dog beside the gap freezes across it: feed the one below "
                 "first", 2)
    L.plank(-0.4, -4.95, 2.4)
    L.dog(-0.4, -4.0)                           # below the gap
    L.block(-3.45, 0.0, 3.5, 0.6)               # the floor with the gap, icy on both edges
    L.ice(-1.45, 0.0, 0.5, 0.6)
    L.ice(0.65, 0.0, 0.5, 0.6)
    L.block(2.8, 0.0, 3.8, 0.6)
    L.dog(1.3, 1.05)                            # beside the gap, under a roof
    L.block(2.05, 2.25, 2.2, 0.3)
    L.block(3.0, 1.3, 0.3, 1.6, cell=0.4)
    L.dzone("plain", -1.6, 3.7, 6.4, 2.4)
    L.hint([(-0.7, 3.0), (-0.1, 3.0)])
    L.hint([(-1.5, 3.0), (0.7, 3.0)])
    L.draw([(-0.7, 3.0), (-0.1, 3.0)])
    L.draw([(-1.5, 3.0), (0.7, 3.0)])
    # The dog beside the gap first: its line closes the gap.
    L.careless([(-1.5, 3.0), (0.7, 3.0)])
    L.careless([(-0.7, 3.6), (-0.1, 3.6)])
    out.append(L)

    L = DogLevel("a line over the pit freezes on the ice: the dog below eats, the next line "
                 "crosses", 2)
    # Everything leans along one slope, 40 degrees down to the right.
    slope(L, -3.4, -1.3, 0.5, 0.5)              # the pit's left rim
    L.block(-2.05, -1.2, 0.7, 4.0, cell=0.7)
    # An icy ledge on the right rim, a little proud of the slope: a line sliding by touches it.
    x, y = along(0.9, 1.2, 0.55, lift=0.06)
    L.ice(round(x, 3), round(y, 3), 0.39, 0.55, rot=-40)
    slope(L, 1.2, 3.1, 0.4, 0.4)                # the far dog's slide
    L.block(-0.2, -2.53, 1.0, 2.2)              # the near dog's pillar, down in the pit
    L.dog(-0.2, -0.48)
    L.block(2.85, -0.3, 2.9, 0.4)               # the slide's roof: food gets there only along it
    L.block(4.45, -2.3, 0.4, 4.4)
    L.block(3.4, -4.3, 2.4, 0.4)
    L.dog(3.7, -3.35)
    L.dzone("plain", -1.6, 2.0, 5.7, 4.8)
    L.hint([(-2.0, 2.18), (0.8, -0.17)])
    L.hint([(-0.8, 3.0), (-0.2, 3.0)])
    L.draw([(-2.0, 2.18), (0.8, -0.17)])
    L.draw([(-0.8, 3.0), (-0.2, 3.0)])
    # A short line for each dog: both fall into the pit.
    L.careless([(-0.5, 2.0), (0.1, 2.0)])
    L.careless([(-0.5, 3.0), (0.1, 3.0)])
    # A longer bridge and a longer line for the far dog.
    L.wasteful([(-3.0, 3.02), (0.8, -0.17)])
    L.wasteful([(-1.3, 3.4), (0.3, 3.4)])
    out.append(L)

    L = DogLevel("the lift sends each line to the first roof above it: pin the next roof lower, "
                 "after its line", 2)
    L.block(-0.75, -2.7, 0.3, 6.6, cell=0.55)   # the lift's shaft
    L.block(0.75, -2.7, 0.3, 6.6, cell=0.55)
    L.block(0, -6.3, 1.8, 0.6)
    L.conveyor("up", 0, -3.3, 5.0)
    L.plank(-3.1, 4.55, 1.4)
    L.dog(-2.65, 5.5)                           # where a roof leads the line, to the left
    L.plank(3.0, 3.13, 1.2)
    L.dog(2.62, 4.08)                           # and to the right
    L.dzone("plain", 0, -0.15, 1.1, 1.0)
    L.dzone("black", 0, 2.95, 5.2, 4.1)
    L.hint([(-2.0, 4.9), (0.6, 2.6)])
    L.hint([(-0.3, -0.2), (0.3, -0.2)])
    L.hint([(-0.7, 1.1), (1.95, 3.48)])
    L.hint([(-0.3, -0.2), (0.3, -0.2)])
    L.draw([(-2.0, 4.9), (0.6, 2.6)])
    L.draw([(-0.3, -0.2), (0.3, -0.2)])
    L.draw([(-0.7, 1.1), (1.95, 3.48)], frame=260)
    L.draw([(-0.3, -0.2), (0.3, -0.2)])
    # Both roofs first: the lower one sends both lines the same way.
    L.careless([(-2.0, 4.9), (0.6, 2.6)])
    L.careless([(-0.7, 1.1), (1.95, 3.48)])
    L.careless([(-0.3, -0.2), (0.3, -0.2)])
    L.careless([(-0.3, -0.2), (0.3, -0.2)])
    # The same plan, each roof gone over again to make it thicker.
    L.wasteful([(-2.0, 4.9), (0.6, 2.6), (-1.9, 4.72)])
    L.wasteful([(-0.3, -0.2), (0.3, -0.2)])
    L.wasteful([(-0.7, 1.1), (1.95, 3.48), (-0.55, 0.98)], frame=260)
    L.wasteful([(-0.3, -0.2), (0.3, -0.2)])
    out.append(L)

    return out


# The pit level's slope, 40 degrees down to the right through the origin: steep enough that a line
# slides down it.
SLOPE = math.radians(40)


def along(x0, x1, h, lift=0.0):
    """The centre of a block lying on the slope from x0 to x1, `h` thick, its top `lift` above
    the slope."""
    x, y = (x0 + x1) / 2, -math.tan(SLOPE) * (x0 + x1) / 2
    down = h / 2 - lift
    return x - math.sin(SLOPE) * down, y - math.cos(SLOPE) * down


def slope(level, x0, x1, h, cell):
    """A stone strip under the slope from x0 to x1."""
    w = (x1 - x0) / math.cos(SLOPE)
    x, y = along(x0, x1, h)
    level.block(round(x, 3), round(y, 3), round(w, 3), h, rot=-40, cell=cell)


def rail(level, y):
    """The rail a moving plank runs along, so its ride reads before it starts."""
    level.parts.insert(0, {"name": "Rail", "position": [0, y, 0], "components": [{
        "type": "LineRenderer", "useWorldSpace": False,
        "positions": [[-4.5, 0, 0], [4.5, 0, 0]], "startWidth": 0.12, "endWidth": 0.12,
        "startColor": "#4f5862", "endColor": "#4f5862", "numCapVertices": 6,
        "sortingOrder": 1}]})
