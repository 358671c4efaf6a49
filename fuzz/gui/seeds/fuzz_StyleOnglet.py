"""Seeds of fuzz_StyleOnglet: a first byte 0 (plain content), then a tab
style record as the fixture writer writes it from the tab style tests'
description (gui/style/tests/onglets.yaml): versions 600, 605, 616, a newer
writer's, a tail size too short, and the complete record cut short."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.join(HERE, "..", "..", "..")
sys.path.insert(0, os.path.join(RACINE, "host", "fixtures"))
import kvfixture  # noqa: E402


def seeds():
    import yaml
    with open(os.path.join(RACINE, "gui", "style", "tests", "onglets.yaml"), encoding="utf-8") as fd:
        d = yaml.safe_load(fd)
    styles = {st["file"]: kvfixture.style_seul(dict(st)) for st in d["styles"]}
    noms = {"onglet600": "onglet600", "onglet605": "onglet605", "onglet616": "onglet616",
            "onglet_recent": "onglet_recent", "onglet_depasse": "onglet_queue_courte"}
    graines = {cible: b"\x00" + styles[nom] for nom, cible in noms.items()}
    graines["onglet616_coupe"] = b"\x00" + styles["onglet616"][:-7]
    return graines
