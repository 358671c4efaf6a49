#!/usr/bin/python3
# The raster golden of the looper's client area (zr_client.png), worked out
# from the geometry alone: a client of 120 x 100, elements 100 x 31 (the
# vertical bar's room kept right of them) stacked from y 0, row 1 selected.
# Each element: its background (even rows F0F0F0, odd E0E0E0, the selected
# row 204080; the template's two static texts without text draw nothing
# on it, their caption frames having no fill), the horizontal separator C00000 on its last pixel row over its
# width; the part right of each element and below the last one in the
# looper's background C0C0C0. Written as a plain RGBA PNG.
import struct
import zlib

W, H, EW, EH = 120, 100, 100, 31
PAIR, IMPAIR, SEL = (240, 240, 240), (224, 224, 224), (32, 64, 128)
FOND, SEP = (192, 192, 192), (192, 0, 0)
px = [[FOND + (255,)] * W for _ in range(H)]


def fill(x0, y0, x1, y1, c):
    for y in range(max(0, y0), min(H, y1)):
        for x in range(max(0, x0), min(W, x1)):
            px[y][x] = c + (255,)


for r in range(3):
    y0 = EH * r
    fill(0, y0, EW, y0 + EH, SEL if r == 1 else (PAIR if r % 2 == 0 else IMPAIR))
    fill(0, y0 + EH - 1, EW, y0 + EH, SEP)



def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in px)
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
with open(__file__.rsplit("/", 1)[0] + "/zr_client.png", "wb") as f:
    f.write(png)
