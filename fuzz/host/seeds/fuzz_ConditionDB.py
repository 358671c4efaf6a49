"""Seeds of fuzz_ConditionDB: master file conditions of replication
descriptions (UTF-8 text) as the engine stand-in reads them: equalities it
keeps, and conditions it refuses."""


def seeds():
    return {
        "nombre": b"IDClient = 4",
        "texte": b"Region = 'Nord'",
        "guillemets": b'Ville="Orl\xc3\xa9ans"',
        "vide": b"Code = ''",
        "blancs": b" \tNom\t=  'a b'  ",
        "like": b"Nom LIKE 'A%'",
        "deux_egal": b"A = B = C",
        "quote_dedans": b"Nom = 'l'abonne'",
        "sans_valeur": b"IDClient =",
        "marqueur": b"Region = '<REGION>'",
    }
