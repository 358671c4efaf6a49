"""Seeds of fuzz_PlanPalette: the first byte chooses the reader (bits 0-1: 0
plane names, 1 palette with its presence flag, 2 pull-to-refresh skip) and
bit 2 the packed content (here the stored block: method byte 0, length)."""
import struct


def _texte(s):
    u = s.encode("utf-8")
    if not u:
        return b"\0"
    return struct.pack("<II", 0xF188CEFF, len(u) + 13) + u + b"\0" + struct.pack("<I", 0xE198EDFE)


def seeds():
    plans = struct.pack("<i", 3) + _texte("Détails") + _texte("") + _texte("Résumé")
    couleurs = struct.pack("<11I", *[0x0069BFFF + i for i in range(11)])
    palette = struct.pack("<i", 1) + struct.pack("<iIi", 0, 52, 11) + couleurs
    return {
        "planes_three": b"\x00" + plans,
        "planes_zero": b"\x00" + struct.pack("<i", 0),
        "planes_count_too_big": b"\x00" + struct.pack("<i", 0x7FFFFFFF) + b"\0\0",
        "planes_packed_stored": b"\x04\x00" + struct.pack("<I", len(plans)) + plans,
        "palette": b"\x01" + palette,
        "palette_absent": b"\x01" + struct.pack("<i", 0),
        "palette_long_block": b"\x01" + struct.pack("<i", 1) + struct.pack("<iIi", 0, 60, 11) + couleurs + b"\x01" * 8,
        "palette_short_block": b"\x01" + struct.pack("<i", 1) + struct.pack("<iIi", 0, 20, 11) + couleurs,
        "pull_block": b"\x02" + struct.pack("<iIii", 9, 12, 1, 2),
        "pull_zero": b"\x02" + struct.pack("<iI", 9, 0),
        "pull_past_end": b"\x02" + struct.pack("<iIi", 9, 400, 1),
    }
