"""Seeds of fuzz_FluxMemoire: memo and memory contents as data files hold
them (notes in CP 1252 and UTF-8, CR LF and LF lines, a lone CR, a line
longer than the buffer, an empty content, binary bytes), behind the three
choice bytes (stream and reader, buffer size - 1, seek position)."""


def choix(memo, crlf, large, taille, position):
    return bytes([(1 if memo else 0) | (2 if crlf else 0) | (4 if large else 0), taille - 1, position])


def seeds():
    notes = "Client fidèle\r\nRemise 5 %\r\nÀ rappeler en été\r\n"
    return {
        "memo_cp1252": choix(True, False, False, 80, 7) + notes.encode("cp1252"),
        "memo_utf8_large": choix(True, False, True, 80, 3) + notes.encode("utf-8"),
        "memo_crlf_seulement": choix(True, True, False, 80, 0) + b"a\rb\nc\r\nd",
        "memo_vide": choix(True, False, False, 16, 0),
        "memoire_lf": choix(False, False, False, 64, 5) + b"ligne 1\nligne 2\n\nfin",
        "memoire_ligne_longue": choix(False, False, False, 8, 2) + b"x" * 300 + b"\r\ny",
        "memoire_cr_final": choix(False, True, True, 4, 1) + b"abc\r",
        "memoire_binaire": choix(False, False, False, 256, 200) + bytes(range(256)),
        "memoire_un": choix(False, False, False, 1, 0) + b"\n",
    }
