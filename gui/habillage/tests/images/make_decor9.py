#!/usr/bin/python3
"""Writes the source picture and the golden picture of the nine-image frame
drawing test (test_Decor9Images.cpp), computed here pixel by pixel without Qt:
a 9 x 9 picture whose pixels all differ, cut with margins of 3 on every side
and drawn at 20 x 15 at 96 dpi with every repeat on: corners copied as they
are, the edges and the centre tiled from their own top-left corner. Run it
again only when the case changes: python3 make_decor9.py <directory>."""
import os
import sys

from PIL import Image

SOURCE, MARGE = 9, 3
LARGEUR, HAUTEUR = 20, 15


def pixel_source(x, y):
    return (x * 28, y * 28, 60 + ((x + 2 * y) % 3) * 80, 255)


def source_de(n, taille):
    """The source column (row) of destination column (row) n."""
    if n < MARGE:
        return n
    if n >= taille - MARGE:
        return SOURCE - MARGE + (n - (taille - MARGE))
    return MARGE + (n - MARGE) % (SOURCE - 2 * MARGE)


def main(rep):
    src = Image.new("RGBA", (SOURCE, SOURCE))
    for y in range(SOURCE):
        for x in range(SOURCE):
            src.putpixel((x, y), pixel_source(x, y))
    src.save(os.path.join(rep, "decor9_source.png"))
    out = Image.new("RGBA", (LARGEUR, HAUTEUR))
    for y in range(HAUTEUR):
        for x in range(LARGEUR):
            out.putpixel((x, y), pixel_source(source_de(x, LARGEUR), source_de(y, HAUTEUR)))
    out.save(os.path.join(rep, "decor9_golden.png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
