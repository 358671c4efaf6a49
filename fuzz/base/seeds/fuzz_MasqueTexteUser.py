"""Seeds of fuzz_MasqueTexteUser: a selector byte (0 hexadecimal mask, 1
user text mask, 2 pattern mask; bits 4-7 the caret's start), then a mask, a
return format, a value and keystrokes separated by the byte 1 (keystrokes: 2
Backspace, 3 Delete); the cases of the mask tests."""

CASES = [
    ("hexa_ffff", 0, "0xFFFF", "", "255", "ff"),
    ("hexa_id", 0, "ID 0xFFFF", "", "4096", "aBc"),
    ("hexa_format", 0, "0xFFFF", "Code 0xFF h", "256", "c0de"),
    ("hexa_16", 0, "0xFFFFFFFFFFFFFFFF", "", "-1", "\x02\x02FFFF"),
    ("hexa_17", 0, "0xFFFFFFFFFFFFFFFFF", "", "18446744073709551616", "11111111111111111"),
    ("hexa_sans_run", 0, "Hex", "0xFF", "255", "12"),
    ("user_date", 1, "99/99", "", "12/34", "123"),
    ("user_lettres", 1 | 0x70, "LL-999", "", "AB-123", "1ab12x34\x03"),
    ("user_parentheses", 1 | 0xF0, "(99", "", "(12", "\x0212"),
    ("user_classes", 1, "aa?C", "", "", "X5!.7\x02\x03"),
    ("motif_chiffres", 2, "[0-9]+", "", "123", "12a3"),
    ("motif_crochet", 2, "[0-9", "", "", ""),
    ("motif_alternance", 2, "(ab|cd)*e?", "", "abcd", "abe"),
]


def seeds():
    out = {}
    for name, sel, mask, fmt, value, keys in CASES:
        body = "\x01".join([mask, fmt, value, keys]).encode("latin-1")
        out[name] = bytes([sel]) + body
    return out
