"""Seeds of fuzz_ValeursPersistantes: a flag byte (bits 0 to 4: the window's
"Checksum", "MaximiseeOuverture", "PositionOuverture", "TailleOuverture" and
"DeltaLayout" are stored; bit 5: the controls keep their real checksum),
then eight texts cut at newlines: the five window values, the check box's
"Val", the radio button's "Val", the controls' checksum when bit 5 is
clear. The values are those the window and the controls write when they
close: "x,y,0" positions, "w,h,dpi" sizes and layout deltas, options as
"x", " " or "?" separated by commas, a radio button's option number."""

REEL = 0x20


def entree(drapeaux, checksum="", maxi="", pos="", taille="", delta="", coche="", radio="", cs_ctrl=""):
    textes = [checksum, maxi, pos, taille, delta, coche, radio, cs_ctrl]
    return bytes([drapeaux]) + "\n".join(textes).encode("latin-1")


def seeds():
    return {
        "placement_ferme": entree(REEL | 0x1E, maxi="0", pos="30,40,0", taille="500,350,96", delta="0,0,96",
                                  coche="x, ,?", radio="2"),
        "maximisee": entree(REEL | 0x0E, maxi="1", pos="0,0,0", taille="1024,768,96", coche="x,x,x", radio="3"),
        "fenetre_fixe": entree(REEL | 0x04, pos="-10,5,0", coche=" , , ", radio="1"),
        "checksum_faux": entree(0x1F, checksum="12345", maxi="0", pos="30,40,0", taille="500,350,96",
                                coche="x, ,?", radio="2", cs_ctrl="1"),
        "hors_ecran": entree(REEL | 0x0C, pos="-30000,-30000,0", taille="500,350,96", coche="\u00e9,?", radio="9"),
        "delta_negatif": entree(REEL | 0x1C, pos="30,40,0", taille="20,20,96", delta="-2147483648,100,96",
                                coche="", radio="-1"),
        "texte_abime": entree(REEL | 0x1E, maxi="oui", pos="30px,40", taille="99999999999,350", delta="x",
                              coche="?,y,", radio="Option 2"),
    }
