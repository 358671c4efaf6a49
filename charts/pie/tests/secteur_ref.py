#!/usr/bin/python3
# An independent reading of the flat pie's geometry and painting order: from
# a chart case (JSON on the command line) it prints the disc and, for every
# face the pie paints, in painting order, the painter's wedge: its bounding
# square (x, y, width, height), the radial point of the end and the one of
# the start, and the fill colour.
#
# Angles are radians clockwise from 12 o'clock, the screen's y axis down;
# pi is written 3.14159265359 as the chart geometry does. Screen points are
# centre + floor(R sin a + 0.5), centre - floor(R cos a + 0.5).
#
# Case fields: half (0/1), angle (the chart's start angle), values, expl
# (the chart's explosion of each category), rect (the chart rectangle left,
# top, right, bottom after title and legend), thick (line thickness of
# series 1), lighter (the lighter-outline option), hole_default (the kind's
# hole percentage), hole_pct (the chart's setting, -1 unset), colors
# (0x00BBGGRR of each category), depth (the relief), and labels (the
# category labels; when given, the three label lines are shown: label,
# value and percentage, whole numbers of a total of 100). With labels it
# also prints, in drawing order, each text line drawn: "text <t> x y".
# Texts measure as the recording painter measures them: 11 pixels high,
# round(0.6 x 11 x characters) wide.
import json
import math
import sys

import numpy as np

PI = 3.14159265359
TOUR = 6.28318530718
DEMI = 1.570796326795
TQ = 4.7123889803850005
H8 = 0.7853981633975
C8 = 3.9269908169875
DEG = 0.017453292519944444


def tdiv(a, b):
    # C integer division (toward zero)
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def mod2pi(x):
    return float(np.mod(x, TOUR)) if x < 0 or x >= TOUR else x


def entre(a, s, e):
    return math.floor((s - a) / TOUR) != math.floor((e - a) / TOUR)


def plus_clair(cr):
    out = 0
    for k in range(3):
        v = (cr >> (8 * k)) & 0xFF
        out |= (v + 64 if v < 192 else 255) << (8 * k)
    return out


def rgba(cr):
    return "#%02x%02x%02xff" % (cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF)


def main():
    c = json.loads(sys.argv[1])
    half = c.get("half", 0)
    vals = c["values"]
    expl_chart = c.get("expl", [0] * len(vals))
    thick = c.get("thick", 1)
    lighter = c.get("lighter", 1)
    depth = c.get("depth", 0)
    hole_default = c.get("hole_default", 0)
    hole_pct = c.get("hole_pct", -1)
    colors = c["colors"]
    l, t, r, b = c["rect"]
    bottom = b

    slices = [(i, v) for i, v in enumerate(vals) if v is not None]
    total = sum(abs(v) for _, v in slices)
    if total == 0:
        print("total 0")
        return

    a0 = c.get("angle", 0.0) + (TQ if half else 0.0)

    # The disc
    if hole_default == 0:
        t += depth
        r -= depth
    if lighter:
        l += thick
        t += thick
        r -= thick
        b -= thick
    R = min(tdiv(b - t, 2), tdiv(r - l, 2))
    cx, cy = tdiv(l + r, 2), tdiv(t + b, 2)
    if half:
        a = mod2pi(a0)
        w, h = r - l, b - t
        if abs(a) < 0.01:
            cx = l + tdiv(w, 4)
        if abs(a - DEMI) < 0.01:
            cy = t + tdiv(h, 4)
        if abs(a - PI) < 0.01:
            cx = r - tdiv(w, 4)
        if abs(a - TQ) < 0.01:
            cy = b - tdiv(h, 4)
    labels = c.get("labels")
    span = PI if half else TOUR
    ml, mt, mr, mb = c["rect"]
    gap, margin = 10, 5

    def explosion_cat(i):
        e = expl_chart[i]
        if e > 0:
            return e
        if lighter and thick >= 2:
            return thick
        return e

    def texts(i, v):
        return [labels[i], "%d" % v, "%d%%" % round(abs(v) / total * 100)]

    def width(t):
        return int(round(0.6 * 11 * len(t))) if t else 0

    def size(ts):
        ts = [t for t in ts if t]
        return (max([width(t) for t in ts] + [0]), 11 * len(ts))

    def align(a):
        o = math.floor(mod2pi(a) / H8 + 0.5)
        return [9, 8, 4, 0, 1, 2, 6, 10, 9][o] if 0 <= o <= 8 else 5

    if labels is not None:
        W0 = tdiv(mr - ml, 2) - margin
        H0 = tdiv(mb - mt, 2) - margin
        if half:
            a = mod2pi(a0)
            if abs(a) < 0.01 or abs(a - PI) < 0.01:
                W0 = (mr - ml) - 2 * margin
            if abs(a - DEMI) < 0.01 or abs(a - TQ) < 0.01:
                H0 = (mb - mt) - 2 * margin
        acc = 0.0
        for i, v in slices:
            if v == 0:
                continue
            mid = (abs(v) / 2 + acc) / total * span + a0
            acc += abs(v)
            W, H = size(texts(i, v))
            code = align(mid)
            Wc = tdiv(W, 2) if (code & 3) == 1 else W
            Hc = tdiv(H, 2) if (code & 4) else H
            e = explosion_cat(i)
            sn, cs = abs(np.sin(mid)), abs(np.cos(mid))
            if sn > 0.01:
                R = min(R, int((W0 - Wc - gap) / sn - e))
            if cs > 0.01:
                R = min(R, int((H0 - Hc - gap) / cs - e))
    if cy + R <= bottom:
        R -= 1
    # The hole keeps its share of the final radius.
    hole = 0
    if hole_default != 0:
        p = hole_pct if hole_pct >= 1 else hole_default
        hole = int(p / 100.0 * R)
    print("disc %d %d %d %d" % (cx, cy, R, hole))

    span = PI if half else TOUR
    ang = [abs(v) / total * span for _, v in slices]
    n = len(slices)

    def explosion(k):
        e = expl_chart[slices[k][0]]
        if e > 0:
            return e
        if lighter and thick >= 2:
            return thick
        return e

    def pt(cx_, cy_, rad, a):
        return (cx_ + math.floor(rad * np.sin(a) + 0.5), cy_ - math.floor(rad * np.cos(a) + 0.5))

    faces = []

    def bottom_after(a):
        # the bottom of the disc (pi modulo a full turn) at or after a
        return PI + TOUR * math.ceil((a - PI) / TOUR)

    def part(k, mode, s, end, given=False, mid=0.0, whole_mid=False):
        e = end
        bot = bottom_after(s)
        if mode == 1:
            e = bot + DEG if (depth != 0 and hole == 0) else bot
        if mode == 0:
            s = bot - DEG
        d = mod2pi(e - s)
        if (d < 1e-9 or d > TOUR - 1e-9) and s != e and (s == 0 or s == a0 or e == 0 or e == a0):
            s += DEG
        ex = explosion(k)
        ccx, ccy = cx, cy
        if ex != 0:
            if given:
                direction = mid
            elif mode == 1 and whole_mid:
                direction = (s + end) / 2
            else:
                direction = (s + e) / 2
            ccx += math.floor(ex * np.sin(direction) + 0.5)
            ccy -= math.floor(ex * np.cos(direction) + 0.5)
        p1, p2 = pt(ccx, ccy, R, s), pt(ccx, ccy, R, e)
        if p1 == p2 and e - s < PI:
            return
        if depth != 0 and hole == 0:
            # The back face of the relief, moved by (+depth, -depth).
            faces.append("%d,%d,%d,%d %d,%d %d,%d %s" % (ccx - R + depth, ccy - R - depth, 2 * R, 2 * R,
                                                         p2[0] + depth, p2[1] - depth, p1[0] + depth, p1[1] - depth,
                                                         rgba(plus_clair(colors[slices[k][0]]))))
        fe = end  # opacity 255: the face runs to the end given
        q2 = pt(ccx, ccy, R, fe)
        faces.append("%d,%d,%d,%d %d,%d %d,%d %s" % (ccx - R, ccy - R, 2 * R, 2 * R, q2[0], q2[1], p1[0], p1[1],
                                                     rgba(colors[slices[k][0]])))

    # Front and back slices
    F = B = None
    sF = a0
    s = a0
    for k in range(n):
        e = s + ang[k]
        if F is None and entre(C8, s, e):
            F, sF = k, s
        if B is None and entre(H8, s, e):
            B = k
        s = e
    if B is None:
        B = n - 1
    found_f = F is not None
    if not found_f:
        F, sF = 0, a0

    last = "whole"
    fwd_from, fwd_angle, do_fwd = F, sF, True
    back_from, back_angle = F, (sF if (found_f or not half) else sF + PI)
    if F == B:
        sS, eS = sF, sF + ang[F]
        if not half:
            N = (F + 1) % n
            if N != F:
                # Split at the bottom after its start; a slice that does not
                # reach the bottom again after its start is painted whole now.
                if bottom_after(sS) < eS:
                    part(F, 0, sS, eS, True, mod2pi((sS + eS) / 2))
                    last = "piece"
                else:
                    part(F, 2, sS, eS)
                    last = "none"
                fwd_from, fwd_angle = N, eS
                back_from = N
        else:
            part(F, 2, sS, eS)
            do_fwd = False
            last = "none"
    if do_fwd:
        k, s = fwd_from, fwd_angle
        while k != B:
            part(k, 2, s, s + ang[k])
            s += ang[k]
            k = (k + 1) % n
    k = (back_from - 1) % n
    e = back_angle
    while k != B:
        part(k, 2, e - ang[k], e)
        e -= ang[k]
        k = (k - 1) % n
    if last == "whole":
        if half and found_f:
            e += PI
        part(B, 2, e - ang[B], e)
    elif last == "piece":
        part(B, 1, sF, sF + ang[B], whole_mid=True)
    for f in faces:
        print("face " + f)
    # Hit tests of the points asked: the slice whose interval (start, end]
    # holds the point's direction (the first category when none), a miss
    # beyond the radius plus that slice's explosion or outside a half pie.
    for px, py in c.get("points", []):
        dx, dy = px - cx, py - cy
        if dx == 0 and dy == 0:
            a, dist = 0.0, 0.0
        else:
            dist = math.sqrt(dx * dx + dy * dy)
            if dx == 0:
                a = 0.0 if dy <= 0 else PI
            elif dy == 0:
                a = DEMI if dx >= 0 else TQ
            else:
                t_ = math.atan(dx / dy)
                a = -t_ if dy <= 0 else PI - t_
                if a < 0:
                    a += TOUR
        cat = slices[0][0] if slices else 0
        s_ = a0
        for k in range(n):
            e_ = s_ + ang[k]
            if entre(a, s_, e_):
                cat = slices[k][0]
                break
            s_ = e_
        if half and not entre(a, a0, a0 + math.pi):
            print("hit -1")
            continue
        ex = expl_chart[cat]
        ex = ex if ex > 0 else (thick if lighter and thick >= 2 else ex)
        print("hit %d" % (cat + 1 if dist <= R + ex else -1))
    if labels is None or R < 1:
        return
    # The label pass.
    prev = (-1, -1, -1, -1)
    acc = 0.0
    for i, v in slices:
        if v == 0:
            continue
        mid = (abs(v) / 2 + acc) / total * span + a0
        acc += abs(v)
        e = explosion_cat(i)
        x = cx + math.floor((R + e) * np.sin(mid) + 0.5)
        y = cy - math.floor((R + e) * np.cos(mid) + 0.5)
        ts = texts(i, v)
        W, H = size(ts)
        code = align(mid)
        d = depth if hole_default == 0 else 0
        if code & 4:
            y -= tdiv(H, 2)
        elif code & 8:
            y -= H + gap + d
        else:
            y += gap
        if code & 3 == 0:
            x += gap + d
        elif code & 3 == 2:
            x -= gap
        if abs(v) / total * span < 0.20943951023933333:
            l, t, r, b = max(x, prev[0]), max(y, prev[1]), min(x + W, prev[2]), min(y + H, prev[3])
            if r > l and b > t:
                dp = (prev[2] - prev[0]) ** 2 + (prev[3] - prev[1]) ** 2
                di = (r - l) ** 2 + (b - t) ** 2
                if dp > 4 and dp < 4 * di:
                    continue
        y0 = y
        for tx in ts:
            if not tx:
                continue
            w = width(tx)
            left = x if code & 3 == 0 else (x + tdiv(-w, 2) if code & 3 == 1 else x - w)
            print("text %s %d %d" % (tx, left, y))
            y += 11
        prev = (x, y0, x + W, y)


main()
