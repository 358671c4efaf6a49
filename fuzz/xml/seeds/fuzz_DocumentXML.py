"""Seeds of fuzz_DocumentXML: a selector byte (load options 0, 1 DTD, 2 HTML,
4 entities by its two low bits; bit 4 the UTF-32LE hint), then the content."""


def seeds():
    doc = (b'<?xml version="1.0" encoding="UTF-8"?>\n<r xmlns="urn:d" xmlns:p="urn:p&amp;q">'
           b'<p:a x="1 &amp; 2">t&lt;</p:a><![CDATA[c<d]]><!--n--><?pi v?><b/></r>')
    dtd = b'<!DOCTYPE a [<!ELEMENT a (b*)><!ELEMENT b EMPTY><!ATTLIST b k CDATA "d"><!ENTITY e "vu">]><a><b/>&e;</a>'
    bombe = b'<!DOCTYPE a [<!ENTITY e0 "ha">' + b"".join(
        b'<!ENTITY e%d "%s">' % (i, (b"&e%d;" % (i - 1)) * 10) for i in range(1, 8)) + b']><a>&e7;</a>'
    return {
        "document": b"\x00" + doc,
        "dtd": b"\x01" + dtd,
        "html": b"\x02<p>un<br>deux<table><td>x</table>",
        "entities": b"\x03" + dtd,
        "bomb": b"\x03" + bombe,
        "deep": b"\x00" + b"<a>" * 1000,
        "blanks": b"\x00 \n\t ",
        "broken": b"\x00<a>\n <b></a>",
        "latin1": b'\x00<?xml version="1.0" encoding="ISO-8859-1"?><a>\xe9</a>',
        "utf32": b"\x04" + "<a>\u00e9</a>".encode("utf-32-le"),
        "utf32_declared": b"\x04" + "\ufeff<?xml version='1.0' encoding = \"ISO-8859-15\"?><a>\u20ac</a>".encode(
            "utf-32-le"),
        "utf32_unknown": b"\x04" + "<?xml version='1.0' encoding='x'?><a/>".encode("utf-32-le"),
        "utf32_cut": b"\x04" + "<?xml version='1.0' encoding='UTF-16".encode("utf-32-le"),
        "empty": b"\x00",
    }
