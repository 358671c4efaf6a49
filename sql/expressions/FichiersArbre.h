// The files an expression tree reads, as (file name, from-main-query) pairs:
// the planner asks whether one tree reads the same file twice (a self-join
// inside a condition) by passing one set down the whole tree.
#pragma once
#include <string>
#include <utility>
#include <vector>

class CFichiersArbre {
public:
    // True when the pair is already in the set (names compared without
    // case); otherwise the pair is added and the answer is false.
    bool bContientSinonAjoute(const wchar_t* pszFichier, bool bRequetePrincipale);
    int nGetNb() const { return static_cast<int>(m_v.size()); }

private:
    std::vector<std::pair<std::wstring, bool>> m_v;
};
