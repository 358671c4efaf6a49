"""Seeds of fuzz_ModeleDeChamp: a configuration byte (bit 0: the record is
packed, bit 1: the template is in source mode, bit 2: the formatting-record
skipper; 0 here unless said), then, as the fixture writer writes them, a
template's record after its type id: the super-control records of
gui/controles/tests/superchamps.yaml (a template's record is a
super-control's), one whose control description carries a formatting
record (sizes 0 and 12), read in use and in source mode; and formatting
records alone (size 0, with a body, shorter than its size field)."""
import os
import sys

_ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_ICI, "..", "..", "..", "host", "fixtures"))
import kvfixture  # noqa: E402

_RETENUS = {"sc1204": "modele1204", "sc1201": "modele1201", "sc1302": "modele1302",
            "sc_taille_courte": "modele_taille_courte", "sc_enfant_coupe": "modele_enfant_coupe"}


def seeds():
    import yaml
    chemin = os.path.join(_ICI, "..", "..", "..", "gui", "controles", "tests", "superchamps.yaml")
    with open(chemin, encoding="utf-8") as fd:
        d = yaml.safe_load(fd)
    resultat = {}
    for sc in d.get("super_controls", []) or []:
        nom = _RETENUS.get(sc["file"])
        if not nom:
            continue
        resultat[nom] = b"\x00" + kvfixture.modele_seul(dict(sc))
        if sc["file"] == "sc1204":
            resultat["modele1204_source"] = b"\x02" + kvfixture.modele_seul(dict(sc))
            for taille, corps in ((0, None), ("auto", "01020304 05060708")):
                m = dict(sc)
                m["formatting"] = {"size": taille, "body": corps}
                resultat["modele_mise_en_forme_%s" % taille] = b"\x00" + kvfixture.modele_seul(m)
    resultat["mise_en_forme_0"] = b"\x04" + kvfixture.mise_en_forme({"size": 0})
    resultat["mise_en_forme_corps"] = b"\x04" + kvfixture.mise_en_forme({"body": "0A0B0C0D"})
    resultat["mise_en_forme_courte"] = b"\x04" + kvfixture.mise_en_forme({"size": 2})
    return resultat
