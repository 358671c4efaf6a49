"""Seeds of fuzz_ParametresGraphe: the text of a chart parameter document
(root Korvan_Graphe, one element per setting, fonts as sub-elements), as
the chart writes it and as a user may edit it."""

_POLICE = ("<lfHeight>-15</lfHeight><lfWidth>0</lfWidth><lfEscapement>0</lfEscapement>"
           "<lfWeight>400</lfWeight><lfItalic>0</lfItalic><lfUnderline>0</lfUnderline>"
           "<lfStrikeOut>0</lfStrikeOut><lfCharSet>1</lfCharSet><lfOutPrecision>0</lfOutPrecision>"
           "<lfClipPrecision>0</lfClipPrecision><lfQuality>0</lfQuality>"
           "<lfPitchAndFamily>0</lfPitchAndFamily><lfFaceName>DejaVu Sans</lfFaceName>")


def _document(corps, declaration='<?xml version="1.0" encoding="UTF-8"?>\n'):
    return (declaration + "<Korvan_Graphe>" + corps + "</Korvan_Graphe>\n").encode("utf-8")


def _ecrit():
    elements = [("Type", "4"), ("Titre", "Ventes &amp; \u00e9t\u00e9"), ("PositionTitre", "3"),
                ("PosLegende", "1"), ("Espacement", "12"), ("Profondeur", "18"), ("Degrade", "1"),
                ("AxeHDroite", "1"), ("AxeVHaut", "1"), ("AxeXOrizontal", "1"), ("QuadrillageX", "0"),
                ("QuadrillageY", "1")]
    corps = "".join("<%s>%s</%s>" % (n, v, n) for n, v in elements)
    for n in ("PoliceLabel", "PoliceValeur", "PoliceAxe", "PoliceLegende", "PoliceTitre"):
        corps += "<%s>%s</%s>" % (n, _POLICE, n)
    for n, v in (("CouleurLabel", "0"), ("CouleurValeur", "-16777215"), ("CouleureAxe", "255"),
                 ("CouleurLegende", "-3"), ("CouleurTitre", "1122867"), ("Lissage", "0")):
        corps += "<%s>%s</%s>" % (n, v, n)
    return _document(corps)


def seeds():
    return {
        "ecrit": _ecrit(),
        "titre_seul": _document("<Titre>Seul</Titre>", ""),
        "profondeur_negative": _document("<Profondeur>-8</Profondeur>"),
        "police_sans_nom": _document("<PoliceTitre><lfHeight>-40</lfHeight></PoliceTitre>"),
        "invalides": _document("<Type>41</Type><PositionTitre>2</PositionTitre><PosLegende>9</PosLegende>"
                               "<Espacement>4294967296</Espacement><Degrade>abc</Degrade>"),
        "polices_hors_bornes": _document("<PoliceAxe><lfHeight>5000</lfHeight><lfWeight>2000</lfWeight>"
                                         "<lfFaceName>" + "N" * 40 + "</lfFaceName></PoliceAxe>"),
        "repetes": _document("<Espacement>3</Espacement><Espacement>9</Espacement><Inconnu/>"),
        "encodage_menteur": _document("<Titre>\u00e9t\u00e9</Titre>",
                                      '<?xml version="1.0" encoding="ISO-8859-1"?>'),
        "mal_forme": b"<Korvan_Graphe><Titre>x</Korvan_Graphe>",
        "sans_racine": b'<?xml version="1.0"?>',
    }
