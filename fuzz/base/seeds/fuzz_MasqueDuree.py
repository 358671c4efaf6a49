"""Seeds of fuzz_MasqueDuree: a selector byte (input mode in bit 0), a
64-bit duration (little-endian), then a mask, a typed text and a stored
format separated by the byte 1; the masks of the duration mask tests."""
import struct

CASES = [
    ("defaut", 0, 98400000, "+2J j HH h MM m SS s CC", "1 j 03 h 20 m", ""),
    ("defaut_saisie", 1, 98400000, "+2J j HH h MM m SS s CC", "1 j 03 h 20 m 00 s 00", ""),
    ("negatif", 0, -7500000, "+2J j HH h MM m SS s CC", "-02 h 05 m ", "-0020500000"),
    ("heures", 0, 93600000, "HH:MM:SS", "26:00", "HH:MM"),
    ("milli", 0, 1234, "S.00C", "1 s 234 ms", "SS.LLL"),
    ("milli3", 1, 1005, "SS.CCC", "250 ms", "+J HH:MM:SS.LLL"),
    ("centiemes", 0, 995, "SS\\.CC", "25 cs", ""),
    ("extreme", 0, -(1 << 63), "+1D HH", "99999999999999999999 j", "+J"),
    ("nom", 0, 0, "DureeProjetMask", "2 j 4", ""),
    ("zone_00c", 0, 61250, "200C.SS", "-01:30", "HH:MM"),
]


def seeds():
    out = {}
    for name, mode, duration, mask, text, fmt in CASES:
        body = "\x01".join([mask, text, fmt]).encode("latin-1")
        out[name] = bytes([mode]) + struct.pack("<q", duration) + body
    return out
