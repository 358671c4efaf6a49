"""Seeds of fuzz_TexteXMLClassique: a byte (occurrence in the low nibble,
0x10 ignores case), then the text, a zero byte and the tag."""


def seeds():
    return {
        "second": b"\x02<r><a>1</a><ab>n</ab><a x='2'>2</a></r>\x00a",
        "empty_element": b"\x02<r><a>1</a><a/></r>\x00a",
        "nested": b"\x01<a><a>in</a></a>\x00a",
        "case": b"\x11<R><A>1</A></R>\x00a",
        "unclosed": b"\x01<a>text\x00a",
        "entities": b"\x01&amp;lt; &lt; &#38;#60; &#38;38; &apos;&quot;\x00",
        "zero": b"\x00<a>1</a>\x00a",
    }
