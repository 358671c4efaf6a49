"""Seeds of fuzz_Interrupteur: the check box's own record (version, column
count, option count, the option records, the check-mark image name, the
two-state flag, from version 3 the spread flag, from version 4 the sized
block of the later fields; little-endian) and persistent texts, written here
independently of the C++ writer. First byte: 0 plain record, 2 persistent
text (16-bit characters)."""

import make_corpus
from make_corpus import u32

chaine = make_corpus.stored_string


def option(libelle, version=14, etat=0, valeur=2, taille=None):
    """An option record; version 9 or less is the old form (that word is the state)."""
    if version <= 9:
        return chaine(libelle) + u32(version) + u32(0)
    r = chaine(libelle) + u32(version) + u32(etat) + u32(valeur) + u32(1) + chaine("bulle")
    if version >= 11:
        r += u32(0)
    if version < 12:
        return r
    corps = b""
    if version >= 13:
        corps += u32(5)
    if version >= 14:
        corps += chaine("sous") + chaine("image.png") + u32(1) + u32(30) + u32(0) + chaine("R")
    return r + u32(4 + len(corps) if taille is None else taille) + corps


def enregistrement(version, colonnes, options, suite=b"", taille=None, nombre=None):
    r = u32(version) + u32(colonnes) + u32(len(options) if nombre is None else nombre)
    r += b"".join(options) + chaine("") + u32(1)
    if version >= 3:
        r += u32(1)
    if version < 4:
        return r
    champs = [1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1]  # versions 5 to 13
    n = {4: 0, 5: 1, 6: 3, 7: 3, 8: 4, 9: 6, 10: 7, 11: 9, 12: 10}.get(version, 11)
    corps = b"".join(u32(c) for c in champs[:n])
    if version >= 14:
        corps += b"\0"  # no disabled automatic features
    if version >= 15:
        corps += u32(0)
    corps += suite
    return r + u32(4 + len(corps) if taille is None else taille) + corps


def texte(s):
    return b"\2" + s.encode("utf-16-le")


def seeds():
    trois = [option("Un"), option("Deux", etat=4), option("Trois", valeur=1)]
    s = {
        "version2": enregistrement(2, 1, [option("A", 9)]),
        "version3": enregistrement(3, 1, [option("A", 10), option("B", 10)]),
        "version12": enregistrement(12, 2, [option("A", 12), option("B", 13)]),
        "version15": enregistrement(15, 2, trois),
        "version20_plus_long": enregistrement(20, 2, trois, suite=b"\xab" * 9),
        "colonnes_zero": enregistrement(15, 0, trois),
        "option_taille_courte": enregistrement(15, 1, [option("A", taille=6)]),
        "nombre_negatif": enregistrement(15, 1, [], nombre=-2),
        "nombre_enorme": enregistrement(15, 1, [option("A")], nombre=0x7FFFFFFF),
        "version1": u32(1),
        "version105": u32(105),
        "coupe": enregistrement(15, 2, trois)[:50],
    }
    r = {k: b"\0" + v for k, v in s.items()}
    r.update({
        "texte_complet": texte("x, ,?,x, "),
        "texte_court": texte("x"),
        "texte_inconnu": texte("y,x,,?"),
    })
    return r
