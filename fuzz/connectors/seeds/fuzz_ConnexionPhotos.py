"""Seeds of fuzz_ConnexionPhotos: a flags byte (bits 0, 2, 3, 4 the album
listing's options 1 photos, 4 tags, 8 picture, 16 thumbnails; bit 1 the user
feed answers 500, bit 5 the pictures 404, bit 6 the writes 409, bit 7 the
album looked up is "Vacances"), then six parts separated by zero bytes: the
user feed, the photo feeds, the tag feeds, the comment feeds, the answer of
every write, and the pictures' bytes (the rest, zero bytes included).
"{serveur}" in a feed is the stand-in's address. The photo service's own
Atom feeds (albums with their media group and author, photos with their
EXIF block, thumbnails and edit links, tags, comments, an entry answering an
upload), a picture on another host, feeds that are not XML or hold values
of other types, and refusals."""

OPT_PHOTOS, FEED_500, OPT_TAGS, OPT_IMAGE, OPT_VIGNETTES = 1, 2, 4, 8, 16
IMG_404, WRITE_409, VACANCES = 32, 64, 128

_NS = ("xmlns='http://www.w3.org/2005/Atom' xmlns:gphoto='http://schemas.google.com/photos/2007' "
       "xmlns:media='http://search.yahoo.com/mrss/' xmlns:exif='http://schemas.google.com/photos/exif/2007'")


def _feed(entries):
    return "<?xml version='1.0' encoding='UTF-8'?><feed " + _NS + "><title>f</title>" + entries + "</feed>"


_MEDIA = ("<media:group><media:keywords>mer, plage</media:keywords><media:credit>Zo\u00e9</media:credit>"
          "<media:content url='{serveur}/img/a.png' type='image/png' height='480' width='640'/>"
          "<media:thumbnail url='{serveur}/img/t.png' height='72' width='96'/></media:group>")
# A thumbnail on another host: fetched without the account's token.
_MEDIA_AILLEURS = ("<media:group><media:content url='{serveur}/img/a.png' type='image/png'/>"
                   "<media:thumbnail url='http://127.0.0.2/t.png' height='144' width='192'/></media:group>")
_AUTHOR = "<author><name>Zo\u00e9 Martin</name><email>zoe@example.com</email></author>"
_ALBUM1 = ("<entry><id>https://x/a/1</id><updated>2024-05-01T08:00:00.000Z</updated><title>Vacances</title>"
           "<summary>\u00c9t\u00e9 2024</summary><gphoto:id>A1</gphoto:id><gphoto:location>Nice</gphoto:location>"
           "<gphoto:access>public</gphoto:access><gphoto:timestamp>1714550400000</gphoto:timestamp>"
           "<gphoto:numphotos>2</gphoto:numphotos><gphoto:numphotosremaining>998</gphoto:numphotosremaining>"
           "<gphoto:bytesUsed>123456</gphoto:bytesUsed><gphoto:commentingEnabled>true</gphoto:commentingEnabled>"
           "<link rel='edit' type='application/atom+xml' href='{serveur}/photos/edit/A1'/>"
           + _AUTHOR + _MEDIA + "</entry>")
_ALBUM2 = "<entry><id>https://x/a/2</id><title>Travail</title><gphoto:id>A2</gphoto:id></entry>"
_PHOTO = ("<entry><id>https://x/p/P1</id><updated>2024-05-02T09:30:00.000Z</updated><title>Plage</title>"
          "<summary>Soleil</summary><gphoto:id>P1</gphoto:id><gphoto:albumid>A1</gphoto:albumid>"
          "<gphoto:width>640</gphoto:width><gphoto:height>480</gphoto:height><gphoto:size>2048</gphoto:size>"
          "<gphoto:checksum>ab12</gphoto:checksum><gphoto:timestamp>1714642200000</gphoto:timestamp>"
          "<gphoto:commentingEnabled>false</gphoto:commentingEnabled><gphoto:commentCount>1</gphoto:commentCount>"
          "<link rel='edit' type='application/atom+xml' href='{serveur}/photos/edit/P1'/>"
          "<link rel='self' type='application/atom+xml' href='{serveur}/photos/self/P1'/>"
          "<exif:tags><exif:distance>0.0</exif:distance><exif:exposure>0.004</exif:exposure>"
          "<exif:flash>false</exif:flash><exif:focallength>4.2</exif:focallength><exif:fstop>2.8</exif:fstop>"
          "<exif:imageUniqueID>9f0e</exif:imageUniqueID><exif:iso>100</exif:iso><exif:make>Fuji</exif:make>"
          "<exif:model>X100</exif:model><exif:time>1714642200000</exif:time></exif:tags>" + _MEDIA_AILLEURS + "</entry>")
_TAG = "<entry><id>https://x/t/1</id><title>mer</title>" + _AUTHOR + "</entry>"
_COMMENT = ("<entry><id>https://x/c/1</id><updated>2024-05-03T10:00:00.000Z</updated><title>Zo\u00e9</title>"
            "<content>Tr\u00e8s belle photo</content>" + _AUTHOR + "</entry>")
_ANSWER = ("<entry " + _NS + "><id>https://x/p/PN</id><gphoto:id>PN</gphoto:id><gphoto:albumid>default</gphoto:albumid>"
           "<title>nouvelle</title><link rel='edit' href='{serveur}/photos/edit/P1'/></entry>")
_PNG = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000000c49444154789c63f8cfc0"
                     "000003010100c9fe92ef0000000049454e44ae426082")


def _seed(flags, albums="", photos="", tags="", comments="", answer="", picture=b""):
    texts = [albums, photos, tags, comments, answer]
    return bytes([flags]) + b"\0".join(t.encode("utf-8") for t in texts) + b"\0" + picture


def seeds():
    full = (_feed(_ALBUM1 + _ALBUM2), _feed(_PHOTO), _feed(_TAG), _feed(_COMMENT), _ANSWER)
    return {
        "albums_remplis": _seed(OPT_PHOTOS | OPT_TAGS | OPT_IMAGE | OPT_VIGNETTES, *full, picture=_PNG),
        "vacances_photos": _seed(VACANCES | OPT_PHOTOS, *full, picture=_PNG),
        "images_absentes": _seed(IMG_404 | OPT_IMAGE | OPT_VIGNETTES, *full, picture=b"gone"),
        "ecritures_refusees": _seed(WRITE_409, *full[:4], "<errors><error>conflict</error></errors>", _PNG),
        "flux_refuse": _seed(FEED_500, "Internal error", *full[1:], picture=_PNG),
        "flux_vides": _seed(OPT_PHOTOS | OPT_TAGS, _feed(""), _feed(""), _feed(""), _feed(""), "", b""),
        "pas_xml": _seed(OPT_PHOTOS, "<feed", "pas du XML", "<?xml version='1.0'?>", "&amp;", "<entry/>", b"\0\0"),
        "valeurs_autres": _seed(OPT_PHOTOS | OPT_IMAGE,
                                _feed("<entry><gphoto:id></gphoto:id><gphoto:numphotos>-7e99</gphoto:numphotos>"
                                      "<gphoto:timestamp>x</gphoto:timestamp><media:group><media:content/>"
                                      "</media:group></entry>"),
                                _feed("<entry><gphoto:id>P1</gphoto:id><gphoto:albumid>A1</gphoto:albumid>"
                                      "<gphoto:width>99999999999999999999</gphoto:width><exif:tags>"
                                      "<exif:fstop>NaN</exif:fstop><exif:iso>-1</exif:iso><exif:flash>2</exif:flash>"
                                      "</exif:tags><media:group><media:content url=''/></media:group></entry>"),
                                _feed("<entry><title/></entry>"), _feed("<entry><content/><author/></entry>"),
                                "<entry/>", b""),
    }
