#!/usr/bin/python3
"""Draws the built-in pictograms of the table column titles, one PNG
picture each with a transparent background:

- 6820 sort arrows, 22 x 9: two states side by side, 11 x 9 each (state 1
  ascending: pointing up; state 2 descending: pointing down);
- 6821 sortable symbol, 9 x 8: a small up-and-down pair of arrow heads;
- 6823 search magnifier, 33 x 11: three states side by side (1 normal,
  2 hovered, 3 active), 11 x 11 each;
- 6824 filter funnel, 33 x 11: three states side by side as above;
- 6829 context-menu button, 11 x 14: three dots above a small arrow head.

Writes pictotitre<number>.png (the pictures, for review) and
RessourcesPictoTitre.inc, the pictures' bytes for the module's resource
list (raw files of type "BIN", asked for as "__RT_BITMAP__").
Usage: /usr/bin/python3 gui/composante/ressources/dessine_pictos_titre.py"""
from PIL import Image, ImageDraw

from ecrit_pictos import ecrit_pictos

TRANSPARENT = (0, 0, 0, 0)
TRAIT = (64, 64, 64, 255)
SURVOL = (0, 90, 200, 255)
ACTIF = (200, 60, 0, 255)
ETATS = [TRAIT, SURVOL, ACTIF]


def fleches():
    im = Image.new("RGBA", (22, 9), TRANSPARENT)
    d = ImageDraw.Draw(im)
    # Ascending: a triangle pointing up, in the first cell.
    d.polygon([(1, 7), (9, 7), (5, 2)], fill=TRAIT)
    # Descending: pointing down, in the second.
    d.polygon([(12, 2), (20, 2), (16, 7)], fill=TRAIT)
    return im


def triable():
    im = Image.new("RGBA", (9, 8), TRANSPARENT)
    d = ImageDraw.Draw(im)
    gris = (128, 128, 128, 255)
    # Two heads apart, so that the pair does not read as a diamond.
    d.polygon([(1, 3), (7, 3), (4, 0)], fill=gris)
    d.polygon([(1, 5), (7, 5), (4, 8)], fill=gris)
    return im


def loupes():
    im = Image.new("RGBA", (33, 11), TRANSPARENT)
    d = ImageDraw.Draw(im)
    for n, couleur in enumerate(ETATS):
        x = 11 * n
        d.ellipse([x + 1, 1, x + 7, 7], outline=couleur, width=1)
        d.line([(x + 6, 6), (x + 9, 9)], fill=couleur, width=2)
    return im


def entonnoirs():
    im = Image.new("RGBA", (33, 11), TRANSPARENT)
    d = ImageDraw.Draw(im)
    for n, couleur in enumerate(ETATS):
        x = 11 * n
        d.polygon([(x + 1, 1), (x + 9, 1), (x + 6, 5), (x + 6, 9), (x + 4, 10), (x + 4, 5)], fill=couleur)
    return im


def menu_ctx():
    im = Image.new("RGBA", (11, 14), TRANSPARENT)
    d = ImageDraw.Draw(im)
    for y in (1, 4, 7):
        d.rectangle([4, y, 6, y + 1], fill=TRAIT)
    d.polygon([(2, 10), (8, 10), (5, 13)], fill=TRAIT)
    return im


PICTOS = [(6820, fleches), (6821, triable), (6823, loupes), (6824, entonnoirs), (6829, menu_ctx)]


def main():
    ecrit_pictos(PICTOS, "pictotitre", "g_abyPictoTitre", "KVOBJ_RESSOURCES_PICTO_TITRE", "RessourcesPictoTitre.inc", [
        "// The built-in pictograms of the column titles (images 6820, 6821, 6823, 6824, 6829,",
        "// type \"BIN\", PNG files), written by dessine_pictos_titre.py: do not edit.",
    ])


if __name__ == "__main__":
    main()
