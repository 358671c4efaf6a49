"""Seeds of fuzz_CompatAnsiUnicode: stored compatibility records (a marked
section: its 32-bit length, form version 1, mode, version), written here
independently of the C++ writer."""
import struct


def record(mode, version, forme=1, extra=b""):
    corps = struct.pack("<Iii", forme, mode, version) + extra
    return struct.pack("<I", 4 + len(corps)) + corps


def seeds():
    quatre = [record(0, 0), record(1, 16), record(2, 16), record(3, 0)]
    return {
        "unicode": record(3, 0),
        "les_quatre": b"".join(quatre),
        "forme_plus_longue": record(2, 16, forme=2, extra=struct.pack("<I", 77)) + record(1, 16),
        "negatif": record(-1, -2147483648),
        "coupe": record(1, 16)[:9],
        "longueur_enorme": struct.pack("<I", 0xFFFFFFF0) + struct.pack("<Iii", 1, 3, 0),
        "longueur_nulle": struct.pack("<I", 0) + record(3, 0),
    }
