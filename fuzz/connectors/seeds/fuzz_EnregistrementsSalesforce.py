"""Seeds of fuzz_EnregistrementsSalesforce: a first byte (0: a delete result;
1: a get-deleted result; 2: a get-updated result; 3: the user information;
4: a session-end result), then the answer's text. Errors with empty
"fields", dates with zones, fractions and without time, empty "ids",
a user information with its hidden element, truncated and foreign
documents."""


def rec(n, texte):
    return bytes([n]) + texte.encode("utf-8")


ERREUR = ("<errors><fields>Name</fields><fields/><fields>Email</fields><message>m</message>"
          "<statusCode>REQUIRED_FIELD_MISSING</statusCode></errors>")


def seeds():
    return {
        "suppression_echec": rec(0, "<result xmlns='urn:partner.soap.sforce.com'>" + ERREUR +
                                 "<id>001A</id><success>false</success></result>"),
        "suppression": rec(0, "<result><id>001A</id><success>true</success><inconnu/></result>"),
        "supprimes": rec(1, "<result><deletedRecords><deletedDate>2015-06-01T08:30:00.5+02:00</deletedDate>"
                            "<id>001A</id></deletedRecords><deletedRecords><id>001B</id></deletedRecords>"
                            "<earliestDateAvailable>2014-01-02</earliestDateAvailable>"
                            "<latestDateCovered>2015-06-01T08:30:00-05:00</latestDateCovered></result>"),
        "modifies": rec(2, "<result><ids>001A</ids><ids/><ids>001C</ids>"
                           "<latestDateCovered>2015-06-01T08:30:00Z</latestDateCovered></result>"),
        "modifies_rc": rec(2, "<result><ids>a&#13;&#10;b</ids><ids>\r\n</ids></result>"),
        "info_utilisateur": rec(3, "<userInfo><accessibilityMode>false</accessibilityMode>"
                                   "<currencySymbol>\u20ac</currencySymbol><orgHasPersonAccounts>true"
                                   "</orgHasPersonAccounts><userEmail>a@acme.example</userEmail>"
                                   "<userLocale>fr_FR</userLocale></userInfo>"),
        "deconnecte": rec(4, "<result>" + ERREUR + "<success>false</success></result>"),
        "tronque": rec(1, "<result><deletedRecords><deletedDate>2015-06-"),
        "etranger": rec(0, "<feed><entry><id>x</id></entry></feed>"),
    }
