#!/usr/bin/python3
"""Draws the slider's library thumbs (bitmaps 7518 to 7525) as 8-bit BMP
files, each the normal and the pressed state side by side, in the marker
colours that the system-coloured images replace (white 3D light, grey 3D
dark, silver 3D face, black text, green 3D darkest; magenta stays, the
transparent background), and writes RessourcesBIN.inc, the bytes of every
file for the module's resource list.
Usage: /usr/bin/python3 gui/composante/ressources/dessine_curseurs.py"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
PALETTE = [0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x00FF00]
FOND, CLAIR, FONCE, FACE, NOIR, TRES_FONCE = range(6)


def bmp(pixels):
    h, w = len(pixels), len(pixels[0])
    ligne = (w + 3) & ~3
    corps = b"".join(bytes(pixels[y]) + b"\0" * (ligne - w) for y in reversed(range(h)))
    pal = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(corps), 2835, 2835, len(PALETTE), 0)
    debut = 14 + len(info) + len(pal)
    return b"BM" + struct.pack("<IHHI", debut + len(corps), 0, 0, debut) + info + pal + corps


def etat(w, h, forme, enfonce):
    """One state: a bevelled body of the form's outline."""
    p = [[FOND] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if forme(x, y, w, h):
                p[y][x] = FONCE if enfonce else FACE
    for y in range(h):
        for x in range(w):
            if p[y][x] == FOND:
                continue
            gauche = x == 0 or p[y][x - 1] == FOND
            haut = y == 0 or p[y - 1][x] == FOND
            droite = x == w - 1 or p[y][x + 1] == FOND
            bas = y == h - 1 or p[y + 1][x] == FOND
            if gauche or haut:
                p[y][x] = FONCE if enfonce else CLAIR
            elif droite or bas:
                p[y][x] = NOIR if not enfonce else CLAIR
    return p


def fleche_bas(x, y, w, h):
    return y < h - w // 2 or abs(x - w // 2) <= (h - 1 - y)


def fleche_haut(x, y, w, h):
    return fleche_bas(x, h - 1 - y, w, h)


def fleche_droite(x, y, w, h):
    return x < w - h // 2 or abs(y - h // 2) <= (w - 1 - x)


def fleche_gauche(x, y, w, h):
    return fleche_droite(w - 1 - x, y, w, h)


def rond(x, y, w, h):
    return (2 * x + 1 - w) ** 2 * h * h + (2 * y + 1 - h) ** 2 * w * w <= w * w * h * h


def losange(x, y, w, h):
    return abs(2 * x + 1 - w) * h + abs(2 * y + 1 - h) * w <= w * h


# (number, width, height, form): horizontal thumbs 11 x 20, vertical 20 x 11.
CURSEURS = [
    (7518, 11, 20, fleche_bas), (7519, 11, 20, fleche_haut), (7520, 11, 20, losange),
    (7521, 20, 11, fleche_droite), (7522, 20, 11, fleche_gauche), (7523, 20, 11, losange),
    (7524, 12, 12, rond), (7525, 11, 20, rond),
]


def main():
    lignes = ["// The module's bitmaps of type \"BIN\", written by dessine_curseurs.py: do not edit.", ""]
    for n, w, h, forme in CURSEURS:
        a, b = etat(w, h, forme, False), etat(w, h, forme, True)
        octets = bmp([a[y] + b[y] for y in range(h)])
        with open(os.path.join(HERE, "curseur%d.bmp" % n), "wb") as f:
            f.write(octets)
        corps = ", ".join("0x%02X" % o for o in octets)
        lignes.append("static const unsigned char g_abyCurseur%d[%d] = {%s};" % (n, len(octets), corps))
    lignes.append("#define KVOBJ_RESSOURCES_BIN \\")
    lignes.append(" \\\n".join("    {nTYPE_RESSOURCE_BIN, L\"%d\", g_abyCurseur%d, sizeof(g_abyCurseur%d)}," % (n, n, n)
                               for n, _, _, _ in CURSEURS))
    lignes.append("")
    with open(os.path.join(HERE, "RessourcesBIN.inc"), "w") as f:
        f.write("\n".join(lignes))


if __name__ == "__main__":
    main()
