"""Seeds of fuzz_ChampJauge: the progress bar's own record (version, the two
image names as stored strings, the show-text word, direction, maximum,
minimum and value as doubles, the sized block from version 3 with the fields
of versions 4 to 9, then vertical, symmetric and, from version 2, the
image-scrolls flag; little-endian), written here independently of the C++
writer. The first byte 0 selects the plain buffer."""
import struct

import make_corpus
from make_corpus import u32

chaine = make_corpus.stored_string


def tete(version, fond="", image="", sens=0, maximum=100.0, minimum=0.0, valeur=0.0):
    return (u32(version) + chaine(fond) + chaine(image) + u32(1) + u32(sens)
            + struct.pack("<ddd", maximum, minimum, valeur))


def bloc(champs, taille=None):
    corps = b"".join(u32(c) for c in champs)
    return u32(4 + len(corps) if taille is None else taille) + corps


def fin(version, vertical=0, symetrique=0, defile=1):
    return u32(vertical) + u32(symetrique) + (u32(defile) if version >= 2 else b"")


def enregistrement(version, champs=(), taille=None, **kw):
    r = tete(version, **{k: v for k, v in kw.items() if k in ("fond", "image", "sens", "maximum", "minimum",
                                                                "valeur")})
    if version >= 3:
        r += bloc(champs, taille)
    return r + fin(version, **{k: v for k, v in kw.items() if k in ("vertical", "symetrique", "defile")})


def seeds():
    plein = (1, 1, 0, 1, 0, 1, 7)  # reveal, text, hide at zero, kind, initial animation, LCD, elevation
    s = {
        "version1": enregistrement(1, fond="fond.png", sens=1, maximum=10.0, valeur=5.0, vertical=1),
        "version2": enregistrement(2, image="barre.png", symetrique=1, defile=0),
        "version5": enregistrement(5, (1, 1), maximum=3.0, valeur=1.0),
        "version9": enregistrement(9, plein, maximum=200.0, minimum=-50.0, valeur=75.0, symetrique=1),
        "bloc_plus_grand": enregistrement(12, plein + (77, 88)),
        "bloc_court": enregistrement(9, plein, taille=8),
        "version102": tete(102),
        "version0": tete(0),
        "coupe": enregistrement(9, plein)[:40],
        "bornes_egales": enregistrement(9, plein, maximum=5.0, minimum=5.0, valeur=5.0),
        "valeur_nan": enregistrement(9, plein, valeur=float("nan")),
    }
    return {k: b"\0" + v for k, v in s.items()}
