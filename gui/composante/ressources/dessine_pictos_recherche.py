#!/usr/bin/python3
"""Draws the pictures of a table's search zone, one PNG picture each with
a transparent background, 20 pixels high (the zone draws them 44 wide):

- 7892 search (the default state): a magnifier, 22 wide;
- 7891 "contains": a magnifier between brackets, 24 wide;
- 7917 "equal to": an equals sign, 26 wide;
- 7916 "different from": an equals sign struck through, 28 wide;
- 7915 "greater than": a ">" sign, 30 wide;
- 7914 "less than": a "<" sign, 32 wide;
- 7901 the clearing button at the right of the search edit: a cross,
  16 x 16.

Each picture has a width of its own so that a recorded drawing tells
which one was drawn.
Writes recherche<number>.png (the pictures, for review) and
RessourcesPictoRecherche.inc, the pictures' bytes for the module's
resource list (raw files of type "BIN").
Usage: /usr/bin/python3 gui/composante/ressources/dessine_pictos_recherche.py"""
from PIL import Image, ImageDraw

from ecrit_pictos import ecrit_pictos

TRANSPARENT = (0, 0, 0, 0)
TRAIT = (64, 64, 64, 255)


def toile(largeur, hauteur=20):
    im = Image.new("RGBA", (largeur, hauteur), TRANSPARENT)
    return im, ImageDraw.Draw(im)


def loupe(d, x, y):
    d.ellipse([x, y, x + 9, y + 9], outline=TRAIT, width=2)
    d.line([(x + 8, y + 8), (x + 12, y + 12)], fill=TRAIT, width=3)


def recherche():
    im, d = toile(22)
    loupe(d, 4, 3)
    return im


def contient():
    im, d = toile(24)
    d.line([(3, 3), (1, 3), (1, 16), (3, 16)], fill=TRAIT, width=1)
    d.line([(20, 3), (22, 3), (22, 16), (20, 16)], fill=TRAIT, width=1)
    loupe(d, 5, 3)
    return im


def egal():
    im, d = toile(26)
    d.rectangle([7, 6, 18, 7], fill=TRAIT)
    d.rectangle([7, 12, 18, 13], fill=TRAIT)
    return im


def different():
    im, d = toile(28)
    d.rectangle([8, 6, 19, 7], fill=TRAIT)
    d.rectangle([8, 12, 19, 13], fill=TRAIT)
    d.line([(17, 2), (10, 17)], fill=TRAIT, width=2)
    return im


def superieur():
    im, d = toile(30)
    d.line([(10, 4), (19, 10), (10, 16)], fill=TRAIT, width=2)
    return im


def inferieur():
    im, d = toile(32)
    d.line([(21, 4), (12, 10), (21, 16)], fill=TRAIT, width=2)
    return im


def efface():
    im, d = toile(16, 16)
    d.line([(4, 4), (11, 11)], fill=TRAIT, width=2)
    d.line([(11, 4), (4, 11)], fill=TRAIT, width=2)
    return im


PICTOS = [(7891, contient), (7892, recherche), (7901, efface), (7914, inferieur), (7915, superieur),
          (7916, different), (7917, egal)]


def main():
    ecrit_pictos(PICTOS, "recherche", "g_abyPictoRecherche", "KVOBJ_RESSOURCES_PICTO_RECHERCHE", "RessourcesPictoRecherche.inc", [
        "// The pictures of the table's search zone (images 7891, 7892, 7901, 7914 to 7917,",
        "// type \"BIN\", PNG files), written by dessine_pictos_recherche.py: do not edit.",
    ])


if __name__ == "__main__":
    main()
