#!/usr/bin/env python3
"""Writes the pictures the local web service hands out under its download
address: one per demo room and the start page's banner. Gradients with a
round mark; run it again after changing a colour and commit the pictures.

usage: make_demo_pictures.py <pictures folder>
"""
import os
import sys

from make_hall_pictures import mix, write_png

ROOMS = {
    8001: ((0xF2, 0x8C, 0x5A), (0xD9, 0x4F, 0x6B)),
    8002: ((0x6B, 0x7F, 0xD9), (0x3A, 0x4B, 0x9E)),
    8003: ((0x2E, 0x9E, 0x7A), (0x1B, 0x5E, 0x66)),
    8004: ((0xE0, 0x9A, 0x1A), (0xC2, 0x5B, 0x12)),
    8005: ((0xC4, 0x5C, 0xB8), (0x7A, 0x32, 0x9E)),
}


def card(top, bottom, width, height):
    def pixel(x, y):
        dx, dy = x - width * 0.7, y - height * 0.4
        if dx * dx + dy * dy <= (height * 0.22) ** 2:
            return (255, 255, 255, 110)
        return mix(top, bottom, (x / width + y / height) / 2) + (255,)
    return pixel


def main():
    folder = sys.argv[1]
    for room, (top, bottom) in ROOMS.items():
        write_png(os.path.join(folder, "room_%d.png" % room), 170, 160, card(top, bottom, 170, 160))
    write_png(os.path.join(folder, "banner1.png"), 750, 220,
              card((0x3A, 0x7B, 0xD5), (0x8A, 0x5C, 0xD0), 750, 220))


if __name__ == "__main__":
    main()
