#!/usr/bin/env python3
"""Draws the launcher icon (four shaded balls on a rounded night-blue tile) at every Android
screen density and writes app/src/main/res/mipmap-*/ic_launcher.png. Plain Python, no
libraries: run it again after changing the drawing and commit the PNGs."""

import os
import struct
import sys
import zlib

DENSITIES = {"mdpi": 48, "hdpi": 72, "xhdpi": 96, "xxhdpi": 144, "xxxhdpi": 192}
SAMPLES = 4  # per axis, for smooth edges

TILE_TOP = (44, 58, 102)
TILE_BOTTOM = (22, 29, 56)
CORNER = 0.22
# The four balls of a group about to explode: red, yellow, blue, green (centre x, y; colour).
BALLS = [
    (0.32, 0.34, (222, 52, 52)),
    (0.68, 0.34, (240, 196, 40)),
    (0.32, 0.70, (52, 110, 226)),
    (0.68, 0.70, (60, 180, 80)),
]
RADIUS = 0.165


def inside_tile(x, y):
    """Whether (x, y) in unit coordinates lies on the rounded tile."""
    cx = min(max(x, CORNER), 1 - CORNER)
    cy = min(max(y, CORNER), 1 - CORNER)
    return (x - cx) ** 2 + (y - cy) ** 2 <= CORNER**2


def shade_ball(dx, dy, colour):
    """A ball lit from the upper left: diffuse shading plus a soft highlight."""
    dz = max(0.0, 1 - dx * dx - dy * dy) ** 0.5
    light = max(0.0, -0.45 * dx - 0.55 * dy + 0.70 * dz)
    highlight = max(0.0, 1 - ((dx + 0.38) ** 2 + (dy + 0.42) ** 2) / 0.07)
    return tuple(min(255.0, c * (0.45 + 0.65 * light) + 255 * 0.85 * highlight**2) for c in colour)


def sample(x, y):
    """Colour and opacity of the icon at (x, y), both in unit coordinates."""
    if not inside_tile(x, y):
        return (0.0, 0.0, 0.0), 0.0
    for bx, by, colour in BALLS:
        dx, dy = (x - bx) / RADIUS, (y - by) / RADIUS
        if dx * dx + dy * dy <= 1:
            return shade_ball(dx, dy, colour), 1.0
    # A faint shadow below each ball lifts the balls off the tile.
    shadow = 1.0
    for bx, by, _ in BALLS:
        d = ((x - bx) ** 2 + (y - by - 0.025) ** 2) ** 0.5 / RADIUS
        if d < 1.25:
            shadow = min(shadow, 0.55 + 0.45 * max(0.0, (d - 1) / 0.25))
    tile = tuple(t + (b - t) * y for t, b in zip(TILE_TOP, TILE_BOTTOM))
    return tuple(c * shadow for c in tile), 1.0


def draw(size):
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type: none
        for px in range(size):
            total = [0.0, 0.0, 0.0]
            alpha = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour, a = sample((px + (sx + 0.5) / SAMPLES) / size,
                                       (py + (sy + 0.5) / SAMPLES) / size)
                    for i in range(3):
                        total[i] += colour[i] * a
                    alpha += a
            if alpha > 0:
                row += bytes(round(t / alpha) for t in total)
            else:
                row += bytes(3)
            row.append(round(255 * alpha / SAMPLES**2))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "app", "src", "main", "res")
    out = sys.argv[1] if len(sys.argv) > 1 else res
    for density, size in DENSITIES.items():
        folder = os.path.join(out, "mipmap-" + density)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "ic_launcher.png"), "wb") as f:
            f.write(png(size, draw(size)))


if __name__ == "__main__":
    main()
