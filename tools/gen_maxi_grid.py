#!/usr/bin/python3
"""Writes barcodes/maxicode/detail/MaxiGrid.inc, the MaxiCode module sequence:
for each of the 33 x 30 module positions, the number (1 to 864) of the data
bit placed there, or 0.

The codewords of many sample texts are computed here (upper-case texts in
modes 4, 5 and 6 and structured primaries in mode 2: compaction in code set A
without shifts, the primary and secondary Reed-Solomon codes over GF(64)),
zint draws the same texts (`zint -b MAXICODE --mode=M --dump`), and for each
module position the one bit number whose value matches the module in every
sample is kept.

Bit 3 of codeword 0 is 0 in every mode (2 to 6), so no sample can place it;
it goes to the one free position beside its codeword (see main).

Run from the repository root: /usr/bin/python3 tools/gen_maxi_grid.py
"""
import random
import subprocess

LIGNES, COLONNES = 33, 30

log = [0] * 64
alog = [0] * 63
p = 1
for v in range(63):
    alog[v] = p
    log[p] = v
    p <<= 1
    if p & 64:
        p ^= 0x43


def mul(a, b):
    if a == 0 or b == 0:
        return 0
    return alog[(log[a] + log[b]) % 63]


def rs(data, k):
    g = [1] + [0] * k
    for i in range(1, k + 1):
        g[i] = 1
        for j in range(i - 1, 0, -1):
            g[j] = mul(g[j], alog[i]) ^ g[j - 1]
        g[0] = mul(g[0], alog[i])
    res = [0] * k
    for d in data:
        m = res[k - 1] ^ d
        for j in range(k - 1, 0, -1):
            res[j] = res[j - 1] ^ mul(m, g[j])
        res[0] = mul(m, g[0])
    return res


def codewords(mode, primaire, secondaire):
    """Mode, the 10 primary codewords (mode 2) or None, the secondary characters (set A values)."""
    cw = [0] * 144
    car = list(secondaire) + [33] * (144 - len(secondaire))
    if primaire is not None:
        cw[0:10] = primaire
        debut = 0
    else:
        cw[0] = mode
        cw[1:10] = car[0:9]
        debut = 9
    n = 68 if mode == 5 else 84
    cw[20:20 + n] = car[debut:debut + n]
    r = rs(cw[0:10], 10)
    for j in range(10):
        cw[10 + j] = r[9 - j]
    k = 28 if mode == 5 else 20
    for moitie in (0, 1):
        donnees = cw[20 + moitie:20 + n:2]
        r = rs(donnees, k)
        for j in range(k):
            cw[20 + n + moitie + 2 * j] = r[k - 1 - j]
    return cw


def primaire_mode2(code_postal, pays, service):
    P, L = int(code_postal), len(code_postal)
    return [((P % 4) * 16) + 2, (P >> 2) & 63, (P >> 8) & 63, (P >> 14) & 63, (P >> 20) & 63,
            ((L << 4) & 63) | ((P >> 26) & 15), ((pays << 4) & 63) | ((L >> 2) & 15), (pays >> 2) & 63,
            ((service << 2) & 63) | ((pays >> 8) & 3), (service >> 4) & 63]


def grille_zint(arguments):
    sortie = subprocess.run(["zint", "-b", "MAXICODE", "--dump"] + arguments, capture_output=True, text=True,
                            check=True).stdout
    lignes = []
    for ligne in sortie.splitlines():
        bits = "".join(format(int(c, 16), "04b") for c in ligne.replace(" ", ""))
        lignes.append([int(b) for b in bits[:COLONNES]])
    assert len(lignes) == LIGNES, sortie
    return lignes


# Set A characters with values spread over 1 to 57; never nine digits in a row
# (zint and we would then compress them).
ALPHABET_A = "ABCDEFGHIJKLMNOPQRSTUVWXYZ #$%&()*+-0123456789"
VALEURS_A = {c: (ord(c) - 64 if c.isalpha() else 32 if c == " " else ord(c) if c.isdigit() else
                 {"#": 35, "$": 36, "%": 37, "&": 38, "(": 40, ")": 41, "*": 42, "+": 43, "-": 45}[c])
             for c in ALPHABET_A}


def texte_a(alea, n):
    texte = ""
    while len(texte) < n:
        c = alea.choice(ALPHABET_A)
        if c.isdigit() and texte[-8:].isdigit() and len(texte) >= 8:
            continue
        texte += c
    return texte


def echantillons(graine=36, nombre=160):
    alea = random.Random(graine)
    for i in range(nombre):
        if i % 4 == 3:
            code = str(alea.randrange(10 ** 8, 10 ** 9))
            pays, service = alea.randrange(1000), alea.randrange(1000)
            texte = texte_a(alea, alea.randrange(1 if i % 2 else 70, 85))
            arguments = ["--mode=2", "--primary=%s%03d%03d" % (code, pays, service), "-d", texte]
            cw = codewords(2, primaire_mode2(code, pays, service), [VALEURS_A[c] for c in texte])
        else:
            mode = (4, 5, 6)[i % 3]
            texte = texte_a(alea, alea.randrange(1 if i % 2 else 60, 78 if mode == 5 else 94))
            arguments = ["--mode=%d" % mode, "-d", texte]
            cw = codewords(mode, None, [VALEURS_A[c] for c in texte])
        yield cw, grille_zint(arguments)


def bit(cw, n):
    return (cw[(n - 1) // 6] >> (5 - (n - 1) % 6)) & 1


def main():
    donnees = list(echantillons())
    grille = [[0] * COLONNES for _ in range(LIGNES)]
    candidats_libres = []
    toujours_nuls = {n for n in range(1, 865) if not any(bit(cw, n) for cw, _ in donnees)}
    for r in range(LIGNES):
        for c in range(COLONNES):
            valeurs = [g[r][c] for _, g in donnees]
            trouves = [n for n in range(1, 865) if all(bit(cw, n) == v for (cw, _), v in zip(donnees, valeurs))]
            if not any(valeurs) and set(trouves) <= toujours_nuls:
                candidats_libres.append((r, c))
            elif len(trouves) == 1:
                grille[r][c] = trouves[0]
            elif len(trouves) > 1:
                raise SystemExit("position %d,%d: several bits %s" % (r, c, trouves))
    places = {n for ligne in grille for n in ligne if n}
    manquants = sorted(set(range(1, 865)) - places)
    # The bits no sample can place are those always 0: bit 3 of codeword 0
    # (number 3). Around the bull's-eye the light positions are the bull's-eye
    # area, the orientation triangles (the top-right one, (9,16) (9,17) (10,17),
    # is all light) and one free position, (10,18), beside bit 4 of the same
    # codeword at (10,16): bit 3 goes there.
    if manquants != [3] or grille[10][16] != 4 or (10, 18) not in candidats_libres:
        raise SystemExit("unexpected unplaced bits %s" % manquants)
    grille[10][18] = 3
    with open("barcodes/maxicode/detail/MaxiGrid.inc", "w") as f:
        f.write("// Written by tools/gen_maxi_grid.py: for each module position (row, column)\n")
        f.write("// the number of the data bit placed there, 0 for none.\n")
        for ligne in grille:
            f.write("    {" + ", ".join("%3d" % n for n in ligne) + "},\n")
    print("placed %d bits" % len({n for ligne in grille for n in ligne if n}))


if __name__ == "__main__":
    main()
