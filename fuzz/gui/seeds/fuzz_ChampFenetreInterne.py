"""Seeds of fuzz_ChampFenetreInterne: a configuration byte (bit 0: the
record is packed; 0 here), then the internal window record after the
control's description, as the fixture writer writes the records of
gui/controles/tests/fenetres_internes.yaml: destinations of versions 901,
907 and 912, a newer writer's (950), source-mode records of 900 and 912
with two children, layouts blocks with a table, empty, and with a count the
block cannot hold."""
import os
import sys

_ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_ICI, "..", "..", "..", "host", "fixtures"))
import kvfixture  # noqa: E402

_RETENUS = {
    "fi901": "fi901", "fi907": "fi907", "fi912": "fi912", "fi950": "fi950",
    "fi900_source": "fi900_source", "fi912_source": "fi912_source",
    "fi_agencements": "agencements", "fi_agencements_vides": "agencements_vides",
    "fi_agencements_compte": "agencements_compte",
}


def seeds():
    import yaml
    chemin = os.path.join(_ICI, "..", "..", "..", "gui", "controles", "tests", "fenetres_internes.yaml")
    with open(chemin, encoding="utf-8") as fd:
        d = yaml.safe_load(fd)
    resultat = {}
    for fi in d.get("internal_windows", []) or []:
        nom = _RETENUS.get(fi["file"])
        if nom:
            source = kvfixture.entier(fi.get("type", 31)) == 32
            resultat[nom] = b"\x00" + kvfixture.fenetre_interne_partie(dict(fi), source)
    return resultat
