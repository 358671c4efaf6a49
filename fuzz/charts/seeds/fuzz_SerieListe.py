"""Seeds of fuzz_SerieListe: a kind byte (0 date, 1 time, 2 date-time),
then a row's text: whole dates and times, hundredths and milliseconds,
short, long and non-digit texts, an impossible day and hour."""


def seeds():
    r = {
        "date": b"\x0020240131",
        "date_29_fevrier": b"\x0020240229",
        "date_30_fevrier": b"\x0020240230",
        "date_courte": b"\x002024013",
        "date_lettres": b"\x002024O131",
        "heure": b"\x01123045",
        "heure_centiemes": b"\x0112304500",
        "heure_millis": b"\x01123045123",
        "heure_25": b"\x01250000",
        "date_heure": b"\x0220240131083000000",
        "date_heure_sans_heure": b"\x0220240131",
        "date_heure_coupee": b"\x02202401310830",
        "vide": b"\x02",
    }
    return r
