"""Seeds of fuzz_JSON: JSON texts as they are read from the XML module's
callers (web-service answers), with the extensions the parser accepts
(trailing commas, raw control characters, the full-width reverse solidus as
escape) and a few texts it refuses."""


def seeds():
    textes = {
        "scalaire_entier": b"42",
        "scalaire_null": b"null",
        "chaine_vide": b'""',
        "tableau_mixte": b'[1, -2, 3.5, "x", true, false, null, {"a":[]}]',
        "objet_imbrique": b'{"a":{"b":{"c":[1,{"d":null}]}},"e":[]}',
        "objet_doublon": b'{"id":1,"id":2}',
        "nombres": b"[0,-0,2147483647,9223372036854775808,12345678901234567890,"
                   b"3.14,12345678.125,1.5e3,1E-3,-0.5e+2]",
        "echappements": b'["\\"\\\\\\/\\b\\f\\n\\r\\t","a\\u00e9b","\\ud83d\\ude00"]',
        "pleine_chasse": '"a\uff3cnb\uff3cu00e9"'.encode("utf-8"),
        "utf8": '{"cl\u00e9":"\u65e5\u672c \U0001F600"}'.encode("utf-8"),
        "virgules_finales": b'{"a":[1,2,],"b":{},}',
        "controles_bruts": b'"a\tb\nc"',
        "profond": b"[" * 64 + b"1" + b"]" * 64,
        "objets_profonds": b'{"a":' * 32 + b"0" + b"}" * 32,
        "chaine_ouverte": b'[1, "abc',
        "echappement_court": b'"\\u12"',
        "surrogat_seul": b'"\\ud83d"',
        "echappement_inconnu": b'"\\q"',
        "zero_initial": b"01",
        "octet_nul": b'[1,\x00"a"]',
        "reponse": b'{"kind":"contacts","items":[{"id":"c1","name":{"given":"Ann","family":"Lee"},'
                   b'"emails":[{"value":"ann@example.org","primary":true}],"updated":"2024-01-02T03:04:05Z"}],'
                   b'"nextPageToken":null,"total":1}',
        # Read through a stream in blocks of the first byte's size: a bad
        # UTF-8 lead byte and a euro sign across block ends, an unclosed
        # string after line feeds.
        "flux_blocs": b' {"a": [1, "\xc3A", "\xe2\x82\xac"],\n "b": {"c": "x\\"y"}, "d": 12345678901}',
        "flux_chaine_ouverte": b'[1,\n 2,\n "abc',
    }
    return textes
