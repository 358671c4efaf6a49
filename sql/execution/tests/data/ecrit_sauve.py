#!/usr/bin/env python3
"""Writes the plain layout of an older saved-query buffer, byte by byte.

ecrit_sauve.py <version 1|2> <out file> <options: none|one|both> <text> [name number]...

Layout: version word, checksum, content; all little-endian. Version 2 stores
strings as UTF-8 then a zero and its two options as one byte each; version 1
stores strings in code page 1252 then a zero and its options as 32-bit
words. The checksum is the 32-bit sum of the content's whole words plus each
trailing byte. Packing and ciphering from byte 4 on are left to the caller.
"""
import struct
import sys


def chaine(texte, version):
    return texte.encode("utf-8" if version == 2 else "cp1252") + b"\0"


def somme(contenu):
    total = 0
    entiers = len(contenu) // 4
    for i in range(entiers):
        total += struct.unpack_from("<I", contenu, 4 * i)[0]
    for octet in contenu[4 * entiers:]:
        total += octet
    return total & 0xFFFFFFFF


def main():
    version = int(sys.argv[1])
    sortie = sys.argv[2]
    options = sys.argv[3]
    texte = sys.argv[4]
    params = sys.argv[5:]
    contenu = bytearray(chaine(texte, version))
    contenu += struct.pack("<I", len(params) // 2)
    for i in range(0, len(params), 2):
        contenu += chaine(params[i], version)
        contenu += struct.pack("<I", int(params[i + 1]))
    valeurs = {"none": [], "one": [1], "both": [1, 1]}[options]
    for v in valeurs:
        contenu += bytes([v]) if version == 2 else struct.pack("<i", v)
    entete = struct.pack("<II", 0x00030000 + version, somme(bytes(contenu)))
    with open(sortie, "wb") as f:
        f.write(entete + bytes(contenu))


if __name__ == "__main__":
    main()
