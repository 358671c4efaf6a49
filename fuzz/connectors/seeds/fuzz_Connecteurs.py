"""Seeds of fuzz_Connecteurs: a configuration byte (bit 1 clear: the message
lookup; set: a CR LF list, bit 0 for wide characters), then for the lookup
the 16-bit number asked and a buffer of message entries written here
independently of the packer (entry length, number, flags, text length, the
text; a zero length ends the run): a number present, one absent, a buffer
cut inside its last entry; for the list, texts with empty pieces and lone
CR or LF."""
import struct


def entree(numero, texte, large=False):
    t = texte.encode('utf-16-le' if large else 'utf-8')
    return struct.pack('<HHBH', 7 + len(t), numero, 0x40 if large else 0, len(t)) + t


def seeds():
    tampon = (entree(257, 'Connectors module') + entree(1055, 'not available') + entree(5865, 'failed: %s')
              + entree(5868, 'invalide', True) + b'\0\0')
    return {
        'messages': b'\x00' + struct.pack('<H', 5865) + tampon,
        'messages_absent': b'\x00' + struct.pack('<H', 4000) + tampon,
        'messages_coupe': b'\x00' + struct.pack('<H', 5868) + tampon[:-9],
        'liste': b'\x02a\r\nb\r\n\r\nc\r\n',
        'liste_large': b'\x03' + '\u00e9\r\n\u20ac\rx\n'.encode('utf-16-le'),
    }
