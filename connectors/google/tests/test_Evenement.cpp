// Calendar events, places and attendees on their own: dates read from
// answers and set by the application across time zones and daylight-saving
// changes (TZ pinned, checked against python3's zoneinfo), all-day events,
// the states of the setters, the JSON body (read back by python3's json),
// and copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IJSON.h"
#include "base/testing/PeerTool.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/Author.h"
#include "connectors/google/EnumerateurMosaGgl.h"
#include "connectors/google/GoogleAgenda.h"
#include "connectors/google/GoogleEvenement.h"
#include "connectors/google/VisitJSONInstancieTableau.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "host/services/HostVM.h"

namespace {

std::string EtroitEV(const wchar_t* p) {
    std::string s;
    for (; p && *p; ++p) s += static_cast<char>(*p);
    return s;
}
std::string EtroitEV(const CXYString<wchar_t>& s) { return EtroitEV(s.pszGet()); }

// "YYYY-MM-DD hh:mm:ss" of a date-time.
std::string TexteEV(const CDateTime& dt) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%04d-%02d-%02d %02d:%02d:%02d", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour(),
                  dt.m_dwHeure / 3600000, dt.m_dwHeure / 60000 % 60, dt.m_dwHeure / 1000 % 60);
    return sz;
}
CDateTime DateEV(int a, int m, int j, int h = 0, int mi = 0) {
    CDateTime dt;
    dt.InitDate();
    dt.Set(a, m, j, h, mi, 0, 0);
    return dt;
}

// The process's time zone for the test's time, restored after.
class CFuseauEV {
public:
    explicit CFuseauEV(const char* psz) {
        if (const char* p = std::getenv("TZ")) m_sAvant = p, m_bAvait = true;
        setenv("TZ", psz, 1);
        tzset();
    }
    ~CFuseauEV() {
        if (m_bAvait) setenv("TZ", m_sAvant.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string m_sAvant;
    bool m_bAvait = false;
};

class Evenement : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    void SetUp() override {
        CBoutiqueXMLEssai::SetUp();
        m_ctx.m_piVM = &m_vm;
    }
    // A new event filled from the JSON text.
    CGoogleEvenement* Lu(const std::string& sJSON) {
        CGoogleEvenement* pcl = CGoogleEvenement::s_pclCreeObjet(&m_ctx, nullptr);
        _CXErrorModule60 e;
        IElementJSON* pi = CComposanteGGL::s_piGetJSON(sJSON.c_str(), &e);
        EXPECT_NE(pi, nullptr) << sJSON;
        if (pi) {
            pi->veParcourt(*pcl);
            pi->vRelease();
        }
        return pcl;
    }
    // python3's reading of the body: the members the tests look at.
    static std::string Relu(const CXYString<wchar_t>& sCorps) {
        std::string out;
        EXPECT_TRUE(bPeerPythonEntree(
            "import json,sys\n"
            "d=json.loads(sys.stdin.read())\n"
            "print(d['kind'],'|',d['id'],'|',d['summary'],'|',d['location'],'|',"
            "','.join(a['email']+'/'+a['displayName'] for a in d['attendees']),'|',"
            "d['start'].get('dateTime') or d['start'].get('date'),'|',d['end'].get('dateTime') or d['end'].get('date'),"
            "'|',sorted(k for k,v in d['start'].items() if v is None))\n",
            COAuthTexte::s_sVersUTF8(sCorps.pszGet()), out));
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    kvhost::CHostVM m_vm;
    CCtxInfo m_ctx;
};

TEST_F(Evenement, DatesAcrossZonesAgainstZoneinfo) {
    struct Cas {
        const char* pszTZ;
        const char* pszUTC;  // the "start.dateTime" read, in UTC
    };
    const Cas cas[] = {
        {"Europe/Paris", "2024-03-31T00:30:00Z"},  // before the spring change
        {"Europe/Paris", "2024-03-31T01:30:00Z"},  // after it
        {"Europe/Paris", "2024-10-27T00:30:00Z"},  // the autumn change, first 02:30
        {"Europe/Paris", "2024-10-27T01:30:00Z"},  // the second 02:30
        {"America/New_York", "2024-03-10T06:59:00Z"},
        {"America/New_York", "2024-03-10T07:00:00Z"},
        {"Asia/Kolkata", "2024-05-01T20:00:00Z"},
        {"Australia/Lord_Howe", "2024-10-06T00:00:00Z"},  // half-hour change
        {"UTC", "2024-02-29T23:59:00Z"},
    };
    std::string sEntree;
    for (const Cas& c : cas) sEntree += std::string(c.pszTZ) + " " + c.pszUTC + "\n";
    std::string sAttendu;
    ASSERT_TRUE(bPeerPythonEntree(
        "import sys\nfrom datetime import datetime\nfrom zoneinfo import ZoneInfo\n"
        "for l in sys.stdin.read().split('\\n'):\n"
        "  if not l: continue\n"
        "  z,u=l.split()\n"
        "  t=datetime.fromisoformat(u.replace('Z','+00:00')).astimezone(ZoneInfo(z))\n"
        // The local time set back: a time of the autumn hour met twice is
        // taken as its first occurrence (fold 0).
        "  o=int(t.replace(tzinfo=None, fold=0).replace(tzinfo=ZoneInfo(z)).utcoffset().total_seconds())//60\n"
        "  print(t.strftime('%Y-%m-%d %H:%M:%S'), '%+03d:%02d' % (o//60 if o>=0 else -((-o)//60), abs(o)%60))\n",
        sEntree, sAttendu));
    size_t nPos = 0;
    for (const Cas& c : cas) {
        const size_t nFin = sAttendu.find('\n', nPos);
        const std::string sLigne = sAttendu.substr(nPos, nFin - nPos);
        nPos = nFin + 1;
        CFuseauEV fuseau(c.pszTZ);
        CGoogleEvenement* pcl = Lu(std::string("{\"start\":{\"dateTime\":\"") + c.pszUTC + "\"}}");
        const CDateTime dtLocale = pcl->GetDateDebut(&m_ctx, nullptr);
        EXPECT_EQ(TexteEV(dtLocale), sLigne.substr(0, 19)) << c.pszTZ << " " << c.pszUTC;
        // Set back, the start is written as the local time with its zone.
        CGoogleEvenement* pclNouveau = CGoogleEvenement::s_pclCreeObjet(&m_ctx, nullptr);
        pclNouveau->SetDateDebut(&m_ctx, nullptr, dtLocale);
        std::string sZone = sLigne.substr(20);
        const std::string sTexte = Relu(pclNouveau->__czToJSON());
        const std::string sAttenduTexte = sLigne.substr(0, 10) + "T" + sLigne.substr(11, 8) + ".000" +
                                          (sZone == "+00:00" ? "Z" : sZone);
        EXPECT_NE(sTexte.find("| " + sAttenduTexte + " |"), std::string::npos) << sTexte << " / " << sAttenduTexte;
        EXPECT_EQ(TexteEV(pclNouveau->GetDateDebut(&m_ctx, nullptr)), sLigne.substr(0, 19)) << c.pszTZ;
        EXPECT_EQ(pclNouveau->eGetEtatSynchro(), CCMosaGglBase::eSYNCHRO_A_CREER);
        pclNouveau->vRelease();
        pcl->vRelease();
    }
}

TEST_F(Evenement, AllDayEvents) {
    CFuseauEV fuseau("Europe/Paris");
    // Read with dates: all-day, the dates as the service gives them.
    CGoogleEvenement* pcl = Lu(R"({"id":"e1","start":{"date":"2024-05-01"},"end":{"date":"2024-05-02"}})");
    EXPECT_EQ(pcl->GetJourneeEntiere(&m_ctx, nullptr), 1);
    EXPECT_EQ(TexteEV(pcl->GetDateDebut(&m_ctx, nullptr)), "2024-05-01 00:00:00");
    EXPECT_EQ(TexteEV(pcl->GetDateFin(&m_ctx, nullptr)), "2024-05-02 00:00:00");
    EXPECT_EQ(pcl->m_bFinDecalee, 0);
    EXPECT_EQ(pcl->eGetEtatSynchro(), 0);
    // DateFin given on an all-day event: the service's end is the next day,
    // and DateFin reads back what was given.
    pcl->SetDateFin(&m_ctx, nullptr, DateEV(2024, 5, 3));
    EXPECT_NE(Relu(pcl->__czToJSON()).find("| 2024-05-01 | 2024-05-04 | ['dateTime']"), std::string::npos)
        << Relu(pcl->__czToJSON());
    EXPECT_EQ(TexteEV(pcl->GetDateFin(&m_ctx, nullptr)), "2024-05-03 00:00:00");
    EXPECT_EQ(pcl->eGetEtatSynchro(), 1);
    pcl->vRelease();

    // A timed event switched to all-day and back.
    pcl = Lu(R"({"start":{"dateTime":"2024-05-01T07:00:00.000Z"},"end":{"dateTime":"2024-05-01T08:00:00.000Z"}})");
    EXPECT_EQ(TexteEV(pcl->GetDateFin(&m_ctx, nullptr)), "2024-05-01 10:00:00");
    pcl->SetJourneeEntiere(&m_ctx, nullptr, 1);
    EXPECT_EQ(pcl->m_dtFin.m_bDateSeule, 1);
    EXPECT_EQ(pcl->m_bFinDecalee, 1);
    EXPECT_EQ(pcl->m_dtFin.m_clDateTime.nGetJour(), 2);
    EXPECT_NE(Relu(pcl->__czToJSON()).find("| 2024-05-01 | 2024-05-02 |"), std::string::npos);
    EXPECT_EQ(pcl->eGetEtatSynchro(), 1);
    pcl->SetJourneeEntiere(&m_ctx, nullptr, 0);
    EXPECT_EQ(pcl->m_dtFin.m_bDateSeule, 0);
    EXPECT_EQ(pcl->m_bFinDecalee, 0);
    EXPECT_EQ(TexteEV(pcl->GetDateFin(&m_ctx, nullptr)), "2024-05-01 10:00:00");
    pcl->vRelease();

    // An all-day event without an end writes its start twice.
    pcl = CGoogleEvenement::s_pclCreeObjet(&m_ctx, nullptr);
    pcl->SetJourneeEntiere(&m_ctx, nullptr, 1);
    pcl->SetDateDebut(&m_ctx, nullptr, DateEV(2024, 12, 31));
    EXPECT_NE(Relu(pcl->__czToJSON()).find("| 2024-12-31 | 2024-12-31 | ['dateTime']"), std::string::npos)
        << Relu(pcl->__czToJSON());
    pcl->vRelease();
}

TEST_F(Evenement, ReadingMembersAndBadValues) {
    // Dates that do not parse and values that are not texts read as empty.
    CGoogleEvenement* pcl = Lu(R"({"id":"x","summary":12,"description":"d \"q\"","updated":"2024-13-01T00:00:00Z",
        "start":{"dateTime":"not a date"},"end":{"dateTime":null},"location":"Salle 1",
        "creator":{"email":"a@example.com","displayName":["n"]},
        "attendees":[{"id":"p1","email":"b@example.com"},{"email":"c@example.com","displayName":"Céline"},7]})");
    EXPECT_EQ(EtroitEV(pcl->m_sId), "x");
    EXPECT_TRUE(pcl->m_sTitre.bEstVide());
    EXPECT_EQ(EtroitEV(pcl->m_sContenu), "d \"q\"");
    EXPECT_EQ(pcl->GetDateMiseAJour(&m_ctx, nullptr).m_dwDate, 0u);
    EXPECT_EQ(pcl->GetDateDebut(&m_ctx, nullptr).m_dwDate, 0u);
    EXPECT_EQ(pcl->GetDateFin(&m_ctx, nullptr).m_dwDate, 0u);
    ASSERT_EQ(pcl->m_tabLieux.size(), 1u);
    EXPECT_EQ(EtroitEV(pcl->m_tabLieux[0]->m_sDescription), "Salle 1");
    EXPECT_EQ(EtroitEV(pcl->pclGetAuteur()->GetEmail(nullptr, nullptr)), "a@example.com");
    EXPECT_TRUE(pcl->pclGetAuteur()->GetNom(nullptr, nullptr).bEstVide());
    // Every element makes an attendee, in order; one with no name is labelled by its e-mail.
    ASSERT_EQ(pcl->m_tabParticipants.size(), 3u);
    EXPECT_EQ(EtroitEV(pcl->m_tabParticipants[0]->GetLibelle()), "b@example.com");
    EXPECT_EQ(pcl->m_tabParticipants[1]->GetLibelle().pszGet()[1], L'\xe9');
    EXPECT_TRUE(pcl->m_tabParticipants[2]->GetLibelle().bEstVide());
    // "location" again: one place replaces them all.
    CWhere* pclLieu = CWhere::s_pclCreeObjet(nullptr, nullptr);
    pcl->m_tabLieux.push_back(pclLieu);
    IElementJSON* pi = CComposanteGGL::s_piGetJSON(R"({"location":"Ailleurs"})", nullptr);
    ASSERT_NE(pi, nullptr);
    pi->veParcourt(*pcl);
    pi->vRelease();
    ASSERT_EQ(pcl->m_tabLieux.size(), 1u);
    EXPECT_EQ(EtroitEV(pcl->m_tabLieux[0]->m_sDescription), "Ailleurs");
    pcl->vRelease();
}

// The array visitor's events take their texts out of the answer's items
// (a text shared by several values stays whole in each event, after the
// tree is gone); what is outside the items stays in the tree, and a walk
// without taking leaves the tree as it was.
TEST_F(Evenement, ItemsGiveTheirTextsToTheEvents) {
    const char* pszJSON = R"({"nextPageToken":"p2","items":[
        {"id":"e1","summary":"Même","location":"Salle","creator":{"email":"a@example.com"},
         "attendees":[{"email":"a@example.com","displayName":"Ann"}]},
        {"id":"e2","summary":"Même","description":"zéro\u0000coupé","attendees":[{"email":"a@example.com"}]}]})";
    _CXErrorModule60 e;
    IElementJSON* pi = CComposanteGGL::s_piGetJSON(pszJSON, &e);
    ASSERT_NE(pi, nullptr);
    std::vector<CGoogleEvenement*> tab;
    {
        CVisitJSONInstancieTableau<CGoogleEvenement> v(&m_ctx, &e);
        pi->veParcourt(v);
        tab = v.tabGet();
        for (CGoogleEvenement* p : tab) p->vAddRef();
    }
    // The text of the value at a path of members (a name) and elements (an
    // index), "?" for no text; every node asked for given back.
    const auto sTexte = [](IElementJSON* piElement, std::vector<std::string> chemin) -> std::string {
        piElement->vAddRef();
        for (const std::string& sPas : chemin) {
            IElementJSON* piSuivant = nullptr;
            if (IObjetJSON* piObjet = piElement->vpiGetObjet()) {
                for (int i = 0; i < piObjet->vnGetNbMembre(); ++i)
                    if (EtroitEV(CXYString<wchar_t>(piObjet->vpszGetNomMembre(i))) == sPas)
                        piSuivant = piObjet->vpiGetValeurMembre(i);
                piObjet->vRelease();
            } else if (ITableauJSON* piTableau = piElement->vpiGetTableau()) {
                piSuivant = piTableau->vpiGetValeurElement(std::stoi(sPas));
                piTableau->vRelease();
            }
            piElement->vRelease();
            if (!piSuivant) return "?";
            piElement = piSuivant;
        }
        const CAny* pclValeur = piElement->vpclGetValeur();
        std::string s = "?";
        if (pclValeur && CVisiteurJSONSetPropriete::s_bEstTexte(*pclValeur))
            s = EtroitEV(CVisiteurJSONSetPropriete::s_sTexte(*pclValeur));
        piElement->vRelease();
        return s;
    };
    EXPECT_EQ(sTexte(pi, {"nextPageToken"}), "p2") << "outside the items: left in the tree";
    EXPECT_EQ(sTexte(pi, {"items", "0", "id"}), "") << "taken by the event";
    EXPECT_EQ(sTexte(pi, {"items", "0", "attendees", "0", "displayName"}), "") << "taken by the attendee";
    pi->vRelease();
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(EtroitEV(tab[0]->m_sId), "e1");
    EXPECT_EQ(EtroitEV(tab[1]->m_sId), "e2");
    EXPECT_EQ(tab[0]->m_sTitre.pszGet()[1], L'\xea');
    EXPECT_EQ(std::wstring(tab[1]->m_sTitre.pszGet()), std::wstring(tab[0]->m_sTitre.pszGet()));
    EXPECT_EQ(EtroitEV(tab[1]->m_sContenu).size(), 4u) << "cut at its zero character";
    EXPECT_EQ(EtroitEV(tab[0]->pclGetAuteur()->GetEmail(nullptr, nullptr)), "a@example.com");
    ASSERT_EQ(tab[1]->m_tabParticipants.size(), 1u);
    EXPECT_EQ(EtroitEV(tab[1]->m_tabParticipants[0]->GetLibelle()), "a@example.com");
    EXPECT_EQ(EtroitEV(tab[0]->m_tabParticipants[0]->GetLibelle()), "Ann");
    for (CGoogleEvenement* p : tab) p->vRelease();
    // An event walked on its own shares the texts: the tree keeps them.
    IElementJSON* piSeul = CComposanteGGL::s_piGetJSON(R"({"id":"seul"})", &e);
    ASSERT_NE(piSeul, nullptr);
    CGoogleEvenement* pcl = CGoogleEvenement::s_pclCreeObjet(&m_ctx, nullptr);
    piSeul->veParcourt(*pcl);
    EXPECT_EQ(EtroitEV(pcl->m_sId), "seul");
    EXPECT_EQ(sTexte(piSeul, {"id"}), "seul");
    piSeul->vRelease();
    pcl->vRelease();
}

TEST_F(Evenement, SettersStatesAndBody) {
    CGoogleEvenement* pcl = Lu(R"({"id":"e\\1","summary":"Réunion","location":"A",
        "attendees":[{"id":"p1","email":"b@example.com","displayName":"B \"b\""},{"email":"c@example.com"}]})");
    ASSERT_EQ(pcl->eGetEtatSynchro(), 0);
    // The same title: nothing changes.
    pcl->SetTitre(pcl->m_sTitre);
    EXPECT_EQ(pcl->eGetEtatSynchro(), 0);
    pcl->SetContenu(CXYString<wchar_t>(L""));
    EXPECT_EQ(pcl->eGetEtatSynchro(), 0);
    // A second place: only the first is written.
    CWhere* pclLieu = CWhere::s_pclCreeObjet(nullptr, nullptr);
    pclLieu->SetDescription(CXYString<wchar_t>(L"B"));
    EXPECT_EQ(pclLieu->eGetEtatSynchro(), CCMosaGglBase::eSYNCHRO_A_CREER);
    pcl->m_tabLieux.push_back(pclLieu);
    // An attendee removed through the collection is left out of the body.
    auto* pclVue = pcl->GetParticipant(&m_ctx, nullptr);
    ASSERT_EQ(pclVue->vnGetNbElementCollection(nullptr, nullptr), 2);
    EXPECT_EQ(pclVue->veSupprimeElementCollection(1, nullptr, nullptr), 0);
    pclVue->vRelease();
    EXPECT_EQ(Relu(pcl->__czToJSON()), "calendar#event | e\\1 | R\xc3\xa9union | A | b@example.com/B \"b\" | "
              "0000-00-00T00:00:00.000Z | 0000-00-00T00:00:00.000Z | ['date']");
    EXPECT_EQ(pcl->eGetEtatSynchro(), 0);
    // Without a place, an empty location.
    pcl->_vRAZ();
    EXPECT_NE(Relu(pcl->__czToJSON()).find("|  |  |  |"), std::string::npos);
    // Places and attendees: any set marks them changed.
    CWho* pclQui = CWho::s_pclCreeObjet(nullptr, nullptr);
    pclQui->SetEtatSynchro(0);
    pclQui->SetLibelle(CXYString<wchar_t>(L"x"));
    EXPECT_EQ(pclQui->eGetEtatSynchro(), 1);
    pclQui->vRelease();
    pcl->vRelease();
}

TEST_F(Evenement, CopiesAreDeepAndCalendarsShareNothing) {
    CGoogleEvenement* pcl = Lu(R"({"id":"e1","summary":"T","location":"L","creator":{"email":"a@x"},
        "attendees":[{"email":"b@x"}],"start":{"date":"2024-05-01"},"end":{"date":"2024-05-02"}})");
    pcl->m_sIdAgenda = L"cal";
    CGoogleEvenement* pclCopie = CGoogleEvenement::s_pclCreeObjet(&m_ctx, nullptr);
    pclCopie->CopieObjet(&m_ctx, nullptr, pcl);
    EXPECT_EQ(EtroitEV(pclCopie->__czToJSON()), EtroitEV(pcl->__czToJSON()));
    EXPECT_EQ(EtroitEV(pclCopie->m_sIdAgenda), "cal");
    ASSERT_EQ(pclCopie->m_tabParticipants.size(), 1u);
    EXPECT_NE(pclCopie->m_tabParticipants[0], pcl->m_tabParticipants[0]);
    EXPECT_EQ(EtroitEV(pclCopie->pclGetAuteur()->GetEmail(nullptr, nullptr)), "a@x");
    pclCopie->CopieObjet(&m_ctx, nullptr, pclCopie);
    EXPECT_EQ(pclCopie->m_tabLieux.size(), 1u);

    CGoogleAgenda* pclAgenda = CGoogleAgenda::s_pclCreeObjet(nullptr, nullptr);
    pclAgenda->m_sId = L"A";
    CGoogleAgenda::TEvenements tab{pcl, pclCopie};
    pclAgenda->DonneTableauEvenements(tab);
    EXPECT_TRUE(tab.empty());
    EXPECT_EQ(EtroitEV(pclCopie->m_sIdAgenda), "A");
    CGoogleAgenda* pclAutre = CGoogleAgenda::s_pclCreeObjet(nullptr, nullptr);
    pclAutre->CopieObjet(nullptr, nullptr, pclAgenda);
    ASSERT_EQ(pclAutre->tabGetEvenements().size(), 2u);
    EXPECT_NE(pclAutre->tabGetEvenements()[0], pcl);
    pclAutre->vRelease();
    pclAgenda->vRelease();
}

}  // namespace
