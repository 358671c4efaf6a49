"""Seeds of fuzz_InfoMemoDB: information blocks of binary memos as the
replication module writes them (file name in UTF-8 and a zero, kind code,
0, number, 32-bit local time, comment and a zero), and damaged ones."""
import struct


def bloc(nom, genre, nombre, heure, commentaire):
    return (nom.encode("utf-8") + b"\0" + struct.pack("<iiii", genre, 0, nombre, heure) +
            commentaire.encode("utf-8") + b"\0")


def seeds():
    image = bloc("photo.png", 20, 512, 1704447007, "vue")
    return {
        "image": image,
        "son": bloc("son.wav", 21, 1, 0, ""),
        "autre": bloc("é.bin", 23, -1, -1, "commentaire\tavec tabulation"),
        "vide": bloc("", 22, 0, 0, ""),
        "coupe": image[:-1],
        "trop_long": image + b"x",
    }
