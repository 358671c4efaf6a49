#!/usr/bin/python3
# The raster golden of the table view's client area (client.png), worked
# out from the geometry alone: a client of 170 x 100, columns 40, 50 and 60
# wide, four rows 19 high (18 and the horizontal separator pixel), row 2
# selected, empty cells. Each row: its cells in the row colour (even rows
# F0F0F0, odd rows E0E0E0, the selected row 204080), a vertical separator
# one pixel left of each column's right edge over the row's height, the
# area right of the columns in the background colour C0C0C0, then the
# horizontal grid line on the row's last pixel row from x 0 to 150. A
# one-pixel line covers its start point and not its end point. Below the
# rows the empty-line area in the background colour. PIL only writes the
# file.
from PIL import Image

W, H = 170, 100
PAIR, IMPAIR, SEL = (240, 240, 240), (224, 224, 224), (32, 64, 128)
FOND, SEP_H, SEP_V = (192, 192, 192), (192, 0, 0), (0, 192, 0)
px = [[(0, 0, 0, 0)] * W for _ in range(H)]


def fill(x0, y0, x1, y1, c):
    for y in range(max(0, y0), min(H, y1)):
        for x in range(max(0, x0), min(W, x1)):
            px[y][x] = c + (255,)


for r in range(4):
    y0 = 19 * r
    colour = SEL if r == 2 else (PAIR if r % 2 == 0 else IMPAIR)
    x = 0
    for w in (40, 50, 60):
        fill(x, y0, x + w, y0 + 19, colour)
        x += w
        fill(x - 1, y0, x, y0 + 19, SEP_V)
    fill(150, y0, W, y0 + 19, FOND)
    fill(0, y0 + 18, 150, y0 + 19, SEP_H)
fill(0, 76, W, H, FOND)

img = Image.new("RGBA", (W, H))
img.putdata([p for row in px for p in row])
img.save(__file__.rsplit("/", 1)[0] + "/client.png")
