"""Seeds of fuzz_ParcoursGPU: a first byte choosing the entry (its value
modulo 4), then that entry's input.
0: a prepared name, a type byte and the name; 1: a tree, lines of a type
byte, the full name, a tab and the parent's full name; 2: a flags byte
(bits 2 and 3 the walk flags 2 and 4), then a dotted path looked up and
walked, one byte a character, byte 1 standing for "."; 3: a flags byte (bits
1 to 4 the options 2, 4, 8, 16, bit 5 the context-walk mode, bits 6 and 7
what happens to the tree after the first name), then a dotted path
enumerated. The names of the fixture pages' elements at every depth, panes
by number, groups, menus, missing and over-long components."""

NOM, ARBRE, CHEMIN, ENUMERATION = 0, 1, 2, 3


def _nom(type_index, name):
    return bytes([NOM, type_index]) + name.encode("latin-1")


def _arbre(lines):
    body = b"\n".join(bytes([t]) + n.encode("latin-1") + b"\t" + p.encode("latin-1") for t, n, p in lines)
    return bytes([ARBRE]) + body


def _chemin(*parties, drapeaux=0):
    return bytes([CHEMIN, drapeaux << 1]) + b"\x01".join(p.encode("latin-1") for p in parties)


def _enumeration(*parties, options=0, contexte=False, interruption=0):
    octet = options | (0x20 if contexte else 0) | (interruption << 6)
    return bytes([ENUMERATION, octet]) + b"\x01".join(p.encode("latin-1") for p in parties)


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
        "page": _chemin("PAGE"),
        "page_groupes": _chemin("PAGE", drapeaux=4),
        "onglet_volets": _chemin("PAGE", "TAB", drapeaux=2),
        "onglet_controle": _chemin("PAGE", "TAB", "1", "EDT"),
        "volet_zero": _chemin("PAGE", "TAB", "0"),
        "volet_trop": _chemin("PAGE", "tab", "3"),
        "table_colonne": _chemin("PAGE", "TBL", "COL1"),
        "zone_attribut": _chemin("PAGE", "ZR", "ZT1"),
        "zone_repli": _chemin("page", "zr", "absent"),
        "menu": _chemin("PAGE", "MEN", "FICHIER", "OUVRIR"),
        "groupe": _chemin("PAGE", "AB", "C2"),
        "hors_groupe": _chemin("PAGE", "GA", "C2"),
        "conteneur": _chemin("PAGE", "CELL", "INNER"),
        "pas_une_page": _chemin("NOPAGE", "X"),
        "vides": _chemin("PAGE", "", "", "TAB"),
        "long": _chemin("PAGE", "A" * 300, "X"),
        "accents": _chemin("PAGE", "T\xc0B"),
        "enum_page": _enumeration("PAGE"),
        "enum_onglet": _enumeration("PAGE", "TAB"),
        "enum_volet": _enumeration("PAGE", "TAB", "1"),
        "enum_groupes": _enumeration("PAGE_M", options=4),
        "enum_menu": _enumeration("PAGE_M", options=8),
        "enum_contextuels": _enumeration("PAGE_M", options=16),
        "enum_vide_apres": _enumeration("PAGE", interruption=1),
        "enum_autre_page": _enumeration("PAGE", "TAB", interruption=2),
        "enum_ligne": _enumeration("PAGE", interruption=3),
        "enum_contexte_volets": _enumeration("PAGE", "TAB", options=2, contexte=True),
        "enum_contexte_menu": _enumeration("PAGE", "MEN", "FICHIER", contexte=True),
        "enum_pas_une_page": _enumeration("NOPAGE", contexte=True),
    }
