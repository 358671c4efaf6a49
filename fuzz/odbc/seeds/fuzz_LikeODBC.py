"""Seeds of fuzz_LikeODBC: a search pattern, the byte 1, then a name (one
byte a character, Latin-1): the patterns of the catalogue's tests, and the
thirty-"%a" pattern against a long name."""


def _entree(motif, nom):
    return motif.encode("latin-1") + b"\x01" + nom.encode("latin-1")


def seeds():
    return {
        "cli_pourcent": _entree("CLI%", "CLIENT"),
        "cli_seul": _entree("CLI%", "CLI"),
        "cli_souligne": _entree("CLI_", "CLI"),
        "pourcent_x": _entree("%X", "ABC"),
        "echappe_souligne": _entree("A\\_B", "A_B"),
        "echappe_refuse": _entree("A\\_B", "AXB"),
        "casse": _entree("cli%", "CLIENT"),
        "echappe_pourcent": _entree("A\\%B", "A%B"),
        "echappe_final": _entree("A\\", "A\\"),
        "accents": _entree("_T\u00c9%", "\u00c9T\u00c9 2024"),
        "trente_pourcent_a": _entree("%a" * 30 + "%c", "a" * 3000 + "b"),
        "vide": _entree("", ""),
    }
