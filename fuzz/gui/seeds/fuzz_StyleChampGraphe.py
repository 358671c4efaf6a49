"""Seeds of fuzz_StyleChampGraphe: a first byte 0 (plain chart style) or 2
(palette with its presence flag), then the record: chart styles of versions
1005 (with and without palette), 1002, 1001 with seven fonts, a bare image
style (701), a tail overrun, a font count past the bytes and a record cut
short; palettes present, absent and with a longer block."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.join(HERE, "..", "..", "..")
sys.path.insert(0, os.path.join(RACINE, "host", "fixtures"))
import kvfixture  # noqa: E402


def _styles_image():
    """The image style entries of the style tests' description."""
    import yaml
    with open(os.path.join(RACINE, "gui", "style", "tests", "styles.yaml"), encoding="utf-8") as fd:
        d = yaml.safe_load(fd)
    return {st["file"]: kvfixture.style_seul(dict(st)) for st in d["styles"] if st.get("kind") == "image"}


def _police(nom, couleur):
    f = kvfixture.Flux()
    f.octets(struct.pack("<5i8B", -11, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0))
    f.texte(nom)
    f.u32(couleur)
    return bytes(f.b)


def _palette(present=True, bloc=52):
    if not present:
        return struct.pack("<i", 0)
    couleurs = struct.pack("<11I", *[0x0069BFFF + i for i in range(11)])
    return struct.pack("<i", 1) + struct.pack("<iIi", 0, bloc, 11) + couleurs + b"\x01" * (bloc - 52)


def _graphe(image, version=1005, polices=5, taille=None, palette=True, nb_polices=None):
    corps = struct.pack("<I", version) + image
    corps += struct.pack("<I", polices if nb_polices is None else nb_polices)
    corps += b"".join(_police("Arial" if i % 2 else "Verdana", 0x100000 + i) for i in range(polices))
    queue = struct.pack("<7I", *[0x200000 + i for i in range(7)])
    if version >= 1005:
        queue += struct.pack("<I", 3) + _palette(palette)
    if version >= 1003:
        queue = struct.pack("<I", len(queue) + 4 if taille is None else taille) + queue
    elif version < 1002:
        queue = b""
    return corps + queue


def seeds():
    images = _styles_image()
    image = images["image701"]
    complet = _graphe(image)
    return {
        "graphe1005": b"\x00" + complet,
        "graphe1005_sans_palette": b"\x00" + _graphe(image, palette=False),
        "graphe1002": b"\x00" + _graphe(image, 1002),
        "graphe1001_sept_polices": b"\x00" + _graphe(image, 1001, 7),
        "graphe_image_nue": b"\x00" + image,
        "graphe_image_sans_marque": b"\x00" + _graphe(images["image_sans_marque"]),
        "graphe_queue_courte": b"\x00" + _graphe(image, taille=8),
        "graphe_polices_trop": b"\x00" + _graphe(image, nb_polices=0x7FFFFFFF),
        "graphe_coupe": b"\x00" + complet[:-9],
        "palette": b"\x02" + _palette(),
        "palette_absente": b"\x02" + _palette(False),
        "palette_bloc_long": b"\x02" + _palette(bloc=60),
    }
