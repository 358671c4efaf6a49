"""Seeds of fuzz_ConnexionsGGL: a first byte (bits 1-2 the reader; bit 0
clear, one byte a character; set, 16-bit little-endian characters), then
the text. Saved values (0): records of a Facebook connection (client id,
token, permissions, page id) with and without the last CR LF, an empty line
in the middle, a line without ";", a bad line between good ones, a
protected value of another key, a "KVP1:" prefix alone and with non-Base64
text, wide characters. Texts sealed and damaged (1): the same records.
Records (2): four parts, fewer, more, empty parts. Graph answers (3): a
token answer, a long-lived token, an error object, "me" with "location",
"me/accounts" with pages, non-JSON, an empty body, deep nesting."""


def texte(selecteur, t):
    return bytes([selecteur]) + t.encode("latin-1")


def large(selecteur, t):
    return bytes([selecteur | 1]) + t.encode("utf-16-le")


def valeur(t):
    return texte(0, t)


def scelle(t):
    return texte(2, t)


def enreg(t):
    return texte(4, t)


def graph(t):
    return b"\x06" + t.encode("utf-8")


def seeds():
    return {
        "valeur_deux": valeur("123;EAAB1;email,public_profile,;\r\n456;EAAB2;email,;789\r\n"),
        "valeur_sans_fin": valeur("123;EAAB1;email,;\r\n456;EAAB2;;"),
        "valeur_ligne_vide": valeur("123;t1;;\r\n\r\n456;t2;;\r\n"),
        "valeur_sans_separateur": valeur("123;t1;;\r\nsans separateur\r\n456;t2;;\r\n"),
        "valeur_lf_seul": valeur("123;t1;;\n456;t2;;\r"),
        "valeur_meme_cle": valeur("1;a;p;\r\n1;b;p;\r\n"),
        "valeur_protegee_autre_cle": valeur("KVP1:AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIj"),
        "valeur_prefixe_seul": valeur("KVP1:"),
        "valeur_pas_base64": valeur("KVP1:!!!!****"),
        "valeur_bourrage": valeur("KVP1:AA==AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"),
        "valeur_large": large(0, "1\u00e9;jeton\u20ac;perm;\r\n2;\U0001F600;;\r\n"),
        "scelle_deux": scelle("123;EAAB1;email,;\r\n456;EAAB2;;789\r\n"),
        "scelle_vide": scelle(""),
        "scelle_large": large(2, "\u00e9\u00e8;\u20ac;;\r\n"),
        "enreg_quatre": enreg("123;EAAB;email,public_profile,;789"),
        "enreg_moins": enreg("123;EAAB"),
        "enreg_plus": enreg("1;2;3;4;5;6"),
        "enreg_vides": enreg(";;;"),
        "enreg_sans": enreg("123"),
        "graph_jeton": graph('{"access_token":"EAAB","token_type":"bearer","expires_in":5183944}'),
        "graph_erreur": graph('{"error":{"message":"Invalid verification code format.","type":"OAuthException",'
                              '"code":100,"fbtrace_id":"A"}}'),
        "graph_me": graph('{"id":"10","name":"Ada","email":"ada@example.org",'
                          '"location":{"name":"Paris","email":"x"}}'),
        "graph_comptes": graph('{"data":[{"id":"789","access_token":"PAGE","name":"Page"},'
                               '{"id":"790","access_token":"P2"}],"paging":{}}'),
        "graph_sans_data": graph('{"paging":{}}'),
        "graph_non_json": graph("<html>error</html>"),
        "graph_vide": graph(""),
        "graph_profond": graph("[" * 300 + "]" * 300),
    }
