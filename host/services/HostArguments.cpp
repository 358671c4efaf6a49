/*
 * Builds the typed values and image memos that the host passes to a module, or refills values that
 * already exist. Each value gets its type first and its content second, through the setter that
 * fits the type. The text, byte and memo paths call InitialiseAllocateur before they touch the
 * object. Values end in a plain delete, memos in a released reference, so the two must not be
 * mixed.
 */
#include "host/services/HostArguments.h"

#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "host/services/HostServices.h"
#include "host/services/detail/AllocateurHote.h"

namespace kvhost {

CAny* pCreeAnyEntier(int64_t n) {
    auto* p = new CAny();
    p->__SetType(ANYTYPE_KLI8, 0);
    p->SetValue(&n);
    return p;
}

CAny* pCreeAnyReel(double d) {
    auto* p = new CAny();
    p->__SetType(ANYTYPE_KLR8, 0);
    p->SetValue(&d);
    return p;
}

CAny* pCreeAnyTexte(const std::wstring& s) {
    InitialiseAllocateur();
    auto* p = new CAny();
    p->__SetType(ANYTYPE_KLDSTRW, 0);
    // The size counts bytes and leaves out the final zero: where wchar_t has 4 bytes, L"abc"
    // passes 12.
    p->SetValueFromUNICODE(s.c_str(), static_cast<TAILLEANY>(s.size() * sizeof(wchar_t)));
    return p;
}

CAny* pCreeAnyOctets(const std::string& s, bool bTexte) {
    auto* p = new CAny();
    RemplitAnyOctets(p, s, bTexte);
    return p;
}

void RemplitAnyOctets(CAny* p, const std::string& s, bool bTexte) {
    InitialiseAllocateur();
    p->__SetType(bTexte ? ANYTYPE_KLDSTRA : ANYTYPE_KLBIN, 0);
    // Both sizes leave out the final zero; a zero byte inside a binary string is covered by its
    // size.
    if (bTexte) p->SetValueFromANSI(s.c_str(), static_cast<TAILLEANY>(s.size()));
    else p->SetValue(s.data(), static_cast<TAILLEANY>(s.size()));
}

void LibereAny(CAny* p) { delete p; }

void RemplitAnyEntier(CAny* p, int64_t n) {
    p->__SetType(ANYTYPE_KLI8, 0);
    p->SetValue(&n);
}
void RemplitAnyReel(CAny* p, double d) {
    p->__SetType(ANYTYPE_KLR8, 0);
    p->SetValue(&d);
}
void RemplitAnyTexte(CAny* p, const std::wstring& s) {
    InitialiseAllocateur();
    p->__SetType(ANYTYPE_KLDSTRW, 0);
    p->SetValueFromUNICODE(s.c_str(), static_cast<TAILLEANY>(s.size() * sizeof(wchar_t)));
}

// No size is passed, so pValeur must point to at least the full storage of nType.
void RemplitAnyFixe(CAny* p, uint16_t nType, const void* pValeur) {
    p->__SetType(nType, 0);
    p->SetValue(pValeur);
}

CAny* pCreeAnyFixe(uint16_t nType, const void* pValeur) {
    auto* p = new CAny();
    RemplitAnyFixe(p, nType, pValeur);
    return p;
}

CKLMemoImage* pCreeMemoImageFichier(const std::wstring& sChemin) {
    InitialiseAllocateur();
    auto* p = new CKLMemoImage();
    // This is the reference that LibereMemoImage drops.
    p->AddRef();
    p->SetNomImage(sChemin.c_str());
    return p;
}

void LibereMemoImage(CKLMemoImage* p) {
    if (p) p->dwRelease();
}

}  // namespace kvhost
