#!/usr/bin/python3
"""An independent reading of the automatic legend's layout: for each case
read from the standard input ("W H position width1 width2 ..."), the legend
rectangle "left top right bottom" of a chart W x H drawn without a title,
with the inner margin of 7, the metrics (item gap 10, inner spacing 10,
square 10) and item texts 11 high of the given widths.

The rules, as the chart layout states them: the free area is the chart
rectangle less 7 on each side; the legend starts from (gap, gap) and adds
twice the inner spacing across its stacking direction; the cell is the
widest text by the tallest (at least the square); a side legend (1 right,
2 left) tries one column of n rows, then 2, 3 ... columns of ceil(n / c)
rows until it fits, and falls back to one column when the rows drop below
2; a top or bottom legend (3, 4) the same with rows and columns exchanged.
One row sums (2 gaps + width + square) per item; several rows take columns
x (cell + 2 gaps + square); the height is rows x (gap + cell height). The
legend is centred along its side when shorter, takes its space at that
side, and loses the inner spacing on the two sides across its stacking
direction.
"""
import sys

G, INTERNE, CARRE, HAUTEUR = 10, 10, 10, 11


def legende(W, H, pos, largeurs):
    libre = [7, 7, W - 7, H - 7]
    lw, lh = libre[2] - libre[0], libre[3] - libre[1]
    n = len(largeurs)
    cel_l = max(largeurs) if largeurs else 0
    cel_h = max(HAUTEUR if largeurs else 0, CARRE)
    cote = pos in (1, 2)
    depart = (G + 2 * INTERNE, G) if cote else (G, G + 2 * INTERNE)

    def total(lignes, colonnes):
        cx, cy = depart
        if lignes <= 1:
            cx += sum(2 * G + w + CARRE for w in largeurs)
        else:
            cx += colonnes * (cel_l + 2 * G + CARRE)
        cy += max(lignes, 1) * (G + cel_h)
        return cx, cy

    def tient(t):
        return t[0] <= lw and t[1] <= lh

    k = 1
    while True:
        autre = -(-n // k) if n > 0 else 0
        if k > 1 and autre < 2:
            t = total(n, 1) if cote else total(1, n)
            break
        t = total(autre, k) if cote else total(k, autre)
        if tient(t) or n <= 1:
            break
        k += 1
    tw, th = t
    g, h, d, b = libre
    if cote:
        if th < lh:
            h = libre[1] + (lh - th) // 2
            b = h + th
    elif tw < lw:
        g = libre[0] + (lw - tw) // 2
        d = g + tw
    if pos == 2:
        g, d = libre[0], libre[0] + tw
    elif pos == 1:
        g, d = libre[2] - tw, libre[2]
    elif pos == 3:
        h, b = libre[1], libre[1] + th
    else:
        h, b = libre[3] - th, libre[3]
    if cote:
        g, d = g + INTERNE, d - INTERNE
    else:
        h, b = h + INTERNE, b - INTERNE
    return g, h, d, b


for ligne in sys.stdin:
    mots = [int(m) for m in ligne.split()]
    if not mots:
        continue
    print(*legende(mots[0], mots[1], mots[2], mots[3:]))
