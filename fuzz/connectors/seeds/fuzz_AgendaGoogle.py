"""Seeds of fuzz_AgendaGoogle: a first byte (0: a calendar list; 1: an
events answer; 2: one event), then the JSON text. Lists with several
calendars, mistyped members and non-object items; events answers with
timed and all-day events, attendees, places, escapes, dates that do not
parse and a missing "items"; single events with every member, an empty one
and one whose dates are numbers."""


def agendas(texte):
    return b"\x00" + texte.encode("utf-8")


def evenements(texte):
    return b"\x01" + texte.encode("utf-8")


def evenement(texte):
    return b"\x02" + texte.encode("utf-8")


EVT = ('{"kind":"calendar#event","id":"e1","summary":"Réunion \\"A\\"","description":"l1\\nl2",'
       '"updated":"2024-04-30T12:00:00.000Z","location":"Salle \\\\ 3",'
       '"creator":{"email":"a@example.com","displayName":"Ann"},'
       '"start":{"dateTime":"2024-05-01T10:00:00+02:00"},"end":{"dateTime":"2024-05-01T11:30:00+02:00"},'
       '"attendees":[{"id":"p1","email":"b@example.com","displayName":"B"},{"email":"c@example.com"}]}')
JOURNEE = '{"id":"e2","summary":"Congé","start":{"date":"2024-07-01"},"end":{"date":"2024-07-15"}}'


def seeds():
    return {
        "liste": agendas('{"kind":"calendar#calendarList","items":[{"id":"essai@example.com","summary":"Perso",'
                         '"timeZone":"Europe/Paris","accessRole":"owner"},{"id":"fr.french#holiday@group.v.calendar.google.com",'
                         '"summary":"Fêtes","description":"d\\"q"}]}'),
        "liste_types": agendas('{"items":[{"id":1,"summary":null,"timeZone":["x"]},"texte",7,[]]}'),
        "liste_sans_items": agendas('{"items":{"id":"x"},"nextPageToken":"t"}'),
        "liste_pages": agendas('{"items":[{"id":"a@example.com"}],"nextPageToken":"CiAKGjBpNDd2Nmp2Zml2cXRwYjBpOXA"}'),
        "liste_jetons": agendas('{"nextPageToken":7,"a":{"nextPageToken":"x"},"nextPageToken":"y","nextPageToken":null}'),
        "evenements": evenements('{"kind":"calendar#events","items":[%s,%s]}' % (EVT, JOURNEE)),
        "evenements_dates": evenements('{"items":[{"start":{"dateTime":"2024-13-01T00:00:00Z"},'
                                       '"end":{"date":"pas une date"}},{"start":{"date":"2024-02-30"}}]}'),
        "evenements_imbriques": evenements('{"a":{"items":[%s]},"items":[[%s]]}' % (JOURNEE, EVT)),
        "evenement": evenement(EVT),
        "journee": evenement(JOURNEE),
        "vide": evenement("{}"),
        "nombres": evenement('{"start":{"dateTime":12},"end":{"date":true},"location":5,"attendees":"x"}'),
    }
