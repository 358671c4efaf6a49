// Fuzzes the Salesforce record with dynamic fields. The first byte chooses
// the input (the bytes after it, UTF-8):
// - 0: a query result answer, each of its records read whole: one id at
//   most, every visited member read back by name with the visited text, and
//   a copy that writes the same "sObjects" element;
// - 1: a search result answer, read the same way;
// - 2: a member name and a value separated by a NUL byte, set on a new
//   record: a name the record accepts is a valid element name, and the
//   written record is a well-formed document holding the value.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/IObjetValeur.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/google/Castor.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/salesforce/SFObject.h"
#include "connectors/salesforce/SFQueryResult.h"
#include "connectors/salesforce/SoapParametres.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

std::wstring sTexte(const CAny& a) {
    CXYString<wchar_t> s;
    a.__nFillString(s, nullptr);
    return s.pszGet() ? s.pszGet() : L"";
}

struct CVisiteur final : IObjetValeur::IVisiteurValeur {
    int vnValeur(const wchar_t* pszNom, const CAny& a) override {
        vus.emplace_back(pszNom ? pszNom : L"", sTexte(a));
        return 0;
    }
    std::vector<std::pair<std::wstring, std::wstring>> vus;
};

std::wstring sEcrit(CSFObject* p) {
    CSoapParametres clP;
    clP.Ajoute(L"sObjects", p);
    return clP.pszGet();
}

void LitEnregistrement(CSFObject* p) {
    Verifie(p != nullptr);
    if (CXmlObjectListe* l = p->pclGetListe("sf:Id")) Verifie(l->nGetNbElement() <= 1);
    p->GetType(nullptr, nullptr);
    p->GetID(nullptr, nullptr);
    const CXYString<wchar_t> sNull = p->GetFieldsToNull(nullptr, nullptr);
    CVisiteur v;
    Verifie(p->veParcourtValeur(&v, nullptr, nullptr) == 0);
    std::wstring sPrecedent;
    for (const auto& [nom, texte] : v.vus) {
        // The first value of each name is what a read by that name gives.
        if (nom == sPrecedent) continue;
        sPrecedent = nom;
        const CNomStandardStatique n(nom.c_str());
        CAny a;
        Verifie(p->veGetValeurAny(&n, &a, 0, nullptr, nullptr) == 0);
        Verifie(sTexte(a) == texte);
    }
    CSFObject* c = CSFObject::s_pclCreeObjet(nullptr, nullptr);
    *c = *p;
    Verifie(sEcrit(c) == sEcrit(p));
    c->SetFieldsToNull(nullptr, nullptr, sNull);
    c->vRelease();
}

template <class T>
void FuzzResultat(const uint8_t* p, size_t n, const char* pszListe) {
    if (!kvfuzzggl::bBoutiqueJSON()) return;
    const std::wstring sTexteXML = ggloauth::sDepuisUTF8(std::string(reinterpret_cast<const char*>(p), n));
    if (sTexteXML.empty()) return;
    IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(sTexteXML.c_str());
    if (!piDoc) return;
    if (INoeudXML* piRacine = piDoc->piGetRacine(0)) {
        T* r = CCastor<T>::s_pclCast(T::s_pclCreate(piRacine, eTYPEPROP_ELEMENT, nullptr, "result"));
        Verifie(r != nullptr);
        if (CXmlObjectListe* l = r->pclGetListe(pszListe))
            for (int i = 0; i < l->nGetNbElement(); ++i) LitEnregistrement(CCastor<CSFObject>::s_pclCast(l->pclGetElement(i)));
        r->vRelease();
        piRacine->ReleaseRef();
    }
    piDoc->ReleaseRef();
}

void FuzzNom(const uint8_t* p, size_t n) {
    if (!kvfuzzggl::bBoutiqueJSON()) return;
    const std::string s(reinterpret_cast<const char*>(p), n);
    const size_t z = s.find('\0');
    const std::wstring sNom = ggloauth::sDepuisUTF8(s.substr(0, z));
    // The value is a zero-terminated text: it ends at its first NUL.
    const std::wstring sValeur = (z == std::string::npos ? L"v" : ggloauth::sDepuisUTF8(s.substr(z + 1))).c_str();
    CSFObject* pcl = CSFObject::s_pclCreeObjet(nullptr, nullptr);
    const CNomStandardStatique clNom(sNom.c_str());
    CAny a;
    a.SetPSTRX(sValeur.c_str());
    // (a value with no type is accepted and changes nothing)
    if (pcl->veSetValeurAny(&clNom, &a, 0, nullptr, nullptr) == 0 && a.nGetTypeCode() != 0) {
        CAny lu;
        Verifie(pcl->veGetValeurAny(&clNom, &lu, 0, nullptr, nullptr) == 0);
        Verifie(sTexte(lu) == sValeur);
        const std::wstring sXml = sEcrit(pcl);
        IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(
            (L"<r xmlns:sf=\"urn:sobject.partner.soap.sforce.com\">" + sXml + L"</r>").c_str());
        // Anything written is one document, unless the value holds a
        // character XML 1.0 has no place for (a control character, a lone
        // surrogate), which the writer passes on as it is.
        bool bControle = false;
        for (wchar_t w : sValeur) {
            const unsigned c = static_cast<unsigned>(w);
            const bool bCar = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                              (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
            bControle = bControle || !bCar;
        }
        Verifie(piDoc != nullptr || bControle || sXml.empty());
        if (piDoc) piDoc->ReleaseRef();
    }
    pcl->vRelease();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    switch (p[0] % 3) {
        case 0: FuzzResultat<CSFQueryResult>(p + 1, n - 1, "records"); break;
        case 1: FuzzResultat<CSFSearchResult>(p + 1, n - 1, "searchRecords"); break;
        default: FuzzNom(p + 1, n - 1); break;
    }
    return 0;
}
