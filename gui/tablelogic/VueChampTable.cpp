/*
 * Connects the view to its table: the control and its style record are looked up at each use
 * through a checked cast, either may come back null, and property changes are sorted here before
 * the list view sees them.
 */
#include "gui/tablelogic/VueChampTable.h"

#include "gui/table/ChampTable.h"
#include "gui/style/StyleTable.h"

CVueChampTable::CVueChampTable(CChampTable* pclTable) : CVueChampListe_Win32(pclTable) {}

CVueChampTable::~CVueChampTable() = default;

CChampTable* CVueChampTable::_pclGetTable() const {
    CChamp* pclChamp = _pclGetChamp();
    return pclChamp ? pclChamp->vpclCastToTable() : nullptr;
}

CStyleTable* CVueChampTable::_pclGetStyleTable() const {
    CChampTable* pclTable = _pclGetTable();
    return pclTable ? dynamic_cast<CStyleTable*>(pclTable->pclGetStyleListe()) : nullptr;
}

void CVueChampTable::_vOnModifPropModele(EPropriete ePropriete, unsigned nFlags, long nData) {
    switch (ePropriete) {
        case 329:
            if (CChampTable* pclTable = _pclGetTable()) pclTable->InvalidateTitreColonne(-1);
            return;
        case 145:
        case 146:
            return;
        default:
            CVueChampListe_Win32::_vOnModifPropModele(ePropriete, nFlags, nData);
    }
}

bool CVueChampTable::vbDessinLigneVide() {
    // A missing style counts as no pseudo-rows, so the empty area gets the plain background.
    CStyleTable* pclStyle = _pclGetStyleTable();
    return pclStyle && pclStyle->bGetDessineLigneVide() != 0;
}
