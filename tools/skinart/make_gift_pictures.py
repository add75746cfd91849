#!/usr/bin/env python3
"""Writes the pictures of the demo gift packages: flat shapes and gradients,
and seven-segment digits for the gift count. Run it again after changing a
shape or a colour and commit the pictures.

usage: make_gift_pictures.py <install/prop folder>
"""
import math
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


def petals(frame, count):
    turn = frame / count * math.pi / 2
    def pixel(x, y):
        dx, dy = x - 48, y - 48
        r, a = math.hypot(dx, dy), math.atan2(dy, dx) + turn
        edge = 30 + 10 * math.cos(5 * a)
        if r <= 10:
            return (0xFF, 0xE0, 0x6A, 255)
        if r <= edge:
            return mix((0xFF, 0x4F, 0x7A), (0xB0, 0x10, 0x40), r / 40) + (255,)
        if 40 <= y and abs(dx) <= 2:
            return (0x3C, 0x9A, 0x4A, 255)
        return TRANSPARENT
    return pixel


def car(shade):
    body = mix((0xE0, 0x30, 0x30), (0x80, 0x10, 0x10), shade)
    def pixel(x, y):
        if 8 <= y < 44 and 0 <= x < 120:
            if y < 24 and not (30 <= x < 90):
                return TRANSPARENT
            if y < 24 and 36 <= x < 84 and y > 10:
                return (0xA0, 0xD8, 0xF0, 255)
            return mix(body, (0x30, 0x00, 0x00), y / 60) + (255,)
        return TRANSPARENT
    return pixel


def car_mask(x, y):
    # Round front and back: the mask's transparent corners cut the body.
    inside_ellipse = ((x - 60) / 60) ** 2 + ((y - 30) / 30) ** 2 <= 1.2
    return (0, 0, 0, 255) if inside_ellipse else TRANSPARENT


def wheel_strip(x, y):
    frame = x // 32
    cx, cy = frame * 32 + 16, 16
    r = math.hypot(x - cx, y - cy)
    if r > 14:
        return TRANSPARENT
    if r < 4:
        return (0xC0, 0xC0, 0xC0, 255)
    spoke = math.atan2(y - cy, x - cx) - frame * math.pi / 8
    if abs(math.sin(2 * spoke)) < 0.2:
        return (0xE0, 0xE0, 0xE0, 255)
    return (0x20, 0x20, 0x28, 255)


def castle(frame, count):
    rise = 1 - frame / (count - 1)
    def pixel(x, y):
        sky = mix((0x2A, 0x1E, 0x5C), (0xF2, 0x8C, 0x5A), y / 160)
        top = 40 + rise * 100
        tower = (20 <= x < 50 or 150 <= x < 180) and y >= top - 20
        wall = 40 <= x < 160 and y >= top + 20
        keep = 80 <= x < 120 and y >= top - 10
        merlon = (x // 10) % 2 == 0 and y >= top - 28 and (20 <= x < 50 or 150 <= x < 180)
        if tower or wall or keep or merlon:
            shade = mix((0xE8, 0xD8, 0xB0), (0x90, 0x80, 0x60), y / 160)
            if 90 <= x < 110 and y >= 140:
                return (0x40, 0x28, 0x18, 255)
            return shade + (255,)
        return sky + (255,)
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
    rose = os.path.join(prop, "prop_1")
    digits(rose)
    for i in range(6):
        write_png(os.path.join(rose, "img", "rose%d.png" % i), 96, 96, petals(i, 6))
    car_folder = os.path.join(prop, "prop_3")
    digits(car_folder)
    for i in range(2):
        write_png(os.path.join(car_folder, "img", "car%d.png" % i), 120, 60, car(i * 0.5))
    write_png(os.path.join(car_folder, "img", "car_mask.png"), 120, 60, car_mask)
    write_png(os.path.join(car_folder, "img", "wheel.png"), 128, 32, wheel_strip)
    frames = os.path.join(prop, "prop_4_frames")
    for i in range(8):
        write_png(os.path.join(frames, "%d.png" % i), 200, 160, castle(i, 8))
    write_png(os.path.join(prop, "prop_4", "img", "banner.png"), 400, 40, banner)


if __name__ == "__main__":
    main(sys.argv[1])
