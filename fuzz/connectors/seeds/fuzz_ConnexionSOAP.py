"""Seeds of fuzz_ConnexionSOAP: a first byte (0: the response-element
finder; 1: the Salesforce result records; 2: the call over a client that
answers the bytes, a fault when two NUL-ended details come first), a second
byte for the operation (0 login, 1 delete, 2 getDeleted, 3 getUserInfo,
4 query, 5 none), then the answer. Prefixes of any kind, a response of the
wrong case, SOAP 1.2, answers that are not XML, faults with entities and
percent signs."""


def enveloppe(corps, prefixe="soapenv"):
    return ("<%s:Envelope xmlns:%s='http://schemas.xmlsoap.org/soap/envelope/' "
            "xmlns='urn:partner.soap.sforce.com'><%s:Body>%s</%s:Body></%s:Envelope>"
            % (prefixe, prefixe, prefixe, corps, prefixe, prefixe))


def rec(lecteur, operation, texte):
    return bytes([lecteur, operation]) + texte.encode("utf-8")


LOGIN = ("<loginResponse><result><metadataServerUrl>https://x/m</metadataServerUrl>"
         "<passwordExpired>false</passwordExpired><sandbox>1</sandbox><serverUrl>https://x/s</serverUrl>"
         "<sessionId>00D!A&amp;B</sessionId><userId>005</userId><userInfo><userName>ada</userName>"
         "<userLocale>fr_FR</userLocale></userInfo></result></loginResponse>")
SUPPRIME = ("<deleteResponse><result><id>001A</id><success>true</success></result>"
            "<result><errors><fields>Name</fields><fields/><message>m</message></errors>"
            "<id>001B</id><success>0</success><inconnu><a/></inconnu></result></deleteResponse>")


def seeds():
    return {
        "reponse_prefixe": rec(0, 4, enveloppe("<p:queryResponse xmlns:p='urn:x'><result/></p:queryResponse>")),
        "reponse_casse": rec(0, 4, enveloppe("<QueryResponse/>")),
        "retour": rec(0, 5, enveloppe("<Response><Return>1</Return></Response>", "S")),
        "soap12": rec(0, 0, "<env:Envelope xmlns:env='http://www.w3.org/2003/05/soap-envelope'><env:Body>"
                            "<env:Fault><env:Code><env:Value>env:Sender</env:Value></env:Code></env:Fault>"
                            "</env:Body></env:Envelope>"),
        "login": rec(1, 0, enveloppe(LOGIN)),
        "suppression": rec(1, 1, enveloppe(SUPPRIME)),
        "supprimes": rec(1, 2, enveloppe("<getDeletedResponse><result><deletedRecords><id>1</id></deletedRecords>"
                                         "<latestDateCovered>2024-03-05T09:07:03.250+02:00</latestDateCovered>"
                                         "</result></getDeletedResponse>")),
        "info": rec(1, 3, enveloppe("<getUserInfoResponse><result><userLocale>en_US</userLocale></result>"
                                    "</getUserInfoResponse><autre/>")),
        "sans_resultat": rec(1, 1, enveloppe("<deleteResponse><other/></deleteResponse>")),
        "pas_xml": rec(1, 0, "not <xml"),
        "appel": rec(2, 1, enveloppe(SUPPRIME)),
        "appel_faute": rec(2, 0, "INVALID_LOGIN\0INVALID_LOGIN: 100% &amp; <b>\0" +
                           enveloppe("<soapenv:Fault><faultcode>INVALID_LOGIN</faultcode></soapenv:Fault>")),
        "appel_faute_vide": rec(2, 0, "\0\0"),
    }
