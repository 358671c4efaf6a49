"""Seeds of fuzz_TexteODBC: a selector byte (modulo 6: 0 date, 1 time,
2 timestamp parameter texts, 8-bit (their wide form is read from the same
bytes as 16-bit units); 3 a date escape text, UTF-16 little-endian, after
the target base byte; 4 an "OPEN FILE" command, UTF-16 little-endian; 5 a
catalogue name and an SQL text separated by the byte 1, one byte a
character; the text is also read as a table name of the name's length). The cases are those of the unit tests."""


def _texte(selecteur, texte):
    return bytes([selecteur]) + texte.encode("latin-1")


def _large(selecteur, texte, prefixe=b""):
    return bytes([selecteur]) + prefixe + texte.encode("utf-16-le")


def seeds():
    return {
        "date_tirets": _texte(0, "2024-02-29"),
        "date_compacte": _texte(0, "20240229"),
        "date_courte": _texte(0, "202"),
        "date_tiret_seul": _texte(0, "20-4"),
        "heure_fraction": _texte(1, "10:20:30.25"),
        "heure_courte": _texte(1, "10:20"),
        "horodatage_complet": _texte(2, "2024-02-29 10:20:30.250"),
        "horodatage_sans_fraction": _texte(2, "2024-02-29 10:20:30"),
        "horodatage_court": _texte(2, "20x"),
        "echappement_oracle": _large(3, "WHERE d = {d '2024-02-29'}", b"\x00"),
        "echappement_oracle_annee_courte": _large(3, "{d '24-02-29'}", b"\x00"),
        "echappement_sqlserver_deux": _large(3, "x={d '2024-02-29'} AND y={D '20240301'}", b"\x01"),
        "echappement_nq_horodatage": _large(3, "{ts '2024-02-29 10:20:30.25'}", b"\x02"),
        "echappement_nq_heure": _large(3, "{t '10:20:30.5'}", b"\x02"),
        "echappement_ouvert": _large(3, "{d '2024-02-29' {fn x}", b"\x02"),
        "open_file": _large(4, "OPEN FILE \t\"Mon fichier\"\r\nUSING secret PATH \"/tmp/x"),
        "open_file_seul": _large(4, "open file"),
        "open_file_mot_long": _large(4, "OPEN FILE " + "x" * 300),
        "qualificatif_tilde": _texte(5, "Compta\x01SELECT * FROM Compta~Client"),
        "qualificatif_point": _texte(5, "Compta.2024\x01SELECT * FROM \"Compta\".2024~Client, \"Compta.2024\".T"),
        "qualificatif_litteral": _texte(5, "Compta\x01SELECT 'Compta~Client', 'it''s ?' FROM ComptaBis~T WHERE a = ?"),
        "variable": _texte(5, "\x01SELECT SQL.IdAuto, 'SQL.IdAuto' FROM T"),
        "nom_table_souligne": _texte(5, "Compta~\x01LIGNE\\_COMMANDE\\%\\"),
        "marqueurs": _texte(5, "\x01INSERT INTO T VALUES (?, '?', \"a?\", 'l''?', ?)"),
    }
