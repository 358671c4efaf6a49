"""Seeds of fuzz_ParserSQL: the statements of the grammar's tests (first
byte: bit 0 Unicode, bit 1 the text as a WHERE condition), the refused ones,
and deep nestings."""


def seeds():
    textes = {
        "select": "SELECT DISTINCT TOP 10 a, b AS x, T.c y FROM T WHERE a = 1 AND NOT b LIKE 'x%' ESCAPE '!' ORDER BY 1 DESC",
        "jointures": "SELECT a FROM T1 INNER JOIN T2 ON T1.k = T2.k LEFT OUTER JOIN T3 USING (k) GROUP BY a HAVING COUNT(*) > 1",
        "union": "SELECT a FROM T UNION SELECT b FROM U UNION ALL (SELECT c FROM V) ORDER BY 1 LIMIT 3 OFFSET 2",
        "sous_requetes": "SELECT a FROM (SELECT b FROM U) AS S WHERE a IN (SELECT c FROM V) OR EXISTS (SELECT 1)",
        "fonctions": "SELECT TRIM(BOTH 'x' FROM a), CAST(d AS VARCHAR(10)), SUBSTRING(e FROM 2 FOR 3), "
                     "CASE WHEN a = 1 THEN 'u' ELSE 'v' END, a || b + c, ~a * b FROM T",
        "dml": "INSERT INTO T (a, b) VALUES (1, DEFAULT), (2, 'x'); UPDATE T SET a = a + 1 WHERE c <> 0; "
               "DELETE FROM T WHERE a IS NULL",
        "ddl": "CREATE TABLE T (A INT NOT NULL DEFAULT 0 PRIMARY KEY, INDEX IX (A DESC CI)); DROP TABLE IF EXISTS T1, T2; "
               "ALTER TABLE T ADD COLUMN c INT, DROP d; CREATE UNIQUE INDEX IX ON T (a ASC, b)",
        "vues_droits": "CREATE VIEW V (x) AS SELECT a FROM T WITH CHECK OPTION; "
                       "GRANT SELECT, UPDATE ON T1, T2 TO U1, U2 WITH GRANT OPTION",
        "transactions": "BEGIN TRANSACTION; COMMIT WORK AND CHAIN; START TRANSACTION ISOLATION LEVEL READ COMMITTED",
        "explain": "EXPLAIN SELECT a FROM T WHERE a = {p}; EXPLAIN INSERT INTO T (a) SELECT b FROM U WHERE c = ?; "
                   "EXPLAIN UPDATE T SET a = {q} WHERE b IN (SELECT c FROM V); EXPLAIN DELETE FROM T WHERE a > 1; "
                   "EXPLAIN INSERT INTO T VALUES (1, 'x'); EXPLAIN DROP TABLE T",
        "json": "SELECT JSON_OBJECT('a' : b, KEY 'c' VALUE 1 ABSENT ON NULL), JSON_ARRAY(SELECT b FROM U), "
                "JSON_VALUE(j, '$.a' RETURNING INTEGER DEFAULT 0 ON EMPTY NULL ON ERROR) FROM T "
                "WHERE JSON_EXISTS(j, '$.c' PASSING a AS x TRUE ON ERROR)",
        "non_geres": "OPEN c; SELECT 1; CLOSE c",
        "schema": "CREATE SCHEMA AUTHORIZATION x CREATE TABLE T (A INT) CREATE VIEW V AS SELECT A FROM T "
                  "GRANT SELECT ON T TO U CREATE TABLE W AS SELECT A FROM T; SELECT 1",
        "refusees": "SELECT a FROM T WHERE a = b = c; SELECT FROM T",
        "vides": ";;SELECT 1;;",
        "parentheses": "SELECT " + "(" * 1010 + "1" + ")" * 1010,
        "plus": "SELECT 1" + "+1" * 1005,
        "parentheses_2000": "SELECT " + "(" * 2000 + "1" + ")" * 2000,
        "mots_noms": "SELECT t.day, count AS sum, cast, year FROM (SELECT d AS day, 1 AS count, 2 AS cast, "
                     "3 AS year FROM T) t ORDER BY month",
        "nombres_hors_limites": "SELECT a FROM T WHERE a < " + "9" * 400 + " OR a > 1e400",
        "in_expressions": "SELECT a FROM T WHERE a IN (b, b * 2 - 1, -3, {p}, UPPER('x'), (SELECT c FROM U)) "
                          "AND d NOT IN (e + 1, NULL) AND f IN ((SELECT g FROM V UNION SELECT h FROM W))",
        "agregats_expressions": "SELECT COUNT(*) + 1, MAX(a) - MIN(a) AS n, ROUND(AVG(b), 2), "
                                "CASE WHEN SUM(c) > 0 THEN 1 END FROM T GROUP BY d HAVING n > 1",
        "match_rubriques": "SELECT a FROM T WHERE MATCH(T.b, c) AGAINST ALL('x y') AND MATCH(ix) AGAINST({p})",
        "colonnes_parentheses": "SELECT (a), ((T.b)) AS n, ( c ) + 1, (COUNT(*)) FROM T GROUP BY (a) ORDER BY (b)",
        "unions_mixtes": "SELECT a FROM T UNION ALL SELECT b FROM U UNION SELECT c FROM V UNION ALL "
                         "(SELECT d FROM W UNION SELECT e FROM X) UNION ALL SELECT f FROM Y ORDER BY 1",
        "in_deux_colonnes": "SELECT 1 IN (SELECT 1, 2), a FROM T WHERE a NOT IN (SELECT * FROM U) "
                            "OR a = ANY (SELECT b, c FROM V) OR NULL IN (+78, a)",
        "like_null": "SELECT a LIKE NULL FROM T WHERE b NOT LIKE NULL ESCAPE '!' OR c LIKE 'x%' ESCAPE NULL "
                     "OR d NOT LIKE {p}% ESCAPE NULL OR NULL LIKE NULL",
    }
    out = {}
    for nom, texte in textes.items():
        octets = texte.encode("utf-8")
        out[nom] = b"\x01" + octets
        out[nom + "_ansi"] = b"\x00" + octets
    out["condition"] = b"\x03a BETWEEN 1 AND 2 AND b NOT IN (1, -2.5) OR c IS NOT NULL XOR d ]= 'x'"
    out["expression"] = b"\x03UPPER(nom) || ' ' || prenom"
    out["colonnes_indicees"] = b'\x01SELECT a [b c], T.x[3] FROM T [t1] WHERE col [ 2 ] = {p} AND d = ? AND e IN (SELECT f FROM U WHERE g = {q})'
    out["clauses_from_select"] = ('\x01SELECT c.*, *, Nom_1 AS "n n", T.x (+), a + 1 total FROM db:own.T c, '
                                  '(SELECT a FROM (SELECT b FROM U) u) AS s, [Ma table], (SELECT 1) '
                                  'WHERE 1 = 1; UPDATE T k SET a = 1; DELETE FROM T, U u').encode("utf-8")
    out["operandes"] = b'\x03a IN (1, {p}, \'x\', -2, ?) AND T.b = {q} AND [My Col] = "a""b" AND c = NULL AND d = 0x01AB AND e = L\'w\' AND f(+) = g'
    return out
