"""Seeds of fuzz_Google: a first byte (0: a JSON answer walked by the
dotted-name visitor; 1: a refresh-token text; 2: a redirect answer of the
sign-in step), then the text. Answers: an event with nested start and end
objects and reminders holding an array, three levels of nesting, arrays at
the top, accented names, an empty object, values of every kind, deep
nesting, non-JSON. Refresh-token texts: every service, escapes, a number,
a nested member, non-JSON. Redirects: a request line with headers, a
fragment with a token, an error, pieces without "="."""


def visiteur(texte):
    return b"\x00" + texte.encode("utf-8")


def jetons(texte):
    return b"\x01" + texte.encode("utf-8")


def redirection(texte):
    return b"\x02" + texte.encode("utf-8")


def seeds():
    return {
        "evenement": visiteur('{"kind":"calendar#event","id":"e1","summary":"Réunion",'
                              '"start":{"dateTime":"2027-01-01T10:00:00Z","timeZone":"UTC"},'
                              '"end":{"date":"2027-01-02"},'
                              '"reminders":{"useDefault":false,"overrides":[{"method":"email","minutes":10}]},'
                              '"attendees":[{"email":"a@b.c"}]}'),
        "trois_niveaux": visiteur('{"a":{"b":{"c":"1"}},"x":"2"}'),
        "tableau_haut": visiteur('["a",{"b":"c"}]'),
        "noms_accentues": visiteur('{"é":{"ü":"ñ"},"":{"":""}}'),
        "vide": visiteur("{}"),
        "genres": visiteur('{"t":"x","n":1,"r":1.5,"b":true,"z":null,"o":{},"l":[]}'),
        "profond": visiteur('{"a":' * 400 + '"x"' + "}" * 400),
        "non_json": visiteur("<feed/>"),
        "jetons_tous": jetons('{"none":"","calendar":"1/a","contact":"1/b","documentlist":"",'
                              '"staticmaps":"","picasa":"1/c"}'),
        "jetons_echappes": jetons('{"calendar":"a\\"b\\\\c\\u00e9\\n"}'),
        "jetons_nombre": jetons('{"calendar":12,"contact":null}'),
        "jetons_imbrique": jetons('{"x":{"calendar":"n"}}'),
        "jetons_non_json": jetons("calendar=1"),
        "ligne_requete": redirection("GET /?state=x&code=4/abc HTTP/1.1\r\nHost: h\r\n\r\n"),
        "fragment": redirection("https://a/cb#access_token=t&token_type=Bearer"),
        "erreur": redirection("error=access_denied&code=y"),
        "sans_egal": redirection("?a&b&&=&code"),
    }
