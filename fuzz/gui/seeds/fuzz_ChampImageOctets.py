"""Seeds of fuzz_ChampImageOctets: the pictures of fuzz_Image (PNG, BMP,
GIF, JPEG, a PNG announcing 20000 x 20000, a truncated PNG, bytes that are
no picture, an icon of three sizes, a TIFF of two pages, a GIF of three
frames), each behind a choice byte: the icon in 40 and 10 px controls, the
others in the proportional mode, with and without zoom; and a wide and a
tall picture fitted in a 10 px control with automatic scroll bars, smaller
than its bars."""
import importlib.util
import os
import struct
import zlib

_ICI = os.path.dirname(os.path.abspath(__file__))


def png(largeur, hauteur):
    """A grey 8-bit PNG of that size, made with zlib."""
    def bloc(genre, donnees):
        corps = genre + donnees
        return struct.pack(">I", len(donnees)) + corps + struct.pack(">I", zlib.crc32(corps) & 0xFFFFFFFF)
    lignes = b"".join(b"\x00" + bytes((x * 7) & 0xFF for x in range(largeur)) for _ in range(hauteur))
    return (b"\x89PNG\r\n\x1a\n" + bloc(b"IHDR", struct.pack(">IIBBBBB", largeur, hauteur, 8, 0, 0, 0, 0)) +
            bloc(b"IDAT", zlib.compress(lignes)) + bloc(b"IEND", b""))


def seeds():
    spec = importlib.util.spec_from_file_location(
        "fuzz_Image", os.path.join(_ICI, "..", "..", "host", "seeds", "fuzz_Image.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    s = {}
    for nom, octets in module.seeds().items():
        nom = os.path.splitext(nom)[0]
        if nom.startswith("ico"):
            s[nom + "_40"] = bytes([2 | (0 << 2)]) + octets
            s[nom + "_10"] = bytes([0 | (0 << 2)]) + octets
        else:
            s[nom + "_mode6"] = bytes([3 | (5 << 2)]) + octets
            s[nom + "_zoom"] = bytes([3 | (0 << 2) | 0x40]) + octets
    s["large_10_zoom"] = bytes([0 | 0x40]) + png(300, 12)
    s["haute_10_zoom"] = bytes([0 | 0x40]) + png(12, 300)
    return s
