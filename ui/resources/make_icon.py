#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program icon, a speedometer, into tavo.png (64 x 64, RGBA).

Standard library only, so the picture can be redrawn anywhere:
    python3 ui/resources/make_icon.py ui/resources/tavo.png
"""
import math
import struct
import sys
import zlib

SIZE = 64
SAMPLES = 4  # per axis, for smooth edges
CENTRE = (SIZE / 2, SIZE / 2)

DARK_GREY = (0x40, 0x40, 0x40)
LIGHT_GREY = (0xE0, 0xE0, 0xE0)
PANEL_RED = (0x9D, 0x00, 0x00)
WHITE = (0xFF, 0xFF, 0xFF)
AMBER = (0xF4, 0xB7, 0x35)
BRIGHT_RED = (0xE9, 0x20, 0x20)


def segment_distance(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def polar(angle_degrees, radius):
    a = math.radians(angle_degrees)
    return (CENTRE[0] + radius * math.cos(a), CENTRE[1] - radius * math.sin(a))


TICKS = [225 - 270 * k / 8 for k in range(9)]
NEEDLE_TIP = polar(40, 21)


def colour_at(x, y):
    """The colour of the drawing at a point, or None where it is transparent."""
    r = math.hypot(x - CENTRE[0], y - CENTRE[1])
    if r > 30.5:
        return None
    if r > 27.5:
        return LIGHT_GREY
    if r > 25.5:
        return DARK_GREY
    if r <= 4.0:
        return LIGHT_GREY
    if segment_distance((x, y), CENTRE, NEEDLE_TIP) <= 1.6:
        return AMBER
    for k, angle in enumerate(TICKS):
        inner = 17.5 if k % 2 == 0 else 20.0
        if segment_distance((x, y), polar(angle, inner), polar(angle, 23.5)) <= 1.2:
            return BRIGHT_RED if k >= 7 else WHITE
    return PANEL_RED


def render(size=SIZE):
    """The icon's RGBA rows at size x size pixels; the drawing is in SIZE units."""
    scale = SIZE / size
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type: none
        for px in range(size):
            acc = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) * scale, (py + (sy + 0.5) / SAMPLES) * scale)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            acc[i] += c[i]
            if covered:
                row += bytes(round(acc[i] / covered) for i in range(3))
                row.append(round(255 * covered / (SAMPLES * SAMPLES)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(size=SIZE):
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(render(size), 9))
            + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "tavo.png"
    with open(out, "wb") as f:
        f.write(png())


if __name__ == "__main__":
    main()
