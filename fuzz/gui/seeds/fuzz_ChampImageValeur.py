"""Seeds of fuzz_ChampImageValeur: the pictures of fuzz_Image (PNG, BMP, GIF,
JPEG, a PNG announcing 20000 x 20000, a truncated PNG, bytes that are no
picture, an icon, a TIFF, a GIF of three frames, PDF documents) as buffers,
with and without the display mode's load flag and the animation; icon
headers counting 100 and 101 images; a short PDF header; names, a URL and
a drawing token as 8-bit and wide texts; an 8-bit text long enough to be
bytes (repeated by the target); memos holding a PNG and nothing."""
import importlib.util
import os

_ICI = os.path.dirname(os.path.abspath(__file__))

# First byte: bits 0-1 the kind (0 buffer, 1 8-bit text, 2 wide text,
# 3 memo), bit 2 the load flag of the display mode, bit 3 the animation,
# bit 4 a text repeated to 4100 characters.
TAMPON, TEXTE8, TEXTE_LARGE, MEMO = 0, 1, 2, 3
FLAG, ANIME, LONG = 4, 8, 16


def seeds():
    spec = importlib.util.spec_from_file_location(
        "fuzz_Image", os.path.join(_ICI, "..", "..", "host", "seeds", "fuzz_Image.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    images = module.seeds()
    s = {}
    for nom, octets in images.items():
        nom = os.path.splitext(nom)[0]
        s["tampon_" + nom] = bytes([TAMPON]) + octets
    png = images["png_2x2"]
    s["tampon_png_flag"] = bytes([TAMPON | FLAG]) + png
    s["tampon_png_flag_anime"] = bytes([TAMPON | FLAG | ANIME]) + png
    icone = images["ico_3_tailles"]
    s["tampon_ico_flag"] = bytes([TAMPON | FLAG]) + icone
    s["tampon_ico_100"] = bytes([TAMPON | FLAG]) + b"\x00\x00\x01\x00\x64\x00" + icone[6:]
    s["tampon_ico_101"] = bytes([TAMPON | FLAG]) + b"\x00\x00\x01\x00\x65\x00" + icone[6:]
    s["tampon_pdf_entete"] = bytes([TAMPON]) + b"%PDF-1.4\n"
    s["texte8_nom"] = bytes([TEXTE8]) + b"image.png"
    s["texte8_url"] = bytes([TEXTE8]) + b"HTTPS://127.0.0.1:1/x.png"
    s["texte8_autre_schema"] = bytes([TEXTE8]) + b"ftp://127.0.0.1/x.png"
    s["texte8_long"] = bytes([TEXTE8 | LONG]) + b"AB"
    s["texte_large_long"] = bytes([TEXTE_LARGE | LONG]) + b"\x89PNG"
    s["texte_large_jeton"] = bytes([TEXTE_LARGE]) + b"\x1bdessin"
    s["texte_large_nom"] = bytes([TEXTE_LARGE]) + b"photo.ico"
    s["memo_png"] = bytes([MEMO]) + png
    s["memo_vide"] = bytes([MEMO])
    return s
