"""Seeds of fuzz_LecteurRTF: RTF texts after one mode byte (bit 0 the
handler steers the reader into its collecting modes, bit 1 it answers new
group / ignore group / failure to \\g, \\i, \\e, bit 2 it refuses texts ended
by their group, bit 3 it refuses the symbol "|", bit 4 the page export's
plain-text handler, bits 5-6 the input form: bytes, buffer, wide text)."""

TEXTES = {
    "simple": rb"{\rtf1 a}xyz",
    "parametres": rb"\fs24 x\b\i\li-720\li0720 \li2147483647 y",
    "hexa": rb"{\rtf1 a\'e9b\'4Fc\'}",
    "tables": rb"{\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1 Times;}}{\colortbl;\red255\green0\blue0;}x}",
    "lien": rb'{{\field{\*\fldinst HYPERLINK "http://ex.org/a"}{\fldrslt lien}}}',
    "image": rb"{{\pict\pngblip 89504e470d0a1a0a}x}",
    "image_coupee": rb"{{\pict 89504e47",
    "pcdata": rb"{{\t1 abc}{\t2 def}x}",
    "groupes": rb"{\g a{\i b\e}c\e}",
    "unicode": rb"{\rtf1\ansi\uc1 caf\u233?\'e9 \u-3913?\uc0\u55357\u56832\ldblquote q\rdblquote\~\-\_\{\}\\}",
    "generateur": rb"{\rtf1{\*\generator Riched20 10.0;}\f0 Texte\par}",
    "mot_long": b"\\" + b"a" * 32 + b" x",
    "parametre_long": rb"\li1234567890123 x",
    "parametre_32": rb"\li4294967296 x",
    "coupe": b"a\\",
    "accolade_seule": b"a}b",
}


def seeds():
    out = {}
    for nom, texte in TEXTES.items():
        for mode, suffixe in ((0x01, "pilote"), (0x03, "reponses"), (0x10, "page"), (0x21, "buffer"), (0x41, "large"),
                              (0x0D, "refus")):
            out[nom + "_" + suffixe] = bytes([mode]) + texte
    return out
