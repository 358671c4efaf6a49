"""Seeds of fuzz_FacebookSession: a flags byte (bit 0 the session asks for
page "42", bit 1 the token address answers 400, bit 2 the "me" address
answers 401), then four parts separated by zero bytes: the token answer, the
"me" answer, the "me/accounts" answer and a saved connection's text. The
Graph's own answers (a token with its type and lifetime, the user's fields
with an accented name and a nested location, the pages a user administers,
the error object of a refusal), answers that are not JSON, empty or of
another shape, and saved forms with and without a page or permissions."""

PAGE, TOKEN_400, ME_401 = 1, 2, 4

_TOKEN = '{"access_token":"AT-1","token_type":"bearer","expires_in":5183944}'
_ME = '{"location":{"email":"loin@example.com"},"email":"ann@example.com","name":"Ana\u00efs L\u00e9e","id":"1"}'
_COMPTES = '{"data":[{"id":"7","access_token":"PAGE-7"},{"name":"P","id":"42","access_token":"PAGE-42"}]}'
_REFUS = '{"error":{"message":"Invalid verification code format.","type":"OAuthException","code":100}}'


def _seed(flags, token, me="", comptes="", sauve=""):
    return bytes([flags]) + b"\0".join(p.encode("utf-8") for p in (token, me, comptes, sauve))


def seeds():
    return {
        "session": _seed(0, _TOKEN, _ME, _COMPTES, "app1;AT-1;email,public_profile;"),
        "page": _seed(PAGE, _TOKEN, _ME, _COMPTES, "app1;AT-1;email,public_profile;42"),
        "page_absente": _seed(PAGE, _TOKEN, _ME, '{"paging":{},"data":[]}', "app1;;;"),
        "comptes_autres": _seed(PAGE, _TOKEN, _ME, '{"data":{}}', "a;b"),
        "refus": _seed(TOKEN_400, _REFUS, _ME, _COMPTES, ";"),
        "sans_token": _seed(0, "{}", _ME, "", "sans point-virgule"),
        "pas_json": _seed(0, "pas du JSON", "nope", "[]", ""),
        "me_refuse": _seed(ME_401, _TOKEN, '{"error":{"message":"no token"}}', "", "x;y;z;w;v"),
        "valeurs_autres": _seed(PAGE, '{"access_token":42,"expires_in":"long","error":null}',
                                '{"email":["a"],"name":{"x":1},"id":1e999}',
                                '{"data":[{"id":42,"access_token":"P"},{"id":"42"},null,"42"]}',
                                "app\u00e9;t\u00f6ken;email;42"),
    }
