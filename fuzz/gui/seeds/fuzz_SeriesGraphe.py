"""Seeds of fuzz_SeriesGraphe: the chart control's series buffer (32-bit
little-endian count, then per series a 32-bit length and the record's
bytes, 0 for an absent series, then the category-labels length and bytes),
written here independently of the C++ writer: three series with labels,
an absent series, an empty buffer, and forged counts and lengths."""
import struct


def u32(n):
    return struct.pack("<I", n)


def tampon(series, etiquettes=b""):
    b = u32(len(series))
    for s in series:
        b += u32(len(s)) + s
    return b + u32(len(etiquettes)) + etiquettes


def seeds():
    return {
        "trois_series": tampon([b"\x07\x00\x00\x00abc", b"", b"\x01\x02"], b"\x05\x06\x07\x08"),
        "vide": tampon([]),
        "absente": tampon([b""]),
        "sans_etiquettes": u32(1) + u32(2) + b"\x01\x02",
        "nombre_force": u32(0x7FFFFFFF) + u32(0),
        "longueur_forcee": u32(1) + u32(0xFFFFFFF0) + b"\x01",
        "etiquettes_forcees": u32(0) + u32(1000) + b"\x01",
    }
