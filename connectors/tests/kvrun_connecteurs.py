"""What the connectors' kvrun checks share: a script run through kvrun's
script mode with the module pointed at a loopback service by its settings
file (KVGGL_HOSTS) and the XML module in the library shop."""
import os
import subprocess
import sys
import tempfile
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def lance(kvrun, module, xml, reglages, script, delai=300):
    """Runs the script (its text) through kvrun over the module; reglages is
    the settings file's text. Answers the finished process (stdout, stderr,
    returncode as texts)."""
    with tempfile.TemporaryDirectory() as dossier:
        hotes = os.path.join(dossier, "hotes.ini")
        with open(hotes, "w", encoding="utf-8") as f:
            f.write(reglages)
        chemin = os.path.join(dossier, "script.txt")
        with open(chemin, "w", encoding="utf-8") as f:
            f.write(script)
        # The XML module goes into the library shop for its JSON reader and
        # XML manager. The JSON reader keeps a state made at its first read
        # until the process ends (the module is never unloaded in kvrun),
        # which the leak check would report: it is not asked of this process.
        asan = ":".join(o for o in os.environ.get("ASAN_OPTIONS", "").split(":") if o and not o.startswith("detect_leaks"))
        env = dict(os.environ, HOME=dossier, KVGGL_HOSTS=hotes, QT_QPA_PLATFORM="offscreen",
                   KVRUN_BOUTIQUE="4=" + xml, ASAN_OPTIONS=(asan + ":" if asan else "") + "detect_leaks=0")
        return subprocess.run([kvrun, module, "--script", chemin], env=env, capture_output=True, text=True,
                              timeout=delai)


class Service(BaseHTTPRequestHandler):
    """A loopback service's handler: quiet, with one way to answer."""

    def log_message(self, *args):
        pass

    def envoie(self, statut, octets, type_contenu):
        self.send_response(statut)
        self.send_header("Content-Type", type_contenu)
        self.send_header("Content-Length", str(len(octets)))
        self.end_headers()
        self.wfile.write(octets)


def demarre(classe):
    """A threaded loopback server of that handler class, serving: (server, base address)."""
    serveur = ThreadingHTTPServer(("127.0.0.1", 0), classe)
    serveur.daemon_threads = True
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    return serveur, "http://127.0.0.1:%d" % serveur.server_port


def verifie(r, attendus):
    """The output of a kvrun run that ended well and printed each expected text; the check ends otherwise."""
    if r.returncode != 0:
        sys.exit("kvrun failed (%d):\n%s%s" % (r.returncode, r.stdout, r.stderr))
    for attendu in attendus:
        if attendu not in r.stdout:
            sys.exit("expected %r in:\n%s" % (attendu, r.stdout))
    return r.stdout
