"""Seeds of fuzz_MasqueDate: a selector byte (bit 0 time mask, bit 1 full
date-time stored format, bit 2 wide year bounds), then a mask, a text, a
stored format and keystrokes separated by the byte 1 (keystrokes: 2
Backspace, 3 Delete, 4 select all); the masks of the date mask tests."""

CASES = [
    ("date", 0, "JJ/MM/AAAA", "20240315", "", "\x0405121995\x02\x03"),
    ("date_noms", 0, "Jjjj J MMMM AAAA", "20240316", "", "5/3/2\x02"),
    ("heure_ampm", 1, "HH:MM AM", "143000", "", "11:30p"),
    ("heure", 1, "H:MM:SS.CCC", "1430051", "HHMMSSCC", "2399x"),
    ("datetime", 2, "JJ/MM/AAAA HH:mm:SS", "20240315143005123", "", "\x04" "3112204423"),
    ("echappe", 2, "\\S\\A\\M\\E\\D\\I JJ", "20240316000000", "", "1"),
    ("relatif", 2, "RAA \\y RMM \\m RWW RJJ RHH Rmm RSS (s)", "20200101000000", "", ""),
    ("bornes", 4, "AA/MMM/AAAA L", "20240316", "AAAAMMJJ", "\x04" "0139"),
    ("predefini", 2, "UseSystemMask", "2024031514", "", "  /:"),
]


def seeds():
    out = {}
    for name, sel, mask, text, fmt, keys in CASES:
        body = "\x01".join([mask, text, fmt, keys]).encode("latin-1")
        out[name] = bytes([sel]) + body
    return out
