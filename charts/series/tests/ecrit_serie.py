"""An independent writer of the series record kept by the chart control, from
its table of fields (little-endian; fields by format version V):

  version i32, source kind i32, label str, colour u32, thickness i32,
  source texts 1 to 3 str;
  V >= 1 automatic refresh i32; V >= 2 point type i32; V >= 3 secondary axis
  i32; V >= 4 image name str, nine-image parameters 17 x i32; V >= 6 series
  kind i32, computed kind i32, computed parameter f64, opacity i32; V >= 7
  smoothing i32, point size u32, null-value drawing u32, line type i32.

Texts: V > 4 marked UTF-8 (start mark, total length = UTF-8 bytes + 13, the
UTF-8 bytes, a zero, end mark; an empty text as one zero byte); V <= 4 a u32
presence word, then when it is not 0 the text in its code page and a zero
(the label in the caller's code page, the other texts in 1252).

Used as a program: one JSON object per line on standard input (the fields
below, any left out taking the value of DEFAUT), one line of hexadecimal
per record on standard output. "tronque" (optional) cuts that many bytes
off the end.
"""
import json
import struct
import sys

DEBUT = 0xF188CEFF
FIN = 0xE198EDFE

DEFAUT = {
    "version": 7, "source": 0, "label": "", "couleur": 0, "epaisseur": 1,
    "p1": "", "p2": "", "p3": "", "majauto": 0, "typepoint": -1, "axe": 0,
    "image": "", "neuf": [0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0],
    "typeserie": -1, "calcul": -100, "param": 0.0, "opacite": -1,
    "lissage": -1, "taillepoint": 0xFFFFFFFF, "dessinnul": 0xFFFFFFFF, "trait": 0,
    "codepage": 1252,
}


def chaine_marquee(texte):
    b = texte.encode("utf-8", "surrogatepass")
    if not b:
        return b"\0"
    return struct.pack("<II", DEBUT, len(b) + 13) + b + b"\0" + struct.pack("<I", FIN)


def chaine_ancienne(texte, codepage):
    if texte == "":
        return struct.pack("<I", 0)
    return struct.pack("<I", 1) + texte.encode("cp%d" % codepage) + b"\0"


def enregistrement(champs):
    r = dict(DEFAUT)
    r.update(champs)
    v = r["version"]

    def chaine(texte, codepage=1252):
        return chaine_marquee(texte) if v > 4 else chaine_ancienne(texte, codepage)

    o = struct.pack("<ii", v, r["source"])
    o += chaine(r["label"], r["codepage"])
    o += struct.pack("<Ii", r["couleur"] & 0xFFFFFFFF, r["epaisseur"])
    o += chaine(r["p1"]) + chaine(r["p2"]) + chaine(r["p3"])
    if v >= 1:
        o += struct.pack("<i", r["majauto"])
    if v >= 2:
        o += struct.pack("<i", r["typepoint"])
    if v >= 3:
        o += struct.pack("<i", r["axe"])
    if v >= 4:
        o += chaine(r["image"])
        o += struct.pack("<17i", *r["neuf"])
    if v >= 6:
        o += struct.pack("<iidi", r["typeserie"], r["calcul"], r["param"], r["opacite"])
    if v >= 7:
        o += struct.pack("<iIIi", r["lissage"], r["taillepoint"] & 0xFFFFFFFF,
                         r["dessinnul"] & 0xFFFFFFFF, r["trait"])
    n = r.get("tronque", 0)
    return o[:len(o) - n] if n else o


if __name__ == "__main__":
    for ligne in sys.stdin:
        ligne = ligne.strip()
        if ligne:
            print(enregistrement(json.loads(ligne)).hex())
