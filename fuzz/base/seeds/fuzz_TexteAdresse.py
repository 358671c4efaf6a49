"""Seeds of fuzz_TexteAdresse: control texts as UTF-16 little-endian code
units: empty, address forms (valid-looking, null, with a suffix, too long)
and plain text."""


def seeds():
    def w(t):
        return t.encode("utf-16-le")

    return {
        "vide": w(""),
        "adresse": w("0x7ffc12345678"),
        "nul": w("0x0"),
        "nil": w("(nil)"),
        "suffixe": w("0x7ffc12345678zz"),
        "long": w("0x" + "f" * 40),
        "texte": w("Bonjour"),
    }
