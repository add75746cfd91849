#!/usr/bin/env python3
"""Writes the pictures of the room games' skins: the turntable's board, its
prize cells and lit-cell highlight, the head frame and the two record tabs
(skingame/), and the lucky-gift strip with its digit cells
(rewardpanel/luckybk.png). Flat fills, gradients and rounded frames only;
run it again after changing a colour and commit the pictures it writes.

usage: make_game_pictures.py <skin folder>
"""
import os
import sys

from make_hall_pictures import write_png


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def inside_round(x, y, w, h, r):
    """Whether (x, y) lies in a w x h rectangle with corners of radius r."""
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rounded(w, h, r, fill, border, width=2):
    def pixel(x, y):
        if not inside_round(x, y, w, h, r):
            return (0, 0, 0, 0)
        if not inside_round(x - width, y - width, w - 2 * width, h - 2 * width, max(r - width, 0)) \
                or x < width or y < width:
            return border
        return fill(x, y)
    return pixel


BOARD_TOP = (0xF9, 0x7A, 0x3C)
BOARD_BOTTOM = (0xC8, 0x3A, 0x1E)
CREAM = (0xFF, 0xF4, 0xD6, 0xFF)
GOLD = (0xD9, 0x86, 0x1A, 0xFF)


def board(x, y):
    # A warm gradient with a lighter ring where the cells stand.
    base = mix(BOARD_TOP, BOARD_BOTTOM, y / 802)
    if 130 <= x <= 675 and 247 <= y <= 712:
        base = mix(base, (0xFF, 0xC8, 0x6A), 0.35)
    return base + (0xFF,)


def cell(x, y):
    return mix((0xFF, 0xFA, 0xEA), (0xFF, 0xE2, 0xA6), y / 117) + (0xFF,)


def mask(x, y):
    edge = min(x, y, 136 - x, 117 - y)
    if edge < 6:
        return (0xFF, 0xE1, 0x3A, 0xFF)
    if edge < 12:
        return (0xFF, 0xF0, 0x80, 0xA0)
    return (0xFF, 0xF6, 0xB0, 0x50)


def option_tabs(selected_left):
    w, h = 530, 36
    def pixel(x, y):
        on_left = x < w // 2
        if on_left == selected_left:
            return mix((0xF5, 0x8A, 0x3A), (0xD9, 0x50, 0x1E), y / (h - 1)) + (0xFF,)
        return (0xFF, 0xE9, 0xC2, 0xFF)
    return pixel


def lucky_strip(x, y):
    if y < 28:
        return mix((0xFF, 0xF1, 0xC4), (0xFF, 0xDA, 0x8A), y / 27) + (0xFF,)
    if 117 <= y < 141 and 155 <= x < 200:
        # The digit cells: a rounded first and last, plain middles.
        left, right = (155, 170) if x < 170 else (184, 200) if x >= 184 else (170, 184)
        w, h = right - left, 24
        lx, ly = x - left, y - 117
        r = 5 if left != 170 else 0
        if left == 155 and lx > w - 1 - r:
            r = 0
        if left == 184 and lx < r:
            r = 0
        if r and not inside_round(lx, ly, w, h, r):
            return (0, 0, 0, 0)
        if ly in (0, h - 1) or (left == 155 and lx == 0) or (left == 184 and lx == w - 1):
            return (0xC8, 0x3A, 0x1E, 0xFF)
        return (0xFF, 0xF8, 0xE0, 0xFF)
    return (0, 0, 0, 0)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    skin = sys.argv[1]
    game = os.path.join(skin, "skingame")
    write_png(os.path.join(game, "skin_board.png"), 1283, 803, board)
    # The cells' places overlap (123 by 102 pixels apart, 137 by 118 large):
    # each frame leaves the overlap clear, so that neighbours only touch.
    frame = rounded(123, 102, 12, cell, GOLD, 3)
    write_png(os.path.join(game, "skin_cell.png"), 137, 118,
              lambda x, y: frame(x - 7, y - 8) if 7 <= x < 130 and 8 <= y < 110 else (0, 0, 0, 0))
    write_png(os.path.join(game, "skin_cell_mask.png"), 137, 118, mask)
    write_png(os.path.join(game, "skin_head_min.png"), 50, 50, rounded(50, 50, 8, lambda x, y: CREAM, GOLD, 2))
    write_png(os.path.join(game, "skin_option_item_1.png"), 530, 36, option_tabs(True))
    write_png(os.path.join(game, "skin_option_item_2.png"), 530, 36, option_tabs(False))
    write_png(os.path.join(skin, "rewardpanel", "luckybk.png"), 569, 141, lucky_strip)


if __name__ == "__main__":
    main()
