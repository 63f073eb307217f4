#!/usr/bin/env python3
"""Writes the dog head sprites content/sprites/dog_*.svg: one face, several moods.

The head sits in the middle of a 200 x 200 canvas (2 x 2 world units); the sad face carries a
thought bubble with the restart arrow in the top-right corner, so a player who ran out of ink
sees the way on without sound. Run from anywhere: python3 tools/art/dog_faces.py [--out DIR]
"""
import argparse
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites")

INK = "#2f3a4a"
LINE = "#6e4220"
FUR = "#e3ad6f"
FUR_DARK = "#c98a50"
EAR = "#8a5a34"
MUZZLE = "#fbe8cf"
TONGUE = "#ef6f7d"
COLLAR = "#3a9ad9"
GOLD = "#f5b82e"


def ears(droop):
    """Floppy ears; `droop` lowers their tips (sad) or lifts them (happy, negative)."""
    d = droop
    left = (f'M62 62 C44 58 26 70 24 {96 + d} C22 {118 + d} 30 {134 + d} 42 {136 + d} '
            f'C52 {137 + d} 58 {124 + d} 60 {108 + d / 2} Z')
    right = (f'M138 62 C156 58 174 70 176 {96 + d} C178 {118 + d} 170 {134 + d} 158 {136 + d} '
             f'C148 {137 + d} 142 {124 + d} 140 {108 + d / 2} Z')
    return (f'<path d="{left}" fill="{EAR}" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="{right}" fill="{EAR}" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>')


def head():
    return (
        # collar under the chin, with its round tag
        f'<path d="M60 160 Q100 182 140 160 L142 172 Q100 194 58 172 Z" fill="{COLLAR}" stroke="{INK}" stroke-width="3"/>'
        f'<circle cx="100" cy="186" r="8" fill="{GOLD}" stroke="#b8860b" stroke-width="2.5"/>'
        # the head
        '<defs><linearGradient id="fur" x1="0%" y1="0%" x2="0%" y2="100%">'
        f'<stop offset="0" stop-color="{FUR}"/><stop offset="1" stop-color="{FUR_DARK}"/>'
        '</linearGradient></defs>'
        f'<path d="M100 46 C138 46 160 72 160 108 C160 146 134 170 100 170 C66 170 40 146 40 108 '
        f'C40 72 62 46 100 46 Z" fill="url(#fur)" stroke="{LINE}" stroke-width="4"/>'
        # a light patch over one eye and the muzzle
        f'<ellipse cx="124" cy="96" rx="20" ry="17" fill="{MUZZLE}" opacity="0.55"/>'
        f'<ellipse cx="100" cy="140" rx="34" ry="25" fill="{MUZZLE}"/>'
        # a tuft on top
        f'<path d="M90 50 Q96 36 102 48 Q108 38 112 52" fill="none" stroke="{LINE}" stroke-width="3.5" stroke-linecap="round"/>'
    )


def nose():
    return (f'<ellipse cx="100" cy="127" rx="11" ry="8" fill="{INK}"/>'
            '<ellipse cx="96" cy="124" rx="3.5" ry="2" fill="#ffffff" opacity="0.7"/>')


def open_eyes(dy=0):
    out = ""
    for x in (78, 122):
        out += (f'<circle cx="{x}" cy="{102 + dy}" r="9" fill="{INK}"/>'
                f'<circle cx="{x + 3}" cy="{99 + dy}" r="3" fill="#ffffff"/>')
    return out


def closed_eyes():
    return "".join(f'<path d="M{x - 9} 103 Q{x} 109 {x + 9} 103" fill="none" stroke="{INK}" '
                   'stroke-width="4" stroke-linecap="round"/>' for x in (78, 122))


def happy_eyes():
    return "".join(f'<path d="M{x - 10} 106 Q{x} 92 {x + 10} 106" fill="none" stroke="{INK}" '
                   'stroke-width="5" stroke-linecap="round"/>' for x in (78, 122))


def sad_eyes():
    out = ""
    for x, s in ((78, 1), (122, -1)):
        out += (f'<circle cx="{x}" cy="106" r="8" fill="{INK}"/>'
                f'<circle cx="{x + 2}" cy="103" r="2.6" fill="#ffffff"/>'
                # brows raised towards the middle
                f'<path d="M{x - 11 * s} 92 L{x + 9 * s} 85" fill="none" stroke="{LINE}" '
                'stroke-width="4" stroke-linecap="round"/>')
    # a tear
    out += ('<path d="M72 116 Q66 128 72 132 Q78 128 72 116 Z" fill="#8fd3ff" stroke="#3a9ad9" '
            'stroke-width="1.5"/>')
    return out


def smile():
    return (f'<path d="M100 135 L100 141 M86 141 Q93 148 100 141 Q107 148 114 141" fill="none" '
            f'stroke="{INK}" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>')


def open_mouth(tongue_dx=0):
    return (f'<path d="M82 139 Q100 142 118 139 Q116 160 100 161 Q84 160 82 139 Z" fill="#7a2e2e" '
            f'stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<path d="M{90 + tongue_dx} 150 Q{100 + tongue_dx} 146 {110 + tongue_dx} 150 '
            f'L{110 + tongue_dx} 162 Q{100 + tongue_dx} 172 {90 + tongue_dx} 162 Z" fill="{TONGUE}" '
            f'stroke="#c0485a" stroke-width="2.5"/>'
            f'<path d="M{100 + tongue_dx} 152 L{100 + tongue_dx} 162" stroke="#c0485a" stroke-width="2"/>')


def frown():
    return (f'<path d="M100 135 L100 141 M86 150 Q100 138 114 150" fill="none" stroke="{INK}" '
            'stroke-width="3.5" stroke-linecap="round"/>')


def chewing():
    return (f'<path d="M84 144 Q92 152 100 144 Q108 152 116 144" fill="none" stroke="{INK}" '
            'stroke-width="3.5" stroke-linecap="round"/>'
            '<path d="M112 150 L128 146 L130 152 L114 156 Z" fill="#f4efe4" stroke="#b89a6a" stroke-width="2"/>')


def blush():
    return "".join(f'<ellipse cx="{x}" cy="124" rx="9" ry="5" fill="#ff7f9e" opacity="0.55"/>'
                   for x in (62, 138))


def restart_bubble():
    # Three little puffs lead from the head to a bubble with the restart arrow in it.
    return ('<circle cx="150" cy="62" r="5" fill="#ffffff" stroke="#2f3a4a" stroke-width="2.5"/>'
            '<circle cx="160" cy="48" r="7" fill="#ffffff" stroke="#2f3a4a" stroke-width="2.5"/>'
            '<circle cx="170" cy="26" r="24" fill="#ffffff" stroke="#2f3a4a" stroke-width="3"/>'
            '<path d="M182 26 A12 12 0 1 1 176 15.6" fill="none" stroke="#2f3a4a" stroke-width="4.5" '
            'stroke-linecap="round"/>'
            '<path d="M170 8 L181 12 L174 21 Z" fill="#2f3a4a" stroke="#2f3a4a" stroke-width="2" '
            'stroke-linejoin="round"/>')


MOODS = {
    "dog_idle": lambda: ears(0) + head() + open_eyes() + nose() + smile(),
    "dog_blink": lambda: ears(0) + head() + closed_eyes() + nose() + smile(),
    "dog_happy": lambda: ears(-10) + head() + happy_eyes() + blush() + open_mouth() + nose(),
    "dog_happy2": lambda: ears(-16) + head() + happy_eyes() + blush() + open_mouth(3) + nose(),
    "dog_sad": lambda: ears(14) + head() + sad_eyes() + nose() + frown() + restart_bubble(),
    "dog_eat": lambda: ears(-6) + head() + closed_eyes() + blush() + nose() + chewing(),
}


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--out", default=OUT, help="folder to write into (default: content/sprites/)")
    out = args.parse_args().out
    os.makedirs(out, exist_ok=True)
    for name, draw in MOODS.items():
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
               "<!-- generated by tools/art/dog_faces.py -->\n"
               + draw().replace("/><", "/>\n<") + "\n</svg>\n")
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(svg)
        print(name)


if __name__ == "__main__":
    main()
