"""Seeds of fuzz_FluxFenetre: a configuration byte (bits 0-1 the pack
method, 0 plain; bits 2-5 the first coded byte; bit 6 the rest as packed
content), then window-stream records: a 32-bit version (0 to 100) and a
32-bit size counted from the size field, followed by the record's bytes."""
import struct


def record(version, size, body=b""):
    return struct.pack("<II", version, size) + body


def seeds():
    return {
        "size_zero": b"\x00" + record(7, 0),
        "size_twelve": b"\x00" + record(100, 12, b"ABCDEFGH"),
        "two_records": b"\x00" + record(0, 0) + record(1, 8, b"WXYZ"),
        "size_below_field": b"\x00" + record(3, 2),
        "size_past_end": b"\x00" + record(3, 0x40, b"short"),
        "size_wraps": b"\x00" + record(3, 0xFFFFFFF8, b"wrap"),
        "version_too_new": b"\x00" + record(101, 0),
        "version_truncated": b"\x00\x07\x00",
        "size_truncated": b"\x00" + struct.pack("<I", 5) + b"\x01\x00",
    }
