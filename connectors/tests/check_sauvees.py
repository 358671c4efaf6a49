#!/usr/bin/python3
"""The saved connections across processes: kvrun runs the connectors module
three times over one persistence file (the host's KVHOST_PERSISTANCE) and
one home folder (the key file). An older plain save is found by a session's
state query and saved protected by a log-out; the file then holds no token
in the clear, python3's AES-GCM opens the value with the key file, and the
next process finds the connection; under another key it finds nothing.

Usage: check_sauvees.py <kvrun> <kv250ggl64.so>"""
import base64
import os
import stat
import subprocess
import sys
import tempfile

from cryptography.hazmat.primitives.ciphers.aead import AESGCM

JETON = "EAAB-jeton-5c4b3a29"
ETAT = 'new fbSession\n$1.AppID = "1234"\n$1.FBEtatSession()\n'


def lance(kvrun, module, dossier, script):
    chemin = os.path.join(dossier, "script.txt")
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(script)
    env = dict(os.environ, HOME=dossier, KVHOST_PERSISTANCE=os.path.join(dossier, "persistance.txt"),
               QT_QPA_PLATFORM="offscreen")
    env.pop("KVGGL_KEYFILE", None)
    r = subprocess.run([kvrun, module, "--script", chemin], env=env, capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        sys.exit("kvrun failed (%d):\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
    return r.stdout.splitlines()


def attend(lignes, ligne):
    if ligne not in lignes:
        sys.exit("expected %r in:\n%s" % (ligne, "\n".join(lignes)))


def valeur_sauvee(fichier):
    # The stand-in's file: "W", section, key and text separated by tabs.
    with open(fichier, encoding="utf-8") as f:
        for ligne in f:
            champs = ligne.rstrip("\n").split("\t")
            if champs[:3] == ["W", "KVGGL", "KV_GGL_ACCOUNTS"]:
                return champs[3]
    sys.exit("no saved value in " + fichier)


def main():
    kvrun, module = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as dossier:
        fichier = os.path.join(dossier, "persistance.txt")
        with open(fichier, "w", encoding="utf-8") as f:
            f.write("W\tKVGGL\tKV_GGL_ACCOUNTS\t1234;%s;;\\r\\n\n" % JETON)
        # An older plain save found; a log-out of another session saves.
        lignes = lance(kvrun, module, dossier, ETAT + 'new fbSession\n$4.AppID = "5678"\n$4.FBFermeSession()\n')
        attend(lignes, "3: 1")
        contenu = open(fichier, encoding="utf-8").read()
        if JETON in contenu or "1234;" in contenu:
            sys.exit("the token is in the clear:\n" + contenu)
        cle_chemin = os.path.join(dossier, ".kvggl.key")
        mode = stat.S_IMODE(os.stat(cle_chemin).st_mode)
        if mode != 0o600:
            sys.exit("key file mode %o" % mode)
        cle = open(cle_chemin, "rb").read()
        valeur = valeur_sauvee(fichier)
        if not valeur.startswith("KVP1:"):
            sys.exit("not protected: " + valeur)
        b = base64.b64decode(valeur[5:], validate=True)
        texte = AESGCM(cle).decrypt(b[:12], b[12:], None).decode("utf-8")
        if texte != "1234;%s;;\r\n" % JETON:
            sys.exit("opened to %r" % texte)
        # The next process finds it.
        attend(lance(kvrun, module, dossier, ETAT), "3: 1")
        # Another key: nothing found, nothing reported.
        os.unlink(cle_chemin)
        fd = os.open(cle_chemin, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
        os.write(fd, os.urandom(32))
        os.close(fd)
        attend(lance(kvrun, module, dossier, ETAT), "3: 2")
    print("ok")


if __name__ == "__main__":
    main()
