"""The first water levels: one tap, one glass, one idea a level."""
from levelgen import Level


# The chapter these levels make, as the level grid names it.
CHAPTER = "Slides"


def draw_here(L):
    """The level's last hint shows from the start, with a pencil running along it like a finger
    drawing the line: the first level tells a new player where to draw without a word."""
    hint = L.hints[-1]
    guide = "%s_guide" % hint["id"]
    hint["overrides"] = {".": {"HintScript": {"showAtStart": True, "guide": {"ref": guide}}}}
    hint["children"].append({
        "name": "Guide", "id": guide, "rotation": -20, "scale": [0.8, 0.8],
        "children": [{"name": "GuideSprite", "position": [0, 1, 0],
                      "components": [{"type": "SpriteRenderer", "sprite": "pencil_0",
                                      "sortingOrder": 8}]}]})


def levels():
    out = []

    L = Level("draw a slide")
    L.tap(-2.6, 3.6)
    L.block(-3.6, -1.0, 1.6, 1.0)          # left post under the slide's top
    L.plank(3.0, -4.0, 3.2)                # shelf for the glass
    L.block(2.1, -2.9, 0.6, 1.8, cell=0.6) # the glass's left wall holds the slide's foot
    L.glass(3.2, -2.96)
    L.zone()
    L.hint([(-4.2, 0.0), (-0.95, -0.9), (2.3, -1.75)])
    draw_here(L)
    L.solution([(-4.2, 0.0), (2.3, -1.75)])
    L.careless([(-1.6, 2.0), (-5.3, 0.4)])          # the slide turned the wrong way
    L.wasteful([(-4.2, 0.0), (2.3, -1.75), (-0.95, -0.88), (2.3, -1.75)])  # gone over twice
    out.append(L)

    L = Level("a bridge over the gap")
    L.tap(-3.9, 3.9)
    L.plank(-4.4, 0.3, 2.8, rot=-14)             # the ledge the stream lands on
    L.block(-4.9, -3.2, 1.0, 6.8, cell=1.0)      # the cliff under it
    L.block(3.6, -5.35, 2.0, 4.0)                # the far tower
    L.block(3.05, -2.475, 0.5, 1.75, cell=0.5)   # the stone lip beside the glass
    L.glass(3.9, -2.55)
    L.zone()
    L.hint([(-4.6, 0.75), (-0.7, -0.27), (3.2, -1.3)])
    L.solution([(-4.6, 0.75), (3.2, -1.3)])
    L.careless([(-4.6, 0.75), (0.8, -0.4)])          # short of the far side: it drops
    L.wasteful([(-4.6, 0.75), (3.2, -1.3), (-0.7, -0.24), (3.2, -1.3)])
    out.append(L)

    L = Level("let it fall: the low post makes the shorter slide")
    # The stream falls past a ledge beside the tap and a post far below it: a slide from either
    # wins, but the water falls for nothing, so the low one needs much less ink.
    L.tap(-1.6, 4.4)
    L.block(-3.5, 1.0, 2.0, 0.8)                 # the ledge beside the tap
    L.block(-2.4, -2.6, 0.6, 1.6, cell=0.6)      # the low post
    L.block(1.55, -3.9, 0.5, 1.8, cell=0.5)      # the stone lip beside the glass
    L.plank(2.75, -5.0, 2.2)             # shelf for the glass
    L.block(2.75, -6.6, 0.8, 2.8, cell=0.8)      # its tower
    L.glass(2.75, -3.96)
    L.zone()
    L.hint([(-2.55, -1.6), (-0.45, -2.3), (1.6, -2.85)])
    L.solution([(-2.55, -1.6), (1.6, -2.85)])
    L.careless([(-3.0, 1.62), (-2.45, 1.58), (-0.4, 0.3)])   # from the ledge, ends in the air
    L.wasteful([(-3.0, 1.62), (-2.45, 1.58), (1.6, -2.85)])  # from the ledge by the tap: long
    out.append(L)

    L = Level("split the stream: one tap, two glasses")
    L.tap(0, 2.7)
    for sx in (-1, 1):
        L.plank(sx * 3.2, -5.0, 3.2)
        L.block(sx * 2.35, -3.85, 0.5, 1.9, cell=0.5)
        L.glass(sx * 3.3, -3.96)
    L.zone()
    L.hint([(-2.95, -2.55), (-1.6, -1.9), (-0.35, -1.25), (0.35, -1.25), (1.6, -1.9), (2.95, -2.55)])
    L.solution([(-2.95, -2.55), (-0.35, -1.25), (0.35, -1.25), (2.95, -2.55)])
    L.careless([(0, -1.25), (-2.95, -2.55)])         # one glass only
    L.wasteful([(-2.95, -2.55), (-0.35, 1.7), (0.35, 1.7), (2.95, -2.55),   # a tall tent,
                (1.6, -0.4)])                                             # gone back up a side
    out.append(L)

    L = Level("the water jumps the last gap: the slide can stop short of the glass")
    # Water leaves a slide with its speed: a slide that ends on the middle post throws it over
    # the gap into the glass (the wall behind catches a throw too long); the first idea runs
    # the slide all the way to the glass.
    L.tap(-3.2, 4.4)
    L.block(-4.4, 1.2, 1.4, 0.8)                 # the ledge under the slide's top
    L.block(-0.6, -0.8, 0.5, 2.0, cell=0.5)      # the middle post
    L.block(1.75, -3.1, 0.5, 1.8, cell=0.5)      # the stone lip beside the glass
    L.block(3.75, -1.6, 0.6, 5.6, cell=0.6)      # the wall behind the glass
    L.plank(2.75, -4.2, 2.2)                     # shelf for the glass
    L.glass(2.75, -3.16)
    L.zone()
    L.hint([(-4.0, 1.82), (-2.25, 1.12), (-0.5, 0.42)])
    L.solution([(-4.0, 1.82), (-0.5, 0.42)])
    L.careless([(-4.0, 1.82), (-1.8, 0.6)])                 # ends in the air: it tips off
    L.wasteful([(-4.0, 1.82), (-0.5, 0.42), (1.8, -1.95)])  # on down to the glass
    out.append(L)

    L = Level("a tap on its side: catch the jet and bring it back")
    L.tap(-4.6, 3.6, rot=90)
    L.plank(-3.4, -5.0, 2.6)
    L.block(-2.5, -3.85, 0.8, 1.9, cell=0.8)
    L.glass(-3.6, -3.96)
    L.block(0.95, -1.8, 1.3, 1.0)                # a stone to rest the catch on
    L.zone()
    L.hint([(0.55, 2.0), (0.35, -0.5), (-1.1, -1.6), (-2.5, -2.7)])
    L.solution([(0.55, 2.0), (0.35, -0.5), (-2.5, -2.7)])
    L.careless([(-1.0, -1.9), (-2.5, -2.7)])         # too low to meet the jet
    L.wasteful([(0.55, 2.0), (0.35, -0.5), (-2.5, -2.7), (0.35, -0.55), (-2.5, -2.7)])
    out.append(L)

    L = Level("a hot plate: keep the water off it")
    L.tap(-0.8, 4.4)
    L.hot(-1.0, -0.6, length=5.0)                # lies right under the stream
    L.block(-1.0, -1.15, 4.6, 0.8)               # the stove under it
    L.block(-4.4, -2.0, 0.8, 6.0, cell=0.8)      # a stone post higher than the plate
    L.plank(2.9, -2.6, 2.4)                      # shelf for the glass, under the plate's end
    L.block(2.9, -4.4, 0.8, 3.2, cell=0.8)
    L.glass(2.9, -1.56)
    L.zone()
    L.hint([(-4.4, 1.25), (-1.0, 0.4), (2.4, -0.45)])
    L.solution([(-4.4, 1.25), (2.4, -0.45)])
    L.careless([(-1.6, 0.6), (2.4, -0.45)])          # too short: the stream lands behind it
    L.wasteful([(-4.4, 1.25), (2.4, -0.45), (-1.0, 0.45), (2.4, -0.45)])
    out.append(L)

    L = Level("a roof in the way: catch the water where the roof lets it go")
    L.tap(-2.6, 5.2)
    L.plank(-2.4, -0.5, 4.0, rot=-14)            # the roof
    L.block(-4.7, -0.2, 0.6, 2.6, cell=0.65)     # holds the roof up at the wall
    L.plank(2.2, -5.0, 1.6)
    L.block(2.2, -3.3, 0.8, 3.0, cell=0.8)       # post on the right
    L.plank(-3.3, -5.6, 3.0)
    L.block(-2.25, -4.4, 0.5, 2.0, cell=0.5)     # post beside the glass
    L.glass(-3.4, -4.56)
    L.zone()
    L.hint([(2.3, -0.65), (2.4, -1.4), (0.0, -2.3), (-2.7, -3.1)])
    L.solution([(2.3, -0.65), (2.35, -1.3), (2.25, -1.45), (-2.7, -3.1)])
    L.careless([(-4.0, 0.9), (-0.6, 0.9)])           # a shelf on the roof
    L.wasteful([(2.3, -0.65), (2.35, -1.3), (2.25, -1.45), (-2.7, -3.1), (2.2, -1.5), (-2.7, -3.1)])
    out.append(L)

    L = Level("loose crates: rest the slide on stone, not on wood")
    L.tap(0.4, 4.6)
    L.block(3.3, -1.0, 1.4, 0.8)                 # stone ledge off to the side
    L.block(3.7, -3.4, 0.6, 4.0, cell=0.6)       # its pillar
    L.plank(0.4, -3.9, 2.2)                      # floor under the crates
    L.crate(0.4, -3.42, small=True)              # a tempting but loose prop
    L.crate(0.4, -2.82, small=True)
    L.crate(0.4, -2.22, small=True)
    L.plank(-4.0, -4.4, 2.6)                     # shelf for the glass
    L.block(-2.95, -3.3, 0.8, 1.8, cell=0.8)     # stone beside the glass
    L.glass(-3.9, -3.36)
    L.zone()
    L.hint([(3.2, -0.15), (0.12, -1.07), (-2.95, -2.0)])
    L.solution([(3.2, -0.15), (-2.95, -2.0)])
    L.careless([(0.7, -1.6), (-2.95, -2.0)])         # propped on the loose crates
    L.wasteful([(3.2, -0.15), (-2.95, -2.0), (0.12, -1.04), (-2.95, -2.0)])
    out.append(L)

    L = Level("two taps, one glass: gather what the roof parts")
    # Each tap pours for a moment only: one stream alone cannot fill the glass.
    L.tap(-0.4, 4.0, pour=0.45)
    L.tap(1.8, 4.4, pour=0.45)
    L.plank(-0.15, 1.0, 2.0, rot=18)             # a roof parts the streams
    L.plank(1.4, 1.0, 1.6, rot=-18)
    L.block(0.7, 0.6, 0.4, 1.2, cell=0.4)        # its ridge post
    L.block(4.5, -1.4, 0.8, 1.2, cell=0.8)       # post under the slide's top
    L.plank(-4.0, -4.4, 2.6)                     # shelf for the glass
    L.block(-3.0, -3.3, 0.6, 1.8, cell=0.6)      # stone beside the glass
    L.glass(-3.9, -3.36)
    L.zone()
    L.hint([(4.3, -0.3), (0.68, -1.18), (-2.95, -2.05)])
    L.solution([(4.3, -0.3), (-2.95, -2.05)])
    L.careless([(-1.2, -1.1), (-2.95, -2.05)])       # only the left-hand stream
    L.wasteful([(4.3, -0.3), (-2.95, -2.05), (0.68, -1.15), (-2.95, -2.05)])
    out.append(L)
    return out
