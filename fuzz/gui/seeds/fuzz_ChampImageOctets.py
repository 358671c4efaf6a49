"""Seeds of fuzz_ChampImageOctets: the pictures of fuzz_Image (PNG, BMP,
GIF, JPEG, a PNG announcing 20000 x 20000, a truncated PNG, bytes that are
no picture, an icon of three sizes, a TIFF of two pages, a GIF of three
frames), each behind a choice byte: the icon in 40 and 10 px controls, the
others in the proportional mode, with and without zoom."""
import importlib.util
import os

_ICI = os.path.dirname(os.path.abspath(__file__))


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
    return s
