#!/usr/bin/python3
"""Draws the picture put in front of the tooltip of a filtered table column
(image 6826), a PNG picture, 16 x 16 with a transparent background: a
funnel.

Writes filtre<number>.png (the picture, for review) and
RessourcesPictoFiltre.inc, the picture's bytes for the module's resource
list (raw files of type "BIN").
Usage: /usr/bin/python3 gui/composante/ressources/dessine_picto_filtre.py"""
from PIL import Image, ImageDraw

from ecrit_pictos import ecrit_pictos

TRANSPARENT = (0, 0, 0, 0)
TRAIT = (50, 70, 110, 255)
REMPLI = (90, 150, 220, 255)


def filtre():
    im = Image.new("RGBA", (16, 16), TRANSPARENT)
    d = ImageDraw.Draw(im)
    # The cone, then the spout.
    d.polygon([(1, 2), (14, 2), (9, 8), (6, 8)], fill=REMPLI, outline=TRAIT)
    d.rectangle([6, 8, 9, 13], fill=REMPLI, outline=TRAIT)
    d.line([(2, 3), (13, 3)], fill=(255, 255, 255, 255))
    return im


PICTOS = [(6826, filtre)]


def main():
    ecrit_pictos(PICTOS, "filtre", "g_abyPictoFiltre", "KVOBJ_RESSOURCES_PICTO_FILTRE", "RessourcesPictoFiltre.inc", [
        "// The picture in front of the tooltip of a filtered table column (image 6826,",
        "// type \"BIN\", PNG file), written by dessine_picto_filtre.py: do not edit.",
    ])


if __name__ == "__main__":
    main()
