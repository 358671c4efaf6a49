#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets into <module>/corpus/<target>/.

Usage: /usr/bin/python3 fuzz/make_corpus.py [target ...]

With target names, only those targets' corpora are written (the others are
left as they are); without, every target's.

The seeds are the worked blocks and byte vectors that the unit tests hold,
built here from python's struct module and the independent LZW encoder of
the tests (base/compress/tests/data/lzw_ref.py), each framed the way its target reads
its input (selector bytes first). The output is the same on every run. Files
with a 40-hex-digit name are inputs that a long fuzz run merged in; they are
kept, and every other file is rewritten.

A target's corpus is written in the folder of the module its harness
exercises, the one that holds <target>.cpp (fuzz/<module>/). A new target's
seeds go into a file of their own beside it, <module>/seeds/<target>.py,
with a function seeds() answering {name: bytes}; it may import this file's
helpers (import make_corpus). Each such file is found and written after the
targets listed below, in the order of the targets' names.
"""
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "base", "compress", "tests", "data"))
import lzw_ref  # noqa: E402


def lzw(data):
    """The packed block of data: LZW (method 4), or stored (method 0)."""
    return lzw_ref.pack(data)[0]


def repetitive(n):
    text = b"serialisation "
    return (text * (n // len(text) + 1))[:n]


def pseudo_random(n, seed):
    """Deterministic bytes (64-bit LCG, top byte)."""
    out = bytearray()
    s = seed
    for _ in range(n):
        s = (s * 6364136223846793005 + 1442695040888963407) & (2**64 - 1)
        out.append(s >> 56)
    return bytes(out)


def two_letters(n, seed):
    """Random text of A and B: fills the dictionary, reaching wider codes."""
    return bytes(b"AB"[b & 1] for b in pseudo_random(n, seed))


def code_stream(codes, n, width=9):
    """A method-4 block of fixed-width codes that claims n plain bytes."""
    acc = bits = 0
    out = bytearray()
    for c in codes:
        acc |= c << bits
        bits += width
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xFF)
    return b"\x04" + struct.pack("<II", len(out), n) + b"\0\0" + bytes(out)


def with_plain_length(block, n):
    return block[:5] + struct.pack("<I", n) + block[9:]


# ---------------------------------------------------------------------------
# fuzz_Compresseur: the input is a packed block; inputs that do not start
# with a method byte (0, 2, 4) are packed and unpacked again.

def compresseur_seeds():
    abc = lzw(b"abc" * 8)
    # The worked blocks of the tests, by hand.
    assert abc.hex() == "040e000000180000000000" "62c6901148706041840715920908"
    a20 = lzw(b"a" * 20)
    assert a20.hex() == "04080000001400000000006204" "0e2458b06040"
    thousand = lzw(b"x" * 1000)
    text = repetitive(3000)
    seeds = {
        "worked-abc": abc,
        "worked-a20": a20,
        "stored-empty": lzw(b""),
        "stored-one-byte": lzw(b"\x42"),
        "stored-19-bytes": lzw(b"a" * 19),
        "stored-digits": lzw(b"0123456789"),
        "stored-random-300": lzw(pseudo_random(300, 1)),
        "method2-abc": b"\x02" + abc[1:],
        "method7": b"\x07" + abc[1:],
        "lzw-1000-x": thousand,
        "lzw-text-3000": lzw(text),
        # Strings longer than 255 bytes.
        "lzw-zeros": lzw(bytes(40000)),
        # About 2600 codes: the code width grows to 12 bits.
        "lzw-two-letters": lzw(two_letters(24000, 7)),
        "lzw-followed-by-bytes": thousand + b"\xaa" * 5,
        "forged-plain-length": with_plain_length(thousand, 0x10000000),
        "forged-plain-length-max": with_plain_length(thousand, 0xFFFFFFFE),
        "forged-stream-length": thousand[:1] + b"\xff\xff\xff\x7f" + thousand[5:],
        "lzw-header-cut": thousand[:10],
        "lzw-stream-cut": lzw(text)[:200],
        "stored-cut": bytes([0, 10, 0, 0, 0, 1, 2, 3]),
        "header-only": bytes([4, 0, 0, 0, 0]),
        "first-code-clear": code_stream([0, 98, 257], 1),
        "first-code-end": code_stream([257], 1),
        "clear-then-literal": code_stream([98, 0, 99, 257], 2),
        "clear-then-code": code_stream([98, 0, 300], 2),
        "end-before-length": code_stream([98, 99, 257], 24),
        "length-shorter-than-string": code_stream([98, 99, 258, 257], 3),
        "code-beyond-dictionary": code_stream([98, 99, 500, 257], 4),
        "empty-payload": code_stream([], 1),
        "zero-plain-length": code_stream([98, 257], 0),
        # Plain data for the round trip: the first byte is no method byte.
        "plain-text": b"Les donnees serialisees, les donnees packees. " * 20,
        "plain-random": b"\x01" + pseudo_random(400, 2),
        "plain-repeated": b"\xff" * 600,
        "plain-short": b"zz",
        # Enough distinct strings for the encoder's hash slots to collide.
        "plain-mixed": b"\x01" + two_letters(1500, 3) + pseudo_random(1500, 4),
    }
    return seeds


# ---------------------------------------------------------------------------
# fuzz_AnySerialise: byte 0 chooses the loading (bit 0: coded with the LZW
# pack method, bits 1-3: first coded byte, bit 4: older-form reader); the
# rest is one or more stored values.

def any_record(type_word, value):
    return struct.pack("<HIHH", 0x8001, 4 + len(value), 4, type_word) + value


def utf16(text):
    return text.encode("utf-16-le", "surrogatepass") + b"\0\0"


def money(units):
    return (units % (1 << 80)).to_bytes(10, "little")


def datetime(y, mo, d, h, mi, s, ms):
    return struct.pack("<BBHI", d, mo, y, ((h * 60 + mi) * 60 + s) * 1000 + ms)


ANY_RECORDS = [
    ("empty", 0, b""),
    ("empty-null", 0x100, b""),
    ("boolean", 1, struct.pack("<i", 1)),
    ("boolean-null-nullbd", 0x501, struct.pack("<i", 0)),
    ("ui1", 2, struct.pack("<B", 200)),
    ("ui2", 3, struct.pack("<H", 65000)),
    ("ui4", 4, struct.pack("<I", 4000000000)),
    ("ui8", 5, struct.pack("<Q", 2**64 - 1)),
    ("i1", 6, struct.pack("<b", -3)),
    ("i2", 7, struct.pack("<h", -300)),
    ("i4-null", 0x108, struct.pack("<i", -5)),
    ("i8", 9, struct.pack("<q", -2**63)),
    ("uix", 14, struct.pack("<Q", 0x123456789ABCDEF0)),
    ("r4", 11, struct.pack("<f", 1.5)),
    ("r8", 12, struct.pack("<d", -2.75e300)),
    ("currency", 10, money(-1234567891)),
    ("datetime", 26, datetime(2024, 3, 15, 13, 45, 30, 250)),
    ("duration", 27, struct.pack("<q", -90061001)),
    ("decimal", 13, bytes(range(1, 19))),
    ("char8", 17, "\u00e9".encode("cp1252")),
    ("charw", 81, "\u00e9".encode("utf-16-le")),
    ("charw-pair", 81, "\U0001F600".encode("utf-16-le")),
    ("stringw", 16, utf16("h\u00e9llo \U0001F600")),
    ("stringw-inner-zero-nullbd", 0x410, utf16("a\0b")),
    ("stringw-empty", 16, utf16("")),
    ("pstrw", 110, utf16("xyz\U0001F600")),
    ("pstra", 18, b"abc\0"),
    ("stringa", 19, "h\u00e9".encode("cp1252") + b"\0"),
    ("stringa-inner-zero", 19, b"a\0b\0"),
    ("datew", 24, b"20240315"),
    ("timew", 25, b"134530250"),
    ("datea", 128, b"19991231"),
    ("timea", 129, b"000000000"),
    ("binary", 28, bytes([0, 255, 16])),
    ("uuid128", 154, bytes(range(16))),
    ("uuid256", 155, bytes(range(32, 64))),
    ("point", 150, b""),
    ("font", 65, b""),
    ("stringw-148", 148, b""),
]

# Older records: type word, 32-bit length, data.
ANY_OLDER = [
    ("type0", "0000ffff"),
    ("i4", "0800 04000000 05000000"),
    ("i4-null", "0801 04000000 05000000"),
    ("short-integer", "0800 02000000 aabb"),
    ("length-past-data", "0800 10000000 05000000"),
    ("r8", "0c00 08000000 000000000000f83f"),
    ("stringw", "1000 0c000000 61000000 62000000 00000000"),
    ("stringw-short", "1000 02000000 6100"),
    ("pstrw", "6e00 0c000000 61000000 62000000 00000000"),
    ("pstrw-short", "6e00 03000000 610000"),
    ("stringa", "1300 04000000 61626300"),
    ("stringa-no-bytes", "1300 00000000"),
    ("pstra", "1200 04000000 61626300"),
    ("binary", "1c00 03000000 00ff10"),
    ("decimal", "0d00 12000000 0102030405060708090a0b0c0d0e0f101112"),
    ("charw-from-byte", "5100 04000000 e9000000"),
    ("borrowed-bytes", "1d00 08000000 1122334455667788"),
    ("no-length", "0800 0400"),
]

# Damaged or unusual current records.
ANY_DAMAGED = [
    ("half-marker", "01"),
    ("half-size", "0180 0800"),
    ("no-type-word", "0180 08000000 0400"),
    ("value-cut", "0180 08000000 0400 0800 0500"),
    ("size-past-data-text", "0180 ffffffff 0400 1300 616263"),
    ("size-past-data-integer", "0180 0c000000 0400 0800 05000000"),
    ("size-zero", "0180 00000000 0400 0800 05000000"),
    ("header-below-4", "0180 08000000 0200 0800 05000000"),
    ("header-6", "0180 0a000000 0600 0800 ffff 05000000"),
    ("header-past-record", "0180 08000000 ff7f 0800 05000000"),
    ("stringw-odd-length", "0180 09000000 0400 1000 6100 6200 00"),
    ("charw-lone-surrogate", "0180 06000000 0400 5100 3dd8"),
    ("datew-cut", "0180 07000000 0400 1800 323032"),
    ("currency-cut", "0180 0d000000 0400 0a00 010203040506070809"),
    ("unknown-type-null", "0180 06000000 0400 1401 abcd"),
]


def hexbytes(text):
    return bytes.fromhex(text.replace(" ", ""))


def any_config(coded=False, first_coded=0, older=False):
    assert 0 <= first_coded <= 7
    return bytes([(1 if coded else 0) | first_coded << 1 | (0x10 if older else 0)])


def any_seeds():
    seeds = {}
    plain = any_config()
    for name, tw, value in ANY_RECORDS:
        seeds["record-" + name] = plain + any_record(tw, value)
    # The hand-worked vectors.
    seeds["worked-empty"] = plain + hexbytes("01800400000004000000")
    seeds["worked-i4-null"] = plain + hexbytes("0180080000000400080105000000")
    seeds["worked-stringw-ab"] = plain + hexbytes("01800a00000004001000610062000000")
    for name, text in ANY_OLDER:
        seeds["older-" + name] = any_config(older=True) + hexbytes(text)
    # The current reader takes older records too.
    seeds["older-via-current-stringw"] = plain + hexbytes(dict(ANY_OLDER)["stringw"])
    for name, text in ANY_DAMAGED:
        seeds["damaged-" + name] = plain + hexbytes(text)

    # Records back to back, plain and packed behind a plain header.
    several = b"".join(any_record(tw, v) for _, tw, v in ANY_RECORDS[::3])
    seeds["sequence"] = plain + several
    # Every type in the older form, one record after the other, and the
    # types that store no value (objects, procedures, arrays ...) in both.
    no_value = [29, 30, 50, 83, 108, 111, 135, 136, 141, 142, 143, 149, 151]
    older_all = b"".join(struct.pack("<HI", tw, len(v)) + v for _, tw, v in ANY_RECORDS[1:])
    seeds["older-all-types"] = any_config(older=True) + older_all
    seeds["older-no-value-types"] = any_config(older=True) + b"".join(
        struct.pack("<HI", tw, 4) + b"\x01\x02\x03\x04" for tw in no_value)
    seeds["no-value-types"] = plain + b"".join(any_record(tw, b"") for tw in no_value)
    seeds["packed-sequence"] = any_config(coded=True) + lzw(several)
    text = any_record(16, utf16("a text long enough to be packed, " * 2))
    i4 = any_record(8, struct.pack("<i", -7))
    seeds["packed-after-header"] = any_config(coded=True, first_coded=4) + struct.pack("<I", 0x12345678) + lzw(
        text + i4)
    seeds["packed-stored-block"] = any_config(coded=True) + lzw(i4)
    older = b"".join(hexbytes(t) for _, t in ANY_OLDER[1:12])
    seeds["packed-older-sequence"] = any_config(coded=True, older=True) + lzw(older)
    spoilt = bytearray(lzw(text + i4))
    spoilt[0] = 0x7F
    seeds["packed-method-spoilt"] = any_config(coded=True) + bytes(spoilt)
    # An older record whose header is plain and whose data lies in a packed
    # part that does not unpack.
    seeds["packed-older-data-spoilt"] = any_config(coded=True, first_coded=6, older=True) + hexbytes(
        "0800 0a000000") + bytes(spoilt)
    return seeds


# ---------------------------------------------------------------------------
# fuzz_KVBuffer: byte 0 chooses the loading (bits 0-1: pack method modulo 3,
# bits 2-5: first coded byte, bit 6: loaded coded, bit 7: the buffer reads
# texts as marked UTF-8 and reads one before each pass of the script);
# byte 1 gives the script length less one (bits 0-2), then come the script
# (one read operation a byte: operation in bits 0-3, its options above) and
# the data.

MARK_START = 0xF188CEFF
MARK_END = 0xE198EDFE

OP_U8, OP_U32, OP_DOUBLE, OP_READSTRING, OP_STRING, OP_STRSTANDARD, OP_STRINGA, OP_SEEKSTRING, OP_TABLE, \
    OP_NESTED, OP_HEADER, OP_SECTION, OP_LOGFONT, OP_OLDANSI, OP_SEEK, OP_GET = range(16)


def mark(text):
    b = text.encode("utf-8")
    return struct.pack("<II", MARK_START, len(b) + 13) + b + b"\0" + struct.pack("<I", MARK_END)


def u32(n):
    """A 32-bit little-endian word (a negative number in two's complement)."""
    return struct.pack("<I", n & 0xFFFFFFFF)


def stored_string(text):
    """A stored string of a description: one zero byte when empty, else the marked UTF-8 form."""
    return mark(text) if text else b"\0"


def op(code, high=0):
    return code | high << 4


def op_mode(code, mode, **bits):
    """An operation with a text mode (high nibble modulo 6), and the option
    bits it also carries (measure: bit 5; cp1252 or CTString: bit 6)."""
    for high in range(16):
        if high % 6 != mode:
            continue
        if "measure" in bits and bool(high & 2) != bits["measure"]:
            continue
        if "bit6" in bits and bool(high & 4) != bits["bit6"]:
            continue
        return op(code, high)
    raise ValueError((code, mode, bits))


def op_table(capacity):
    """Reads a table of 16-bit elements into capacity places (0 to 7)."""
    return op(OP_TABLE, capacity << 1)


def op_header(second_max):
    """Reads a version header accepting second values up to second_max and
    first values from second_max // 4."""
    return op(OP_HEADER, second_max)


def kv_input(script, body, method=0, first_coded=0, coded=False, marked_mode=False):
    assert 1 <= len(script) <= 8 and 0 <= method <= 2 and 0 <= first_coded <= 15
    config = method | first_coded << 2 | (0x40 if coded else 0) | (0x80 if marked_mode else 0)
    return bytes([config, len(script) - 1]) + bytes(script) + body


def logfont(height, esc, orient, weight, flags, face):
    return struct.pack("<5i8B", height, 0, esc, orient, weight, *flags) + mark(face)


def sections(count):
    """Self-sized sections, each a version header, an integer and a text."""
    out = b""
    for i in range(count):
        inner = struct.pack("<III", 12, 2, 1) + struct.pack("<i", i) + mark("section")
        out += struct.pack("<I", len(inner) + 4) + inner
    return out


def kv_seeds():
    s = {}
    read1 = op_mode(OP_READSTRING, 1, measure=False)
    # Stored texts, each with readers of the matching mode.
    s["marked-abc"] = kv_input([read1, op_mode(OP_STRING, 0), op_mode(OP_STRSTANDARD, 3)], mark("abc") * 3)
    s["marked-unicode"] = kv_input([op_mode(OP_READSTRING, 1, measure=True), read1],
                                   mark("\u00e9\u20ac\U0001F600 x"))
    s["marked-empty-13"] = kv_input([op_mode(OP_READSTRING, 3), op_mode(OP_SEEKSTRING, 3)], mark("") * 2)
    s["empty-one-zero"] = kv_input([op_mode(OP_STRING, 1, bit6=True)], b"\0\0")
    s["ansi"] = kv_input([op_mode(OP_READSTRING, 2, bit6=True), op_mode(OP_STRING, 0)],
                         ("caf\u00e9\u20ac".encode("cp1252") + b"\0") * 2)
    s["old-ansi"] = kv_input([op(OP_OLDANSI), op(OP_STRINGA)], b"brut\xff\0" * 2)
    s["utf8-no-mark"] = kv_input([op_mode(OP_READSTRING, 4), op_mode(OP_STRING, 4, bit6=False)],
                                 ("na\u00efve\u20ac".encode("utf-8") + b"\0") * 2)
    s["long-marked"] = kv_input([read1, op_mode(OP_STRING, 1)], mark("\u00e9" * 300))
    s["marked-mode-strings"] = kv_input([op(OP_U8)], mark("nom") + b"\0" + mark("Standard") + b"\xe9t\xe9\0",
                                        marked_mode=True)
    s["fixed-values"] = kv_input(
        [op(OP_U8), op(OP_U8), op(OP_U32), op(OP_DOUBLE), op(OP_GET, 2)],
        struct.pack("<bBhHiIqQfdc", -2, 200, -300, 0xBEEF, -5, 0xDEADBEEF, -(1 << 40), (1 << 63) + 5, 1.5, -2.25,
                    b"z"))
    # Tables of 16-bit elements: read into 3 and 7 places (the rest skipped
    # or filled).
    s["table"] = kv_input([op_table(3), op_table(7)],
                          struct.pack("<I5h", 5, 1, -2, 3, 4, 5) + struct.pack("<I3h", 3, 7, 8, 9))
    s["table-count-past-data"] = kv_input([op_table(7)], struct.pack("<I3h", 9, 1, 2, 3))
    s["nested"] = kv_input([op(OP_NESTED), op(OP_NESTED)], struct.pack("<I", 5) + b"hello" + struct.pack("<I", 0))
    s["nested-placeholder"] = kv_input([op(OP_NESTED), op(OP_U32)],
                                       struct.pack("<I", 20) + bytes(range(20)) + struct.pack("<I", 7))
    s["nested-count-past-data"] = kv_input([op(OP_NESTED)], hexbytes("6400000001020304"))
    s["logfont"] = kv_input([op(OP_LOGFONT)], logfont(-12, 900, 900, 700, (1, 0, 1, 0, 3, 2, 1, 34), "Arial"))
    s["logfont-empty-face"] = kv_input([op(OP_LOGFONT)], logfont(0, 0, 0, 400, (0, 0, 0, 1, 0, 0, 0, 0), ""))
    old_font = bytearray(28)
    old_font[16:18] = b"\x90\x01"
    s["logfont-older-form"] = kv_input([op(OP_LOGFONT), op(OP_U8)],
                                       bytes(old_font) + b"Tahoma \xe9".ljust(32, b"\0") + b"\x77")
    s["logfont-cut"] = kv_input([op(OP_LOGFONT)], bytes(old_font) + b"Tahoma \xe9\0\0\0\0")

    # Damaged marked texts: none of them is a header.
    for name, text in [
        ("zero-inside", "ffce88f1110000006100626300feed98e1"),
        ("end-mark-wrong", "ffce88f11000000061626300feed98e2"),
        ("length-past-end", "ffce88f11100000061626300feed98e1"),
        ("length-below-13", "ffce88f10c00000061626300feed98e1"),
        ("text-longer-than-length", "ffce88f10f00000061626300feed98e1"),
        ("cut-before-end-mark", "ffce88f11000000061626300feed98"),
        ("mark-without-zero", "ffce88f1ff616263"),
    ]:
        s["marked-damaged-" + name] = kv_input([read1, op_mode(OP_SEEKSTRING, 3), op_mode(OP_READSTRING, 0)],
                                               hexbytes(text))
    for name, text, script in [
        ("int32-on-3-bytes", "010203", [op(OP_U32)]),
        ("double-on-7-bytes", "01020304050607", [op(OP_DOUBLE)]),
        ("ansi-without-zero", "616263", [op_mode(OP_STRING, 0)]),
    ]:
        s["cut-" + name] = kv_input(script, hexbytes(text))

    # Version headers and self-sized sections.
    for name, text, second_max in [
        ("accepted", "0c0000000300000002000000cc", 4),
        ("needs-newer-reader", "0c0000000300000002000000", 1),
        ("older-than-accepted", "0c0000000200000002000000", 12),
        ("longer-header", "140000000300000002000000aaaaaaaabbbbbbbbcc", 4),
        ("longer-header-past-end", "140000000300000002000000aaaa", 4),
        ("size-11", "0b0000000300000002000000", 4),
        ("unsigned-values", "0c000000ffffffff00000080", 15),
    ]:
        s["header-" + name] = kv_input([op_header(second_max), op(OP_U8)], hexbytes(text))
    s["sections"] = kv_input([op(OP_SECTION, 1), op(OP_SECTION, 0), op(OP_U32)],
                             struct.pack("<IiihIi", 14, 1, 2, 3, 0, 77))
    s["sections-nested-headers"] = kv_input([op(OP_SECTION), op_header(4), op(OP_SECTION, 1)], sections(3))

    # Packed bodies behind a plain main header, as a file reader loads them.
    main_header = struct.pack("<III", 12, 7, 5)
    s["packed-sections"] = kv_input([op_header(12), op(OP_SECTION, 1), op(OP_SECTION)],
                                    main_header + lzw(sections(40)), method=1, first_coded=12, coded=True)
    body = b""
    for i in range(40):
        body += struct.pack("<iH", i * 1000 - 7, i) + mark("ligne %d \u00e9t\u00e9" % i) + b"\0"
    s["packed-lines"] = kv_input([op_header(12), op(OP_U32), op(OP_U8), op(OP_U8), read1, op_mode(OP_STRING, 1)],
                                 main_header + lzw(body), method=1, first_coded=12, coded=True)
    s["packed-by-block-size"] = kv_input([op(OP_U32), read1], lzw(repetitive(2000)), method=2, coded=True)
    s["packed-stored-block"] = kv_input([op(OP_U8)], lzw(b"0123456789"), method=1, coded=True)
    s["packed-empty-body"] = kv_input([op(OP_U8)], b"\xa5" * 5, method=1, first_coded=5, coded=True)
    # Plain content with a pack method: packed and unpacked again at the end.
    s["plain-with-method"] = kv_input([op(OP_SEEK, 0b0100), op(OP_U32)], repetitive(700), method=1, first_coded=3)
    good = lzw(repetitive(4000))
    damaged = bytearray(good)
    for i in range(11, len(damaged), 3):
        damaged[i] ^= 0x5A
    for name, block in [
        ("unknown-method", hexbytes("07010203040506070809")),
        ("method2", b"\x02" + good[1:]),
        ("stored-longer-than-data", hexbytes("00ff00000061626364")),
        ("claims-4gib", hexbytes("0404000000ffffffff000001020304")),
        ("header-cut", hexbytes("0404000000")),
        ("stream-damaged", bytes(damaged)),
        ("stream-cut", good[:-7]),
        ("length-lies", with_plain_length(good, len(repetitive(4000)) + 1)),
    ]:
        s["packed-bad-" + name] = kv_input([op(OP_U8)], block, method=1, coded=True)
    return s


# ---------------------------------------------------------------------------
# fuzz_Fichiers: selector 0 texts (then a code-page selector), 1 paths (bytes
# index an alphabet; 0xFF separates the two paths), 2 line reading (then the
# capacity and mode byte), 3 wildcards (name, 0xFF, pattern over an alphabet).

PATH_ALPHABET = "/\\.:~aB z\u00e9..//"
WILDCARD_ALPHABET = "*?.aAb"


def path_bytes(text):
    out = bytearray()
    for ch in text:
        out.append(PATH_ALPHABET.index(ch))
    return bytes(out)


def fichiers_seeds():
    s = {}
    texts = {
        "utf8-bom": b"\xef\xbb\xbfcaf\xc3\xa9\r\nligne",
        "utf16le-bom": b"\xff\xfe" + "été\r\n".encode("utf-16-le"),
        "utf16be-bom": b"\xfe\xff" + "été\r\n".encode("utf-16-be"),
        "utf8-plain": "déjà vu €".encode("utf-8"),
        "cp1252": "déjà vu €".encode("cp1252"),
        "utf8-cut": b"abc\xe2\x82",
        "utf16-odd": b"\xff\xfea\x00b",
        "bom-only": b"\xef\xbb\xbf",
    }
    for i, (name, data) in enumerate(sorted(texts.items())):
        s["text-" + name] = bytes([0, i % 8]) + data
    paths = [
        ("a/B/../z", "a/B"), ("/a/B", "/a/B"), ("a:\\B\\z.a", "a:\\B"), ("~/a/./B", "~"),
        ("../../a", "a/B/z"), ("a.B.z", ""), ("//a//B//", "/a"), ("." * 40, "/" * 40),
        ("/a/B z/\u00e9.z", "/a"),
    ]
    for i, (a, b) in enumerate(paths):
        s["path-%d" % i] = b"\x01" + path_bytes(a) + b"\xff" + path_bytes(b)
    s["path-long"] = b"\x01" + path_bytes("a/" * 140) + b"\xff" + path_bytes("a/" * 130)
    lines = {
        "lf": b"one\ntwo\nthree",
        "crlf": b"one\r\ntwo\r\n",
        "lone-cr": b"one\rtwo\r",
        "mixed": b"\r\n\n\r\r\n\rx",
        "long": b"x" * 200 + b"\r\n" + b"y" * 79 + b"\r",
        "cr-at-80": b"z" * 79 + b"\r\n" + b"w" * 80 + b"\r",
        "wide": "ab\r\ncd\ref\n".encode("utf-32-le"),
    }
    for name, data in sorted(lines.items()):
        for mode in (0x05, 0x4f, 0x85, 0xff):
            s["lines-%s-%02x" % (name, mode)] = bytes([2, mode]) + data
    wildcards = [
        ("a.aA", "*.aA"), ("a.aA.b", "*.aA"), ("aaa", "*aa"), ("abbb", "a*bb"), ("ab", "a?b"),
        ("aAbaAbaAb", "*aAb*?A*b"), ("a" * 40, "*a" * 20 + "b"), (".a", "*"), ("", "**"),
    ]
    for i, (name, pattern) in enumerate(wildcards):
        s["wildcard-%d" % i] = (b"\x03" + bytes(WILDCARD_ALPHABET.index(c) for c in name) + b"\xff"
                                + bytes(WILDCARD_ALPHABET.index(c) for c in pattern))
    return s


# ---------------------------------------------------------------------------
# Product files: first byte 0 a text header, 1 an element file (second byte
# the version to open).

def element_file(parts, variants=False):
    n = len(parts)
    head = b"ZTA\0" + struct.pack("<IIHBBHH", 20, 7, 0, 25, 0, 0, 0) + struct.pack("<I", 1)
    vh = struct.pack("<QIIQQI", 0, 53 + 13 * n, 0x00140000, 57, 0, 0x00138000)
    vh += struct.pack("<5H", 25, 0, 462, 18, 0) + b"25.0.462\0\0\0" + struct.pack("<I", n)
    vh += b"".join(struct.pack("<BI", 0x10 if variants and i else 0, len(p)) for i, p in enumerate(parts))
    vh += b"\0" * (8 * n)
    return head + vh + b"".join(parts)


def produit_seeds():
    text = (b"# c\ninfo :\n name : \"a\\Lb\"\n major_version : 25\n minor_version : 0\n"
            b" type : 2\n description : d\n subtype : 1\nx\n")
    multi = struct.pack("<IH", 0, 2) + struct.pack("<HI", 1, 2) + struct.pack("<HI", 3, 3) + b"frspa"
    return {
        "text": b"\0" + text,
        "element": b"\1\0" + element_file([b"abc", b"hello"]),
        "element_variants": b"\1\0" + element_file([b"abc", multi], variants=True),
        "element_version2": b"\1\2" + element_file([b"x"]),
    }


def codecs_seeds():
    """Texts of each decoder (selector byte: encoder index 0-6, own Base64,
    Base64, without line breaks, URL, Base85, own UU, standard UU), made by
    python's codecs, and short texts with foreign characters."""
    import base64
    import binascii
    data = pseudo_random(100, 13)
    std = base64.b64encode(data)
    lines = b"".join(b"\r\n" + binascii.b2a_uu(data[i:i + 45], backtick=False).rstrip(b"\n")
                     for i in range(0, len(data), 45))
    return {
        "zta": b"\x00" + std.rstrip(b"="),
        "zta_lines": bytes([7 * 3]) + b"YWJjZGVm\r\nZw",
        "base64": b"\x01" + std,
        "base64_foreign": b"\x01YQ=x*A*A=ZGVm",
        "sansrc": b"\x02" + base64.b64encode(data[:50]),
        "url": b"\x03" + base64.urlsafe_b64encode(data),
        "base85": b"\x04<~" + base64.a85encode(data).replace(b"z", b"!!!!!") + b"~>",
        "base85_short": b"\x04s8N \n!",
        "uu_own": b"\x05begin 0666 uu\r\n_" + b"0V%T" * 50 + b"\r\n_" + b"____" * 3 + b"\r\nend\r\n",
        "uu_standard": b"\x06begin 0666 uu" + lines + b"\r\n`\r\nend\r\n",
        "uu_short": b"\x06begin 0666 uu\r\nz",
    }


def profile_seeds():
    """INI files (selector byte: section, key and output size), 8-bit and
    UTF-16 with their mark, as python's configparser writes them and with
    the oddities the reader and writer treat apart."""
    import configparser
    import io
    c = configparser.ConfigParser()
    c["S"] = {"k": "v", "key": "deux mots"}
    c["Section longue"] = {"a": "1"}
    out = io.StringIO()
    c.write(out)
    text = out.getvalue()
    odd = "  [S]\r\n\tk =  x  \r\n:comment = 1\r\n\r\n[s\r\nkk=1\n[S]\nk"
    return {
        "configparser": b"\x00" + text.encode("ascii"),
        "configparser_utf16": bytes([6]) + b"\xff\xfe" + text.encode("utf-16-le"),
        "odd": bytes([30]) + odd.encode("cp1252"),
        "odd_utf16": bytes([31]) + b"\xff\xfe" + odd.encode("utf-16-le") + b"\x00",
        "undefined_bytes": bytes([0]) + b"[S]\nk = \x81\x8d\x8f\x90\x9d\n",
        "empty": b"\x07",
    }


def monetaire_seeds():
    """Decimal texts (selector 0), hexadecimal texts (1) and number texts for
    the formatter (2 and up: the selector's bits are its arguments)."""
    return {
        "dec_simple": b"\x00 -12.5x",
        "dec_decimals": b"\x000.0000015",
        "dec_max": b"\x00604462909807314587.353087",
        "dec_over": b"\x00-604462909807314587.353088",
        "dec_fullwidth": b"\x00\xf02.25",
        "dec_plus": b"\x00\xf1+3",
        "dec_zeros": b"\x00" + b"0" * 60 + b"1.5",
        "hex_one": b"\x01  f4240",
        "hex_minus": b"\x01FFFFFFFFFFFFFFFFFFFF",
        "hex_long": b"\x01" + b"8" * 30,
        "fmt_exp": bytes([2 + 3 * 3]) + b"1.5e-1",
        "fmt_exp_big": bytes([2 + 3 * 3]) + b"1e999",
        "fmt_sig": bytes([2 + 3 * 8 * 3]) + b"123.456",
        "fmt_width": bytes([2 + 3 * 84]) + b"  42  ",
        "fmt_comma": bytes([2 + 3 * 6]) + b"-9,995",
    }


def dates_seeds():
    """Texts of each date reader (selector byte: 0 ISO or compact text, 1
    binary date-time, 2 validating time, 3 stored duration, 4 duration in
    words, 5 text and display mask, 6 the language's date-time strings, 7
    bounds of a partly typed value); wide texts in UTF-16LE."""
    def w(text):
        return text.encode("utf-16-le")
    return {
        "iso": b"\x00" + b"2024-01-15T10:20:30.5Z",
        "iso_frac3": b"\x00" + b"2024-01-15 10:20:30.123+01:00",
        "iso_point": b"\x00" + b"2024-01-15T10:20:30.",
        "compact": b"\x00" + b"2024011510203045",
        "binaire": b"\x01" + b"20240215123059120",
        "heure": b"\x02" + b"1230591",
        "duree": b"\x03" + w("-2030405006"),
        "duree_signe": b"\x03" + w("\uff0b12000000000"),
        "mots": b"\x04" + w("1 000 h 30 min 5 s 20 cs"),
        "mots_pleine": b"\x04" + w("\uff11\uff12\uff48\u3001"),
        "mots_longs": b"\x04" + w("9" * 40 + " d"),
        "masque": b"\x05" + w("-2 03:04:05.006") + b"\x00\x00" + w("+J HH:MM:SS.LLL"),
        "klDateHeure": b"\x06" + b"20240115 103000123",
        "bornes": b"\x07" + w("2024022"),
        "bornes_heure": b"\x07" + w("20240131 235"),
    }


def datheur_seeds():
    """Typed dates and their formats (byte 0: the result size of the date
    writer; text and format separated by the byte 1), from the unit tests'
    cases: day and month orders, two- and four-digit years, date-times and
    times, texts that end before their format."""
    def seed(size, text, fmt):
        return bytes([size]) + text.encode("latin-1") + b"\x01" + fmt.encode("latin-1")
    return {
        "jjmmaa": seed(11, "15/03/99", "JJ/MM/AA"),
        "jjmmaaaa": seed(11, "15/03/2024", "JJ/MM/AAAA"),
        "iso": seed(32, "2024-03-15", "YYYY-MM-DD"),
        "compact": seed(9, "990315", "AAMMJJ"),
        "aaa": seed(4, "15/03/999", "JJ/MM/AAA"),
        "short": seed(10, "15/03", "JJ/MM/AAAA"),
        "writer": seed(10, "20240315", "mm-dd-yy le jj"),
        "datetime": seed(17, "2024010100000000", "2024010212000050"),
        "time": seed(1, "1230", "23595999xyz"),
        "julian": seed(20, "15821004", "15821015"),
    }


def masque_texte_seeds():
    """Predefined text masks: kind byte, selector byte (code page 0, 1252,
    65001 or 1251 by its low bits; 0x10 caret in the middle, 0x20 selection
    to the end), the typed character, then the holder's text in UTF-8."""
    cases = {
        "ipv4_completion": (22, 0, ord("7"), "12"),
        "ipv6": (23, 0, ord(":"), "fe80::1:2"),
        "luhn": (24, 0, ord("8"), "1234567"),
        "email": (27, 1, ord("@"), "Jean.Dupont"),
        "email_list": (63, 1, ord(";"), "a@b.com;c@d.fr"),
        "roman": (28, 0, ord("x"), "mmx"),
        "iban": (30, 0, ord("6"), "FR7"),
        "isbn10": (44, 0, ord("4"), "20706-123-"),
        "isbn13": (60, 0, ord("5"), "978-03064-061-"),
        "rib": (61, 0, ord("6"), "3000"),
        "phone_76": (76, 0, ord("5"), "02 123 4"),
        "phone_21": (21, 0, ord("4"), "12.3"),
        "path_utf8": (10, 2, ord("x"), "\"/tmp/\u00e9t\u00e9\""),
        "accent_18": (18, 0x11, 0xE9, "caf"),
        "uuid": (80, 0x20, ord("}"), "{123e4567-e89b-12d3-a456-426614174000"),
        "url": (64, 0, ord("/"), "http://www.example.com/a?b=c"),
        "alpha_1251": (4, 3, ord("a"), "\u00c9lo\u00efse"),
    }
    return {name: bytes([k, sel, c]) + text.encode("utf-8") for name, (k, sel, c, text) in cases.items()}


def regexp_seeds():
    """Pattern and text inputs: selector byte (syntax, folded case, first-byte
    table, newline anchor), pattern, a zero byte, text."""
    cases = {
        "literal": (0x20, b"abc", b"xxabc"),
        "longest": (0x00, b"a|ab", b"ab"),
        "groups": (0x60, b"(a|ab)(c|bcd)(d*)", b"abcd"),
        "classes": (0x00, b"[[:alpha:]][[:digit:]]+[^]a-z-]", b"a12!"),
        "interval": (0x00, b"(ab){2,3}x{0,2}", b"abababxx"),
        "backref": (0x00, b"(a*)b\\1", b"aabaa"),
        "gnu_ops": (0x40, b"\\<\\w+\\>|\\`x\\'|^y$", b"x\ny"),
        "nested": (0x00, b"(a+)+b", b"a" * 12),
        "list_escape": (0x01, b"[\\]a-]+", b"]a-"),
        "posix_basic": (0x02, b"\\(a\\)\\{2\\}\\1*", b"aaa"),
        "posix_ext": (0x03, b"^(a|b)*c?$", b"ababc"),
        "newline": (0x04, b"a.b|[^x]", b"a\nb"),
        "icase": (0x10, b"[A-C]+\xc9", b"abc\xe9"),
        "bad_paren": (0x00, b"(a", b"a"),
        "bad_brace": (0x00, b"a{2,1}", b"aa"),
        "odd_ops": (0x00, b"*a)|{1}+", b"*a)"),
    }
    return {name: bytes([sel]) + pat + b"\x00" + text for name, (sel, pat, text) in cases.items()}


def regexp_program(instructions):
    """Assembles the engine's byte code: (opcode, operands...) tuples and
    label names; jump operands name a label."""
    sizes = {0: 1, 1: 2, 2: 1, 3: 33, 4: 5, 5: 5, 6: 5, 7: 1, 8: 1, 9: 1, 10: 1, 11: 1, 12: 1,
             13: 1, 14: 1, 15: 1, 16: 1, 17: 5, 18: 5, 19: 5, 20: 9, 21: 9}
    labels, pc = {}, 0
    for ins in instructions:
        if isinstance(ins, str):
            labels[ins] = pc
        else:
            pc += sizes[ins[0]] + (sizes[ins[3][0]] if ins[0] == 21 else 0)
    out, pc = bytearray(), 0
    for ins in instructions:
        if isinstance(ins, str):
            continue
        code = ins[0]
        end = pc + sizes[code]
        out.append(code)
        if code == 1:
            out.append(ins[1])
        elif code == 3:
            out += ins[1]
        elif code in (4, 5, 6, 19):
            out += struct.pack("<I", ins[1])
        elif code in (17, 18):
            out += struct.pack("<i", labels[ins[1]] - end)
        elif code == 20:
            out += struct.pack("<Ii", ins[1], labels[ins[2]] - end)
        elif code == 21:
            out += struct.pack("<II", ins[1], ins[2])
            atom = ins[3]
            out.append(atom[0])
            if atom[0] == 1:
                out.append(atom[1])
            elif atom[0] == 3:
                out += atom[1]
            end += sizes[atom[0]]
        pc = end
    return bytes(out)


def regexp_stored(program, nsub, translate=None, fastmap=False, flags=(0, 0, 0, 0, 0, 0, 1)):
    """The stored compiled pattern: two nested sections of type 1 version 1."""
    body = struct.pack("<II", 1, len(program)) + struct.pack("<II", 1, len(program)) + program
    body += struct.pack("<I", 0x2B244)
    body += struct.pack("<II", 1, 256) + bytes(256) if fastmap else struct.pack("<I", 0)
    body += struct.pack("<II", 1, 256) + translate if translate else struct.pack("<I", 0)
    body += struct.pack("<I", nsub) + bytes(flags)
    inner = struct.pack("<III", 12, 1, 1) + struct.pack("<I", 4 + len(body)) + body
    return struct.pack("<III", 12, 1, 1) + struct.pack("<I", 4 + len(inner)) + inner


def regexp_serialise_seeds():
    letters = bytearray(32)
    for c in b"abc":
        letters[c >> 3] |= 1 << (c & 7)
    # (a|b)*c
    alternation = regexp_program([
        (18, "end_loop"), "loop", (19, 0), (4, 1), (18, "alt_b"), (1, ord("a")), (17, "close"),
        "alt_b", (1, ord("b")), "close", (5, 1), (20, 0, "loop"), "end_loop", (1, ord("c")), (0,)])
    # [abc]{2,5}\1? with a group and a back reference
    counted = regexp_program([
        (4, 1), (21, 2, 5, (3, bytes(letters))), (5, 1), (18, "end"), (6, 1), "end", (7,), (0,)])
    folded = bytes(c + 32 if 65 <= c <= 90 else c for c in range(256))
    return {
        "literal": regexp_stored(regexp_program([(1, ord("a")), (2,), (0,)]), 0),
        "alternation": regexp_stored(alternation, 1),
        "counted": regexp_stored(counted, 1, translate=folded, fastmap=True),
        "not_compiled": struct.pack("<III", 12, 1, 1) + struct.pack("<I", 24) + struct.pack("<III", 12, 1, 1)
        + struct.pack("<II", 8, 0),
        "inner_newer": regexp_stored(regexp_program([(0,)]), 0)[:24] + b"\x02" + regexp_stored(
            regexp_program([(0,)]), 0)[25:],
        "bad_jump": regexp_stored(regexp_program([(0,)]) + b"\x11\x00\x00\x01\x00", 0),
        "jump_before_start": regexp_stored(b"\x11" + struct.pack("<i", -6) + b"\x00", 0),
    }


def decimalvm_seeds():
    """The stand-in virtual machine's decimals: texts (selector 0, 2 with an
    exponent) and two 18-byte data forms with an operation (odd selectors:
    1 +, 3 -, 5 *, 7 /)."""
    def forme(magnitude, echelle, negatif):
        return magnitude.to_bytes(16, "little") + bytes([echelle, 0x80 if negatif else 0])
    grand = 10 ** 38 - 1
    return {
        "text_simple": b"\x00 -12.345 ",
        "text_38_digits": b"\x00" + b"9" * 38,
        "text_39_digits": b"\x00" + b"9" * 39,
        "text_long_decimals": b"\x000." + b"1234567890" * 5,
        "text_exponent": b"\x021.5e-40",
        "text_big_exponent": b"\x02" + b"1e999999999999",
        "text_dot": b"\x00.",
        "add_carry": b"\x01" + forme(grand, 0, False) + forme(1, 0, False),
        "sub_signs": b"\x03" + forme(5, 1, True) + forme(25, 2, False),
        "mul_wide": b"\x05" + forme(grand, 38, False) + forme(grand, 38, True),
        "div_third": b"\x07" + forme(1, 0, False) + forme(3, 0, False),
        "div_scales": b"\x07" + forme(5, 0, False) + forme(7, 38, False),
        "div_zero": b"\x07" + forme(5, 0, False) + forme(0, 3, False),
        "bad_scale": b"\x01" + forme(1, 39, False) + forme(1, 0, False),
    }


def valeur_fichier_graphe_seeds():
    # First byte: bit 0 the wide form, bits 1-3 the item type (0 time,
    # 1 date, 2 date-time, 3 duration, 4 an integer).
    def narrow(kind, text):
        return bytes([kind << 1]) + text.encode("latin-1")

    def wide(kind, text):
        return bytes([kind << 1 | 1]) + text.encode("utf-16-le")

    return {
        "date": narrow(1, "20240131"),
        "date_longer": narrow(1, "20240131123000"),
        "date_short": narrow(1, "2024013"),
        "date_letters": narrow(1, "2024-01-31"),
        "date_empty": narrow(1, ""),
        "date_wide": wide(1, "19991231"),
        "date_wide_digits": wide(1, "2024\u0661\u0662\u0663\u0664"),
        "time": narrow(0, "134502250"),
        "time_short": narrow(0, "1"),
        "time_wide": wide(0, "2359"),
        "datetime": narrow(2, "20240131134502250"),
        "duration": narrow(3, "100"),
        "integer": narrow(4, "42"),
    }


ONLY = set(sys.argv[1:])


def module_folder(target):
    """The module folder of a target: the one that holds its harness."""
    folders = [d for d in sorted(os.listdir(HERE))
               if os.path.isfile(os.path.join(HERE, d, target + ".cpp"))]
    assert len(folders) == 1, (target, folders)
    return os.path.join(HERE, folders[0])


def write(target, seeds):
    if ONLY and target not in ONLY:
        return
    folder = os.path.join(module_folder(target), "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if not re.fullmatch(r"[0-9a-f]{40}", name):
            os.remove(os.path.join(folder, name))
    total = 0
    for name, data in sorted(seeds.items()):
        assert len(data) <= 4096, (target, name, len(data))
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        total += len(data)
    print("%s: %d seeds, %d bytes" % (target, len(seeds), total))


if __name__ == "__main__":
    write("fuzz_Compresseur", compresseur_seeds())
    write("fuzz_ValeurFichierGraphe", valeur_fichier_graphe_seeds())
    write("fuzz_AnySerialise", any_seeds())
    write("fuzz_KVBuffer", kv_seeds())
    write("fuzz_Fichiers", fichiers_seeds())
    write("fuzz_ProduitFichier", produit_seeds())
    write("fuzz_Codecs", codecs_seeds())
    write("fuzz_ProfileString", profile_seeds())
    write("fuzz_Monetaire", monetaire_seeds())
    write("fuzz_Dates", dates_seeds())
    write("fuzz_DatHeur", datheur_seeds())
    write("fuzz_MasqueTexte", masque_texte_seeds())
    write("fuzz_RegExp", regexp_seeds())
    write("fuzz_RegExpSerialise", regexp_serialise_seeds())
    write("fuzz_DecimalVM", decimalvm_seeds())
    import glob
    import importlib.util
    for chemin in sorted(glob.glob(os.path.join(HERE, "*", "seeds", "*.py")), key=os.path.basename):
        cible = os.path.basename(chemin)[:-3]
        if ONLY and cible not in ONLY:
            continue
        # A target's seeds sit beside its harness.
        assert os.path.dirname(os.path.dirname(chemin)) == module_folder(cible), chemin
        spec = importlib.util.spec_from_file_location(cible, chemin)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        write(cible, module.seeds())
