"""Seeds of fuzz_NormaliseNomXML: a mode byte (0 to 3), then a UTF-8 name."""


def seeds():
    cas = {
        "digit_first": (3, "1abc"),
        "space": (3, "a b"),
        "qualified": (2, "ns:tag"),
        "two_colons": (2, "a:b:c"),
        "colon_last": (2, "a:"),
        "colon_first": (2, ":a"),
        "plain_colon": (0, "ns:tag"),
        "accents": (1, "\u00e9t\u00e9"),
        "times": (1, "x\u00d7y"),
        "ideographs": (3, "\u4e2d\u6587"),
        "euro": (3, "a\u20acb"),
        "astral": (2, "\U0001f600:\U0001f600"),
        "middle_dot": (3, "a\u00b7b"),
    }
    out = {name: bytes([mode]) + text.encode("utf-8") for name, (mode, text) in cas.items()}
    out["bad_utf8"] = b"\x03a\xff\xc3"
    return out
