"""Seeds of fuzz_FenCommun: a configuration byte (bit 0: the reader's mode
1, without name and 64-bit value; bit 1: the body is packed), then the
common part of a window or control: version, name and identity (not in mode
1), nine integers, the right-click and double-click names, the context-menu
setting, the initial state, three texts; from 603 two texts, an integer and
the message; from 604 the hover cursor (16-bit, text); from 606 the trailing
size word (counted from itself). The packed one comes from the LZW encoder
of the base library's tests."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "base", "compress", "tests", "data"))
import lzw_ref  # noqa: E402


def _i32(n):
    return struct.pack("<i", n)


def _texte(s):
    if not s:
        return b"\0"
    u = s.encode("utf-8")
    return struct.pack("<II", 0xF188CEFF, len(u) + 13) + u + b"\0" + struct.pack("<I", 0xE198EDFE)


def _commun(version, nom="BTN_OK", identite=0x101, sans_nom=False, taille_fin=4, curseur=(0, "")):
    b = _i32(version)
    if not sans_nom:
        b += _texte(nom) + struct.pack("<Q", identite)
    b += b"".join(_i32(n) for n in (12, 34, 120, 24, 0, 0, 20000, 20000, 1))
    b += _texte("MENU") + _texte("BTN") + _texte("*") + _i32(3)
    b += _texte("Libell\u00e9") + _texte("N") + _texte("T")
    if version >= 603:
        b += _texte("a") + _texte("b") + _i32(-7) + _texte("m")
    if version >= 604:
        b += struct.pack("<H", curseur[0]) + _texte(curseur[1])
    if version >= 606:
        b += _i32(taille_fin) + bytes(max(0, taille_fin - 4))
    return b


def seeds():
    s = {
        "record607": b"\0" + _commun(607),
        "record602": b"\0" + _commun(602, "A", 2),
        "record604": b"\0" + _commun(604, "A", 2, curseur=(3, "main")),
        "record606_size12": b"\0" + _commun(606, "B", 0, taille_fin=12),
        "record704_mode1": b"\1" + _commun(704, sans_nom=True),
        "record601_old": b"\0" + _commun(601, "A", 0),
        "record705_new": b"\0" + _commun(705, "A", 0),
    }
    s["record607_cut"] = s["record607"][: len(s["record607"]) // 2]
    s["record607_packed"] = b"\2" + lzw_ref.pack(_commun(607))[0]
    return s
