"""Seeds of fuzz_StyleImageDegrade: a first byte choosing the reader (0 the
image style, 1 the gradient background), then records one after the other,
little-endian, as the unit tests write them by hand."""
import struct


def style(version, nb_words=21, mode=3):
    # mode, transparency, 3 x 2 states, frame, rotation, centre, mirrors,
    # colour, padding, two scales, repetitions, duration, cyclic, reverse
    words = struct.pack("<10iI", mode, 2, 3, 2, 4, 90, 7, 8, 1, 1, 0xFF)
    tail = struct.pack("<idd5i", 0, 2.0, 1.0, 5, 6, 20, 0, 1)
    body = (words + tail)[:{10: 44, 11: 68}.get(version, 84)]
    if version < 10:
        return struct.pack("<i", version) + body[4:40]
    return struct.pack("<I", version) + body


def degrade(version, size, count, pairs=()):
    body = struct.pack("<4i", 0x102030, 0x405060, 270, count)
    for colour, position in pairs:
        body += struct.pack("<2i", colour, position)
    if size is None:
        size = 4 + len(body)
    return struct.pack("<2I", version, size) + body


def seeds():
    return {
        "style_12": b"\x00" + style(12) + style(12, mode=0),
        "style_11": b"\x00" + style(11),
        "style_10": b"\x00" + style(10),
        "style_sans_version": b"\x00" + style(5),
        "style_court": b"\x00" + style(12)[:50],
        "style_etats_nuls": b"\x00" + struct.pack("<I", 12) + struct.pack("<4i", 1, 1, 0, 0) + bytes(68),
        "degrade_1908": b"\x01" + degrade(1908, None, 4, [(0xAA, 25), (0xBB, 75)]) + degrade(1908, 0, 3, [(9, 40)]),
        "degrade_1907": b"\x01" + degrade(1907, 0, 4) + struct.pack("<i", 0xEEEE),
        "degrade_2008": b"\x01" + degrade(2008, 0, 2),
        "degrade_1906": b"\x01" + degrade(1906, 0, 2),
        "degrade_taille_longue": b"\x01" + degrade(1908, 99, 2),
        "degrade_taille_courte": b"\x01" + degrade(1908, 8, 2),
        "degrade_coupe": b"\x01" + degrade(1908, 0, 4, [(9, 40)]),
    }
