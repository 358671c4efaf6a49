"""Seeds of fuzz_JourFerieAjoute: a selector byte (bit 0: 16-bit
little-endian characters, else one byte a character), then the public
holiday descriptions handed to JourFerieAjoute, one per CR LF line."""


def seeds():
    def b(texte):
        return bytes([0]) + texte.encode("latin-1")

    def w(texte):
        return bytes([1]) + texte.encode("utf-16-le")

    return {
        "two_then_bad": b("0101\r\n0501\r\nX"),
        "three_characters": b("0101\r\n123\r\n0501"),
        "every_form": b("0101\r\n20241225\r\n05?2?0\r\n@1\r\n@2\r\n@3\r\n@4\r\n@5"),
        "twice_the_same": b("0101\r\n0101\r\n1111"),
        "empty_line": b("0101\r\n\r\n0501"),
        "lone_line_feed": b("0101\n0501"),
        "nine_characters": b("202412251"),
        "trailing_cr_lf": b("0714\r\n"),
        "wide": w("0101\r\n\u00e9t\u00e9\r\n1225"),
        "empty": b(""),
    }
