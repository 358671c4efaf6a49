"""Seeds of fuzz_TracesGDI: a first byte choosing the reader (0 pen, 1 brush,
2 text format, modulo 3), then records one after the other, each a marked
section: a 32-bit little-endian length counting itself, then the version
(1) and the fields."""
import struct


def section(corps):
    return struct.pack("<I", len(corps) + 4) + corps


def stylo(version=1, nb=0, presents=None):
    presents = nb if presents is None else presents
    corps = struct.pack("<IidIiiidi", version, 1, 2.5, 0x80FF0000, 1, 2, 1, 4.0, nb)
    return section(corps + struct.pack("<%dd" % presents, *range(presents)))


def brosse(version=1):
    return section(struct.pack("<IiiI", version, 1, 3, 0x40112233))


def format_texte(version=1, nb=2, presents=None):
    presents = nb if presents is None else presents
    corps = struct.pack("<IiiiiiiiIiiiii", version, 2, 1, 1, 1, 1, 4, 9, 0x7FFF0000, 1, 1252, 1, 40, nb)
    return section(corps + struct.pack("<%di" % presents, *range(presents)) + struct.pack("<i", 3))


def seeds():
    return {
        "stylo": b"\x00" + stylo() + stylo(nb=2),
        "stylo_tirets_au_dela": b"\x00" + stylo(nb=3, presents=2),
        "stylo_tirets_enormes": b"\x00" + stylo(nb=0x20000000, presents=0),
        "stylo_tirets_negatifs": b"\x00" + stylo(nb=-1, presents=0),
        "stylo_version_0": b"\x00" + stylo(version=0),
        "stylo_version_2": b"\x00" + stylo(version=2),
        "stylo_coupe": b"\x00" + stylo()[:-3],
        "stylo_longueur_nulle": b"\x00" + b"\x00" * 4 + stylo(),
        "brosse": b"\x01" + brosse() + brosse(),
        "brosse_version_7": b"\x01" + brosse(version=7),
        "brosse_longueur_ffffffff": b"\x01\xff\xff\xff\xff" + brosse()[4:],
        "format": b"\x02" + format_texte() + format_texte(nb=0),
        "format_compte_au_dela": b"\x02" + format_texte(nb=3, presents=2),
        "format_compte_negatif": b"\x02" + format_texte(nb=-2147483648, presents=0),
        "format_version_0": b"\x02" + format_texte(version=0),
    }
