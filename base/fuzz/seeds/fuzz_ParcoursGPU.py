"""Seeds of fuzz_ParcoursGPU: a first byte, then a dotted path, one byte a
character, byte 1 standing for ".". Even first byte: the path looked up and
walked, its bits 1 and 2 giving the walk flags 2 and 4. Odd: the path
enumerated, bits 1 to 4 the options 2, 4, 8, 16, bit 5 the context-walk
mode, bits 6 and 7 what happens to the tree after the first name. The names
of the fixture pages' elements at every depth, panes by number, groups,
menus, missing and over-long components."""


def chemin(*parties, drapeaux=0):
    return bytes([drapeaux << 1]) + b"\x01".join(p.encode("latin-1") for p in parties)


def enumeration(*parties, options=0, contexte=False, interruption=0):
    octet = 1 | options | (0x20 if contexte else 0) | (interruption << 6)
    return bytes([octet]) + b"\x01".join(p.encode("latin-1") for p in parties)


def seeds():
    return {
        "page": chemin("PAGE"),
        "page_groupes": chemin("PAGE", drapeaux=4),
        "onglet_volets": chemin("PAGE", "TAB", drapeaux=2),
        "onglet_controle": chemin("PAGE", "TAB", "1", "EDT"),
        "volet_zero": chemin("PAGE", "TAB", "0"),
        "volet_trop": chemin("PAGE", "tab", "3"),
        "table_colonne": chemin("PAGE", "TBL", "COL1"),
        "zone_attribut": chemin("PAGE", "ZR", "ZT1"),
        "zone_repli": chemin("page", "zr", "absent"),
        "menu": chemin("PAGE", "MEN", "FICHIER", "OUVRIR"),
        "groupe": chemin("PAGE", "AB", "C2"),
        "hors_groupe": chemin("PAGE", "GA", "C2"),
        "conteneur": chemin("PAGE", "CELL", "INNER"),
        "pas_une_page": chemin("NOPAGE", "X"),
        "vides": chemin("PAGE", "", "", "TAB"),
        "long": chemin("PAGE", "A" * 300, "X"),
        "accents": chemin("PAGE", "T\xc0B"),
        "enum_page": enumeration("PAGE"),
        "enum_onglet": enumeration("PAGE", "TAB"),
        "enum_volet": enumeration("PAGE", "TAB", "1"),
        "enum_groupes": enumeration("PAGE_M", options=4),
        "enum_menu": enumeration("PAGE_M", options=8),
        "enum_contextuels": enumeration("PAGE_M", options=16),
        "enum_vide_apres": enumeration("PAGE", interruption=1),
        "enum_autre_page": enumeration("PAGE", "TAB", interruption=2),
        "enum_ligne": enumeration("PAGE", interruption=3),
        "enum_contexte_volets": enumeration("PAGE", "TAB", options=2, contexte=True),
        "enum_contexte_menu": enumeration("PAGE", "MEN", "FICHIER", contexte=True),
        "enum_pas_une_page": enumeration("NOPAGE", contexte=True),
    }
