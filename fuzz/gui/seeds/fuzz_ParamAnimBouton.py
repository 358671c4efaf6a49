"""Seeds of fuzz_ParamAnimBouton: a button's image animation parameters
block as it stands (size, version 1, count 5, five state records of version
1, steps, round trip, loop, duration; 32-bit little-endian)."""
import struct

DEFAUT = [(0, 0, 0, 1000)] * 5


def bloc(etats, count=5, size=None):
    corps = struct.pack("<ii", 1, count) + b"".join(struct.pack("<5i", 1, *e) for e in etats)
    if size is None:
        size = 4 + len(corps)
    return struct.pack("<I", size) + corps


def seeds():
    return {
        "defaut": bloc(DEFAUT),
        "anime": bloc([(3, 0, 1, 300), (4, 1, 0, 800), (0, 0, 0, 1000), (2, 0, 0, 20), (5, 1, 1, 500)]),
        "taille_zero": bloc(DEFAUT, size=0),
        "plus_long": bloc(DEFAUT, size=120) + b"\xaa" * 8,
        "compte4": bloc(DEFAUT[:4], count=4),
        "etapes_trop": bloc([(1000000, 0, 0, 1000)] + DEFAUT[1:]),
        "etapes_1000": bloc([(1000, 0, 0, 1000)] + DEFAUT[1:]),
        "coupe": bloc(DEFAUT)[:50],
    }
