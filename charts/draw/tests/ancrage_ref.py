#!/usr/bin/python3
"""An independent reading of the anchoring of hand-placed rectangles: for
each case read from the standard input ("L T R B W H left top right bottom":
the chart rectangle, the reference size, the rectangle), the anchored
rectangle "left top right bottom".

The rules, as the chart layout states them: nothing unless L >= 0, T >= 0,
R > 0 and B > 0; the rectangle moves by (L, T); its zone is the third of the
reference area (W / 3 and H / 3, integer division) its centre lies in,
column first match of "<= w", "w..2w", "2w..3w", the same for rows, 0 for a
centre outside or with bit 0x40000000; a middle column scales the left edge
by (R - L) / W keeping the width, a right column keeps the distance to the
right edge; rows likewise, the bottom row of the left column falling back to
T + height when the bottom would be negative. Positions are floor(v + 0.5).
"""
import math
import sys


def tronque(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def zone(rc, W, H):
    w, h = W // 3, H // 3
    cx, cy = tronque(rc[0] + rc[2], 2), tronque(rc[1] + rc[3], 2)
    if (cx & 0x40000000) or (cy & 0x40000000):
        return 0

    def tiers(c, t):
        if c <= t:
            return 0
        if t <= c <= 2 * t:
            return 1
        if 2 * t <= c <= 3 * t:
            return 2
        return -1
    col, lig = tiers(cx, w), tiers(cy, h)
    if col < 0 or lig < 0:
        return 0
    return 3 * lig + col


def ancre(L, T, R, B, W, H, rc):
    if L < 0 or T < 0 or R <= 0 or B <= 0 or W <= 0 or H <= 0:
        return rc
    sx, sy = (R - L) / W, (B - T) / H
    g, h, d, b = rc
    nl, nh = d - g, b - h
    out = [g + L, h + T, d + L, b + T]
    z = zone(rc, W, H)
    if z == 0:
        return out
    col, lig = z % 3, z // 3
    if col == 1:
        out[0] = L + math.floor(g * sx + 0.5)
        out[2] = out[0] + nl
    elif col == 2:
        out[2] = R - (W - d)
        out[0] = out[2] - nl
    if lig == 1:
        out[1] = T + math.floor(h * sy + 0.5)
        out[3] = out[1] + nh
    elif lig == 2:
        bas = B - (H - b)
        if bas < 0 and z == 6:
            bas = T + nh
        out[3] = bas
        out[1] = bas - nh
    return out


for ligne in sys.stdin:
    m = [int(x) for x in ligne.split()]
    if m:
        print(*ancre(m[0], m[1], m[2], m[3], m[4], m[5], m[6:10]))
