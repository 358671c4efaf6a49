#!/usr/bin/python3
"""Draws the pictures of the copy entries of the automatic context menus,
one PNG picture each, 16 x 16 with a transparent background:

- 6838 copying the selection: two overlapping sheets;
- 6841 copying everything: three overlapping sheets, the front one
  covered with lines of text.

Writes copie<number>.png (the pictures, for review) and
RessourcesPictoCopie.inc, the pictures' bytes for the module's resource
list (raw files of type "BIN").
Usage: /usr/bin/python3 gui/composante/ressources/dessine_pictos_copie.py"""
from PIL import Image, ImageDraw

from ecrit_pictos import ecrit_pictos

TRANSPARENT = (0, 0, 0, 0)
TRAIT = (64, 64, 64, 255)
FEUILLE = (255, 255, 255, 255)
TEXTE = (70, 110, 180, 255)


def toile():
    im = Image.new("RGBA", (16, 16), TRANSPARENT)
    return im, ImageDraw.Draw(im)


def feuille(d, x, y, largeur, hauteur, lignes):
    d.rectangle([x, y, x + largeur - 1, y + hauteur - 1], fill=FEUILLE, outline=TRAIT)
    for n in range(lignes):
        ligne = y + 2 + 2 * n
        if ligne < y + hauteur - 2:
            d.line([(x + 2, ligne), (x + largeur - 3, ligne)], fill=TEXTE)


def copie_selection():
    im, d = toile()
    feuille(d, 1, 1, 9, 11, 0)
    feuille(d, 6, 4, 9, 11, 3)
    return im


def copie_tout():
    im, d = toile()
    feuille(d, 0, 0, 8, 10, 0)
    feuille(d, 3, 3, 8, 10, 0)
    feuille(d, 7, 5, 9, 11, 4)
    return im


PICTOS = [(6838, copie_selection), (6841, copie_tout)]


def main():
    ecrit_pictos(PICTOS, "copie", "g_abyPictoCopie", "KVOBJ_RESSOURCES_PICTO_COPIE", "RessourcesPictoCopie.inc", [
        "// The pictures of the copy entries of the automatic context menus (images 6838",
        "// and 6841, type \"BIN\", PNG files), written by dessine_pictos_copie.py: do not edit.",
    ])


if __name__ == "__main__":
    main()
