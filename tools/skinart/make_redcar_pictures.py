#!/usr/bin/env python3
"""Writes the pictures of the red envelope window and the car windows: the
envelope kind icons of skinicons/redpager_skin.png (lucky at 48,97, ordinary
at 62,97, 14 x 14 each) and one side view per demo car, car/car<id>.png.
Flat fills only; run it again after changing a colour and commit the
pictures it writes.

usage: make_redcar_pictures.py <skin folder> <car folder>
"""
import os
import sys

from make_hall_pictures import write_png

ENVELOPE = (0xE3, 0x39, 0x2F)
GOLD = (0xF7, 0xC9, 0x4A)
# Body colour of each demo car.
CARS = {1: (0xE5, 0x3B, 0x35), 2: (0x3F, 0x6B, 0x3A), 3: (0x2B, 0x6C, 0xD5)}


def envelope_icon(left, lucky):
    def pixel(x, y):
        if not (left <= x < left + 14 and 97 <= y < 111):
            return None
        dx, dy = x - left, y - 97
        if dx in (0, 13) or dy in (0, 13):
            return (0, 0, 0, 0)
        if lucky and (dx - 6.5) ** 2 + (dy - 7) ** 2 <= 6:
            return GOLD + (255,)
        if not lucky and dy == 4:
            return GOLD + (255,)
        return ENVELOPE + (255,)
    return pixel


def redpager(x, y):
    for icon in (envelope_icon(48, True), envelope_icon(62, False)):
        colour = icon(x, y)
        if colour:
            return colour
    return (0, 0, 0, 0)


def car(colour):
    def pixel(x, y):
        for cx in (40, 120):
            if (x - cx) ** 2 + (y - 62) ** 2 <= 13 * 13:
                return (0x30, 0x30, 0x34, 255)
        if 14 <= x <= 146 and 38 <= y <= 60:
            return colour + (255,)
        if 44 <= x <= 112 and 20 <= y < 38 and abs(x - 78) <= 34 - (38 - y) * 0.6:
            return (0xCF, 0xE3, 0xF5, 255) if y > 24 else colour + (255,)
        return (0, 0, 0, 0)
    return pixel


def main():
    skin = sys.argv[1]
    cars = sys.argv[2]
    write_png(os.path.join(skin, "skinicons", "redpager_skin.png"), 80, 112, redpager)
    for carid, colour in CARS.items():
        write_png(os.path.join(cars, "car%d.png" % carid), 160, 80, car(colour))


if __name__ == "__main__":
    main()
