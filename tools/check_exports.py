#!/usr/bin/env python3
"""The module's dynamic symbols are exactly the names of its export list.

Usage: check_exports.py <module.so> <module.exports>
nm -D --defined-only reads what the loader sees; the list is the version
script's global section, whose C names are compared with the symbols as
they stand and whose names in an extern "C++" block with the symbols
demangled (nm -C), the form the linker matches them in.
"""
import re
import subprocess
import sys


def noms_liste(chemin):
    """The C names and the C++ names of the global section."""
    texte = open(chemin, encoding="utf-8").read()
    globaux = re.search(r"global:(.*?)local:", texte, re.S).group(1)
    cxx = set()
    for bloc in re.findall(r'extern\s+"C\+\+"\s*\{(.*?)\}\s*;', globaux, re.S):
        cxx |= {n.strip().strip('"') for n in bloc.split(";") if n.strip()}
    globaux = re.sub(r'extern\s+"C\+\+"\s*\{.*?\}\s*;', "", globaux, flags=re.S)
    return {n.strip() for n in globaux.split(";") if n.strip()}, cxx


def symboles(chemin, demangle):
    args = ["nm", "-D", "--defined-only"] + (["-C"] if demangle else []) + [chemin]
    sortie = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    noms = []
    for ligne in sortie.splitlines():
        champs = ligne.split(None, 2)
        if len(champs) == 3 and champs[1] in "TtDdBbRrVvWwi":
            noms.append(champs[2].split("@")[0])
    return noms


def main():
    c, cxx = noms_liste(sys.argv[2])
    # Both listings are in the same order: a symbol and its demangled name.
    bruts, lisibles = symboles(sys.argv[1], False), symboles(sys.argv[1], True)
    vus = set()
    en_trop = []
    for brut, lisible in zip(bruts, lisibles):
        if brut in c:
            vus.add(brut)
        elif lisible in cxx:
            vus.add(lisible)
        else:
            en_trop.append(brut)
    manquants = sorted((c | cxx) - vus)
    for n in manquants:
        print("missing export:", n)
    for n in sorted(en_trop):
        print("unlisted export:", n)
    print(f"{len(c | cxx) - len(manquants)} passed, {len(manquants) + len(en_trop)} failed")
    return 1 if manquants or en_trop else 0


if __name__ == "__main__":
    sys.exit(main())
