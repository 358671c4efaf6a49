"""Seeds of fuzz_ContactsGoogle: a first byte (0: a contacts feed bound and
written back; 1: an RFC 3339 date-time; 2: a "rel" or "protocol" text),
then the text. Feeds: two contacts with every part, memberships and
unknown children, a feed without entries, a truncated feed, a foreign
document, "rel" and "primary" values outside their tables. Dates: offsets,
"Z", a date alone, milliseconds, fields out of range, garbage. Codes: a
kind, a protocol, capitals, empty, unknown."""

NS = ("xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005' "
      "xmlns:gContact='http://schemas.google.com/contact/2008' "
      "xmlns:openSearch='http://a9.com/-/spec/opensearch/1.1/'")
G = "http://schemas.google.com/g/2005"


def flux(texte):
    return b"\x00" + texte.encode("utf-8")


def date(texte):
    return b"\x01" + texte.encode("utf-8")


def code(texte):
    return b"\x02" + texte.encode("utf-8")


ENTREE = ("<entry><id>http://www.google.com/m8/feeds/contacts/a/base/1</id>"
          "<updated>2024-05-01T08:00:00.000Z</updated>"
          "<category scheme='" + G + "#kind' term='http://schemas.google.com/contact/2008#contact'/>"
          "<title>Ana</title><content>Notes é</content>"
          "<link rel='edit' type='application/atom+xml' href='http://x/m8/edit/1'/>"
          "<gd:name><gd:fullName>Ana Lima</gd:fullName><gd:givenName>Ana</gd:givenName></gd:name>"
          "<gd:email rel='" + G + "#work' address='ana@example.com' primary='true'/>"
          "<gd:im rel='" + G + "#home' protocol='" + G + "#JABBER' address='ana@jabber'/>"
          "<gd:phoneNumber rel='" + G + "#mobile'>+33 6</gd:phoneNumber>"
          "<gd:postalAddress rel='" + G + "#home'>1 rue</gd:postalAddress>"
          "<gd:organization rel='" + G + "#work'><gd:orgName>Acme</gd:orgName></gd:organization>"
          "<gContact:groupMembershipInfo deleted='false' href='http://www.google.com/m8/feeds/groups/a/base/6'/>"
          "<gContact:website href='http://ana/' rel='home'/></entry>")


def seeds():
    return {
        "flux_complet": flux("<feed " + NS + "><id>a</id><openSearch:totalResults>9</openSearch:totalResults>"
                             "<author><name>A</name><email>a@b</email></author>"
                             "<generator version='1' uri='http://g'>Contacts</generator>" + ENTREE + ENTREE + "</feed>"),
        "flux_vide": flux("<feed " + NS + "><title>Contacts</title></feed>"),
        "flux_tronque": flux("<feed " + NS + ">" + ENTREE[:200]),
        "etranger": flux("<rss version='2.0'><channel><item><title>x</title></item></channel></rss>"),
        "hors_table": flux("<feed " + NS + "><entry><id>1</id><gd:email rel='" + G + "#nowhere' primary='maybe' "
                           "address='a'/><gd:phoneNumber rel='other' primary='2'>1</gd:phoneNumber>"
                           "<gContact:groupMembershipInfo/></entry></feed>"),
        "date_z": date("2024-05-01T08:00:00.000Z"),
        "date_decalage": date("2015-03-01T10:00:00+02:00"),
        "date_negatif": date("2015-03-01T10:00:00.5-05:30"),
        "date_seule": date("2024-02-29"),
        "date_hors_bornes": date("2024-13-32T25:61:61+99:00"),
        "date_lettres": date("20x4-0a-01Tzz:00:00Z"),
        "code_genre": code(G + "#home"),
        "code_protocole": code(G + "#GOOGLE_TALK"),
        "code_majuscules": code(G.upper() + "#HOME"),
        "code_vide": code(""),
        "code_inconnu": code(G + "#nowhere"),
    }
