// Values of the engine stand-in as typed language values (CAny) through
// this program's base library, both ways: a stand-in value becomes a value
// of the engine item's type, a language value a value of a stand-in item
// type. For the tests and benchmarks that read data files through the
// engine context with typed values (the GUI module's engine adapter and
// data links).
#pragma once
#include <cstdint>
#include <string>

#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/db/ContexteDB.h"

namespace kvhosttest {

// A value of the stand-in as a language value of the engine's type.
inline void EcritValeur(CAny* p, const kvdb::SValeur& v, int nTypeMoteur) {
    using kvdb::EGenre;
    switch (v.eGenre) {
        case EGenre::Entier: {
            if (nTypeMoteur == 5 || nTypeMoteur == 28 || nTypeMoteur == 32) {
                const int32_t n = static_cast<int32_t>(v.nEntier);
                p->__SetType(ANYTYPE_KLI4);
                p->SetValue(&n);
            } else {
                p->__SetType(ANYTYPE_KLI8);
                p->SetValue(&v.nEntier);
            }
            return;
        }
        case EGenre::NonSigne: {
            if (nTypeMoteur == 27) {
                const int32_t n = v.nNonSigne != 0 ? 1 : 0;
                p->__SetType(ANYTYPE_KLBOOL);
                p->SetValue(&n);
            } else if (nTypeMoteur == 22) {
                const uint32_t n = static_cast<uint32_t>(v.nNonSigne);
                p->__SetType(ANYTYPE_KLUI4);
                p->SetValue(&n);
            } else {
                p->__SetType(ANYTYPE_KLUI8);
                p->SetValue(&v.nNonSigne);
            }
            return;
        }
        case EGenre::Reel:
            p->__SetType(ANYTYPE_KLR8);
            p->SetValue(&v.dReel);
            return;
        case EGenre::Texte8: {
            // The stand-in's 8-bit texts hold what code page 1252 holds;
            // the test fixtures keep to Latin-1.
            std::string s;
            for (wchar_t c : v.sTexte) s += static_cast<char>(c <= 0xFF ? c : L'?');
            p->__SetType(ANYTYPE_KLDSTRA);
            p->SetValueFromANSI(s.c_str());
            return;
        }
        case EGenre::Octets:
            p->__SetType(ANYTYPE_KLBIN);
            p->SetValue(v.sOctets.data(), static_cast<TAILLEANY>(v.sOctets.size()));
            return;
        case EGenre::Aucun:
            // A database null of the item's kind.
            if (nTypeMoteur == 2 || nTypeMoteur == 26 || nTypeMoteur == 21 || nTypeMoteur == 15) {
                p->__SetType(ANYTYPE_KLDSTRA);
                p->SetValueFromANSI("");
            } else if (nTypeMoteur == 29 || nTypeMoteur == 30) {
                p->__SetType(ANYTYPE_KLDSTRW);
                p->SetValueFromUNICODE(L"");
            } else {
                const int64_t n = 0;
                p->__SetType(ANYTYPE_KLI8);
                p->SetValue(&n);
            }
            p->SetNullBD();
            return;
        default:
            p->__SetType(ANYTYPE_KLDSTRW);
            p->SetValueFromUNICODE(v.sTexte.c_str());
            return;
    }
}

// A language value as a value of a stand-in item type.
inline bool bLitValeur(const CAny* p, int nType, kvdb::SValeur* pv) {
    using kvdb::EGenre;
    if (p->bIsNull() || p->bIsNullBD()) {
        *pv = kvdb::SValeur::Null();
        return true;
    }
    const EGenre e = kvdb::eGenreType(nType);
    if (e == EGenre::Octets && p->nGetTypeCode() == ANYTYPE_KLBIN) {
        // A binary value's bytes as they are (a composite key's value).
        STManipAUB st{};
        p->nGetManipAUB(&st);
        unsigned long nTaille = 0;
        const unsigned char* pby = st.pbyGetContenuUtile(nTaille);
        *pv = kvdb::SValeur::Octets(pby ? std::string(reinterpret_cast<const char*>(pby), nTaille) : std::string());
        return true;
    }
    int64_t n = 0;
    if ((e == EGenre::Entier || e == EGenre::NonSigne) && p->nGetINT_64(&n) == 0) {
        kvdb::SRubrique r;
        r.nType = nType;
        std::string sErreur;
        return kvdb::bValeurDepuisTexte(r, std::to_string(n), pv, &sErreur);
    }
    CXYString<wchar_t> s;
    if (p->__nFillString(s, nullptr) != 0) return false;
    const std::wstring sTexte = s.pszGet() ? s.pszGet() : L"";
    if (e == EGenre::Texte8 || e == EGenre::TexteW) {
        *pv = kvdb::SValeur::Texte(e, sTexte);
        return true;
    }
    kvdb::SRubrique r;
    r.nType = nType;
    std::string sUtf8, sErreur;
    return kvdb::bVersUTF8(sTexte, &sUtf8) && kvdb::bValeurDepuisTexte(r, sUtf8, pv, &sErreur);
}

inline const kvdb::CContexteDB::SConvertisseur gstConvertisseurEssai = {
    [](CAny* p, const wchar_t* psz) {
        p->__SetType(ANYTYPE_KLDSTRW);
        p->SetValueFromUNICODE(psz);
    },
    [](const CAny* p, std::wstring* ps) {
        CXYString<wchar_t> s;
        if (p->__nFillString(s, nullptr) != 0) return false;
        *ps = s.pszGet() ? s.pszGet() : L"";
        return true;
    },
    EcritValeur,
    bLitValeur,
};

// How the engine stand-in makes, fills and copies its error objects with
// this program's base library: a module's error handed over (slot 741) is
// kept whole, for the application to read.
inline const kvdb::CContexteDB::SFabriqueErreur gstFabriqueErreurModule = {
    [] { return new CXError(static_cast<const _stMyModuleInfo*>(nullptr)); },
    [](CXError* p, int nCode, const wchar_t* pszMessage) {
        p->RAZ();
        p->SetUserErrorCode(static_cast<unsigned>(nCode));
        p->AddUserMessageNoFormat(pszMessage);
    },
    [](CXError* p) { delete p; }, nullptr,
    [](CXError* p, const CXError* pSource) {
        p->RAZ();
        if (pSource && pSource != p) p->Copy(pSource);
        return static_cast<int>(p->nGetUserErrorCode());
    }};

}  // namespace kvhosttest
