"""Seeds of fuzz_BarcLineaire: the type index (one byte, among the twelve
linear types: 0 UPC-A, 1 UPC-E, 2 EAN-13, 3 EAN-8, 4 Code 128, 5 Code 39,
6 Code 93, 7 Code 11, 8 Interleaved 2 of 5, 9 Codabar, 10 MSI, 11 EAN-128),
the options (32 bits, little-endian), then the value as UTF-16LE."""
import struct

CONTROLE = 0x20000000
ETENDU = 0x40000000
MOTS = 0x40000
MANUEL = 0x20000
BRUT = 0x10000
AI = 0x100
TEXTE = 0x10000000


def seeds():
    def cas(t, options, valeur):
        return bytes([t]) + struct.pack("<I", options) + valeur.encode("utf-16-le")

    return {
        "upca": cas(0, 0, "03600029145"),
        "upca_addon_bad": cas(0, 0, "12345678901+123"),
        "upce": cas(1, 0, "04210000526"),
        "upce_refused": cas(1, 0, "01234567890"),
        "ean13_check": cas(2, 1, "4006381333931"),
        "ean13_addon5": cas(2, 0x2000, "978020137962+52495"),
        "ean8": cas(3, 0x80000, "9638507"),
        "code128_sets": cas(4, TEXTE, "ABC123456abc\t"),
        "code128_manual": cas(4, MANUEL | MOTS, "<START C>12<CODE A>A"),
        "code128_raw": cas(4, BRUT, "<START A>AB<103>"),
        "code39_full": cas(5, ETENDU | CONTROLE, "a*B~"),
        "code39_star": cas(5, 0x100000, "*ABC*"),
        "code93": cas(6, CONTROLE | ETENDU, "TEST93"),
        "code11_long": cas(7, 0, "123-4567890-1"),
        "i25_odd": cas(8, CONTROLE | 1, "123"),
        "codabar": cas(9, CONTROLE, "1234"),
        "msi": cas(10, 0x1000, "80523"),
        "ean128_ai": cas(11, AI | MOTS | TEXTE | 2, "10AB<FNC1>3102000123"),
        "empty": cas(4, 0, ""),
    }
