// The row height a table gives the drop-down list of a combo box that one
// of its columns holds.
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

int CChampTable::nGetHauteurLigneComboDD(const CChamp* pclCombo) {
    CColonneDeTable* pclColonne = pclCombo ? pclGetColonneFromChamp(pclCombo) : nullptr;
    if (!pclColonne || pclColonne->nGetType() != CColonneDeTable::TYPE_COMBO) return -1;
    // Turned by 90 degrees, a row is as tall as the column starts wide.
    if (vbModeRotation90()) return pclColonne->nGetLargeurInitialeColAPI();
    // A row of one line of text, unless two lines would not fit a table row.
    const int nTexte = nHauteur1LigneDeTexte();
    const int nDefaut = nHauteurDefautLigne(0);
    return 2 * nTexte < nDefaut ? nTexte + 2 : nDefaut;
}
