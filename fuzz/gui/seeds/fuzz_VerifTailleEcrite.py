"""Seeds of fuzz_VerifTailleEcrite: description blocks as a container reader
reads them. After a first byte (bit 0: the rest held packed), each block is
a 32-bit little-endian size, then a byte giving how many more of the
block's bytes the reader consumes, then the block's bytes."""
import struct


def bloc(taille, lu, contenu=b""):
    return struct.pack("<IB", taille, lu) + contenu


def seeds():
    exact = bloc(5, 4, b"abcd")
    court = bloc(9, 4, b"abcdefgh")  # read 4 bytes fewer: skipped
    return {
        "exact": b"\x00" + exact + exact,
        "court": b"\x00" + court + exact,
        "long": b"\x00" + bloc(3, 4, b"abcd"),
        "fin_exacte": b"\x00" + bloc(5, 0, b"wxyz"),
        "un_de_trop": b"\x00" + bloc(6, 0, b"wxyz"),
        "taille_ffffffff": b"\x00" + bloc(0xFFFFFFFF, 2, b"ab") + exact,
        "taille_negative": b"\x00" + bloc(0xFFFFFFFD, 2, b"ab") + exact,
        "packe": b"\x01" + exact * 8 + court,
    }
