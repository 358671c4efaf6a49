"""Seeds of fuzz_VoletlDuChamp: a configuration byte (bit 0: the body is
packed), the main plane the control base would have read (32-bit), then the
body: the pane record (a 32-bit count and that many 32-bit pane indices)
followed by the plane record (for a main plane other than 0: a 32-bit count
and that many 32-bit planes). Counts past the data and negative counts are
among them. The packed one comes from the LZW encoder of the base library's
tests."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "base", "compress", "tests", "data"))
import lzw_ref  # noqa: E402


def _mots(*l):
    return b"".join(struct.pack("<i", n) for n in l)


def seeds():
    corps = _mots(2, 0, 2, 3, 2, 7, 5)
    return {
        "volets_0_2_plans_2_7_5": b"\0" + _mots(2) + corps,
        "sans_volet_tous_plans": b"\0" + _mots(0) + _mots(0),
        "un_volet_plan_seul": b"\0" + _mots(3) + _mots(1, 1, 0),
        "nombre_volets_trop_grand": b"\0" + _mots(1) + _mots(0x40000000, 1, 2),
        "nombre_plans_trop_grand": b"\0" + _mots(4) + _mots(0, 0x7FFFFFFF, 5),
        "nombre_volets_negatif": b"\0" + _mots(5) + _mots(-3, 2, 6, 6),
        "volets_plans_packed": b"\1" + _mots(2) + lzw_ref.pack(corps)[0],
    }
