"""Seeds of fuzz_QRDecodeurMatrice: dimension - 21 (one byte), then the
modules of the sampled symbol, one bit each, row after row. The symbols are
made by python3's qrcode module."""
import qrcode


def matrix(text, level, version=None):
    q = qrcode.QRCode(version=version, error_correction=level, box_size=1, border=0)
    q.add_data(text)
    q.make(fit=version is None)
    m = q.get_matrix()
    bits = [1 if dark else 0 for row in m for dark in row]
    bits += [0] * (-len(bits) % 8)
    data = bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))
    return bytes([len(m) - 21]) + data


def seeds():
    return {
        "v1_M": matrix("HELLO WORLD", qrcode.constants.ERROR_CORRECT_M),
        "v2_L": matrix("01234567890123456789", qrcode.constants.ERROR_CORRECT_L, 2),
        "v7_Q": matrix("version seven " * 6, qrcode.constants.ERROR_CORRECT_Q, 7),
        "v10_H_bytes": matrix(bytes(range(1, 80)), qrcode.constants.ERROR_CORRECT_H, 10),
        "empty_v1": bytes([0]),
    }
