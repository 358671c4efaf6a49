#!/usr/bin/python3
"""Writes barcodes/matrix/detail/PDF417Bits.inc, the PDF417 codeword
patterns: for each of the three clusters used by the rows 0, 1 and 2 modulo 3
and each codeword value 0 to 928, the 17 modules of its bar/space pattern
(first module in bit 16, 1 for a bar).

The codewords of many sample texts are computed here as the PDF417 symbology
computes them (upper-case letters and spaces in text compaction, alpha
sub-mode, pairs 30 x first + second; the length descriptor; pads 900; the
Reed-Solomon code over GF(929) with the roots 3^1 to 3^k; the row
indicators), zint draws the same texts at the same size and level
(`zint -b PDF417 --rows --cols --secure --dump`), and every 17-module
pattern of a row is kept as the pattern of its codeword in the row's cluster.
A value seen with two patterns, or two values with one pattern, stops the
script: the codewords computed here would then differ from zint's.

Run from the repository root: /usr/bin/python3 tools/gen_pdf417_bits.py
"""
import random
import subprocess

SORTIE = "barcodes/matrix/detail/PDF417Bits.inc"


def generateur(k):
    """Coefficients a[0..k-1] (lowest degree first) of the monic polynomial
    (x - 3)(x - 3^2)...(x - 3^k) over GF(929)."""
    g = [1]
    r = 1
    for _ in range(k):
        r = r * 3 % 929
        h = [0] * (len(g) + 1)
        for i, c in enumerate(g):
            h[i + 1] = (h[i + 1] + c) % 929
            h[i] = (h[i] - r * c) % 929
        g = h
    return g[:k]


def correction(donnees, niveau):
    k = 2 << niveau
    a = generateur(k)
    e = [0] * k
    for d in donnees:
        t1 = (d + e[k - 1]) % 929
        for j in range(k - 1, 0, -1):
            e[j] = (e[j - 1] + 929 - t1 * a[j] % 929) % 929
        e[0] = (929 - t1 * a[0] % 929) % 929
    return [(929 - x) % 929 for x in reversed(e)]


def mots(texte, lignes, colonnes, niveau):
    valeurs = [26 if c == " " else ord(c) - 65 for c in texte]
    if len(valeurs) % 2:
        valeurs.append(29)
    donnees = [30 * valeurs[i] + valeurs[i + 1] for i in range(0, len(valeurs), 2)]
    k = 2 << niveau
    capacite = lignes * colonnes
    pad = capacite - k - 1 - len(donnees)
    assert pad >= 0
    flux = [1 + len(donnees) + pad] + donnees + [900] * pad
    return flux + correction(flux, niveau)


def indicateurs(r, lignes, colonnes, niveau):
    g = 30 * (r // 3)
    a = g + (lignes - 1) // 3
    b = g + 3 * niveau + (lignes - 1) % 3
    c = g + colonnes - 1
    return [(a, c), (b, a), (c, b)][r % 3]


def zint(texte, lignes, colonnes, niveau):
    sortie = subprocess.run(
        ["zint", "-b", "PDF417", "--rows=%d" % lignes, "--cols=%d" % colonnes, "--secure=%d" % niveau, "--dump",
         "-d", texte], capture_output=True, text=True, check=True).stdout
    rangs = []
    for ligne in sortie.split("\n"):
        if not ligne.strip():
            continue
        bits = "".join(format(int(h, 16), "04b") for h in "".join(ligne.split()))
        rangs.append(bits)
    return rangs


def main():
    table = [dict() for _ in range(3)]
    motifs = [dict() for _ in range(3)]
    alea = random.Random(417)

    def retient(grappe, valeur, motif):
        if table[grappe].setdefault(valeur, motif) != motif:
            raise SystemExit("cluster %d value %d seen with two patterns" % (grappe, valeur))
        if motifs[grappe].setdefault(motif, valeur) != valeur:
            raise SystemExit("cluster %d pattern %x holds two values" % (grappe, motif))

    essai = 0
    while any(len(t) < 929 for t in table):
        essai += 1
        if essai > 400:
            raise SystemExit("not every codeword seen: %s" % [929 - len(t) for t in table])
        # Mostly level 8 (512 correction codewords spread over 0 to 928),
        # with texts long enough to walk the pairs of letters.
        niveau = 8 if essai % 4 else alea.randrange(0, 8)
        colonnes = alea.randrange(1, 31)
        k = 2 << niveau
        n = alea.randrange(2, 120)
        texte = "".join(alea.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ ") for _ in range(n))
        texte = texte.strip() or "A"
        besoin = k + 1 + (len(texte) + 1) // 2
        lignes = max(3, -(-besoin // colonnes))
        if lignes > 90 or lignes * colonnes > 928:
            continue
        flux = mots(texte, lignes, colonnes, niveau)
        rangs = zint(texte, lignes, colonnes, niveau)
        # zint keeps the size asked for when the codewords fit it exactly as here.
        largeur = 17 * (colonnes + 4) + 1
        if len(rangs) != lignes or any(len(b) != (largeur + 3) // 4 * 4 for b in rangs):
            continue
        for r, bits in enumerate(rangs):
            gauche, droite = indicateurs(r, lignes, colonnes, niveau)
            rang = [gauche] + flux[r * colonnes:(r + 1) * colonnes] + [droite]
            for i, v in enumerate(rang):
                motif = int(bits[17 * (i + 1):17 * (i + 2)], 2)
                retient(r % 3, v, motif)
            assert int(bits[0:17], 2) == 0x1FEA8
            assert int(bits[17 * (colonnes + 3):17 * (colonnes + 4) + 1], 2) == 0x1FD14 * 2 + 1
    with open(SORTIE, "w") as f:
        f.write("// The 17-module pattern of every PDF417 codeword value in the clusters of\n")
        f.write("// the rows 0, 1 and 2 modulo 3 (first module in bit 16, 1 for a bar).\n")
        f.write("// Written by tools/gen_pdf417_bits.py.\n")
        for g in range(3):
            for v in range(0, 929, 8):
                f.write(" ".join("0x%05X," % table[g][x] for x in range(v, min(v + 8, 929))) + "\n")
    print("%d samples" % essai)


if __name__ == "__main__":
    main()
