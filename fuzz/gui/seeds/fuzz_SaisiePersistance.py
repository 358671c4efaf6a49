"""Seeds of fuzz_SaisiePersistance: the edit control's kept password form and
its drop-down size entry, as 16-bit little-endian characters after a selector
byte (0 wide password form, 1 8-bit form in code page 1252, 5 in UTF-8, 2 the
"TailleDD" entry)."""


def seeds():
    def w(selecteur, texte):
        return bytes([selecteur]) + texte.encode("utf-16-le")

    return {
        "pwd_wide_4bytes": w(0, "QUJDRA"),
        "pwd_wide_8bytes": w(0, "QUJDREVGR0g"),
        "pwd_ansi": w(1, "QUJD"),
        "pwd_utf8": w(5, "w6nDqQ"),
        "pwd_empty": w(0, ""),
        "pwd_foreign": w(0, "QUJDREVGR0@"),
        "pwd_line_break": w(0, "QUJD\r\nREVGR0g"),
        "pwd_noncanonical": w(1, "QUJDRB"),
        "size_ok": w(2, "300,200"),
        "size_zero": w(2, "0,200"),
        "size_spaces_three_parts": w(2, " 12 , 34 ,5"),
        "size_too_big": w(2, "99999999999,1"),
    }
