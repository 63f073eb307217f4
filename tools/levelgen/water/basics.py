"""The first water levels: one tap, one glass, one idea a level."""
import math

from gen import Level


def levels():
    out = []

    L = Level("one tap, one glass: draw a slide")
    L.tap(-2.6, 3.6)
    L.block(-3.6, -1.0, 1.6, 1.0)          # left post under the slide's top
    L.plank(2.4, -4.0, 3.2)                # shelf for the glass
    L.block(1.5, -2.9, 0.6, 1.8, cell=0.6) # the glass's left wall holds the slide's foot
    L.glass(2.6, -2.96)
    L.zone()
    L.hint([(-4.0, 0.0), (-1.2, -0.9), (1.7, -1.75)])
    L.solution([(-4.0, 0.0), (1.7, -1.75)])
    L.careless([(-1.6, 2.0), (-5.3, 0.4)])          # the slide turned the wrong way
    L.wasteful([(-4.0, 0.0), (1.7, -1.75), (-1.0, -0.92), (1.7, -1.75)])  # the slide gone over twice
    out.append(L)

    L = Level("over the wall: a slide may rest on a wall and reach past it")
    L.tap(2.8, 3.7)
    L.block(3.9, -0.5, 1.4, 1.0)                 # post under the tap
    L.plank(0.2, -5.7, 3.0)                      # floor under the wall
    L.block(0.2, -3.5, 0.8, 4.0, cell=0.8)       # the wall
    L.plank(-2.9, -4.6, 3.0)                     # shelf for the glass
    L.glass(-2.7, -3.56)
    L.zone()
    L.hint([(3.9, 0.45), (1.5, -0.65), (-1.6, -2.1)])
    L.solution([(3.9, 0.45), (-1.6, -2.1)])
    L.careless([(3.9, 0.45), (1.5, -0.65)])          # stops short of the wall
    out.append(L)

    L = Level("split the stream: one tap, two glasses")
    L.tap(0, 2.7)
    for sx in (-1, 1):
        L.plank(sx * 3.2, -5.0, 3.2)
        L.block(sx * 2.35, -3.85, 0.5, 1.9, cell=0.5)
        L.glass(sx * 3.3, -3.96)
    L.zone()
    L.hint([(-2.95, -2.55), (-1.5, -1.9), (0, -1.25), (1.5, -1.9), (2.95, -2.55)])
    L.solution([(-2.95, -2.55), (0, -1.25), (2.95, -2.55)])
    L.careless([(0, -1.25), (-2.95, -2.55)])         # one glass only
    out.append(L)

    L = Level("a tap on its side: catch the jet and bring it back")
    L.tap(-4.6, 3.6, rot=90)
    L.plank(-3.4, -5.0, 2.6)
    L.block(-2.5, -3.85, 0.8, 1.9, cell=0.8)
    L.glass(-3.6, -3.96)
    L.block(0.95, -1.8, 1.3, 1.0)
    L.zone()
    L.hint([(0.8, -0.2), (0.5, -1.1), (-1.0, -1.9), (-2.5, -2.7)])
    L.solution([(0.8, -0.2), (0.5, -1.1), (-2.5, -2.7)])
    L.careless([(-1.0, -1.9), (-2.5, -2.7)])         # too low to meet the jet
    out.append(L)

    L = Level("a hot plate: cover it with ink")
    L.tap(-2.8, 3.4)
    ang = math.degrees(math.atan2(-2.1, 5.6))
    L.hot(-1.2, -1.55, length=6.0, rot=ang)
    L.block(-4.3, -1.2, 0.6, 1.0, cell=0.6)
    L.plank(2.9, -5.0, 2.6)
    L.glass(2.8, -3.96)
    L.zone()
    L.hint([(-3.9, -0.05), (-1.2, -1.05), (1.8, -2.2)])
    L.solution([(-3.9, -0.05), (1.8, -2.2)])
    L.careless([(-3.9, -0.05), (-1.2, -1.05)])       # ends over the hot plate
    out.append(L)

    L = Level("a roof in the way: catch the water where the roof lets it go")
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
    L.careless([(-4.0, 0.9), (-0.6, 0.9)])           # a shelf on the roof
    out.append(L)

    L = Level("loose crates: wood moves once the water runs, stone stays")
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
    L.careless([(-2.9, -0.5), (1.65, -1.75)])        # propped on the loose crates
    out.append(L)

    L = Level("two taps, two glasses: pass the slide under the high glass")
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
    L.careless([(-4.0, 0.2), (-0.6, -1.15)])         # short of the low glass
    out.append(L)
    return out
