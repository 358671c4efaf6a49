"""Seeds of fuzz_ChampGraphe: the chart control's own record, as the fixture
writer (host/fixtures/kvfixture.py, section "charts") writes the records of
gui/controles/tests/graphes.yaml: versions 1001 to 1025, records with and
without content, an old short miscellaneous block on a 3D kind, a longer
axes block, a stored size past the end, versions out of range and a cut
record."""
import os
import sys

_ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_ICI, "..", "..", "..", "host", "fixtures"))
import kvfixture  # noqa: E402


def seeds():
    import yaml
    chemin = os.path.join(_ICI, "..", "..", "..", "gui", "controles", "tests", "graphes.yaml")
    with open(chemin, encoding="utf-8") as fd:
        d = yaml.safe_load(fd)
    return {r["file"]: kvfixture.graphe_seul(dict(r)) for r in d.get("charts", []) or []}
