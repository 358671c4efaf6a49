#!/usr/bin/python3
"""A Salesforce query through kvrun's script mode: a loopback partner SOAP
API (python3's http.server) answers the login and a query of two records;
the connectors module, pointed at it by the address settings, logs in
implicitly, runs the query, reads the result and its records' ids, and logs
out when it goes. The
envelopes received are read by python3's xml.etree.

Usage: check_salesforce.py <kvrun> <kv250ggl64.so> <kv250xml64.so>"""
import subprocess
import sys
import xml.etree.ElementTree as ET

import kvrun_connecteurs

SOAP = "{http://schemas.xmlsoap.org/soap/envelope/}"
URN = "{urn:partner.soap.sforce.com}"
VUS = []
CORPS = []


def enveloppe(corps):
    return ("<?xml version='1.0' encoding='UTF-8'?><soapenv:Envelope "
            "xmlns:soapenv='http://schemas.xmlsoap.org/soap/envelope/' xmlns='urn:partner.soap.sforce.com' "
            "xmlns:sf='urn:sobject.partner.soap.sforce.com'><soapenv:Body>%s</soapenv:Body></soapenv:Envelope>" % corps)


class Service(kvrun_connecteurs.Service):
    def _repond(self, statut, texte):
        self.envoie(statut, texte.encode("utf-8"), "text/xml; charset=utf-8")

    def do_POST(self):
        corps = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        CORPS.append(corps)
        racine = ET.fromstring(corps)
        op = racine.find(SOAP + "Body")[0]
        session = racine.find(SOAP + "Header/" + URN + "SessionHeader/" + URN + "sessionId")
        VUS.append((self.path, op.tag, {c.tag.split("}")[-1]: c.text for c in op},
                    session.text if session is not None else None))
        base = "http://127.0.0.1:%d" % self.server.server_port
        if op.tag == URN + "login":
            return self._repond(200, enveloppe(
                "<loginResponse><result><metadataServerUrl>%s/instance/m</metadataServerUrl>"
                "<passwordExpired>false</passwordExpired><sandbox>false</sandbox>"
                "<serverUrl>%s/instance/services/Soap/u/42.0</serverUrl><sessionId>SID-1</sessionId>"
                "<userId>005A</userId></result></loginResponse>" % (base, base)))
        if op.tag == URN + "query" and session is not None and session.text == "SID-1":
            return self._repond(200, enveloppe(
                "<queryResponse><result><done>true</done><queryLocator xsi:nil='true' "
                "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'/>"
                "<records><sf:type>Account</sf:type><sf:Id>001A</sf:Id><sf:Id>001A</sf:Id>"
                "<sf:Name>Acme &amp; Co</sf:Name></records>"
                "<records><sf:type>Account</sf:type><sf:Id>001B</sf:Id><sf:Id>001B</sf:Id>"
                "<sf:Name>Globex</sf:Name></records><size>2</size></result></queryResponse>"))
        if op.tag == URN + "logout" and session is not None and session.text == "SID-1":
            return self._repond(200, enveloppe("<logoutResponse/>"))
        self._repond(500, enveloppe("<soapenv:Fault><faultcode>soapenv:Client</faultcode>"
                                    "<faultstring>unexpected</faultstring></soapenv:Fault>"))


SCRIPT = """new sfConnexion
$1.Login = "ada@example.com"
$1.Password = "s3cret"
$1.SFExecuteRequete("SELECT Id, Name FROM Account")
$4.size
$4.done
$4.sObjects[]
$4.sObjects[*].ID
!$1.SFExecuteRequete("SELECT Id FROM Account WHERE Name = 'a\x01b'")
"""


def main():
    kvrun, module = sys.argv[1], sys.argv[2]
    serveur, base = kvrun_connecteurs.demarre(Service)
    r = kvrun_connecteurs.lance(kvrun, module, sys.argv[3],
                                "[Adresses]\nLoginSalesforce=%s/prod\nLoginSalesforceTest=%s/sandbox\n" % (base, base),
                                SCRIPT)
    serveur.shutdown()
    kvrun_connecteurs.verifie(r, ['4: object sfR', '5: 2', '6: Vrai', '7: 2', '8[0]: "001A"', '8[1]: "001B"',
                                  '9: error 600016'])
    ops = [(p, t.split("}")[-1], a, s) for p, t, a, s in VUS]
    attendu = [("/prod/services/Soap/u/42.0", "login", {"username": "ada@example.com", "password": "s3cret"}, None),
               ("/instance/services/Soap/u/42.0", "query", {"queryString": "SELECT Id, Name FROM Account"}, "SID-1"),
               # the connection logs out when the script ends and it goes
               ("/instance/services/Soap/u/42.0", "logout", {}, "SID-1")]
    if ops != attendu:
        sys.exit("envelopes: %r" % ops)
    for corps in CORPS:
        r = subprocess.run(["xmllint", "--noout", "-"], input=corps, capture_output=True)
        if r.returncode != 0:
            sys.exit("xmllint refuses an envelope: %r\n%s" % (corps, r.stderr.decode()))


main()
