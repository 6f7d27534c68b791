#!/usr/bin/env python3
"""Draws the game's icons for the web app manifest: the four-colour cross around the central circle on the
table's green. Usage: draw_icons.py OUTDIR (writes icon-192.png and icon-512.png)."""
import struct
import sys
import zlib

GREEN = (29, 59, 42)
CREAM = (243, 234, 210)
ARMS = {"up": (236, 190, 40), "left": (40, 110, 205), "down": (205, 50, 45), "right": (45, 150, 70)}


def colour(u, v):
    """The colour at (u, v), both from -1 to 1 across the icon."""
    r2 = u * u + v * v
    if r2 < 0.19 ** 2:
        return CREAM
    if r2 < 0.24 ** 2:
        return GREEN
    arm, reach = 0.17, 0.78   # kept inside the maskable safe zone
    if abs(u) < arm and -reach < v < 0:
        return ARMS["up"]
    if abs(u) < arm and 0 < v < reach:
        return ARMS["down"]
    if abs(v) < arm and -reach < u < 0:
        return ARMS["left"]
    if abs(v) < arm and 0 < u < reach:
        return ARMS["right"]
    return GREEN


def png(size):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            # Four samples a pixel for smooth edges.
            acc = [0, 0, 0]
            for dx, dy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                c = colour(2 * (x + dx) / size - 1, 2 * (y + dy) / size - 1)
                acc = [a + b for a, b in zip(acc, c)]
            row += bytes(a // 4 for a in acc)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1]
    for s in (192, 512):
        with open(f"{out}/icon-{s}.png", "wb") as f:
            f.write(png(s))
