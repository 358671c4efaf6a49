// The files an expression tree reads, as (file name, from-main-query) pairs:
// the planner asks whether one tree reads the same file twice (a self-join
// inside a condition) by passing one set down the whole tree. Header only:
// the few columns that use it include it.
#pragma once
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

class CFichiersArbre {
public:
    // True when the pair is already in the set (names compared without
    // case); otherwise the pair is added and the answer is false.
    bool bContientSinonAjoute(const wchar_t* pszFichier, bool bRequetePrincipale) {
        for (const auto& p : m_v)
            if (p.second == bRequetePrincipale && s_bEgalSansCasse(p.first, pszFichier)) return true;
        m_v.emplace_back(pszFichier, bRequetePrincipale);
        return false;
    }
    int nGetNb() const { return static_cast<int>(m_v.size()); }

private:
    static bool s_bEgalSansCasse(const std::wstring& a, const wchar_t* b) {
        size_t i = 0;
        for (; i < a.size() && b[i]; ++i)
            if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) return false;
        return i == a.size() && !b[i];
    }

    std::vector<std::pair<std::wstring, bool>> m_v;
};
