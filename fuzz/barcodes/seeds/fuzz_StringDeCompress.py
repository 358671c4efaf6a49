"""Seeds of fuzz_StringDeCompress: a capacity byte, then a text packed three
symbols to two bytes by the four character tables of the module's packer,
written here independently of the C++ packer (bytes outside the tables go
through the one-byte escape)."""

TABLES = [
    bytes([0x20, 0x27, 0x2C, 0x2E]) + bytes(range(0x61, 0x7B)) + bytes([0xA9, 0xC3]),
    bytes([0x0A, 0x22, 0x28, 0x29, 0x2D, 0x3A]) + bytes(range(0x41, 0x5B)),
    bytes([0x09, 0x21, 0x23, 0x24, 0x25, 0x26, 0x2A, 0x2B, 0x2F]) + bytes(range(0x30, 0x3A))
    + bytes([0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x5B, 0x5C, 0x5D, 0x5F, 0x7B, 0x7C, 0x7D]),
]
SHIFT3, LOCK0, ESC1 = 3, 4, 38


def pack(data):
    """Table 0 stays locked; tables 1 and 2 by a one-shot shift; other bytes
    by a shift to 3 and the one-byte escape, which ends its group and leaves
    the shift pending (a lock of table 0 drops it)."""
    out = bytearray()
    group = []
    pending3 = False

    def flush():
        v = group[0] * 1600 + group[1] * 40 + group[2]
        out.extend((v // 255 + 1, v % 255 + 1))
        group.clear()

    def sym(s):
        group.append(s)
        if len(group) == 3:
            flush()

    for b in data:
        t = next((i for i, tab in enumerate(TABLES) if b in tab), None)
        if t is not None:
            if pending3:
                sym(LOCK0)
                pending3 = False
            if t:
                sym(t)
            sym(8 + TABLES[t].index(b))
        else:
            if not pending3:
                sym(SHIFT3)
                pending3 = True
            sym(ESC1)
            while group:
                sym(0)
            out.append(b)
    if len(group) == 1:
        out.append(group[0] + 1)
    elif len(group) == 2:
        sym(LOCK0)
    return bytes(out)


def seeds():
    texts = {
        "empty": b"",
        "lower": b"le code est genere",
        "mixed": "Code 128 : « ABC-123 » généré, ¿qué? 100%".encode("utf-8"),
        "escapes": b"~^`\x01\x02\xff",
        "digits": b"978-2-07-036024-5",
    }
    out = {}
    for name, text in texts.items():
        packed = pack(text)
        out[name] = bytes([255]) + packed
        out[name + "_cut"] = bytes([5]) + packed
    out["zero_capacity"] = bytes([0]) + pack(b"abc")
    out["zero_group_byte"] = bytes([64, 0, 5, 7])
    out["escape_past_end"] = bytes([64]) + pack(b"\x01")[:-1]
    return out
