"""Seeds of fuzz_LecteursRPL: a selector byte (value modulo 3), then
0: a serialised error written here independently of the C++ writer: a
   plain one, one with error ids, info entries of each form (a string,
   32-bit, 64-bit type 12, type 37 without value, an empty section) and a
   tree of sub-errors; header versions 2/1 (read) and 1/2 (refused); an
   absurd count;
1: INI texts with LF, CR LF and CR line ends, comments, repeated sections
   and keys, values holding "=";
2: replication files: a 32-bit header length, a header of (64-bit offset,
   32-bit length) pairs, then the blocks they address; a block ending at the
   end of the file, one beyond it, a header longer than the file."""
import struct

import make_corpus
from make_corpus import u32

chaine = make_corpus.stored_string


def section(corps):
    return u32(4 + len(corps)) + corps


def erreur(niveau=3, code=180034, ids=(), infos=(), sous=(), version=1, lecteur=1, nom_objet="", compte_ids=None):
    b = u32(12) + u32(version) + u32(lecteur)
    b += u32(niveau) + u32(code)
    for t in ("message", "debug", "HSynchroniseReplica", "KVRPL", "25.0.231.0"):
        b += chaine(t)
    b += struct.pack("<B", 1) + u32(0)
    b += u32(len(ids) if compte_ids is None else compte_ids) + b"".join(section(u32(i)) for i in ids)
    b += u32(len(infos)) + b"".join(section(i) for i in infos)
    b += u32(28) + chaine("systeme") + chaine("traitement") + struct.pack("<HH", 12, 0)
    b += u32(len(sous)) + b"".join(section(s) for s in sous)
    b += chaine(nom_objet) + chaine("") + u32(0)
    return b


def fichier(blocs, longueur=None, queue=b""):
    entete = b""
    position = 4 + 12 * len(blocs)
    donnees = b""
    for bloc in blocs:
        entete += struct.pack("<QI", position, len(bloc))
        position += len(bloc)
        donnees += bloc
    L = len(entete) if longueur is None else longueur
    return u32(L) + entete + donnees + queue


def seeds():
    infos = [u32(8) + chaine("/donnees/client.fic"), u32(15) + u32(-3), u32(12) + struct.pack("<q", 1 << 40),
             u32(37), b""]
    feuille = erreur(code=180069, nom_objet="feuille")
    r = {
        "erreur_vide": erreur(1, 0),
        "erreur_ids": erreur(ids=(180034, 180069)),
        "erreur_infos": erreur(infos=infos),
        "erreur_arbre": erreur(sous=(erreur(sous=(feuille,)), feuille), nom_objet="racine"),
        "erreur_v2": erreur(version=2, lecteur=1),
        "erreur_lecteur2": erreur(version=2, lecteur=2),
        "erreur_compte_absurde": erreur(ids=(1,), compte_ids=0xFFFFFFFF),
    }
    r = {k: b"\x00" + v for k, v in r.items()}
    textes = {
        "ini_lf": "[CONNECT_MASTER_RPL]\nServeur = maitre\nPort=4900\n; commentaire\n",
        "ini_crlf": "[RPL_1]\r\nMode=2\r\nChaine=a=b=c\r\n// autre\r\n[rpl_1]\r\nMode=3\r\n",
        "ini_cr": "k=perdue\r[s]\rCle=1\rcle=2\r   [ t ]\r\tsans egal\rX=XX\r",
    }
    for k, v in textes.items():
        r[k] = b"\x01" + v.encode("utf-8")
    r["ini_cp1252"] = b"\x01" + "[s]\r\nk=\u00e9t\u00e9\r\n".encode("cp1252")
    r["fichier_deux_blocs"] = b"\x02" + fichier([b"premier bloc", b"x" * 40])
    r["fichier_vide"] = b"\x02" + fichier([])
    r["fichier_entete_trop_long"] = b"\x02" + fichier([b"abc"], longueur=1000)
    dehors = bytearray(fichier([b"abcd"]))
    struct.pack_into("<I", dehors, 4 + 8, 5)  # one byte beyond the end
    r["fichier_bloc_dehors"] = b"\x02" + bytes(dehors)
    return r
