#!/usr/bin/env python3
"""Every header of the tree compiles on its own.

Usage: check_headers.py <build-dir> [-j N] [header ...]
Each header of the tree (but those of the tests/ and bench/ folders, and the
lists without a guard that other headers expand) is compiled alone, as the only include of
an empty unit, with -fsyntax-only and the build's include paths and
definitions, but without the precompiled headers the build gives its
libraries: a header that leans on a standard or Qt header some earlier
include happened to bring in fails here, as it would in a harness or a
program that includes it first. The flags come from the build's
compile_commands.json (the include paths and the definitions, gathered from
every command, the first value of each name), so the generated headers
are those of that build. Prints each failing header with the compiler's
first lines and exits 1 when any fails.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Folders whose headers are not the tree's own public headers.
EXCLUS = {"tests", "bench", "build", ".git"}


def drapeaux(build):
    """The include paths, definitions and language options of the build."""
    commandes = json.load(open(os.path.join(build, "compile_commands.json"), encoding="utf-8"))
    inclus, systeme, definitions = [], [], {}
    compilateur = "clang++"
    for c in commandes:
        a = c["arguments"] if "arguments" in c else shlex.split(c["command"])
        compilateur = a[0]
        i = 0
        while i < len(a):
            x = a[i]
            if x == "-isystem" and i + 1 < len(a):
                if a[i + 1] not in systeme:
                    systeme.append(a[i + 1])
                i += 1
            elif x.startswith("-I") and x not in inclus:
                inclus.append(x)
            elif x.startswith("-D"):
                # A name that programs define apart (the module's number, a
                # fixture's path) keeps its first value.
                definitions.setdefault(x[2:].split("=", 1)[0], x)
            i += 1
    args = [compilateur, "-std=c++20", "-fsyntax-only", "-Wno-pragma-once-outside-header", "-x", "c++"]
    args += inclus + [y for s in systeme for y in ("-isystem", s)] + list(definitions.values())
    return args


def entetes():
    """The tree's public headers, relative to the root."""
    liste = []
    for dossier, sous, fichiers in os.walk(RACINE):
        sous[:] = sorted(s for s in sous if s not in EXCLUS and not s.startswith("build"))
        for f in sorted(fichiers):
            chemin = os.path.join(dossier, f)
            # A header without a guard is a list expanded on purpose inside
            # another (the rows of an interface's slots), never included alone.
            if f.endswith(".h") and "#pragma once" in open(chemin, encoding="utf-8", errors="replace").read():
                liste.append(os.path.relpath(chemin, RACINE))
    return liste


def compile_seul(args, entete):
    source = '#include "%s"\n' % entete
    r = subprocess.run(args + ["-"], input=source, capture_output=True, text=True, cwd=RACINE)
    return entete, r.returncode, r.stderr


def main():
    argv = sys.argv[1:]
    if not argv:
        print(__doc__)
        return 2
    build = argv.pop(0)
    jobs = os.cpu_count() or 1
    if len(argv) >= 2 and argv[0] == "-j":
        jobs = int(argv[1])
        argv = argv[2:]
    args = drapeaux(build)
    liste = argv or entetes()
    echecs = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for entete, rc, erreurs in pool.map(lambda h: compile_seul(args, h), liste):
            if rc != 0:
                echecs += 1
                print("headers: %s does not compile alone:" % entete)
                print("\n".join(erreurs.splitlines()[:12]))
    print("headers: %d of %d compile alone" % (len(liste) - echecs, len(liste)))
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
