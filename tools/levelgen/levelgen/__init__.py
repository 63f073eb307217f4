"""The level generator's building blocks. The level modules (water/, dogs.py) build their
levels from these; gen.py numbers the pack and writes it.

    level.py    Level: the pieces, the tries, the scene and replays a level becomes
    dog.py      DogLevel: a level won by reaching dogs
    jsonfmt.py  the scene files' JSON layout
    files.py    writing a level, the dog counts and the build order
"""
from levelgen.dog import FOOD, NOBODY, DogLevel
from levelgen.level import DY, Level, Stroke, include, rnd

__all__ = ["DY", "FOOD", "NOBODY", "DogLevel", "Level", "Stroke", "include", "rnd"]
