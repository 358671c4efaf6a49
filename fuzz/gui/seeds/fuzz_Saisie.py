"""Seeds of fuzz_Saisie: the edit control's own part as the fixture writer
writes it (host/fixtures/kvfixture.py, section `edit_controls`), after the
selector byte (0 read in mode 0, 2 read in mode 1: no name, no calendar blocks); the harness puts a valid
control-common record before it. The versions that change the part, a
currency manager with and without its tag, the calendar blocks, a real mask
text, the refusals and a cut record."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "host", "fixtures"))
import kvfixture  # noqa: E402


def seeds():
    p = kvfixture.saisie_seule
    complet = {"version": 646, "max_size": 20, "multiline": 1, "h_align": 2, "blank_if_zero": 0, "flags": 7,
               "password": 1, "auto_v": 1, "scroll_v": 1, "auto_end": 1, "mandatory": 1, "mask": 16,
               "null_if_empty": 1, "min": "a", "max": "z", "ellipsis": 16384, "keep_tab": 1, "history": 1,
               "spell": 1, "cond_v": 0, "cue": "indice", "unicode": 1, "auto_cue": 1, "option1": 3,
               "display_mask": "AFF", "keyboard_caption": "OK", "faa_bits": [3, 70], "delete_button": 2}
    v646 = p(complet)
    return {
        "saisie601": b"\0" + p({"version": 601, "max_size": 5, "flags": 1}),
        "saisie603": b"\0" + p({"version": 603, "scroll_v": 1}),
        "saisie605": b"\0" + p({"version": 605, "input_type": 1, "value_type": 13}),
        "saisie605_date": b"\0" + p({"version": 605, "input_type": 2, "mask": "JJ/MM/AAAA", "format": "AAAAMMJJ"}),
        "saisie614": b"\0" + p({"version": 614, "input_type": 1, "value_type": 8, "mask": "-999$ %"}),
        "saisie_euro": b"\0" + p({"version": 620, "input_type": 1, "value_type": 10, "mask": "9 999,99",
                                  "euro": {"display": 1, "memory": 2, "linked": "SAI_Autre", "decimals": 2,
                                           "tooltip_currency": 3}}),
        "saisie_euro_sans_tag": b"\0" + p({"version": 609, "input_type": 1, "euro": {"tag": 0}}),
        "saisie_reel": b"\0" + p({"version": 615, "input_type": 1, "mask": "999", "real_mask": "+9 999,99"}),
        "saisie630": b"\0" + p({"version": 630, "value_type": 18}),
        "saisie628": b"\0" + p({"version": 628, "calendar": 1,
                                "calendar_blocks": "00000000 0c000000 1122334455667788 00000000 04000000"}),
        "saisie628_copie": b"\2" + p({"version": 628, "calendar": 1}),
        "saisie646": b"\0" + v646,
        "saisie700": b"\0" + p({"version": 700, "option1": 5, "delete_button": 3, "extra": "0102030405060708"}),
        "saisie_regexp": b"\0" + p({"version": 646, "mask": "regexp:["}),
        "saisie_type6": b"\0" + p({"version": 646, "input_type": 6}),
        "saisie711": b"\0" + p({"version": 711}),
        "saisie_coupe": b"\0" + v646[:40],
    }
