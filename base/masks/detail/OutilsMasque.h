// Internal to the masks (MasqueDateHeure.cpp, MasqueDateHeureRelatif.cpp,
// MasqueDuree.cpp, MasqueNumerique.cpp): time units in milliseconds, the
// comparison of the predefined names and the rewriting of mask texts.
#pragma once
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>

#include "base/platform/PolitiqueModule.h"

namespace masque_detail {

inline constexpr int64_t MS_SECONDE = 1000;
inline constexpr int64_t MS_MINUTE = 60000;
inline constexpr int64_t MS_HEURE = 3600000;
inline constexpr int64_t MS_JOUR = 86400000;

// psz equals the ASCII name pszNom without regard to case (the predefined
// names and unit words are ASCII; no locale is involved). A null psz is empty.
inline bool bEgalAsciiI(const wchar_t* psz, const wchar_t* pszNom) {
    if (psz == nullptr) psz = L"";
    for (;; ++psz, ++pszNom) {
        wchar_t a = *psz, b = *pszNom;
        if (a >= L'A' && a <= L'Z') a = static_cast<wchar_t>(a - L'A' + L'a');
        if (b >= L'A' && b <= L'Z') b = static_cast<wchar_t>(b - L'A' + L'a');
        if (a != b) return false;
        if (a == 0) return true;
    }
}

// Replaces every occurrence of pszDe in s by sVers, left to right; a
// replacement is not searched again.
inline void Remplace(std::wstring& s, const wchar_t* pszDe, std::wstring_view sVers) {
    const size_t nDe = std::wcslen(pszDe);
    for (size_t n = s.find(pszDe); n != std::wstring::npos; n = s.find(pszDe, n + sVers.size())) s.replace(n, nDe, sVers);
}

// ---- Display-only masks ----
// Whether an operation asked for input in progress works on the input mask:
// never in a module whose masks only display (its policy says so).
inline bool bSaisieEffective(bool bSaisie) { return bSaisie && !KV_stGetPolitiqueModule().bMasquesAffichageSeul; }

}  // namespace masque_detail
