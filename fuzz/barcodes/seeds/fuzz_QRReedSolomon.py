"""Seeds of fuzz_QRReedSolomon: the number of error-correction codewords,
a field byte (even: GF(256) of QR Code, odd: GF(64) with generator base 1),
then a block encoded here (data, then remainder) and damaged copies."""


def field(primitive, size):
    exp, x = [], 1
    for _ in range(size):
        exp.append(x)
        x <<= 1
        if x >= size:
            x = (x ^ primitive) & (size - 1)
    log = [0] * size
    for i in range(size - 1):
        log[exp[i]] = i
    return exp, log


def encode(data, ec, primitive, size, base):
    exp, log = field(primitive, size)

    def mul(a, b):
        return 0 if a == 0 or b == 0 else exp[(log[a] + log[b]) % (size - 1)]

    gen = [1]
    for i in range(ec):
        root = exp[(base + i) % (size - 1)]
        nxt = [0] * (len(gen) + 1)
        for j, c in enumerate(gen):
            nxt[j] ^= c
            nxt[j + 1] ^= mul(c, root)
        gen = nxt
    rem = list(data) + [0] * ec
    for i in range(len(data)):
        c = rem[i]
        if c:
            for j, g in enumerate(gen):
                rem[i + j] ^= mul(g, c)
    return list(data) + rem[len(data):]


def seeds():
    qr = encode(b"QR block seed", 10, 0x11D, 256, 0)
    damaged = list(qr)
    damaged[2] ^= 0x55
    damaged[7] ^= 0x01
    az = encode([5, 17, 33, 62, 1, 0, 9], 6, 0x43, 64, 1)
    az_damaged = list(az)
    az_damaged[0] ^= 7
    return {
        "qr_clean": bytes([10, 0]) + bytes(qr),
        "qr_two_errors": bytes([10, 0]) + bytes(damaged),
        "qr_too_many": bytes([4, 0]) + bytes(x ^ 0xFF for x in qr[:8]) + bytes(qr[8:]),
        "gf64_clean": bytes([6, 1]) + bytes(az),
        "gf64_one_error": bytes([6, 1]) + bytes(az_damaged),
        # Two errors in a block of two error-correction symbols: the
        # algorithm "corrects" it into a word that is no code word.
        "gf64_miscorrection": bytes.fromhex("0211ff00000000ffffffff0004ff3302"),
    }
