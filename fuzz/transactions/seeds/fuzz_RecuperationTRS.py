"""Seeds of fuzz_RecuperationTRS: 28 bytes per log record. Byte 0 the type
(modulo 8: add, modify, modify, cross-out, delete, start, savepoint, start;
0xF0 and above: bytes 1-4 as the type), byte 5 the transaction (modulo 4),
byte 6 the record number (signed, modulo 6; byte 7 from 0xF8: bytes 8-15),
byte 16 the file name (CLIENT, AUTRE, none), byte 17 the path (modulo 4: 0
none; then client.fic, autre.fic, absent.fic, client or bytes 18-23 as a
name), byte 24 the GUID's length, byte 25 the saved value, byte 26 bit 0
done and bit 1 nested. Bytes past the last whole record are CLIENT's saved
values (its value file, one record a byte), which the saved values of the
records point at."""

AJOUTE, MODIFIE, RAYE, SUPPRIME, DEBUT, POINT = 0, 1, 3, 4, 5, 6


def record(kind, transaction, number=0, name=0, path=0, saved=0, done=1, nested=0, guid=16):
    b = bytearray(28)
    b[0] = kind
    b[5] = transaction
    b[6] = number & 0xFF
    b[16] = name
    b[17] = path
    b[18:24] = b"client"
    b[24] = guid
    b[25] = saved
    b[26] = done | (nested << 1)
    return bytes(b)


CLIENT = 1 | (0 << 2)  # path selector: client.fic
ABSENT = 1 | (2 << 2)


def seeds():
    start = record(DEBUT, 1)
    return {
        "start_only": start,
        "modify_add_delete": start + record(MODIFIE, 1, 1, 0, CLIENT, 1) + record(AJOUTE, 1, 3, 0, CLIENT, 0, 0)
        + record(SUPPRIME, 1, 2, 0, CLIENT, 2),
        "savepoint": start + record(MODIFIE, 1, 1, 0, CLIENT, 1) + record(POINT, 1, -1)
        + record(RAYE, 1, 2, 0, CLIENT, 2),
        "missing_file": start + record(MODIFIE, 1, 1, 0, ABSENT, 1),
        "two_transactions": start + record(MODIFIE, 1, 1, 0, CLIENT, 1) + record(DEBUT, 3)
        + record(SUPPRIME, 3, 2, 0, CLIENT, 0, 0),
        "committed": record(DEBUT, 1, done=0) + record(MODIFIE, 1, 1, 0, CLIENT, 1),
        "abandoned_start": record(DEBUT, 0) + record(MODIFIE, 0, 1, 0, CLIENT, 1),
        "nested": start + record(AJOUTE, 1, 4, 0, CLIENT, 0, 1, 1) + record(MODIFIE, 1, 1, 0, CLIENT, 1),
        # Saved values to put back: modified and deleted records of CLIENT.
        "valeurs_modifiees": start + record(MODIFIE, 1, 1, 0, CLIENT, 1) + record(MODIFIE, 1, 2, 0, CLIENT, 2)
        + b"\x21\x22\x23",
        "valeurs_supprimees": start + record(SUPPRIME, 1, 2, 0, CLIENT, 1) + record(RAYE, 1, 1, 0, CLIENT, 2)
        + record(SUPPRIME, 1, 5, 0, CLIENT, 3) + b"\x30\x31\x32\x33",
        "valeur_absente": start + record(MODIFIE, 1, 1, 0, CLIENT, 3) + b"\x40",
    }
