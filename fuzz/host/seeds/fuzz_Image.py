"""Seeds of fuzz_Image: whole pictures of each format the painter loads
(PNG, BMP, GIF with a transparent index, JPEG), a PNG header announcing
20000 x 20000 pixels, a truncated PNG and bytes that are no picture; and
pictures of several images (an icon of three sizes, a TIFF of two pages, a
GIF of three frames) made by PIL; PDF documents (two pages and one page
made by PIL, one truncated, a bare header)."""
import io
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, rows):
    """An RGBA PNG from rows of (r, g, b, a) pixels."""
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def bmp(width, height, rows):
    """A 24-bit bottom-up BMP from rows of (r, g, b) pixels, top row first."""
    stride = (width * 3 + 3) & ~3
    data = b""
    for row in reversed(rows):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        data += line + b"\x00" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


# A 1 x 1 GIF89a whose only pixel is the transparent index.
GIF_TRANSPARENT = (b"GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                   b"!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;")

# An 8 x 8 gradient written by a JPEG encoder (baseline, quality 50).
JPEG_8X8 = bytes.fromhex(
    "ffd8ffe000104a46494600010100000100010000ffdb004300100b0c0e0c0a100e0d0e1211101318281a181616183123251d283a"
    "333d3c3933383740485c4e404457453738506d51575f626768673e4d71797064785c656763ffdb0043011112121815182f1a1a2f"
    "634238426363636363636363636363636363636363636363636363636363636363636363636363636363636363636363636363636363"
    "ffc00011080008000803012200021101031101ffc4001f0000010501010101010100000000000000000102030405060708090a0b"
    "ffc400b5100002010303020403050504040000017d01020300041105122131410613516107227114328191a1082342b1c11552d1"
    "f02433627282090a161718191a25262728292a3435363738393a434445464748494a535455565758595a636465666768696a7374"
    "75767778797a838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3"
    "d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9faffc4001f0100030101010101010101010000000000000102030405"
    "060708090a0bffc400b51100020102040403040705040400010277000102031104052131061241510761711322328108144291a1b1"
    "c109233352f0156272d10a162434e125f11718191a262728292a35363738393a434445464748494a535455565758595a6364656667"
    "68696a737475767778797a82838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7"
    "c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9faffda000c03010002110311003f00834fd0ba7c94514573"
    "d5c4d4e6dcbc062eafb15a9fffd9")


def seeds():
    rows = [[(255, 0, 0, 255), (0, 255, 0, 255)], [(0, 0, 255, 255), (255, 255, 255, 128)]]
    whole = png(2, 2, rows)
    huge = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 20000, 20000, 8, 6, 0, 0, 0))
            + struct.pack(">I", 10) + b"IDAT" + b"\x78\x9c")
    return {
        "png_2x2": whole,
        "png_tronque": whole[:-20],
        "png_20000": huge,
        "bmp_2x2": bmp(2, 2, [[(255, 0, 0), (0, 255, 0)], [(0, 0, 255), (255, 255, 255)]]),
        "gif_transparent": GIF_TRANSPARENT,
        "jpeg_8x8": JPEG_8X8,
        "texte": b"pas une image",
        **multiples(),
    }


def multiples():
    """Pictures of several images, written by PIL."""
    from PIL import Image

    def octets(image, fmt, **options):
        b = io.BytesIO()
        image.save(b, format=fmt, **options)
        return b.getvalue()

    icone = Image.new("RGBA", (32, 32), (255, 0, 0, 255))
    pages = [Image.new("RGB", (6, 4), (0, 255, 0)), Image.new("RGB", (3, 5), (0, 0, 255))]
    frames = [Image.new("RGB", (4, 4), c) for c in [(255, 0, 0), (0, 255, 0), (0, 0, 255)]]
    return {
        "ico_3_tailles": octets(icone, "ICO", sizes=[(8, 8), (16, 16), (32, 32)]),
        "tiff_2_pages": octets(pages[0], "TIFF", save_all=True, append_images=pages[1:]),
        "gif_3_frames": octets(frames[0], "GIF", save_all=True, append_images=frames[1:], duration=40, loop=0),
        **pdf(octets, pages),
    }


def pdf(octets, pages):
    """PDF documents: PIL's (dated, so that the bytes do not change), cut
    short, and a header alone."""
    import time
    date = time.gmtime(946684800)
    deux = octets(pages[0], "PDF", save_all=True, append_images=pages[1:], resolution=72.0, creationDate=date,
                  modDate=date)
    return {
        "pdf_2_pages": deux,
        "pdf_1_page": octets(pages[1], "PDF", resolution=72.0, creationDate=date, modDate=date),
        "pdf_tronque": deux[: len(deux) // 2],
        "pdf_entete": b"%PDF-1.7\n",
        "pdf_jpeg_geant": pdf_jpeg_geant(),
    }


def pdf_jpeg_geant():
    """A page whose picture is a progressive JPEG announcing 60000 x 60000
    pixels: drawing it asks for about 10 GB (the painter's bound refuses)."""
    import io
    import struct
    from PIL import Image
    b = io.BytesIO()
    Image.new("RGB", (16, 16), (255, 0, 0)).save(b, "JPEG", progressive=True, quality=50)
    j = bytearray(b.getvalue())
    i = j.find(b"\xff\xc2")
    j[i + 5:i + 9] = struct.pack(">HH", 60000, 60000)

    def flux(donnees, dico):
        return b"<< /Length %d %s >>\nstream\n" % (len(donnees), dico) + donnees + b"\nendstream"
    objets = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
              b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R"
              b" /Resources << /XObject << /Im0 5 0 R >> >> >>",
              flux(b"q 100 0 0 100 0 0 cm /Im0 Do Q", b""),
              flux(bytes(j), b"/Type /XObject /Subtype /Image /Width 60000 /Height 60000 /ColorSpace /DeviceRGB"
                             b" /BitsPerComponent 8 /Filter /DCTDecode")]
    sortie, places = b"%PDF-1.4\n", []
    for n, o in enumerate(objets, 1):
        places.append(len(sortie))
        sortie += b"%d 0 obj\n" % n + o + b"\nendobj\n"
    xref = len(sortie)
    sortie += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objets) + 1)
    sortie += b"".join(b"%010d 00000 n \n" % p for p in places)
    return sortie + b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objets) + 1, xref)
