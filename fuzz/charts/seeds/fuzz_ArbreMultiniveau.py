"""Seeds of fuzz_ArbreMultiniveau: a settings byte (bit 0 wide text, bits
1-2 the percentage mode, bit 3 grow the last label's portion, bits 4-7 the
growth factor in fifteenths), then the category labels, one per line, their
levels separated by TAB."""


def _entree(reglages, lignes, large=False):
    texte = "\n".join(lignes)
    corps = texte.encode("utf-16-le") if large else texte.encode("latin-1")
    return bytes([(reglages & ~1) | (1 if large else 0)]) + corps


def seeds():
    return {
        "exemple": _entree(0xF0, ["A", "A\t1", "A\t2", "B", "D\t1"]),
        "casse": _entree(0x88, ["Nord\tEst", "nord\test", "NORD"]),
        "niveaux_vides": _entree(0x72, ["A\t\tB", "A\t\tB", "\t", "", "\t\tx"]),
        "libelle_vide": _entree(0x04, ["", "", "5", "A"]),
        "negatif": _entree(0x10, ["a", "b", "c", "d", "e", "f"]),
        "profond": _entree(0xF8, ["\t".join(["n"] * 300)]),
        "large": _entree(0x36, ["\u00c9t\u00e9\t\u00e9t\u00c9", "\u00e9T\u00c9", "\u0130\ti"], large=True),
    }
