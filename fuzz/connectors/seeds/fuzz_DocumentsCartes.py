"""Seeds of fuzz_DocumentsCartes: a first byte (0: a Drive file-list answer;
1: a script of map parameter operations), then the input. Answers: files
with every member, a folder, titles with quotes and backslashes, members of
the wrong type, items with no readable member, no "items", items that are not objects, a truncated answer.
Scripts: each operation byte (its value modulo 16) then its operand: a text
ended by a zero byte, a 4-byte integer or an 8-byte real, little-endian."""

import struct


def reponse(texte):
    return b"\x00" + texte.encode("utf-8")


def script(*ops):
    return b"\x01" + b"".join(ops)


def texte(op, t):
    return bytes([op]) + t.encode("utf-8") + b"\x00"


def entier(op, n):
    return bytes([op]) + struct.pack("<i", n)


def reel(op, d):
    return bytes([op]) + struct.pack("<d", d)


FICHIER = ('{"kind":"drive#file","id":"f1","title":"Plan","mimeType":"application/pdf",'
           '"modifiedDate":"2024-03-31T01:30:00.000Z","labels":{"starred":true,"trashed":false},'
           '"downloadUrl":"http://127.0.0.1/download/f1"}')


def seeds():
    return {
        "liste": reponse('{"kind":"drive#fileList","items":[' + FICHIER + ',' + FICHIER + ']}'),
        "sans_membre_lisible": reponse('{"items":[{"x":[1]},{}]}'),
        "dossier": reponse('{"items":[{"id":"d1","title":"Rapports d\'\\u00e9t\\u00e9 \\\\ 2024",'
                           '"mimeType":"application/vnd.google-apps.folder"}]}'),
        "types_faux": reponse('{"items":[{"id":3,"title":null,"labels":{"starred":"true"},'
                              '"modifiedDate":"2024-13-40T99:00:00Z","downloadUrl":[1]}]}'),
        "sans_items": reponse('{"kind":"drive#fileList"}'),
        "items_scalaires": reponse('{"items":[1,"a",null,[{}]]}'),
        "tronque": reponse('{"items":[' + FICHIER[:60]),
        "carte": script(texte(0, "png8"), texte(1, "fr"), texte(2, "mid"), entier(3, 255), bytes([4]) + b"a",
                        reel(5, 1.5), bytes([7]), bytes([13]), texte(2, "tiny"), entier(3, 16711680),
                        bytes([7]), reel(6, -2.25), bytes([8]), bytes([8]), entier(9, 150), entier(10, 2),
                        bytes([11, 1])),
        "refus": script(texte(0, "PNG"), texte(2, "Small"), entier(3, 123), bytes([4]) + b"#"),
        "grand_chemin": script(*([bytes([8])] * 105)),
        "zone": script(reel(14, 0.5), reel(15, 10.0), reel(14, 1e300), reel(15, -1e300)),
        "deplacements": script(bytes([7, 13, 7, 8, 8, 12, 0, 1, 12, 1, 9])),
    }
