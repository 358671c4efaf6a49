"""Seeds of fuzz_BarcValeur: an options byte (1 control words, 2 manual sets,
4 raw codewords, 8 formatting characters), then the value as UTF-16LE."""


def seeds():
    cas = {
        "double_chevron": (1, "AB<<C"),
        "fnc1": (1, "<FNC1>01"),
        "fnc1_off": (0, "<FNC1>01"),
        "value": (1, "<128>"),
        "value_too_big": (1, "<256>"),
        "not_a_word": (1, "<12a>"),
        "asc": (1, "<asc=255><asc=65>"),
        "asc_bad": (1, "<asc=1000><asc=-1>"),
        "lower_case_word": (2, "<start a>x"),
        "nul": (4, "<NUL><nul>"),
        "unclosed": (1, "A<B"),
        "empty_token": (1, "a<>b"),
        "long_token": (1, "<" + "0" * 256 + ">"),
        "formatting": (9, "12 34-56<FNC3>"),
        "latin1": (0, "\u00e9\u20ac\u4e00"),
    }
    return {name: bytes([opt]) + text.encode("utf-16-le") for name, (opt, text) in cas.items()}
