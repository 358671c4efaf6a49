"""Seeds of fuzz_ZoneRepetee: a configuration byte (bit 0 packed: 0 here),
then a looper record as the fixture writer writes it: the versions the
reader has rules for (1001, 1002 with its reserved bytes, 1003, 1005,
1013, 1017, 1018), the refused versions, a 1002 record cut in its reserved
bytes and a record announcing fewer bytes than it holds."""
import os
import sys

_ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_ICI, "..", "..", "..", "host", "fixtures"))
import kvfixture  # noqa: E402


def seeds():
    tous = {
        "zr1001": {"version": 1001, "adapt_columns": 1, "initial_width": 120},
        "zr1002": {"version": 1002, "fixed_width": 1},
        "zr1003": {"version": 1003},
        "zr1005": {"version": 1005, "user_resize": 1, "ref_without_vscroll": 1},
        "zr1013": {"version": 1013, "table_text": "t", "option1": 5, "cell_width": 200, "selection_code": 1},
        "zr1017": {"version": 1017, "gallery": 1, "gallery_name": "IMG", "option3": 9},
        "zr1018": {"version": 1018, "anchoring": 4, "search_mode": 1, "option2": -1, "after": "AABBCCDD"},
        "zr1000": {"version": 1000},
        "zr1101": {"version": 1101},
        "zr_taille_courte": {"version": 1018, "size": 8},
    }
    resultat = {nom: bytes([0]) + kvfixture.zone_repetee_seule(z) for nom, z in tous.items()}
    coupe = bytes([0]) + kvfixture.zone_repetee_seule({"version": 1002})
    resultat["zr1002_coupe"] = coupe[:-10]
    return resultat
