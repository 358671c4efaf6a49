"""Seeds of fuzz_FormatType: display formats of the item types as the
catalogue builds them, their compressed forms, and texts around them, as
UTF-16 little-endian units."""


def seeds():
    textes = {
        "signe": "\u00b199 999,99",
        "entier": "9 999 999",
        "compresse": "#\u00b15,2",
        "compresse_moins": "#-12,3",
        "compresse_grand": "#99999999999,99999999999",
        "texte": "abc,9-",
        "vide": "",
    }
    return {nom: texte.encode("utf-16-le") for nom, texte in textes.items()}
