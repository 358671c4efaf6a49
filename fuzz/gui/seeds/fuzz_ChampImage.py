"""Seeds of fuzz_ChampImage: the image control's own record (version,
handles-click flag, source x, y, width, height, the image name as a stored
string, the image style record (version 12 and its 84 bytes), from version 2
the initial animation, from 3 the mouse priority, from 5 the sized block:
its size, the animation type and, when that is not 0, an empty
animation-parameter block; from 6 the nine-image flag, from 7 reserved value
A; little-endian), written here independently of the C++ writer. Versions 8
and later (the automatic scroll bars and their scroll-bar style record, the
reserved items, the orientation, background-load, indent and editable
flags) are the fixture writer's records of gui/controles/tests/images.yaml,
the scroll-bar style record taken from there, plus versions 9 to 13 and a
version-14 record whose block holds a later writer's bytes."""
import os
import struct
import sys

_ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_ICI, "..", "..", "..", "host", "fixtures"))
import kvfixture  # noqa: E402

import make_corpus
from make_corpus import u32

chaine = make_corpus.stored_string


def style_image(mode=1):
    # version 12, mode, transparency, state counts 1 x 1, frame, rotation,
    # rotation centre, flips, colour and padding, scales 1.0, repetitions,
    # duration 10, cyclic, reverse
    corps = (u32(mode) + u32(0) + u32(1) + u32(1) + u32(0) + u32(0) + u32(0) + u32(0) + u32(0) + u32(0)
             + u32(0xFF00FF) + u32(0) + struct.pack("<dd", 1.0, 1.0) + u32(0) + u32(0) + u32(10) + u32(1)
             + u32(0))
    assert len(corps) == 84
    return u32(12) + corps


def enregistrement(version, type_anim=1, taille=None, extra=b"", mode=5, source=(3, 4, 50, 60)):
    r = u32(version) + u32(1) + b"".join(u32(v) for v in source) + chaine("photo.png") + style_image(mode)
    if version >= 2:
        r += u32(1)
    if version >= 3:
        r += u32(0)
    if version >= 5:
        corps = u32(type_anim)
        if type_anim != 0:
            corps += u32(0) + u32(4)
        if version >= 6:
            corps += u32(0)
        if version >= 7:
            corps += u32(77)
        corps += extra
        r += u32(4 + len(corps) if taille is None else taille) + corps
    return r


def seeds():
    s = {
        "version1": enregistrement(1),
        "version2": enregistrement(2),
        "version3": enregistrement(3),
        "version4": enregistrement(4),
        "version5": enregistrement(5),
        "version6": enregistrement(6),
        "version7": enregistrement(7, mode=6),
        "type_animation_0": enregistrement(7, type_anim=0),
        "bloc_plus_grand": enregistrement(7, extra=u32(0x11111111) * 3),
        "bloc_trop_long": enregistrement(7, taille=4000),
        "version0": enregistrement(0),
        "version106": enregistrement(106),
        "coupe": enregistrement(7)[:40],
    }
    import yaml
    chemin = os.path.join(_ICI, "..", "..", "..", "gui", "controles", "tests", "images.yaml")
    with open(chemin, encoding="utf-8") as fd:
        d = yaml.safe_load(fd)
    ascenseur = None
    for r in d.get("images", []) or []:
        s["fixture_" + r["file"]] = kvfixture.image_seule(dict(r))
        ascenseur = ascenseur or r.get("scroll_bar")
    for version in (9, 10, 11, 12, 13):
        s["version%d" % version] = kvfixture.image_seule(
            {"version": version, "auto_scroll": 1, "exif": 1, "indent": 3, "scroll_bar": ascenseur})
    s["version14_decor_absent"] = kvfixture.image_seule({"scroll_bar": ascenseur, "animation_type": 0,
                                                         "extra": "11111111 22222222"})
    return {k + ".kvim": v for k, v in s.items()}
