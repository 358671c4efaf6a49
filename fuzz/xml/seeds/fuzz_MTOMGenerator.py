"""Seeds of fuzz_MTOMGenerator: a flags byte (bit 0 the MTOM binding, bit 1
the second value), the name's length in bytes, the first value's length
(16-bit little-endian), then the name (UTF-16 little-endian), the first
value and the second value. Values around the 200-byte line (200 inline,
201 a part), empty, of every byte value (CR, LF, zero, the boundary's
dashes), two parts, a part beside an inline value, the binding without the
policy, an accented name."""

import struct

MTOM, AUTRE = 1, 2


def _seed(flags, nom, donnees, autre=b""):
    n = nom.encode("utf-16-le")
    return bytes([flags, len(n)]) + struct.pack("<H", len(donnees)) + n + donnees + autre


def _octets(n, graine):
    return bytes((graine + i * 7) & 0xFF for i in range(n))


def seeds():
    return {
        "inline_200": _seed(MTOM, "a.bin", _octets(200, 1)),
        "partie_201": _seed(MTOM, "a.bin", _octets(201, 1)),
        "deux_parties": _seed(MTOM | AUTRE, "rapport.pdf", _octets(300, 1), _octets(250, 50)),
        "partie_et_inline": _seed(MTOM | AUTRE, "r", _octets(300, 1), _octets(20, 50)),
        "sans_politique": _seed(AUTRE, "r", _octets(3000, 3), _octets(300, 9)),
        "vide": _seed(MTOM | AUTRE, "", b"", b""),
        "octets_frontiere": _seed(MTOM, "\u00e9t\u00e9 \u20ac", b"\r\n--Part_\r\n\x00" * 40),
        "tous_octets": _seed(MTOM | AUTRE, "x", bytes(range(256)), bytes(range(255, -1, -1))),
    }
