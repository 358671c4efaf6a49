"""Seeds of fuzz_ConfigTable: a table's saved column configuration after a
selector byte (0: one byte a character, 1: 16-bit little-endian
characters): the checksum, the table width, then eight values for each of
three columns (display position, width, initial width, creation index,
anchoring reference, fixed state, visibility, initial visibility),
separated by line feeds; "\\x7f" stands for a value not stored."""

ABSENT = "\x7f"


def seeds():
    def b(valeurs):
        return b"\x00" + "\n".join(valeurs).encode("latin-1")

    def w(valeurs):
        return b"\x01" + "\n".join(valeurs).encode("utf-16-le")

    def colonne(pos, largeur, initiale, creation, ref="100", fixe="0", visible="1", vinit="1"):
        return [pos, largeur, initiale, creation, ref, fixe, visible, vinit]

    valide = ["1234", "300"] + colonne("2", "180", "100", "0") + colonne("0", "100", "100", "1") + \
        colonne("1", "10", "10", "2", "10")
    return {
        "valid": b(valide),
        "valid_wide": w(valide),
        "absent_optional": b(["1234", "300"] + colonne("0", ABSENT, "100", "0", "100", ABSENT, ABSENT, ABSENT)
                             + colonne("1", "", "100", "1") + colonne("3", "65535", "10", "2", "0")),
        "same_position": b(["1234", "300"] + colonne("1", "180", "100", "0") + colonne("1", "100", "100", "1")
                           + colonne("2", "10", "10", "2")),
        "position_out": b(["1234", "300"] + colonne("4", "180", "100", "0") + colonne("0", "100", "100", "1")
                          + colonne("1", "10", "10", "2")),
        "width_unit": b(["1234", "300"] + colonne("0", "150px", "100", "0") + colonne("1", "100", "100", "1")
                        + colonne("2", "10", "10", "2")),
        "width_big": b(["1234", "300"] + colonne("0", "65536", "100", "0") + colonne("1", "100", "100", "1")
                       + colonne("2", "10", "10", "2")),
        "width_small": b(["1234", "300"] + colonne("0", "13", "100", "0") + colonne("1", "100", "100", "1")
                         + colonne("2", "10", "10", "2")),
        "checksum_other": b(["-1234", "300"] + colonne("0", "100", "100", "0") + colonne("1", "100", "100", "1")
                            + colonne("2", "10", "10", "2")),
        "table_width_other": b(["1234", "301"] + colonne("0", "100", "100", "0") + colonne("1", "100", "100", "1")
                               + colonne("2", "10", "10", "2")),
        "reference_too_wide": b(["1234", "300"] + colonne("0", "100", "100", "0", "401")
                                + colonne("1", "100", "100", "1") + colonne("2", "10", "10", "2")),
        "visible_two": b(["1234", "300"] + colonne("0", "100", "100", "0", "100", "0", "2")
                         + colonne("1", "100", "100", "1") + colonne("2", "10", "10", "2")),
        "huge_numbers": b(["1234", "300"] + colonne("-9223372036854775808", "99999999999999999999", "100", "0")
                          + colonne("1", "100", "100", "1") + colonne("2", "10", "10", "2")),
        "signs_spaces": b(["1234", " 300"] + colonne("+0", "1e2", "100", "0x0") + colonne("1", "100", "100", "1")
                          + colonne("2", "10", "10", "2")),
    }
