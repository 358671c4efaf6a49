#include "sql/expressions/FichiersArbre.h"

#include <cwctype>

namespace {

bool bEgalSansCasse(const std::wstring& a, const wchar_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) return false;
    return i == a.size() && !b[i];
}

}  // namespace

bool CFichiersArbre::bContientSinonAjoute(const wchar_t* pszFichier, bool bRequetePrincipale) {
    for (const auto& p : m_v)
        if (p.second == bRequetePrincipale && bEgalSansCasse(p.first, pszFichier)) return true;
    m_v.emplace_back(pszFichier, bRequetePrincipale);
    return false;
}
