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
import os
import subprocess
import sys
import tempfile
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FIN = threading.Event()
RECUS = []


class Service(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        corps = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        RECUS.append(self.path)
        if self.path == "/o/oauth2/token":
            octets = json.dumps({"access_token": "AT", "expires_in": 3600}).encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(octets)))
            self.end_headers()
            self.wfile.write(octets)
            return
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
    serveur = ThreadingHTTPServer(("127.0.0.1", 0), Service)
    serveur.daemon_threads = True
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d" % serveur.server_port
    try:
        with tempfile.TemporaryDirectory() as dossier:
            hotes = os.path.join(dossier, "hotes.ini")
            with open(hotes, "w") as f:
                f.write("[Adresses]\nLoginSalesforce=%s/prod\nComptesToken=%s/o/oauth2/token\nAgenda=%s\n"
                        "[Reseau]\nDelaiRequete=1\n" % (base, base, base))
            script = os.path.join(dossier, "script.txt")
            with open(script, "w", encoding="utf-8") as f:
                f.write(SCRIPT)
            # The XML module's reader keeps a state until the process ends
            # (see check_agendas.py): the leak check is not asked of this process.
            asan = ":".join(o for o in os.environ.get("ASAN_OPTIONS", "").split(":") if o and not o.startswith("detect_leaks"))
            env = dict(os.environ, HOME=dossier, KVGGL_HOSTS=hotes, QT_QPA_PLATFORM="offscreen",
                       KVRUN_BOUTIQUE="4=" + sys.argv[3], ASAN_OPTIONS=(asan + ":" if asan else "") + "detect_leaks=0")
            r = subprocess.run([kvrun, module, "--script", script], env=env, capture_output=True, text=True, timeout=240)
    finally:
        FIN.set()
        serveur.shutdown()
    sortie = r.stdout
    if r.returncode != 0:
        sys.exit("kvrun failed (%d):\n%s%s" % (r.returncode, sortie, r.stderr))
    for attendu in ['4: error 600004', '9: error 600004']:
        if attendu not in sortie:
            sys.exit("expected %r in:\n%s" % (attendu, sortie))
    if RECUS != ["/prod/services/Soap/u/42.0", "/o/oauth2/token", "/calendar/v3/users/me/calendarList?maxResults=250"]:
        sys.exit("requests received: %r" % RECUS)


main()
