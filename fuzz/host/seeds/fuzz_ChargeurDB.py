"""Seeds of fuzz_ChargeurDB: a database schema text, a line "%%", then the
CSV of the schema's first table, as the fixture loader reads them; valid
fixtures of every item type and a few broken ones."""

TOUS_TYPES = [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23,
              24, 25, 26, 27, 28, 29, 30, 33, 34, 35, 36, 37, 38, 39, 40, 41,
              42, 43, 44, 45, 46, 47, 48]
VALEURS = {2: "\u00c9t\u00e9", 3: "-32768", 4: "127", 5: "-2147483648",
           6: "1.5", 7: "-2.25e-300", 8: "65535", 9: "1", 10: "991231",
           11: "235959999", 12: "x", 13: "3.5", 14: "20240229", 15: "memo",
           16: "m\u00e9mo", 17: "-12.340", 18: "00ff", 23: "long",
           24: "9223372036854775807", 25: "-1", 26: "4294967295",
           27: "18446744073709551615", 28: "deadbeef", 29: "t", 30: "0001",
           33: "7", 34: "20241231235959999", 35: "-86400000", 36: "255",
           37: "1", 38: "2147483647", 39: "\u65e5\u672c", 40: "n",
           41: "0.000001", 42: "3", 43: "5",
           44: "00112233-4455-6677-8899-aabbccddeeff", 45: "00" * 32,
           46: "ff" * 16, 47: "ee" * 32, 48: '{"a": 1}'}


def fixture(schema, csv):
    return (schema + "\n%%\n" + csv).encode("utf-8")


def seeds():
    schema_tous = "table T\n" + "".join(
        "item R%d %d\n" % (t, t) for t in TOUS_TYPES)
    entete = ",".join("R%d" % t for t in TOUS_TYPES)
    ligne = ",".join('"%s"' % VALEURS[t].replace('"', '""')
                     for t in TOUS_TYPES)
    clients = ("table Client\nitem IDClient 25\nitem Nom 2 30\n"
               "item Ville 39 20 default=Paris\nitem Solde 17\n"
               "key IDClient unique\nkey Nom ci ai\nkey VilleNom Ville+Nom-\n"
               "fulltext Texte Nom+Ville\n"
               "table Commande\nitem IDCommande 24\nitem IDClient 25\n"
               "link Commande.IDClient Client.IDClient 0 n 1 1\n")
    return {
        "tous_types": fixture(schema_tous,
                              entete + "\n" + ligne + "\n" + "," * (len(TOUS_TYPES) - 1) + "\n"),
        "clients": fixture(clients,
                           'IDClient,Nom,Ville,Solde\r\n1,Martin,Lyon,10.50\r\n'
                           '2,"\u00e9mile ""E""",,-3\r\n3,,Nice,\r\n'),
        "guillemets_multiligne": fixture("table T\nitem A 39 40\n",
                                         'A\n"a\nb"\n""\n\n'),
        "entier_hors_bornes": fixture("table T\nitem A 4\n", "A\n128\n"),
        "guillemet_ouvert": fixture("table T\nitem A 2\n", 'A\n"abc\n'),
        "colonne_inconnue": fixture("table T\nitem A 2\n", "B\nx\n"),
        "cle_trop_longue": fixture("table T\nitem A 39 200\nkey A\n", "A\n"),
        "nom_257": fixture("table " + "n" * 257 + "\nitem A 5\n", ""),
        "lien_errone": fixture("table T\nitem A 5\nlink T.A U.B 0 n 1 1\n", ""),
        "hors_1252": fixture("table T\nitem A 2\n", "A\n\u4e00\n"),
    }
