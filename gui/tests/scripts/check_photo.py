#!/usr/bin/python3
"""Reads back a picture kvrun's photo line saved: checks its size and the
colour of one pixel (a control's), read by PIL.

    check_photo.py FILE.png WIDTH HEIGHT X Y R G B"""
import sys

from PIL import Image


def main(chemin, largeur, hauteur, x, y, r, g, b):
    img = Image.open(chemin).convert("RGB")
    taille = img.size
    pixel = img.getpixel((x, y)) if x < taille[0] and y < taille[1] else None
    print("%s: size %dx%d, pixel (%d, %d) = %s" % (chemin, taille[0], taille[1], x, y, pixel))
    return 0 if taille == (largeur, hauteur) and pixel == (r, g, b) else 1


if __name__ == "__main__":
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], *(int(a) for a in sys.argv[2:])))
