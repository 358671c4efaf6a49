#!/usr/bin/python3
"""Writes the golden pictures of the frame drawing test (test_Cadre.cpp),
computed here pixel by pixel without Qt from the frame's geometry: a flat
background, a one-pixel 3-D box, and a rounded frame over a vertical
gradient. Pixels a renderer may shade either way (along an anti-aliased
outline) are written as DONT_CARE and skipped by the test. Run it again only
when a case of the test changes: /usr/bin/python3 make_cadres.py <directory>."""
import math
import os
import sys

from PIL import Image

CLEAR = (0, 0, 0, 0)
DONT_CARE = (255, 0, 255, 128)


def rgb(bgr):
    """A colour value 0x00BBGGRR as (R, G, B, 255)."""
    return (bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF, 255)


def save(px, w, h, path):
    img = Image.new('RGBA', (w, h))
    img.putdata([px[x, y] for y in range(h) for x in range(w)])
    img.save(path)


def flat():
    """Style 1 on (2, 2, 18, 12): the background fills the rectangle."""
    w, h = 20, 14
    px = {(x, y): CLEAR for y in range(h) for x in range(w)}
    for y in range(2, 12):
        for x in range(2, 18):
            px[x, y] = rgb(0x3060C0)
    return px, w, h


def box3d():
    """Style 3, thickness 1, on (1, 1, 19, 13): grey background inside the
    border, the bottom-right corner (left, bottom - 1) -> (right - 1,
    bottom - 1) -> (right - 1, top) in the dark colour, then the top-left
    corner (left, bottom - 1) -> (left, top) -> (right - 1, top) in white
    over it. One-pixel aliased lines light the pixel right and below each
    point."""
    w, h = 20, 14
    left, top, right, bottom = 1, 1, 19, 13
    px = {(x, y): CLEAR for y in range(h) for x in range(w)}
    for y in range(top + 1, bottom - 1):
        for x in range(left + 1, right - 1):
            px[x, y] = rgb(0xC0C0C0)
    dark, light = rgb(0x404040), rgb(0xFFFFFF)
    for x in range(left, right):
        px[x, bottom - 1] = dark
    for y in range(top, bottom):
        px[right - 1, y] = dark
    for y in range(top, bottom):
        px[left, y] = light
    for x in range(left, right):
        px[x, top] = light
    # Where the two corners meet, a renderer may leave out a polyline's end
    # pixel: not checked.
    px[right - 1, top] = px[left, bottom - 1] = DONT_CARE
    return px, w, h


def distance(cx, cy, l, t, r, b, rad):
    """Signed distance from a point to a rounded rectangle (negative inside)."""
    qx = max(l + rad - cx, cx - (r - rad), 0.0)
    qy = max(t + rad - cy, cy - (b - rad), 0.0)
    if qx > 0 and qy > 0:
        return math.hypot(qx, qy) - rad
    return max(l - cx, cx - r, t - cy, cy - b)


def rounded():
    """Style 23 on (2, 2, 42, 30) with corner diameters 16: a gradient at 90
    degrees from red to blue filling the rectangle one pixel less high
    inside a clip of elliptical 16 x 16 corners (radius 8), then a one-pixel
    anti-aliased black outline whose corner size 16 the painter takes as its
    radius. Pixels within 2 of either curve are not checked."""
    w, h = 44, 32
    l, t, r, b = 2.0, 2.0, 42.0, 30.0
    rad = 8.0
    top_col, bot_col = (255, 0, 0), (0, 0, 255)
    y0, y1 = 2.0, 29.0  # the gradient axis: top to bottom - 1
    px = {}
    for y in range(h):
        for x in range(w):
            cx, cy = x + 0.5, y + 0.5
            d = distance(cx, cy, l, t, r, b, rad)
            contour = distance(cx, cy, l, t, r, b, 2 * rad)
            if abs(contour) <= 2.0:
                px[x, y] = DONT_CARE
            elif d > 2.0:
                px[x, y] = CLEAR
            elif d < -2.0 and cy < y1:
                f = min(max((cy - y0) / (y1 - y0), 0.0), 1.0)
                px[x, y] = tuple(round(a + (c - a) * f) for a, c in zip(top_col, bot_col)) + (255,)
            else:
                px[x, y] = DONT_CARE
    return px, w, h


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, fn in (('cadre_plat', flat), ('cadre_3d', box3d), ('cadre_arrondi_degrade', rounded)):
        px, w, h = fn()
        save(px, w, h, os.path.join(out, name + '.png'))


if __name__ == '__main__':
    main()
