"""Seeds of fuzz_Google: a first byte (0: a JSON answer walked by the
dotted-name visitor), then the text. Answers: an event with nested start
and end objects and reminders holding an array, three levels of nesting,
arrays at the top, accented names, an empty object, values of every kind,
deep nesting, non-JSON."""


def visiteur(texte):
    return b"\x00" + texte.encode("utf-8")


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
    }
