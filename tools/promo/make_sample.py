#!/usr/bin/env python3
"""Writes a sample promotion feed with pictures into tools/promo/sample/, to try the promotion
page and the in-game icons locally:

    python3 tools/promo/make_sample.py
    (cd tools/promo/sample && python3 -m http.server 8765 --bind 127.0.0.1)
    inkfall --feed http://127.0.0.1:8765/feed.xml

The pictures are flat cards of three made-up games, drawn row by row with plain Python."""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "sample")
BASE = "http://127.0.0.1:8765/"


def png(path, w, h, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def hexrgb(s):
    return tuple(int(s[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t + 0.5) for i in range(3))


def span(row, x0, x1, colour, w, alpha=1.0):
    x0 = max(0, int(math.ceil(x0)))
    x1 = min(w, int(math.floor(x1)) + 1)
    for x in range(x0, x1):
        if alpha >= 1.0:
            row[3 * x:3 * x + 3] = bytes(colour)
        else:
            old = tuple(row[3 * x:3 * x + 3])
            row[3 * x:3 * x + 3] = bytes(mix(old, colour, alpha))


def card(w, h, theme):
    """A game card: gradient sky, a big disc with a highlight, a wave, bubbles, a play pill."""
    top, bottom, disc, light, wave, pill = (hexrgb(c) for c in theme["colours"])
    s = min(w, h)
    cx, cy, r = w * theme["disc"][0], h * theme["disc"][1], s * theme["disc"][2]
    bubbles = [(w * bx, h * by, s * br) for bx, by, br in theme["bubbles"]]
    wave_y, amp, freq = h * 0.70, s * 0.035, theme["waves"]
    pw, ph = s * 0.44, s * 0.12
    px0, py0 = (w - pw) / 2, h * 0.84
    rows = []
    for y in range(h):
        row = bytearray(bytes(mix(top, bottom, y / (h - 1))) * w)
        # the disc, its highlight and a soft ring
        for (rr, col, a) in ((r * 1.18, light, 0.25), (r, disc, 1.0), (r * 0.55, light, 0.35)):
            oy = (cy - r * 0.25 * (rr == r * 0.55)) - y
            if abs(oy) < rr:
                d = math.sqrt(rr * rr - oy * oy)
                ox = cx - r * 0.25 * (rr == r * 0.55)
                span(row, ox - d, ox + d, col, w, a)
        for bx, by, br in bubbles:
            if abs(by - y) < br:
                d = math.sqrt(br * br - (by - y) ** 2)
                span(row, bx - d, bx + d, light, w, 0.6)
        # the wave: every column under the curve
        x0 = None
        for x in range(w + 1):
            inside = x < w and y >= wave_y + amp * math.sin(x / w * math.pi * 2 * freq)
            if inside and x0 is None:
                x0 = x
            elif not inside and x0 is not None:
                span(row, x0, x - 1, wave, w, 0.92)
                x0 = None
        # the play pill with its triangle
        if py0 <= y < py0 + ph:
            t = (y - py0) / ph
            inset = ph / 2 - math.sqrt(max(0.0, (ph / 2) ** 2 - (ph / 2 - t * ph) ** 2))
            span(row, px0 + inset, px0 + pw - inset, pill, w)
            tri_h = ph * 0.56
            ty = y - (py0 + (ph - tri_h) / 2)
            if 0 <= ty < tri_h:
                half = tri_h / 2
                extent = (half - abs(ty - half)) * 1.1
                tx = w / 2 - tri_h * 0.35
                span(row, tx, tx + extent, (255, 255, 255), w)
        rows.append(row)
    return rows


GAMES = [
    ("paper-sail", {"colours": ["#8fd3ff", "#f4efe4", "#f5b82e", "#ffffff", "#3a9ad9", "#2f3a4a"],
                    "disc": (0.66, 0.28, 0.20), "waves": 2.0,
                    "bubbles": [(0.2, 0.2, 0.03), (0.3, 0.45, 0.02), (0.82, 0.55, 0.025)]}),
    ("lantern-hop", {"colours": ["#2f3a4a", "#6b4f7a", "#e8664a", "#f5b82e", "#1b222c", "#f5b82e"],
                     "disc": (0.38, 0.36, 0.24), "waves": 1.5,
                     "bubbles": [(0.75, 0.18, 0.02), (0.85, 0.3, 0.015), (0.15, 0.6, 0.02)]}),
    ("orbit-garden", {"colours": ["#c9ecd5", "#f4efe4", "#5bb37a", "#ffffff", "#c98a50", "#3a9ad9"],
                      "disc": (0.5, 0.32, 0.26), "waves": 3.0,
                      "bubbles": [(0.18, 0.15, 0.025), (0.86, 0.12, 0.03), (0.8, 0.48, 0.02)]}),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    attrs = {"moregames": [], "landscapepromo": [], "iconpromo": []}
    links = []
    for i, (name, theme) in enumerate(GAMES, start=1):
        link = "https://games.example.org/" + name
        links.append(link)
        png(os.path.join(OUT, name + ".png"), 812, 1242, card(812, 1242, theme))
        png(os.path.join(OUT, name + "-wide.png"), 1242, 812, card(1242, 812, theme))
        png(os.path.join(OUT, name + "-icon.png"), 192, 192, card(192, 192, theme))
        attrs["moregames"] += ['mgImgLink%d="%s%s.png"' % (i, BASE, name), 'mgLinkto%d="%s"' % (i, link)]
        attrs["landscapepromo"] += ['landscImgLink%d="%s%s-wide.png"' % (i, BASE, name),
                                    'landLinkto%d="%s"' % (i, link)]
        attrs["iconpromo"] += ['iconimg%d="%s%s-icon.png"' % (i, BASE, name), 'iconLinkto%d="%s"' % (i, link)]
        print("wrote", name)
    # The game's own entry: it shares a picture and leaves the page's list 5 s after the pictures.
    own = "https://store.example.org/app/details?id=org.example.inkfall"
    attrs["moregames"] += ['mgImgLink4="%s%s.png"' % (BASE, GAMES[0][0]), 'mgLinkto4="%s"' % own]
    with open(os.path.join(OUT, "feed.xml"), "w") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<GameData>\n')
        for section, a in attrs.items():
            f.write("  <%s\n    %s/>\n" % (section, "\n    ".join(a)))
        f.write("</GameData>\n")
    print("wrote", os.path.join(OUT, "feed.xml"))


if __name__ == "__main__":
    sys.exit(main())
