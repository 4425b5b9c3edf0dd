#!/usr/bin/python3
"""Turns what `tmux capture-pane -p -e` printed of an 80x25 pane into a PNG
picture in the colours of a PC text screen.

usage: screenshot.py CAPTURE.txt OUT.png   (needs Debian's python3-pil)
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
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
SGR = re.compile(r"\x1b\[([0-9;]*)m")


def parse(lines):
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
                i += 1
        row += [(" ", (7, 0))] * (COLS - len(row))
        cells.append(row[:COLS])
    while len(cells) < ROWS:
        cells.append([(" ", (7, 0))] * COLS)
    return cells


def render(cells, out):
    image = Image.new("RGB", (COLS * CELL_W, ROWS * CELL_H))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, 16)
    for r, row in enumerate(cells):
        for c, (ch, (f, b)) in enumerate(row):
            x, y = c * CELL_W, r * CELL_H
            draw.rectangle([x, y, x + CELL_W - 1, y + CELL_H - 1], fill=PALETTE[b % 16])
            if ch in "\u2588\u2580\u2584":  # blocks fill their cell exactly
                top = {"\u2588": 0, "\u2580": 0, "\u2584": CELL_H // 2}[ch]
                bottom = {"\u2588": CELL_H, "\u2580": CELL_H // 2, "\u2584": CELL_H}[ch]
                draw.rectangle([x, y + top, x + CELL_W - 1, y + bottom - 1], fill=PALETTE[f % 16])
            elif ch != " ":
                draw.text((x, y + 1), ch, font=font, fill=PALETTE[f % 16])
    image.save(out)


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8", errors="replace") as capture:
        render(parse(capture.read().split("\n")), sys.argv[2])
