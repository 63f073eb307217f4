"""The last water levels: the pack's mechanics met together, each level one idea that needs
two of them at once."""
from levelgen import Level, Stroke
from water.machines import carriage_tap


# The chapter these levels make, as the level grid names it.
CHAPTER = "All together"


def ink_zone(L, x, y, w, h):
    """A plain draw zone that shows where it is (lines there fall as everywhere else)."""
    L.tinted_zone(x, y, w, h, "#3a6fa81a", "#3a6fa8a0")


RIGHT_POUR = 1.6


def levels():
    out = []

    L = Level("two short taps: freeze one slide on the ice, pin the other in the air")
    # The right tap's water boils away unless it is led: lost, it restarts the level before the
    # left one alone has filled the glass.
    L.tap(-1.0, 6.6, pour=1.4)
    L.tap(4.4, 1.4, pour=RIGHT_POUR)
    L.block(-3.6, -3.6, 0.5, 4.4, cell=0.5)      # the post under the ice
    L.ice(-3.6, -1.15, 0.9, 0.5)
    L.plank(3.0, -5.0, 2.8)                      # shelf for the glass
    L.block(3.0, -6.5, 0.6, 2.6, cell=0.6)       # its post
    L.glass(3.1, -3.96)
    L.block(-1.9, -6.6, 7.0, 0.6)                # the floor under both streams, hot
    L.hot(-1.9, -6.15, length=7.0)
    for px in (-4.6, 0.8):                       # the floor's legs
        L.block(px, -7.85, 0.6, 1.9, cell=0.6)
    ink_zone(L, 0, 3.2, 10.4, 2.2)
    L.dzone("black", 4.0, -1.05, 2.4, 1.3)
    L.hint([(-4.2, 4.0), (-1.1, 3.1), (2.0, 2.2)])
    L.hint([(5.0, -0.7), (3.8, -1.5)])
    L.solution([(-4.2, 4.0), (2.0, 2.2)], [(5.0, -0.7), (3.8, -1.5)])
    L.careless([(-4.2, 4.0), (2.0, 2.2)])            # the ice slide alone: half a glass
    L.wasteful([(-4.2, 4.0), (2.0, 2.2), (-1.1, 3.1), (2.0, 2.2)],  # the slide gone over
               [(5.0, -0.7), (3.8, -1.5)])
    out.append(L)

    L = Level("a roof under the sweeping tap: pin two arms that bring both run-offs to the glass")
    carriage_tap(L, 0.0, 5.65, 2.6, 0.9)
    for sx in (-1, 1):
        L.plank(sx * 1.55, 1.75, 3.2, rot=-sx * 4)    # the roof, a ridge over the glass
        L.block(sx * 3.3, -5.6, 3.6, 0.6)            # a floor each side of the glass, hot
        L.hot(sx * 3.3, -5.15, length=3.6)
        L.block(sx * 4.75, -7.1, 0.5, 2.4, cell=0.5)  # its leg at the wall
        L.block(sx * 5.2, -0.6, 0.4, 4.0, cell=0.4)   # a wall at the edge keeps the splash on screen
    L.plank(0.0, -5.0, 1.8)                      # shelf for the glass
    L.block(0.0, -6.9, 0.6, 3.4, cell=0.6)       # its post
    L.glass(0.0, -3.96)
    L.dzone("black", 0.0, -0.7, 9.8, 3.8)
    left = [(-4.85, 1.0), (-1.2, -1.9), (-0.5, -2.2), (-0.35, -2.55)]
    right = [(4.85, 1.0), (1.2, -1.9), (0.5, -2.2), (0.35, -2.55)]
    L.hint(left)
    L.hint(right)
    # The second arm at once: the first drops are already running off the roof.
    L.solution(left, Stroke(right, frame=0))
    L.careless([(-4.85, 1.0), (0.0, -2.3), (4.85, 1.0)])   # one stroke: a cup, the water stays in it
    L.wasteful(left + left[::-1] + left, Stroke(right, frame=0))
    out.append(L)

    L = Level("one tap, two glasses far apart: drop a tent on the ice so it splits the stream")
    L.tap(0.0, 6.6)
    L.block(0.0, -3.0, 0.5, 3.0, cell=0.5)       # the post under the ice
    L.ice(0.0, -1.25, 0.8, 0.5)
    for sx in (-1, 1):
        L.plank(sx * 3.6, -5.0, 2.2)             # a shelf for each glass
        L.block(sx * 3.6, -6.5, 0.6, 2.6, cell=0.6)
        L.glass(sx * 3.6, -3.96)
    ink_zone(L, 0, 2.6, 10.4, 2.0)
    tent = [(-2.1, 2.1), (0.0, 3.0), (2.1, 2.1)]
    L.hint(tent)
    L.solution(tent)
    L.careless([(-3.0, 2.4), (3.0, 1.8)])            # a slide: it freezes, but fills one glass
    L.wasteful(tent + tent[::-1])
    out.append(L)

    L = Level("two taps, two glasses: each stream crosses over to the far glass")
    L.tap(-3.4, 6.6)
    L.tap(-0.6, 1.6)
    # Under the high tap's band a hot shelf: its water must be pinned in the band and led right.
    L.block(-3.6, 2.5, 3.6, 0.5)
    L.hot(-3.6, 2.9, length=3.6)
    L.block(-5.25, 4.1, 0.3, 2.7, cell=0.3)      # the band's left end stops the splash
    # A wall right of the low tap, higher than its spout: its water can only go left.
    L.block(0.8, -1.75, 0.5, 7.9, cell=0.5)
    L.plank(-4.4, -4.25, 2.0)                    # shelf for the near glass, far left
    L.block(-4.4, -5.0, 0.6, 1.3, cell=0.65)
    L.glass(-4.55, -3.21)
    L.block(-5.25, -2.6, 0.3, 2.8, cell=0.3)     # the wall behind it stops the run-off
    L.plank(4.2, -2.6, 2.2)                      # shelf for the far glass, right
    L.block(4.2, -4.0, 0.6, 2.4, cell=0.6)
    L.block(5.2, 0.8, 0.3, 6.6, cell=0.3)        # the wall behind it stops the jet
    L.glass(4.45, -1.56)
    L.block(-2.15, -5.9, 6.5, 0.5)               # the floor under the low stream, hot
    L.hot(-2.15, -5.5, length=6.5)
    L.block(2.6, -5.9, 3.0, 0.5)                 # and right of the wall
    L.hot(2.6, -5.5, length=3.0)
    L.dzone("black", -0.7, 4.15, 8.6, 2.1)
    L.dzone("black", -2.2, -0.6, 5.4, 2.6)
    high = [(-4.7, 4.9), (-0.6, 4.1), (3.3, 3.35)]
    low = [(0.3, 0.3), (-1.8, -0.6), (-3.8, -1.5)]
    L.hint(high)
    L.hint(low)
    L.solution([high[0], high[2]], Stroke([low[0], low[2]], frame=0))
    # Each stream to the glass on its own side: the high one boils on the shelf.
    L.careless([(2.0, 4.9), (-4.7, 3.5)], Stroke([low[0], low[2]], frame=0))
    L.wasteful(high + high[::-1][1:] + high[1:], Stroke([low[0], low[2]], frame=0))
    out.append(L)

    return out
