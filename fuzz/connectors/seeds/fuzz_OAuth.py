"""Seeds of fuzz_OAuth: a first byte (bits 1-2 the reader: 0 a header block,
1 a redirect answer; bit 0 clear, one byte a character), then the text.
Header blocks: a 302 with its Location, names in other cases, a block
without a status line, a status of many digits, a body of name=value lines.
Redirect answers: a code and a state, an error, a fragment with a token,
texts without "?", "#" or "=". Token answers (2): a full answer, an error,
"expires_in" as a string, deep nesting, non-JSON. Serialised AuthToken
values (3): version 1 without a token, version 1 with a token section
(begin mark, answer length and bytes, an OAuth 2 settings record, end mark),
version 2, a truncated value."""
import struct


def u32(n):
    return struct.pack("<I", n)


def jeton(texte):
    return b"\x04" + texte.encode("utf-8")


def serie(octets):
    return b"\x06" + octets


def chaine(texte):
    b = texte.encode("utf-8")
    return u32(0xF188CEFF) + u32(len(b)) + b + b"\x00" + u32(0xE198EDFE)


def section(contenu):
    return u32(4 + len(contenu)) + contenu


REPONSE = b'{"access_token":"AT","refresh_token":"RT","expires_in":60}'
PARAMETRES = u32(1) + section(b"".join(chaine(t) for t in ("id", "secret", "http://a/auth", "http://a/token",
                                                             "scope", "", "http://127.0.0.1/cb")))


def entetes(texte):
    return b"\x00" + texte.encode("latin-1")


def redirection(texte):
    return b"\x02" + texte.encode("latin-1")


def seeds():
    return {
        "302_location": entetes("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:8/x?a=1\r\n\r\n"),
        "casse": entetes("HTTP/1.1 200 OK\r\ncontent-TYPE:application/json \r\nlocation:\t/y\r\n"),
        "sans_statut": entetes("Location: x\r\n"),
        "chiffres": entetes("HTTP/1.1 99999999999999999999 X\r\n"),
        "espaces": entetes("HTTP/1.1  200  OK\r\nX:\r\n"),
        "corps": entetes("code=abc\nstate=1\ncode=\n"),
        "code_etat": redirection("GET /cb?code=abc&state=0123456789abcdef HTTP/1.1"),
        "erreur": redirection("GET /cb?error=access_denied&state=s HTTP/1.1"),
        "fragment": redirection("GET /cb#access_token=t&token_type=Bearer&state=s HTTP/1.1"),
        "sans_separateur": redirection("GET /cb HTTP/1.1"),
        "egal_seul": redirection("?=&=&code"),
        "vide": redirection(""),
        "jeton_complet": jeton('{"access_token":"AT","token_type":"Bearer","refresh_token":"RT",'
                               '"expires_in":3600,"id_token":"a.b.c"}'),
        "jeton_erreur": jeton('{"error":"invalid_grant","error_description":"été"}'),
        "jeton_expires_texte": jeton('{"access_token":"AT","expires_in":"3600"}'),
        "jeton_profond": jeton("[" * 200 + "]" * 200),
        "jeton_non_json": jeton("<html>not json</html>"),
        "serie_vide": serie(u32(1) + u32(0)),
        "serie_jeton": serie(u32(1) + u32(1) + section(u32(len(REPONSE)) + REPONSE + PARAMETRES)),
        "serie_version2": serie(u32(2) + u32(1)),
        "serie_tronquee": serie(u32(1) + u32(1) + u32(400) + u32(50) + REPONSE[:10]),
    }
