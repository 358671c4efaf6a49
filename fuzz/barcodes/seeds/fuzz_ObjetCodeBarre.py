"""Seeds of fuzz_ObjetCodeBarre: symbols as applications make them (type,
options, rectangle in steps of 4 px, rows, columns, correction level, ratio
in tenths, then the text in UTF-16LE): product codes with their check
digits, Code 128 and 39 texts, EAN 128 with application identifiers, QR
Code, Data Matrix, PDF417, Aztec and MaxiCode payloads, an accented text,
a refused character and a symbol without a rectangle."""
import struct


def symbole(type_, texte, options=0, largeur=60, hauteur=20, lignes=0, colonnes=0, niveau=0, ratio=0):
    return (bytes([type_ - 1]) + struct.pack("<I", options) +
            bytes([largeur, hauteur, lignes, colonnes, niveau & 0xFF, ratio]) + texte.encode("utf-16-le"))


def seeds():
    return {
        "ean13": symbole(3, "400638133393"),
        "ean8": symbole(4, "9638507"),
        "upca": symbole(1, "03600029145"),
        "upce": symbole(2, "0425261"),
        "code128": symbole(5, "Commande n° 4711", options=1),
        "code39": symbole(6, "CODE-39 $/+%", ratio=25),
        "code93": symbole(10, "TEST93"),
        "inter2of5": symbole(15, "12345670"),
        "codabar": symbole(17, "A40156B"),
        "ean128": symbole(20, "<FNC1>0109501101530003<FNC1>17250101"),
        "datamatrix": symbole(21, "https://exemple.fr/produit?id=42", lignes=24, colonnes=24),
        "pdf417": symbole(22, "PDF417 à plusieurs lignes\nété", niveau=2, lignes=10, colonnes=4),
        "qrcode": symbole(23, "WIFI:S:Maison;T:WPA;P:clé;;", niveau=1, largeur=40, hauteur=40),
        "maxicode": symbole(24, "[)>\x1e01\x1d96123450000\x1d250\x1d001", largeur=40, hauteur=40),
        "aztec": symbole(25, "Billet 2027-01-02 Paris -> Lyon", niveau=23),
        "refuse": symbole(3, "12A456789012"),
        "sans_rectangle": symbole(5, "abc", largeur=0, hauteur=0),
        "vide": symbole(23, ""),
    }
