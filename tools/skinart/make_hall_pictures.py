#!/usr/bin/env python3
"""Writes the plain pictures of the hall window's skin: the skin frames and
video-pane bars of each colour scheme, the menu panel pieces, the window
icon, the room cards' join buttons and default room picture, the car
grids' buttons, the picker windows' slanted class tabs and their tab row's
ground, the head picker's frames, the recharge offers, the seal class tabs,
the envelope log's row rule, the shade under a banner's title, and the room
role badges of the level folder. Flat fills and simple gradients only; run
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
# The selected tab takes the hall's selected colour: its text is white.
GIFT_TABS = ((691, (0xEE, 0xF1, 0xF5)), (722, (0xE2, 0xEC, 0xFA)), (753, (0x2B, 0x6C, 0xD5)))
GIFT_TAB_TOP, GIFT_TAB_W, GIFT_TAB_H = 281, 30, 24
GIFT_FRAME = (723, 305, 765, 347)
GIFT_BADGE = (765, 305, 781, 320)
FOLD_ARROWS = ((751, 347, True), (751, 359, False))


def gift_panel(x, y):
    for left, fill in GIFT_TABS:
        if left <= x < left + GIFT_TAB_W and GIFT_TAB_TOP <= y < GIFT_TAB_TOP + GIFT_TAB_H:
            if left == GIFT_TABS[2][0]:
                return fill + (255,)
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


# The class tabs of the larger gift window, the emoticon and head pickers:
# normal, hot and selected side by side, slanted over their 35-pixel ends;
# the selected one is white, like the page it opens.
PICKER_TABS = ((501, (0xE9, 0xED, 0xF2), (0xC9, 0xD2, 0xDE)), (584, (0xDC, 0xE8, 0xF8), (0x9C, 0xB8, 0xE0)),
               (667, (0xFF, 0xFF, 0xFF), (0x22, 0xA9, 0xEB)))
PICKER_TAB_TOP, PICKER_TAB_W, PICKER_TAB_H = 523, 82, 34


def picker_tab(x, y):
    if not PICKER_TAB_TOP <= y < PICKER_TAB_TOP + PICKER_TAB_H:
        return None
    row = y - PICKER_TAB_TOP
    for left, fill, edge in PICKER_TABS:
        if left <= x < left + PICKER_TAB_W:
            # The slanted sides run from 24 pixels in at the top to the ends.
            inset = 24 * (PICKER_TAB_H - 1 - row) / (PICKER_TAB_H - 1)
            column = min(x - left, left + PICKER_TAB_W - 1 - x)
            if column < inset - 0.5:
                return (0, 0, 0, 0)
            if column < inset + 1 or row == 0:
                return edge + (255,)
            return fill + (255,)
    return None


# The head picker's frame round a photo: normal, then hot and pushed.
HEAD_FRAMES = ((636, (0xC9, 0xD2, 0xDE), 1), (670, (0xFF, 0x8A, 0x2A), 2))
HEAD_FRAME_TOP, HEAD_FRAME_SIZE = 466, 34


def head_frame(x, y):
    for left, colour, width in HEAD_FRAMES:
        if left <= x < left + HEAD_FRAME_SIZE and HEAD_FRAME_TOP <= y < HEAD_FRAME_TOP + HEAD_FRAME_SIZE:
            ring = min(x - left, left + HEAD_FRAME_SIZE - 1 - x, y - HEAD_FRAME_TOP,
                       HEAD_FRAME_TOP + HEAD_FRAME_SIZE - 1 - y)
            return colour + (255,) if ring < width else (0, 0, 0, 0)
    return None


# The recharge offers' cards: normal, hot and selected. Their ends (21
# pixels) and foot (32 rows) keep their size, so the selected card's tick
# sits in its lower right corner at any width.
PAY_CARDS = ((228, (0xFF, 0xFF, 0xFF), (0xC9, 0xD2, 0xDE), 1), (271, (0xF3, 0xF7, 0xFD), (0x7F, 0xA8, 0xE6), 1),
             (314, (0xFF, 0xF5, 0xEF), (0xFF, 0x6B, 0x31), 2))
PAY_CARD_TOP, PAY_CARD_W, PAY_CARD_H = 433, 43, 35


def pay_card(x, y):
    for left, fill, edge, width in PAY_CARDS:
        if left <= x < left + PAY_CARD_W and PAY_CARD_TOP <= y < PAY_CARD_TOP + PAY_CARD_H:
            cx, cy = x - left, y - PAY_CARD_TOP
            ring = min(cx, PAY_CARD_W - 1 - cx, cy, PAY_CARD_H - 1 - cy)
            if ring < width:
                return edge + (255,)
            if width == 2 and cx + cy >= (PAY_CARD_W - 1) + (PAY_CARD_H - 1) - 18:
                # The tick's corner: a white mark on the edge colour.
                down = 33 <= cx <= 35 and abs(cy - (cx - 4)) <= 0.7
                up = 35 <= cx <= 40 and abs(cy - (31 - (cx - 35))) <= 0.7
                return (255, 255, 255, 255) if down or up else edge + (255,)
            return fill + (255,)
    return None


def new_skin(x, y):
    piece = gift_panel(x, y) or car_button(x, y) or picker_tab(x, y) or head_frame(x, y) or pay_card(x, y)
    if piece:
        return piece
    for left, fill in JOIN_BUTTONS:
        if left <= x < left + JOIN_SIZE and JOIN_TOP <= y < JOIN_TOP + JOIN_SIZE:
            edge = x in (left, left + JOIN_SIZE - 1) or y in (JOIN_TOP, JOIN_TOP + JOIN_SIZE - 1)
            return (0xD9, 0xA4, 0x2E, 255) if edge else fill + (255,)
    return (0, 0, 0, 0)


# skinicons/app_skin.png: the seal picker's class tabs (normal, hot,
# selected) and the rule under a red envelope log row, which is drawn one
# row high, so every row of it holds the same colour.
SEAL_TABS = ((107, (0xEE, 0xF1, 0xF5), (0xC9, 0xD2, 0xDE)), (149, (0xE2, 0xEC, 0xFA), (0x9C, 0xB8, 0xE0)),
             (191, (0xD3, 0xE2, 0xF8), (0x2B, 0x6C, 0xD5)))
SEAL_TAB_TOP, SEAL_TAB_W, SEAL_TAB_H = 613, 42, 20
ROW_RULE = (0, 779, 418, 800)


def app_skin(x, y):
    for left, fill, edge in SEAL_TABS:
        if left <= x < left + SEAL_TAB_W and SEAL_TAB_TOP <= y < SEAL_TAB_TOP + SEAL_TAB_H:
            cx, cy = x - left, y - SEAL_TAB_TOP
            if (cx in (0, SEAL_TAB_W - 1) and cy < 2) or (cy == 0 and cx in (1, SEAL_TAB_W - 2)):
                return (0, 0, 0, 0)
            edge_here = cx in (0, SEAL_TAB_W - 1) or cy == 0 or cy == SEAL_TAB_H - 1
            return edge + (255,) if edge_here else fill + (255,)
    x0, y0, x1, y1 = ROW_RULE
    if x0 <= x < x1 and y0 <= y < y1:
        return (0xE6, 0xEA, 0xF0, 255)
    return (0, 0, 0, 0)


def tab_row_ground(x, y):
    """skinicons/skin_image.png: the ground of the larger gift window's tab
    row, stretched; its last row is the line the tabs stand on."""
    if y == 34:
        return (0x22, 0xA9, 0xEB, 255)
    return mix((0xF6, 0xF8, 0xFB), (0xE6, 0xEB, 0xF2), y / 33) + (255,)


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
    write_png(os.path.join(skin, "skinicons", "app_new_skin.png"), 784, 560, new_skin)
    write_png(os.path.join(skin, "skinicons", "app_skin.png"), 420, 800, app_skin)
    write_png(os.path.join(skin, "skinicons", "skin_image.png"), 30, 35, tab_row_ground)
    write_png(os.path.join(skin, "skinicons", "app_room_default.png"), 180, 160, room_default)
    # The shade under a banner's title: clear at the top, dark at the bottom.
    write_png(os.path.join(skin, "skinicons", "banner_shade.png"), 4, 100,
              lambda x, y: (0x10, 0x18, 0x28, round(150 * (y / 99) ** 1.5)))
    # Manager, vice owner, owner.
    for number, colour in enumerate(((0x3A, 0x7B, 0xD5), (0x2E, 0x9E, 0x7A), (0xE0, 0x9A, 0x1A))):
        write_png(os.path.join(level, "d_%d.png" % number), 16, 16, badge(colour))


if __name__ == "__main__":
    main()
