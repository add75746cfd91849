#!/usr/bin/env python3
"""Writes the pictures of the red envelope window: the envelope kind icons of
skinicons/redpager_skin.png (lucky at 48,97, ordinary at 62,97, 14 x 14
each). Flat fills only; run it again after changing a colour and commit the
picture it writes. (The cars' pictures are drawn at build time by
tools/gifmaker.)

usage: make_redcar_pictures.py <skin folder>
"""
import os
import sys

from make_hall_pictures import write_png

ENVELOPE = (0xE3, 0x39, 0x2F)
GOLD = (0xF7, 0xC9, 0x4A)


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


def main():
    skin = sys.argv[1]
    write_png(os.path.join(skin, "skinicons", "redpager_skin.png"), 80, 112, redpager)


if __name__ == "__main__":
    main()
