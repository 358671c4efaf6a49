"""Seeds of fuzz_CameraTexte: a settings byte (bit 0 wide text), then a
camera text: fields separated by CR LF (x, y, z of the position, the
rotations about X, Y and Z, the focal)."""


def _entree(champs, large=False):
    texte = "\r\n".join(champs)
    corps = texte.encode("utf-16-le") if large else texte.encode("latin-1")
    return bytes([1 if large else 0]) + corps


def seeds():
    return {
        "na": _entree(["0", "0", "3", "NA", "NA", "NA", "128"]),
        "complet": _entree(["1.5", "-2", "4.25", "0.3", "-0.7", "1e2", "64"]),
        "invalide": _entree(["x", "", "1e999", "+2", " 3 ", "NAN", "9999999999"]),
        "court": _entree(["1", "2"]),
        "large": _entree(["0.5", "\u00e9", "2.5", "-0.349"], large=True),
    }
