"""Seeds of fuzz_ObjetSalesforce: a first byte (0: a query result answer;
1: a search result answer; 2: a member name, a NUL and a value), then the
input, UTF-8. Records with two ids, none, no type, repeated fields, nested
children, fields to null; names with spaces, markup, colons, a leading
digit, non-ASCII letters."""

SF = "xmlns:sf='urn:sobject.partner.soap.sforce.com'"


def rec(n, texte):
    return bytes([n]) + texte.encode("utf-8")


def seeds():
    return {
        "requete": rec(0, "<result %s><done>false</done><queryLocator>01gL-2</queryLocator>"
                          "<records><sf:type>Account</sf:type><sf:Id>001A</sf:Id><sf:Id>001A</sf:Id>"
                          "<sf:Name>Acme &amp; Co</sf:Name><sf:Industry/></records>"
                          "<records><sf:Id>1</sf:Id><sf:Id>2</sf:Id><sf:Id>3</sf:Id></records>"
                          "<size>2</size></result>" % SF),
        "requete_imbrique": rec(0, "<result %s><done>true</done><records><sf:type>Contact</sf:type>"
                                   "<sf:Account><sf:Name>x</sf:Name></sf:Account><Tag>a</Tag><Tag>b</Tag>"
                                   "<sf:fieldsToNull>Phone</sf:fieldsToNull><sf:fieldsToNull/></records>"
                                   "</result>" % SF),
        "recherche": rec(1, "<result %s><searchRecords><sf:type>Lead</sf:type><sf:Id>00Q</sf:Id>"
                            "<sf:Email>a@b</sf:Email></searchRecords><searchRecords/></result>" % SF),
        "nom_valide": rec(2, "Amount__c\x00" "12.5"),
        "nom_espace": rec(2, "two words\x00v"),
        "nom_balise": rec(2, "a><b\x00v"),
        "nom_deux_points": rec(2, "sf:Name\x00v"),
        "nom_chiffre": rec(2, "1st\x00v"),
        "nom_accent": rec(2, "\u00c9t\u00e9\x00<&>"),
        "nom_vide": rec(2, "\x00v"),
        # A described member in another letter case, with no value ("v").
        "nom_decrit_casse": rec(2, "sf:Type"),
    }
