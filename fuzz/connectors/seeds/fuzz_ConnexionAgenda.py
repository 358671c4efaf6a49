"""Seeds of fuzz_ConnexionAgenda: a flags byte (bit 0 the calendar list
answers 401, bit 1 the events 503, bit 2 the writes 409, bit 3 the calendars
owned only, bits 4-5 the name looked up: "", "Personnel", "principal",
"absent", bit 6 the fill takes 2024's dates), then five parts separated by
zero bytes: the calendar list's first page, its next pages, the events of
the calendar "principal", their next pages, and the answer of every write.
The Calendar v3 API's own answers (lists and events over two pages, timed
and all-day events with offsets, attendees and a creator, a calendar's
write answer), its error object, a page token given twice, answers that are
not JSON, and values of other types."""

LIST_401, EVENTS_503, WRITE_409, OWNED, DATES = 1, 2, 4, 8, 64
NAME_PERSONNEL, NAME_PRINCIPAL, NAME_ABSENT = 16, 32, 48

_CAL = ('{"kind":"calendar#calendarListEntry","id":"principal","summary":"Personnel",'
        '"description":"Agenda de Zo\u00e9","timeZone":"Europe/Paris","accessRole":"owner"}')
_CAL2 = ('{"kind":"calendar#calendarListEntry","id":"fr.french#holiday@group.v.calendar.google.com",'
         '"summary":"Jours f\u00e9ri\u00e9s","timeZone":"UTC","accessRole":"reader"}')
_LIST1 = '{"kind":"calendar#calendarList","items":[' + _CAL + '],"nextPageToken":"p2"}'
_LIST2 = '{"kind":"calendar#calendarList","items":[' + _CAL2 + ']}'
_LIST_ONE = '{"kind":"calendar#calendarList","items":[' + _CAL + "," + _CAL2 + ']}'
_EV1 = ('{"kind":"calendar#event","id":"e1","status":"confirmed","summary":"Dentiste",'
        '"description":"Contr\u00f4le","location":"Lyon","updated":"2024-04-01T10:00:00.000Z",'
        '"creator":{"email":"zoe@example.com","displayName":"Zo\u00e9"},'
        '"start":{"dateTime":"2024-05-01T10:00:00+02:00"},"end":{"dateTime":"2024-05-01T09:00:00.000Z"},'
        '"attendees":[{"email":"bea@example.com","displayName":"B\u00e9a","responseStatus":"accepted"},'
        '{"email":"c@example.com"}]}')
_EV2 = ('{"kind":"calendar#event","id":"e2","summary":"Vacances","start":{"date":"2024-07-01"},'
        '"end":{"date":"2024-07-15"}}')
_EV3 = ('{"kind":"calendar#event","id":"e3","summary":"Appel Auckland",'
        '"start":{"dateTime":"2024-03-01T09:00:00+13:00","timeZone":"Pacific/Auckland"},'
        '"end":{"dateTime":"2024-03-01T10:00:00+14:00"}}')
_EVENTS1 = '{"kind":"calendar#events","summary":"Personnel","items":[' + _EV1 + "," + _EV2 + '],"nextPageToken":"q2"}'
_EVENTS2 = '{"kind":"calendar#events","items":[' + _EV3 + ']}'
_EVENTS_ONE = '{"kind":"calendar#events","items":[' + _EV1 + "," + _EV2 + "," + _EV3 + ']}'
_WRITE = ('{"kind":"calendar#calendar","id":"principal","summary":"Nouveau \\"n\\"","timeZone":"UTC",'
          '"start":{"dateTime":"2024-06-01T00:00:00Z"},"end":{"dateTime":"2024-06-02T00:00:00Z"}}')
_WRITE_EVENT = ('{"kind":"calendar#event","id":"e1","summary":"autre","start":{"date":"2024-06-01"},'
                '"end":{"date":"2024-06-02"},"attendees":[]}')
_ERROR = ('{"error":{"errors":[{"domain":"global","reason":"authError","message":"Invalid Credentials"}],'
          '"code":401,"message":"Invalid Credentials"}}')


def _seed(flags, *parts):
    parts = list(parts) + [""] * (5 - len(parts))
    return bytes([flags]) + b"\0".join(p.encode("utf-8") for p in parts)


def seeds():
    return {
        "deux_pages": _seed(0, _LIST1, _LIST2, _EVENTS1, _EVENTS2, _WRITE),
        "principal_dates": _seed(NAME_PRINCIPAL | DATES, _LIST_ONE, "", _EVENTS_ONE, "", _WRITE_EVENT),
        "personnel_possedes": _seed(NAME_PERSONNEL | OWNED, _LIST_ONE, "", _EVENTS_ONE, "", _WRITE),
        "absent": _seed(NAME_ABSENT, _LIST_ONE, "", _EVENTS_ONE, "", _WRITE),
        "jeton_repete": _seed(0, _LIST1, '{"items":[],"nextPageToken":"p2"}', _EVENTS1,
                              '{"items":[' + _EV3 + '],"nextPageToken":"q2"}', _WRITE),
        "refus": _seed(LIST_401 | EVENTS_503 | WRITE_409, _ERROR, _ERROR, _ERROR, _ERROR,
                       '{"error":{"code":409,"message":"The requested identifier already exists."}}'),
        "ecriture_refusee": _seed(WRITE_409, _LIST_ONE, "", _EVENTS_ONE, "", _ERROR),
        "pas_json": _seed(0, '{"items":', "pas du JSON", "[]", "", "<html/>"),
        "valeurs_autres": _seed(NAME_PRINCIPAL, '{"items":[{"id":42,"summary":null,"timeZone":["UTC"]},'
                                '{"id":"principal","summary":{"a":1}}],"nextPageToken":7}', "",
                                '{"items":[{"id":"e1","start":{"dateTime":"2024-13-45T99:00:00+25:00"},'
                                '"end":{"date":"hier"},"attendees":{"email":1},"creator":[]},null,3],'
                                '"nextPageToken":null}', "", '{"id":null,"start":"x","attendees":[null]}'),
        "vide": _seed(0),
    }
