#!/usr/bin/env python3
"""Writes the small marks of buttons whose sign the installed fonts lack or
draw too small: the title bars' window marks and the video pane toolbar's
"own window" and play marks, and the sliders' knob and track. White strokes on a
transparent ground, edges smoothed by sampling each pixel 4 x 4 times; run
it again after changing a mark and commit the pictures it writes.

usage: make_glyph_pictures.py <skin folder>
"""
import os
import sys

from make_hall_pictures import write_png

SAMPLES = 4


def smooth(inside, colour=(255, 255, 255)):
    """inside(x, y) -> bool for a point of the picture; returns pixel(x, y)."""
    def pixel(x, y):
        hits = 0
        for i in range(SAMPLES):
            for j in range(SAMPLES):
                if inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES):
                    hits += 1
        return colour + (round(255 * hits / (SAMPLES * SAMPLES)),)
    return pixel


def outline(left, top, right, bottom, width):
    """A square frame: the points within `width` of its edges, inside it."""
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        return x < left + width or x > right - width or y < top + width or y > bottom - width
    return inside


def restore(x, y):
    # The front window, and the part of the back one that shows above and
    # to the right of it.
    front = outline(1, 4, 9, 12, 1.2)
    back = outline(4, 1, 12, 9, 1.2)
    hidden = 1 <= x <= 9 and 4 <= y <= 12
    return front(x, y) or (back(x, y) and not hidden)


def minimize(x, y):
    return 2 <= x <= 12 and 7 <= y <= 8


def maximize(x, y):
    return outline(2, 2, 12, 12, 1.2)(x, y)


def close(x, y):
    # Two strokes crossing at the middle.
    near = lambda a, b: abs(a - b) <= 0.85
    return 2.5 <= x <= 11.5 and 2.5 <= y <= 11.5 and (near(x, y) or near(x, 14 - y))


def own_window(x, y):
    # A window with a title band, and an arrow leaving it towards the top
    # right corner.
    frame = outline(0.5, 4, 9.5, 13, 1.2)
    band = 0.5 <= x <= 9.5 and 4 <= y <= 6
    shaft = abs(x + y - 14.2) <= 0.8 and 6 <= x <= 13
    head = (8.5 <= x <= 13.5 and 0.5 <= y <= 1.8) or (12.2 <= x <= 13.5 and 0.5 <= y <= 5.5)
    return frame(x, y) or band or shaft or head


def play(x, y):
    # A triangle pointing right, its tip at the middle of the right edge.
    return 2 <= x <= 12 and abs(y - 7) <= (12 - x) * 0.55


def slider_thumb(size):
    """A white knob with a blue ring, `size` pixels across."""
    middle = size / 2
    def pixel(x, y):
        ring = disc = 0
        for i in range(SAMPLES):
            for j in range(SAMPLES):
                dx = x + (i + 0.5) / SAMPLES - middle
                dy = y + (j + 0.5) / SAMPLES - middle
                distance = (dx * dx + dy * dy) ** 0.5
                if distance <= middle:
                    disc += 1
                    if distance > middle - 1.6:
                        ring += 1
        if not disc:
            return (0, 0, 0, 0)
        blue = (0x2B, 0x6C, 0xD5)
        t = ring / disc
        colour = tuple(round(255 + (blue[k] - 255) * t) for k in range(3))
        return colour + (round(255 * disc / (SAMPLES * SAMPLES)),)
    return pixel


def main():
    skin = sys.argv[1]
    write_png(os.path.join(skin, "hall", "title_minimize.png"), 14, 14, smooth(minimize))
    write_png(os.path.join(skin, "hall", "title_maximize.png"), 14, 14, smooth(maximize))
    write_png(os.path.join(skin, "hall", "title_restore.png"), 14, 14, smooth(restore))
    write_png(os.path.join(skin, "hall", "title_close.png"), 14, 14, smooth(close))
    write_png(os.path.join(skin, "video", "tool_window.png"), 14, 14, smooth(own_window))
    write_png(os.path.join(skin, "video", "tool_play.png"), 14, 14, smooth(play))
    write_png(os.path.join(skin, "hall", "slider_thumb.png"), 12, 12, slider_thumb(12))
    # The sliders' track, and its part up to the knob.
    write_png(os.path.join(skin, "hall", "slider_track.png"), 4, 4, lambda x, y: (0xD6, 0xDC, 0xE5, 255))
    write_png(os.path.join(skin, "hall", "slider_fill.png"), 4, 4, lambda x, y: (0x2B, 0x6C, 0xD5, 255))


if __name__ == "__main__":
    main()
