"""Seeds of fuzz_BarcMatrice: one byte choosing the symbology (bit 0: Data
Matrix, else PDF417) and the run (bit 1: read-back of a picture, else
generation), the error-correction level, the rows and the columns asked for
(one byte each), the options (32 bits, little-endian), then the value as
UTF-16LE, or for a read-back the picture's height and width less one (one
byte each) and its pixels (bit 0 of each byte, repeated to fill it)."""
import random
import struct

MANUEL = 0x20000
BRUT = 0x10000
MOTS = 0x40000
VERTICAL = 0x100000


def seeds():
    def cas(choix, niveau, lignes, colonnes, options, valeur):
        return bytes([choix, niveau & 0xFF, lignes, colonnes]) + struct.pack("<I", options) + valeur.encode("utf-16-le")

    alea = random.Random(40)

    def image(choix, taille, h, w, n):
        return bytes([choix, 0, taille, 0, 0, 0, 0, 0, h, w]) + bytes(alea.randrange(256) for _ in range(n))

    return {
        "pdf_abc": cas(0, 0xFF, 0, 0, 0, "ABC"),
        "pdf_modes": cas(0, 0xFF, 0, 0, 0, "Mixed Case, digits 1234567890123 and bytes \u00e9\u00e8 ~!"),
        "pdf_lignes": cas(0, 2, 9, 0, 0, "HELLO PDF417"),
        "pdf_colonnes": cas(0, 5, 0, 8, VERTICAL, "fixed columns, level 5"),
        "pdf_manuel": cas(0, 0xFF, 0, 0, MANUEL, "AB<TC MIXED>12<BC>xyz"),
        "pdf_brut": cas(0, 0xFF, 3, 5, BRUT, "<1><2><3>"),
        "pdf_mots": cas(0, 0xFF, 0, 0, MOTS, "<READER INIT>A<900>B<TC ALPHA>"),
        "dm_chiffres": cas(1, 0, 0, 0, 0, "123456"),
        "dm_texte": cas(1, 0, 0, 0, 0, "lower case text here"),
        "dm_edifact": cas(1, 0, 0, 0, 0, "EDIFACT=TEXT:12/34.ABC"),
        "dm_x12": cas(1, 0, 0, 0, 0, "X12*TEXT>AB 1234\r"),
        "dm_octets": cas(1, 0, 0, 0, 0, "\u00e9\u00e8\u00e0\u00ff bytes"),
        "dm_rect": cas(1, 0, 12, 26, VERTICAL, "rectangle"),
        "dm_manuel": cas(1, 0, 0, 0, MANUEL, "<C40>ABC<ASCII>A<EDIFACT>AB<ASCII>"),
        "dm_mots": cas(1, 0, 0, 0, MOTS, "<FNC1>01<BASE256>AB"),
        "dm_brut": cas(1, 0, 0, 0, BRUT, "<1><2><3><4><5><6><7><8>"),
        "lit_pdf": image(2, 0, 20, 60, 300),
        "lit_dm": image(3, 3, 24, 24, 300),
    }
