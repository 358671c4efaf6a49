/*
 * Lookup and removal share one linear scan that stops at the first match.
 */
#include "replication/universal/RplTableauSynchro.h"

#include "base/text/STRLocale.h"

int CRplTableauSynchro::__nCherche(const wchar_t* pszNom) const {
    for (size_t i = 0; i < m_tab.size(); ++i)
        if (STR_nCompareW(m_tab[i]->m_sNomLogique.pszGet(), pszNom ? pszNom : L"", 3u) == 0) return static_cast<int>(i);
    return -1;
}

CRplSynchro* CRplTableauSynchro::pclCherche(const wchar_t* pszNom) const {
    const int i = __nCherche(pszNom);
    return i < 0 ? nullptr : m_tab[static_cast<size_t>(i)].get();
}

void CRplTableauSynchro::Supprime(const wchar_t* pszNom) {
    const int i = __nCherche(pszNom);
    if (i >= 0) m_tab.erase(m_tab.begin() + i);
}

// p must not be null, since later scans dereference it. The returned pointer survives vector
// growth because the engine itself stays put on the heap.
CRplSynchro* CRplTableauSynchro::pclAjoute(std::unique_ptr<CRplSynchro> p) {
    m_tab.push_back(std::move(p));
    return m_tab.back().get();
}
