"""The files the pack becomes: each level's scene, replays and conveyor materials, the dog
counts and the build order."""
import json
import math
import os

from levelgen.jsonfmt import format_json
from levelgen.level import SOURCE, check_safe_area, plant_spot


# The level's own line uses this share of the gauge: it earns three stars (more than 75 % left)
# with room to spare, while a first idea a quarter longer falls to two.
BEST_SHARE = 0.2
# No gauge is shorter than this: a short dog line still leaves room to try again.
LEAST_GAUGE = 8.0
STAR_INK = (25, 50, 75)


def stars_for(ink_left):
    """The stars a win earns with this share of the gauge left, judged in whole percent."""
    percent = int(math.floor(ink_left * 100 + 1e-6))
    return sum(1 for t in STAR_INK if percent > t), percent


def plan_gauge(level):
    """The gauge is sized from the level's own line, so stars measure how good a line is."""
    best = level.replay(level.strokes, "")[1]
    level.gauge = round(max(best / BEST_SHARE, LEAST_GAUGE), 1)
    return best


def write_level(level, out_dir):
    """The level's scene and its tries: N.replay (the solution), N.careless.replay (must not
    win), N.wasteful.replay (wins with fewer stars). The conveyor materials carry no note: their
    reader takes no keys but their own. Returns the ink of the best and the wasteful line."""
    check_safe_area(level)
    if not level.wasteful_strokes and hasattr(level, "scribbled"):
        level.wasteful_strokes = level.scribbled()
    best = plan_gauge(level)
    level.plant = plant_spot(level)
    os.makedirs(os.path.join(out_dir, "scenes"), exist_ok=True)
    with open(os.path.join(out_dir, "scenes", "%d.json" % level.n), "w") as f:
        f.write(format_json({"generatedBy": SOURCE, **level.scene()}) + "\n")
    sol = os.path.join(out_dir, "solutions")
    os.makedirs(sol, exist_ok=True)
    inks = {}
    for suffix, strokes in (("", level.strokes), (".careless", level.careless_strokes),
                            (".wasteful", level.wasteful_strokes)):
        if not strokes:
            continue
        ink = level.replay(strokes, "")[1]
        stars, percent = stars_for(1 - ink / level.gauge)
        if suffix == ".careless":
            what = "# a careless try: it must not win"
        else:
            what = "# stars %d" % stars
            if suffix == "" and stars != 3:
                raise SystemExit("level %d: its own line leaves %d %%" % (level.n, percent))
            if suffix == ".wasteful" and not 0 < stars < 3:
                raise SystemExit("level %d: the wasteful try leaves %d %%" % (level.n, percent))
            if min(abs(percent - t) for t in STAR_INK) < 2:
                raise SystemExit("level %d%s: %d %% left is too near a star's edge"
                                 % (level.n, suffix, percent))
        what += "\n# ink %.2f units of a %.1f-unit gauge, %d %% left" % (ink, level.gauge, percent)
        text, _ = level.replay(strokes, what)
        inks[suffix] = ink
        with open(os.path.join(sol, "%d%s.replay" % (level.n, suffix)), "w") as f:
            f.write(text)
    os.makedirs(os.path.join(out_dir, "materials"), exist_ok=True)
    for name, mat in level.materials.items():
        with open(os.path.join(out_dir, "materials", name + ".material.json"), "w") as f:
            json.dump(mat, f)
            f.write("\n")
    first = inks.get(".wasteful")
    print("level %2d: gauge %4.1f  best %5.2f (%2d %% left)  first idea %s" %
          (level.n, level.gauge, best, stars_for(1 - best / level.gauge)[1],
           "%5.2f (%2d %% left)" % (first, stars_for(1 - first / level.gauge)[1])
           if first else "-"))
    return best, first


def write_palette_materials(out_dir):
    """The conveyor materials of the level editor's palette (content/data/EditorPalette.json),
    written whether or not a level of the pack has such a strip: each as a level's strip of that
    kind gets it."""
    from levelgen.level import Level
    palette = Level("the editor's palette")
    for kind in ("left", "right"):
        palette.conveyor(kind, 0, 0, 3.6)
    for name, mat in palette.materials.items():
        with open(os.path.join(out_dir, "materials", name + ".material.json"), "w") as f:
            json.dump(mat, f)
            f.write("\n")


def write_dog_counts(dog_levels, out_dir, water_levels=0, pack_size=0):
    """One count per level, by level number: the dog levels' own, 0 for every water level (no
    dog there), wherever the dog levels stand in the pack. `water_levels` leading zeros and
    `pack_size` entries at least."""
    counts = [0] * max(water_levels, pack_size, max((l.n for l in dog_levels), default=0))
    for level in dog_levels:
        counts[level.n - 1] = level.needed
    os.makedirs(os.path.join(out_dir, "data"), exist_ok=True)
    with open(os.path.join(out_dir, "data", "DogsData.json"), "w") as f:
        json.dump({"generatedBy": SOURCE, "CountOfDagsInLevel": counts}, f)
        f.write("\n")


def write_build_list(numbers, out_dir, shipped):
    """The levels in number order where the first level stands in the `shipped` build list;
    other scenes keep their order."""
    path = os.path.join(shipped, "build.json")
    scenes = []
    if os.path.exists(path):
        with open(path) as f:
            scenes = json.load(f)["scenes"]
    at = next((i for i, s in enumerate(scenes) if s.isdigit()), len(scenes))
    others = [s for s in scenes if not s.isdigit()]
    ordered = others[:at] + [str(n) for n in sorted(numbers)] + others[at:]
    with open(os.path.join(out_dir, "build.json"), "w") as f:
        f.write(json.dumps({"generatedBy": SOURCE, "scenes": ordered}) + "\n")


def remove_stale(numbers, out_dir):
    """Scenes and tries of levels the pack no longer has (it shrank or a try was dropped)."""
    keep = {"%d.json" % n for n in numbers}
    scenes = os.path.join(out_dir, "scenes")
    for name in os.listdir(scenes) if os.path.isdir(scenes) else []:
        if name.split(".")[0].isdigit() and name not in keep:
            os.remove(os.path.join(scenes, name))
    sol = os.path.join(out_dir, "solutions")
    for name in os.listdir(sol) if os.path.isdir(sol) else []:
        if name.split(".")[0].isdigit() and name.endswith(".replay"):
            os.remove(os.path.join(sol, name))  # written again after this
