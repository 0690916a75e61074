#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws a screen dump of screen_dump (cells with the terminal's colour
numbers) as a PNG in the PC's 16 text colours.

usage: draw_screen.py CELLS.json OUT.png
"""
import json
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
SIZE = 16

# The PC text palette, by PC colour number.
PC_RGB = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]
# The terminal numbers its colours red-green-yellow-blue, the PC blue-green-cyan-red.
TERMINAL_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]


def pc_colour(terminal_number, default):
    if terminal_number < 0:
        return default
    return TERMINAL_TO_PC[terminal_number & 7] + (terminal_number & 8)


def colours(cell):
    _, fg, bg, bold, _blink, reverse = cell
    fg, bg = pc_colour(fg, 7), pc_colour(bg, 0)
    if bold and fg < 8:
        fg += 8
    if reverse:
        fg, bg = bg, fg
    return PC_RGB[fg], PC_RGB[bg]


# Line drawing: which of left, right, up, down each character reaches; drawn
# as lines so neighbouring cells join without gaps.
LINES = {
    "─": "lr", "│": "ud", "┌": "rd", "┐": "ld", "└": "ru", "┘": "lu",
    "├": "udr", "┤": "udl", "┬": "lrd", "┴": "lru", "┼": "lrud",
}
BLOCKS = {"█": (0, 0, 1, 1), "▀": (0, 0, 1, 0.5), "▄": (0, 0.5, 1, 1),
          "▌": (0, 0, 0.5, 1), "▐": (0.5, 0, 1, 1)}


def draw_lines(draw, x, y, w, h, reach, fg):
    cx, cy = x + w // 2, y + h // 2
    ends = {"l": (x, cy), "r": (x + w - 1, cy), "u": (cx, y), "d": (cx, y + h - 1)}
    for side in reach:
        draw.line([(cx, cy), ends[side]], fill=fg, width=1)


def draw_cell(draw, font, x, y, w, h, cell):
    ch = cell[0]
    fg, bg = colours(cell)
    draw.rectangle([x, y, x + w - 1, y + h - 1], fill=bg)
    if ch in LINES:
        draw_lines(draw, x, y, w, h, LINES[ch], fg)
    elif ch in BLOCKS:
        left, top, right, bottom = BLOCKS[ch]
        draw.rectangle([x + left * w, y + top * h, x + right * w - 1, y + bottom * h - 1], fill=fg)
    elif ch != " ":
        draw.text((x, y), ch, font=font, fill=fg)


def main(cells_file, png_file):
    with open(cells_file, encoding="utf-8") as f:
        screen = json.load(f)
    font = ImageFont.truetype(FONT, SIZE)
    ascent, descent = font.getmetrics()
    w, h = round(font.getlength("M")), ascent + descent
    image = Image.new("RGB", (screen["cols"] * w, screen["rows"] * h))
    draw = ImageDraw.Draw(image)
    for r, row in enumerate(screen["cells"]):
        for c, cell in enumerate(row):
            draw_cell(draw, font, c * w, r * h, w, h, cell)
    image.save(png_file, optimize=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    main(sys.argv[1], sys.argv[2])
