"""Seeds of fuzz_XMLLecteur: a byte driving the walk (bits: keep the snapshot
and open a nested cursor at that step; 0x40: keep attribute objects beyond their
step; 0x80: a recursive cursor), then the file."""


def seeds():
    cas = {
        "levels": (0x00, "<?xml version='1.0'?><!--c--><r a='1'><e1/><e2 k='v'>t<g>x</g></e2>fin<![CDATA[c]]></r><?pi d?>"),
        "nested": (0x55, "<r><a><b><c>x</c></b></a><a2 x='1'><b/>y</a2></r>"),
        "recursive": (0x83, "<d xmlns='urn:a' xmlns:p='urn:p'><p:x p:k='1' xml:lang='fr'>a</p:x><y/></d>"),
        "entities": (0x01, "<!DOCTYPE r [<!ENTITY e 'ent'>]><r>&e;&amp;&#65;</r>"),
        "external": (0x02, "<!DOCTYPE r SYSTEM 'http://127.0.0.1:1/d.dtd' [<!ENTITY f SYSTEM 'http://127.0.0.1:1/e'>]><r>&f;</r>"),
        "broken": (0x7F, "<r><a></r>"),
        "empty": (0x00, ""),
        "deep": (0x2A, "<a>" * 60 + "x" + "</a>" * 60),
        "attributes": (0xC1, "<r xmlns:q='urn:q'><e a='1' b='&amp;2'/><e a='3' q:b='4'/><f \u00e9t\u00e9='\u00e0'/>"
                             "<e a='5' b='6'>t</e></r>"),
    }
    return {name: bytes([b]) + text.encode("utf-8") for name, (b, text) in cas.items()}
