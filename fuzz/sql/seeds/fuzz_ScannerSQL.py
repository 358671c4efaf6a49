"""Seeds of fuzz_ScannerSQL: SQL texts as applications write them (first
byte: 1 Unicode, 0 ANSI), with every kind of token, the quoted constructs,
the ODBC escapes, comments, long positions and the lexical errors."""


def seeds():
    textes = {
        "select": "SELECT a, b+1 AS c FROM T WHERE x >= 10 AND y <> 'z' ORDER BY 1",
        "jointures": "SELECT * FROM A LEFT  OUTER\nJOIN B ON A.k = B.k FULL JOIN C ON 1=1 CROSS JOIN D",
        "json": "SELECT JSON_VALUE(j, '$.a' NULL ON EMPTY ERROR ON ERROR) FROM T WHERE j IS NOT JSON OBJECT",
        "noms": "SELECT [a b], \"c\"\"d\", \u00e9t\u00e9, a#$%, col[3] FROM [T\nU]",
        "chaines": "SELECT 'it''s', 'it\\'s', L'\u00e9', UTF8'\u65e5', N'x', '' FROM T",
        "binaires": "SELECT X'0aFF', x'', X'0A1', X'0G' FROM T",
        "nombres": "SELECT 1., .5, 1e5, 1e, 1E3, 1.5E1, 1.25E-2, 1234567890123456.5, "
                   "1234567890123456789012345678901234567890, 1E99999999999999999999",
        "nombres_hors_limites": "SELECT " + "9" * 400 + ", 1e400, 1e-400 FROM T",
        "odbc": "SELECT {d '2024-02-30'}, {t '23:59:58.250'}, { ts '2024-01-31  23:59:58' }, {d '2024-2-3'}",
        "parametres": "SELECT * FROM T WHERE a = {nom} AND b = ? AND c = {KVMEMOBINAIRE x}",
        "operateurs": "a==b<>c!=d<=e>=f~=g~]h~~i~j!~k||l&m|n^o<<p>>q:r %s(+)",
        "commentaires": "SELECT 1 -- a comment\r\nFROM T // another\n-- at the end",
        "erreurs": "SELECT @x, #y, $z, `w`, \\, }, \x7f",
        "ouvert": "SELECT 'abc",
        "ddl": "ALTER TABLE T ADD COLUMN c INT; CREATE UNIQUE INDEX i ON T(c); DROP INDEX i",
        "long": "SELECT " + "abcd," * 780 + " c FROM T WHERE @",
    }
    out = {}
    for nom, texte in textes.items():
        octets = texte.encode("utf-8")
        out[nom] = b"\x01" + octets
        out[nom + "_ansi"] = b"\x00" + octets
    out["octets_invalides"] = b"\x01SELECT \xff\xfe 'a\xc3' \x80"
    out["vide"] = b""
    return out
