"""Seeds of fuzz_DataBaseGPUCompatible: UTF-8 lines, the first
"login<TAB>password<TAB>window", each other a record: a file digit (0 users:
Login, Nom, Prenom, MotPasse, Superviseur, MotPasseASaisir; 1 user
configurations: Configuration, Login, Application; 2 configurations:
Configuration, Application, Groupe; 3 configuration elements: Configuration,
Element, Etat; 4 elements: Element, Type; 5 connection log: the identifier
left empty, Application, Login, DateConnexion, HeureConnexion, AdresseIP),
then its values after TABs. The stores users have: the supervisor, users
with their own configuration or a shared one, accented names, a password to
enter, rights on several windows, a configuration named like the SQL that
would widen it."""


def _seed(demande, records):
    lines = ["\t".join(demande)] + ["\t".join(str(v) for v in r) for r in records]
    return "\n".join(lines).encode("utf-8")


_SUPERVISEUR = (0, "SUPERVISEUR", "", "", "Depart1", 1, 0)
_BASE = [
    _SUPERVISEUR,
    (0, "PAUL", "Durand", "Paul", "secret", 0, 0),
    (0, "L\u00c9A", "B\u00e9ranger", "L\u00e9a", "\u00e9t\u00e9", 0, 0),
    (1, "SUPERVISEUR", "SUPERVISEUR", "<AUCUN>"),
    (1, "PAUL", "PAUL", "<AUCUN>"),
    (1, "COMPTABLES", "L\u00c9A", "Compta"),
    (2, "COMPTABLES", "Compta", 0),
    (2, "PAUL", "<AUCUN>", 0),
    (3, "PAUL", "FEN.BTN_OK", 3),
    (3, "PAUL", "FEN.SAISIE", 1),
    (3, "PAUL", "FEN2.X", 2),
    (3, "COMPTABLES", "FEN.BTN_OK", 1),
    (3, "COMPTABLES", "FEN_CLIENT.TABLE", 2),
    (4, "FEN.BTN_OK", 1),
    (4, "FEN.SAISIE", 1),
    (4, "FEN2.X", 1),
    (4, "FEN_CLIENT.TABLE", 2),
    (5, "", "Compta", "PAUL", "20270101", "101500", "127.0.0.1"),
]


def seeds():
    return {
        "superviseur": _seed(("superviseur", "depart1", "FEN"), _BASE),
        "utilisateur": _seed(("paul", "SECRET", "FEN"), _BASE),
        "accents": _seed(("l\u00e9a", "ete", "FEN_CLIENT"), _BASE),
        "refuse": _seed(("PAUL", "faux", "FEN"), _BASE),
        "inconnu": _seed(("personne", "", "FEN"), _BASE),
        "a_saisir": _seed(("MARC", "Neuf", "FEN"),
                          [(0, "MARC", "Marc", "", "", 0, 1), (1, "MARC", "MARC", "Compta"),
                           (3, "MARC", "FEN.A", 3), (4, "FEN.A", 1)]),
        "quotes": _seed(("ANN", "x", "F'1"),
                        [(0, "ANN", "", "", "x", 0, 0), (1, "X' OR '1'='1", "ANN", "DEFAUT"),
                         (3, "X' OR '1'='1", "F'1.C", 2), (3, "X' OR '1'='1", "F%.D", 1),
                         (3, "AUTRE", "F'1.PAS_A_LUI", 1), (4, "F'1.C", 1), (4, "F%.D", 1),
                         (4, "F'1.PAS_A_LUI", 1)]),
        "etats": _seed(("ZOE", "z", "W"),
                       [(0, "ZOE", "", "", "z", 0, 0), (1, "ZOE", "ZOE", "<AUCUN>"),
                        (3, "ZOE", "W.A", -1), (3, "ZOE", "W.B", 2147483647), (3, "ZOE", "W.", 0),
                        (3, "ZOE", "W.C.D", 4), (4, "W.A", 0), (4, "W.B", 0), (4, "W.", 0), (4, "W.C.D", 0)]),
        "doublons": _seed(("BOB", "b", "FEN"),
                          [(0, "BOB", "", "", "b", 0, 0), (0, "BOB", "Autre", "", "c", 1, 0),
                           (1, "BOB", "BOB", "Compta"), (1, "BOB2", "BOB", "Compta"), (1, "BOB", "BOB", "DEFAUT"),
                           (0, "", "", "", "", 0, 0)]),
    }
