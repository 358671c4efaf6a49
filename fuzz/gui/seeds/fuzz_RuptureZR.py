"""Seeds of fuzz_RuptureZR: a configuration byte (bit 0 packed: 0 here;
bit 2 a break block, else a break part), then a record as the fixture
writer writes the "break_parts" and "break_blocks" of
gui/table/tests/tables.yaml: the part versions 1001 to 1100 (the frame
before the size at 1002, the bare frame of 1003), the refused versions,
a record in mode 1, a size shorter than the record, a whole block, a
block in mode 1 and a block announcing too few bytes."""
import os
import sys

_ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_ICI, "..", "..", "..", "host", "fixtures"))
import kvfixture  # noqa: E402


def seeds():
    import yaml
    chemin = os.path.join(_ICI, "..", "..", "..", "gui", "table", "tests", "tables.yaml")
    with open(chemin, encoding="utf-8") as fd:
        d = yaml.safe_load(fd)
    resultat = {}
    for p in d.get("break_parts", []) or []:
        resultat[p["file"]] = bytes([0]) + kvfixture.partie_rupture_seule(dict(p))
    for bl in d.get("break_blocks", []) or []:
        resultat[bl["file"]] = bytes([4]) + kvfixture.bloc_rupture_seul(dict(bl))
    return resultat
