"""The level files' JSON layout: short enough to read and diff, stable enough to regenerate."""
import json


def format_json(value, col=0, indent=0, width=100):
    """JSON as a person would lay it out: whatever fits on a line stays on it, keys are packed
    onto lines of `width`, long lists of objects get one element a line. `col` is where the
    value starts, `indent` the indentation of that line."""
    flat = json.dumps(value)
    scalars = isinstance(value, list) and all(not isinstance(v, (dict, list)) for v in value)
    if scalars or not isinstance(value, (dict, list)) or col + len(flat) <= width:
        return flat
    if isinstance(value, list):
        pad = " " * (indent + 2)
        return "[\n" + ",\n".join(pad + format_json(v, indent + 2, indent + 2, width)
                                   for v in value) + "]"
    out, line = "{", col + 1
    pad = " " * (col + 1)
    for i, (k, v) in enumerate(value.items()):
        item = json.dumps(k) + ": " + json.dumps(v)
        sep = ", " if i else ""
        if line + len(sep) + len(item) + 1 <= width:
            out += sep + item
            line += len(sep) + len(item)
            continue
        if i:
            out += ",\n" + pad
            line = col + 1
        key = json.dumps(k) + ": "
        text = format_json(v, line + len(key), col + 1, width)
        out += key + text
        line = len(out) - out.rfind("\n") - 1 if "\n" in text else line + len(key) + len(text)
    return out + "}"
