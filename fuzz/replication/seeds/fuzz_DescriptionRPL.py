"""Seeds of fuzz_DescriptionRPL: a first byte choosing the reader (0 a
description buffer, 1 a description file's image, 2 a downloadable
description, 3 a parameters file after its file header, 4 a tables list),
then the data. Descriptions of the versions read in clear (7, 2399) with
every list, empty lists, a cut one; the same inside a description file;
parameters files of versions 11 and 10; tables lists with three fields and
empty names. The descriptions are written by the python writer of the
replication tests, from the stored layout."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "replication", "universal", "tests"))
import ecrit_description as e  # noqa: E402

COMPLETE = {
    "tables": "Client\tClient\r\nCommande\tCde", "texte": "Ventes \u00e9t\u00e9", "sens": 2, "conflit": 1,
    "rep": "/srv/maitre", "params": [["Region", "code"], ["An", ""]],
    "cnx": [{"nom": "Centrale", "adresse": "10.0.0.1", "port": "4900", "user": "u", "pwd": "p",
             "base": "ventes", "cryptage": 3, "provider": "KorvanClientServeurNQ", "serveur": "10.0.0.1:4900"},
            {"nom": "Locale", "provider": "KorvanNQ7"}],
    "files": [{"nom": "Client", "sens": 1, "phys": "./data/client.fic", "pwd": "fp", "filtre": "R='<Region>'",
               "cnx": "centrale", "items": ["Photo", "Notes"]},
              {"nom": "Commande", "cnx": "Inconnue"}],
    "links": [["Client", "IDClient", "Commande", "IDClient"]],
}


def desc(version, **extra):
    d = dict(COMPLETE, version=version)
    d.update(extra)
    return e.description(d)


def seeds():
    complete = desc(2399)
    rpp = e.parametres({"valeurs": [["REGION", "Sud"], ["Autre", "x"], ["an", ""]]})[20:]
    return {
        "desc-2399": b"\x00" + complete,
        "desc-7": b"\x00" + desc(7),
        "desc-empty": b"\x00" + e.description({"version": 2399}),
        "desc-cut": b"\x00" + complete[:len(complete) // 2],
        "desc-lowest-2501": b"\x00" + desc(2399, lowest=2501),
        "ker-2399": b"\x01" + e.element_file([b"", complete], 0x140001),
        "ker-one-part": b"\x01" + e.element_file([complete], 0x140001),
        "kir-plain": b"\x02" + complete,
        "rpp-11": b"\x03" + rpp,
        "rpp-10": b"\x03" + e.parametres({"version": 10, "lowest": 10, "valeurs": [["Vide", "v"]]})[20:],
        "tables": b"\x04" + "Client\tCli\r\nCommande\tCde\tx\r\n\tSeul\r\nA\tx\r\na\ty".encode("utf-8"),
    }
