"""The last water levels: conveyors, freezing blocks, coloured zones and ideas combined."""
import math

from levelgen import Level, Stroke, rnd
from water.machines import SWEEP, carriage_tap


# The chapter these levels make, as the level grid names it.
CHAPTER = "Ice, belts and zones"


def ink_zone(L, x, y, w, h):
    """A plain draw zone that covers only part of the view, so it shows: a faint ink-blue pane
    with a dashed-looking rim (plain lines draw and fall as everywhere else)."""
    L.tinted_zone(x, y, w, h, "#3a6fa81a", "#3a6fa8a0")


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

    L = Level("a tap on a carriage: freeze one long catch on the ice under its whole sweep")
    carriage_tap(L, 0.0, 5.65, 2.6, SWEEP)
    L.block(-3.0, -2.3, 0.5, 5.0, cell=0.5)      # the post under the ice
    L.ice(-3.0, 0.45, 0.9, 0.5)
    L.plank(-4.3, -3.0, 1.8)                     # shelf for the glass, beside the ice's post
    L.block(-4.3, -5.2, 0.6, 4.0, cell=0.6)
    L.glass(-4.2, -1.96)
    L.block(-5.2, -0.4, 0.4, 4.4, cell=0.4)      # the wall behind the glass stops the splash
    ink_zone(L, 0.0, 2.7, 9.2, 2.0)
    catch = [(-3.2, 2.1), (3.4, 3.3)]
    L.hint(catch)
    L.solution(catch)
    L.careless([(-1.6, 2.1), (3.4, 3.3)])            # short of the ice: it falls away
    L.wasteful(catch + catch[::-1])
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

    L = Level("a gushing tap: catch it in the basin first, then lead the trickle")
    # The high tap only trickles, the low one gushes: left running it loses its water off the
    # screen long before the trickle fills the glass.
    high = L.tap(-3.0, 6.4, pour=5.0)
    high["overrides"]["."]["ParticleGenerator"]["WaterSpawnTimeInterval"] = 0.05
    L.tap(-4.0, -4.6, pour=2.0)
    L.block(-4.2, 3.4, 1.0, 0.6)                 # ledge under the slide's top
    L.plank(2.9, -0.1, 2.4)                      # shelf for the glass
    L.block(2.9, -4.5, 0.6, 8.6, cell=0.6)       # its post
    L.block(1.85, 1.0, 0.5, 1.9, cell=0.5)       # the glass's wall holds the slide's foot
    L.block(4.0, 1.2, 0.4, 2.2, cell=0.4)        # the wall behind the glass stops the splash
    L.glass(2.9, 0.94)
    # Both streams fall into the gap between the post and the basin.
    L.block(-4.95, -7.4, 0.9, 2.8)               # the post left of the gap
    L.block(-2.55, -7.45, 0.3, 1.9, cell=0.3)    # the basin's left wall
    L.block(-0.75, -8.25, 3.3, 0.5)              # its floor
    L.block(1.05, -7.45, 0.3, 1.9, cell=0.3)     # its right wall
    L.zone()
    L.hint([(-4.8, -5.75), (-2.1, -6.35)])
    L.hint([(-4.3, 4.0), (-1.3, 3.05), (1.7, 2.1)])
    L.solution([(-4.8, -5.75), (-2.1, -6.35)], [(-4.3, 4.1), (1.7, 2.15)])
    L.careless([(-4.3, 4.0), (1.7, 2.1)],
               Stroke([(-4.8, -5.75), (-2.1, -6.35)], frame=420))  # the basin too late
    L.wasteful([(-4.8, -5.75), (-2.1, -6.35), (-4.8, -5.75)],  # the basin line gone over twice
               [(-4.3, 4.0), (1.7, 2.1)])
    out.append(L)

    L = Level("a peg in the air: pin it black, then rest the slide on it")
    L.tap(-4.0, 5.6)
    # Under the tap a dead end: water that falls before the slide is down only pools there.
    L.block(-4.0, -7.9, 2.4, 0.5)
    L.block(-5.05, -7.1, 0.3, 1.1, cell=0.3)
    L.block(-2.95, -7.1, 0.3, 1.1, cell=0.3)
    L.plank(3.4, -2.0, 2.2)                      # shelf for the glass
    L.block(3.4, -5.2, 0.6, 6.0, cell=0.6)       # its post
    L.block(2.15, -0.6, 0.5, 2.2, cell=0.5)      # the glass's wall holds the slide's foot
    L.glass(3.4, -0.96)
    L.zone()
    L.dzone("black", -2.1, 1.55, 1.2, 1.0)
    peg = [(-2.6, 1.9), (-1.6, 1.9)]
    slide = [(-4.7, 3.6), (2.3, 0.6)]
    L.hint(peg)
    L.hint(slide)
    L.solution(peg, slide)
    L.careless(slide)                                # nothing holds it up: it falls
    L.wasteful([(-2.6, 1.9), (-1.6, 1.9), (-2.6, 1.6), (-1.6, 1.6), (-2.6, 1.3)],  # a heavy peg
               slide)
    out.append(L)

    L = Level("black pins, green falls: a slide in the air and a lid for the hot plate")
    # The tap pours long enough that water lost while the lid is drawn can be spared.
    L.tap(-3.6, 6.2, pour=4.5)
    L.dzone("black", -3.1, 2.3, 4.0, 2.6)
    L.block(-5.25, 2.3, 0.3, 2.6, cell=0.3)      # a wall at the edge keeps the slide's splash on screen
    # Under the tap a dead end: water the slide misses only pools there.
    L.block(-4.9, -6.4, 1.0, 4.8)
    L.block(-3.6, -7.4, 1.8, 2.8)
    L.block(-2.55, -6.4, 0.3, 4.8, cell=0.3)
    L.block(0.0, -3.3, 5.2, 0.6, rot=-6)         # the floor, falling to the glass
    L.hot(0.0, -2.85, length=4.8, rot=-6)
    L.block(-0.95, -6.2, 3.3, 5.2)               # the floor's pier, up against the dead end
    L.plank(3.55, -5.2, 1.6)                     # shelf for the glass, past the floor's end
    L.block(3.55, -7.1, 0.6, 3.4, cell=0.6)
    L.block(4.55, -5.7, 0.4, 6.2, cell=0.4)      # the wall behind the glass stops the splash
    L.glass(3.55, -4.16)
    L.dzone("green", 0.1, -1.15, 5.2, 1.5)
    # The lid first: the plate boils every drop that reaches it before the lid lies on it.
    L.hint([(-2.2, -0.9), (2.5, -1.4)])
    L.hint([(-4.7, 2.9), (-1.4, 1.7)])
    L.solution([(-2.2, -0.9), (2.5, -1.4)], [(-4.7, 2.9), (-1.4, 1.7)])
    L.careless([(-4.7, 2.9), (-1.4, 1.7)])           # the slide alone: the plate boils it away
    L.wasteful([(-2.2, -0.9), (2.5, -1.4), (-2.2, -1.2), (2.4, -1.6)],   # the lid gone over
               [(-4.7, 2.9), (-1.4, 1.7)])
    out.append(L)

    L = Level("pin it, freeze it: two lines over the hot floor")
    L.tap(-3.6, 6.4)
    # Below, the floor is hot from wall to wall: a drop that falls short is steam.
    L.block(-1.6, -5.45, 7.6, 0.6)
    L.hot(-1.6, -5.0, length=7.6)
    for px in (-4.4, -1.6, 1.2):                 # the floor's legs
        L.block(px, -7.3, 0.6, 3.1, cell=0.6)
    L.block(0.2, -3.25, 0.5, 3.8, cell=0.5)      # the post that holds the ice up
    L.ice(0.2, -1.0, 0.8, 0.6)
    L.plank(3.4, -3.5, 2.0)                      # shelf for the glass, nothing beside it
    L.block(3.4, -6.2, 0.6, 5.0, cell=0.6)       # its post
    L.block(4.65, -5.1, 0.4, 7.4, cell=0.4)      # the wall behind the glass stops the splash
    L.glass(3.4, -2.46)
    L.dzone("black", -2.9, 3.6, 4.2, 2.0)
    ink_zone(L, 1.0, -0.4, 4.6, 2.6)              # down past the line's foot over the glass
    L.hint([(-4.6, 4.3), (-2.8, 3.6), (-1.0, 2.9)])
    L.hint([(-1.2, 0.1), (0.9, -0.7), (3.0, -1.5)])
    # The lower line follows the slide at once: drawn later, it would cross the stream.
    L.solution([(-4.6, 4.3), (-1.0, 2.9)], Stroke([(-1.2, 0.1), (3.0, -1.5)], frame=0))
    # The second line starts past the ice: nothing holds it up.
    L.careless([(-4.6, 4.3), (-1.0, 2.9)], Stroke([(1.9, -0.95), (3.0, -1.5)], frame=0))
    L.wasteful([(-4.6, 4.3), (-1.0, 2.9), (-4.6, 4.1), (-1.1, 2.75)],    # the slide gone over
               Stroke([(-1.2, 0.1), (3.0, -1.5)], frame=0))
    out.append(L)

    return out
