"""Seeds of fuzz_SaisieValeur: the selector byte (input type = byte % 6:
text, numeric, currency, date, time, duration; bits 3-5 the numeric value
type: signed 8-bit, unsigned 16-bit, 32-bit, 64-bit, real, currency,
decimal, unsigned 64-bit; bit 6 null if empty; bit 7 the bounds from the
text), then the text as 16-bit little-endian characters."""


def _w(text):
    return text.encode("utf-16-le")


def seeds():
    return {
        "text_line_feed": b"\x00" + _w("un\ndeux"),
        "numeric_rounding": b"\x11" + _w("2.5"),
        "numeric_negative": b"\x11" + _w("-2.5"),
        "signed_8_bit": b"\x01" + _w("300"),
        "bounds_comma": b"\x91" + _w("1,55,5"),
        "bounds_max": b"\x91" + _w("04294967295"),
        "bounds_not_numbers": b"\x81" + _w("abcdef"),
        "null_if_empty": b"\x51",
        "currency": b"\x02" + _w("12345.678"),
        "real": b"\x21" + _w("1e308"),
        "decimal": b"\x31" + _w("-0.5"),
        "date": b"\x03" + _w("31022020"),
        "date_bounds": b"\x83" + _w("2020010120201231"),
        "time": b"\x04" + _w("2561"),
        "duration": b"\x05" + _w("-10203004"),
        "duration_bounds": b"\x85" + _w("00000100000010000"),
        "overflow": b"\x19" + _w("99999999999999999999999"),
        "text_graphic": b"\x00" + _w("\x1bBimage]texte"),
    }
