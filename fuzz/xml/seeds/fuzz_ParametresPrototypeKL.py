"""Seeds of fuzz_ParametresPrototypeKL: a byte choosing the operation (low bits modulo
6: 0 "Annule" and 1 "PasseCommande" of doclit.wsdl, 2 "Cherche" of
rpcenc.wsdl, 3 "Temperature" of rpclit12.wsdl over SOAP 1.2, 4 "Enregistre"
and 5 "Inscrit" of structures.wsdl) plus 8 for the typed form, then the
request the server received. The requests are python3-zeep's own envelopes
for each operation (accents, entities, arrays, nested structures), the same
with a header, other prefixes and namespaces, and damaged ones: the body
missing or after its header, the wrapper in another namespace, values left
out, nil, out of range or of the wrong type, repeated past their maximum."""

S11 = "http://schemas.xmlsoap.org/soap/envelope/"
S12 = "http://www.w3.org/2003/05/soap-envelope"


def _env(corps, ns=S11, entete=""):
    return ('<soap-env:Envelope xmlns:soap-env="%s">%s<soap-env:Body>%s</soap-env:Body></soap-env:Envelope>'
            % (ns, entete, corps))


_ANNULE = '<ns0:Annule xmlns:ns0="urn:exemple:commandes"><ns0:numero>7</ns0:numero></ns0:Annule>'
_COMMANDE = ('<ns0:PasseCommande xmlns:ns0="urn:exemple:commandes"><ns0:client>Zo\u00e9</ns0:client>'
             '<ns0:ligne><ns0:article>A</ns0:article><ns0:quantite>2</ns0:quantite></ns0:ligne>'
             '<ns0:ligne><ns0:article>&#8364;</ns0:article><ns0:quantite>-1</ns0:quantite></ns0:ligne>'
             '</ns0:PasseCommande>')
_CHERCHE = '<ns0:Cherche xmlns:ns0="urn:exemple:annuaire"><prefixe>Du</prefixe></ns0:Cherche>'
_TEMPERATURE = ('<ns0:Temperature xmlns:ns0="urn:exemple:meteo"><ville>Lyon</ville><jour>2026-01-02</jour>'
                '</ns0:Temperature>')
_PERSONNE = ('<ns0:nom>Dupont &amp; fils</ns0:nom><ns0:age>41</ns0:age><ns0:adresse><ns0:rue>1 rue Haute</ns0:rue>'
             '<ns0:ville>Ly&#244;n</ns0:ville></ns0:adresse><ns0:telephone>01</ns0:telephone>'
             '<ns0:telephone>02</ns0:telephone>')
_ENREGISTRE = ('<ns0:Enregistre xmlns:ns0="urn:exemple:structures"><ns0:personne>%s</ns0:personne>'
               '<ns0:note>3</ns0:note><ns0:note>-2</ns0:note></ns0:Enregistre>' % _PERSONNE)
_INSCRIT = ('<ns0:Inscrit xmlns:ns0="urn:exemple:structures"><qui><ns0:nom>L&#233;a</ns0:nom><ns0:age>7</ns0:age>'
            '<ns0:adresse><ns0:rue></ns0:rue><ns0:ville>Brest</ns0:ville></ns0:adresse>'
            '<ns0:telephone>0</ns0:telephone></qui></ns0:Inscrit>')


def _seed(op, texte, typee=False):
    return bytes([op | (8 if typee else 0)]) + texte.encode("utf-8")


def seeds():
    s = {
        "annule": _seed(0, _env(_ANNULE)),
        "annule_typee": _seed(0, _env(_ANNULE), True),
        "commande": _seed(1, _env(_COMMANDE)),
        "commande_typee": _seed(1, _env(_COMMANDE), True),
        "cherche": _seed(2, _env(_CHERCHE)),
        "temperature": _seed(3, _env(_TEMPERATURE, S12)),
        "temperature_typee": _seed(3, _env(_TEMPERATURE, S12), True),
        "enregistre": _seed(4, _env(_ENREGISTRE)),
        "enregistre_typee": _seed(4, _env(_ENREGISTRE), True),
        "inscrit": _seed(5, _env(_INSCRIT)),
        "inscrit_typee": _seed(5, _env(_INSCRIT), True),
        # A header first, other prefixes.
        "entete": _seed(0, _env(_ANNULE, S11, '<soap-env:Header><t:Jeton xmlns:t="urn:t">x</t:Jeton>'
                                                  '</soap-env:Header>')),
        "prefixes": _seed(1, '<E:Envelope xmlns:E="%s" xmlns:c="urn:exemple:commandes"><E:Body>'
                             '<c:PasseCommande><c:client><![CDATA[<a&b>]]></c:client><c:ligne><c:article>B'
                             '</c:article><c:quantite> 12 </c:quantite></c:ligne></c:PasseCommande></E:Body>'
                             '</E:Envelope>' % S11),
        # Damaged requests.
        "sans_corps": _seed(0, '<soap-env:Envelope xmlns:soap-env="%s"/>' % S11),
        "corps_vide": _seed(4, _env("")),
        "wrapper_ns": _seed(2, _env('<x:Cherche xmlns:x="urn:autre"><prefixe>Du</prefixe></x:Cherche>')),
        "wrapper_absent": _seed(3, _env("<ville>Lyon</ville>", S12)),
        "valeurs_manquantes": _seed(4, _env('<ns0:Enregistre xmlns:ns0="urn:exemple:structures"><ns0:personne>'
                                            '<ns0:nom>X</ns0:nom></ns0:personne></ns0:Enregistre>')),
        "nil": _seed(1, _env('<ns0:PasseCommande xmlns:ns0="urn:exemple:commandes" '
                             'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><ns0:client xsi:nil="true"/>'
                             '<ns0:ligne xsi:nil="true"/></ns0:PasseCommande>')),
        "hors_bornes": _seed(0, _env('<ns0:Annule xmlns:ns0="urn:exemple:commandes"><ns0:numero>'
                                     '99999999999999999999</ns0:numero></ns0:Annule>')),
        "mauvais_type": _seed(5, _env(_INSCRIT.replace("<ns0:age>7</ns0:age>", "<ns0:age>sept</ns0:age>"))),
        "trop_de_telephones": _seed(4, _env(_ENREGISTRE.replace(
            "<ns0:telephone>02</ns0:telephone>", "<ns0:telephone>02</ns0:telephone>" * 7))),
        "date_invalide": _seed(3, _env(_TEMPERATURE.replace("2026-01-02", "2026-02-30"), S12)),
    }
    return s
