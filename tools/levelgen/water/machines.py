"""Water levels with moving parts: obstacles that move and turn, levers, walls that must stand."""
from gen import Level


def levels():
    return []
