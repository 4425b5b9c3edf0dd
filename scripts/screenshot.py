#!/usr/bin/python3
"""Turns what `tmux capture-pane -p -e` printed of an 80x25 pane into a PNG
picture in the colours of a PC text screen.

usage: screenshot.py CAPTURE.txt OUT.png   (needs Debian's python3-pil)

Frame and block characters are drawn as lines and rectangles that fill their
cell, so frames join up as they do on the PC; blinking text is shown steady.
"""
import re
import sys

from PIL import Image, ImageDraw, ImageFont

# ANSI colour index -> the PC palette (ANSI 3 is the PC's brown).
PALETTE = [
    (0, 0, 0), (170, 0, 0), (0, 170, 0), (170, 85, 0),
    (0, 0, 170), (170, 0, 170), (0, 170, 170), (170, 170, 170),
    (85, 85, 85), (255, 85, 85), (85, 255, 85), (255, 255, 85),
    (85, 85, 255), (255, 85, 255), (85, 255, 255), (255, 255, 255),
]
CELL_W, CELL_H, COLS, ROWS = 10, 20, 80, 25
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
FONT_SIZE = 15
SGR = re.compile(r"\x1b\[([0-9;]*)m")
PLAIN = (7, 0)

# Frame characters: the weight of their arm (0 none, 1 single, 2 double)
# going up, down, left and right.
FRAMES = {
    "─": (0, 0, 1, 1), "│": (1, 1, 0, 0), "┌": (0, 1, 0, 1), "┐": (0, 1, 1, 0),
    "└": (1, 0, 0, 1), "┘": (1, 0, 1, 0), "├": (1, 1, 0, 1), "┤": (1, 1, 1, 0),
    "┬": (0, 1, 1, 1), "┴": (1, 0, 1, 1), "┼": (1, 1, 1, 1),
    "═": (0, 0, 2, 2), "║": (2, 2, 0, 0), "╒": (0, 1, 0, 2), "╓": (0, 2, 0, 1),
    "╔": (0, 2, 0, 2), "╕": (0, 1, 2, 0), "╖": (0, 2, 1, 0), "╗": (0, 2, 2, 0),
    "╘": (1, 0, 0, 2), "╙": (2, 0, 0, 1), "╚": (2, 0, 0, 2), "╛": (1, 0, 2, 0),
    "╜": (2, 0, 1, 0), "╝": (2, 0, 2, 0), "╞": (1, 1, 0, 2), "╟": (2, 2, 0, 1),
    "╠": (2, 2, 0, 2), "╡": (1, 1, 2, 0), "╢": (2, 2, 1, 0), "╣": (2, 2, 2, 0),
    "╤": (0, 1, 2, 2), "╥": (0, 2, 1, 1), "╦": (0, 2, 2, 2), "╧": (1, 0, 2, 2),
    "╨": (2, 0, 1, 1), "╩": (2, 0, 2, 2), "╪": (1, 1, 2, 2), "╫": (2, 2, 1, 1),
    "╬": (2, 2, 2, 2),
}
# Block characters as the part of the cell they fill: left, top, right,
# bottom as fractions of the cell.
BLOCKS = {
    "█": (0, 0, 1, 1), "▀": (0, 0, 1, 0.5), "▄": (0, 0.5, 1, 1),
    "▌": (0, 0, 0.5, 1), "▐": (0.5, 0, 1, 1),
}
# Shades: a quarter, half and three quarters of the pixels in the
# foreground, in a regular dither (draw_shade).
SHADES = "░▒▓"


def parse(lines):
    """Cells of the screen as (character, (foreground, background))."""
    cells = []
    fg, bg, bold, reverse = 7, 0, False, False
    for line in lines[:ROWS]:
        row = []
        pos = 0
        for match in list(SGR.finditer(line)) + [None]:
            end = match.start() if match else len(line)
            for ch in line[pos:end]:
                f = fg + 8 if bold and fg < 8 else fg
                row.append((ch, (bg, f) if reverse else (f, bg)))
            if not match:
                break
            pos = match.end()
            codes = [int(c) if c else 0 for c in match.group(1).split(";")]
            i = 0
            while i < len(codes):
                c = codes[i]
                if c == 0:
                    fg, bg, bold, reverse = 7, 0, False, False
                elif c == 1:
                    bold = True
                elif c == 7:
                    reverse = True
                elif c == 22:
                    bold = False
                elif c == 27:
                    reverse = False
                elif 30 <= c <= 37:
                    fg = c - 30
                elif c == 39:
                    fg = 7
                elif 40 <= c <= 47:
                    bg = c - 40
                elif c == 49:
                    bg = 0
                elif 90 <= c <= 97:
                    fg = c - 82
                elif 100 <= c <= 107:
                    bg = c - 92
                elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                    value = codes[i + 2] % 16
                    if c == 38:
                        fg = value
                    else:
                        bg = value
                    i += 2
                # 5 and 25 (blink on, off) and anything else: shown steady.
                i += 1
        row += [(" ", PLAIN)] * (COLS - len(row))
        cells.append(row[:COLS])
    while len(cells) < ROWS:
        cells.append([(" ", PLAIN)] * COLS)
    return cells


def arm_lines(centre, weight, stops_low, stops_high):
    """The lines of one arm across its length: (first pixel, last pixel,
    whether the line stops short at a double crossing arm). A single line is
    two pixels at the centre, a double one two such lines two pixels apart.
    The lower line of a double arm stops where the crossing double arm goes
    its way, the higher one likewise; a single arm only where the crossing
    double arm runs on both sides."""
    if weight == 1:
        return [(centre - 1, centre, stops_low and stops_high)]
    return [(centre - 3, centre - 2, stops_low), (centre + 1, centre + 2, stops_high)]


def half_ends(centre, crossing_double, stops):
    """Where the two halves of a line meet the middle of the cell: the end of
    the half before it and the start of the half after it. Across a double
    arm a line reaches its near line when it stops, else its far one."""
    if not crossing_double:
        return centre, centre - 1
    return (centre - 2, centre + 1) if stops else (centre + 2, centre - 3)


def draw_frame(draw, x, y, arms, colour):
    up, down, left, right = arms
    cx, cy = CELL_W // 2, CELL_H // 2
    for weight, before in ((left, True), (right, False)):
        if weight:
            for first, last, stops in arm_lines(cy, weight, up == 2, down == 2):
                end, start = half_ends(cx, 2 in (up, down), stops)
                x0, x1 = (0, end) if before else (start, CELL_W - 1)
                draw.rectangle([x + x0, y + first, x + x1, y + last], fill=colour)
    for weight, before in ((up, True), (down, False)):
        if weight:
            for first, last, stops in arm_lines(cx, weight, left == 2, right == 2):
                end, start = half_ends(cy, 2 in (left, right), stops)
                y0, y1 = (0, end) if before else (start, CELL_H - 1)
                draw.rectangle([x + first, y + y0, x + last, y + y1], fill=colour)


def draw_shade(draw, x, y, ch, colour):
    for py in range(CELL_H):
        for px in range(CELL_W):
            if ch == "▒":
                on = (px + py) % 2 == 0
            elif ch == "░":
                on = px % 2 == 0 and (py + px // 2) % 2 == 0
            else:
                on = not (px % 2 == 0 and (py + px // 2) % 2 == 0)
            if on:
                draw.point((x + px, y + py), fill=colour)


def render(cells, out):
    image = Image.new("RGB", (COLS * CELL_W, ROWS * CELL_H))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, FONT_SIZE)
    for r, row in enumerate(cells):
        for c, (ch, (f, b)) in enumerate(row):
            x, y = c * CELL_W, r * CELL_H
            fore = PALETTE[f % 16]
            draw.rectangle([x, y, x + CELL_W - 1, y + CELL_H - 1], fill=PALETTE[b % 16])
            if ch in FRAMES:
                draw_frame(draw, x, y, FRAMES[ch], fore)
            elif ch in BLOCKS:
                left, top, right, bottom = BLOCKS[ch]
                draw.rectangle([x + round(left * CELL_W), y + round(top * CELL_H),
                                x + round(right * CELL_W) - 1, y + round(bottom * CELL_H) - 1],
                               fill=fore)
            elif ch in SHADES:
                draw_shade(draw, x, y, ch, fore)
            elif ch != " ":
                draw.text((x + CELL_W / 2, y + CELL_H / 2), ch, font=font, fill=fore, anchor="mm")
    image.save(out, optimize=True)


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8", errors="replace") as capture:
        render(parse(capture.read().split("\n")), sys.argv[2])
