// The looper as its row controls see it: the host answers they ask for,
// the events it declares, the focus row shown in the template, and the
// writing of one cell.
#include "gui/table/ChampZoneRepeteeObj.h"

#include <algorithm>
#include <vector>

#include "gui/objet/ObjetAPCode.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/tablelogic/AttributBase.h"

// ---------------------------------------------------------------------------
// Host answers

bool CChampZoneRepeteeObj::vbEstFilsDirect(CChamp* pclChamp) {
    return pclChamp && pclChamp->pclGetConteneur() == &m_clModele;
}

const int32_t* CChampZoneRepeteeObj::pclGetTablePcodeUtilise() {
    static const int32_t tab[] = {14, 35, 33, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 222, 223, 224, 230, 241, -1};
    return tab;
}

const int32_t* CChampZoneRepeteeObj::_vpclGetTablePcodeOptionnelUtilise() {
    static const int32_t tab[] = {45, 101, 102, 103, 104, 105, 106, 152, 153, 238, 274, -1};
    return tab;
}

// ---------------------------------------------------------------------------
// The focus row in the template

void CChampZoneRepeteeObj::DonneFocusElement(long nLigne, unsigned nFlags) {
    CChampTable::DonneFocusElement(nLigne, nFlags);
    if (nLigne == -1) return;
    // Restored however a control's setter ends (it may throw).
    struct CGarde {
        int32_t& n;
        int32_t nAvant;
        ~CGarde() { n = nAvant; }
    } clGarde{m_bPlacementChampRupture, m_bPlacementChampRupture};
    m_bPlacementChampRupture = 1;
    _AppliqueLigneAuModele(nLigne);
}

void CChampZoneRepeteeObj::_vMemoireVersChampOuColonne(int64_t nLigne, int) { _AppliqueLigneAuModele(nLigne); }

void CChampZoneRepeteeObj::_AppliqueLigneAuModele(int64_t nLigne) {
    if (nLigne < 0 || nLigne >= nGetNbElement()) return;
    // One (property, control) pair at a time in the order of the whole
    // application, so that a control refusing one property keeps the rest.
    std::vector<STInfoMAJAttChamp> tab;
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i) {
        const CAttributBase* pcl = pclGetAttribut(i);
        if (!pcl || !pcl->pclGetChampAssocie()) continue;
        const STInfoMAJAttChamp st{i, pcl->nGetProprieteAssociee(), pcl->pclGetChampAssocie()};
        const bool bVu = std::any_of(tab.begin(), tab.end(), [&](const STInfoMAJAttChamp& a) {
            return a.nPropriete == st.nPropriete && a.pclChamp == st.pclChamp;
        });
        if (!bVu) tab.push_back(st);
    }
    std::stable_sort(tab.begin(), tab.end(), [](const STInfoMAJAttChamp& a, const STInfoMAJAttChamp& b) {
        return nCompareInfoMAJAttChamp(a, b) < 0;
    });
    for (const STInfoMAJAttChamp& st : tab) {
        try {
            _AttributVersPropChamp(nLigne, st.nPropriete, 0, nullptr, st.pclChamp);
        } catch (const CXPropNomImplemente&) {
            // The control has no such property: nothing to show for it.
        }
    }
}

// ---------------------------------------------------------------------------
// Writing a cell

bool CChampZoneRepeteeObj::_bEstAttributRuptureZR(int nCol) {
    const CAttributBase* pcl = pclGetAttributBase(nCol);
    return pcl && (pcl->bEstAttributRupture() || bEstAttributQuiProvoqueLaRupture(nCol));
}

void CChampZoneRepeteeObj::vSetPropValeurCelluleDirect(int nCol, int64_t nLigne, const CAny& clValeur) {
    if (CAny* pclCellule = pclGetCellValueWriteOK(nCol, nLigne))
        pclGetColonneByCreateOrder(nCol)->AffecteValeur(pclCellule, clValeur);
}

void CChampZoneRepeteeObj::SetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur) {
    CAny* pclCellule = pclGetCellValueWriteOK(nCol, nLigne);
    if (!pclCellule) return;
    const bool bRupture = nLigne >= 0 && nLigne < nGetNbElement() && _bEstAttributRuptureZR(nCol);
    // Told from the multi-row the new value may reshape.
    // With several columns a new header may start mid-line: the layout
    // keeps its records for an element not first of its line, so the
    // change is told from the first element of the line of the row before
    // (found with the answers from before the change).
    const int64_t nDepuis = bRupture ? _nGetDebutModifRuptureMC(nLigne) : nLigne;
    pclGetColonneByCreateOrder(nCol)->AffecteValeur(pclCellule, clValeur);
    if (bRupture) {
        // The answers that compare the last row with the one before it are
        // its headers and that row's footers: with none of them remembered
        // the others still hold. Any other row: everything goes.
        bool bGarde = bDerniereLigne(static_cast<long>(nLigne));
        if (const CCacheRupture* pclCache = pclGetCacheRupture(); bGarde && pclCache) {
            int32_t nValeur = 0;
            for (int i = 0, n = nGetNbRupture(); bGarde && i < n; ++i)
                bGarde = !pclCache->bCherche(nLigne, i, true, &nValeur) &&
                         !(nLigne > 0 && pclCache->bCherche(nLigne - 1, i, false, &nValeur));
        }
        if (!bGarde) _InvalideCacheRupture();
        _UpdateLayout(4, static_cast<long>(nDepuis), 0x80000);
        _vSetRectToutSupportChaqueLigne();
    }
    _vonModifContenuLigne(static_cast<long>(nLigne), nCol, 5);
}

void CChampZoneRepeteeObj::vSetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur) {
    SetPropValeurCellule(nCol, nLigne, clValeur);
}
