#!/usr/bin/env python3
"""Writes the small marks of buttons whose sign the installed fonts lack or
draw too small: the title bars' window marks and the video pane toolbar's
"own window" and play marks, the sliders' knob and track, and the room's
microphone and speaker switches (dark, or grey and crossed in red when
muted), and the picture of an empty list of rooms. White strokes on a transparent ground unless said otherwise, edges
smoothed by sampling each pixel 4 x 4 times; run it again after changing a
mark and commit the pictures it writes.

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


def microphone(x, y):
    # A capsule on a cradle, with a stem and a foot.
    capsule = abs(x - 7) <= 2.2 and 1 <= y <= 8.2 and (
        y >= 3.2 or (x - 7) ** 2 + (y - 3.2) ** 2 <= 2.2 ** 2) and (
        y <= 6 or (x - 7) ** 2 + (y - 6) ** 2 <= 2.2 ** 2)
    ring = abs(((x - 7) ** 2 + (y - 6.2) ** 2) ** 0.5 - 4.2) <= 0.6 and y >= 6.2
    stem = abs(x - 7) <= 0.6 and 10.4 <= y <= 12.6
    foot = 4.5 <= x <= 9.5 and 12 <= y <= 13.2
    return capsule or ring or stem or foot


def speaker(x, y):
    # A box and its cone, and two waves in front of it.
    box = 1 <= x <= 3.8 and 5 <= y <= 9
    cone = 3.8 <= x <= 7.6 and abs(y - 7) <= 2 + (x - 3.8) * 1.05
    distance = ((x - 7.6) ** 2 + (y - 7) ** 2) ** 0.5
    waves = x > 8.4 and (abs(distance - 2.6) <= 0.6 or abs(distance - 5.1) <= 0.6) and abs(y - 7) <= (x - 7.6) * 1.3
    return box or cone or waves


def muted(mark):
    """The mark greyed, crossed by a red stroke from top left to bottom right."""
    grey, red = (0x9A, 0xA3, 0xB0), (0xE0, 0x50, 0x4A)
    def pixel(x, y):
        slash = hits = 0
        for i in range(SAMPLES):
            for j in range(SAMPLES):
                px, py = x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES
                if 1 <= px <= 13 and abs(px - py) <= 0.9:
                    slash += 1
                elif mark(px, py):
                    hits += 1
        whole = SAMPLES * SAMPLES
        if slash:
            return red + (round(255 * (slash + hits) / whole),)
        return grey + (round(255 * hits / whole),)
    return pixel


def empty_rooms(x, y):
    """The cards page's picture for a list without rooms: a grey microphone
    on a pale disc, 64 pixels across."""
    disc_colour, mark_colour = (0xE8, 0xED, 0xF4), (0xAE, 0xB7, 0xC4)
    hits_disc = hits_mark = 0
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            px, py = x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES
            if (px - 32) ** 2 + (py - 32) ** 2 > 31 ** 2:
                continue
            if microphone((px - 11) / 3, (py - 11) / 3):
                hits_mark += 1
            else:
                hits_disc += 1
    whole = SAMPLES * SAMPLES
    alpha = round(255 * (hits_disc + hits_mark) / whole)
    if not alpha:
        return (0, 0, 0, 0)
    t = hits_mark / (hits_disc + hits_mark)
    colour = tuple(round(disc_colour[k] + (mark_colour[k] - disc_colour[k]) * t) for k in range(3))
    return colour + (alpha,)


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
    # The room's microphone and speaker switches, open and muted.
    dark = (0x5B, 0x65, 0x75)
    write_png(os.path.join(skin, "hall", "mic_open.png"), 14, 14, smooth(microphone, dark))
    write_png(os.path.join(skin, "hall", "mic_muted.png"), 14, 14, muted(microphone))
    write_png(os.path.join(skin, "hall", "speaker_open.png"), 14, 14, smooth(speaker, dark))
    write_png(os.path.join(skin, "hall", "speaker_muted.png"), 14, 14, muted(speaker))
    write_png(os.path.join(skin, "skinicons", "app_rooms_empty.png"), 64, 64, empty_rooms)
    # The sliders' track, and its part up to the knob.
    write_png(os.path.join(skin, "hall", "slider_track.png"), 4, 4, lambda x, y: (0xD6, 0xDC, 0xE5, 255))
    write_png(os.path.join(skin, "hall", "slider_fill.png"), 4, 4, lambda x, y: (0x2B, 0x6C, 0xD5, 255))


if __name__ == "__main__":
    main()
