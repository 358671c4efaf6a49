"""Seeds of fuzz_NomsPageGPU: a selector byte (even: a prepared name, then
a type byte and the name; odd: a tree, lines of a type byte, the full name,
a tab and the parent's full name), with the names of the page fixtures."""


def _nom(type_index, name):
    return bytes([0, type_index]) + name.encode("latin-1")


def _arbre(lines):
    body = b"\n".join(bytes([t]) + n.encode("latin-1") + b"\t" + p.encode("latin-1") for t, n, p in lines)
    return b"\x01" + body


def seeds():
    return {
        "nom_volet": _nom(5, "TAB[1]"),
        "nom_indice": _nom(2, "A.B[2]"),
        "nom_parent": _nom(0, "A[2].B"),
        "nom_imbrique": _nom(1, "A[1].B[2]"),
        "nom_ouvert": _nom(1, "A[1"),
        "nom_accent": _nom(1, "\u00c9DT[3]"),
        "arbre_onglets": _arbre([(3, "TAB", ""), (5, "TAB[1]", "TAB"), (1, "TAB[1].EDT", "TAB[1]"),
                                 (5, "TAB[2]", "TAB"), (1, "TAB[2].CHK", "TAB[2]")]),
        "arbre_menu": _arbre([(4, "MENU.OPT", "MENU"), (1, "X.EDT", "X"), (1, "B", ""), (2, "B", "")]),
        "arbre_groupes": _arbre([(6, "GRP", ""), (4, "CTX", ""), (9, "ZONE", ""), (1, "ZONE.DEDANS", "ZONE")]),
    }
