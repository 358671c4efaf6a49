"""Seeds of fuzz_TableRubriques: an option word (little-endian), then 16
bytes per item description of the fake engine: type, size and element
count (32-bit little-endian, signed), integer digits, decimals and order
number (signed bytes), flags (bit 0 read-only, bit 1 no description, bit 2
no caption). A text, an array of three and an unknown type; automatic
identifiers under both options; every type from 0 to 39; items in their
order numbers, with and without a gap; negative, zero and huge counts
and sizes; memos, images and a check box under the options that drop
them."""
import struct


def item(t, taille=0, elements=1, entiers=0, decimales=0, ordre=-1, drapeaux=0):
    return struct.pack('<iiibbbB', t, taille, elements, entiers, decimales, ordre, drapeaux)


def options(n):
    return struct.pack('<I', n)


def seeds():
    return {
        'texte_tableau_inconnu': options(0) + item(2, 30) + item(5, 4, 3) + item(38),
        'idauto_options': options(0xC0000000) + item(1, 8) + item(28, 4) + item(29, 10, 1, 0, 0, -1, 1),
        'tous_types': options(0x00600000) + b''.join(item(t, 7, 1, 5, 2) for t in range(0, 40)),
        'ordre_rubriques': options(0x00800000) + item(5, 4, 1, 0, 0, 2) + item(2, 10, 1, 0, 0, 0) + item(14, 8, 1, 0, 0, 1),
        'ordre_trou': options(0x00800000) + item(5, 4, 1, 0, 0, 3) + item(2, 10, 1, 0, 0, 0),
        'elements_extremes': options(0x01000000) + item(16, 0, -5) + item(21, 0, 0x7fffffff) + item(31, 0, 1, 127, 127)
        + item(2, 0x7fffffff),
        'sans_objet': options(0x20000000) + item(15, 0, 1, 0, 0, -1, 2) + item(30) + item(27),
    }
