# An independent reading of the 3D engine's rules in numpy: transforms
# (rows of the 3x3 block act on points, the fourth row is the translation,
# every step composes on the right), the world matrix with the camera, the
# perspective projection, the fitting of the unit cube into a rectangle, and
# the Lambert and Phong lightness formulas. Reads one JSON object per line
# on standard input, prints one line of numbers per case.
import json
import math
import sys

import numpy as np


def rot(axe, a):
    m = np.identity(4)
    c, s = math.cos(a), math.sin(a)
    i, j = {"x": (1, 2), "y": (2, 0), "z": (0, 1)}[axe]
    # Rx: [1][1]=c [1][2]=s [2][1]=-s; Ry: [0][0]=c [0][2]=-s [2][0]=s; Rz: [0][1]=s [1][0]=-s
    m[i][i] = c
    m[j][j] = c
    m[i][j] = s
    m[j][i] = -s
    return m


def applique(m, ops):
    for op in ops:
        k = op[0]
        if k in ("rx", "ry", "rz"):
            m = m @ rot(k[1], op[1])
        elif k == "t":
            m = m.copy()
            m[3][0:3] += np.array(op[1:4])
        elif k == "s":
            m = m @ np.diag([op[1], op[2], op[3], 1.0])
    return m


def monde(M, K):
    if K is None:
        return M
    W = M.copy()
    W[0:3, 0:3] = M[0:3, 0:3] @ K[0:3, 0:3]
    W[3][0:3] = M[3][0:3] - K[3][0:3]
    return W


def transforme(W, p):
    return W[0:3, 0:3] @ np.array(p, dtype=float) + W[3][0:3]


def projette(q, focale, ex, ey, ox, oy):
    z = q[2] if q[2] != 0 else 1.0
    x = math.trunc(((ex * q[0]) * focale) / z) + ox
    y = math.trunc(((ey * q[1]) * focale) / z) + oy
    return x, y


def cas_projection(c):
    M = applique(np.identity(4), c["objet"])
    K = applique(np.identity(4), c["camera"])
    q = transforme(monde(M, K), c["point"])
    x, y = projette(q, c["focale"], c["echelle"][0], c["echelle"][1], c["origine"][0], c["origine"][1])
    return [repr(float(v)) for v in q] + [str(x), str(y)]


def cas_ajustement(c):
    x0, y0, w, h = c["rect"]
    ox, oy = x0 + w // 2, y0 + h // 2
    K = applique(np.identity(4), [["t", 0, 0, 3.36]])
    M = applique(np.identity(4), c["objet"])
    W = monde(M, K)
    coins = [(-0.5, -0.5, -0.5), (0.5, -0.5, -0.5), (0.5, 0.5, -0.5), (-0.5, 0.5, -0.5),
             (-0.5, -0.5, 0.5), (0.5, -0.5, 0.5), (0.5, 0.5, 0.5), (-0.5, 0.5, 0.5)]

    def ecran(ex, ey):
        return [projette(transforme(W, p), 256, ex, ey, ox, oy) for p in coins]

    e = ecran(1.0, 1.0)
    xs, ys = [p[0] for p in e], [p[1] for p in e]
    ex = w / (max(xs) - min(xs)) if max(xs) != min(xs) else 1.0
    ey = h / (max(ys) - min(ys)) if max(ys) != min(ys) else 1.0
    e = ecran(ex, ey)
    ox2 = ox + x0 - min(p[0] for p in e)
    oy2 = oy + y0 - min(p[1] for p in e)
    return [repr(ex), repr(ey), str(ox2), str(oy2)]


def unitaire(v):
    v = np.array(v, dtype=float)
    n = np.linalg.norm(v)
    return v / n if n != 0 else v


def borne(d):
    if d < 0:
        return 0
    if d > 255:
        return 255
    return math.trunc(d)


def cas_lumiere(c):
    lum = unitaire(c["lumiere"])
    N = np.array(c["normale"], dtype=float)
    L = c["L"]
    amb = c["ambiant"]
    if c["algo"] == "lambert":
        if np.linalg.norm(lum) == 0:
            return ["inchange"]
        cos = 0.0 if np.linalg.norm(N) == 0 else abs(float(np.dot(N / np.linalg.norm(N), lum)))
        k = (255.0 - amb) / 255.0
        return [str(borne((1 - k + k * cos) * L))]
    V = np.array(c["point"], dtype=float) - np.array(c["camera"], dtype=float)
    nN = np.linalg.norm(N)
    nV = np.linalg.norm(V) or 1.0
    d = s = 0.0
    if nN != 0:
        v, n = V / nV, N / nN
        d = float(np.dot(n, lum))
        R = 2 * d * n + nN * lum
        nR = np.linalg.norm(R) or 1.0
        s = float(np.dot(R / nR, v))
    Lp = (amb / 100.0) * L + abs(d) * (L * c["diffus"]) + abs(s) ** c["exposant"] * c["speculaire"] * L
    return [str(borne(Lp))]


for ligne in sys.stdin:
    if not ligne.strip():
        continue
    c = json.loads(ligne)
    f = {"projection": cas_projection, "ajustement": cas_ajustement, "lumiere": cas_lumiere}[c["type"]]
    print(" ".join(f(c)))
