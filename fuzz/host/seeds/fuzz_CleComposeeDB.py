"""Seeds of fuzz_CleComposeeDB: composite key values as the engine stand-in
composes them (a key chosen by the first byte; integers little-endian on
their own size, reals on 4 or 8 bytes, a variable text or binary after its
16-bit length and padded to the component's bytes), and damaged ones."""
import struct


def variable(data, size):
    return struct.pack("<H", len(data)) + data + b"\0" * (size - len(data))


def seeds():
    # K1: E (INT32) + W (wide text of 8 characters, 32 bytes).
    k1 = bytes([0]) + struct.pack("<i", -7) + variable("Lyon".encode("utf-32-le"), 32)
    # K2: P (INT8) + A (8-bit text of 6) + R (real, 8 bytes).
    k2 = bytes([1]) + struct.pack("<b", 3) + variable(b"abc", 6) + struct.pack("<d", 2.5)
    return {
        "k1": k1,
        "k2": k2,
        "coupe": k1[:-1],
        "trop_long": k1 + b"x",
        "longueur_folle": bytes([0]) + struct.pack("<i", 1) + struct.pack("<H", 0xFFFF) + b"\0" * 32,
        "vide": bytes([3]),
    }
