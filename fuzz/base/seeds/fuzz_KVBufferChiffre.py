"""Seeds of fuzz_KVBufferChiffre: byte 0 chooses the form (bits 0-1: 0 a
coded image, 1 a packed block the target ciphers first, 2 plain content),
bit 2 the pack method (1 or 2), bit 3 a password instead of the default
phrase, bits 4-7 the first coded byte; the rest is the input."""
import os
import re

import make_corpus

HERE = os.path.dirname(os.path.abspath(__file__))


def image_defaut():
    """The coded image the tests hold: written ciphered and packed with the
    default phrase (base/testing/TamponChiffreDefaut.h)."""
    with open(os.path.join(HERE, "..", "..", "..", "base", "testing", "TamponChiffreDefaut.h"), encoding="utf-8") as f:
        texte = f.read()
    return bytes.fromhex(re.search(r'ImageHex =\s*"([0-9a-f]+)"', texte).group(1))


def seeds():
    image = image_defaut()
    bloc = make_corpus.lzw(make_corpus.repetitive(600))
    return {
        "image_defaut": b"\x00" + image,
        "image_autre_mot_de_passe": b"\x08" + image,
        "image_tronquee": b"\x00" + image[: len(image) // 2],
        "image_abimee": b"\x00" + image[:5] + bytes([image[5] ^ 0x40]) + image[6:],
        "bloc_chiffre_ici": b"\x01" + bloc,
        "bloc_chiffre_ici_methode2": b"\x05" + bloc,
        "bloc_apres_entete": b"\x41" + b"KVB\x01" + bloc,
        "bloc_aleatoire": b"\x01" + make_corpus.lzw(make_corpus.pseudo_random(300, 7)),
        "clair": b"\x02" + make_corpus.repetitive(500),
        "clair_mot_de_passe_entete": b"\x3a" + make_corpus.pseudo_random(200, 3),
        "clair_vide": b"\x02",
        "un_octet": b"\x02x",
    }
