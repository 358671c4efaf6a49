"""Seeds of fuzz_FiltreTable: a table's saved column filters after a
selector byte (bit 0: 16-bit little-endian characters, else one byte a
character; bit 1: tooltips with the column's title). The table's columns
are C0, C1 (numeric) and NOM."""


def seeds():
    def b(texte, n=0):
        return bytes([n]) + texte.encode("latin-1")

    def w(texte, n=1):
        return bytes([n]) + texte.encode("utf-16-le")

    return {
        "one": b("0\tC0\t31980\tab\t110"),
        "one_wide": w("2\tNOM\t31978\t\u00e9l\u00e9phant\t110"),
        "three": b("0\tC0\t31979\tA\t110\r\n1\tC1\t31986\t2\t8\r\n2\tNOM\t31984\tcaf\xe9\t110", 2),
        "numbers": b("1\tC1\t31987\t2.5\t12\r\n1\tC1\t31989\t10\t9"),
        "date": b("2\tNOM\t31988\t20240115\t24"),
        "all_types": b("\r\n".join("1\tC1\t%d\t1\t8" % t for t in range(31978, 31990))),
        "bool_currency": b("0\tC0\t31978\t1\t1\r\n1\tC1\t31986\t10.25\t10"),
        "empty": b(""),
        "bad_name": b("1\tC0\t31978\tx\t110"),
        "bad_type": b("0\tC0\t32082\t1\t110"),
        "bad_code": b("0\tC0\t31978\tx\t108"),
        "bad_cast": b("1\tC1\t31978\tabc\t8"),
        "missing_field": b("0\tC0\t31978\tx"),
        "trailing_line": b("0\tC0\t31978\tx\t110\r\n"),
        "lone_lf": b("0\tC0\t31978\tx\ny\t110"),
        # An empty date-time reads, but its text is no date-time.
        "empty_datetime": b("1\tC1\t31978\t\t26\x00\r\n1C"),
    }
