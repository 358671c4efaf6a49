// Conversions of CAny between types and its text forms. The rules belong to
// the virtual machine: every conversion hands the value's raw storage to its
// routine "nConversionDepassementExt" (bound in KVExtern.cpp) and takes the
// raw result back into the right holder, releasing the routine's result with
// "FinConversion". Binary values holding a date-time or a duration, texts
// read directly, and the trace dump are done here.
#include "base/values/AnyConversion.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "base/component/KVExtern.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/strings/Tstring.h"
#include "base/text/STOCAW.h"
#include "base/values/Any.h"
#include "base/values/detail/AnyStockage.h"

namespace {

using any_detail::CZoneResultat;
using any_detail::Lit;

// Options of the conversion routine: 1 for casts to text, 0 when a string
// is only filled.
constexpr uint32_t kOptionsCast = 1;
constexpr uint32_t kOptionsRemplissage = 0;

// Only the first bytes of a value are dumped in hexadecimal.
constexpr TAILLEANY kDumpBinaireMax = 500;

// The pointer the result area starts with (types 13, 18, 110 hold their
// object or text through it).
const void* pPointeurZone(const CZoneResultat& zone) {
    const void* p;
    std::memcpy(&p, zone.aby, sizeof p);
    return p;
}

bool bTypeParPointeur(uint8_t nCode) {
    return nCode == ANYTYPE_KLDECIMAL || nCode == ANYTYPE_KLPSTRA || nCode == ANYTYPE_KLPSTRW;
}

// The counted string whose handle the routine left in the area, taken over
// by s (the area no longer holds it).
template <typename T>
void PrendChaine(CXYString<T>& s, CZoneResultat& zone) {
    T* pData;
    std::memcpy(&pData, zone.aby, sizeof pData);
    std::memset(zone.aby, 0, sizeof pData);
    s.Attache(pData);
}

template <typename T>
int nFillStringCommun(const CAny& valeur, CXYString<T>& s, const STOCAW* pstOptions) {
    constexpr bool bLarge = sizeof(T) == 4;
    const uint16_t w = valeur.wGetType();
    const bool bPartage = bLarge ? (w == ANYTYPE_KLDSTRW || w == ANYTYPE_KLDSTRW_148 || w == ANYTYPE_KLDSTRW_149)
                                 : w == ANYTYPE_KLDSTRA;
    if (bPartage) return valeur.nFillBuffer(&s);

    const T* psz = nullptr;
    int nTexte;
    if constexpr (bLarge) {
        nTexte = valeur.nGetPCWSTR(&psz);
    } else {
        nTexte = valeur.nGetPCASTR(&psz);
    }
    if (nTexte == 0) return s.nAffecteConversion(psz, -1);

    CZoneResultat zone;
    const uint16_t nCible = bLarge ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA;
    const int nStatus =
        gpfnConvDepExt(valeur.pbyGetValeur(), valeur.nGetTypeCode(), zone.aby, nCible, kOptionsRemplissage, pstOptions);
    if (nStatus < 100) PrendChaine(s, zone);
    return nStatus;
}

template <typename T>
int nCastToStringCommun(CAny& valeur, const T** ppsz, const STOCAW* pstOptions) {
    constexpr bool bLarge = sizeof(T) == 4;
    const T* psz = nullptr;
    auto nLit = [&]() {
        if constexpr (bLarge) {
            return valeur.nGetPCWSTR(&psz);
        } else {
            return valeur.nGetPCASTR(&psz);
        }
    };
    if (nLit() != 0) {
        const int nStatus = valeur.__nCastTo(bLarge ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA, pstOptions, kOptionsCast);
        if (nStatus >= 100) return nStatus;
        nLit();
    }
    if (ppsz) *ppsz = psz;
    return 0;
}

// A binary value of exactly 8 bytes becomes a value of nType made of them.
int nDepuisBinaire8(CAny& valeur, uint16_t nType) {
    if (valeur.nGetTypeCode() != ANYTYPE_KLBIN) return KVSTATUS_NONCONVERTIBLE;
    const auto* pby = Lit<const unsigned char*>(&valeur);
    if (!pby || CBaseStrMem::s_pEntete(pby)->nLength != 8) return KVSTATUS_NONCONVERTIBLE;
    unsigned char aby[8];
    std::memcpy(aby, pby, sizeof aby);
    valeur.__SetType(nType, 0);
    valeur.SetValue(aby);
    return 0;
}

// The dump, into a wide text.
int nDump(std::wstring& s, const CAny* pValeur, const wchar_t* pszPrefixe, int bVerbose) {
    if (pszPrefixe) s = pszPrefixe;
    if (!pValeur) {
        s += L"<NULL>";
        return 0;
    }
    const CAny& valeur = *pValeur;
    if (valeur.nGetTypeCode() == ANYTYPE_VIDE) {
        s += L"<Empty>";
        return 0;
    }
    if (bVerbose) {
        TAILLEANY nTaille = 0;
        valeur.nGetDataSize(&nTaille);
        wchar_t sz[64];
        std::swprintf(sz, sizeof sz / sizeof *sz, L"Type=%d, Len=%d, Value=", static_cast<int>(valeur.nGetTypeCode()),
                      static_cast<int>(nTaille));
        s += sz;
    }
    if (valeur.bIsNull()) {
        s += L"<NULL>";
        return 0;
    }

    CAny copie(valeur);
    int nStatus = copie.__nCastTo(ANYTYPE_KLPSTRW, nullptr, kOptionsCast);
    if (nStatus < 100) {
        if (copie.bIsNull()) {
            nStatus = KVSTATUS_NULL;
        } else if (copie.nGetTypeCode() != ANYTYPE_KLPSTRW) {
            nStatus = KVSTATUS_NONAPPLICABLE;
        }
    }
    if (nStatus >= 100) {
        s += L"<ERROR>";
        return nStatus;
    }
    const wchar_t* psz = nullptr;
    if (copie.nGetPCWSTR(&psz) == 0 && psz) s += psz;

    if (bVerbose) {
        const void* pData = nullptr;
        TAILLEANY nTaille = 0;
        if (valeur.nGetDataAdr(&pData) < 100 && valeur.nGetDataSize(&nTaille) < 100) {
            s += L", Value(binary)=";
            if (nTaille > kDumpBinaireMax) {
                s += L"(first 500 bytes only) ";
                nTaille = kDumpBinaireMax;
            }
            const auto* pby = static_cast<const unsigned char*>(pData);
            for (TAILLEANY i = 0; pby && i < nTaille; ++i) {
                wchar_t sz[4];
                std::swprintf(sz, 4, L"%02X", pby[i]);
                s += sz;
            }
        }
    }
    return 0;
}

}  // namespace

int CAny::__nCastTo(uint16_t nType, const STOCAW* pstOptions, uint32_t nFlags) {
    if (nGetTypeCode() == nType) return 0;
    CZoneResultat zone;
    const int nStatus = gpfnConvDepExt(m_abyValeur, nGetTypeCode(), zone.aby, nType, nFlags, pstOptions);
    if (nStatus >= 100) return nStatus;
    const uint16_t wFlags = wGetType() & ANY_FLAGS;
    __SetType(nType, 0);
    if (bTypeParPointeur(nGetTypeCode())) {
        SetValue(pPointeurZone(zone));
    } else {
        SetValue(zone.aby);
    }
    AjouteFlags(wFlags);
    gpfnFinConv(zone.aby, nType);
    return nStatus;
}

int CAny::__nCastToString(const char** ppsz, const STOCAW* pstOptions) {
    return nCastToStringCommun(*this, ppsz, pstOptions);
}

int CAny::__nCastToString(const wchar_t** ppsz, const STOCAW* pstOptions) {
    return nCastToStringCommun(*this, ppsz, pstOptions);
}

int CAny::__nFillString(CXYString<char>& s, const STOCAW* pstOptions) const {
    return nFillStringCommun(*this, s, pstOptions);
}

int CAny::__nFillString(CXYString<wchar_t>& s, const STOCAW* pstOptions) const {
    return nFillStringCommun(*this, s, pstOptions);
}

int CAny::__nSetString(const wchar_t* psz, int nLongueur, const STOCAW* pstOptions) {
    CXYString<char> s;
    const int nCodePage = pstOptions ? static_cast<int>(pstOptions->nCodePage) : -1;
    const int nStatus = s.__nConversion(psz, nLongueur, 0, nCodePage, 0, nullptr);
    if (nStatus >= 100) return nStatus;
    __SetType(ANYTYPE_KLDSTRA, 0);
    SetValue(&s);
    return nStatus;
}

int CAny::__s_nCastTo(void* pResultat, const wchar_t* psz, uint16_t nType, const STOCAW* pstOptions) {
    // The text as the raw value of a zero-terminated wide string.
    CZoneResultat source;
    std::memcpy(source.aby, &psz, sizeof psz);
    return gpfnConvDepExt(source.aby, ANYTYPE_KLPSTRW, pResultat, nType, kOptionsCast, pstOptions);
}

int CAny::nCastFrom_BIN_DATEHEURE_To_DATEHEURE() { return nDepuisBinaire8(*this, ANYTYPE_KLDATETIME); }

int CAny::nCastFrom_BIN_DUREE_To_DUREE() { return nDepuisBinaire8(*this, ANYTYPE_KLDUREE); }

int nGetString(CXYString<wchar_t>* pOut, const CAny& valeur, const wchar_t* pszPrefixe, int bVerbose) {
    return nGetString(pOut, &valeur, pszPrefixe, bVerbose);
}

int nGetString(CXYString<wchar_t>* pOut, const CAny* pValeur, const wchar_t* pszPrefixe, int bVerbose) {
    std::wstring s;
    const int nStatus = nDump(s, pValeur, pszPrefixe, bVerbose);
    const int nCopie = pOut->nAffecteConversion(s.c_str(), static_cast<int>(s.size()));
    return nStatus ? nStatus : nCopie;
}

int nGetString(CTString* pOut, const CAny* pValeur, const wchar_t* pszPrefixe, int bVerbose) {
    std::wstring s;
    const int nStatus = nDump(s, pValeur, pszPrefixe, bVerbose);
    pOut->Set(s.c_str());
    return nStatus;
}

int nGetString(CTString* pOut, const CAny& valeur, const wchar_t* pszPrefixe, int bVerbose) {
    return nGetString(pOut, &valeur, pszPrefixe, bVerbose);
}
