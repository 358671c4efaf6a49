// The language's functions that save and restore where a table is scrolled
// and what is selected in it, answer the selected cells and columns, and
// give the focus to a cell. The saved text comes back from the application,
// often from persisted user values: the table reads it whole before it
// changes anything (10420 for a text that is not its form) and never uses a
// row or column that it does not have (gui/table/SauvePositionEtSelection.h).
#include <climits>
#include <cstdint>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/fonctions/TablesLangage.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace fonctions_tables_position {

using namespace tables_langage;

// TableCelluleSelect: the row or the column of the selected cell.
constexpr int kCELLULE_LIGNE = 0, kCELLULE_COLONNE = 1;

const wchar_t* pszNom(CObjetAPCodeOBJ* pcl) {
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}

// The selected cell of that rank (from 1) as the language numbers it (row
// or column from 1); -1 without cell selection or such a cell.
int nCelluleSelect(CChampTable* pclTable, int nRang, int nQuoi) {
    if (!pclTable->eGetSelectionParCellule() || nRang < 1) return -1;
    int64_t nLigne = -1;
    int32_t nCol = -1;
    if (!pclTable->bGetCelluleSelectFromIndice(static_cast<size_t>(nRang) - 1, &nLigne, &nCol)) return -1;
    if (nQuoi == kCELLULE_LIGNE) return nNumeroLangage(nLigne, -1);
    return nCol < 0 || nCol == INT32_MAX ? -1 : nCol + 1;
}

}  // namespace fonctions_tables_position

namespace fpos = fonctions_tables_position;

// ---------------------------------------------------------------------------
// Saving and restoring

CXYString<wchar_t> CComposanteOBJ::TableSauvePositionEtSelection(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return CXYString<wchar_t>();
    CTString sTexte;
    pclTable->SauvePositionEtSelection(sTexte);
    return CXYString<wchar_t>(sTexte.pszGet() ? sTexte.pszGet() : L"");
}

void CComposanteOBJ::TableRestaurePositionEtSelection(CFenCommunQT* pclObjet, const wchar_t* pszTexte) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    CXErrorModule clErreur;
    // Without a text (the first syntax), what the table saved last.
    const bool bOk = pszTexte ? pclTable->bRestaurePositionEtSelection(pszTexte, &clErreur)
                              : pclTable->bRestaurePositionEtSelectionFromLastSave(&clErreur);
    if (!bOk && clErreur.bEstErreur()) RaiseError(&clErreur);
}

// ---------------------------------------------------------------------------
// Selected cells and columns

int CComposanteOBJ::TableCelluleSelect(CFenCommunQT* pclObjet, int nRang, int nQuoi) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return -1;
    if (nQuoi != fpos::kCELLULE_LIGNE && nQuoi != fpos::kCELLULE_COLONNE) {
        RaiseError(&gstMyModuleInfo1, fpos::OBJERR_PARAMETRE, nQuoi);
        return -1;
    }
    return fpos::nCelluleSelect(pclTable, nRang, nQuoi);
}

int CComposanteOBJ::TableCelluleSelectOccurrence(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 0;
    if (!pclTable->eGetSelectionParCellule()) return 0;
    const size_t n = pclTable->nGetNbCelluleSelection();
    return n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

int CComposanteOBJ::TableColonneSelect(CFenCommunQT* pclObjet, int nRang) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return -1;
    if (nRang < 1) return -1;
    const int nCol = pclTable->nGetColonneSelectFromIndice(nRang - 1);
    return nCol < 0 ? -1 : nCol + 1;
}

int CComposanteOBJ::TableColonneSelectOccurrence(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 0;
    return pclTable->nGetColonneSelectOccurrence();
}

// ---------------------------------------------------------------------------
// Giving the focus to a cell

int CComposanteOBJ::TableDonneFocus(CFenCommunQT* pclObjet, int nLigne, IObjetAPCode* piColonne) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 0;
    int64_t nIndice = -1;
    if (nLigne == fpos::kLIGNE_COURANTE) {
        nIndice = pclTable->nGetSafeValeurPosition();
        if (nIndice < 0) return 0;
    } else {
        nIndice = static_cast<int64_t>(nLigne) - 1;
    }
    // The table refuses a row it does not have.
    if (nIndice < 0 || nIndice >= pclTable->llListeOccurrence()) return 0;
    int nCol = -1;
    if (!piColonne) {
        nCol = pclTable->nGetFirstColSaisissable(nIndice);
        if (nCol < 0) return 0;
    } else {
        CObjetAPCodeOBJ* pcl = appel_fonction::pclObjetDeInterface(piColonne);
        auto* pclColonne = dynamic_cast<CColonneDeTable*>(pcl);
        if (!pclColonne) {
            const CTString sType = pcl ? pcl->clGetNomType() : CTString();
            RaiseError(&gstMyModuleInfo1, fpos::OBJERR_PAS_UNE_COLONNE, fpos::pszNom(pcl),
                       sType.pszGet() ? sType.pszGet() : L"");
            return 0;
        }
        nCol = pclTable->nGetNumColFromPCColonne(pclColonne);
        if (nCol < 0) {
            RaiseError(&gstMyModuleInfo1, fpos::OBJERR_COLONNE_INCONNUE, fpos::pszNom(pclColonne),
                       fpos::pszNom(pclTable));
            return 0;
        }
    }
    return pclTable->bTableDonneFocusAt(nIndice, nCol) ? 1 : 0;
}
