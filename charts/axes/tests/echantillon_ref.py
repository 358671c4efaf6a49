#!/usr/bin/python3
# Independent reading of the down-sampling rules, for the sampler tests.
# Input on stdin, one request per line:
#   lttb <first> <n> <x0> <y0> <x1> <y1> ...        (categories first, first+1, ...)
#   agrege <kind> <first> <d> <x0> <y0> <v0|nan> ...
# Output, one line per request: the kept categories (lttb) or, per group,
# "category:first:end:value" (agrege; the value printed with repr()).
import math
import sys


def bucket_bounds(first, last, n, b):
    if b == 0:
        return [first]
    if b == n - 1:
        return [last]
    inner = n - 2
    k = last - first - 1
    q, r = divmod(k, inner)
    j = b - 1
    start = first + 1 + j * q + min(j, r)
    size = q + 1 if j < r else q
    return list(range(start, start + size))


def lttb(first, pts, n):
    last = first + len(pts) - 1
    pt = lambda c: pts[c - first]
    kept = [first]
    a = pt(first)
    if n > 2:
        for b in range(1, n - 1):
            nxt = bucket_bounds(first, last, n, b + 1)
            if nxt:
                # integer division of the sums, truncated toward zero like C
                sx = sum(pt(c)[0] for c in nxt)
                sy = sum(pt(c)[1] for c in nxt)
                mx = abs(sx) // len(nxt) * (1 if sx >= 0 else -1)
                my = abs(sy) // len(nxt) * (1 if sy >= 0 else -1)
            else:
                mx = my = 0
            best = None
            best_area = -1
            for c in bucket_bounds(first, last, n, b):
                bx, by = pt(c)
                area = abs((a[0] - mx) * (by - a[1]) + (a[1] - my) * (a[0] - bx))
                if area > best_area:
                    best_area = area
                    best = c
            if best is not None:
                kept.append(best)
                a = pt(best)
    kept.append(last)
    return kept


def agrege(kind, first, d, pts, vals):
    last = first + len(pts) - 1
    x = lambda c: pts[c - first][0]
    groups = []
    s = first
    p = x(first)
    e = x(last)
    closed = False
    for k in range(first + 1, last + 1):
        if abs(p - x(k)) < d:
            continue
        end = last + 1 if (k != last and abs(e - x(k)) < d) else k
        groups.append((s, end))
        if end == last + 1:
            closed = True
            break
        s = k
        p = x(k)
    if not closed:
        groups.append((s, last + 1))
    out = []
    for (g0, g1) in groups:
        vs = [vals[c - first] for c in range(g0, g1) if not math.isnan(vals[c - first])]
        if kind == 1:
            v = sum(vs) if vs else 0.0
        elif kind == 2:
            v = sum(vs) / len(vs) if vs else 0.0
        elif kind == 3:
            v = min(vs) if vs else sys.float_info.max
        elif kind == 4:
            v = max(vs) if vs else -sys.float_info.max
        else:
            v = 0.0
        # the sum is accumulated in category order, as a running double
        if kind in (1, 2) and vs:
            t = 0.0
            for w in vs:
                t += w
            v = t if kind == 1 else t / len(vs)
        out.append("%d:%d:%d:%r" % (g0 + (g1 - g0) // 2, g0, g1, float(v)))
    return out


for line in sys.stdin:
    w = line.split()
    if not w:
        continue
    if w[0] == "lttb":
        first, n = int(w[1]), int(w[2])
        nums = list(map(int, w[3:]))
        pts = list(zip(nums[0::2], nums[1::2]))
        print(" ".join(map(str, lttb(first, pts, n))))
    else:
        kind, first, d = int(w[1]), int(w[2]), int(w[3])
        rest = w[4:]
        pts = [(int(rest[i]), int(rest[i + 1])) for i in range(0, len(rest), 3)]
        vals = [float(rest[i + 2]) for i in range(0, len(rest), 3)]
        print(" ".join(agrege(kind, first, d, pts, vals)))
