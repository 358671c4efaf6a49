"""Seeds of fuzz_PWDXXODBC: a selector byte (bit 1: a PWDXX text to
decipher, else a password to cipher and decipher back; bit 0: 16-bit units,
else one byte a character), then the text."""


def seeds():
    return {
        "password-short": b"\x00pw",
        "password-60": b"\x00" + b"x" * 60,
        "password-accents": b"\x01" + "s\u00e9cret \u20ac".encode("utf-16-le"),
        "pwdxx-base64": b"\x02" + b"QUJDREVGR0hJSktMTU5PUA",
        "pwdxx-not-base64": b"\x02" + b"!!!;###",
        "pwdxx-padding": b"\x02" + b"QUJD==",
        "pwdxx-line-breaks": b"\x02" + b"QUJD\r\nRUZH",
        "pwdxx-one-char": b"\x02" + b"Q",
    }
