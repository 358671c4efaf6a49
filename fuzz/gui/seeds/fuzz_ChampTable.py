"""Seeds of fuzz_ChampTable: a configuration byte (bit 0 packed: 0 here;
bit 1 mode 1), then a table record (the list's record and the table's
items) as the fixture writer writes the records of
gui/table/tests/tables.yaml: the versions 605 to 700, a longer and a
shorter size, columns (a container column among them), the totals, no
break, one and two breaks, break parts of 1001 to 1005, the grouped-header
and pull-to-refresh blocks, counts the bytes left cannot hold and the
reduced records of mode 1."""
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
    for r in d.get("tables", []) or []:
        octet = 2 if r.get("reduced") else 0
        resultat[r["file"]] = bytes([octet]) + kvfixture.table_seule(dict(r))
    return resultat
