// Fuzzes the reading of Salesforce answers into records. The first byte
// chooses the record (the bytes after it are the answer, UTF-8), read by
// the XML module's manager and bound over the document's root:
// - 0: a delete result, its errors' "fields" lines forced back and read
//   the same;
// - 1: a get-deleted result and its deleted-record entries;
// - 2: a get-updated result, its "ids" lines forced back and read the same;
// - 3: the user information (the compatible locale reads as the locale);
// - 4: a session-end result.
// Every record is then copied: the copy reads the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/google/Castor.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/salesforce/SFDeleteResult.h"
#include "connectors/salesforce/SFError.h"
#include "connectors/salesforce/SFGetDeletedResult.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

std::wstring sW(const CXYString<wchar_t>& s) { return s.pszGet() ? s.pszGet() : L""; }

bool bMemeDate(CDateTime a, CDateTime b) { return a.m_dwDate == b.m_dwDate && a.m_dwHeure == b.m_dwHeure; }

void Erreurs(CXmlObjectMulti* pclRecord) {
    for (int i = 0; CXmlObject* pcl = pclRecord->pclGetPropriete("errors", i); ++i) {
        CSFError* e = CCastor<CSFError>::s_pclCast(pcl);
        Verifie(e != nullptr);
        const std::wstring s = sW(e->Getfields(nullptr, nullptr));
        e->ForceSetfields(nullptr, nullptr, CXYString<wchar_t>(s.c_str()));
        Verifie(sW(e->Getfields(nullptr, nullptr)) == s);
        e->ForceSetmessage(nullptr, nullptr, e->Getmessage(nullptr, nullptr));
        e->GetstatusCode(nullptr, nullptr);
    }
}

template <class T>
void Lit(T* r);

template <>
void Lit(CSFDeleteResult* r) {
    r->Getid(nullptr, nullptr);
    r->Getsuccess(nullptr, nullptr);
    Erreurs(r);
}
template <>
void Lit(CSFGetDeletedResult* r) {
    r->ForceSetlatestDateCovered(nullptr, nullptr, r->GetlatestDateCovered(nullptr, nullptr));
    r->GetearliestDateAvailable(nullptr, nullptr);
    for (int i = 0; CXmlObject* pcl = r->pclGetPropriete("deletedRecords", i); ++i) {
        CSFDeletedRecord* d = CCastor<CSFDeletedRecord>::s_pclCast(pcl);
        Verifie(d != nullptr);
        const CDateTime dt = d->GetdeletedDate(nullptr, nullptr);
        d->ForceSetdeletedDate(nullptr, nullptr, dt);
        Verifie(bMemeDate(d->GetdeletedDate(nullptr, nullptr), dt));
        d->Getid(nullptr, nullptr);
    }
}
template <>
void Lit(CSFGetUpdatedResult* r) {
    const std::wstring s = sW(r->Getids(nullptr, nullptr));
    r->ForceSetids(nullptr, nullptr, CXYString<wchar_t>(s.c_str()));
    Verifie(sW(r->Getids(nullptr, nullptr)) == s);
    r->GetlatestDateCovered(nullptr, nullptr);
}
template <>
void Lit(CSFGetUserInfoResult* r) {
    Verifie(sW(r->GetuserLocale(nullptr, nullptr)) == sW(r->GetuserLocale_compat(nullptr, nullptr)));
    r->GetaccessibilityMode(nullptr, nullptr);
    r->GetorganizationName(nullptr, nullptr);
    r->ForceSetuserEmail(nullptr, nullptr, r->GetuserEmail(nullptr, nullptr));
}
template <>
void Lit(CSFInvalidateSessionsResult* r) {
    r->Getsuccess(nullptr, nullptr);
    Erreurs(r);
}

// The record's values as one text, to compare a copy with its source.
template <class T>
std::wstring sEmpreinte(T* r);
template <>
std::wstring sEmpreinte(CSFDeleteResult* r) {
    return sW(r->Getid(nullptr, nullptr)) + std::to_wstring(r->Getsuccess(nullptr, nullptr));
}
template <>
std::wstring sEmpreinte(CSFGetDeletedResult* r) {
    CDateTime dt = r->GetlatestDateCovered(nullptr, nullptr);
    return std::to_wstring(dt.m_dwDate) + L"/" + std::to_wstring(dt.m_dwHeure);
}
template <>
std::wstring sEmpreinte(CSFGetUpdatedResult* r) {
    return sW(r->Getids(nullptr, nullptr));
}
template <>
std::wstring sEmpreinte(CSFGetUserInfoResult* r) {
    return sW(r->GetuserLocale(nullptr, nullptr)) + sW(r->GetuserEmail(nullptr, nullptr));
}
template <>
std::wstring sEmpreinte(CSFInvalidateSessionsResult* r) {
    return std::to_wstring(r->Getsuccess(nullptr, nullptr));
}

template <class T>
void FuzzRecord(const uint8_t* p, size_t n) {
    if (!kvfuzzggl::bBoutiqueJSON()) return;
    const std::wstring sTexte = ggloauth::sDepuisUTF8(std::string(reinterpret_cast<const char*>(p), n));
    if (sTexte.empty()) return;
    IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(sTexte.c_str());
    if (!piDoc) return;
    if (INoeudXML* piRacine = piDoc->piGetRacine(0)) {
        T* r = CCastor<T>::s_pclCast(T::s_pclCreate(piRacine, eTYPEPROP_ELEMENT, nullptr, "result"));
        Verifie(r != nullptr);
        Lit(r);
        T* c = T::s_pclCreeObjet(nullptr, nullptr);
        c->CopieObjet(nullptr, nullptr, r);
        Verifie(sEmpreinte(c) == sEmpreinte(r));
        c->vRelease();
        r->vRelease();
        piRacine->ReleaseRef();
    }
    piDoc->ReleaseRef();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    switch (p[0] % 5) {
        case 0: FuzzRecord<CSFDeleteResult>(p + 1, n - 1); break;
        case 1: FuzzRecord<CSFGetDeletedResult>(p + 1, n - 1); break;
        case 2: FuzzRecord<CSFGetUpdatedResult>(p + 1, n - 1); break;
        case 3: FuzzRecord<CSFGetUserInfoResult>(p + 1, n - 1); break;
        default: FuzzRecord<CSFInvalidateSessionsResult>(p + 1, n - 1); break;
    }
    return 0;
}
