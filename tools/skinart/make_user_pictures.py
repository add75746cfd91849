#!/usr/bin/env python3
"""Writes the pictures of the room's user rows: the mic and chat state marks
(m_0 public mic, m_1 and m_2 private mics, m_3 camera, m_4 barred from chat)
and the siege title badge d_3 of the level folder, and one noble badge p_<id>
per pipe level of the demo level catalogue. Flat shapes only; run it again
after changing a colour and commit the pictures it writes. (The head photos
are drawn at build time by tools/gifmaker.)

usage: make_user_pictures.py <level folder> <Level.xml>
"""
import colorsys
import os
import re
import sys

from make_hall_pictures import write_png

STATES = {
    0: (0x2E, 0x9E, 0x7A),
    1: (0x8A, 0x5C, 0xD0),
    2: (0xC4, 0x5C, 0xB8),
    3: (0x7A, 0x85, 0x94),
    4: (0xD9, 0x4F, 0x4F),
}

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


def main():
    level, levels = sys.argv[1:3]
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


if __name__ == "__main__":
    main()
