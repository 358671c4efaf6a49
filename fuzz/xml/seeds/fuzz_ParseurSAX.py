"""Seeds of fuzz_ParseurSAX: an options byte (4: entities substituted), then the text."""


def seeds():
    cas = {
        "namespaces": (0, "<p:r xmlns:p='urn:p' xmlns='urn:d' a='1' p:b='2'>x<![CDATA[<y>]]><e/></p:r>"),
        "long_attribute": (0, "<r a='" + "v" * 2000 + "'/>"),
        "entity": (4, "<!DOCTYPE r [<!ENTITY e 'val&#233;'>]><r>a&e;b</r>"),
        "entity_kept": (0, "<!DOCTYPE r [<!ENTITY e 'v'>]><r>&e;</r>"),
        "external": (4, "<!DOCTYPE r SYSTEM 'http://127.0.0.1:1/d.dtd' [<!ENTITY f SYSTEM 'e.txt'>]><r>&f;</r>"),
        "not_well_formed": (0, "<r><a></r>"),
        "undeclared": (0, "<r>&nope;</r>"),
        "declaration": (0, "<?xml version='1.0' encoding='ISO-8859-1'?><r>\u00e9</r>"),
        "comment_pi": (0, "<?pi x?><!--c--><r/>"),
    }
    out = {name: bytes([opt]) + text.encode("utf-8") for name, (opt, text) in cas.items()}
    bomb = "<!DOCTYPE r [<!ENTITY a0 'xxxxxxxxxx'>"
    for i in range(1, 8):
        bomb += "<!ENTITY a%d '%s'>" % (i, ("&a%d;" % (i - 1)) * 10)
    out["bomb"] = bytes([4]) + (bomb + "]><r>&a7;</r>").encode()
    out["latin1_bytes"] = b"\x00<?xml version='1.0' encoding='ISO-8859-1'?><r a='\xe9'>\xe9</r>"
    out["utf16"] = b"\x00" + "<r>x</r>".encode("utf-16")
    return out
