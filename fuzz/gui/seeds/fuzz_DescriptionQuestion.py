"""Seeds of fuzz_DescriptionQuestion: a configuration byte (bits 0-1 the
reader: 0 a question description, 1 a button, 2 a keyed list, 3 the whole
option set of automatic features; bit 2 the rest as packed content), then the
record. The question records come from the fixture writer of the GUI tests
(host/fixtures/kvfixture.py), the packed ones from the LZW encoder of the
base library's tests."""
import importlib.util
import os
import struct
import sys

ICI = os.path.dirname(os.path.abspath(__file__))
_chargeur = importlib.util.spec_from_file_location(
    "kvfixture", os.path.join(ICI, "..", "..", "..", "host", "fixtures", "kvfixture.py"))
kv = importlib.util.module_from_spec(_chargeur)
_chargeur.loader.exec_module(kv)
sys.path.insert(0, os.path.join(ICI, "..", "..", "..", "base", "compress", "tests", "data"))
import lzw_ref  # noqa: E402


def une(ecrit, *args):
    f = kv.Flux()
    ecrit(f, *args)
    return bytes(f.b)


COMPLETE = {"identifier": 0x10, "message": "Enregistrer ?", "kind": 1, "image": "q.png", "cancel": 1,
            "default": 0, "version": 2,
            "buttons": [{"caption": "Oui", "value": 6}, {"caption": "Non", "value": 7, "extra": "0102"}],
            "input_type": 2, "input_description": "0A0B0C"}


def seeds():
    desc = une(kv.question, COMPLETE)
    liste = kv.questions([COMPLETE, dict(COMPLETE, identifier=0x11, version=0, reader=0, buttons=[]),
                          dict(COMPLETE, message="dup")])
    return {
        "description": b"\x00" + desc,
        "description_v0": b"\x00" + une(kv.question, dict(COMPLETE, version=0, reader=0)),
        "description_size_zero": b"\x00" + une(kv.question, dict(COMPLETE, version=1, input_description="")),
        "description_count_past": b"\x00" + une(kv.question, dict(COMPLETE, button_count=0x7FFFFFFF)),
        "description_size_past": b"\x00" + une(kv.question, dict(COMPLETE, input_size=0xFFFFFF00)),
        "description_newer_reader": b"\x00" + une(kv.question, dict(COMPLETE, reader=2)),
        "description_truncated": b"\x00" + desc[:40],
        "button": b"\x01" + une(kv.bouton_question, {"caption": "OK", "text2": "t", "value": 1, "extra": "FF"}),
        "list": b"\x02" + liste,
        "list_truncated": b"\x02" + liste[:len(liste) // 2],
        "list_packed": b"\x06" + lzw_ref.pack(liste)[0],
        "bits": b"\x03" + bytes([3, 0, 70, 127]),
        "bits_200": b"\x03" + bytes([2, 200, 5]),
        "bits_short": b"\x03" + bytes([4, 1]),
        "bits_empty": b"\x03\x00",
        "header_short": b"\x00" + struct.pack("<III", 16, 8, 0) + b"\0" * 4,
    }
