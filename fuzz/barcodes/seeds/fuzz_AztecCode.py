"""Seeds of fuzz_AztecCode: the level (one signed byte: negative 33 %, 0-4
5 %, 5-95 as such), the requested layers (one signed byte: negative compact,
0 automatic), then the payload."""


def seeds():
    return {
        "abc": b"\xff\x00ABC",
        "empty": b"\xff\x00",
        "pairs": b"\x17\x00Hello, World. 12: ok\r\nline",
        "modes": b"\x05\x00abc ABC 123 @\\^_`|~ #$%&'()*+,-./:;<=>?[]{}",
        "binary_31": b"\x05\x00" + bytes(range(0x80, 0x80 + 31)),
        "binary_40": b"\x05\x00" + bytes(range(0x80, 0x80 + 40)),
        "binary_70": b"\x32\x00" + bytes(range(0x80, 0x80 + 70)),
        "compact_limit": b"\x05\x00" + b"A" * 104,
        "compact_layers": b"\xff\xfe" + b"HELLO",
        "full_layers": b"\xff\x05" + b"HELLO",
        "too_many_layers": b"\xff\x21A",
        "full_request_short": b"\x5f\x01" + b"x" * 60,
        "too_long": b"\x05\x00" + b"\xe9" * 3000,
        "stuffing": b"\x05\x00" + b"\xff\xff\x00\x00" * 20,
    }
