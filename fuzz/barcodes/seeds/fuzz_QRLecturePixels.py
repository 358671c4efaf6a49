"""Seeds of fuzz_QRLecturePixels: width - 1 and height - 1 (16-bit
little-endian), a flag byte (bit 0: global-histogram binariser first), then
grey values row after row. The symbols are made by python3's qrcode module."""
import struct

import qrcode


def symbol(text, level, module=2, border=4):
    q = qrcode.QRCode(error_correction=level, box_size=1, border=border)
    q.add_data(text)
    q.make(fit=True)
    m = q.get_matrix()
    n = len(m) * module
    rows = []
    for row in m:
        line = bytes(0 if dark else 255 for dark in row for _ in range(module))
        rows.extend([line] * module)
    return n, b"".join(rows)


def picture(w, h, flags, pixels):
    return struct.pack("<HHB", w - 1, h - 1, flags) + pixels


def seeds():
    out = {}
    n, p = symbol("HELLO WORLD", qrcode.constants.ERROR_CORRECT_M)
    out["hello_v1"] = picture(n, n, 0, p)
    out["hello_v1_global"] = picture(n, n, 1, p)
    n, p = symbol("https://example.com/fuzz/seed", qrcode.constants.ERROR_CORRECT_H, module=1, border=6)
    out["url_v3"] = picture(n, n, 0, p)
    n, p = symbol("0123456789", qrcode.constants.ERROR_CORRECT_L, module=1, border=9)
    out["small_39"] = picture(n, n, 1, p)
    out["blank"] = picture(40, 40, 0, b"")
    out["dark"] = picture(64, 48, 0, b"\x10")
    out["stripes"] = picture(100, 60, 0, bytes([0, 0, 255, 255, 0, 255, 255]))
    return out
