#!/usr/bin/python3
"""A contact read, written back and read again through kvrun's script mode:
a loopback Contacts service (GData 3.0 Atom feed, python3's http.server)
answers the token endpoint, the contact feed and the entry's PUT, keeping the
entry it was sent. The connectors module lists the contacts, prints the first
one's name and e-mail, changes its notes and writes it back: every contact
part goes back as it was read, a "rel" or "protocol" outside the GData table
included. A part copied from one with such a "rel" and added keeps it too.
A type code outside the table set by the program is refused with 600054 and
nothing is sent (the service keeps the contact as it was); a new part refused
so, once its code is set right, is written once and whole.

Usage: check_contacts.py <kvrun> <kv250ggl64.so> <kv250xml64.so>"""
import subprocess
import sys
import urllib.parse
import xml.etree.ElementTree as ET

import kvrun_connecteurs

ATOM = "{http://www.w3.org/2005/Atom}"
GD = "{http://schemas.google.com/g/2005}"
K = "http://schemas.google.com/g/2005"

ENTREE = """<entry xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005'>
<id>%(base)s/m8/feeds/contacts/default/base/c1</id>
<updated>2026-12-30T10:00:00.000Z</updated>
<category scheme='http://schemas.google.com/g/2005#kind' term='http://schemas.google.com/contact/2008#contact'/>
<title>Zoé Martin</title>
<content>Notes</content>
<link rel='self' type='application/atom+xml' href='%(base)s/m8/feeds/contacts/default/full/c1'/>
<link rel='edit' type='application/atom+xml' href='%(base)s/m8/feeds/contacts/default/full/c1'/>
<gd:name><gd:fullName>Zoé Martin</gd:fullName></gd:name>
<gd:email rel='""" + K + """#work' address='zoe@example.com' primary='true'/>
<gd:email rel='""" + K + """#car' address='zoe@perso.example' label='perso'/>
<gd:im address='zoe@chat.example' protocol='""" + K + """#XMPP_OTHER' rel='http://example.com/rels#chat'/>
<gd:phoneNumber rel='""" + K + """#mobile' uri='tel:+33-6-12'>+33 6 12</gd:phoneNumber>
<gd:phoneNumber rel='urn:example:boat'>+33 9 99</gd:phoneNumber>
<gd:organization rel='""" + K + """#work'><gd:orgName>Acme</gd:orgName><gd:orgTitle>Ingénieure</gd:orgTitle></gd:organization>
<gd:postalAddress rel='""" + K + """#home'>1 rue de la Paix</gd:postalAddress>
</entry>"""

ETAT = {"entree": None}
PUTS = []


def flux(entree):
    return ("<?xml version='1.0' encoding='UTF-8'?><feed xmlns='http://www.w3.org/2005/Atom' "
            "xmlns:gd='http://schemas.google.com/g/2005'><title>Contacts</title>%s</feed>" % entree)


class Service(kvrun_connecteurs.Service):
    def _repond(self, statut, texte, type_contenu="application/atom+xml; charset=UTF-8"):
        self.envoie(statut, texte.encode("utf-8"), type_contenu)

    def do_POST(self):
        corps = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode()
        forme = urllib.parse.parse_qs(corps)
        if self.path == "/o/oauth2/token" and forme.get("refresh_token") == ["RT-contact"]:
            return self._repond(200, '{"access_token": "AT-contact", "expires_in": 3600}', "application/json")
        self._repond(400, '{"error": "invalid_grant"}', "application/json")

    def do_GET(self):
        if self.headers.get("Authorization") != "Bearer AT-contact":
            return self._repond(401, "")
        if urllib.parse.urlsplit(self.path).path == "/m8/feeds/contacts/default/full":
            return self._repond(200, flux(ETAT["entree"]))
        self._repond(404, "")

    def do_PUT(self):
        corps = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode("utf-8")
        PUTS.append(corps)
        if self.path != "/m8/feeds/contacts/default/full/c1" or self.headers.get("Authorization") != "Bearer AT-contact":
            return self._repond(404, "")
        texte = corps.split("?>", 1)[1] if corps.startswith("<?xml") else corps
        ETAT["entree"] = texte
        self._repond(200, texte)


def parties(entree):
    """The contact parts of an entry text: (tag, attributes, text, children) in order."""
    r = ET.fromstring(entree)
    return [(e.tag, sorted(e.attrib.items()), (e.text or "").strip(),
             [(c.tag, c.text) for c in e]) for e in r if e.tag.startswith(GD) and e.tag != GD + "name"]


SCRIPT = """new gglConnexion
$1.ClientID = "id-1"
$1.ClientSecret = "s"
$1.RefreshTokens := "{\\"contact\\":\\"RT-contact\\"}"
$1.ClientID
$1.GglListeContact()
$6[0]
$7.Nom
$7.Email[0]
$9.Adresse
$7.Notes = "Vue le 2 janvier"
$1.GglEcrit($7)
$7.Email[1]
$13.Type
new gglEmail
copy $15 $13
$15.Adresse = "zoe@copie.example"
$7.Email += $15
$1.GglEcrit($7)
$7.Telephone[1]
$20.Type = 17
!$1.GglEcrit($7)
$20.Type = 0
new gglTéléphone
$24.Numero = "+33 1 00"
$24.Type = 17
$7.Telephone += $24
!$1.GglEcrit($7)
$24.Type = 7
$1.GglEcrit($7)
"""


def main():
    kvrun, module = sys.argv[1], sys.argv[2]
    serveur, base = kvrun_connecteurs.demarre(Service)
    ETAT["entree"] = ENTREE % {"base": base}
    lu = parties(ETAT["entree"])
    r = kvrun_connecteurs.lance(kvrun, module, sys.argv[3],
                                "[Adresses]\nComptesToken=%s/o/oauth2/token\nContacts=%s/m8/feeds/\n" % (base, base),
                                SCRIPT)
    serveur.shutdown()
    sortie = kvrun_connecteurs.verifie(r, ['6: array of 1 element(s)', '8: "Zoé Martin"', '10: "zoe@example.com"',
                                           '12: Vrai', '14: 0', '19: Vrai', '22: error 600054',
                                           '28: error 600054', '30: Vrai'])
    if len(PUTS) != 3:
        sys.exit("expected two PUTs, got %d:\n%s\n%s" % (len(PUTS), "\n".join(PUTS), sortie))
    for corps in PUTS:
        x = subprocess.run(["xmllint", "--noout", "-"], input=corps.encode("utf-8"), capture_output=True)
        if x.returncode != 0:
            sys.exit("xmllint refuses an entry: %r\n%s" % (corps, x.stderr.decode()))
    # Read, written back, read: the same parts, attribute for attribute.
    premier = parties(PUTS[0])
    if premier != lu:
        sys.exit("parts changed by the write-back:\nread    %r\nwritten %r" % (lu, premier))
    if ET.fromstring(PUTS[0]).find(ATOM + "content").text != "Vue le 2 janvier":
        sys.exit("the notes were not written: %s" % PUTS[0])
    # The copied part keeps the "rel" it was copied from.
    second = parties(PUTS[1])
    ajoutes = [p for p in second if p not in lu]
    attendu = [(GD + "email", [("address", "zoe@copie.example"), ("label", "perso"), ("rel", K + "#car")], "", [])]
    if ajoutes != attendu or [p for p in second if p in lu] != lu:
        sys.exit("second write-back:\n%r\nexpected the read parts and %r" % (second, attendu))
    # A new part refused for its code, then set right: written once, whole.
    troisieme = parties(PUTS[2])
    nouveau = [(GD + "phoneNumber", [("rel", K + "#pager")], "+33 1 00", [])]
    if [p for p in troisieme if p not in second] != nouveau or [p for p in troisieme if p in second] != second:
        sys.exit("third write-back:\n%r\nexpected the second's parts and %r" % (troisieme, nouveau))


main()
