"""Writes drawn pictures into the module's resources: each picture as
<prefix><number>.png (for review) and all of them, as PNG bytes, into an
include file of the resource list (raw files of type "BIN"). Shared by the
picture scripts of this folder."""
import io
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def ecrit_pictos(pictos, prefixe_png, nom_tableau, macro, fichier_inc, entete):
    """pictos: (number, drawing function) pairs; entete: the include file's
    first comment lines."""
    lignes = list(entete) + [""]
    entrees = []
    for numero, dessin in pictos:
        im = dessin()
        im.save(os.path.join(HERE, "%s%d.png" % (prefixe_png, numero)))
        tampon = io.BytesIO()
        im.save(tampon, format="PNG", optimize=True)
        octets = tampon.getvalue()
        lignes.append("static const unsigned char %s%d[%d] = {%s};" % (
            nom_tableau, numero, len(octets), ",".join("0x%02X" % o for o in octets)))
        entrees.append("    {nTYPE_RESSOURCE_BIN, L\"%d\", %s%d, sizeof(%s%d)}," % (
            numero, nom_tableau, numero, nom_tableau, numero))
    lignes.append("#define %s \\" % macro)
    lignes.append(" \\\n".join(entrees))
    with open(os.path.join(HERE, fichier_inc), "w", encoding="ascii") as fd:
        fd.write("\n".join(lignes) + "\n")
