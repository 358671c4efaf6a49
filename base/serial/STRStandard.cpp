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
    // array (the text may lie in the old one). Room for two copies, or more
    // should the mapping lengthen the text.
    int m = n ? STR_nMapStringEx(kSansCasseNiAccents, static_cast<wchar_t*>(nullptr), 0, pszTexte, n) : 0;
    if (m < 0) m = 0;
    wchar_t* p = nullptr;
    STR_xResize(&p, std::max(2 * n + 2, m + n + 2));
    const int nMappe = m ? STR_nMapStringEx(kSansCasseNiAccents, p, m, pszTexte, n) : 0;
    const int k = std::clamp(nMappe, 0, m);
    p[k] = 0;
    std::wmemcpy(p + k + 1, pszTexte, static_cast<size_t>(n));
    p[k + 1 + n] = 0;
    STR_Delete(m_pszTableau);
    __SetPointeurs(p, p + k + 1);
}
