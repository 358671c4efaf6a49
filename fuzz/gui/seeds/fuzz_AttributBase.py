"""Seeds of fuzz_AttributBase: a configuration byte (bit 0 packed: 0 here;
bit 1 mode 1, without the name and identifier), then an attribute record
written here independently of the C++ writer: version, (name, 64-bit
identifier), the size counted from its own first byte, the data-item
switch, the displayed item, the bound control's name, the bound property
(little-endian). Versions 999, 1000, 1050, 1100; a size of 0; a longer
record; sizes beyond the buffer and below the fields."""
import struct

import make_corpus
from make_corpus import u32

chaine = make_corpus.stored_string


def enregistrement(version=1000, mode1=False, nom="ATT_NOM", ident=7, liee=1, rubrique="CLIENT.NOM",
                   champ="SAISIE_NOM", propriete=1, taille=None, queue=b""):
    corps = u32(liee) + chaine(rubrique) + chaine(champ) + u32(propriete) + queue
    t = 4 + len(corps) if taille is None else taille
    tete = u32(version)
    if not mode1:
        tete += chaine(nom) + struct.pack("<Q", ident)
    return tete + u32(t) + corps


def seeds():
    r = {
        "v1000": enregistrement(),
        "v1050_visible": enregistrement(1050, propriete=73),
        "v999": enregistrement(999),
        "v1100": enregistrement(1100),
        "sans_taille": enregistrement(taille=0),
        "queue_sautee": enregistrement(queue=b"\x01\x02\x03\x04\x05"),
        "sans_lien": enregistrement(liee=0, rubrique="", champ="", propriete=-100),
    }
    r = {k: b"\x00" + v for k, v in r.items()}
    r["mode1"] = b"\x02" + enregistrement(mode1=True, propriete=21)
    r["mode1_trop_grand"] = b"\x02" + enregistrement(mode1=True, taille=0x7FFFFFF0)
    r["mode1_trop_petit"] = b"\x02" + enregistrement(mode1=True, taille=6)
    return r
