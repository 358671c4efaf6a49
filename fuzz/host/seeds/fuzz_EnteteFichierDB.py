"""Seeds of fuzz_EnteteFichierDB: the bytes at a data file's path, the
20-byte header (signature, size, kind) then the table's name line."""
import struct


def header(sig=0x0041545A, size=20, kind=0x70001):
    return struct.pack("<III", sig, size, kind) + b"\0" * 8


def seeds():
    return {
        "client": header() + b"f_client_fic\n",
        "journal": header() + b"f____trs_operation____trs\n",
        "accents": header() + "f_donn\u00e9es".encode() + b"\n",
        "sans_fin_de_ligne": header() + b"f_client",
        "autre_genre": header(kind=0x70002) + b"f_client\n",
        "autre_taille": header(size=24) + b"f_client\n",
        "utf8_invalide": header() + b"f_\xc3\x28\n",
        "controle": header() + b"f_\x01x\n",
        "court": b"ZTA\0",
    }
