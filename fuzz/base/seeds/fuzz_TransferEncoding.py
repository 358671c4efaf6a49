"""Seeds of fuzz_TransferEncoding: a selector byte (0 Base64, 1
quoted-printable, 2 URL form, 3 hexadecimal) then the text."""
import base64
import binascii
import quopri


def seeds():
    data = bytes(range(256))
    out = {
        "b64_plain": b"\x00" + base64.b64encode(data),
        "b64_lines": b"\x00" + base64.encodebytes(data).replace(b"\n", b"\r\n"),
        "b64_tail2": b"\x00TQ",
        "b64_tail3": b"\x00TWE",
        "b64_padded_lines": b"\x00TWFu\r\nTQ==\r\nTWE=",
        "b64_blanks": b"\x00 T W F u \n",
        "b64_bad": b"\x00TW=Fu",
        "b64_lone": b"\x00TWFuT",
        "qp_body": b"\x01" + quopri.encodestring(data),
        "qp_soft": b"\x01a=\r\nb=4",
        "qp_escapes": b"\x01=41= 4=-1=zz=\r",
        "url": b"\x02a+b%2fc%4",
        "url_cut": b"\x02%",
        "hex": b"\x03" + binascii.hexlify(data).upper(),
        "hex_lines": b"\x034142\r\n4344\n45\r46",
        "hex_odd": b"\x03414",
    }
    return out
