"""Seeds of fuzz_QRCodeEngine: one byte of level (low two bits), then the
payload."""


def seeds():
    return {
        "numeric_M": b"\x01" + b"01234567",
        "alphanumeric_Q": b"\x02" + b"HELLO WORLD",
        "byte_H": b"\x03" + b"https://example.com/?q=1",
        "empty_L": b"\x00",
        "odd_alnum": b"\x00" + b"ABC",
        "control": b"\x00" + b"A\tB\x00\xff",
        "near_40L": b"\x00" + b"a" * 2953,
        "too_long_40H": b"\x03" + b"a" * 1300,
    }
