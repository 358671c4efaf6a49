"""Seeds of fuzz_ResultatTelemetrie: a configuration byte (bits 0 and 1: the
first and second answer parsed as error lines; bit 2 edit mode; bit 3 the
answers of an older request; bits 4-7 the criteria flags), then two answers
of the telemetry web service as 16-bit little-endian wide texts, each ended
by a zero unit. Usage lines: name, (unused), total uses, average execution
time, average uses, second measure, maximum execution time; error lines:
name, total errors; TAB fields, CR LF lines."""


def large(texte):
    return texte.encode("utf-16-le") + b"\x00\x00"


def deux(config, premier, second):
    return bytes([config]) + large(premier) + large(second)


USAGE = ("BTN\tx\t10\t100\t2.5\t1.0\t300\r\n"
         "BTN\tx\t6\t51\t1.5\t3.0\t200\r\n"
         "FEN.SAISIE\tx\t4\t12\t0.5\t0\t20\r\n"
         "INCONNU\tx\t1\t1\t1\t1\t1\r\n")
BUG = "BTN\t4\r\nFEN.A\t2\r\nb\t1\r\n"


def seeds():
    return {
        "usage_puis_bug": deux(0x32, USAGE, BUG),
        "bug_puis_usage": deux(0x31, BUG, USAGE),
        "edition": deux(0x36, "FEN.CADRE.SAISIE\tx\t3\r\nSAISIE\tx\t1\r\n", "FEN.BTN\t5"),
        "jamais_utilise": deux(0x82, "BTN\tx\t5\r\nBTN\tx\t5", ""),
        "ancienne_requete": deux(0x3A, USAGE, BUG),
        "champs_manquants": deux(0x32, "BTN\r\nA\tx\t7\r\nb\tx\t\t\t\t\t9", "BTN"),
        "satures": deux(0x32, "BTN\tx\t99999999999999999999\t-99999999999999999999\t1e999\t-1e999\t2147483648\r\n"
                              "BTN\tx\t2147483647\t2147483647\t1e308\t1e308\t1", "BTN\t2147483647\r\nBTN\t9"),
        "vide": deux(0x30, "", ""),
        "lignes_vides": deux(0x30, "\r\n\r\n\r\n", "\r\n"),
        "sans_crlf": deux(0x30, "BTN\tx\t5\nA\tx\t6\rb", "\t\t\t"),
        "nombres_bizarres": deux(0x32, "A\tx\t 12abc\t+3\t 1,5\t1.5d1\t-4\r\nBTN\tx\t0x10\t-\t.\te5\t--1", ""),
    }
