"""Seeds of fuzz_ChampListe: the list box's own record (version, multi-selection,
memory list, manual browse, initial content, browsed file and item, the
direction from 606, displayed and stored items, sorted, tooltip and a reserved
word from 603, the scroll-bar conditions from 604, columns from 605, the special
line from 607, the filter from 608 (type, size, then a stored string for the
text types or raw bytes), three words of 609 to 611, the size from 612 counted
from its own first byte, the words of 613 to 622, the formatted block from 623
and the two words of 624; little-endian) and persisted multi-selection texts,
written here independently of the C++ writer. First byte: 0 plain record, 2
persisted text (16-bit characters)."""

import make_corpus
from make_corpus import u32

chaine = make_corpus.stored_string


def filtre(type_=0, texte=None, octets=b"", taille=None):
    if type_ == 0:
        return u32(0)
    if texte is not None:
        return u32(type_) + u32(2 * len(texte) if taille is None else taille) + chaine(texte)
    return u32(type_) + u32(len(octets) if taille is None else taille) + octets


def enregistrement(version=624, multi=0, special=None, filtre_=None, formate=None, suite=b"", taille=None):
    r = u32(version) + u32(multi) + u32(1) + u32(0) + chaine("un\r\ndeux") + chaine("") + chaine("NOM")
    if version >= 606:
        r += u32(1)
    r += chaine("NOM") + chaine("ID") + u32(0)
    if version >= 603:
        r += u32(1) + u32(0)
    if version >= 604:
        r += u32(1) + u32(1)
    if version >= 605:
        r += u32(1)
    if version >= 607:
        r += u32(1 if special else 0)
        if special:
            r += chaine(special[0]) + chaine(special[1])
    if version >= 608:
        r += filtre_ if filtre_ is not None else filtre()
    for depuis in (609, 610, 611):
        if version >= depuis:
            r += u32(1 if depuis == 609 else 0)
    if version < 612:
        return r
    corps = b""
    for depuis, valeur in ((613, 0), (614, 0), (615, 0), (616, 0), (616, 0), (617, -1), (618, 1), (619, 1),
                           (620, 0), (621, 1), (622, -1)):
        if version >= depuis:
            corps += u32(valeur)
    if version >= 623:
        corps += u32(1 if formate else 0)
        if formate:
            type_saisie, masque, format_ = formate
            corps += u32(type_saisie)
            corps += u32(1) + u32(masque) if isinstance(masque, int) else u32(0) + chaine(masque)
            corps += u32(0) + chaine(format_)
    if version >= 624:
        corps += u32(0) + u32(0)
    corps += suite
    return r + u32(4 + len(corps) if taille is None else taille) + corps


def texte(t):
    return b"\x02" + t.encode("utf-16-le")


def seeds():
    e = lambda **kw: b"\x00" + enregistrement(**kw)
    return {
        "v624": e(multi=1, special=("<Tous>", "0"), filtre_=filtre(16, "DUP"), formate=(2, "JJ/MM/AAAA", "AAAAMMJJ")),
        "v624_masque_entier": e(formate=(1, 16, "")),
        "v602": e(version=602),
        "v611_filtre_entier": e(version=611, filtre_=filtre(8, octets=u32(42))),
        "v612": e(version=612),
        "v623_formate": e(version=623, formate=(3, 16, "HHMM")),
        "v700_suite": e(version=700, suite=bytes(range(1, 9))),
        "v601": e(version=601),
        "v712": e(version=712),
        "filtre_long": e(filtre_=filtre(28, octets=b"\x01", taille=4000)),
        "filtre_taille_fausse": e(filtre_=filtre(8, octets=b"\x01\x02\x03")),
        "filtre_car": e(filtre_=filtre(81, "Z")),
        "filtre_reel": e(filtre_=filtre(12, octets=b"\0\0\0\0\0\0\x04\x40")),
        "filtre_binaire": e(filtre_=filtre(28, octets=b"\x01\x00\x02")),
        "taille_courte": e(taille=4),
        "taille_longue": e(taille=100000),
        "texte_trois": texte("3,0,12"),
        "texte_fautif": texte("7,x,,5,99999,-1, 2 ,3x,18446744073709551617"),
        "texte_vide": texte(""),
    }
