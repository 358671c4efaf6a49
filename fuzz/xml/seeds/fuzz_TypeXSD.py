"""Seeds of fuzz_TypeXSD: a built-in type number (1 to 46, libxml2's
numbering), a mode (0 read, 1 write a string, 2 durations both ways) and
the text."""

TYPES = {
    "string": 1, "decimal": 3, "time": 4, "gMonthDay": 7, "gYear": 8, "gYearMonth": 9, "date": 10,
    "dateTime": 11, "duration": 12, "float": 13, "double": 14, "boolean": 15, "token": 16,
    "NMTOKENS": 19, "QName": 21, "integer": 30, "int": 35, "unsignedLong": 38, "unsignedByte": 42,
    "hexBinary": 43, "base64Binary": 44,
}


def seeds():
    def cas(t, mode, texte):
        return bytes([TYPES[t] - 1, mode]) + texte.encode("utf-8")

    return {
        "int_zeros": cas("int", 0, "007"),
        "int_invalide": cas("int", 0, "abc"),
        "integer_grand": cas("integer", 0, "99999999999"),
        "ulong_max": cas("unsignedLong", 0, "18446744073709551615"),
        "ubyte_hors": cas("unsignedByte", 0, "256"),
        "double_exposant": cas("double", 0, "1e3"),
        "float_inf": cas("float", 0, "-INF"),
        "decimal": cas("decimal", 0, "-001.50"),
        "boolean": cas("boolean", 0, "1"),
        "duree": cas("duration", 0, "P1Y2M3DT4H5M6.5S"),
        "duree_negative": cas("duration", 0, "-P1D"),
        "duree_enorme": cas("duration", 0, "P99999999999999999Y"),
        "dateheure_fuseau": cas("dateTime", 0, "2024-01-31T10:00:00+02:00"),
        "dateheure_fraction": cas("dateTime", 0, "2024-02-29T23:59:59.9996Z"),
        "date": cas("date", 0, "2024-01-31"),
        "date_negative": cas("date", 0, "-0044-03-15"),
        "heure": cas("time", 0, "10:11:12.3456"),
        "annee": cas("gYear", 0, "-12345"),
        "annee_mois": cas("gYearMonth", 0, "2024-01"),
        "mois_jour": cas("gMonthDay", 0, "--01-31"),
        "jetons": cas("NMTOKENS", 0, "a b c"),
        "qname": cas("QName", 0, "p:x"),
        "token": cas("token", 0, "  a   b "),
        "hexa": cas("hexBinary", 0, "0aFF"),
        "base64": cas("base64Binary", 0, "AQID\nBA=="),
        "ecrit_date_chiffres": cas("date", 1, "20240131"),
        "ecrit_date_fr": cas("date", 1, "31/01/2024"),
        "ecrit_heure": cas("time", 1, "101112"),
        "ecrit_hexa": cas("hexBinary", 1, "AB"),
        "ecrit_chaine": cas("string", 1, "\u00e9lan"),
        "duree_aller_retour": cas("duration", 2, "P1Y13M400DT25H61M61.999S"),
        "duree_fraction": cas("duration", 2, "PT0.0005S"),
        "duree_vide": cas("duration", 2, "P"),
    }
