"""Seeds of fuzz_TableRestaurePosition: a selector byte (bit 0: 16-bit
little-endian characters, else one byte a character; bits 1 to 3: the
table's row count; bit 4: selection by cell; bit 5: one row selected at a
time), then the saved position and selection text given back to
TableRestaurePositionEtSelection."""

M = "<POS & SEL YQ>"


def seeds():
    def b(selecteur, texte):
        return bytes([selecteur]) + texte.encode("latin-1")

    def w(selecteur, texte):
        return bytes([selecteur | 1]) + texte.encode("utf-16-le")

    cinq = 5 << 1
    return {
        "rows_2_and_5": b(cinq, M + "\r\n0,0,0\r\n1,4\r\n"),
        "scrolled_to_pixel": b(7 << 1, M + "\r\n3,0,54\r\n3,6\r\n"),
        "scrolled_pixel_elsewhere": b(7 << 1, M + "\r\n2,5,80.5\r\n2\r\n"),
        "rows_2_and_5_wide": w(cinq, M + "\r\n0,0,0\r\n1,4\r\n"),
        "rows_outside": b(cinq, M + "\r\n9,0,0\r\n9223372036854775807,3,5,0,2147483648\r\n"),
        "cells": b(cinq | 0x10, M + "\r\n2,0,0\r\n1\r\n1:2,4:3,9:0,0:1,1:2147483647"),
        "single_selection": b(cinq | 0x20, M + "\r\n1,0,0\r\n7,2\r\n"),
        "empty_table": b(0, M + "\r\n0,0,0\r\n0\r\n"),
        "largest": b(7 << 1, M + "\r\n9223372036854775807,2147483647,9000000000000000000\r\n0\r\n"
                     "9223372036854775807:2147483647"),
        "no_row_part": b(cinq, M + "\r\n10,0,0"),
        "first_row_minus_one": b(cinq, M + "\r\n-1,0,0\r\n1\r\n"),
        "row_overflow": b(cinq, M + "\r\n0,0,0\r\n4,18446744073709551617\r\n"),
        "other_marker": b(cinq, "<POS & SEL YQ >\r\n1,0,0\r\n1\r\n"),
        "empty": b(cinq, ""),
    }
