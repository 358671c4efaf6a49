"""Seeds of fuzz_Potar: the slider's own record (version, maximum, minimum,
vertical, ruler step, upper and lower ruler, the two frame records of
version 1, the background image name and state count, the thumb image name
and state count, the repetition delay and interval, the library thumb kind,
then from version 3 the extension length and the fields of versions 4 to 6;
little-endian), written here independently of the C++ writer. The first
byte 0 selects the plain buffer."""

import make_corpus
from make_corpus import u32

chaine = make_corpus.stored_string

# A frame record: style 2 (line), thickness 2, background 0x445566.
CADRE = bytes.fromhex("62020000 02000000 66554400 000000F1 000000F3 02000000 0C000000 00000000 01000000")


def enregistrement(version, maximum=100, minimum=0, vertical=0, pas=10, sup=1, inf=1, fond="", image="",
                   etats=2, genre=1, extension=None, suite=(0, 0, 1), plus=b""):
    r = u32(version) + b"".join(u32(n) for n in (maximum, minimum, vertical, pas, sup, inf))
    if version == 1:
        r += CADRE + CADRE
    r += chaine(fond) + u32(1) + chaine(image) + u32(etats) + u32(300) + u32(300) + u32(genre)
    if version >= 3:
        champs = b"".join(u32(n) for n in suite[:max(0, min(version, 6) - 3)]) + plus
        r += u32(4 + len(champs) if extension is None else extension) + champs
    return r


def seeds():
    s = {
        "version1": enregistrement(1, maximum=10, vertical=1),
        "version2": enregistrement(2, fond="fond.png", image="curseur.png", etats=1),
        "version3": enregistrement(3, minimum=-50, pas=5),
        "version6": enregistrement(6, genre=4, suite=(2, 1, 0)),
        "version7_plus": enregistrement(7, plus=b"\x01\x02\x03\x04"),
        "extension_courte": enregistrement(6, extension=8),
        "version104": u32(104),
        "version0": u32(0),
        "coupe": enregistrement(6)[:30],
        "bornes_croisees": enregistrement(6, maximum=-5, minimum=5),
    }
    return {k: b"\0" + v for k, v in s.items()}
