"""Seeds of fuzz_VoletOnglet: a tab pane's record as the fixture writer
writes it (host/fixtures/kvfixture.py, section `panes`): version 602, 601 or
none (600), caption, image name, initial state, second text (601), initial
visibility (602), then the controls as a container stream of test controls
(type 2: name, tab order, z-order); one cut inside its texts."""
import base64
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "host", "fixtures"))
import kvfixture  # noqa: E402


def _controles(*noms):
    return {"controls": [{"type": 2, "name": n, "tab": i + 1, "z": i + 1} for i, n in enumerate(noms)]}


def seeds():
    v602 = kvfixture.volet_seul({"version": 602, "caption": "Onglet &1", "image": "onglet.png",
                                 "initial_state": 4, "text2": "Second texte", "initial_visible": 0,
                                 "controls": _controles("SAI_A", "SAI_B")})
    return {
        "volet602": v602,
        "volet601": kvfixture.volet_seul({"version": 601, "caption": "Deux", "initial_state": 1, "text2": "T2"}),
        "volet600": kvfixture.volet_seul({"version": "none", "caption": "Ancien", "image": "ancien.bmp",
                                          "controls": _controles("SAI_C")}),
        "volet_tolerant": kvfixture.volet_seul({"version": 602, "caption": "Tolerant",
                                                "controls": _controles("SAI_D", "SAI_E")}),
        "volet_coupe": v602[:30],
        # A control of z-order -2147483648 left again after the container's
        # error: the z-order table is never indexed below 1.
        "volet_zorder_min": base64.b64decode(
            "WgIAAP/OiPEVAAAAVG9sZXJhbnQA/u2Y4QAAAAAAAAEAAACn8vSzpQYAAAIAAAAiAAAAAgAAAP/OiPGAgICAgICAgICAgICAgICAgICAgICAgI"
            "CAgICAgICAgIAAAAAAAAAAAICAxwAAAFNBSV/+7UQAmOEBAAAAAQAAACL5//8BAAAA/86I8RxnHv3////9AAAA"),
    }
