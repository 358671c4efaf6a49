"""Seeds of fuzz_PhotosGoogle: a first byte (0: a user feed of albums;
1: an album feed of photos; 2: a tag feed; 3: a comment feed; 4: a real
number), then the text. Feeds: entries with media groups, thumbnails and
EXIF blocks, unknown children, a feed without entries, a group without
content, a truncated feed, a foreign document. Reals: 'D' exponents,
words, hexadecimal, overflow, signs and blanks, a comma."""

NS = ("xmlns='http://www.w3.org/2005/Atom' xmlns:gphoto='http://schemas.google.com/photos/2007' "
      "xmlns:media='http://search.yahoo.com/mrss/' xmlns:exif='http://schemas.google.com/photos/exif/2007'")


def feed(n, texte):
    return bytes([n]) + texte.encode("utf-8")


def reel(texte):
    return b"\x04" + texte.encode("utf-8")


GROUPE = ("<media:group><media:title>t</media:title><media:keywords>a, b</media:keywords>"
          "<media:content url='https://h/p.jpg' type='image/jpeg' height='768' width='1024'/>"
          "<media:thumbnail url='https://h/t.jpg' height='72' width='x'/></media:group>")
ALBUM = ("<entry><id>https://h/a/1</id><title>Vacances</title><gphoto:id>A1</gphoto:id>"
         "<gphoto:numphotos>3</gphoto:numphotos><gphoto:commentingEnabled>false</gphoto:commentingEnabled>"
         "<gphoto:bytesUsed>8589934592</gphoto:bytesUsed><updated>2010-01-02T03:04:05Z</updated>"
         "<link rel='edit' href='https://h/e/1'/>" + GROUPE + "<gphoto:inconnu>x</gphoto:inconnu></entry>")
PHOTO = ("<entry><id>https://h/p/9</id><title>Plage</title><gphoto:id>P9</gphoto:id>"
         "<gphoto:albumid>A1</gphoto:albumid><gphoto:position>1.5</gphoto:position>" + GROUPE +
         "<exif:tags><exif:fstop>2.8</exif:fstop><exif:distance>1.5D3</exif:distance>"
         "<exif:exposure>inf</exif:exposure><exif:focallength>1e999</exif:focallength>"
         "<exif:flash>true</exif:flash><exif:iso>0x10</exif:iso></exif:tags></entry>")


def seeds():
    return {
        "albums": feed(0, "<feed " + NS + "><title>u</title>" + ALBUM + ALBUM + "</feed>"),
        "albums_vide": feed(0, "<feed " + NS + "/>"),
        "albums_sans_contenu": feed(0, "<feed " + NS + "><entry><media:group/></entry></feed>"),
        "photos": feed(1, "<feed " + NS + ">" + PHOTO + "<entry><title/></entry></feed>"),
        "photos_tronque": feed(1, "<feed " + NS + ">" + PHOTO[:120]),
        "photos_etranger": feed(1, "<html><body><entry>x</entry></body></html>"),
        "tags": feed(2, "<feed " + NS + "><entry><id>t</id><title>mer</title></entry></feed>"),
        "commentaires": feed(3, "<feed " + NS + "><entry><content>joli</content>"
                                "<author><name>Ana</name></author></entry></feed>"),
        "reel_d": reel("1.5D3"),
        "reel_mots": reel("inf"),
        "reel_hexa": reel("0x10"),
        "reel_debordement": reel("-1e999"),
        "reel_blancs": reel("  +7"),
        "reel_virgule": reel("2,5"),
        "reel_petit": reel("4e-7"),
    }
