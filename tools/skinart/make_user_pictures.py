#!/usr/bin/env python3
"""Writes the pictures of the room's user rows: the mic and chat state marks
(m_0 public mic, m_1 and m_2 private mics, m_3 camera, m_4 barred from chat)
and the siege title badge d_3 of the level folder, one noble badge p_<id>
per pipe level of the demo level catalogue, and the head photos of each
head of the demo head catalogue in three sizes: <id>_1.png (100 px),
<id>_2.png (60 px) and <id>_3.png (32 px). Flat shapes only; run it again after
changing a colour and commit the pictures it writes.

usage: make_user_pictures.py <level folder> <photo folder> <Level.xml> <Head.xml>
"""
import colorsys
import os
import re
import sys

from make_hall_pictures import mix, write_png

STATES = {
    0: (0x2E, 0x9E, 0x7A),
    1: (0x8A, 0x5C, 0xD0),
    2: (0xC4, 0x5C, 0xB8),
    3: (0x7A, 0x85, 0x94),
    4: (0xD9, 0x4F, 0x4F),
}

# Head photo sizes, largest first.
HEAD_SIZES = ((1, 100), (2, 60), (3, 32))


def disc(colour, size, mark):
    half = (size - 1) / 2

    def pixel(x, y):
        dx, dy = x - half, y - half
        if dx * dx + dy * dy > half * half:
            return (0, 0, 0, 0)
        if mark(dx, dy):
            return (255, 255, 255, 255)
        return colour + (255,)
    return pixel


def head(hue, size):
    skin = (0xF6, 0xD7, 0xB8)
    back = tuple(round(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.45, 0.85))

    def pixel(x, y):
        dx, dy = x - size / 2, y - size * 0.4
        if dx * dx + dy * dy <= (size * 0.2) ** 2:
            return skin + (255,)
        bx, by = x - size / 2, y - size * 1.05
        if bx * bx + by * by <= (size * 0.42) ** 2:
            return mix(back, (0xFF, 0xFF, 0xFF), 0.5) + (255,)
        return back + (255,)
    return pixel


def main():
    level, photo, levels, heads = sys.argv[1:5]
    for number, colour in STATES.items():
        write_png(os.path.join(level, "m_%d.png" % number), 16, 16,
                  disc(colour, 16, lambda dx, dy: abs(dx) <= 1.5 and -4 <= dy <= 2))
    write_png(os.path.join(level, "d_3.png"), 16, 16,
              disc((0xB8, 0x86, 0x0B), 16, lambda dx, dy: dy >= -1 and abs(dx) <= 4 and dy <= 3))
    pipes = sorted({int(i) for i in re.findall(r'<PipeLevel id="(\d+)"', open(levels, encoding="utf-8").read())})
    for index, pipe in enumerate(pipes):
        colour = tuple(round(c * 255) for c in colorsys.hsv_to_rgb(index / max(len(pipes), 1), 0.6, 0.8))
        write_png(os.path.join(level, "p_%d.png" % pipe), 16, 16,
                  disc(colour, 16, lambda dx, dy: abs(dx) + abs(dy) <= 3))
    ids = sorted({int(i) for i in re.findall(r'<head [^>]*id="(\d+)"', open(heads, encoding="utf-8").read())})
    for index, number in enumerate(ids):
        for kind, size in HEAD_SIZES:
            write_png(os.path.join(photo, "%d_%d.png" % (number, kind)), size, size,
                      head(index / max(len(ids), 1), size))


if __name__ == "__main__":
    main()
