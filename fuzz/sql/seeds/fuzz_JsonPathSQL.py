"""Seeds of fuzz_JsonPathSQL: JSON path texts with every kind of item, the
modes, keywords as member names, escapes in strings, identifiers and quoted
variables, numbers at the 64-bit edge, deep nesting near the bound, and the
scanning and syntax errors."""


def seeds():
    textes = {
        "racine": "$",
        "membres": "strict $.a.\"b c\"[1].*[*].d",
        "courant": ".a.b",
        "indices": "lax $[1, 2 to 3, last - 1 to last, $.i]",
        "filtre": "$.a ? (@.b > 1 && (@.c < 2 || !(@.d == 3)) && exists (@.e)) ? (@ starts with \"x\")",
        "inconnu": "$ ? ((@ > 1) is unknown)",
        "regex": "$.a ? (@ like_regex \"^a.b$\" flag \"imnq\" || @ like_regex \"x\")",
        "arith": "-$.a * 2 + 3 / (4 - -5) % 6 - +$.b",
        "signes": "- -5.abs(), -2.5e-3.floor(), +.5e1",
        "methodes": "$.abs().ceiling().double().floor().keyvalue().size().type().datetime().datetime(\"HH24\")",
        "motscles": "$.true.null.false.last.like_regex.to.is.flag.STRICT.Lax.exists.starts.with.unknown.SIZE.SIZE()",
        "constructeurs": "[], [1, $.a], {}, {a: 1, \"b\": @ > 2, size: [$]}",
        "sequence": "(1, 2).size(), ($.a, $.b)",
        "variables": "$x + $\"y z\" + $x1_\u00e9 ? (@ starts with $v)",
        "chaines": "\"\\u0041\\u00e9\\ud83d\\ude00\\b\\f\\n\\r\\t\\v\\\"\\'\\\\\" + 'simple \\' \"'",
        "echappements_id": "$.a\\u0062c.\\u0061b.\\\"x",
        "nombres": "9223372036854775807 + 9223372036854775808 + 1e999 + -0.0 + 12abc",
        "utf8": "$.\u00e9t\u00e9.\"\u65e5\u672c\"",
        "cles_coupees": b"$.\"ab\xf8\x88\" + $.ab\xfc\x84\x80",
        "erreur_echappement": "\"\\q\"",
        "erreur_u": "\"\\u12g4\"",
        "erreur_ouverte": "$\"abc",
        "erreur_barre": "$.a\\",
        "erreur_syntaxe": "$ ? (@ == 1 == 2) & # = |",
        "profond": "-(" * 400 + "$" + ")" * 400,
        "chaine_longue": "$" + ".a" * 900,
        "parentheses": "(" * 1200 + "$" + ")" * 1200,
    }
    out = {}
    for nom, texte in textes.items():
        out[nom] = texte if isinstance(texte, bytes) else texte.encode("utf-8")
    return out
