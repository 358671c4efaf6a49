#!/usr/bin/python3
"""Writes replication descriptions from their stored layout, independently
of the module's reader: a description buffer ("desc"), a description file
around given part-1 bytes ("ker"), a parameters file ("rpp").

  ecrit_description.py desc <json> <out>
  ecrit_description.py ker <part 1 file> <out>
  ecrit_description.py rpp <json> <out>
"""
import json
import struct
import sys


def i32(n):
    return struct.pack("<i", n)


def chaine(s):
    """A stored string: one zero byte when empty, otherwise the marked UTF-8
    form (start mark, length counting the 13 bytes around the text, the
    text, a zero, end mark)."""
    if s == "":
        return b"\0"
    t = s.encode("utf-8")
    return struct.pack("<II", 0xF188CEFF, len(t) + 13) + t + b"\0" + struct.pack("<I", 0xE198EDFE)


def section(contenu):
    return struct.pack("<I", len(contenu) + 4) + contenu


def liste(elements):
    return section(i32(len(elements)) + b"".join(section(e) for e in elements))


def description(d):
    v = d["version"]
    tete = chaine(d.get("tables", "")) + chaine(d.get("texte", "")) + i32(d.get("sens", 3)) \
        + i32(d.get("conflit", 3)) + chaine(d.get("rep", ""))
    if v >= 2500:
        tete += i32(d.get("option", 0))
    corps = section(tete)
    corps += liste([chaine(n) + chaine(c) for n, c in d.get("params", [])])
    corps += liste([i32(1) + b"".join(chaine(c.get(k, "")) for k in ("nom", "adresse", "port", "user", "pwd", "base"))
                    + i32(c.get("cryptage", 1)) + chaine(c.get("provider", "")) + chaine(c.get("infoext", ""))
                    + i32(c.get("curseur", 0)) + chaine(c.get("serveur", ""))
                    for c in d.get("cnx", [])])
    fichiers = []
    for f in d.get("files", []):
        acces = section(i32(1) + chaine(f.get("phys", "")) + chaine(f.get("pwd", "")) + chaine(f.get("filtre", ""))
                        + chaine(f.get("cnx", "")))
        commun = section(i32(1) + chaine(f["nom"]) + i32(f.get("sens", 0)) + i32(f.get("conflit", 0)) + acces)
        fichiers.append(commun + liste([chaine(r) for r in f.get("items", [])]))
    corps += liste(fichiers)
    corps += liste([b"".join(chaine(x) for x in l) for l in d.get("links", [])])
    return struct.pack("<III", 12, v, d.get("lowest", 7)) + corps


def element_file(parts, kind):
    """A project element file of one version holding the given parts."""
    n = len(parts)
    head = b"ZTA\0" + struct.pack("<IIHBBHH", 20, kind, 0, 25, 0, 0, 0) + struct.pack("<I", 1)
    vh = struct.pack("<QIIQQI", 0, 53 + 13 * n, 0x00140000, 57, 0, 0x00138000)
    vh += struct.pack("<5H", 25, 0, 462, 18, 0) + b"25.0.462\0\0\0" + struct.pack("<I", n)
    vh += b"".join(struct.pack("<BI", 0, len(p)) for p in parts)
    vh += b"\0" * (8 * n)
    return head + vh + b"".join(parts)


def parametres(d):
    """A parameters file: product header of kind 0x140002, then a marked
    buffer (header 12, version, lowest version) holding a section with 1 and
    the list of (name, value) sections."""
    head = b"ZTA\0" + struct.pack("<IIHBBHH", 20, 0x140002, 0, 25, 0, 0, 0)
    corps = liste([chaine(n) + chaine(v) for n, v in d.get("valeurs", [])])
    return head + struct.pack("<III", 12, d.get("version", 11), d.get("lowest", 11)) + section(i32(1) + corps)


def main():
    mode, source, sortie = sys.argv[1:4]
    if mode == "ker":
        with open(source, "rb") as f:
            data = element_file([b"", f.read()], 0x140001)
    else:
        with open(source, encoding="utf-8") as f:
            d = json.load(f)
        data = description(d) if mode == "desc" else parametres(d)
    with open(sortie, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
