#!/usr/bin/python3
"""The module's own time-out through kvrun's script mode: a loopback service
takes the requests and never answers (each waits until this check ends). With
the setting DelaiRequete=1 (section "Reseau" of the settings file), a
Salesforce login and a calendar listing (after a token refresh the service
does answer) each end with the module's error 600004 once their time-out
passed, not when the host's own 30 s would; the time-out was set on the HTTP
service for each request.

Usage: check_delais.py <kvrun> <kv250ggl64.so> <kv250xml64.so>"""
import json
import sys
import threading

import kvrun_connecteurs

FIN = threading.Event()
RECUS = []


class Service(kvrun_connecteurs.Service):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        RECUS.append(self.path)
        if self.path == "/o/oauth2/token":
            return self.envoie(200, json.dumps({"access_token": "AT", "expires_in": 3600}).encode(), "application/json")
        # Never answered: held until the check ends.
        FIN.wait()

    def do_GET(self):
        RECUS.append(self.path)
        FIN.wait()


SCRIPT = """new sfConnexion
$1.Login = "ada@example.com"
$1.Password = "s"
!$1.SFConnecte()
new gglConnexion
$5.ClientID = "id-1"
$5.ClientSecret = "s"
$5.RefreshTokens := "{\\"calendar\\":\\"RT\\"}"
!$5.GglListeAgenda()
"""


def main():
    kvrun, module = sys.argv[1], sys.argv[2]
    serveur, base = kvrun_connecteurs.demarre(Service)
    try:
        r = kvrun_connecteurs.lance(kvrun, module, sys.argv[3],
                                    "[Adresses]\nLoginSalesforce=%s/prod\nComptesToken=%s/o/oauth2/token\nAgenda=%s\n"
                                    "[Reseau]\nDelaiRequete=1\n" % (base, base, base), SCRIPT, delai=240)
    finally:
        FIN.set()
        serveur.shutdown()
    if '4: error 600004' not in r.stdout or '9: error 600004' not in r.stdout:
        print("requests received: %r" % RECUS)
    kvrun_connecteurs.verifie(r, ['4: error 600004', '9: error 600004'])
    if RECUS != ["/prod/services/Soap/u/42.0", "/o/oauth2/token", "/calendar/v3/users/me/calendarList?maxResults=250"]:
        sys.exit("requests received: %r" % RECUS)


main()
