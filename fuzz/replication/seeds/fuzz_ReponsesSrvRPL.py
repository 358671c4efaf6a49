"""Seeds of fuzz_ReponsesSrvRPL: a selector byte (value modulo 8), then the
server's answer: 0 VERSION answers (levels 9, 10 and 12, a missing TAB, only
the server level); 1 date-times (a valid one, the last millisecond of a day,
one cut short); 2 error headers (success followed by a subscriber number, a
state and a description, a code with its message, a message without its zero
byte, a description longer than the answer, an absurd embedded length); 3
header blocks with "TalmekError" lines (22, 51, CR line ends, the word without
its line); 4 "Content-Disposition" lines (quoted, two lines, a path); 5
"STXErreur" at the first byte and later."""
import struct


def u32(n):
    return struct.pack("<I", n & 0xFFFFFFFF)


def entete(code, message):
    return u32(code) + message + b"\0"


def seeds():
    ok = entete(0, b"")
    return {
        "version_10": b"\x00V\t10\tsrv\t10",
        "version_9": b"\x00V\t9\tsrv\t9",
        "version_12_11": b"\x00V\t12\tsrv\t11\tplus",
        "version_sans_tab": b"\x00V 10",
        "version_seul": b"\x00V\t10",
        "date_valide": b"\x01" + u32(2027 << 16 | 1 << 8 | 1) + u32(37230456),
        "date_fin_jour": b"\x01" + u32(2000 << 16 | 2 << 8 | 28) + u32(86399999),
        "date_courte": b"\x01" + u32(2027 << 16 | 1 << 8 | 1),
        "entete_abonne": b"\x02" + ok + struct.pack("<Q", 0x100000005),
        "entete_etat": b"\x02" + ok + u32(2),
        "entete_kir": b"\x02" + ok + u32(5) + b"KIR\0\1",
        "entete_kir_long": b"\x02" + ok + u32(1000) + b"court",
        "entete_code": b"\x02" + entete(12, b"refus"),
        "entete_sans_zero": b"\x02" + u32(12) + b"sans",
        "entete_longueur_absurde": b"\x02" + u32(0x7FFFFFFF) + b"x" * 30,
        "entete_embarque": b"\x02" + u32(28) + u32(12) + u32(2) + u32(1) + b"\0" * 16,
        "talmek_22": b"\x03HTTP/1.1 200 OK\r\nTalmekError: 22\r\n\r\n",
        "talmek_51_cr": b"\x03HTTP/1.1 200 OK\rTalmekError: 51\r\r",
        "talmek_mot": b"\x03X-TalmekError-Info: 3\r\n",
        "disposition_guillemets": b"\x04Content-Disposition: Attachment; filename=\"maitre.rpa\"  \r\n",
        "disposition_deux": b"\x04Content-Disposition: Attachment; filename=a.rpa\r\n"
                            b"Content-Disposition: Attachment; filename=\"b.rpa\"\r\n",
        "disposition_chemin": b"\x04Content-Disposition: Attachment; filename=../x.rpa\r\n",
        "stx_premier": b"\x05STXErreur",
        "stx_ensuite": b"\x05\0\0STXErreur\0",
    }
