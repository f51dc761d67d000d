#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program icon of ui/resources/make_icon.py at the sizes the platforms ask for:
packaging/linux/icons/tavo-N.png for the hicolor theme, and app/tavo.ico (16 to 256 pixels,
PNG images inside) for the Windows executable. Standard library only:
    python3 packaging/make_icons.py
"""
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "ui", "resources"))
import make_icon  # noqa: E402  (the drawing, in its own 64-pixel coordinates)

LINUX_SIZES = [16, 24, 32, 48, 64, 128, 256]
WINDOWS_SIZES = [16, 24, 32, 48, 64, 256]


def ico(images):
    """An ICO file of PNG images (Windows Vista and later read these)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, image in images:
        edge = 0 if size >= 256 else size  # 0 stands for 256
        out += struct.pack("<BBBBHHII", edge, edge, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return out + data


def main():
    images = {size: make_icon.png(size) for size in sorted(set(LINUX_SIZES + WINDOWS_SIZES))}
    for size in LINUX_SIZES:
        with open(os.path.join(ROOT, "packaging", "linux", "icons", f"tavo-{size}.png"), "wb") as f:
            f.write(images[size])
    with open(os.path.join(ROOT, "app", "tavo.ico"), "wb") as f:
        f.write(ico([(size, images[size]) for size in WINDOWS_SIZES]))


if __name__ == "__main__":
    main()
