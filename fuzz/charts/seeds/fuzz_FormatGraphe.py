"""Seeds of fuzz_FormatGraphe: a double (8 bytes), a decimal count (2 bytes,
signed), then a text (first byte 0: one byte a character; 1: UTF-16-LE)
used as numeric mask, tooltip pattern and duration mask."""
import struct


def _entree(d, n, texte, large=False):
    corps = texte.encode("utf-16-le") if large else texte.encode("latin-1")
    return struct.pack("<dh", d, n) + (b"\x01" if large else b"\x00") + corps


def seeds():
    return {
        "douze_cinq": _entree(12.5, 3, "999 999,99"),
        "pourcentage": _entree(12.34, 1, "99,9 %"),
        "max_2000": _entree(1.7976931348623157e308, 2000, ""),
        "negatif": _entree(-0.0004, 2, "[%SERIE%] = [%VALEUR%]"),
        "motif": _entree(7.0, -1, "[%CATEGORIE%]\r\n[%SERIES%] [%VALUE%]"),
        "duree": _entree(93784005.0, 0, "J HH:MM:SS.LLL"),
        "large": _entree(float("inf"), 15, "JJ HH:MM \u00e9", large=True),
        "nan": _entree(float("nan"), -32768, "+999 999,99 $"),
        # First text byte 8: a time scale with the text as date-time mask.
        "echelle_temps": struct.pack("<dh", 3.0, 2) + b"\x08" + "JJ/MM/AAAA HH:mm".encode("latin-1"),
    }
