"""Seeds of fuzz_LecteursGPU: a selector byte (even: the web session record,
odd: the element list), then the record's bytes as the groupware writes
them: begin marks are 32-bit lengths that count themselves, integers are
32-bit little-endian, texts are the buffer's stored strings."""

import struct

import make_corpus
from make_corpus import u32


def _section(corps):
    return struct.pack("<I", len(corps) + 4) + corps


def _texte(t):
    return make_corpus.stored_string(t)


def _session(version, connecte=1, avec_cnx=True):
    corps = u32(version) + _texte("/compta/factures") + _texte("L\u00e9a")
    corps += u32(0) + u32(connecte) + u32(0)
    if version >= 1:
        corps += _texte("")
    if version >= 2:
        corps += u32(12)
    if version >= 3:
        corps += u32(0)
    if version >= 4:
        corps += u32(1)
    if version >= 5 and avec_cnx:
        cnx = u32(0) + u32(1)
        for t in ("_GPU_Connexion_1", "admin", "cnx", "db:4900", "Compta", "KorvanClientServeurNQ"):
            cnx += _texte(t)
        cnx += u32(3) + _texte("CRYPTAGE = RAPIDE") + u32(0) + u32(0)
        corps += _section(cnx)
    return _section(corps)


def _liste(textes):
    corps = u32(0) + u32(len(textes))
    for t in textes:
        corps += _section(_texte(t))
    return _section(corps)


def seeds():
    session5 = _session(5)
    return {
        "session_v5": b"\x00" + session5,
        "session_v4": b"\x00" + _session(4),
        "session_v1": b"\x00" + _session(1),
        "session_v0": b"\x00" + _session(0, connecte=0),
        "session_coupee": b"\x00" + session5[: len(session5) // 2],
        "session_v6": b"\x00" + session5[:4] + u32(6) + session5[8:],
        "liste_vide": b"\x01" + _liste([]),
        "liste_trois": b"\x01" + _liste(["FEN_Client.SAI_Nom", "", "PAGE_Fiche.Adresse"]),
        "liste_compte_absurde": b"\x01" + _section(u32(0) + u32(0x7FFFFFFF)),
    }
