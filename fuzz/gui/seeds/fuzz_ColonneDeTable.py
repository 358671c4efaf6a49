"""Seeds of fuzz_ColonneDeTable: a configuration byte (bit 0 packed: 0
here; bit 1 mode 1; bit 2 the container-column path; bits 3 to 5 the
column's kind, 0 an edit column), then a column record as the fixture
writer writes the records of gui/tablelogic/tests/colonnes.yaml: the
versions 601 to 700, a longer block, a block size of 0, the refused
versions, formula counts above five or above the bytes left, a record in
mode 1 and a container column with its columns' block."""
import os
import sys

_ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_ICI, "..", "..", "..", "host", "fixtures"))
import kvfixture  # noqa: E402


def seeds():
    import yaml
    chemin = os.path.join(_ICI, "..", "..", "..", "gui", "tablelogic", "tests", "colonnes.yaml")
    with open(chemin, encoding="utf-8") as fd:
        d = yaml.safe_load(fd)
    resultat = {}
    for c in d.get("columns", []) or []:
        octet = 0
        if c.get("without_name"):
            octet |= 2
        if kvfixture.entier(c.get("kind", 2)) == 40:
            octet |= 4
        resultat[c["file"]] = bytes([octet]) + kvfixture.colonne_seule(dict(c))
    return resultat
