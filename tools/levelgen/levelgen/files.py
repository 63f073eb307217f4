"""The files the pack becomes: each level's scene, replays and conveyor materials, the dog
counts and the build order."""
import json
import os

from levelgen.jsonfmt import format_json
from levelgen.level import SOURCE, check_safe_area


def write_level(level, out_dir):
    """The level's scene and its tries: N.replay (the solution), N.careless.replay (must not
    win), N.wasteful.replay (wins with fewer stars). The conveyor materials carry no note: their
    reader takes no keys but their own."""
    check_safe_area(level)
    os.makedirs(os.path.join(out_dir, "scenes"), exist_ok=True)
    with open(os.path.join(out_dir, "scenes", "%d.json" % level.n), "w") as f:
        f.write(format_json({"generatedBy": SOURCE, **level.scene()}) + "\n")
    sol = os.path.join(out_dir, "solutions")
    os.makedirs(sol, exist_ok=True)
    travel = 0.0
    tries = [("", level.strokes, "# stars %d" % level.stars),
             (".careless", level.careless_strokes, "# a careless try: it must not win"),
             (".wasteful", level.wasteful_strokes, "# stars %d" % level.wasteful_stars)]
    for suffix, strokes, what in tries:
        if not strokes:
            continue
        text, ink = level.replay(strokes, what)
        travel = ink if not suffix else travel
        with open(os.path.join(sol, "%d%s.replay" % (level.n, suffix)), "w") as f:
            f.write(text)
    os.makedirs(os.path.join(out_dir, "materials"), exist_ok=True)
    for name, mat in level.materials.items():
        with open(os.path.join(out_dir, "materials", name + ".material.json"), "w") as f:
            json.dump(mat, f)
            f.write("\n")
    print("level %d: %d strokes %.2f units, ink left %.3f" %
          (level.n, len(level.strokes), travel, 1 - travel / 40))


def write_dog_counts(dog_levels, out_dir, water_levels):
    """One count per level: 0 for the water levels (no dog there), then the dog levels'."""
    counts = [0] * water_levels
    for level in sorted(dog_levels, key=lambda l: l.n):
        while len(counts) < level.n - 1:
            counts.append(0)
        counts.append(level.needed)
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
