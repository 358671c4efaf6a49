"""Seeds of fuzz_ChampCodeBarre: the bar-code control's own record, as the
fixture writer (host/fixtures/kvfixture.py, section "barcode_controls")
writes the records of gui/controles/tests/codesbarres.yaml: versions 1 to 3
and a later one with bytes of its own, a record without size, an empty
initial value, versions out of range, sizes shorter and longer than the
record and a cut record."""
import os
import sys

_ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_ICI, "..", "..", "..", "host", "fixtures"))
import kvfixture  # noqa: E402


def seeds():
    import yaml
    chemin = os.path.join(_ICI, "..", "..", "..", "gui", "controles", "tests", "codesbarres.yaml")
    with open(chemin, encoding="utf-8") as fd:
        d = yaml.safe_load(fd)
    return {r["file"]: kvfixture.code_barre_seul(dict(r)) for r in d.get("barcode_controls", []) or []}
