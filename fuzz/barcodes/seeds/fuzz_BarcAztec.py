"""Seeds of fuzz_BarcAztec: the level (one signed byte), the options (32
bits, little-endian), requested rows and columns (one byte each), then the
value as UTF-16LE."""
import struct

VERTICAL = 0x100000
RETOURNE = 0x80000
GAUCHE_HAUT = 0x4000000 | 0x1000000


def seeds():
    def cas(niveau, options, valeur, lignes=0, colonnes=0):
        return (struct.pack("<bI", niveau, options) + bytes([lignes, colonnes]) +
                valeur.encode("utf-16-le"))

    return {
        "abc": cas(-1, 0, "ABC"),
        "auto_rect": cas(-1, 1, "Hello, World. 12: ok\r\n"),
        "vertical": cas(23, VERTICAL, "caf\u00e9 cr\u00e8me \u20ac"),
        "turned": cas(5, RETOURNE | GAUCHE_HAUT | 2, "\u65e5\u672c\u8a9e"),
        "control_words": cas(50, 0x40000, "<FNC1>A<GS>B"),
        "sizes": cas(95, 0, "A" * 200, 30, 30),
        "empty": cas(-1, 0, ""),
        "too_long": cas(95, 0, "\u00e9" * 2000),
    }
