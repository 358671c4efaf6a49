#!/usr/bin/env python3
"""Writes mauvaises.yaml (kvfixture.py's description) into the current folder:
the windows of kvrun's bad-input script (mauvaises.txt), built from the
button and edit styles of exemple.yaml.

FEN_Hors holds controls outside the window (far right, above, below), of
zero and negative sizes, and framed edit controls that overlap; FEN_Nombreux
holds 10,000 buttons on a grid, most of them outside the window."""
import os
import sys

import yaml

ICI = os.path.dirname(os.path.abspath(__file__))


def main():
    with open(os.path.join(ICI, "exemple.yaml"), encoding="utf-8") as f:
        exemple = yaml.safe_load(f)
    fenetre = exemple["windows"][0]
    par_nom = {c["name"]: c for c in fenetre["controls"]}
    saisie, bouton = par_nom["SAI_Nom"], par_nom["BTN_Fermer"]
    ident = [0x4B56000000009000]

    def suivante():
        ident[0] += 1
        return ident[0]

    def controle(modele, nom, x, y, l, h, **autres):
        c = dict(modele)
        c.update(name=nom, identity=suivante(), common={"x": x, "y": y, "width": l, "height": h})
        c.pop("tab_order", None)
        c.update(autres)
        return c

    def fen(nom, controles, evenements):
        return {"name": nom, "version": 7263, "identity": suivante(), "title": nom, "opening_mode": 0,
                "common": {"x": 10, "y": 20, "width": 300, "height": 200}, "client_width": 300,
                "client_height": 200, "mobile_type": 0, "events": evenements, "controls": controles}

    hors = [
        controle(bouton, "BTN_Droite", 5000, 10, 100, 30, events=[18], caption="Droite", button={"caption": "Droite"}),
        controle(bouton, "BTN_Dessus", 10, -400, 100, 30, caption="Dessus", button={"caption": "Dessus"}),
        controle(bouton, "BTN_Dessous", 10, 100000, 100, 30, caption="Dessous", button={"caption": "Dessous"}),
        controle(saisie, "SAI_Vide", 20, 20, 0, 0, tab_order=1),
        controle(saisie, "SAI_Negative", 20, 60, -50, -20, tab_order=2),
        controle(saisie, "SAI_A", 100, 100, 120, 40, tab_order=3),
        controle(saisie, "SAI_B", 110, 110, 120, 40, tab_order=4),
        controle(bouton, "BTN_Fermer", 180, 150, 100, 30, events=[18], caption="Fermer", button={"caption": "Fermer"}),
    ]
    nombreux = [controle(bouton, "BTN_%05d" % i, (i % 100) * 40, (i // 100) * 25, 38, 22,
                         caption="B%d" % i, button={"caption": "B%d" % i}) for i in range(10000)]
    description = {"cadres": exemple["cadres"],
                   "windows": [fen("FEN_Hors", hors, [0, 34]), fen("FEN_Nombreux", nombreux, [0, 34])]}
    with open("mauvaises.yaml", "w", encoding="utf-8") as f:
        yaml.safe_dump(description, f, allow_unicode=True, sort_keys=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
