"""The last water levels: conveyors, freezing blocks, coloured zones and ideas combined."""
from gen import Level


def levels():
    return []
