// Fuzzes the readers of the Google contacts answers. The first byte
// chooses the reader (the bytes after it are the input, UTF-8):
// - 0: a contacts feed read by the XML module's manager, bound to the
//   contacts feed object (every entry a contact with its parts), each
//   contact's properties and those of its parts (name, e-mail addresses,
//   messaging, phone numbers, postal addresses, organisations) read and
//   written back, a text reading back as written, and the changes written
//   into the document; the document written then reads again with as many
//   entries;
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
#include "connectors/google/Email.h"
#include "connectors/google/GDataName.h"
#include "connectors/google/GoogleContact.h"
#include "connectors/google/IM.h"
#include "connectors/google/ListeContacts.h"
#include "connectors/google/Organization.h"
#include "connectors/google/PhoneNumber.h"
#include "connectors/google/PostalAddress.h"
#include "connectors/identity/OutilsOAuth.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

std::wstring sW(const CXYString<wchar_t>& s) { return s.pszGet() ? s.pszGet() : L""; }

// Each part of a list of the contact, read through the language's accessors
// and written back with what they read: a text written reads back the same.
template <class T, class F>
void Parties(CGoogleContact* pcl, const char* pszListe, F fnPartie) {
    CXmlObjectListe* pclListe = pcl->pclGetListe(pszListe);
    for (int i = 0; pclListe && i < pclListe->nGetNbElement(); ++i)
        if (auto* p = dynamic_cast<T*>(pclListe->pclGetElement(i))) fnPartie(*p);
}

// A text property read, written back and read again.
template <class T>
void Texte(T& cl, CXYString<wchar_t> (T::*pfnGet)(CCtxInfo*, CXError*),
           void (T::*pfnSet)(CCtxInfo*, CXError*, CXYString<wchar_t>)) {
    const CXYString<wchar_t> s = (cl.*pfnGet)(nullptr, nullptr);
    (cl.*pfnSet)(nullptr, nullptr, s);
    Verifie(sW((cl.*pfnGet)(nullptr, nullptr)) == sW(s));
}

// A flag or code property read and written back.
template <class T>
void Entier(T& cl, int (T::*pfnGet)(CCtxInfo*, CXError*), void (T::*pfnSet)(CCtxInfo*, CXError*, int)) {
    (cl.*pfnSet)(nullptr, nullptr, (cl.*pfnGet)(nullptr, nullptr));
}

void LitParties(CGoogleContact* pcl) {
    Parties<CGDataName>(pcl, "gd:name", [](CGDataName& c) {
        const CXYString<wchar_t> s = c.GetNomComplet();
        c.SetNomComplet(s);
        Verifie(sW(c.GetNomComplet()) == sW(s));
    });
    Parties<CEmail>(pcl, "gd:email", [](CEmail& c) {
        Texte(c, &CEmail::GetAdresse, &CEmail::SetAdresse);
        Texte(c, &CEmail::GetLibelle, &CEmail::SetLibelle);
        Entier(c, &CEmail::GetPrincipal, &CEmail::SetPrincipal);
        Entier(c, &CEmail::GetType, &CEmail::SetType);
    });
    Parties<CIM>(pcl, "gd:im", [](CIM& c) {
        Texte(c, &CIM::GetAdresse, &CIM::SetAdresse);
        Texte(c, &CIM::GetLibelle, &CIM::SetLibelle);
        Entier(c, &CIM::GetPrincipal, &CIM::SetPrincipal);
        Entier(c, &CIM::GetType, &CIM::SetType);
        Entier(c, &CIM::GetMessagerie, &CIM::SetMessagerie);
    });
    Parties<CPhoneNumber>(pcl, "gd:phoneNumber", [](CPhoneNumber& c) {
        Texte(c, &CPhoneNumber::GetNumero, &CPhoneNumber::SetNumero);
        Texte(c, &CPhoneNumber::GetLibelle, &CPhoneNumber::SetLibelle);
        Entier(c, &CPhoneNumber::GetPrincipal, &CPhoneNumber::SetPrincipal);
        Entier(c, &CPhoneNumber::GetType, &CPhoneNumber::SetType);
    });
    Parties<CPostalAddress>(pcl, "gd:postalAddress", [](CPostalAddress& c) {
        Texte(c, &CPostalAddress::GetValeur, &CPostalAddress::SetValeur);
        Texte(c, &CPostalAddress::GetLibelle, &CPostalAddress::SetLibelle);
        Entier(c, &CPostalAddress::GetPrincipal, &CPostalAddress::SetPrincipal);
        Entier(c, &CPostalAddress::GetType, &CPostalAddress::SetType);
    });
    Parties<COrganization>(pcl, "gd:organization", [](COrganization& c) {
        Texte(c, &COrganization::GetNom, &COrganization::SetNom);
        Texte(c, &COrganization::GetTitre, &COrganization::SetTitre);
        Texte(c, &COrganization::GetLibelle, &COrganization::SetLibelle);
        Entier(c, &COrganization::GetPrincipal, &COrganization::SetPrincipal);
        Entier(c, &COrganization::GetType, &COrganization::SetType);
    });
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
        LitParties(pcl);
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
