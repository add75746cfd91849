#!/usr/bin/env python3
"""Writes the plain pictures of the hall window's skin: the skin frames and
video-pane bars of each colour scheme, the menu panel pieces, the window
icon, the room cards' join buttons and default room picture, the car
grids' buttons, the shade under a banner's title, and the room role badges
of the level folder. Flat fills and simple gradients only; run
it again after changing a colour and commit the pictures it writes.

usage: make_hall_pictures.py <skin folder> <level folder>
"""
import colorsys
import os
import struct
import sys
import zlib

# Title-band colour of each skin number (top and bottom of its gradient).
SCHEMES = {
    1: ((0x3A, 0x7B, 0xD5), (0x2B, 0x5F, 0xB0)),
    2: ((0x2E, 0x9E, 0x7A), (0x22, 0x7A, 0x5E)),
    3: ((0x8A, 0x5C, 0xD0), (0x6B, 0x42, 0xA8)),
    4: ((0x4A, 0x50, 0x5C), (0x33, 0x38, 0x42)),
}
# The skin picker offers 28 skins (0 to 27): the others go round the colour
# wheel, light and dark in turn, so that neighbours differ.
SKIN_COUNT = 28


def wheel_scheme(number):
    hue = (number * 0.381966) % 1.0
    value = 0.80 if number % 2 else 0.62
    top = tuple(round(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.62, value))
    return top, mix(top, (0, 0, 0), 0.2)
PAGE = (0xF3, 0xF5, 0xF8)
TITLE_BAND = 40


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a)"""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def frame(top, bottom):
    def pixel(x, y):
        if y < TITLE_BAND:
            return mix(top, bottom, y / (TITLE_BAND - 1)) + (255,)
        return PAGE + (255,)
    return pixel


def bar(top, bottom):
    dark = mix(bottom, (0, 0, 0), 0.55)
    return lambda x, y: mix(dark, (0x18, 0x1A, 0x20), y / 21) + (255,)


def icon(x, y):
    top, bottom = SCHEMES[1]
    dx, dy = x - 15.5, y - 15.5
    inside = dx * dx + dy * dy <= 15 * 15
    if not inside:
        return (0, 0, 0, 0)
    # A play mark in the scheme's colour on a white round badge.
    if 11 <= x <= 22 and abs(y - 15.5) <= (22 - x) * 0.6:
        return mix(top, bottom, y / 31) + (255,)
    return (255, 255, 255, 255)


# The join buttons of a room card: normal, hot and pushed, side by side at
# these places of skinicons/app_new_skin.png.
JOIN_BUTTONS = ((616, (0xFF, 0xF4, 0xD6)), (642, (0xFF, 0xE7, 0xA8)), (668, (0xF2, 0xCF, 0x72)))
JOIN_TOP, JOIN_SIZE = 255, 26


# The gift panel's pieces: its class tabs (normal, hot, selected), the
# frame of a hot or pushed gift, the badge of a gift with an effect and the
# panel's fold arrows.
GIFT_TABS = ((691, (0xEE, 0xF1, 0xF5)), (722, (0xE2, 0xEC, 0xFA)), (753, (0xFF, 0xFF, 0xFF)))
GIFT_TAB_TOP, GIFT_TAB_W, GIFT_TAB_H = 281, 30, 24
GIFT_FRAME = (723, 305, 765, 347)
GIFT_BADGE = (765, 305, 781, 320)
FOLD_ARROWS = ((751, 347, True), (751, 359, False))


def gift_panel(x, y):
    for left, fill in GIFT_TABS:
        if left <= x < left + GIFT_TAB_W and GIFT_TAB_TOP <= y < GIFT_TAB_TOP + GIFT_TAB_H:
            selected = left == GIFT_TABS[2][0]
            if selected and y < GIFT_TAB_TOP + 2:
                return SCHEMES[1][0] + (255,)
            edge = x in (left, left + GIFT_TAB_W - 1) or y == GIFT_TAB_TOP
            return (0xC9, 0xD2, 0xDE, 255) if edge else fill + (255,)
    x0, y0, x1, y1 = GIFT_FRAME
    if x0 <= x < x1 and y0 <= y < y1:
        ring = min(x - x0, x1 - 1 - x, y - y0, y1 - 1 - y)
        return (0xFF, 0x8A, 0x2A, 255) if ring < 2 else (0, 0, 0, 0)
    x0, y0, x1, y1 = GIFT_BADGE
    if x0 <= x < x1 and y0 <= y < y1:
        dx, dy = x - (x0 + 7.5), y - (y0 + 7)
        if dx * dx + dy * dy > 7 * 7:
            return (0, 0, 0, 0)
        if 4 <= x - x0 <= 11 and abs(y - (y0 + 7)) <= (11 - (x - x0)) * 0.55:
            return (255, 255, 255, 255)
        return (0xE5, 0x39, 0x35, 255)
    for left, top, down in FOLD_ARROWS:
        if left <= x < left + 12 and top <= y < top + 12:
            row = y - top - 3 if down else top + 8 - y
            return (0x55, 0x5B, 0x66, 255) if 0 <= row <= 5 and abs(x - left - 5.5) <= 5 - row else (0, 0, 0, 0)
    return None


# The car grids' buttons (normal, hot, pushed), side by side at these places
# of skinicons/app_new_skin.png.
CAR_BUTTONS = ((299, (0xFF, 0x6B, 0x4A)), (364, (0xFF, 0x85, 0x66)), (429, (0xE0, 0x4F, 0x30)))
CAR_BUTTON_TOP, CAR_BUTTON_W, CAR_BUTTON_H = 28, 60, 30


def car_button(x, y):
    for left, fill in CAR_BUTTONS:
        if left <= x < left + CAR_BUTTON_W and CAR_BUTTON_TOP <= y < CAR_BUTTON_TOP + CAR_BUTTON_H:
            dx = min(x - left, left + CAR_BUTTON_W - 1 - x)
            dy = min(y - CAR_BUTTON_TOP, CAR_BUTTON_TOP + CAR_BUTTON_H - 1 - y)
            if dx + dy < 2:
                return (0, 0, 0, 0)
            return fill + (255,)
    return None


def new_skin(x, y):
    piece = gift_panel(x, y) or car_button(x, y)
    if piece:
        return piece
    for left, fill in JOIN_BUTTONS:
        if left <= x < left + JOIN_SIZE and JOIN_TOP <= y < JOIN_TOP + JOIN_SIZE:
            edge = x in (left, left + JOIN_SIZE - 1) or y in (JOIN_TOP, JOIN_TOP + JOIN_SIZE - 1)
            return (0xD9, 0xA4, 0x2E, 255) if edge else fill + (255,)
    return (0, 0, 0, 0)


def room_default(x, y):
    # A pale card with a round play mark in the middle.
    base = mix((0xE4, 0xEA, 0xF3), (0xC9, 0xD4, 0xE4), y / 159)
    dx, dy = x - 89.5, y - 79.5
    if dx * dx + dy * dy <= 30 * 30:
        if 80 <= x <= 104 and abs(y - 79.5) <= (104 - x) * 0.55:
            return (0xFF, 0xFF, 0xFF, 255)
        return (0x9A, 0xAB, 0xC4, 255)
    return base + (255,)


def badge(colour):
    def pixel(x, y):
        dx, dy = x - 7.5, y - 7.5
        if dx * dx + dy * dy > 7.5 * 7.5:
            return (0, 0, 0, 0)
        if abs(dx) + abs(dy) <= 3.5:
            return (255, 255, 255, 255)
        return colour + (255,)
    return pixel


def main():
    skin = sys.argv[1]
    level = sys.argv[2]
    for number in range(SKIN_COUNT):
        top, bottom = SCHEMES.get(number) or wheel_scheme(number)
        write_png(os.path.join(skin, "backpanel", "pf%d.png" % number), 1040, 300, frame(top, bottom))
        write_png(os.path.join(skin, "backpanel", "%dv.png" % number), 50, 22, bar(top, bottom))
    menu = os.path.join(skin, "menupanel")
    write_png(os.path.join(menu, "menu_bk.png"), 40, 20,
              lambda x, y: (0xC8, 0xCE, 0xD8, 255) if x in (0, 39) or y in (0, 19) else (255, 255, 255, 255))
    write_png(os.path.join(menu, "menu_selected.png"), 20, 20, lambda x, y: SCHEMES[1][0] + (255,))
    write_png(os.path.join(menu, "menu_arrow.png"), 5, 9,
              lambda x, y: (0x55, 0x5B, 0x66, 255) if abs(y - 4) <= 4 - x else (0, 0, 0, 0))
    write_png(os.path.join(skin, "hall", "app_icon.png"), 32, 32, icon)
    write_png(os.path.join(skin, "skinicons", "app_new_skin.png"), 784, 372, new_skin)
    write_png(os.path.join(skin, "skinicons", "app_room_default.png"), 180, 160, room_default)
    # The shade under a banner's title: clear at the top, dark at the bottom.
    write_png(os.path.join(skin, "skinicons", "banner_shade.png"), 4, 100,
              lambda x, y: (0x10, 0x18, 0x28, round(150 * (y / 99) ** 1.5)))
    # Manager, vice owner, owner.
    for number, colour in enumerate(((0x3A, 0x7B, 0xD5), (0x2E, 0x9E, 0x7A), (0xE0, 0x9A, 0x1A))):
        write_png(os.path.join(level, "d_%d.png" % number), 16, 16, badge(colour))


if __name__ == "__main__":
    main()
