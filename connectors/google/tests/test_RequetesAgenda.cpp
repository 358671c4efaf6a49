// The calendar requests of the connection against the loopback Calendar v3
// service: the calendar list, fills by date range, text and free query,
// the lookup by title or identifier, and the commits of calendars and
// events by their states (the requests seen by the service, in order),
// with refused, conflicting and broken answers.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/errors/XError.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/EnumerateurMosaGgl.h"
#include "connectors/google/GoogleAgenda.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleEvenement.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/FormulaireEssai.h"
#include "connectors/testing/ServicesGoogleEssai.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace {

using kvggl_essai::CServicesGoogleEssai;

std::string EtroitRA(const CXYString<wchar_t>& s) {
    std::string r;
    for (const wchar_t* p = s.pszGet(); p && *p; ++p) r += static_cast<char>(*p);
    return r;
}
std::map<std::string, std::string> ParametresRA(const kvtest::CRequeteHTTPTest& r) {
    const size_t q = r.sCible.find('?');
    return kvggl_essai::Paires(q == std::string::npos ? "" : r.sCible.substr(q + 1));
}
// "METHOD path" of each request the service saw.
std::vector<std::string> VusRA(const std::vector<kvtest::CRequeteHTTPTest>& tab) {
    std::vector<std::string> v;
    for (const auto& r : tab) v.push_back(r.sMethode + " " + r.sChemin);
    return v;
}
CDateTime DateRA(int a, int m, int j, int h = 0) {
    CDateTime dt;
    dt.InitDate();
    if (a || m || j) dt.Set(a, m, j, h, 0, 0, 0);
    return dt;
}

class RequetesAgenda : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    void SetUp() override {
        CBoutiqueXMLEssai::SetUp();
        // The collections take objects of the types the language gave.
        m_piTypeEvenement = CGoogleEvenement::ms_piType;
        CGoogleEvenement::ms_piType = reinterpret_cast<ITypeDescription*>(&m_cType);
        setenv("TZ", "Europe/Paris", 1);
        tzset();
        m_flux.AccepteJetonAgenda("AT-agenda");
        m_pclCnx = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
        m_pclCnx->stGetToken(eSERVICE_CALENDAR).m_sAccessToken = L"AT-agenda";
        m_flux.AjouteAgenda({"essai@example.com", "Personnel", "", "Europe/Paris", "owner"});
        m_flux.AjouteAgenda({"fr.french#holiday@group.v.calendar.google.com", "Travail", "", "UTC", "reader"});
        m_flux.AjouteAgenda({"t3", "Personnel", "double", "UTC", "owner"});
        m_flux.AjouteEvenement("essai@example.com", {"e1", "Dentiste", "2024-05-01T08:00:00.000Z", "2024-05-01T09:00:00.000Z",
                                                     R"(,"attendees":[{"email":"b@example.com","displayName":"B"}])"});
        m_flux.AjouteEvenement("essai@example.com", {"e2", "Vacances", "2024-07-01", "2024-07-15", "", true});
        m_ctx.m_piVM = &m_vm;
    }
    void TearDown() override {
        m_pclCnx->vRelease();
        CGoogleEvenement::ms_piType = m_piTypeEvenement;
        unsetenv("TZ");
        tzset();
        CBoutiqueXMLEssai::TearDown();
    }
    // The calendar of that identifier, filled with every event of 2024.
    CGoogleAgenda* Rempli(const wchar_t* pszId) {
        CGoogleAgenda* pcl = CGoogleAgenda::s_pclCreeObjet(nullptr, nullptr);
        pcl->m_sId = pszId;
        pcl->SetEtatSynchro(0);
        const CDateTime d = DateRA(2024, 1, 1), f = DateRA(2025, 1, 1);
        _CXErrorModule60 e;
        EXPECT_TRUE(m_pclCnx->GglRemplitAgenda(&m_vm, &e, pcl, &d, &f)) << e.nGetUserErrorCode();
        m_flux.requetesAgenda.clear();
        return pcl;
    }
    kvtest::CServeurHTTPTest m_serveur;
    CServicesGoogleEssai m_flux{m_serveur};
    kvhost::CHostVM m_vm;
    CCtxInfo m_ctx;
    CGoogleConnexion* m_pclCnx = nullptr;
    ITypeDescription* m_piTypeEvenement = nullptr;
    char m_cType = 0;
};

TEST_F(RequetesAgenda, CalendarListOwnedOrAll) {
    struct Cas {
        int nProprietaire;
        std::map<std::string, std::string> parametres;
        std::vector<std::string> titres;
    };
    const Cas cas[] = {
        {0, {{"maxResults", "250"}}, {"Personnel", "Travail", "Personnel"}},
        {1, {{"maxResults", "250"}, {"minAccessRole", "owner"}}, {"Personnel", "Personnel"}},
        {2, {{"maxResults", "250"}}, {"Personnel", "Travail", "Personnel"}},
    };
    for (const Cas& c : cas) {
        m_flux.requetesAgenda.clear();
        _CXErrorModule60 e;
        IKLTableau* pi = m_pclCnx->GglListeAgenda(&m_vm, &e, c.nProprietaire);
        ASSERT_NE(pi, nullptr);
        EXPECT_FALSE(e.bEstErreur());
        ASSERT_EQ(m_flux.requetesAgenda.size(), 1u);
        EXPECT_EQ(m_flux.requetesAgenda[0].sChemin, "/calendar/v3/users/me/calendarList");
        EXPECT_EQ(ParametresRA(m_flux.requetesAgenda[0]), c.parametres);
        std::vector<std::string> titres;
        for (int i = 0; i < pi->nGetNbElements(); ++i) {
            CAny a;
            ASSERT_TRUE(pi->bGetElement(i, &a, &e));
            IObjetBase* po = nullptr;
            std::memcpy(&po, a.pbyGetValeur(), sizeof po);
            auto* pcl = dynamic_cast<CGoogleAgenda*>(po);
            ASSERT_NE(pcl, nullptr);
            titres.push_back(EtroitRA(pcl->m_sTitre));
            EXPECT_EQ(pcl->eGetEtatSynchro(), 0);
        }
        EXPECT_EQ(titres, c.titres);
        pi->dwRelease();
    }
}

TEST_F(RequetesAgenda, RefusedAndBrokenListsGiveEmptyArrays) {
    struct Cas {
        std::string sJeton, sCorps;
        unsigned nErreur;
    };
    const Cas cas[] = {
        {"AT-autre", "", 600005},          // 401 from the service
        {"AT-agenda", "{\"items\":", 600003},  // not JSON
        {"AT-agenda", "{\"items\":{\"a\":1}}", 0},  // "items" not an array: no calendar
    };
    for (const Cas& c : cas) {
        m_pclCnx->stGetToken(eSERVICE_CALENDAR).m_sAccessToken = CXYString<wchar_t>(std::wstring(c.sJeton.begin(), c.sJeton.end()).c_str());
        m_flux.sCorpsAgendaForce = c.sCorps;
        _CXErrorModule60 e;
        IKLTableau* pi = m_pclCnx->GglListeAgenda(&m_vm, &e);
        ASSERT_NE(pi, nullptr) << c.sCorps;
        EXPECT_EQ(pi->nGetNbElements(), 0);
        EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur) << c.sCorps;
        pi->dwRelease();
    }
}

TEST_F(RequetesAgenda, FillParametersAndIdentifiers) {
    const CDateTime dtVide = DateRA(0, 0, 0), dtMois13 = DateRA(2024, 5, 1);
    CDateTime dtFaux = dtMois13;
    dtFaux.m_dwDate = (2024u << 16) | (13u << 8) | 1u;
    const CDateTime dtDebut = DateRA(2024, 5, 1, 10), dtFin = DateRA(2024, 12, 1, 10);
    struct Cas {
        const CDateTime* pdtDebut;
        const CDateTime* pdtFin;
        const wchar_t* pszTexte;
        std::map<std::string, std::string> attendus;  // "timeMin" "now": the current time
        std::vector<std::string> titres;
    };
    const Cas cas[] = {
        {nullptr, nullptr, nullptr, {{"timeMin", "now"}}, {}},
        {&dtVide, nullptr, nullptr, {{"timeMin", "now"}}, {}},
        {&dtFaux, nullptr, L"", {{"timeMin", "now"}}, {}},
        // Local times (Paris, summer then winter) sent in UTC.
        {&dtDebut, &dtFin, nullptr, {{"timeMin", "2024-05-01T08:00:00.000Z"}, {"timeMax", "2024-12-01T09:00:00.000Z"}},
         {"Dentiste", "Vacances"}},
        {nullptr, &dtFin, L"Vac ances", {{"timeMax", "2024-12-01T09:00:00.000Z"}, {"q", "Vac ances"}}, {}},
    };
    for (const Cas& c : cas) {
        m_flux.requetesAgenda.clear();
        CGoogleAgenda* pcl = CGoogleAgenda::s_pclCreeObjet(nullptr, nullptr);
        pcl->m_sId = L"essai@example.com";
        _CXErrorModule60 e;
        char szAvant[32];
        const std::time_t t = std::time(nullptr);
        std::strftime(szAvant, sizeof szAvant, "%Y-%m-%dT%H:%M", std::gmtime(&t));
        EXPECT_TRUE(m_pclCnx->GglRemplitAgenda(&m_vm, &e, pcl, c.pdtDebut, c.pdtFin, c.pszTexte));
        ASSERT_EQ(m_flux.requetesAgenda.size(), 1u);
        const auto& r = m_flux.requetesAgenda[0];
        EXPECT_EQ(r.sChemin, "/calendar/v3/calendars/essai@example.com/events");
        EXPECT_NE(r.sCible.find("/calendars/essai%40example.com/events?"), std::string::npos) << r.sCible;
        auto p = ParametresRA(r);
        EXPECT_EQ(p["singleEvents"], "true");
        EXPECT_EQ(p["orderBy"], "startTime");
        EXPECT_EQ(p["maxResults"], "2500");
        p.erase("singleEvents"), p.erase("orderBy"), p.erase("maxResults");
        auto attendus = c.attendus;
        if (attendus.count("timeMin") && attendus["timeMin"] == "now") {
            EXPECT_EQ(p["timeMin"].substr(0, 16), szAvant);
            EXPECT_EQ(p["timeMin"].back(), 'Z');
            attendus["timeMin"] = p["timeMin"];
        }
        EXPECT_EQ(p, attendus);
        std::vector<std::string> titres;
        for (CGoogleEvenement* pclEv : pcl->tabGetEvenements()) {
            titres.push_back(EtroitRA(pclEv->m_sTitre));
            EXPECT_EQ(EtroitRA(pclEv->m_sIdAgenda), "essai@example.com");
        }
        EXPECT_EQ(titres, c.titres);
        pcl->vRelease();
    }
    // "#" and "@" of an identifier never reach the address as themselves,
    // in the fill and in the free query, whose own text goes as given.
    CGoogleAgenda* pcl = CGoogleAgenda::s_pclCreeObjet(nullptr, nullptr);
    pcl->m_sId = L"fr.french#holiday@group.v.calendar.google.com";
    m_flux.requetesAgenda.clear();
    _CXErrorModule60 e;
    EXPECT_TRUE(m_pclCnx->GglRemplitAgenda(&m_vm, &e, pcl));
    EXPECT_TRUE(m_pclCnx->GglRemplitAgendaParRequete(&m_vm, &e, pcl, L""));
    EXPECT_TRUE(m_pclCnx->GglRemplitAgendaParRequete(&m_vm, &e, pcl, L"q=a%20b&maxResults=3"));
    ASSERT_EQ(m_flux.requetesAgenda.size(), 3u);
    const std::string sChemin = "/calendar/v3/calendars/fr.french%23holiday%40group.v.calendar.google.com/events";
    EXPECT_EQ(m_flux.requetesAgenda[0].sCible.substr(0, sChemin.size() + 1), sChemin + "?");
    EXPECT_EQ(m_flux.requetesAgenda[1].sCible, sChemin + "?");
    EXPECT_EQ(m_flux.requetesAgenda[2].sCible, sChemin + "?q=a%20b&maxResults=3");
    for (const auto& r : m_flux.requetesAgenda) EXPECT_EQ(r.sMethode, "GET");
    // A missing calendar: 600004, nothing sent.
    m_flux.requetesAgenda.clear();
    _CXErrorModule60 e2;
    EXPECT_FALSE(m_pclCnx->GglRemplitAgenda(&m_vm, &e2, nullptr));
    EXPECT_EQ(e2.nGetUserErrorCode(), 600004u);
    EXPECT_FALSE(m_pclCnx->GglEcrit(&m_vm, &e2, static_cast<CGoogleAgenda*>(nullptr)));
    EXPECT_TRUE(m_flux.requetesAgenda.empty());
    pcl->vRelease();
}

TEST_F(RequetesAgenda, FillingTwiceReplacesTheEvents) {
    CGoogleAgenda* pcl = Rempli(L"essai@example.com");
    ASSERT_EQ(pcl->tabGetEvenements().size(), 2u);
    CGoogleEvenement* pclAncien = pcl->tabGetEvenements()[0];
    pclAncien->vAddRef();
    const CDateTime d = DateRA(2024, 6, 1);
    _CXErrorModule60 e;
    EXPECT_TRUE(m_pclCnx->GglRemplitAgenda(&m_vm, &e, pcl, &d));
    ASSERT_EQ(pcl->tabGetEvenements().size(), 1u);
    EXPECT_EQ(EtroitRA(pcl->tabGetEvenements()[0]->m_sTitre), "Vacances");
    EXPECT_EQ(pcl->tabGetEvenements()[0]->GetJourneeEntiere(nullptr, nullptr), 1);
    // The first fill's event is no longer held by the calendar.
    EXPECT_EQ(pclAncien->vRelease(), 0);
    pcl->vRelease();
}

TEST_F(RequetesAgenda, LookupByTitleOrIdentifier) {
    struct Cas {
        const wchar_t* pszNom;
        std::string sId;  // empty: none found
    };
    const Cas cas[] = {
        {L"", "essai@example.com"},
        {L"  travail ", "fr.french#holiday@group.v.calendar.google.com"},
        {L"PERSONNEL", "essai@example.com"},
        {L"t3", "t3"},
        {L"Inconnu", ""},
    };
    for (const Cas& c : cas) {
        _CXErrorModule60 e;
        CGoogleAgenda* pcl = m_pclCnx->GglRecupereAgenda(&m_vm, &e, c.pszNom);
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(EtroitRA(pcl->m_sId), c.sId);
        if (c.sId.empty()) {
            EXPECT_EQ(e.nGetUserErrorCode(), 600012u);
        } else {
            EXPECT_FALSE(e.bEstErreur()) << e.nGetUserErrorCode();
        }
        pcl->vRelease();
    }
    // A calendar that is one's identifier and a later one's title: the first in the list.
    m_flux.agendasFlux[0].sTitre = "t3";
    _CXErrorModule60 e;
    CGoogleAgenda* pcl = m_pclCnx->GglRecupereAgenda(&m_vm, &e, L"t3");
    EXPECT_EQ(EtroitRA(pcl->m_sId), "essai@example.com");
    pcl->vRelease();
}

TEST_F(RequetesAgenda, CommitsByState) {
    // A new calendar with a new event: POST of the calendar, then of the
    // event under the identifier the service gave.
    CGoogleAgenda* pcl = CGoogleAgenda::s_pclCreeObjet(nullptr, nullptr);
    pcl->SetTitre(CXYString<wchar_t>(L"Nouveau \"n\""));
    CGoogleEvenement* pclEv = CGoogleEvenement::s_pclCreeObjet(&m_ctx, nullptr);
    pclEv->SetTitre(CXYString<wchar_t>(L"Premier"));
    auto* pclVue = pcl->GetEvenement(&m_ctx, nullptr);
    int n = 0;
    ASSERT_EQ(pclVue->veAjouteElementCollection(pclEv->vpiGetObjetBase(), n, nullptr, nullptr), 0);
    pclEv->vRelease();
    pclEv->vRelease();
    pclVue->vRelease();
    _CXErrorModule60 e;
    EXPECT_TRUE(m_pclCnx->GglEcrit(&m_vm, &e, pcl)) << e.nGetUserErrorCode();
    EXPECT_EQ(VusRA(m_flux.requetesAgenda),
              (std::vector<std::string>{"POST /calendar/v3/calendars",
                                        "POST /calendar/v3/calendars/cal1@group.calendar.google.com/events"}));
    std::string sOut;
    EXPECT_TRUE(bPeerPythonEntree("import json,sys\nd=json.loads(sys.stdin.read())\nprint(d['kind'],d['summary'])\n",
                                  m_flux.requetesAgenda[0].sCorps, sOut));
    EXPECT_EQ(sOut, "calendar#calendar Nouveau \"n\"\n");
    EXPECT_EQ(m_flux.requetesAgenda[1].sEntete("Content-Type").rfind("application/json", 0), 0u);
    EXPECT_EQ(pcl->eGetEtatSynchro(), 0);
    EXPECT_EQ(EtroitRA(pcl->m_sId), "cal1@group.calendar.google.com");
    ASSERT_EQ(pcl->tabGetEvenements().size(), 1u);
    EXPECT_EQ(EtroitRA(pcl->tabGetEvenements()[0]->m_sId), "evt1");
    EXPECT_EQ(pcl->tabGetEvenements()[0]->eGetEtatSynchro(), 0);
    // In step: nothing is sent.
    m_flux.requetesAgenda.clear();
    EXPECT_TRUE(m_pclCnx->GglEcrit(&m_vm, &e, pcl));
    EXPECT_TRUE(m_flux.requetesAgenda.empty());
    // Deleted: one DELETE, the events not committed, no identifier left.
    pcl->tabGetEvenements()[0]->SetTitre(CXYString<wchar_t>(L"changé"));
    EXPECT_TRUE(m_pclCnx->GglSupprime(&m_vm, &e, pcl));
    EXPECT_EQ(VusRA(m_flux.requetesAgenda),
              (std::vector<std::string>{"DELETE /calendar/v3/calendars/cal1@group.calendar.google.com"}));
    EXPECT_TRUE(pcl->m_sId.bEstVide());
    EXPECT_EQ(pcl->eGetEtatSynchro(), 2);
    pcl->vRelease();
}

TEST_F(RequetesAgenda, EventChangesSeenInOrder) {
    CGoogleAgenda* pcl = Rempli(L"essai@example.com");
    ASSERT_EQ(pcl->tabGetEvenements().size(), 2u);
    CGoogleEvenement* pclDentiste = pcl->tabGetEvenements()[0];
    // Only an attendee changed: a PATCH of the event, none of the calendar.
    auto* pclParticipants = pclDentiste->GetParticipant(&m_ctx, nullptr);
    pclParticipants->vRelease();
    pclDentiste->m_tabParticipants[0]->SetLibelle(CXYString<wchar_t>(L"Bea"));
    // A new event added, and the second removed through the collection.
    CGoogleEvenement* pclNouveau = CGoogleEvenement::s_pclCreeObjet(&m_ctx, nullptr);
    pclNouveau->SetTitre(CXYString<wchar_t>(L"Nouveau"));
    CGoogleEvenement* pclJamaisEcrit = CGoogleEvenement::s_pclCreeObjet(&m_ctx, nullptr);
    auto* pclVue = pcl->GetEvenement(&m_ctx, nullptr);
    int n = 0;
    pclVue->veAjouteElementCollection(pclNouveau->vpiGetObjetBase(), n, nullptr, nullptr);
    pclVue->veAjouteElementCollection(pclJamaisEcrit->vpiGetObjetBase(), n, nullptr, nullptr);
    pclVue->veSupprimeElementCollection(1, nullptr, nullptr);  // Vacances
    pclVue->veSupprimeElementCollection(2, nullptr, nullptr);  // the new event never written
    pclVue->vRelease();
    for (CGoogleEvenement* p : {pclNouveau, pclNouveau, pclJamaisEcrit, pclJamaisEcrit}) p->vRelease();
    _CXErrorModule60 e;
    EXPECT_TRUE(m_pclCnx->GglEcrit(&m_vm, &e, pcl)) << e.nGetUserErrorCode();
    EXPECT_EQ(VusRA(m_flux.requetesAgenda),
              (std::vector<std::string>{"PATCH /calendar/v3/calendars/essai@example.com/events/e1",
                                        "DELETE /calendar/v3/calendars/essai@example.com/events/e2",
                                        "POST /calendar/v3/calendars/essai@example.com/events"}));
    std::string sOut;
    EXPECT_TRUE(bPeerPythonEntree("import json,sys\nd=json.loads(sys.stdin.read())\nprint(d['attendees'][0]['displayName'])\n",
                                  m_flux.requetesAgenda[0].sCorps, sOut));
    EXPECT_EQ(sOut, "Bea\n");
    // The deleted events left the calendar; the PATCH put the attendee in step.
    ASSERT_EQ(pcl->tabGetEvenements().size(), 2u);
    EXPECT_EQ(EtroitRA(pcl->tabGetEvenements()[1]->m_sId), "evt1");
    m_flux.requetesAgenda.clear();
    EXPECT_TRUE(m_pclCnx->GglEcrit(&m_vm, &e, pcl));
    EXPECT_TRUE(m_flux.requetesAgenda.empty());
    pcl->vRelease();
}

TEST_F(RequetesAgenda, RefusedWritesKeepTheStateForTheNextCommit) {
    struct Cas {
        int nStatut;
        std::string sCorps;  // forced 200 body
        unsigned nErreur;
    };
    const Cas cas[] = {{409, "", 600031}, {500, "", 600005}, {403, "", 600005}, {0, "{pas du json", 600003}};
    for (const Cas& c : cas) {
        CGoogleAgenda* pcl = Rempli(L"essai@example.com");
        CGoogleEvenement* pclEv = pcl->tabGetEvenements()[0];
        pclEv->SetTitre(CXYString<wchar_t>(L"Changé"));
        pcl->SetDescription(CXYString<wchar_t>(L"d"));
        m_flux.nStatutAgenda = c.nStatut;
        m_flux.sCorpsAgendaForce = c.sCorps;
        _CXErrorModule60 e;
        EXPECT_FALSE(m_pclCnx->GglEcrit(&m_vm, &e, pcl));
        EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur) << c.nStatut;
        // The calendar's failure does not stop its events; both keep their state.
        EXPECT_EQ(VusRA(m_flux.requetesAgenda),
                  (std::vector<std::string>{"PATCH /calendar/v3/calendars/essai@example.com",
                                            "PATCH /calendar/v3/calendars/essai@example.com/events/e1"}));
        EXPECT_EQ(pcl->eGetEtatSynchro(), 1);
        EXPECT_EQ(pclEv->eGetEtatSynchro(), 1);
        EXPECT_EQ(EtroitRA(pclEv->m_sId), "e1");
        // Accepted again: the next commit sends both.
        m_flux.nStatutAgenda = 0;
        m_flux.sCorpsAgendaForce.clear();
        m_flux.requetesAgenda.clear();
        _CXErrorModule60 e2;
        EXPECT_TRUE(m_pclCnx->GglEcrit(&m_vm, &e2, pcl)) << e2.nGetUserErrorCode();
        EXPECT_EQ(m_flux.requetesAgenda.size(), 2u);
        EXPECT_EQ(pclEv->eGetEtatSynchro(), 0);
        pcl->vRelease();
    }
}

}  // namespace
