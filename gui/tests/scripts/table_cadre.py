#!/usr/bin/python3
"""Reads back the picture of the framed table (table_cadre.txt) with PIL:
the table (at 4, 4 in its window, 392 x 200) keeps a caption band of its
frame at its top; the column titles are drawn in their band under it, the
first row under the titles, each title within its column (the rows leave
the last column empty, so that a row drawn where the titles go is told
apart).

    table_cadre.py FILE.png"""
import sys

from PIL import Image

ROUGE = (255, 0, 0)  # the titles' and the rows' text
FOND_CADRE = (51, 34, 17)  # the caption frame's background
COLONNES = [(4, 124), (124, 244), (244, 364)]  # 120 pixels each


def groupes(lignes):
    """Runs of consecutive row numbers."""
    g = []
    for y in lignes:
        if g and y == g[-1][-1] + 1:
            g[-1].append(y)
        else:
            g.append([y])
    return g


def main(chemin):
    img = Image.open(chemin).convert("RGB")
    l, h = img.size
    rouges = [y for y in range(h) if any(img.getpixel((x, y)) == ROUGE for x in range(l))]
    g = groupes(rouges)
    erreurs = []
    if img.size != (400, 260):
        erreurs.append("size %dx%d" % img.size)
    if img.getpixel((200, 10)) != FOND_CADRE:
        erreurs.append("caption band at (200, 10) is %s" % (img.getpixel((200, 10)),))
    if len(g) < 2:
        erreurs.append("text rows %s" % g)
    else:
        titres, ligne1 = g[0], g[1]
        if titres[0] < 17 or titres[-1] > 36:
            erreurs.append("titles at rows %d-%d, not in 17-36" % (titres[0], titres[-1]))
        for (x0, x1) in COLONNES:
            if not any(img.getpixel((x, y)) == ROUGE for x in range(x0, x1) for y in titres):
                erreurs.append("no title in columns %d-%d" % (x0, x1))
        if ligne1[0] < 37 or ligne1[-1] > 55:
            erreurs.append("first row at rows %d-%d, not in 37-55" % (ligne1[0], ligne1[-1]))
        # The rows leave the column "Note" empty: only a title writes there.
        x0, x1 = COLONNES[2]
        if any(img.getpixel((x, y)) == ROUGE for x in range(x0, x1) for y in ligne1):
            erreurs.append("text in the empty column of the first row")
    print("%s: titles and rows %s" % (chemin, "placed" if not erreurs else "; ".join(erreurs)))
    return 0 if not erreurs else 1


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
