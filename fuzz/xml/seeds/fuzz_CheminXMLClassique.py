"""Seeds of fuzz_CheminXMLClassique: a path, a zero byte and a value, on the
document <r xmlns:p='urn:p' a='1'><b>x</b><b><c k='v'/></b><p:d>t</p:d></r>."""


def seeds():
    return {
        "existing": b"/r/b\x00y",
        "relative": b"b[2]/c/@k\x00w",
        "star": b"/*/p:d\x00u",
        "create": b"/r/e[1]/f/@g\x00v",
        "index_gap": b"/r/b[5]\x00z",
        "index_zero": b"/r/b[0]\x00z",
        "index_text": b"/r/b[x]\x00z",
        "other_root": b"/s/b\x00z",
        "namespace": b"/r/@xmlns:q\x00urn:q",
        "bad_xpath": b"/r/[\x00",
        "attribute_root": b"/@a\x00",
        "namespace_axis": b"/r/namespace::*\x00v",
        "comment": b"/r/comment()\x00v",
    }
