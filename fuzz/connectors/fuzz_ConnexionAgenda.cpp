// Fuzzes the calendar requests of the Google connection over the answers of
// a Calendar v3 stand-in on the loopback server (FuzzServeurGGL.h): the
// calendar list read page after page (GglListeAgenda), a calendar looked up
// by name and filled with its events (GglRecupereAgenda), filled again by a
// free query (GglRemplitAgendaParRequete), then changed and written with a
// new event (GglEcrit: PATCH of the calendar, PATCH and POST of events),
// and a new calendar created with an event (POST of both), then deleted;
// every write's answer is read back. Any answer may be refused with the
// module's error; none may crash or leak, and a listing never goes on for
// ever.
//
// Input: a flags byte (bit 0 the calendar list answers 401, bit 1 the
// events answer 503, bit 2 the writes answer 409, bit 3 only the calendars
// owned are listed, bits 4-5 the name looked up: "", "Personnel",
// "principal", "absent", bit 6 the fill takes 2024's dates), then five
// parts separated by zero bytes: the calendar list's first page, its next
// pages (each answer to a request with a "pageToken"), the events of the
// calendar "principal", their next pages, and the answer of every write.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/EnumerateurMosaGgl.h"
#include "connectors/google/GoogleAgenda.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleEvenement.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/connectors/FuzzServeurGGL.h"
#include "host/services/HostBoutique.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// The collections take objects of the types the language gave: a type of
// the harness's own.
char gcTypeEvenement = 0;

constexpr const char* kpszAgendas = "/calendar/v3/calendars";
constexpr const char* kpszListe = "/calendar/v3/users/me/calendarList";
constexpr const char* kpszEvenements = "/calendar/v3/calendars/principal/events";

CDateTime Date(int a, int m, int j) {
    CDateTime dt;
    dt.InitDate();
    dt.Set(a, m, j, 0, 0, 0, 0);
    return dt;
}

// The events of a calendar, their texts, dates and parts read as the
// language reads them.
void LitAgenda(CGoogleAgenda* pcl, CCtxInfo* pclCtx) {
    Verifie(pcl != nullptr);
    for (CGoogleEvenement* p : pcl->tabGetEvenements()) {
        _CXErrorModule60 e;
        p->GetDateDebut(pclCtx, &e);
        p->GetDateFin(pclCtx, &e);
        p->GetDateMiseAJour(pclCtx, &e);
        (void)p->GetJourneeEntiere(pclCtx, &e);
        for (CWho* q : p->m_tabParticipants) (void)q->GetLibelle();
        Verifie(p->__czToJSON().pszGet() != nullptr);
    }
}

// A new event added to the calendar through its collection, as the
// language adds one.
void AjouteEvenement(CGoogleAgenda* pcl, CCtxInfo* pclCtx, const wchar_t* pszTitre) {
    CGoogleEvenement* p = CGoogleEvenement::s_pclCreeObjet(pclCtx, nullptr);
    p->SetTitre(CXYString<wchar_t>(pszTitre));
    _CXErrorModule60 e;
    p->SetDateDebut(pclCtx, &e, Date(2024, 6, 1));
    p->SetDateFin(pclCtx, &e, Date(2024, 6, 2));
    auto* pclVue = pcl->GetEvenement(pclCtx, nullptr);
    int n = 0;
    pclVue->veAjouteElementCollection(p->vpiGetObjetBase(), n, nullptr, nullptr);
    pclVue->vRelease();
    p->vRelease();
    p->vRelease();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    kvfuzzggl::CEnvironnementGGL& e = kvfuzzggl::EnvironnementGGL();
    if (nTaille < 1 || nTaille > 16384) return 0;
    CGoogleEvenement::ms_piType = reinterpret_cast<ITypeDescription*>(&gcTypeEvenement);
    const uint8_t byFlags = pData[0];
    const std::vector<std::string> t = kvfuzzggl::Parties(pData + 1, nTaille - 1, 5);
    const int nListe = (byFlags & 1) ? 401 : 200, nEvenements = (byFlags & 2) ? 503 : 200;
    const int nEcriture = (byFlags & 4) ? 409 : 200;
    e.services.Vide();
    e.services.Repond(std::string("GET ") + kpszListe,
                      {kvfuzzggl::ReponseJSON(t[0], nListe), kvfuzzggl::ReponseJSON(t[1], nListe)}, "pageToken");
    e.services.Repond(std::string("GET ") + kpszEvenements,
                      {kvfuzzggl::ReponseJSON(t[2], nEvenements), kvfuzzggl::ReponseJSON(t[3], nEvenements)},
                      "pageToken");
    for (const std::string& s : {std::string("POST ") + kpszAgendas, std::string("PATCH ") + kpszAgendas + "/principal",
                                 std::string("POST ") + kpszEvenements, std::string("PATCH ") + kpszEvenements + "/e1"})
        e.services.Repond(s, {kvfuzzggl::ReponseJSON(t[4], nEcriture)});
    CCtxInfo ctx;
    ctx.m_piVM = &e.vm;

    CGoogleConnexion* pclCnx = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
    pclCnx->stGetToken(eSERVICE_CALENDAR).m_sAccessToken = L"AT-agenda";
    // The calendar list.
    {
        _CXErrorModule60 clErreur;
        IKLTableau* pi = pclCnx->GglListeAgenda(&e.vm, &clErreur, (byFlags & 8) ? 1 : 0);
        if (pi) pi->dwRelease();
    }
    // One calendar by name, filled, filled again by a query, changed and
    // written with a new event.
    {
        static const wchar_t* const apszNoms[] = {L"", L"Personnel", L"principal", L"absent"};
        const CDateTime dtDebut = Date(2024, 1, 1), dtFin = Date(2025, 1, 1);
        const bool bDates = (byFlags & 64) != 0;
        _CXErrorModule60 clErreur;
        CGoogleAgenda* pcl = pclCnx->GglRecupereAgenda(&e.vm, &clErreur, apszNoms[(byFlags >> 4) & 3],
                                                       bDates ? &dtDebut : nullptr, bDates ? &dtFin : nullptr, L"");
        LitAgenda(pcl, &ctx);
        _CXErrorModule60 clRequete;
        pclCnx->GglRemplitAgendaParRequete(&e.vm, &clRequete, pcl, L"q=f%C3%AAte&maxResults=5");
        LitAgenda(pcl, &ctx);
        pcl->SetDescription(CXYString<wchar_t>(L"chang\u00e9e"));
        if (!pcl->tabGetEvenements().empty()) pcl->tabGetEvenements()[0]->SetTitre(CXYString<wchar_t>(L"autre"));
        AjouteEvenement(pcl, &ctx, L"nouveau");
        _CXErrorModule60 clEcrit;
        pclCnx->GglEcrit(&e.vm, &clEcrit, pcl);
        LitAgenda(pcl, &ctx);
        pcl->vRelease();
    }
    // A new calendar and its event, created, then deleted.
    {
        CGoogleAgenda* pcl = CGoogleAgenda::s_pclCreeObjet(nullptr, nullptr);
        pcl->SetTitre(CXYString<wchar_t>(L"Nouveau \"n\""));
        AjouteEvenement(pcl, &ctx, L"premier");
        _CXErrorModule60 clEcrit;
        pclCnx->GglEcrit(&e.vm, &clEcrit, pcl);
        LitAgenda(pcl, &ctx);
        _CXErrorModule60 clSupprime;
        pclCnx->GglSupprime(&e.vm, &clSupprime, pcl);
        pcl->vRelease();
    }
    pclCnx->vRelease();
    kvfuzzggl::FinEntree(e);
    return 0;
}
