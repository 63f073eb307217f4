"""The middle water levels: streams split, turned and caught in new ways."""
from gen import Level


def levels():
    return []
