"""Seeds of fuzz_InfoSupplTitreColonne: a configuration byte (bit 0 packed:
0 here), then a column-title extra-information record written here
independently of the C++ writer: version, the size counted from its own
first byte, the search, sortable and arrow vertical alignments, their
horizontal alignments, the editor flag, the four pictogram margins (from
14023), the common pictogram size (from 14024), little-endian. Versions
14021 to 14025, a size of 0, a longer record, sizes beyond the buffer and
below the fields."""
import struct


def i32(n):
    return struct.pack("<i", n)


def enregistrement(version=14024, taille=None, align=(2, 0, 0, 2, 0, 0, 0), marges=(1, 2, 3, 4), unique=16,
                   queue=b""):
    corps = b"".join(i32(a) for a in align)
    if version >= 14023:
        corps += b"".join(i32(m) for m in marges)
    if version >= 14024:
        corps += i32(unique)
    corps += queue
    t = 4 + len(corps) if taille is None else taille
    return i32(version) + struct.pack("<I", t) + corps


def seeds():
    r = {
        "v14022": enregistrement(14022),
        "v14023": enregistrement(14023),
        "v14024": enregistrement(),
        "v14024_editeur": enregistrement(align=(0, 1, 2, 1, 2, 0, 1), unique=0),
        "v14025_56": enregistrement(14025, queue=i32(99)),
        "v14021": enregistrement(14021),
        "sans_taille": enregistrement(taille=0),
        "v14025_sans_taille": enregistrement(14025, taille=0, queue=i32(99)),
        "trop_grand": enregistrement(taille=0x7FFFFFF0),
        "trop_petit": enregistrement(taille=20),
        "unique_negatif": enregistrement(unique=-4),
    }
    return {k: b"\x00" + v for k, v in r.items()}
