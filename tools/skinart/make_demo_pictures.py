#!/usr/bin/env python3
"""Writes the pictures the local web service hands out under its download
address: one per demo room and the start page's banner. Each is a stage in
the room's colours: a gradient lit by soft round lights, with a microphone
on its stand; the banner has a row of them, and no lights at its edges,
whose columns the hall stretches beside it. Run it again after changing a
colour and commit the pictures.

usage: make_demo_pictures.py <pictures folder>
"""
import math
import os
import random
import sys

from make_hall_pictures import mix, write_png

ROOMS = {
    8001: ((0xF2, 0x8C, 0x5A), (0xD9, 0x4F, 0x6B)),
    8002: ((0x6B, 0x7F, 0xD9), (0x3A, 0x4B, 0x9E)),
    8003: ((0x2E, 0x9E, 0x7A), (0x1B, 0x5E, 0x66)),
    8004: ((0xE0, 0x9A, 0x1A), (0xC2, 0x5B, 0x12)),
    8005: ((0xC4, 0x5C, 0xB8), (0x7A, 0x32, 0x9E)),
}
SAMPLES = 3


def microphone(cx, top, size):
    """inside(x, y) for a microphone `size` high whose head's top is at `top`."""
    head_r = size * 0.16
    head_cy = top + head_r * 1.3
    def inside(x, y):
        dx = x - cx
        # The head: a capsule, two half discs joined by a band.
        if abs(dx) <= head_r and head_cy - head_r * 0.3 <= y <= head_cy + head_r * 0.3:
            return True
        for cy in (head_cy - head_r * 0.3, head_cy + head_r * 0.3):
            if dx * dx + (y - cy) ** 2 <= head_r * head_r:
                return True
        # The holder: a U under the head.
        ring_cy = head_cy + head_r * 0.2
        distance = math.hypot(dx, y - ring_cy)
        if y > ring_cy and head_r * 1.35 <= distance <= head_r * 1.6:
            return True
        # The stem and the foot.
        stem_top = ring_cy + head_r * 1.6
        foot = top + size
        if abs(dx) <= size * 0.025 and stem_top - 1 <= y <= foot:
            return True
        return abs(dx) <= size * 0.17 and foot - size * 0.05 <= y <= foot
    return inside


def lights(seed, width, height, count):
    chance = random.Random(seed)
    return [(chance.uniform(0, width), chance.uniform(0, height * 0.8), chance.uniform(0.04, 0.12) * height,
             chance.uniform(0.10, 0.28)) for _ in range(count)]


def stage(top, bottom, width, height, seed, mics, clear_edges=0):
    """mics: list of (centre x, head top, size). Lights fade out within
    `clear_edges` pixels of the left and right edges, so that the edge
    columns, stretched beside a banner, hold the gradient alone."""
    glows = lights(seed, width, height, 9)
    shapes = [microphone(*mic) for mic in mics]

    def pixel(x, y):
        base = mix(top, bottom, min(1.0, (x / width) * 0.35 + (y / height) * 0.65))
        # A floor a little darker than the back.
        if y > height * 0.82:
            base = mix(base, (0, 0, 0), 0.18)
        colour = base
        edge = min(1.0, min(x, width - 1 - x) / clear_edges) if clear_edges else 1.0
        for gx, gy, radius, strength in glows:
            distance = math.hypot(x - gx, y - gy)
            if distance < radius:
                colour = mix(colour, (255, 255, 255), edge * strength * (1 - distance / radius) ** 0.5)
        hits = 0
        for i in range(SAMPLES):
            for j in range(SAMPLES):
                px = x + (i + 0.5) / SAMPLES
                py = y + (j + 0.5) / SAMPLES
                if any(shape(px, py) for shape in shapes):
                    hits += 1
        if hits:
            colour = mix(colour, (255, 255, 255), 0.92 * hits / (SAMPLES * SAMPLES))
        return colour + (255,)
    return pixel


def main():
    folder = sys.argv[1]
    for room, (top, bottom) in ROOMS.items():
        write_png(os.path.join(folder, "room_%d.png" % room), 170, 160,
                  stage(top, bottom, 170, 160, room, [(85, 34, 100)]))
    write_png(os.path.join(folder, "banner1.png"), 750, 220,
              stage((0x3A, 0x7B, 0xD5), (0x8A, 0x5C, 0xD0), 750, 220, 1,
                    [(470, 60, 130), (560, 44, 150), (650, 60, 130)], clear_edges=60))


if __name__ == "__main__":
    main()
