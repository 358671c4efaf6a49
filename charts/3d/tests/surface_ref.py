# An independent reading of the surface's height field, written from its
# rules: the distinct x and z values (two values within 1e-5 are one), each
# point's height in its cell (a later point replaces an earlier one), then
# the missing cells visited row by row, each taking the inverse-distance
# mean of its present neighbours (cells filled earlier in the visit count)
# limited to -0.5 .. 0.5, or 0 without any.
# Input: one point "x y z" a line. Output: "nX nZ", then one line of nZ
# heights (repr) per x value.
import sys
import numpy as np


def distincts(values):
    out = []
    for v in values:
        if not any(abs(v - w) < 1e-5 for w in out):
            out.append(v)
    return sorted(out)


def index_of(tab, v):
    for i, w in enumerate(tab):
        if abs(v - w) < 1e-5:
            return i
    return -1


pts = [tuple(map(float, l.split())) for l in sys.stdin if l.strip()]
xs = distincts([p[0] for p in pts])
zs = distincts([p[2] for p in pts])
nx, nz = len(xs), len(zs)
h = np.zeros((nx, nz))
present = np.zeros((nx, nz), dtype=bool)
for x, y, z in pts:
    i, j = index_of(xs, x), index_of(zs, z)
    h[i, j] = y
    present[i, j] = True
order = [(-1, -1), (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1)]
for i in range(nx):
    for j in range(nz):
        if present[i, j]:
            continue
        num = den = 0.0
        for di, dj in order:
            a, b = i + di, j + dj
            if a < 0 or b < 0 or a >= nx or b >= nz or not present[a, b]:
                continue
            dx, dz = xs[i] - xs[a], zs[j] - zs[b]
            d = abs(dz) if a == i else abs(dx) if b == j else float(np.hypot(dx, dz))
            if d == 0:
                continue
            num += h[a, b] / d
            den += 1.0 / d
        h[i, j] = float(np.clip(num / den, -0.5, 0.5)) if den != 0 else 0.0
        present[i, j] = True
print(nx, nz)
for i in range(nx):
    print(" ".join(repr(float(v)) for v in h[i]))
