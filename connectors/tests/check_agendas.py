#!/usr/bin/python3
"""The calendars of an account through kvrun's script mode: a loopback
Calendar v3 service (python3's http.server) answers the token endpoint, the
calendar list and an events list; the connectors module, pointed at it by
the address settings, logs in from a refresh token, lists the calendars
(only the owned ones when asked) and takes one of the list by its index,
fetches one by title and reads its events. A second account pages its
answers as the Calendar API does ("maxResults", "pageToken",
"nextPageToken"): its 600 calendars and the 2,600 events of one of them are
read to the end, and a listing whose next page never ends is refused with
600050.

Usage: check_agendas.py <kvrun> <kv250ggl64.so> <kv250xml64.so>"""
import json
import sys
import urllib.parse

import kvrun_connecteurs

AGENDAS = [
    {"id": "essai@example.com", "summary": "Personnel", "timeZone": "Europe/Paris", "accessRole": "owner"},
    {"id": "fr.french#holiday@group.v.calendar.google.com", "summary": "Jours fériés", "accessRole": "reader"},
]
EVENEMENTS = [{"id": "e1", "summary": "Dentiste", "start": {"dateTime": "2024-05-01T08:00:00Z"},
               "end": {"dateTime": "2024-05-01T09:00:00Z"}}]
VUS = []
# The second account: 600 calendars, 2,600 events in the last one, a
# listing of "boucle@example.com" that always names a next page.
GRAND = {"actif": False}
GRANDS_AGENDAS = [{"id": "a%d@example.com" % i, "summary": "Agenda %d" % i, "accessRole": "owner"} for i in range(600)]
GRANDS_EVENEMENTS = [{"id": "e%d" % i, "summary": "Réunion %d" % i, "start": {"dateTime": "2030-05-01T08:00:00Z"},
                      "end": {"dateTime": "2030-05-01T09:00:00Z"}} for i in range(2600)]


def page(elements, q, genre):
    """One page of a listing, as the query's maxResults (default 100) and pageToken ask."""
    debut = int(q.get("pageToken", ["0"])[0])
    taille = int(q.get("maxResults", ["100"])[0])
    corps = {"kind": genre, "items": elements[debut:debut + taille]}
    if debut + taille < len(elements):
        corps["nextPageToken"] = str(debut + taille)
    return corps


class Service(kvrun_connecteurs.Service):
    def _repond(self, statut, corps):
        self.envoie(statut, json.dumps(corps).encode("utf-8"), "application/json")

    def do_POST(self):
        corps = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode()
        forme = urllib.parse.parse_qs(corps)
        if self.path == "/o/oauth2/token" and forme.get("refresh_token") == ["RT-agenda"]:
            self._repond(200, {"access_token": "AT-agenda", "expires_in": 3600})
        else:
            self._repond(400, {"error": "invalid_grant"})

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        chemin = urllib.parse.unquote(url.path)
        VUS.append((chemin, urllib.parse.parse_qs(url.query)))
        if self.headers.get("Authorization") != "Bearer AT-agenda":
            return self._repond(401, {"error": {"code": 401}})
        q = urllib.parse.parse_qs(url.query)
        if GRAND["actif"]:
            if chemin == "/calendar/v3/users/me/calendarList":
                return self._repond(200, page(GRANDS_AGENDAS + [{"id": "boucle@example.com", "summary": "Boucle"}], q,
                                              "calendar#calendarList"))
            if chemin == "/calendar/v3/calendars/a599@example.com/events":
                return self._repond(200, page(GRANDS_EVENEMENTS, q, "calendar#events"))
            if chemin == "/calendar/v3/calendars/boucle@example.com/events":
                return self._repond(200, {"kind": "calendar#events", "items": [], "nextPageToken": "encore"})
            return self._repond(404, {"error": {"code": 404}})
        if chemin == "/calendar/v3/users/me/calendarList":
            items = [a for a in AGENDAS if q.get("minAccessRole", [a["accessRole"]])[0] == a["accessRole"]]
            return self._repond(200, {"kind": "calendar#calendarList", "items": items})
        if chemin == "/calendar/v3/calendars/essai@example.com/events":
            return self._repond(200, {"kind": "calendar#events", "items": EVENEMENTS})
        self._repond(404, {"error": {"code": 404}})


SCRIPT = """new gglConnexion
$1.ClientID = "id-1"
$1.ClientSecret = "s"
$1.RefreshTokens := "{\\"calendar\\":\\"RT-agenda\\"}"
$1.GglConnecte()
$1.GglListeAgenda()
$1.GglListeAgenda(1)
$1.GglRecupereAgenda("personnel")
$8.Titre
$8.Identifiant
$8.FuseauHoraire
$8.Evenement[]
$8.Evenement[*].Titre
!$1.GglRecupereAgenda("Inconnu")
$6[1]
$15.Titre
"""

SCRIPT_PAGES = """new gglConnexion
$1.ClientID = "id-1"
$1.ClientSecret = "s"
$1.RefreshTokens := "{\\"calendar\\":\\"RT-agenda\\"}"
$1.GglListeAgenda(1)
$5[599]
$6.Titre
$1.GglRecupereAgenda("Agenda 599")
$8.Evenement[]
!$1.GglRecupereAgenda("Boucle")
"""


def lance(kvrun, module, xml, base, texte):
    return kvrun_connecteurs.lance(kvrun, module, xml,
                                   "[Adresses]\nComptesToken=%s/o/oauth2/token\nAgenda=%s\n" % (base, base), texte)


def main():
    kvrun, module = sys.argv[1], sys.argv[2]
    serveur, base = kvrun_connecteurs.demarre(Service)
    r = lance(kvrun, module, sys.argv[3], base, SCRIPT)
    GRAND["actif"] = True
    rPages = lance(kvrun, module, sys.argv[3], base, SCRIPT_PAGES)
    serveur.shutdown()
    sortie = r.stdout
    if r.returncode != 0:
        sys.exit("kvrun failed (%d):\n%s" % (r.returncode, r.stderr))
    for attendu in ['5: Vrai', '6: array of 2 element(s)', '7: array of 1 element(s)', '9: "Personnel"', '10: "essai@example.com"', '11: "Europe/Paris"', '12: 1',
                    '"Dentiste"', '14: error 600012',
                    '15: object gglAgenda', '16: "Jours fériés"']:
        if attendu not in sortie:
            sys.exit("expected %r in:\n%s" % (attendu, sortie))
    listes = [q for p, q in VUS if p == "/calendar/v3/users/me/calendarList"]
    if not listes or listes[0].get("maxResults") != ["250"] or listes[1].get("minAccessRole") != ["owner"]:
        sys.exit("calendar list queries: %r" % listes)
    # Every page of the second account, to the end.
    sortie = rPages.stdout
    if rPages.returncode != 0:
        sys.exit("kvrun (pages) ended with %d:\n%s%s" % (rPages.returncode, sortie, rPages.stderr))
    for attendu in ['5: array of 601 element(s)', '6: object gglAgenda', '7: "Agenda 599"', '8: object gglAgenda',
                    '9: 2600', '10: error 600050']:
        if attendu not in sortie:
            sys.exit("expected %r in:\n%s" % (attendu, sortie))
    jetons = [q.get("pageToken") for p, q in VUS if p == "/calendar/v3/users/me/calendarList" and q.get("maxResults") == ["250"]][2:]
    if jetons != [None, ["250"], ["500"]]:
        sys.exit("calendar list pages asked: %r" % jetons)


main()
