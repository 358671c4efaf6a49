"""Seeds of fuzz_DecoupeIndice: item names with and without an element
index, as 16-bit little-endian characters: accepted ones, and the refused
shapes (no digits, a sign, an unclosed or stray bracket, text after the
bracket, a number past 32 bits, an empty name)."""


def _w(texte):
    return texte.encode("utf-16-le", "surrogatepass")


def seeds():
    noms = {
        "simple": "PRICE",
        "indice": "PRICE[2]",
        "zero": "PRICE[0]",
        "max32": "PRICE[2147483647]",
        "plus32": "PRICE[2147483648]",
        "enorme": "PRICE[99999999999]",
        "vide": "PRICE[]",
        "lettre": "PRICE[x]",
        "signe": "PRICE[-1]",
        "ouvert": "PRICE[",
        "ferme": "PRICE]",
        "sans-nom": "[2]",
        "suite": "PRICE[1]x",
        "double": "PRICE[1][2]",
        "crochet-nom": "PRI]CE[2]",
        "accent": "Pr\u00e9nom[3]",
        "blanc": "PRICE[ 2]",
    }
    return {nom: _w(texte) for nom, texte in noms.items()}
