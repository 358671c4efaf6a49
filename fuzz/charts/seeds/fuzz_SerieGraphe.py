"""Seeds of fuzz_SerieGraphe. First byte 0 (or 2 for the series of category
labels, 4 for old labels in code page 1251): a series record of versions 0 to
7 from the independent writer of the series tests (ecrit_serie.py), with old
8-bit and marked UTF-8 texts, kinds 0 to 7 and one outside, blocks cut short.
First byte 1 (3 for wide characters): a text of values."""
import os
import sys

_ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_ICI, "..", "..", "..", "charts", "series", "tests"))
import ecrit_serie  # noqa: E402


def seeds():
    e = ecrit_serie.enregistrement
    r = {}
    for v in range(8):
        r["v%d" % v] = b"\x00" + e({"version": v, "label": "Ventes é", "p1": "1;2;3", "couleur": 0xFF0000,
                                     "majauto": 1, "typepoint": 3, "axe": 1, "image": "img.png"})
    r["v4_vide"] = b"\x00" + e({"version": 4, "label": ""})
    r["v3_cp1251"] = b"\x04" + e({"version": 3, "label": "Продажи", "codepage": 1251})
    r["v7_calcul"] = b"\x00" + e({"source": 7, "calcul": 43, "param": 2.5, "lissage": 2, "opacite": 128})
    r["v7_fichier"] = b"\x00" + e({"source": 2, "p1": "CLIENT", "p2": "CA", "p3": "NOM"})
    r["v7_genre_hors"] = b"\x00" + e({"source": 9, "p1": "x"})
    r["v7_etiquettes"] = b"\x02" + e({"label": "Mois", "p1": "Jan;Fév;Mar"})
    r["v7_coupe"] = b"\x00" + e({"label": "Ventes", "tronque": 3})
    r["v2_coupe_chaine"] = b"\x00" + e({"version": 2, "label": "Ventes", "tronque": 40})
    r["texte"] = b"\x01" + "1;;2;x;3.5;1e999;-4".encode("latin-1")
    r["texte_large"] = b"\x03" + "1,5;2;7e3;;".encode("utf-16-le")
    r["texte_separateurs"] = b"\x01" + b";" * 2000
    return r
