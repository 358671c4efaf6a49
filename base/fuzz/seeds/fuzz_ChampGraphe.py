"""Seeds of fuzz_ChampGraphe: the chart control's own record (version, from
1003 the size counted from the size field, the two values 4 and 8, the
content flag; with content the text count and texts as stored strings, the
axes block (176 bytes), the miscellaneous block (392) and the 3D block (72),
each after its stored length, the series list (count, then per series a
length and its bytes), from 1002 the complements (count and flags), from
1003 the category-labels record; then the trailing values of the version:
from 1007 a reserved value, from 1017 the animation, from 1018 the
crosshair, from 1019 one crosshair per series; little-endian), written here
independently of the C++ writer, the blocks at their construction
defaults."""
import struct

import make_corpus
from make_corpus import u32

chaine = make_corpus.stored_string


def axes():
    b = bytearray(176)
    struct.pack_into("<i", b, 0, 176)
    for off, v in ((4, 1), (16, 1), (92, 1), (96, 1), (108, 1), (156, 1), (160, 1)):
        struct.pack_into("<i", b, off, v)
    return bytes(b)


def divers(kind=2):
    b = bytearray(392)
    ints = {0: 392, 4: kind, 8: 3, 24: 1, 28: 1, 32: 1, 36: 2, 40: 1, 48: 10, 52: 4, 56: 1, 104: 1, 108: 1,
            116: 5, 120: 5, 184: -1, 188: 1, 196: 1, 200: 1, 220: 1, 228: 1, 232: 1, 236: 1, 240: 100, 252: 1,
            256: 10, 260: 10, 268: 1, 280: 0xC0C0C0, 312: 1, 320: -3, 324: 0xBD814F, 328: -3, 332: 0x59BB9B,
            336: 255, 340: 0xFBADC0DE - (1 << 32), 352: 1, 356: 1, 364: 3, 368: 6}
    for off, v in ints.items():
        struct.pack_into("<i", b, off, v)
    for i, c in enumerate((0, 0xFFF0F0, 0xC8C8C8, 0xFFFFFF, 0xC0C0C0, 0xFF000000, 0, 0xFFFFFF)):
        struct.pack_into("<I", b, 72 + 4 * i, c)
    b[112] = 255
    struct.pack_into("<ddd", b, 288, 335.0, 0.0, 40.0)
    return bytes(b)


def trois_d():
    b = bytearray(72)
    struct.pack_into("<i", b, 0, 72)
    struct.pack_into("<ddd", b, 8, 0.0, -0.349, 1.89)
    struct.pack_into("<i", b, 32, 1)
    b[36] = 70
    struct.pack_into("<ff", b, 40, 1.28, 0.8)
    struct.pack_into("<iiIII", b, 48, 15, 0, 0xD0D0D0, 0xD0D0D0, 0xD0D0D0)
    return bytes(b)


def enregistrement(version, contenu=True, long_divers=392, kind=2, series=((b"abcd",), ), taille=None,
                   extra_axes=b""):
    corps = u32(4) + u32(8) + u32(1 if contenu else 0)
    if contenu:
        corps += u32(23) + b"".join(chaine("Titre" if i == 0 else "") for i in range(23))
        corps += u32(176 + len(extra_axes)) + axes() + extra_axes
        corps += u32(long_divers) + divers(kind)[:long_divers]
        corps += u32(72) + trois_d()
        liste = series[0]
        corps += u32(len(liste)) + b"".join(u32(len(s)) + s for s in liste)
        if version >= 1002:
            corps += u32(4) + u32(1) + u32(0) + u32(1) + u32(0)
        if version >= 1003:
            corps += u32(2) + b"xy"
    if version >= 1007:
        corps += u32(0)
    for v in (1017, 1018, 1019):
        if version >= v:
            corps += u32(1)
    if version >= 1003:
        return u32(version) + u32(taille if taille is not None else len(corps) + 4) + corps
    return u32(version) + corps


def seeds():
    return {
        "vide1025": enregistrement(1025, contenu=False),
        "version1001": enregistrement(1001),
        "version1002": enregistrement(1002),
        "version1004": enregistrement(1004),
        "version1008": enregistrement(1008),
        "version1013": enregistrement(1013),
        "version1016": enregistrement(1016),
        "version1019": enregistrement(1019),
        "version1019_vide": enregistrement(1019, contenu=False),
        "version1025": enregistrement(1025, series=((b"abcd", b"", b"xyz"), )),
        "divers100_type12": enregistrement(1019, long_divers=100, kind=12),
        "axes_plus_long": enregistrement(1025, extra_axes=b"\x11" * 12),
        "taille_hors": enregistrement(1025, taille=4000),
        "version1000": enregistrement(1000),
        "version1100": enregistrement(1100),
        "coupe": enregistrement(1025)[:200],
    }
