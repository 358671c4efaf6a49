#!/usr/bin/python3
"""Reads back the pictures that superpose.txt draws: with the line chart
superposed, above each of the three red bars the green line passes (within
the bar's width, over its top); with the child removed, no green is left."""
import sys

from PIL import Image


def rouge(p):
    return p[0] > 150 and p[1] < 120 and p[2] < 120


def vert(p):
    return p[1] > 150 and p[0] < 100 and p[2] < 100


def barres(img):
    w, h = img.size
    y = h - 20
    bandes = []
    for x in range(w):
        if rouge(img.getpixel((x, y))):
            if bandes and bandes[-1][1] == x - 1:
                bandes[-1][1] = x
            else:
                bandes.append([x, x])
    return [b for b in bandes if b[1] - b[0] >= 20]


def main(avec, sans):
    img = Image.open(avec).convert("RGB")
    bandes = barres(img)
    if len(bandes) != 3:
        print("bars: %d" % len(bandes))
        return 1
    for x0, x1 in bandes:
        x = (x0 + x1) // 2
        haut = next(y for y in range(img.size[1]) if rouge(img.getpixel((x, y))))
        if not any(vert(img.getpixel((c, y))) for c in range(x0, x1 + 1) for y in range(haut)):
            print("no line above the bar at x %d" % x)
            return 1
    seul = Image.open(sans).convert("RGB")
    w, h = seul.size
    if any(vert(seul.getpixel((x, y))) for x in range(0, w, 2) for y in range(0, h, 2)):
        print("the removed child is still drawn")
        return 1
    print("line over 3 bars; removed: bars alone")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
