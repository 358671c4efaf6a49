"""Seeds of fuzz_LecteursRPL: a selector byte (value modulo 8), then
0: a serialised error written here independently of the C++ writer: a
   plain one, one with error ids, info entries of each form (a string,
   32-bit, 64-bit type 12, type 37 without value, an empty section) and a
   tree of sub-errors; header versions 2/1 (read) and 1/2 (refused); an
   absurd count;
1: INI texts with LF, CR LF and CR line ends, comments, repeated sections
   and keys, values holding "=";
2: replication files: a 32-bit header length, a header of (64-bit offset,
   32-bit length) pairs, then the blocks they address; a block ending at the
   end of the file, one beyond it, a header longer than the file;
3: journals (".rpa") of the data files CLIENT and LIGNE the harness's
   engine knows, in the layout of the journal writer: full, failed and
   deleted images, an empty data file, a version-1 journal, images longer
   than their block, a negative journal number (selector 11: read with a
   password, the journal's check then differs);
4: synchronisation files (".syn"): one section with key images, another
   subscriber's number, a part whose images run beyond the file;
5: image blocks for the splitter (5 full images, 13 short ones);
6, 7: replica files (".rpm", ".rpl") in the order the replica writer
   writes their keys; a count above the sections, a negative count, a
   wrong kind, an absurd count."""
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


# Journals, synchronisation files, record images
def entete(version, lecteur):
    return u32(12) + u32(version) + u32(lecteur)


def description(nom, rubriques, guid=True, indice=0, version=4):
    """A data-file description: rubriques is a list of (name, type, size, flags, dimension)."""
    b = chaine(nom) + (b"0123456789ABCDEF" if guid else b"") + u32(indice) + u32(0) + chaine("")
    b += struct.pack("<qqI", 0, 0, len(rubriques))
    for (n, t, taille, flags, dim) in rubriques:
        b += chaine(n) + u32(t) + u32(taille) + u32(flags) + u32(dim)
    if version >= 2:
        b += section(u32(1) + u32(0) + u32(3))
    if version >= 4:
        b += struct.pack("<Q", 0)
    return entete(version, min(version, 3)) + section(b)


CLIENT = [("IDCLIENT", 5, 4, 1, 1), ("NOM", 2, 50, 0, 1), ("NOTES", 4, 3, 8, 3), ("PHOTO", 12, 0, 0, 1)]
LIGNE = [("IDLIGNE", 1, 8, 1, 1), ("CLIENT", 5, 4, 0, 1)]


def image(date, genre, corps):
    return struct.pack("<iBI", date, genre, 9 + len(corps)) + corps


def court(corps):
    return u32(4 + len(corps)) + corps


def journal(parts, numero=5, version=2):
    """parts: list of (name, items, index, full images, short failed, short deleted)."""
    def construit(offsets):
        b = u32(7) + u32(1) + u32(numero) + u32(1000) + u32(numero - 1) + u32(900)
        if version >= 3:
            b += u32(1)
        b += u32(len(parts))
        for (nom, rub, indice, complets, echecs, supprimes), off in zip(parts, offsets):
            total = sum(len(x) for x in complets + echecs + supprimes)
            corps = description(nom, rub, guid=False, indice=indice)
            corps += u32(len(complets)) + u32(len(echecs)) + u32(len(supprimes)) + u32(total) + struct.pack("<q", off)
            b += entete(1, 1) + section(corps)
        return entete(version, version) + section(b)
    provisoire = construit([0] * len(parts))
    position = 4 + len(provisoire)
    offsets, blocs = [], b""
    for (_, _, _, complets, echecs, supprimes) in parts:
        offsets.append(position)
        bloc = b"".join(complets + echecs + supprimes)
        blocs += bloc
        position += len(bloc)
    final = construit(offsets)
    return u32(len(final)) + final + blocs


def synchro(images, abonne=7, attendu=None):
    def construit(offset, total):
        b = u32(abonne) + u32(0) + u32(2)
        b += description("CLIENT", [CLIENT[0]]) + description("LIGNE", [LIGNE[0]], indice=1)
        b += u32(0) + u32(123) + u32(2) + u32(1)
        parts = entete(3, 2) + section(u32(len(images)) + u32(0) + u32(total) + struct.pack("<q", offset) + u32(0))
        parts += entete(3, 2) + section(u32(0) + u32(0) + u32(0) + struct.pack("<q", 0) + u32(0))
        b += entete(2, 2) + section(u32(1) + u32(100) + u32(2) + parts)
        return entete(2, 2) + section(b)
    bloc = b"".join(images)
    provisoire = construit(0, 0)
    final = construit(4 + len(provisoire) if images else 0, len(bloc))
    return u32(len(final)) + final + bloc


def seeds_fichiers_rpl():
    cle = lambda n: b"\x01" + struct.pack("<HIHHI", 0x8001, 8, 4, 8, n)
    a, b_ = image(10, 0x13, cle(1) + b"\x00" + struct.pack("<HIHH", 0x8001, 4, 4, 0)), image(11, 0x14, cle(2))
    r = {}
    r["journal_simple"] = b"\x03" + journal([("CLIENT", CLIENT, 0, [a, b_], [court(cle(3))], [court(cle(4))]),
                                              ("LIGNE", LIGNE, 1, [], [], [])])
    r["journal_v1"] = b"\x03" + journal([("LIGNE", LIGNE, 1, [image(1, 0x13, cle(9))], [], [])], version=2)
    r["journal_entete_v1"] = b"\x03" + journal([("CLIENT", CLIENT, 0, [a], [], [])], version=1)
    r["journal_modif_auto"] = b"\x03" + journal([("CLIENT", CLIENT, 0, [a], [], [])], version=3)
    r["journal_mot_de_passe"] = b"\x0b" + journal([("LIGNE", LIGNE, 1, [image(1, 0x13, cle(9))], [], [])])
    long_ = bytearray(journal([("LIGNE", LIGNE, 1, [image(1, 0x13, cle(9))], [], [])]))
    struct.pack_into("<I", long_, len(long_) - 9 - len(cle(9)) + 5, 200)
    r["journal_image_trop_longue"] = b"\x03" + bytes(long_)
    negatif = bytearray(journal([("LIGNE", LIGNE, 1, [], [], [])]))
    struct.pack_into("<i", negatif, 4 + 12 + 4 + 8, -1)
    r["journal_numero_negatif"] = b"\x03" + bytes(negatif)
    r["synchro_simple"] = b"\x04" + synchro([image(10, 0x11, cle(1)), image(11, 0x12, cle(2))])
    r["synchro_vide"] = b"\x04" + synchro([])
    r["synchro_coupee"] = b"\x04" + synchro([image(10, 0x11, cle(1))])[:-3]
    r["decoupe_complets"] = b"\x05\x02" + a + b_
    r["decoupe_courts"] = b"\x0d\x02" + court(cle(3)) + court(cle(4))
    return r

# Replica files
MAIN_RPL = "[MAIN]\nDescription = Description de replica Korvan / Korvan replica description\nVersion = 7000\n"


def seeds_replicas():
    ra = ("[RA_1]\nID = 4711\nIDUser = nomade\nIDAUTOMin = 1000000000\nIDAUTOMax = 2000000000\n"
          "FICHIERSYNCHRO = s.syn\nFICHIERS = Client<TAB>.<RC>Commande<TAB>.\n")
    textes = {
        "replica_maitre": (6, MAIN_RPL + "RPLType = 1\nID = 1\nSYNCHROHETEROGENE = 1\nRACount = 1\n" + ra),
        "replica_maitre_compte_haut": (6, MAIN_RPL + "RPLType = 1\nID = 1\nRACount = 3\n" + ra),
        "replica_maitre_compte_negatif": (6, MAIN_RPL + "RPLType = 1\nRACount = -4\n"),
        "replica_maitre_compte_absurde": (6, MAIN_RPL + "RPLType = 1\nRACount = 2147483647\n"),
        "replica_maitre_mauvais_type": (6, MAIN_RPL + "RPLType = 2\n"),
        "replica_abonne": (7, MAIN_RPL + "RPLType = 2\nID = 4711\nSYNCHROHETEROGENE = 1\n[RAData]\n"
                              "IDAUTOMin = 10\nIDAUTOMax = 20\nLastSyncTimeRA2RM_ID = 0\n"
                              "LastSyncTimeRM2RA_ID = 0\nLastSyncTimeRA2RM_Time = 0\n"
                              "LastSyncTimeRM2RA_Time = 0\nIDUser = nomade\nFICHIERSYNCHRO = \n"
                              "FICHIERS = Client<TAB>.\nNumDernierRplTransportable = 0\n"),
    }
    return {k: bytes([sel]) + v.encode("cp1252") for k, (sel, v) in textes.items()}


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
    r.update(seeds_fichiers_rpl())
    r.update(seeds_replicas())
    return r
