"""The pack's last water levels: each asks for two or three mechanics at once and for the right
moment, so a first idea almost never wins."""
from levelgen import Level, Stroke
from water.machines import rail, slider


# The chapter these levels make, as the level grid names it.
CHAPTER = "Last drops"


def ink_zone(L, x, y, w, h):
    """A plain draw zone that shows where it is (lines there fall as everywhere else)."""
    L.tinted_zone(x, y, w, h, "#3a6fa81a", "#3a6fa8a0")


# A slide's worth of ink weighs far more than a dog's biscuit line: the lift pushes harder.
LIFT = 150000.0
# The ice that rides up and down: where, how far, how fast (radians a second), and the frames
# the level's own slide and its wasteful try start so they meet the ice at the top.
ICE_Y = -0.52
ICE_RIDE = 0.8
ICE_PACE = 2.17
SLIDE_AT = 118
WASTE_AT = 182
# The ice that slides under the ink: where it rides, how far, how fast, and the frames the
# level's own slide and its wasteful try start so they land while the ice is away.
BLOCK_X = 1.3
BLOCK_RIDE = 3.0
BLOCK_PACE = -1.2
BLOCK_GONE = 150
BLOCK_WASTE = 65


def levels():
    out = []

    L = Level("fill the near glass first, then drop a lid that turns the stream to the far one")
    # The tap opens with the first line: the pinned bridge starts the water, the lid waits.
    L.tap(-3.0, 6.6, pour=3.0)
    # The near glass stands in a stone well: the lid lies on its two posts, not on the glass.
    L.block(-3.9, -1.3, 0.5, 2.6, cell=0.5)      # the high post
    L.block(-2.1, -1.55, 0.5, 2.1, cell=0.5)     # the low post
    L.plank(-3.0, -2.8, 2.6)                     # shelf for the near glass
    L.block(-3.0, -5.6, 0.6, 5.6, cell=0.6)      # its post
    L.glass(-3.0, -1.76)
    L.plank(3.6, -6.4, 2.4)                      # shelf for the far glass
    L.block(3.6, -7.9, 0.6, 2.6, cell=0.6)
    L.block(4.95, -5.2, 0.4, 3.0, cell=0.4)      # the wall behind it stops the splash
    L.glass(3.6, -5.36)
    L.block(0.6, -8.1, 4.8, 0.5)                 # the floor between, hot
    L.hot(0.6, -7.7, length=4.8)
    L.dzone("green", -2.9, 2.2, 3.6, 2.0)
    L.dzone("black", 0.7, -2.6, 4.6, 3.0)
    bridge = [(-1.4, -1.4), (0.7, -2.6), (2.8, -3.8)]
    lid = [(-4.3, 2.4), (-1.6, 1.6)]
    L.hint(bridge)
    L.hint(lid)
    # The lid only once the near glass is full: a glass that stops filling restarts the level.
    L.solution(bridge, Stroke(lid, frame=200))
    L.careless(lid, bridge)                          # the lid at once: the near glass stays dry
    L.wasteful(bridge + bridge[::-1] + bridge[1:], Stroke(lid, frame=260))
    out.append(L)

    L = Level("ice slides under the ink: drop the slide while the way is clear")
    L.tap(-3.4, 6.6)
    L.block(-4.6, -0.3, 0.8, 0.6)                # the ledge under the slide's top
    L.block(-5.15, 0.3, 0.3, 1.8, cell=0.3)      # and its back stop, so the splash stays
    L.block(-4.6, -4.75, 0.5, 8.3, cell=0.5)     # its post
    rail(L, [(BLOCK_X - BLOCK_RIDE - 0.9, 0.95), (BLOCK_X + BLOCK_RIDE + 0.9, 0.95)])
    # Ice: a slide that lands on it stays up there, far too high for the glass.
    block = slider(L, BLOCK_X, 1.3, 1.6, 0.7, BLOCK_RIDE, BLOCK_PACE)
    block["name"] = "Ice"
    block["components"].append({"type": "Abstacle"})
    for tile in block["children"]:
        tile["components"][0]["sprite"] = "ice_block"
    L.block(2.3, -2.4, 0.4, 1.4, cell=0.4)       # the glass's wall holds the slide's foot
    L.plank(3.1, -3.3, 1.6)                      # shelf for the glass
    L.block(3.1, -4.6, 0.6, 2.2, cell=0.55)      # its post
    L.glass(3.1, -2.26)
    L.block(-0.8, -6.0, 6.6, 0.5)                # the floor, hot
    L.hot(-0.8, -5.6, length=6.6)
    L.block(4.6, -4.3, 1.6, 0.5)                 # and beyond the glass, hot too
    L.hot(4.6, -3.9, length=1.6)
    ink_zone(L, -1.1, 3.8, 8.4, 2.8)
    slide = [(-4.7, 3.9), (-1.0, 3.2), (2.4, 2.6)]
    L.hint(slide)
    L.solution(Stroke([slide[0], slide[2]], frame=BLOCK_GONE))
    L.careless([slide[0], slide[2]])                 # at once: it freezes on the riding ice
    L.wasteful(Stroke(slide + slide[::-1][1:] + slide[1:], frame=BLOCK_WASTE))
    out.append(L)

    L = Level("the lift carries the slide up: aim it so it meets the ice")
    L.tap(-2.6, 6.6)
    L.block(-5.2, 1.9, 0.4, 0.5, cell=0.4)       # the arm off the wall that holds the ice
    L.ice(-4.45, 1.9, 1.1, 0.5)
    L.plank(3.7, -3.44, 1.8)                     # shelf for the glass
    L.block(5.0, -4.05, 0.8, 1.3, cell=0.65)     # the bracket off the wall under it
    L.glass(3.6, -2.4)
    lift = L.conveyor("up", -1.0, -2.6, 3.0)
    lift["components"][2]["UpSpeed"] = LIFT
    L.block(-1.3, -5.6, 7.8, 0.5)                # the floor under the ink
    ink_zone(L, -1.3, -3.0, 7.8, 2.2)
    slide = [(-4.6, -2.2), (-1.0, -3.0), (2.6, -3.8)]
    L.hint(slide)
    L.solution([(-4.6, -2.2), (2.6, -3.8)])
    L.careless([(-3.2, -2.5), (2.6, -3.8)])          # right slope, short: it rises past the ice
    L.wasteful([(-4.6, -2.2), (2.6, -3.8), (-1.0, -3.0), (2.6, -3.8)])
    out.append(L)

    L = Level("the ice rides up and down: let the slide fall so it meets the ice at the top")
    L.tap(-3.2, 6.6)
    rail(L, [(-4.3, ICE_Y - ICE_RIDE), (-4.3, ICE_Y + ICE_RIDE)])
    ice = L.ice(-4.3, ICE_Y, 0.9, 0.5)
    ice["components"].insert(0, {"type": "Rigidbody2D", "bodyType": "Kinematic"})
    # Low when a line drawn at once gets there; at the top every three seconds.
    ice["components"].append({"type": "TrignometricMovement", "Distance": [0, ICE_RIDE, 0],
                              "MovementFrequency": [0, ICE_PACE, 0]})
    # A slide that froze low pours against the glass and down the gap beside it, onto the plate.
    L.plank(3.85, -2.8, 1.9)                     # shelf for the glass
    L.block(5.0, -3.45, 0.8, 1.1, cell=0.55)     # the bracket off the wall under it
    L.glass(3.45, -1.76)
    L.block(-1.0, -7.1, 8.6, 0.5)                # the floor, hot
    L.hot(-1.0, -6.7, length=8.6)
    ink_zone(L, -1.1, 3.2, 8.4, 2.4)
    slide = [(-4.7, 4.0), (-0.9, 3.1), (2.6, 2.3)]
    L.hint(slide)
    L.solution(Stroke([slide[0], slide[2]], frame=SLIDE_AT))
    L.careless([slide[0], slide[2]])                 # at once: the ice is low, the slide too
    L.wasteful(Stroke(slide + slide[::-1][1:] + slide[1:], frame=WASTE_AT))
    out.append(L)

    return out
