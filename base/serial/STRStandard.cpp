#include "base/serial/STRStandard.h"

#include <algorithm>
#include <cwchar>

#include "base/text/STR.h"
#include "base/text/STRLocale.h"

CSTRStandard::~CSTRStandard() { STR_Delete(m_pszTableau); }

void CSTRStandard::Set(const wchar_t* pszTexte, int nLongueur) {
    constexpr unsigned kSansCasseNiAccents = 3;
    if (!pszTexte) {
        STR_Delete(m_pszTableau);
        __SetPointeurs(nullptr, nullptr);
        return;
    }
    const int n = nLongueur < 0 ? static_cast<int>(std::wcslen(pszTexte)) : nLongueur;
    // The standard form first, then the text after its terminator, in a new
    // array (the text may lie in the old one). Room for two copies: the
    // mapping is made once into the first n + 1. A result that fills them
    // may have been cut, and none may mean the room was short: then the
    // mapping's own count is asked and the array made as long as it needs
    // (a mapping may lengthen the text).
    wchar_t* p = nullptr;
    STR_xResize(&p, 2 * n + 2);
    int k = n ? STR_nMapStringEx(kSansCasseNiAccents, p, n + 1, pszTexte, n) : 0;
    if (n && (k <= 0 || k > n)) {
        int m = STR_nMapStringEx(kSansCasseNiAccents, static_cast<wchar_t*>(nullptr), 0, pszTexte, n);
        if (m < 0) m = 0;
        STR_xResize(&p, std::max(2 * n + 2, m + n + 2));
        const int nMappe = m ? STR_nMapStringEx(kSansCasseNiAccents, p, m, pszTexte, n) : 0;
        k = std::clamp(nMappe, 0, m);
    }
    p[k] = 0;
    std::wmemcpy(p + k + 1, pszTexte, static_cast<size_t>(n));
    p[k + 1 + n] = 0;
    STR_Delete(m_pszTableau);
    __SetPointeurs(p, p + k + 1);
}
