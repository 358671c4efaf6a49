"""Seeds of fuzz_IdentificationOAuth: a flags byte (bit 0 the token endpoint
answers 400, bit 1 the user information 401, bit 2 the implicit flow, bit 3
the payment provider, bit 4 the vehicle-data provider, bit 5 a token
address with a query), then five parts separated by zero bytes: the token
answer to the code, the query text the dialog adds to its redirect, the
user-information answer, the token answer to a refresh, and the scope and
extra parameters (a line feed between them). The providers' own answers (a
token with its refresh token, lifetime and id token, the OAuth 2 error
object, an implicit redirect with its token, a refused consent, the
OpenID Connect user information with accented names), answers that are not
JSON, and values of other types."""

TOKEN_400, USER_401, IMPLICIT, PAYMENT, VEHICLE, TOKEN_QUERY = 1, 2, 4, 8, 16, 32

_TOKEN = ('{"access_token":"ya29.A0AfH6","expires_in":3599,"refresh_token":"1//0gRT","scope":"openid email",'
          '"token_type":"Bearer","id_token":"eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln"}')
_REFRESH = '{"access_token":"ya29.A0neuf","expires_in":3600,"token_type":"Bearer"}'
_ERROR = '{"error":"invalid_grant","error_description":"Bad Request"}'
_USER = ('{"sub":"110169484474386276334","email":"zoe.martin@example.com","email_verified":true,'
         '"given_name":"Zo\u00e9","family_name":"Martin","name":"Zo\u00e9 Martin","locale":"fr"}')


def _seed(flags, token="", extra="", user="", refresh="", scope=""):
    return bytes([flags]) + b"\0".join(p.encode("utf-8") for p in (token, extra, user, refresh, scope))


def seeds():
    return {
        "code": _seed(0, _TOKEN, "", _USER, _REFRESH, "openid email\naccess_type=offline&prompt=consent"),
        "implicite": _seed(IMPLICIT, "", "&access_token=AT-impl%C3%A9&token_type=bearer&expires_in=3600", _USER,
                           _REFRESH, "openid"),
        "refus_consentement": _seed(0, _TOKEN, "&error=access_denied&error_description=refus%C3%A9", _USER, "", ""),
        "refus_token": _seed(TOKEN_400 | USER_401, _ERROR, "", '{"error":"invalid_token","message":"expir\u00e9"}',
                             _ERROR, "email"),
        "paiement": _seed(PAYMENT | TOKEN_QUERY, _TOKEN, "", _USER, _REFRESH, "openid profile email"),
        "vehicule": _seed(VEHICLE, _TOKEN, "", _USER, _REFRESH,
                          "read_odometer read_vehicle_info\nmode=test&flags=country:FR"),
        "scope_caracteres": _seed(0, _TOKEN, "&state=autre", _USER, _REFRESH,
                               "https://www.googleapis.com/auth/calendar a&b#c=d\nstate=vol%C3%A9&client_id=x&=y&z"),
        "pas_json": _seed(0, "access_token=abc&token_type=bearer", "&code=", "<html/>", "{", "\n"),
        "valeurs_autres": _seed(0, '{"access_token":42,"expires_in":"long","refresh_token":null,"token_type":[]}',
                                "&code=K2&code=&access_token", '{"email":["a"],"given_name":{"x":1},"family_name":null}',
                                '{"access_token":"","refresh_token":"1//again"}', "\n"),
    }
