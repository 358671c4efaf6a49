// What the numeric-mask tests share: a mask by its text (an overflow shown
// as "+++++"), and a value formatted by a mask, for display or input.
#pragma once
#include <memory>
#include <string>

#include "base/masks/MasqueNumerique.h"
#include "base/strings/Tstring.h"

namespace kvtest {

inline std::wstring s_sNum(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

inline const wchar_t* s_pszErreurPlus(eCHAINEERREUR e) { return e == eCHAINEERREUR_DEPASSEMENT ? L"+++++" : L"NULL"; }

inline std::unique_ptr<CMasqueNumerique> s_pMasque(const wchar_t* psz,
                                                   CMasqueNumerique::PFN_TEXTEERREUR pfn = s_pszErreurPlus) {
    return std::unique_ptr<CMasqueNumerique>(CMasque::pclGetNewMasqueNumerique(psz, pfn));
}

inline std::wstring s_sAffiche(const CMasqueNumerique& m, const wchar_t* pszValeur, bool bSaisie = false) {
    CTString s(L"old");
    m.MetAuFormat(pszValeur, &s, bSaisie, nullptr);
    return s_sNum(s);
}

}  // namespace kvtest
