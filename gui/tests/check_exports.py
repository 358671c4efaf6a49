#!/usr/bin/env python3
"""The module's dynamic symbols are exactly the names of its export list.

Usage: check_exports.py <module.so> <module.exports>
nm -D --defined-only reads what the loader sees; the list is the version
script's global section.
"""
import re
import subprocess
import sys


def noms_liste(chemin):
    texte = open(chemin, encoding="utf-8").read()
    globaux = re.search(r"global:(.*?)local:", texte, re.S).group(1)
    return {n.strip() for n in globaux.split(";") if n.strip()}


def noms_module(chemin):
    sortie = subprocess.run(["nm", "-D", "--defined-only", chemin], check=True,
                            capture_output=True, text=True).stdout
    noms = set()
    for ligne in sortie.splitlines():
        champs = ligne.split()
        if len(champs) == 3 and champs[1] in "TtDdBbRrVvWwi":
            noms.add(champs[2].split("@")[0])
    return noms


def main():
    attendus, vus = noms_liste(sys.argv[2]), noms_module(sys.argv[1])
    manquants, en_trop = sorted(attendus - vus), sorted(vus - attendus)
    for n in manquants:
        print("missing export:", n)
    for n in en_trop:
        print("unlisted export:", n)
    print(f"{len(attendus) - len(manquants)} passed, {len(manquants) + len(en_trop)} failed")
    return 1 if manquants or en_trop else 0


if __name__ == "__main__":
    sys.exit(main())
