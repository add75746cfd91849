#!/usr/bin/env python3
"""Writes the pictures of the demo gift packages that the build does not
draw: seven-segment digits for the gift count and the castle's banner. Run it
again after changing a shape or a colour and commit the pictures. (The gifts
themselves, the rose, the car and the castle, are drawn at build time by
tools/gifmaker from the emoji font.)

usage: make_gift_pictures.py <install/prop folder>
"""
import os
import sys

from make_hall_pictures import mix, write_png

# Digit tiers: skin.1_ (2-19) to skin.5_ (1000 and more), one colour each.
TIERS = {
    1: (0xFF, 0xD2, 0x4A),
    2: (0xFF, 0x9A, 0x3C),
    3: (0xFF, 0x5E, 0x7A),
    4: (0xC0, 0x6B, 0xFF),
    5: (0x4A, 0xD8, 0xFF),
}
DIGIT_W, DIGIT_H = 16, 24
# Segments a-g: (x0, y0, x1, y1) in a 16 x 24 cell.
SEGMENTS = {
    "a": (3, 1, 13, 4), "b": (11, 3, 14, 12), "c": (11, 12, 14, 21), "d": (3, 20, 13, 23),
    "e": (2, 12, 5, 21), "f": (2, 3, 5, 12), "g": (3, 10, 13, 13),
}
DIGITS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}
TRANSPARENT = (0, 0, 0, 0)


def inside(box, x, y):
    return box[0] <= x < box[2] and box[1] <= y < box[3]


def digit(colour, segments):
    def pixel(x, y):
        for name in segments:
            if inside(SEGMENTS[name], x, y):
                shade = mix(colour, (255, 255, 255), 0.35 if y < DIGIT_H / 2 else 0.0)
                return shade + (255,)
        return TRANSPARENT
    return pixel


def times(colour):
    def pixel(x, y):
        d1, d2 = abs((x - 8) - (y - 12)), abs((x - 8) + (y - 12))
        if max(abs(x - 8), abs(y - 12)) <= 5 and (d1 <= 1 or d2 <= 1):
            return colour + (255,)
        return TRANSPARENT
    return pixel


def badge(colour, width, height):
    def pixel(x, y):
        r = height / 2
        cx = min(max(x, r), width - r)
        if (x - cx) ** 2 + (y - r) ** 2 > r * r:
            return TRANSPARENT
        return mix(colour, (40, 20, 60), y / height) + (230,)
    return pixel


def banner(x, y):
    return mix((0xFF, 0xC8, 0x40), (0xE0, 0x60, 0x20), x / 400) + (220 if 2 <= y < 38 else 0,)


def digits(folder):
    for tier, colour in TIERS.items():
        for name, segments in DIGITS.items():
            write_png(os.path.join(folder, "img", "d%d_%s.png" % (tier, name)), DIGIT_W, DIGIT_H,
                      digit(colour, segments))
        write_png(os.path.join(folder, "img", "d%d_x.png" % tier), DIGIT_W, DIGIT_H, times(colour))
    write_png(os.path.join(folder, "img", "d4_bJ.png"), 120, 32, badge(TIERS[4], 120, 32))
    write_png(os.path.join(folder, "img", "d5_bJ.png"), 140, 32, badge(TIERS[5], 140, 32))


def main(prop):
    digits(os.path.join(prop, "prop_1"))
    digits(os.path.join(prop, "prop_3"))
    write_png(os.path.join(prop, "prop_4", "img", "banner.png"), 400, 40, banner)


if __name__ == "__main__":
    main(sys.argv[1])
