#!/usr/bin/python3
"""A Salesforce query through kvrun's script mode: a loopback partner SOAP
API (python3's http.server) answers the login and a query of two records;
the connectors module, pointed at it by the address settings, logs in
implicitly, runs the query, reads the result and its records' ids, and logs
out when it goes. The
envelopes received are read by python3's xml.etree.

Usage: check_salesforce.py <kvrun> <kv250ggl64.so> <kv250xml64.so>"""
import os
import subprocess
import sys
import tempfile
import threading
import xml.etree.ElementTree as ET
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SOAP = "{http://schemas.xmlsoap.org/soap/envelope/}"
URN = "{urn:partner.soap.sforce.com}"
VUS = []
CORPS = []


def enveloppe(corps):
    return ("<?xml version='1.0' encoding='UTF-8'?><soapenv:Envelope "
            "xmlns:soapenv='http://schemas.xmlsoap.org/soap/envelope/' xmlns='urn:partner.soap.sforce.com' "
            "xmlns:sf='urn:sobject.partner.soap.sforce.com'><soapenv:Body>%s</soapenv:Body></soapenv:Envelope>" % corps)


class Service(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def _repond(self, statut, texte):
        octets = texte.encode("utf-8")
        self.send_response(statut)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(octets)))
        self.end_headers()
        self.wfile.write(octets)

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
    serveur = ThreadingHTTPServer(("127.0.0.1", 0), Service)
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d" % serveur.server_port
    with tempfile.TemporaryDirectory() as dossier:
        hotes = os.path.join(dossier, "hotes.ini")
        with open(hotes, "w") as f:
            f.write("[Adresses]\nLoginSalesforce=%s/prod\nLoginSalesforceTest=%s/sandbox\n" % (base, base))
        script = os.path.join(dossier, "script.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(SCRIPT)
        # The XML module's reader keeps a state until the process ends (see
        # check_agendas.py): the leak check is not asked of this process.
        asan = ":".join(o for o in os.environ.get("ASAN_OPTIONS", "").split(":") if o and not o.startswith("detect_leaks"))
        env = dict(os.environ, HOME=dossier, KVGGL_HOSTS=hotes, QT_QPA_PLATFORM="offscreen",
                   KVRUN_BOUTIQUE="4=" + sys.argv[3], ASAN_OPTIONS=(asan + ":" if asan else "") + "detect_leaks=0")
        r = subprocess.run([kvrun, module, "--script", script], env=env, capture_output=True, text=True, timeout=120)
    serveur.shutdown()
    sortie = r.stdout
    if r.returncode != 0:
        sys.exit("kvrun failed (%d):\n%s%s" % (r.returncode, sortie, r.stderr))
    for attendu in ['4: object sfR', '5: 2', '6: Vrai', '7: 2', '8[0]: "001A"', '8[1]: "001B"', '9: error 600016']:
        if attendu not in sortie:
            sys.exit("expected %r in:\n%s" % (attendu, sortie))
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
