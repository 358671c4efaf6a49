// Fuzzes the Calendar v3 answers of the connectors module. The first byte
// chooses how the rest (UTF-8 JSON) is read:
// - 0: a calendar list, each element of "items" made a calendar; each
//   calendar's body is read back by the JSON reader; its next page's token
//   is read;
// - 1: an events answer, each element of "items" made an event, handed to
//   a calendar; each event's body (dates, places, attendees) is read back
//   by the JSON reader, and a copy writes the same body;
// - 2: one event answer walked by the event itself, then switched to and
//   from all-day, its body read back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GoogleAgenda.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleEvenement.h"
#include "connectors/google/VisitJSONInstancieTableau.h"
#include "connectors/oauth/HTTPRequete.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// A body the module writes is always JSON the reader takes.
void VerifieCorps(const CXYString<wchar_t>& s) {
    const std::string sUTF8 = COAuthTexte::s_sVersUTF8(s.pszGet());
    CXError e(&gstMyModuleInfo60);
    IElementJSON* pi = CComposanteGGL::s_piGetJSON(sUTF8.c_str(), &e);
    Verifie(pi != nullptr);
    pi->vRelease();
}

IElementJSON* piLit(const uint8_t* p, size_t n) {
    const std::string sTexte(reinterpret_cast<const char*>(p), n);
    CXError e(&gstMyModuleInfo60);
    return CComposanteGGL::s_piGetJSON(sTexte.c_str(), &e);
}

void FuzzAgendas(const uint8_t* p, size_t n) {
    IElementJSON* pi = piLit(p, n);
    if (!pi) return;
    CXError e(&gstMyModuleInfo60);
    CVisitJSONInstancieTableau<CGoogleAgenda> v(nullptr, &e);
    pi->veParcourt(v);
    CGoogleConnexion::s_sPageSuivante(pi);
    pi->vRelease();
    for (CGoogleAgenda* pcl : v.tabGet()) VerifieCorps(pcl->__czToJSON());
}

void FuzzEvenements(const uint8_t* p, size_t n) {
    IElementJSON* pi = piLit(p, n);
    if (!pi) return;
    CXError e(&gstMyModuleInfo60);
    CGoogleAgenda* pclAgenda = CGoogleAgenda::s_pclCreeObjet(nullptr, &e);
    {
        CVisitJSONInstancieTableau<CGoogleEvenement> v(nullptr, &e);
        pi->veParcourt(v);
        pi->vRelease();
        pclAgenda->DonneTableauEvenements(v.tabGet());
        Verifie(v.tabGet().empty());
    }
    for (CGoogleEvenement* pcl : pclAgenda->tabGetEvenements()) {
        const CXYString<wchar_t> sCorps = pcl->__czToJSON();
        VerifieCorps(sCorps);
        CGoogleEvenement* pclCopie = CGoogleEvenement::s_pclCreeObjet(nullptr, &e);
        pclCopie->CopieObjet(nullptr, &e, pcl);
        Verifie(std::wstring(pclCopie->__czToJSON().pszGet()) == sCorps.pszGet());
        pclCopie->vRelease();
    }
    pclAgenda->vRelease();
}

void FuzzEvenement(const uint8_t* p, size_t n) {
    IElementJSON* pi = piLit(p, n);
    if (!pi) return;
    CGoogleEvenement* pcl = CGoogleEvenement::s_pclCreeObjet(nullptr, nullptr);
    pi->veParcourt(*pcl);
    pi->vRelease();
    VerifieCorps(pcl->__czToJSON());
    const int b = pcl->GetJourneeEntiere(nullptr, nullptr);
    pcl->SetJourneeEntiere(nullptr, nullptr, !b);
    VerifieCorps(pcl->__czToJSON());
    pcl->SetJourneeEntiere(nullptr, nullptr, b);
    VerifieCorps(pcl->__czToJSON());
    pcl->vRelease();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0 || !kvfuzzggl::bBoutiqueJSON()) return 0;
    switch (p[0] % 3) {
    case 0: FuzzAgendas(p + 1, n - 1); break;
    case 1: FuzzEvenements(p + 1, n - 1); break;
    default: FuzzEvenement(p + 1, n - 1); break;
    }
    return 0;
}
