"""Seeds of fuzz_YAML: YAML texts with comments and blank lines in the
places the reader keeps them, every kind of scalar the typing knows,
anchors and aliases (an alias bomb and a self-referencing collection),
block and quoted scalars, flow collections, and a few texts it refuses."""


def seeds():
    bombe = "a: &a [x, x, x]\n"
    for i in range(1, 8):
        bombe += "%s: &%s [*%s, *%s, *%s]\n" % (chr(97 + i), chr(97 + i), chr(96 + i), chr(96 + i), chr(96 + i))
    textes = {
        "commentaires": "# head\na: 1  # one\n\n# c1\n# c2\nb: 2\nkey:   # k\n  value\n# end\n",
        "scalaires": "i: 42\nl: 12345678901\nd: 12345678901234567890\nr: 1.5\ne: 1e3\nc: 12345678.123\n"
                     "t: true\nf: False\nn: ~\nv:\ndate: 2024-01-31\nh: 10:20:30.5\n"
                     "dt: 2024-01-31T10:20:30Z\nb: !!binary aGVsbG8=\ns: '123'\nx: 123abc\n",
        "ancres": "x: &base {k: 1}\ny: *base\nz: &n 5\nw: *n\n",
        "bombe": bombe,
        "recursif": "&r [1, *r]\n",
        "blocs": "lit: |\n  # not a comment\n\n  text\nfold: >-  # header\n  folded\n# after\nq: \"x # no\n  y\"\n",
        "flux": "- [1, 2]\n# c\n- {a: [b, {c: d}], e: f}  # same line\n- 3\n",
        "cles_complexes": "? [k]\n: v\n? {a: 1}\n: w\n~: z\n",
        "documents": "%YAML 1.2\n--- # start\na: 1\n...\n--- 2\n",
        "bom_crlf": "\ufeffa: 1\r\n\r\n# crlf\r\nb: 2\r\n",
        "tags": "a: !!str x\nb: !local y\nc: !!map {d: e}\n",
        "erreur": "a: [1, 2",
        "alias_inconnu": "a: *nowhere\n",
        "profond": "[" * 3000,
        "blocs_racine": "--- |\nfoo\n   \n--- >+\n\n  more\n last\n\n",
        "cites_lignes": "- \"a\n  \n  b\\\n  c \\x41\\u00e9\"\n- 'x\n  ''y'''\n",
        "flux_lignes": "{a\n: b, \"k\n  l\": [-a, :b, ?c # c\n ], multi\n line: v}\n",
        "casses": "key: \"v\"# c\n[a, , b]\n&x - y\n%YAML 1.2\n... z\na:\n\tb: 1\n",
    }
    return {nom: texte.encode("utf-8") for nom, texte in textes.items()}
