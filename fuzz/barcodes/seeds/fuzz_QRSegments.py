"""Seeds of fuzz_QRSegments: one byte (low six bits: version - 1, top two:
level), then data codewords written bit by bit here."""


class Bits:
    def __init__(self):
        self.bits = []

    def add(self, value, n):
        self.bits += [(value >> (n - 1 - i)) & 1 for i in range(n)]
        return self

    def bytes(self):
        b = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(int("".join(map(str, b[i:i + 8])), 2) for i in range(0, len(b), 8))


def seeds():
    def s(version, level, bits):
        return bytes([(version - 1) | level << 6]) + bits.bytes()

    return {
        "numeric": s(1, 1, Bits().add(1, 4).add(4, 10).add(12, 10).add(3, 4).add(0, 4)),
        "alphanumeric_fnc1": s(1, 2, Bits().add(5, 4).add(2, 4).add(3, 9).add(33 * 45 + 38, 11).add(38, 6)),
        "byte_eci3": s(1, 0, Bits().add(7, 4).add(3, 8).add(4, 4).add(2, 8).add(0xE9, 8).add(0x41, 8)),
        "byte_v10": s(10, 3, Bits().add(4, 4).add(3, 16).add(0xC3, 8).add(0xA9, 8).add(0x21, 8)),
        "kanji_eci20": s(27, 0, Bits().add(7, 4).add(0x80, 8).add(20, 8).add(8, 4).add(2, 12).add(0, 13).add(5952, 13)),
        "structured_append": s(2, 1, Bits().add(3, 4).add(0x1234, 16).add(2, 4).add(1, 9).add(10, 6)),
        "bad_mode": s(1, 0, Bits().add(6, 4)),
    }
