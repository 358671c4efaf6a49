"""Seeds of fuzz_ZoneRepeteeFenetre: a configuration byte (bit 0 packed),
then a looper's whole record as a window's container holds it after
the type id, written by the fixture writer from the loopers of
gui/table/tests/loopers.yaml: the fixture looper (three attributes, two
break levels with a static text in each part, the template of an edit, a
check box, an image and a static text), the same with its own record at
the versions the reader has rules for (1001, 1002, 1003, 1005, 1013, 1017),
out of range (1000, 1101), announcing more bytes than it holds, without
breaks, and with an empty template: packed (LZW), the whole records being
larger than a seed may be. Plain: the looper without breaks with an empty
template, and with the edit alone in it."""
import os
import sys

_ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_ICI, "..", "..", "..", "host", "fixtures"))
import kvfixture  # noqa: E402
sys.path.insert(0, os.path.join(_ICI, "..", ".."))
import make_corpus  # noqa: E402


def seeds():
    import yaml
    chemin = os.path.join(_ICI, "..", "..", "..", "gui", "table", "tests", "loopers.yaml")
    with open(chemin, encoding="utf-8") as fd:
        d = yaml.safe_load(fd)
    zr = next(m for m in d["modeles"] if m.get("type") == 30)

    def variante(**looper):
        z = dict(zr)
        z["looper"] = dict(zr["looper"], **looper)
        return z

    tous = {"zr_fenetre": zr}
    for v in (1001, 1002, 1003, 1005, 1013, 1017, 1000, 1101):
        tous["zr_fenetre_%d" % v] = variante(version=v)
    tous["zr_fenetre_taille_longue"] = variante(size=100000)
    tous["zr_fenetre_sans_rupture"] = variante(breaks=[])
    vide = dict(zr)
    vide["row_template"] = {}
    tous["zr_fenetre_modele_vide"] = vide
    resultat = {nom: bytes([1]) + make_corpus.lzw(kvfixture.champ_complet(dict(c))) for nom, c in tous.items()}
    nu = variante(breaks=[])
    nu["row_template"] = {}
    saisie = dict(nu)
    saisie["row_template"] = {"controls": [zr["row_template"]["controls"][0]]}
    for nom, c in (("zr_nu", nu), ("zr_saisie", saisie)):
        resultat[nom] = bytes([0]) + kvfixture.champ_complet(dict(c))
    return resultat
