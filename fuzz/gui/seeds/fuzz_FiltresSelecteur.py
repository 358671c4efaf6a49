"""Seeds of fuzz_FiltresSelecteur: types texts and default extensions as
16-bit little-endian units, the shapes the selector is given (two entries
with descriptions, a bare pattern, separators and blanks out of place)."""

import make_corpus

utf16 = make_corpus.utf16


def seeds():
    return {
        "deux_entrees": utf16("Text\t*.txt;*.log\r\nAll\t*.*\r\n"),
        "motif_seul": utf16("*.csv"),
        "vide_crlf": utf16("\r\n"),
        "blancs": utf16("Images\t *.png ;\n*.jpg\r"),
        "tabulations": utf16("A\tb\tc\r\n\r\nB"),
        "suffixe_etoile": utf16("*."),
        "cr_seul": utf16("\r\r\n\n"),
    }
