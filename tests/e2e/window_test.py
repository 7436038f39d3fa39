#!/usr/bin/env python3
"""Runs a script in the game's window under Xvfb and checks the screenshot by pixel.

The game starts on a fresh store; the script ends with a state dump and a screenshot named
board.png. Every cell of the dumped
board must show, at its centre, a ball of the dumped colour or the empty board; the score text
must be drawn; the canvas must be letterboxed when the window's shape differs from it.
Needs nothing beyond the Python standard library.
"""
import argparse
import colorsys
import json
import os
import struct
import sys
import zlib

import xvfb_run

CANVAS_WIDTH, CANVAS_HEIGHT = 720, 1440
BALL_NAMES = ["red", "yellow", "purple", "blue", "green", "black"]
SCORE_CENTRE, SCORE_BOX = (0, 660), (300, 80)


def read_png(path):
    """Width, height and rows of (r, g, b) tuples of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    position, idat = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


class Screen:
    """The screenshot with the canvas placed in it the way the game places it."""

    def __init__(self, path):
        self.width, self.height, self.rows = read_png(path)
        self.scale = min(self.width / CANVAS_WIDTH, self.height / CANVAS_HEIGHT)
        self.left = (self.width - CANVAS_WIDTH * self.scale) / 2
        self.top = (self.height - CANVAS_HEIGHT * self.scale) / 2

    def pixel_of(self, x, y):
        return (round(self.left + (x + CANVAS_WIDTH / 2) * self.scale),
                round(self.top + (CANVAS_HEIGHT / 2 - y) * self.scale))

    def average(self, x, y, radius=2):
        px, py = self.pixel_of(x, y)
        patch = [self.rows[j][i] for j in range(py - radius, py + radius + 1)
                 for i in range(px - radius, px + radius + 1)]
        return tuple(sum(c[k] for c in patch) / len(patch) / 255 for k in range(3))


def classify(colour):
    """The ball colour a pixel shows, or "board" for the empty board, which is pale."""
    hue, saturation, value = colorsys.rgb_to_hsv(*colour)
    hue *= 360
    if saturation < 0.3:
        return "black" if value < 0.5 else "board"
    for name, low, high in (("yellow", 35, 75), ("green", 80, 170), ("blue", 180, 255),
                            ("purple", 255, 320)):
        if low <= hue < high:
            return name
    return "red"


def check(screen, dump):
    problems = []
    board = dump["game"]["board"]
    balls = 0
    for row, cells in enumerate(board):
        for column, code in enumerate(cells):
            expected = "board" if code < 0 else BALL_NAMES[code]
            x, y = 90 * column - 316, 192 - 90 * row
            # Below the centre, clear of the ball's symbol and of its highlight.
            seen = {classify(screen.average(x + dx, y - 22)) for dx in (-22, 22)}
            balls += code >= 0
            if seen != {expected}:
                problems.append(f"cell ({row}, {column}) shows {seen}, not {expected}")
    if balls == 0:
        problems.append("the dumped board holds no ball: the script dropped nothing")

    (cx, cy), (bw, bh) = SCORE_CENTRE, SCORE_BOX
    x0, y0 = screen.pixel_of(cx - bw / 2, cy + bh / 2)
    x1, y1 = screen.pixel_of(cx + bw / 2, cy - bh / 2)
    lit = sum(1 for y in range(y0, y1) for x in range(x0, x1)
              if min(screen.rows[y][x]) > 200)
    if lit < 20:
        problems.append(f"the score text is not drawn ({lit} white pixels in its box)")

    bar_x, bar_y = screen.pixel_of(-CANVAS_WIDTH / 2, 0)
    if bar_x >= 4 and max(screen.rows[screen.height // 2][bar_x // 2]) > 8:
        problems.append("the bar left of the canvas is not black")
    bar_x, bar_y = screen.pixel_of(0, CANVAS_HEIGHT / 2)
    if bar_y >= 4 and max(screen.rows[bar_y // 2][screen.width // 2]) > 8:
        problems.append("the bar above the canvas is not black")
    return problems, balls


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    prefs = os.path.join(args.out, "prefs.sqlite")
    if os.path.exists(prefs):
        os.remove(prefs)  # a first start every time
    command = [args.game, "--seed", "1", "--prefs", prefs, "--script", args.script]
    run = xvfb_run.run(command, cwd=args.out, capture_output=True, text=True, timeout=100)
    with open(os.path.join(args.out, "output.txt"), "w") as file:
        file.write(run.stdout + run.stderr)
    if run.returncode != 0:
        print(run.stdout[-2000:], run.stderr[-4000:], sep="\n")
        print(f"the game ended with status {run.returncode}")
        return 1
    dumps = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    screenshot = os.path.join(args.out, "board.png")
    screen = Screen(screenshot)
    problems, balls = check(screen, dumps[-1])
    print(f"{screenshot}: {screen.width}x{screen.height}, {balls} balls on the board")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
