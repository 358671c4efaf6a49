#!/usr/bin/python3
"""Reads back the bar chart that histogramme.txt draws: its size, and along a
row near the foot of the plot (inside every bar, all values being at least
10 of about 36) the bars in their colours from left to right: series 1
(red) then series 2 (blue) in each of the three categories. The picture is
640 x 480 and the chart reaches its last column: the last bar's dark border
is drawn there."""
import sys

from PIL import Image


def teinte(p):
    r, g, b = p[:3]
    if r > 150 and g < 120 and b < 120:
        return "rouge"
    if b > 150 and r < 120 and g < 120:
        return "bleu"
    return None


def main(chemin):
    img = Image.open(chemin).convert("RGB")
    w, h = img.size
    if (w, h) != (640, 480):
        print("size %dx%d" % (w, h))
        return 1
    y = h - 20
    suite = []
    for x in range(w):
        t = teinte(img.getpixel((x, y)))
        if t and (not suite or suite[-1][0] != t):
            suite.append([t, x, x])
        elif t:
            suite[-1][2] = x
    bandes = [s for s in suite if s[2] - s[1] >= 20]
    noms = [s[0] for s in bandes]
    print("bars: " + " ".join(noms))
    if noms != ["rouge", "bleu"] * 3:
        return 1
    # The probe at each bar's centre has its series' colour.
    for t, x0, x1 in bandes:
        if teinte(img.getpixel(((x0 + x1) // 2, y))) != t:
            return 1
    r, g, b = img.getpixel((w - 1, y))[:3]
    if max(r, g, b) > 80:
        print("last column not drawn: %s" % str((r, g, b)))
        return 1
    print("size %dx%d, %d bars" % (w, h, len(bandes)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
