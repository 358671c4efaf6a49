"""Seeds of fuzz_UUEncode: unpadded Base64 texts (standard alphabet, no "=",
CR LF between lines) as the replication's synchronisation texts hold them,
made with python's base64 module, in both text forms (first byte: bit 0 for
16-bit characters, the upper bits the round trip's line length)."""
import base64


def texte(octets, groupes=19):
    """The unpadded text of the bytes, CR LF after every groupes groups."""
    t = base64.b64encode(octets).rstrip(b"=")
    lignes = [t[i:i + 4 * groupes] for i in range(0, len(t), 4 * groupes)]
    return b"\r\n".join(lignes)


def etroit(t, groupes=19):
    return bytes([(groupes << 1) & 0xFE]) + t


def large(t, groupes=19):
    return bytes([((groupes << 1) | 1) & 0xFF]) + "".join(chr(c) for c in t).encode("utf-16-le")


def seeds():
    journal = "Clé=Évaluation;Quantité=12;Note=été\n".encode("cp1252") * 6
    return {
        "vide": etroit(b""),
        "un_octet": etroit(texte(b"\x00")),
        "deux_octets": etroit(texte(b"\xff\xfe")),
        "journal": etroit(texte(journal)),
        "journal_large": large(texte(journal, 3), 3),
        "lignes_courtes": etroit(texte(bytes(range(256)), 1), 1),
        "etrangers": etroit(b"QUJD/=*\x80" + texte(b"abc")),
        "fin_de_ligne_dans_un_groupe": etroit(b"QU\r\nJD"),
        "caractere_seul": etroit(b"QUJDR"),
        "large_hors_ascii": large(b"QUJD") + "é€".encode("utf-16-le"),
    }
