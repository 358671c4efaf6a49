"""Seeds of fuzz_ParamDecor9Images: a selector byte (0: plain data), then
marked sections (a 32-bit length counting itself) of the nine-image
parameter record: version, four margins, three modes, nine part flags."""
import struct


def section(words):
    body = struct.pack("<%di" % len(words), *words)
    return struct.pack("<I", 4 + len(body)) + body


def seeds():
    default = [1, 30, 30, 20, 50, 1, 1, 1] + [1] * 9
    return {
        "default": b"\x00" + section(default),
        "later-version": b"\x00" + section([2, 1, 2, 3, 4, 0, 1, 0] + [0, 1] * 4 + [1] + [7, 8, 9]),
        "cut-short": b"\x00" + section(default)[:30],
        "empty-section": b"\x00" + struct.pack("<I", 0) + section(default),
        "long-length": b"\x00" + struct.pack("<I", 0x7FFFFFFF) + struct.pack("<4i", 1, 2, 3, 4),
        "big-margins": b"\x00" + section([1, 2**31 - 1, -2**31, 2**31 - 1, -2**31, 0, 0, 0] + [1] * 9),
        "two-records": b"\x00" + section(default) + section([1, 0, 0, 0, 0, 1, 1, 1] + [0] * 9),
    }
