/*
 * Keeps one record per language in a growable array whose order is the display order. Lookups,
 * moves and removals first turn the language into a position with the same linear scan, then work
 * on the record there. An absent language is no error: readers answer a default and the changing
 * operations do nothing.
 */
#include "base/strings/ListeLangue.h"

#include "base/strings/Tstring.h"

CListeLangue::CListeLangue() : m_tabInfo(1, 30) {}

CListeLangue& CListeLangue::operator=(const CListeLangue&) {
    SupprimeTout();
    return *this;
}

// Lookups scan the records in list order; there is never more than one per
// language.
int CListeLangue::_nIndiceLangue(eLANGUE eLangue) const {
    for (int i = 0; i < m_tabInfo.nGetNbElement(); ++i)
        if (m_tabInfo[i].eLangue == eLangue) return i;
    return -1;
}

const CListeLangue::stINFOLANGUE* CListeLangue::_pstCherche(eLANGUE eLangue) const {
    const int i = _nIndiceLangue(eLangue);
    return i < 0 ? nullptr : m_tabInfo.pGet(i);
}

void CListeLangue::SupprimeLangue(eLANGUE eLangue) {
    const int i = _nIndiceLangue(eLangue);
    if (i >= 0) m_tabInfo.xSupprimeCompacte(i);
}

void CListeLangue::SupprimeTout() { m_tabInfo.SupprimeToutEtLibere(); }

void CListeLangue::SetIndiceLangue(eLANGUE eLangue, int nIndex) {
    // The target must be an existing position: with 3 records, 0 to 2 are accepted and 3 is
    // ignored.
    if (nIndex < 0 || nIndex >= m_tabInfo.nGetNbElement()) return;
    const int i = _nIndiceLangue(eLangue);
    if (i >= 0) m_tabInfo.Deplace(i, nIndex);
}

// For a listed language the pointer leads into the record itself, so it must not be kept across a
// change to the list.
const wchar_t* CListeLangue::pszLibelleLangue(eLANGUE eLangue) const {
    const stINFOLANGUE* pst = _pstCherche(eLangue);
    return pst ? pst->szLibelle : L"";
}

int CListeLangue::nNumLangue(eLANGUE eLangue) const {
    const stINFOLANGUE* pst = _pstCherche(eLangue);
    return pst ? pst->nNumLangue : -1;
}

int CListeLangue::nIndiceImage(eLANGUE eLangue) const {
    const stINFOLANGUE* pst = _pstCherche(eLangue);
    return pst ? pst->nIndiceImage : -1;
}

void CListeLangue::RemplitLibelleLangue(CTString* psLibelle, eLANGUE) {
    if (psLibelle) psLibelle->Vide();
}
