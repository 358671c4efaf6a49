// Fuzzes the readers of the Google contacts answers. The first byte
// chooses the reader (the bytes after it are the input, UTF-8):
// - 0: a contacts feed read by the XML module's manager, bound to the
//   contacts feed object (every entry a contact with its parts), each
//   contact's properties read and its changes written back; the document
//   written then reads again with as many entries;
// - 1: an RFC 3339 date-time: the text the value writes reads back to the
//   same value;
// - 2: a "rel" or "protocol" text: a code accepted writes a text that
//   gives the same code.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "base/dates/DateTimeRFC.h"
#include "base/errors/XError.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/Constante.h"
#include "connectors/google/GoogleContact.h"
#include "connectors/google/ListeContacts.h"
#include "connectors/identity/OutilsOAuth.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// The number of entries of the feed bound to the document's root, or -1.
int nEntrees(IDocumentXML* piDoc, bool bEcrit) {
    INoeudXML* piRacine = piDoc->piGetRacine(0);
    if (!piRacine) return -1;
    auto* pclFlux = new CListeContacts(piRacine, eTYPEPROP_ELEMENT, nullptr, nullptr);
    CXError e(&gstMyModuleInfo60);
    pclFlux->vInit(e);
    CXmlObjectListe* pclListe = pclFlux->pclGetListe("entry");
    const int n = pclListe ? pclListe->nGetNbElement() : 0;
    for (int i = 0; bEcrit && i < n; ++i) {
        auto* pcl = dynamic_cast<CGoogleContact*>(pclListe->pclGetElement(i));
        Verifie(pcl != nullptr);
        const CXYString<wchar_t> sNom = pcl->GetNom(nullptr, nullptr);
        pcl->GetNotes(nullptr, nullptr);
        pcl->GetDateModification(nullptr, nullptr);
        pcl->SetNom(nullptr, nullptr, sNom);
        CXError eEcrit(&gstMyModuleInfo60);
        pcl->vbPreModif(eEcrit);
        pcl->vbApplyToXml(eEcrit);
    }
    pclFlux->vRelease();
    piRacine->ReleaseRef();
    return n;
}

void FuzzFlux(const uint8_t* p, size_t n) {
    if (!kvfuzzggl::bBoutiqueJSON()) return;
    const std::wstring sTexte = ggloauth::sDepuisUTF8(std::string(reinterpret_cast<const char*>(p), n));
    if (sTexte.empty()) return;
    IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(sTexte.c_str());
    if (!piDoc) return;
    const int nAvant = nEntrees(piDoc, true);
    if (nAvant >= 0) {
        CXYString<char> sEcrit;
        CXError e(&gstMyModuleInfo60);
        INoeudXML* piRacine = piDoc->piGetRacine(0);
        CComposanteGGL::s_GetChaineXml(piRacine, sEcrit, &e);
        piRacine->ReleaseRef();
        const std::wstring w = ggloauth::sDepuisUTF8(sEcrit.pszGet() ? sEcrit.pszGet() : "");
        IDocumentXML* piRelu = w.empty() ? nullptr : CComposanteGGL::s_piGetXMLDoc(w.c_str());
        Verifie(piRelu != nullptr);
        Verifie(nEntrees(piRelu, false) == nAvant);
        piRelu->ReleaseRef();
    }
    piDoc->ReleaseRef();
}

void FuzzDate(const uint8_t* p, size_t n) {
    const std::wstring sTexte = ggloauth::sDepuisUTF8(std::string(reinterpret_cast<const char*>(p), n));
    CDateTimeRFC3339 a;
    a.nVersDate_RFC3339(sTexte.c_str(), false);
    CXYString<wchar_t> s;
    if (a.nVersChaine_RFC3339(s) != 0) return;
    CDateTimeRFC3339 b;
    b.nVersDate_RFC3339(s.pszGet() ? s.pszGet() : L"", false);
    Verifie(a.m_clDateTime.m_dwDate == b.m_clDateTime.m_dwDate && a.m_clDateTime.m_dwHeure == b.m_clDateTime.m_dwHeure);
    Verifie(a.m_nZoneHeures == b.m_nZoneHeures && a.m_nZoneMinutes == b.m_nZoneMinutes);
    Verifie(a.m_bDateSeule == b.m_bDateSeule);
}

void FuzzConstante(const uint8_t* p, size_t n) {
    const std::wstring sTexte = ggloauth::sDepuisUTF8(std::string(reinterpret_cast<const char*>(p), n));
    auto* pcl = dynamic_cast<Ggl::CConstante*>(Ggl::CConstante::s_pclCreate(nullptr, eTYPEPROP_ATTRIBUT, nullptr, "rel"));
    CXError e(&gstMyModuleInfo60);
    if (pcl->vbSet(sTexte.c_str(), e)) {
        const int nValeur = pcl->m_Valeur;
        Verifie(nValeur >= 0 && nValeur < Ggl::CConstante::eNB_CONSTANTES);
        CXYString<wchar_t> s;
        Verifie(pcl->vbGet(s, e));
        Verifie(pcl->vbSet(s.pszGet(), e) && pcl->m_Valeur == nValeur);
    }
    pcl->vRelease();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    switch (p[0] % 3) {
        case 0:
            FuzzFlux(p + 1, n - 1);
            break;
        case 1:
            FuzzDate(p + 1, n - 1);
            break;
        default:
            FuzzConstante(p + 1, n - 1);
            break;
    }
    return 0;
}
