"""Seeds of fuzz_FichierSynchroAbonne: link lines
"parent<TAB>child<TAB>parent item<TAB>child item" up to an empty line, then
the synchronisation file: 'W' and the whole file, or patches over the
module's own file of subscriber 7 (16-bit little-endian offset, byte; a last
odd byte cuts the file to its high nibble in sixteenths). The links users
declare (clients to orders to lines, a native child, two children of one
parent), a cycle, a missing file or item; the module's file unchanged, with
its header, counts and key images changed, or cut."""

import struct


def _liens(*liens):
    return b"".join("\t".join(l).encode("utf-8") + b"\n" for l in liens) + b"\n"


_CHAINE = (("CLIENT", "COMMANDE", "IDClient", "IDClient"), ("COMMANDE", "LIGNE", "IDCommande", "IDCommande"))


def _patch(*pairs):
    return b"".join(struct.pack("<HB", o, b) for o, b in pairs)


def seeds():
    return {
        "chaine": _liens(*_CHAINE),
        "sans_liens": _liens(),
        "natif": _liens(*_CHAINE, ("COMMANDE", "ARTICLE", "IDCommande", "IDCommande"),
                        ("COMMANDE", "NOTE", "IDCommande", "IDCommande")),
        "cycle": _liens(("CLIENT", "COMMANDE", "IDClient", "IDClient"),
                        ("COMMANDE", "CLIENT", "IDClient", "IDClient")),
        "inconnus": _liens(("CLIENT", "FACTURE", "IDClient", "IDClient"),
                           ("CLIENT", "COMMANDE", "Region", "Montant"), ("", "", "", "")),
        "entete": _liens(*_CHAINE) + _patch((0, 0xFF), (4, 0), (8, 0x7F)),
        "comptes": _liens(*_CHAINE) + _patch((24, 0xFF), (25, 0xFF), (40, 3), (64, 0x80)),
        "images": _liens(*_CHAINE) + _patch((120, 1), (160, 0), (200, 0xFF), (240, 2), (300, 9)),
        "coupe": _liens(*_CHAINE) + bytes([0x81]),
        "moitie": _liens(*_CHAINE) + bytes([0x01 | (8 << 4)]),
        "vide": _liens() + b"W",
        "brut": _liens(*_CHAINE) + b"W" + bytes(range(64)),
    }
