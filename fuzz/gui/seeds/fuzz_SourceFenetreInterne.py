"""Seeds of fuzz_SourceFenetreInterne: the internal-window elements of the
internal window tests' fixture, as host/fixtures/kvfixture.py writes them
from gui/controles/tests/fenetres_internes_chargement.yaml, each as
FI_Source's whole element (byte 0 clear): two controls, one, a
source holding destinations of itself or of a cycle, a designed size
larger than its destination. Then patches over the fixture's FI_Source
(byte 0 set; 16-bit offset and byte): its version, its source-mode word,
the size of the rest, a control's record, the layouts block."""
import os
import struct
import subprocess
import sys
import tempfile

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.normpath(os.path.join(ICI, "..", "..", ".."))
YAML = os.path.join(RACINE, "gui", "controles", "tests", "fenetres_internes_chargement.yaml")
KVFIXTURE = os.path.join(RACINE, "host", "fixtures", "kvfixture.py")


def patches(*paires):
    return b"\x01" + b"".join(struct.pack("<HB", o, v) for o, v in paires)


def seeds():
    with tempfile.TemporaryDirectory() as dossier:
        subprocess.run([sys.executable, KVFIXTURE, YAML, dossier], check=True, stdout=subprocess.DEVNULL)
        elements = {}
        with open(os.path.join(dossier, "elements.tsv"), encoding="utf-8") as f:
            for ligne in f:
                champs = ligne.rstrip("\n").split("\t")
                if champs[0] == "element" and champs[2] == "8":
                    with open(os.path.join(dossier, champs[3]), "rb") as e:
                        elements[champs[1]] = e.read()
    # Seeds are at most 4,096 bytes: FI_Cent's hundred controls are left out.
    r = {"entier_" + nom: b"\x00" + octets for nom, octets in sorted(elements.items()) if len(octets) < 4096}
    taille = len(elements["FI_Source"])
    r["patch_debut"] = patches((0, 0xFF), (4, 0x00))
    r["patch_milieu"] = patches((taille // 2, 0xFF), (taille // 2 + 1, 0x7F))
    r["patch_fin"] = patches((taille - 4, 0xFF), (taille - 1, 0x80))
    r["vide"] = b"\x00"
    r["tronque"] = b"\x00" + elements["FI_Source"][: taille // 3]
    return r
