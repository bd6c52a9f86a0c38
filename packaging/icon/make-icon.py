#!/usr/bin/env python3
"""Writes Orvane's icon, orvane.svg and orvane-48.png, from one drawing.

A shaped plane structure on a 2 x 2 grid, each block split into two
triangles, filled through the result viewer's green-yellow-red ramp. The PNG
is rasterized here with the standard library alone (8 x 8 samples a pixel),
so the two files always show the same picture and regenerate byte for byte:
    python3 packaging/icon/make-icon.py packaging/icon
"""
import math
import struct
import sys
import zlib

SIZE = 48
BACKGROUND = (0x1F, 0x3A, 0x5F)
EDGE = (0xFF, 0xFF, 0xFF)
EDGE_WIDTH = 1.5
BOX = (2.0, 2.0, 46.0, 46.0)  # left, top, right, bottom
BOX_RADIUS = 7.0

# Master nodes, row by row from the bottom; the structure narrows upwards.
NODES = [
    [(8, 40), (24, 41), (40, 40)],
    [(10, 26), (24, 25), (38, 26)],
    [(13, 10), (24, 9), (35, 10)],
]
RAMP = ["#2E9E3E", "#7CC242", "#C7DB2E", "#F2D21B", "#F5A524", "#EE7A22", "#E2512A", "#C9302C"]


def triangles():
    """Two triangles a block, coloured by their rank from bottom left to top right."""
    out = []
    for i in range(2):
        for j in range(2):
            a, b = NODES[i][j], NODES[i][j + 1]
            c, d = NODES[i + 1][j + 1], NODES[i + 1][j]
            out.append((a, b, c))
            out.append((a, c, d))
    order = sorted(range(len(out)), key=lambda k: sum(p[0] - p[1] for p in out[k]))
    return [(out[k], RAMP[rank]) for rank, k in enumerate(order)]


def edges():
    seen = []
    for (tri, _) in triangles():
        for k in range(3):
            e = tuple(sorted((tri[k], tri[(k + 1) % 3])))
            if e not in seen:
                seen.append(e)
    return seen


def hex_rgb(text):
    return tuple(int(text[k:k + 2], 16) for k in (1, 3, 5))


def svg():
    l, t, r, b = BOX
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
        f'viewBox="0 0 {SIZE} {SIZE}">',
        f'  <rect x="{l:g}" y="{t:g}" width="{r - l:g}" height="{b - t:g}" rx="{BOX_RADIUS:g}" '
        f'fill="#{"".join(f"{c:02X}" for c in BACKGROUND)}"/>',
    ]
    for tri, colour in triangles():
        points = " ".join(f"{x:g},{y:g}" for x, y in tri)
        lines.append(f'  <polygon points="{points}" fill="{colour}"/>')
    path = " ".join(f"M{a[0]:g},{a[1]:g} L{b[0]:g},{b[1]:g}" for a, b in edges())
    lines.append(f'  <path d="{path}" fill="none" stroke="#FFFFFF" stroke-width="{EDGE_WIDTH:g}" '
                 'stroke-linecap="round"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def inside_box(x, y):
    l, t, r, b = BOX
    if not (l <= x <= r and t <= y <= b):
        return False
    cx = min(max(x, l + BOX_RADIUS), r - BOX_RADIUS)
    cy = min(max(y, t + BOX_RADIUS), b - BOX_RADIUS)
    return (x - cx) ** 2 + (y - cy) ** 2 <= BOX_RADIUS ** 2


def inside_triangle(x, y, tri):
    (ax, ay), (bx, by), (cx, cy) = tri
    d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
    d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
    d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def near_segment(x, y, a, b, half):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    s = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - s * dx, y - ay - s * dy) <= half


def colour_at(x, y, fills, segments):
    """The colour that the drawing shows at (x, y), or None outside it."""
    colour = BACKGROUND if inside_box(x, y) else None
    for tri, rgb in fills:
        if inside_triangle(x, y, tri):
            colour = rgb
    for a, b in segments:
        if near_segment(x, y, a, b, EDGE_WIDTH / 2):
            colour = EDGE
    return colour


def png():
    fills = [(tri, hex_rgb(colour)) for tri, colour in triangles()]
    segments = edges()
    n = 8
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            sums = [0, 0, 0]
            covered = 0
            for sy in range(n):
                for sx in range(n):
                    c = colour_at(px + (sx + 0.5) / n, py + (sy + 0.5) / n, fills, segments)
                    if c is not None:
                        covered += 1
                        for k in range(3):
                            sums[k] += c[k]
            if covered:
                row += bytes(round(s / covered) for s in sums)
                row.append(round(255 * covered / (n * n)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(f"{folder}/orvane.svg", "w", newline="\n") as f:
        f.write(svg())
    with open(f"{folder}/orvane-48.png", "wb") as f:
        f.write(png())


if __name__ == "__main__":
    main()
