"""Seeds of fuzz_Identifiants: a selector byte, then the text (8-bit for
selectors 0, 2, 6, 7; UTF-16LE for 1, 3, 4, 5; both are read from every
input)."""


def wide(s):
    return s.encode("utf-16-le")


def seeds():
    uuid = "00112233-4455-6677-8899-aabbccddeeff"
    return {
        "uuid_dashed": b"\x00" + uuid.encode(),
        "uuid_braced": b"\x00{" + uuid.encode() + b"}",
        "uuid_raw": b"\x00" + uuid.replace("-", "").encode(),
        "uuid_256": b"\x00" + b"0123456789abcdef" * 4,
        "uuid_wide_fullwidth": b"\x01" + wide("00112233\uff0d4455-6677-8899-\uff21\uff41bbccddeeff"),
        "guid": b"\x02" + b"0123456789ABCDEF0123456789ABCDEF",
        "guid_short": b"\x02" + b"89ABCDEF",
        "rfc822": b"\x03" + wide("Tue, 10 Jun 2003 04:00:00 +0200"),
        "rfc822_short_zone": b"\x03" + wide("10 Jun 2003 04:00 +2"),
        "rfc822_named": b"\x03" + wide("10 Foo 2003 04:00:00 MEDST"),
        "rfc3339": b"\x04" + wide("2003-06-10T04:00:00.5+02:00"),
        "rfc3339_utc": b"\x05" + wide("2003-06-10T23:00:00-05:30"),
        "rfc3339_date": b"\x04" + wide("2003-06-10Z"),
        "rfc3339_plus14": b"\x04" + wide("2024-12-31T23:00:00+14:00"),
        "rfc3339_moins23": b"\x04" + wide("2024-06-01T12:00:00.25-23:59"),
        "duration": b"\x06P1DT12H30M5.25S",
        "duration_bad": b"\x06P1Y2M",
        "duration_huge": b"\x06P106751991167DT7H12M55.807S",
        "xml_datetime": b"\x07" + b"2024-03-01T12:30:45.5Z",
        "xml_date": b"\x07" + b"2024-02-29",
    }
