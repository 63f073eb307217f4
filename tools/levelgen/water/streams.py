"""The middle water levels: streams split, turned and caught in new ways."""
from levelgen import Level

# A marked draw zone: ink goes only inside it, so the box shows where a line may lie.
ZONE_FILL, ZONE_EDGE = "#3a9ad922", "#3a9ad9bb"


# The chapter these levels make, as the level grid names it.
CHAPTER = "Ink boxes"


def box_zone(L, x, y, w, h):
    """A draw zone the player can see: a tinted box with an outline. `x`, `y` are layout
    coordinates like every other piece (lowered with the level)."""
    L.tinted_zone(x, y, w, h, ZONE_FILL, ZONE_EDGE)


def shelf_glass(L, x, y, length=2.4):
    """A glass standing on a wooden shelf whose top is at `y`."""
    L.plank(x, y - 0.2, length)
    return L.glass(x, y + 0.84)


def levels():
    out = []

    L = Level("ink only in the box: a slide from the ledge to the post")
    L.tap(-3.4, 2.6)
    L.block(-4.6, -0.8, 1.0, 2.0)                # the ledge under the slide's top
    L.block(1.6, -4.4, 0.6, 6.0, cell=0.6)       # the post under its foot
    shelf_glass(L, 2.9, -3.24, length=2.0)
    L.block(3.3, -5.4, 0.6, 3.5, cell=0.6)       # holds the shelf up
    box_zone(L, -1.5, -0.4, 7.4, 2.2)
    L.hint([(-4.7, 0.4), (-1.3, -0.4), (2.15, -1.2)])
    L.solution([(-4.7, 0.4), (2.15, -1.2)])
    L.careless([(-3.9, 0.4), (0.8, -0.8)])          # short of the post: it tips off the ledge
    L.wasteful([(-4.7, 0.4), (2.15, -1.2), (-1.3, -0.4), (2.15, -1.2)])
    out.append(L)

    L = Level("a window in the wall: thread the slide through it")
    # The box stops below the wall's top, so the only way to the glass is through the window:
    # too steep and the line meets the sill, too flat and it meets the wall above.
    L.tap(-3.3, 3.2)
    L.block(-4.3, -0.4, 1.2, 0.8)                # the ledge under the slide's top
    L.block(0.0, 1.825, 0.6, 4.35, cell=0.6)     # the wall above the window
    L.block(0.0, -4.375, 0.6, 5.25, cell=0.6)    # and below it
    L.plank(3.0, -4.0, 3.2)                      # shelf for the glass
    L.block(2.1, -2.9, 0.6, 1.8, cell=0.6)       # the glass's left wall holds the slide's foot
    L.glass(3.2, -2.96)
    box_zone(L, -1.0, -0.7, 8.0, 2.6)
    L.hint([(-4.2, 0.15), (-0.95, -0.85), (2.3, -1.85)])
    L.solution([(-4.2, 0.15), (2.3, -1.85)])
    L.careless([(-4.2, 0.15), (-0.7, -0.95)])       # stops at the wall: the water falls
    L.wasteful([(-4.2, 0.15), (2.3, -1.85), (-0.95, -0.85), (2.3, -1.85)])
    out.append(L)

    L = Level("a thin strip of ink: one long, gentle slide")
    L.tap(1.3, 3.4)
    L.block(3.1, -2.0, 0.6, 2.6, cell=0.65)      # the wall at the slide's top
    L.block(2.55, -2.25, 0.5, 1.3, cell=0.65)    # and the step it rests on
    L.block(-3.35, -2.95, 0.5, 1.9, cell=0.5)    # the post under its foot
    shelf_glass(L, -4.45, -4.1, length=1.8)
    box_zone(L, -0.7, -1.5, 8.6, 1.1)
    L.hint([(2.65, -1.1), (-0.75, -1.52), (-4.15, -1.95)])
    L.solution([(2.65, -1.1), (-4.15, -1.95)])
    L.careless([(2.65, -1.1), (-1.6, -1.63)])      # short of the far post: it tips off the step
    L.wasteful([(2.65, -1.1), (-4.15, -1.95), (-0.75, -1.52), (-4.15, -1.95)])
    out.append(L)

    L = Level("the box is up high: draw the slide there and let it fall onto the stones")
    # The line falls out of the box and lands where the stones catch it: it only has to span
    # them, not the box.
    L.tap(-0.6, 5.6)
    box_zone(L, 0.2, 3.4, 8.4, 1.4)
    L.block(-1.4, -1.5, 0.6, 2.0, cell=0.6)      # the post the slide's top lands on
    L.block(2.2, -2.6, 0.5, 1.8, cell=0.5)       # the stone lip beside the glass
    L.plank(3.2, -3.7, 2.2)                      # shelf for the glass
    L.block(3.2, -5.3, 0.8, 2.8, cell=0.8)       # its tower
    L.glass(3.2, -2.66)
    L.hint([(-1.75, 3.4), (0.4, 3.4), (2.5, 3.4)])
    L.solution([(-1.75, 3.4), (2.5, 3.4)])
    L.careless([(-3.9, 3.4), (4.3, 3.4)])           # the whole box: it lands on the glass
    L.wasteful([(-3.9, 3.9), (2.5, 3.0)])           # a slide drawn from the box's far corner
    out.append(L)

    L = Level("two boxes, one line: the lower box needs less of it")
    # A line in the upper box must carry the water all the way across; below, the stone slope
    # has done most of that and a short line finishes it.
    L.tap(-3.0, 5.2)
    box_zone(L, -1.05, 1.9, 7.7, 2.4)
    L.block(-4.75, 2.4, 0.9, 0.6)                # the ledge in the upper box
    L.block(2.2, 0.4, 0.5, 1.0, cell=0.5)        # the post in the upper box
    L.block(-2.4, -0.9, 4.6, 0.5, rot=-18)       # the stone slope under the tap
    box_zone(L, 1.0, -1.8, 3.6, 2.0)
    L.block(2.2, -3.5, 0.5, 1.8, cell=0.5)       # the stone lip beside the glass
    L.plank(3.2, -4.6, 2.2)                      # shelf for the glass
    L.block(3.2, -6.2, 0.8, 2.8, cell=0.8)       # its tower
    L.block(4.2, -1.6, 0.5, 5.4, cell=0.5)       # the wall behind the glass
    L.glass(3.2, -3.56)
    foot = [(-0.7, -1.02), (-0.05, -1.25)]        # along the slope's foot, then down to the lip
    L.hint(foot + [(1.1, -1.85), (2.25, -2.45)])
    L.solution(foot + [(2.25, -2.45)])
    L.careless(foot + [(1.0, -1.75)])               # short of the lip: it tips off
    L.wasteful([(-4.6, 2.9), (2.2, 1.1)])           # in the upper box, right under the tap
    out.append(L)

    L = Level("a funnel: two lines gather both halves into one glass")
    # A short pour: half the water is not enough, the glass needs both sides.
    L.tap(0.0, 7.4, pour=0.9)                    # high: the second arm lands before the water
    L.block(0.0, 2.6, 0.8, 0.8, rot=45)          # splits the stream
    L.block(-0.95, -3.4, 0.4, 2.0, cell=0.5)     # the slot the glass stands in
    L.block(0.95, -3.4, 0.4, 2.0, cell=0.5)
    shelf_glass(L, 0.0, -4.6, length=2.3)
    L.block(-3.5, -0.3, 0.8, 1.0)                # outer rests for the funnel's arms
    L.block(3.5, -0.3, 0.8, 1.0)
    L.zone()
    # Each arm lies flat on its rest, then bends down to the slot.
    left = [(-3.6, 0.35), (-3.05, 0.35), (-0.9, -2.25)]
    right = [(-x, y) for x, y in left]
    L.hint(left)
    L.hint(right)
    L.solution(left, right)
    L.careless(left)                                # one arm catches only half
    L.wasteful(left + [(-2.0, -0.95), (-0.9, -2.25)], right + [(2.0, -0.95), (0.9, -2.25)])
    out.append(L)

    L = Level("two boxes, two lines: the first hands the water to the second")
    L.tap(-3.2, 5.0)
    L.block(-4.6, 2.2, 0.8, 0.8)                 # the ledge in the upper box
    L.block(0.3, -2.6, 0.5, 7.6, cell=0.5)       # the column between the boxes
    L.block(4.5, -2.2, 0.6, 1.8, cell=0.6)       # the post in the lower box
    L.block(2.2, -3.5, 0.4, 1.8, cell=0.45)      # the post beside the glass
    shelf_glass(L, 1.35, -4.3, length=1.5)
    box_zone(L, -2.2, 2.2, 5.6, 2.4)
    box_zone(L, 2.9, -2.0, 4.2, 2.8)
    L.hint([(-4.4, 2.8), (0.5, 1.35)])
    L.hint([(4.4, -1.1), (2.1, -2.45)])
    L.solution([(-4.4, 2.8), (0.5, 1.35)], [(4.4, -1.1), (2.1, -2.45)])
    L.careless([(-4.4, 2.8), (0.5, 1.35)])          # the water jumps the glass
    # Only the second line gone over twice: the first hands the water on as early as in the
    # solution, so the glass fills well before the spill counts as lost.
    L.wasteful([(-4.4, 2.8), (0.5, 1.35)],
               [(4.4, -1.1), (2.1, -2.45), (3.8, -1.45), (2.1, -2.45)])
    out.append(L)

    L = Level("a split stream, two boxes: the left arm hands its half to the right")
    # A short pour: neither half alone fills the glass.
    L.tap(0.0, 7.4, pour=0.9)                    # high: the second line lands before the water
    L.block(0.0, 2.8, 0.8, 0.8, rot=45)          # splits the stream
    L.block(-3.3, 0.5, 0.8, 0.8)                 # the rest for the left arm
    # A stone step between the boxes, tall enough that one straight line from the left box to
    # the glass runs into it: each half needs its own line.
    L.block(0.1, -1.1, 0.4, 2.2, cell=0.55)
    L.block(0.7, -1.8, 0.4, 0.8, cell=0.5)
    L.block(3.35, -3.6, 0.4, 2.0, cell=0.5)      # the post beside the glass
    shelf_glass(L, 4.25, -4.6, length=2.1)
    box_zone(L, -1.95, 0.5, 4.5, 2.2)
    box_zone(L, 2.9, -2.05, 4.8, 2.3)
    L.hint([(-3.2, 1.1), (0.15, 0.15)])
    L.hint([(0.65, -1.2), (3.45, -2.45)])
    L.solution([(-3.2, 1.1), (0.15, 0.15)], [(0.65, -1.2), (3.45, -2.45)])
    L.careless([(0.65, -1.2), (3.45, -2.45)])       # the right half alone
    L.wasteful([(-3.2, 1.1), (0.15, 0.15), (-1.5, 0.65), (0.15, 0.15)],
               [(0.65, -1.2), (3.45, -2.45), (2.0, -1.85), (3.45, -2.45)])
    out.append(L)
    return out
