"""Seeds of fuzz_SauvePositionEtSelection: a table's saved position and
selection text after a selector byte (0: one byte a character, 1: 16-bit
little-endian characters)."""

M = "<POS & SEL YQ>"


def seeds():
    def b(texte):
        return b"\x00" + texte.encode("latin-1")

    def w(texte):
        return b"\x01" + texte.encode("utf-16-le")

    return {
        "example": b(M + "\r\n10,0,0\r\n10,12\r\n"),
        "example_wide": w(M + "\r\n10,0,0\r\n10,12\r\n"),
        "cells": b(M + "\r\n3,40,57\r\n1,2,3\r\n1:0,2:1,3:2"),
        "no_pixel_no_cells": b(M + "\r\n4,2\r\n"),
        "pixel_real": b(M + "\r\n4,2,12.75\r\n7,x,9\r\n1:2,x:3"),
        "largest": b(M + "\r\n9223372036854775807,2147483647,9000000000000000000\r\n0\r\n"
                     "9223372036854775807:2147483647"),
        "row_overflow": b(M + "\r\n9223372036854775808,0,0\r\n\r\n"),
        "selected_overflow": b(M + "\r\n1,0,0\r\n4,18446744073709551617\r\n"),
        "column_overflow": b(M + "\r\n1,0,0\r\n4\r\n1:4294967296"),
        "pixel_huge": b(M + "\r\n1,0,1e999\r\n\r\n"),
        "first_row_minus_one": b(M + "\r\n-1,0,0\r\n\r\n"),
        "no_row_part": b(M + "\r\n10,0,0"),
        "line_feeds_only": b(M + "\n10,0,0\n10,12\n"),
        "other_marker": w("<POS & SEL YQ >\r\n10,0,0\r\n\r\n"),
    }
