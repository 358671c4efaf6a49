"""Seeds of fuzz_MasqueNumerique: a selector byte (input mode in bit 0, a
disk-size unit in bits 1-3), a double (little-endian), then a mask, a value
and a typed text separated by the byte 1; masks of the numeric mask tests."""
import struct

CASES = [
    ("groupes", 0, 1536.0, "999 999,99", "1234.5", "1234,50"),
    ("saisie", 1, 0.0, "999 999,00", "1234", "12,3"),
    ("zeros", 0, 1.0, "000 999", "7", "7"),
    ("signe", 0, -1.0, "+999", "-12", "-12"),
    ("parentheses", 0, 3e9, "[Rouge]999;[Bleu](999);zero;vide", "-12", "(12)"),
    ("pourcentage", 1, 1e15, "999,9 %", "0.125", "12,5"),
    ("devise", 0, 2.0, "$$999 999,99 $", "0", "1 234,50 $"),
    ("depassement", 0, 4e18, "99", "123", "999"),
    ("disque", 2, 1099511627776.0, "DiskSize", "1536", "1536"),
    ("systeme", 0, 5.0, "MoneySystemMask$", "-1234.567", "-1234,567"),
    ("tirets", 0, -5.0, "--999 -", "-7.", "-7,"),
    ("couleur_hexa", 0, 0.5, "[#12345678]0,00;[transparent]9", "0.", "0,"),
]


def seeds():
    out = {}
    for name, sel, value, mask, text, typed in CASES:
        body = "\x01".join([mask, text, typed]).encode("latin-1")
        out[name] = bytes([sel]) + struct.pack("<d", value) + body
    return out
