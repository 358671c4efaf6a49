#!/usr/bin/python3
"""Draws the built-in check-mark strip (image 6877) of the check boxes and
radio buttons: 12 states across, one per appearance code (checked normal,
pressed, greyed, hovered; unchecked ...; undetermined ...), and 14 rows, one
per check style (row = style - 1 up to 10, style - 2 above). Each state is
13 x 13 pixels. The picture uses the marker colours that the system-coloured
images replace (white 3D light, grey 3D dark, silver 3D face, yellow box
background, green 3D darkest, red 3D lightest, black mark; magenta stays,
the transparent background).

Writes coche6877.png (the picture, for review) and RessourceCoche.inc, the
same picture as an 8-bit BMP file (the form the recolouring reads) for the
module's resource list.
Usage: /usr/bin/python3 gui/composante/ressources/dessine_coches.py"""
import os
import struct

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
# Palette order: index 0 transparent, then the markers.
PALETTE = [0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0xFFFF00, 0x00FF00, 0xFF0000, 0x000000]
FOND, CLAIR, FONCE, FACE, FOND_CASE, TRES_FONCE, TRES_CLAIR, MARQUE = range(8)
COTE = 13
ETATS, LIGNES = 12, 14
# Row of each check style's look: (shape, bevel, mark).
LOOKS = [
    ("carre", "plat", "coche"),      # style 1
    ("rond", "creux", "point"),      # style 2: radio buttons
    ("carre", "creux", "coche"),     # style 3: check boxes
    ("rond", "plat", "point"),       # style 4
    ("carre", "plat", "croix"),      # style 5
    ("carre", "creux", "croix"),     # style 6
    ("rond", "creux", "plein"),      # style 7
    ("carre", "plat", "plein"),      # style 8
    ("carre", "creux", "plein"),     # style 9
    ("carre", "relief", "coche"),    # styles 10 and 11
    ("rond", "relief", "point"),     # style 12
    ("carre", "relief", "croix"),    # style 13
    ("rond", "plat", "plein"),       # style 14
    ("carre", "epais", "coche"),     # style 15
]


def dans_rond(x, y):
    c = (COTE - 1) / 2
    return (x - c) ** 2 + (y - c) ** 2 <= (c + 0.3) ** 2


def case(d, ox, oy, forme, biseau, fond):
    """The empty box: its background and its edges."""
    for y in range(COTE):
        for x in range(COTE):
            if forme == "rond" and not dans_rond(x, y):
                continue
            bord = x in (0, COTE - 1) or y in (0, COTE - 1)
            if forme == "rond":
                bord = not all(dans_rond(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if not bord:
                d.point((ox + x, oy + y), fill=fond)
                continue
            haut_gauche = x + y < COTE - 1
            if biseau == "creux":
                c = FONCE if haut_gauche else CLAIR
            elif biseau == "relief":
                c = CLAIR if haut_gauche else TRES_FONCE
            elif biseau == "epais":
                c = TRES_FONCE
            else:
                c = FONCE
            d.point((ox + x, oy + y), fill=c)
    if biseau in ("creux", "epais") and forme == "carre":
        # The inner edge of a sunken or thick box.
        for i in range(1, COTE - 1):
            d.point((ox + i, oy + 1), fill=TRES_FONCE)
            d.point((ox + 1, oy + i), fill=TRES_FONCE)
            d.point((ox + i, oy + COTE - 2), fill=FACE)
            d.point((ox + COTE - 2, oy + i), fill=FACE)


def marque(d, ox, oy, genre, valeur, couleur):
    """The mark of a checked (1) or undetermined (3) state."""
    if valeur == 3:
        d.rectangle((ox + 3, oy + 5, ox + 9, oy + 7), fill=couleur)
        return
    if genre == "coche":
        for i, (x, y) in enumerate([(3, 5), (4, 6), (5, 7), (6, 6), (7, 5), (8, 4), (9, 3)]):
            d.line((ox + x, oy + y, ox + x, oy + y + 2), fill=couleur)
    elif genre == "croix":
        for i in range(3, 10):
            d.point((ox + i, oy + i), fill=couleur)
            d.point((ox + COTE - 1 - i, oy + i), fill=couleur)
    elif genre == "point":
        d.ellipse((ox + 4, oy + 4, ox + 8, oy + 8), fill=couleur)
    else:
        d.rectangle((ox + 3, oy + 3, ox + 9, oy + 9), fill=couleur)


def dessine():
    image = Image.new("P", (ETATS * COTE, LIGNES * COTE), FOND)
    pal = []
    for c in PALETTE:
        pal += [c >> 16, (c >> 8) & 0xFF, c & 0xFF]
    image.putpalette(pal + [0] * (768 - len(pal)))
    d = ImageDraw.Draw(image)
    for ligne, (forme, biseau, genre) in enumerate(LOOKS):
        for etat in range(ETATS):
            valeur = (1, 2, 3)[etat // 4]
            variante = etat % 4  # normal, pressed, greyed, hovered
            fond = {0: FOND_CASE, 1: FACE, 2: FACE, 3: TRES_CLAIR}[variante]
            ox, oy = etat * COTE, ligne * COTE
            case(d, ox, oy, forme, biseau, fond)
            if valeur != 2:
                marque(d, ox, oy, genre, valeur, FONCE if variante == 2 else MARQUE)
    return image


def bmp(image):
    """An 8-bit BMP file holding only the palette's entries, so that each
    marker colour appears once."""
    w, h = image.size
    px = image.load()
    ligne = (w + 3) & ~3
    corps = b"".join(bytes(px[x, y] for x in range(w)) + b"\0" * (ligne - w) for y in reversed(range(h)))
    pal = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(corps), 2835, 2835, len(PALETTE), 0)
    debut = 14 + len(info) + len(pal)
    return b"BM" + struct.pack("<IHHI", debut + len(corps), 0, 0, debut) + info + pal + corps


def main():
    image = dessine()
    image.save(os.path.join(HERE, "coche6877.png"), optimize=True)
    octets = bmp(image)
    corps = ",".join("0x%02X" % o for o in octets)
    lignes = [
        "// The built-in check-mark strip (image 6877, type \"BIN\"), written by dessine_coches.py: do not edit.",
        "",
        "static const unsigned char g_abyCoche6877[%d] = {%s};" % (len(octets), corps),
        "#define KVOBJ_RESSOURCE_COCHE {nTYPE_RESSOURCE_BIN, L\"6877\", g_abyCoche6877, sizeof(g_abyCoche6877)},",
        "",
    ]
    with open(os.path.join(HERE, "RessourceCoche.inc"), "w") as f:
        f.write("\n".join(lignes))


if __name__ == "__main__":
    main()
