/*
 * Keeps the bindings in one flat array, searched from the start with a comparison that ignores
 * case. Adding, reading and removing each begin with that search, which gives an index or -1.
 * Entries are moved as raw bytes when the array grows or closes a gap, so STEntree must stay
 * trivially copyable.
 */
#include "base/nqcontext/NQTabAssociation.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/text/STRLocale.h"

// A step of 0 becomes 1: without it _bGrow would report success with no room gained.
CNQTabAssociation::CNQTabAssociation(unsigned nPas) : m_nPas(nPas ? nPas : 1) {}

CNQTabAssociation::~CNQTabAssociation() {
    for (unsigned i = 0; i < m_nNombre; ++i) std::free(m_pstEntrees[i].pszNom);
    std::free(m_pstEntrees);
}

int CNQTabAssociation::_nCherche(const wchar_t* pszNom) const {
    if (!pszNom) return -1;
    // Flag 1: case ignored, as file names are everywhere in the engine.
    for (unsigned i = 0; i < m_nNombre; ++i)
        if (STR_nCompareW(m_pstEntrees[i].pszNom, pszNom, 1) == 0) return static_cast<int>(i);
    return -1;
}

bool CNQTabAssociation::_bGrow() {
    unsigned nNouvelle = m_nCapacite + m_nPas;
    // Kept in a local first, because a failed realloc leaves the old array valid and m_pstEntrees
    // must still point to it.
    void* p = std::realloc(m_pstEntrees, sizeof(STEntree) * nNouvelle);
    if (!p) return false;
    m_pstEntrees = static_cast<STEntree*>(p);
    m_nCapacite = nNouvelle;
    return true;
}

bool CNQTabAssociation::bAssociate(const wchar_t* pszNom, void* pData, unsigned nTaille) {
    if (!pszNom || !*pszNom || _nCherche(pszNom) >= 0) return false;
    if (m_nNombre >= m_nCapacite && !_bGrow()) return false;
    size_t n = std::wcslen(pszNom) + 1;
    auto* pszCopie = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
    if (!pszCopie) return false;
    std::wmemcpy(pszCopie, pszNom, n);
    m_pstEntrees[m_nNombre++] = STEntree{pszCopie, pData, nTaille};
    return true;
}

bool CNQTabAssociation::bGetAssociation(const wchar_t* pszNom, void** ppData, unsigned* pnTaille) const {
    int i = _nCherche(pszNom);
    if (ppData) *ppData = i >= 0 ? m_pstEntrees[i].pData : nullptr;
    if (pnTaille) *pnTaille = i >= 0 ? m_pstEntrees[i].nTaille : 0;
    return i >= 0;
}

bool CNQTabAssociation::bDeleteAssociation(const wchar_t* pszNom) {
    int i = _nCherche(pszNom);
    if (i < 0) return false;
    std::free(m_pstEntrees[i].pszNom);
    // Removing entry 1 of 6 moves the 6 - 1 - 1 = 4 entries behind it; removing the last moves 0
    // bytes.
    std::memmove(&m_pstEntrees[i], &m_pstEntrees[i + 1], sizeof(STEntree) * (m_nNombre - i - 1));
    --m_nNombre;
    return true;
}
