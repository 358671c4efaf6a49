"""Seeds of fuzz_StylePotar: a first byte choosing the reader (0 slider
style, 1 knob style, 2 knob style in its slider form, 3 ruler; plain
content), then a record as the fixture writer writes it from the style
tests' description (gui/style/tests/styles.yaml): the slider style of
versions 2 and 1, the knob style, the ruler (plain, newer, overrun), and
records cut short."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.join(HERE, "..", "..", "..")
sys.path.insert(0, os.path.join(RACINE, "host", "fixtures"))
import kvfixture  # noqa: E402


def seeds():
    import yaml
    with open(os.path.join(RACINE, "gui", "style", "tests", "styles.yaml"), encoding="utf-8") as fd:
        d = yaml.safe_load(fd)
    styles = {st["file"]: kvfixture.style_seul(dict(st)) for st in d["styles"]
              if st.get("kind") in ("potar", "potar_rot", "reglette")}
    choix = {
        "potar2": (0, "potar2"), "potar1": (0, "potar1"), "potar_rot": (1, "potar_rot"),
        "potar_rot_lineaire": (2, "potar_rot_lineaire"), "reglette": (3, "reglette"),
        "reglette_recente": (3, "reglette_recente"), "reglette_depasse": (3, "reglette_depasse"),
    }
    graines = {nom: bytes([n]) + styles[f] for nom, (n, f) in choix.items()}
    graines["potar_rot_coupe"] = b"\x01" + styles["potar_rot"][:-6]
    graines["reglette_coupe"] = b"\x03" + styles["reglette"][:10]
    return graines
