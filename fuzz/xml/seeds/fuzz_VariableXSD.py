"""Seeds of fuzz_VariableXSD: a serialised schema-typed variable (format 2:
the main header 12, 1, 1, then a section of its length, the byte count and
the node's XML text; format 1: the XML text alone)."""
import struct


def format2(body, entete=(12, 1, 1), extra=b""):
    return struct.pack("<3I", *entete) + extra + struct.pack("<2I", 8 + len(body), len(body)) + body


def seeds():
    commande = (b"<v:commande xmlns:v='urn:v' id='7'><v:client>C</v:client>"
                b"<v:ligne>1</v:ligne><v:ligne>2</v:ligne></v:commande>")
    return {
        "commande": format2(commande),
        "vide": format2(b""),
        "entete_long": format2(b"<a b=''/>", (16, 2, 1), b"\xff\xff\xff\xff"),
        "compte_trop_grand": struct.pack("<5I", 12, 1, 1, 12, 64) + b"abcd",
        "texte": b"<r><a>t</a><a>u</a><b x='1'/></r>",
    }
