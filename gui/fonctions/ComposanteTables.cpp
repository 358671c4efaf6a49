// The language's functions on the rows, columns and content of tables (and
// of loopers, which are tables): adding, inserting, changing and deleting
// rows from a tab-separated text or from one value per column, the columns
// of a rotated table, saving the current row to its data file, the filling
// indicator and whether a cell is being edited. Also the checks the table,
// break and looper functions share (TablesLangage.h).
#include <algorithm>
#include <climits>
#include <cwchar>
#include <new>
#include <string>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/objects/TableauAnyLocal.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/fonctions/TablesLangage.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/table/CelluleTable.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

// Carries out the language's table calls by checking the object received, converting the
// language's row number to an internal index and handing the work to the table, column or list
// control. Row calls that take one value per column gather them first through
// _bFillTabAnyFromParams, which reads the arguments straight from the virtual machine's call in
// progress. Control methods report trouble by throwing or by filling an error object, and the
// entry points turn both into RaiseError on the module. The file and SQL fills share
// _bFichierVersTableMemoire, which hands its error back to the caller instead of raising it. The
// module's current error is shared state: argument reading clears it first, then tests it to
// decide whether the row may be written.
extern const _stMyModuleInfo gstMyModuleInfo1;

namespace tl = tables_langage;

namespace tables_rangs {

// The position counts the language call's parameters, not the columns: with values starting at
// parameter 2, a bad value for column 1 is reported as parameter 3.
constexpr unsigned OBJERR_PARAMETRE_INUTILISABLE = 10009;  // a parameter that cannot be used (its position)

// Gives the name used as an error message argument. It never returns null, so the error paths can
// call it even when the object itself is null, in which case the name is empty.
const wchar_t* pszNomTR(CObjetAPCodeOBJ* pcl) {
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}

// The value types a column checks its parameters against: the text types
// take any value as it comes (the column makes its text), the others must
// convert.
bool bTypeTexte(uint16_t w) { return w == ANYTYPE_KLDSTRW || w == ANYTYPE_KLDSTRA || w == 0; }

}  // namespace tables_rangs

// ---------------------------------------------------------------------------
// Shared checks

bool CComposanteOBJ::_bEstChampTable(CFenCommunQT* pclObjet, int, CChampTable** ppclTable) {
    *ppclTable = nullptr;
    // The output stays null on failure and is written only once the cast has succeeded, so callers
    // can rely on it whenever the result is true.
    CChampTable* pcl = nullptr;
    if (pclObjet && tl::bEstTypeTable(static_cast<uint32_t>(pclObjet->nGetIDObjet())))
        pcl = pclObjet->vpclCastToTable();
    // A null object, a type outside the table family and a cast that yields nothing all end in the
    // same error, so a caller only has to return.
    if (!pcl) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_rangs::pszNomTR(pclObjet));
        return false;
    }
    *ppclTable = pcl;
    return true;
}

// Reports a failed allocation with an estimated size, the number of columns and attributes times
// kOCTETS_PAR_COLONNE. Without a table the estimate is 0.
void CComposanteOBJ::_LeveErreurMemoireTable(CChampTable* pclTable) {
    const int n = pclTable ? pclTable->nGetNbColonneEtAttribut() : 0;
    RaiseError(&gstMyModuleInfo1, tl::OBJERR_MEMOIRE, n * tl::kOCTETS_PAR_COLONNE);
}

// Fills one slot per column and attribute from the arguments of the call in progress, nPremier
// being the position of the first value. It must therefore run while that call is active. The
// array's size bounds the reading, so surplus arguments are not looked at. False means the row
// must not be written; the slots may then be partly filled.
bool CComposanteOBJ::_bFillTabAnyFromParams(CChampTable* pclTable, int nPremier, CTableauAnyLocal& tabValeurs) {
    // An error left by an earlier call would make the test after the loop refuse a valid row, so
    // it is cleared before anything is read.
    if (CXError* pcl = pclGetError(); pcl && pcl->bEstErreur()) RAZError();
    STKLAppel* pstAppel = pstGetAppel();
    IVM* piVM = pstAppel ? pstAppel->piVM : nullptr;
    const int nNombre = tabValeurs.nGetNombre();
    int i = 0;
    // Without a virtual machine the loop does not run, i stays 0 and each column gets its default
    // below.
    for (; piVM && i < nNombre; ++i) {
        CAny clValeur;
        CXErrorModule clLecture;
        // The first parameter the call does not have ends the values.
        if (!piVM->bLitArgument(nPremier + i, pstAppel->nSlotResultat, &clValeur, &clLecture)) break;
        CColonneDeTable* pclColonne = pclTable->pclGetColonneSure(i);
        // Type code 0 marks the omitted value. The continue keeps later arguments aligned with
        // their columns: an omission in the middle uses up its position.
        if (clValeur.nGetTypeCode() == 0) {
            // A value left empty: the column's default.
            if (pclColonne) pclColonne->vSetDefaultValue(&tabValeurs[i]);
            continue;
        }
        // A combo column takes its options' texts as well as their numbers,
        // an image column any value: only the other typed columns check.
        const int nGenre = pclColonne ? pclColonne->nGetType() : 0;
        // When no check applies, wType becomes 0, which bTypeTexte accepts, so the value is stored
        // without a trial conversion. This also covers a slot that has no column.
        const bool bVerifie =
            pclColonne && nGenre != CColonneDeTable::TYPE_COMBO && nGenre != CColonneDeTable::TYPE_IMAGE;
        const uint16_t wType = bVerifie ? pclColonne->wGetKLType() : 0;
        if (!tables_rangs::bTypeTexte(wType) && clValeur.nGetTypeCode() != wType) {
            // The conversion is tried on a copy and only its status counts, 100 or more meaning
            // refusal. The value stored afterwards is the original one, with its own type; the
            // column receives it unconverted.
            CAny clConverti = clValeur;
            if (clConverti.__nCastTo(wType, nullptr, 0) >= 100) {
                RaiseError(&gstMyModuleInfo1, tables_rangs::OBJERR_PARAMETRE_INUTILISABLE, nPremier + i);
                return false;
            }
        }
        tabValeurs[i] = clValeur;
    }
    // Reading errors go to the local clLecture and merely end the values; this test catches what
    // was put in the module's error while the slots were being filled.
    if (CXError* pcl = pclGetError(); pcl && pcl->bEstErreur()) return false;
    // i carries on from where the reading stopped. With 4 columns and 2 values given, the loop
    // above breaks at i = 2, and columns 2 and 3 receive their defaults here.
    for (; i < nNombre; ++i)
        if (CColonneDeTable* pclColonne = pclTable->pclGetColonneSure(i)) pclColonne->vSetDefaultValue(&tabValeurs[i]);
    return true;
}

// ---------------------------------------------------------------------------
// Rows from a text

int CComposanteOBJ::TableAjoute(CFenCommunQT* pclObjet, const wchar_t* pszTexte) {
    // Returns 1 when the text was added and 0 on failure, with the error already raised. The new
    // row's number is not reported, unlike TableAjouteLigne. A null text is passed on as an empty
    // one.
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 0;
    try {
        pclTable->xnTableAjoute_55(pszTexte ? pszTexte : L"", tl::kFLAGS_AJOUTE);
        return 1;
    } catch (const std::bad_alloc&) {
        _LeveErreurMemoireTable(pclTable);
    } catch (CXError& e) {
        RaiseError(&e);
    }
    return 0;
}

int CComposanteOBJ::TableInsere(CFenCommunQT* pclObjet, const wchar_t* pszTexte, int nLigne) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 0;
    try {
        // The insertion position has its own conversion, distinct from the one used for existing
        // rows in TableModifie and TableSupprime. It stays inside the try so that an error thrown
        // by it would be raised like one from the insertion.
        const int64_t nIndice = tl::nIndiceInsertion(pclTable, nLigne);
        pclTable->xnTableInsere_55(pszTexte ? pszTexte : L"", nIndice, tl::kFLAGS_INSERE);
        return 1;
    } catch (const std::bad_alloc&) {
        _LeveErreurMemoireTable(pclTable);
    } catch (CXError& e) {
        RaiseError(&e);
    }
    return 0;
}

// Serves two kinds of target: a column attached to a table changes a single cell, while a table
// changes the whole row from the text. A column without a table falls through to the second path
// and its checks.
void CComposanteOBJ::TableModifie(IObjetAPCode* piObjet, const wchar_t* pszTexte, int nLigne) {
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piObjet);
    // A column: its cell in the row.
    CColonneDeTable* pclColonne = pclObjet ? pclObjet->pclCastToColonneDeTable() : nullptr;
    if (pclColonne && pclColonne->pclGetTable()) {
        CChampTable* pclTable = pclColonne->pclGetTable();
        const int nCol = pclTable->nGetNumColFromPCColonne(pclColonne);
        long nIndice = -1;
        // An unknown column or a row that cannot be converted ends the call before any cell object
        // is created.
        if (nCol < 0 || !_bGet_C_ValFromKLIndiceListe(pclTable, nLigne, &nIndice)) return;
        try {
            // The cell is a temporary handle on one row and column, created here and given up
            // through nRelease. The inner catch releases it before rethrowing, so the outer
            // handlers still see the original exception. If the allocation itself fails there is
            // nothing to release.
            auto* pclCellule = new CCelluleTable(pclTable, nIndice, nCol);
            CAny clValeur;
            SetCAnyTexte(&clValeur, pszTexte ? pszTexte : L"");
            try {
                pclCellule->xSet_PropValeur(clValeur, nullptr);
            } catch (...) {
                pclCellule->nRelease();
                throw;
            }
            pclCellule->nRelease();
        } catch (const std::bad_alloc&) {
            _LeveErreurMemoireTable(pclTable);
        } catch (CXError& e) {
            RaiseError(&e);
        }
        // The column case ends here even after an error, otherwise the same object would also go
        // through the table checks below and raise a second one.
        return;
    }
    CChamp* pclChamp = nullptr;
    CChampTable* pclTable = nullptr;
    if (_bObjetOKPourListeXXX(piObjet, &pclChamp) && pclChamp && tl::bEstTypeTable(pclChamp->dwGetId()))
        pclTable = pclChamp->vpclCastToChampTable();
    // The earlier tests leave pclTable null without deciding the message, so an unusable object, a
    // wrong type and a failed cast are all reported here.
    if (!pclTable) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_rangs::pszNomTR(pclObjet));
        return;
    }
    long nIndice = -1;
    if (!_bGet_C_ValFromKLIndiceListe(pclTable, nLigne, &nIndice)) return;
    try {
        pclTable->xnTableModifie_55(pszTexte ? pszTexte : L"", nIndice, 1);
    } catch (const std::bad_alloc&) {
        _LeveErreurMemoireTable(pclTable);
    } catch (CXError& e) {
        RaiseError(&e);
    }
}

// ---------------------------------------------------------------------------
// Deleting

void CComposanteOBJ::TableSupprime(CFenCommunQT* pclObjet, int nLigne, int nOption) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    // Deleting the current row when nothing is selected is a silent no-op. The test comes before
    // the index conversion, which would otherwise be asked for a row that does not exist.
    if (nLigne == tl::kLIGNE_COURANTE && pclTable->nGetNbSelection() == 0) return;
    long nIndice = -1;
    if (!_bGet_C_ValFromKLIndiceListe(pclTable, nLigne, &nIndice)) {
        // Under the non-fatal error mode the failure goes on as a warning.
        CXError* pclErreur = pclGetError();
        // Bit 0 of the error mode selects the non-fatal behaviour. Only the level changes: the
        // error stays in place and the row is still not deleted.
        if (pclErreur && pclErreur->bEstErreur() && gpclExe && (gpclExe->nGetModeGestionErreur() & 1))
            pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
        return;
    }
    try {
        // The current row stands for the whole selection when several rows are selected: with 3
        // selected, all 3 go, and nOption plays no part. An explicit row number deletes that row
        // alone, whatever the selection.
        if (nLigne == tl::kLIGNE_COURANTE && pclTable->nGetNbSelection() > 1) {
            pclTable->TableSupprimeAllSelected();
            return;
        }
        // This deletion reports by return value and error object as well as by exception. A false
        // result without an error is a refusal that stays silent.
        CXErrorModule clErreur;
        const int nOptionTable = nOption == tl::kOPTION_ANIMATION ? tl::kSUPPRIME_ANIMATION : 0;
        if (!pclTable->vbTableSupprime(nIndice, nOptionTable, &clErreur) && clErreur.bEstErreur())
            RaiseError(&clErreur);
    } catch (const std::bad_alloc&) {
        _LeveErreurMemoireTable(pclTable);
    } catch (CXError& e) {
        RaiseError(&e);
    }
}

void CComposanteOBJ::TableSupprimeAvecAnimation(CFenCommunQT* pclObjet, int nLigne) {
    TableSupprime(pclObjet, nLigne, tl::kOPTION_ANIMATION);
}

// ---------------------------------------------------------------------------
// Rows from one value per column

int CComposanteOBJ::_nTableAjouteLigneEx(CFenCommunQT* pclObjet, unsigned nFlags) {
    // Three outcomes are told apart: -1 when the object or its values are refused, 0 when the
    // addition fails or yields no row, and otherwise the language's number of the new row.
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return -1;
    try {
        // The array is built inside the try because its allocation may fail too. Its size fixes
        // how many arguments are read, and its order is that of the columns.
        CTableauAnyLocal tabValeurs(pclTable->nGetNbColonneEtAttribut());
        // Values start at parameter 2, the table being parameter 1. The insertion and modification
        // forms start at 3 because the row number comes in between.
        if (!_bFillTabAnyFromParams(pclTable, 2, tabValeurs)) return -1;
        const int64_t nIndice = pclTable->xnTableAjoute(tabValeurs, nFlags);
        // An index of -1 is no exception, so control leaves the try normally and reaches the
        // data-access test below, which decides whether the missing row deserves an error.
        if (nIndice != -1) return tl::nNumeroLangage(nIndice, 0);
    } catch (const std::bad_alloc&) {
        _LeveErreurMemoireTable(pclTable);
        return 0;
    } catch (CXError& e) {
        RaiseError(&e);
        return 0;
    }
    // A data-bound table whose browse has not started yet.
    if (pclTable->eGetModeAccesDonnees() != TAD_MEMOIRE && !pclTable->rclGetAccesDirect().bEstInit())
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_AJOUT_SANS_PARCOURS, tables_rangs::pszNomTR(pclTable));
    return 0;
}

void CComposanteOBJ::_TableInsereLigneEx(CFenCommunQT* pclObjet, int nLigne, unsigned nFlags) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    try {
        CTableauAnyLocal tabValeurs(pclTable->nGetNbColonneEtAttribut());
        // The values are complete before the insertion is attempted, so a refused parameter leaves
        // the table as it was.
        if (!_bFillTabAnyFromParams(pclTable, 3, tabValeurs)) return;
        pclTable->vxnTableInsere(tabValeurs, tl::nIndiceInsertion(pclTable, nLigne), nFlags);
    } catch (const std::bad_alloc&) {
        _LeveErreurMemoireTable(pclTable);
    } catch (CXError& e) {
        RaiseError(&e);
    }
}

void CComposanteOBJ::_TableModifieLigneEx(CFenCommunQT* pclObjet, int nLigne) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    long nIndice = -1;
    // The row is checked before the arguments are read; an invalid row therefore ends the call
    // before any conversion error can be raised for the values.
    if (!_bGet_C_ValFromKLIndiceListe(pclTable, nLigne, &nIndice)) return;
    try {
        CTableauAnyLocal tabValeurs(pclTable->nGetNbColonneEtAttribut());
        // Omitted values are replaced by the columns' defaults before the row is modified, so
        // leaving out an argument does not mean keeping the cell's present content.
        if (!_bFillTabAnyFromParams(pclTable, 3, tabValeurs)) return;
        pclTable->xnTableModifie(tabValeurs, nIndice, 1);
    } catch (const std::bad_alloc&) {
        _LeveErreurMemoireTable(pclTable);
    } catch (CXError& e) {
        RaiseError(&e);
    }
}

int CComposanteOBJ::TableAjouteLigne(CFenCommunQT* pclObjet) {
    // The animated and plain forms run the same code and differ only in the flags given to the
    // table; checks, results and errors are identical.
    return _nTableAjouteLigneEx(pclObjet, tl::kFLAGS_AJOUTE);
}

int CComposanteOBJ::TableAjouteLigneAvecAnimation(CFenCommunQT* pclObjet) {
    return _nTableAjouteLigneEx(pclObjet, tl::kFLAGS_AJOUTE_ANIMATION);
}

void CComposanteOBJ::TableInsereLigne(CFenCommunQT* pclObjet, int nLigne) {
    _TableInsereLigneEx(pclObjet, nLigne, tl::kFLAGS_INSERE);
}

void CComposanteOBJ::TableInsereLigneAvecAnimation(CFenCommunQT* pclObjet, int nLigne) {
    _TableInsereLigneEx(pclObjet, nLigne, tl::kFLAGS_INSERE_ANIMATION);
}

void CComposanteOBJ::TableModifieLigne(CFenCommunQT* pclObjet, int nLigne) { _TableModifieLigneEx(pclObjet, nLigne); }

// ---------------------------------------------------------------------------
// Columns of a rotated table (a column of the screen is a row of the table)

bool CComposanteOBJ::_bTableRotation(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return false;
    // Being a table is checked first so that the wrong-object error takes precedence over the
    // missing-rotation one. Either way a false result means the error has been raised.
    if (pclTable->vbModeRotation90()) return true;
    RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_ROTATION, tables_rangs::pszNomTR(pclTable));
    return false;
}

int CComposanteOBJ::TableAjouteColonne(CFenCommunQT* pclObjet) {
    // Returns -1 as _nTableAjouteLigneEx does for a refused object. The table check runs again
    // inside that method, harmlessly, since it has just passed.
    if (!_bTableRotation(pclObjet)) return -1;
    return _nTableAjouteLigneEx(pclObjet, tl::kFLAGS_AJOUTE);
}

void CComposanteOBJ::TableInsereColonne(CFenCommunQT* pclObjet, int nPosition) {
    if (!_bTableRotation(pclObjet)) return;
    _TableInsereLigneEx(pclObjet, nPosition, tl::kFLAGS_INSERE);
}

void CComposanteOBJ::TableModifieColonne(CFenCommunQT* pclObjet, int nPosition) {
    _TableModifieLigneEx(pclObjet, nPosition);
}

// ---------------------------------------------------------------------------
// Saving, the filling indicator, edits in progress

namespace tables_rangs {
// Accepts three exact type ids and tolerates null. It is wider than pclTableOuErreur below, which
// leaves out kZR; the choice between the two decides which controls a function serves.
bool bTypeTableEnregistre(CFenCommunQT* pcl) {
    if (!pcl) return false;
    const int n = pcl->nGetIDObjet();
    return n == static_cast<int>(tl::kTABLE) || n == static_cast<int>(tl::kTABLE_HIERARCHIQUE) ||
           n == static_cast<int>(tl::kZR);
}
}  // namespace tables_rangs

// The second syntax hands the frame slot of its object argument (the slot
// holds the object's pointer; the first syntax passes no slot): a table
// filled from objects writes its current row back into that object.
void CComposanteOBJ::TableEnregistre(CFenCommunQT* pclObjet, void* pSlotObjet) {
    IObjetBase* piObjet = pSlotObjet ? *static_cast<IObjetBase* const*>(pSlotObjet) : nullptr;
    CChampTable* pclTable = tables_rangs::bTypeTableEnregistre(pclObjet) ? pclObjet->vpclCastToTable() : nullptr;
    if (!pclTable) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_rangs::pszNomTR(pclObjet));
        return;
    }
    // A table held in memory has no data file to save to, so it is refused with an error, before
    // the position is looked at.
    if (pclTable->eGetModeAccesDonnees() == TAD_MEMOIRE) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_TABLE_SANS_FICHIER, tables_rangs::pszNomTR(pclTable));
        return;
    }
    // Position -1 means there is no current row: nothing to save, and no error.
    if (pclTable->nGetValeurPosition() == -1) return;
    try {
        pclTable->_xTableEnregistre(1, piObjet);
    } catch (const std::bad_alloc&) {
        _LeveErreurMemoireTable(pclTable);
    } catch (CXError& e) {
        RaiseError(&e);
    }
}

// Switches the filling indicator on, and TableFinRemplissage switches it off. No count is kept
// here: each call sets the state outright, so nested pairs are not tracked at this level.
void CComposanteOBJ::TableDebutRemplissage(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = tables_rangs::bTypeTableEnregistre(pclObjet) ? pclObjet->vpclCastToTable() : nullptr;
    if (!pclTable) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_rangs::pszNomTR(pclObjet));
        return;
    }
    pclTable->SetAvancementVisibleKL(true);
}

void CComposanteOBJ::TableFinRemplissage(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = tables_rangs::bTypeTableEnregistre(pclObjet) ? pclObjet->vpclCastToTable() : nullptr;
    if (!pclTable) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_rangs::pszNomTR(pclObjet));
        return;
    }
    pclTable->SetAvancementVisibleKL(false);
}

namespace tables_rangs {
// The table (type 9) or hierarchical table (35) the object is; null with
// 10010 (its name) raised otherwise.
CChampTable* pclTableOuErreur(CComposanteOBJ* pclModule, CObjetAPCodeOBJ* pcl) {
    // A null object gets type 0, which matches neither id, so the cast is never evaluated on null
    // and the error carries an empty name.
    const int n = pcl ? pcl->nGetIDObjet() : 0;
    CChampTable* pclTable = (n == static_cast<int>(tl::kTABLE) || n == static_cast<int>(tl::kTABLE_HIERARCHIQUE))
                                ? pcl->vpclCastToChampTable()
                                : nullptr;
    if (!pclTable) pclModule->RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, pszNomTR(pcl));
    return pclTable;
}
}  // namespace tables_rangs

// TableFin: asks the filter code or browse procedure that the table runs on
// its direct access to stop (the end of its filling); without an argument,
// of the table whose code calls.
void CComposanteOBJ::TableFin() {
    // The object whose code is running may be absent or not be a table; the helper then raises the
    // error and nothing is stopped.
    if (CChampTable* pclTable = tables_rangs::pclTableOuErreur(this, OBJ_pclGetObjetCodeEnCours()))
        pclTable->rclGetAccesDirect().TableFin();
}

void CComposanteOBJ::TableFin(CFenCommunQT* pclObjet) {
    if (CChampTable* pclTable = tables_rangs::pclTableOuErreur(this, pclObjet))
        pclTable->rclGetAccesDirect().TableFin();
}

int CComposanteOBJ::TableSaisieEnCours(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = tables_rangs::pclTableOuErreur(this, pclObjet);
    if (!pclTable) return 0;
    // The conditional applies to the whole disjunction: a table in search mode answers 1 even when
    // no cell is being edited.
    return pclTable->vbEnSaisie() || pclTable->bModeRecherche() ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Building a table from a data file

void CComposanteOBJ::FichierVersTable(CFenCommunQT* pclObjet, const wchar_t* pszFichier, int nOptions) {
    // Building the table's structure is distinct from FichierVersTableMemoire, which fills an
    // existing in-memory control. A null file name is passed as an empty one and the options go
    // through as a bit pattern.
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    try {
        pclTable->xConstruitTableFichier(pszFichier ? pszFichier : L"", static_cast<uint32_t>(nOptions));
    } catch (const std::bad_alloc&) {
        _LeveErreurMemoireTable(pclTable);
    } catch (CXError& e) {
        RaiseError(&e);
    }
}

// ---------------------------------------------------------------------------
// Filling in memory from a data file, a view or an SQL query

bool CComposanteOBJ::_bFichierVersTableMemoire(CChamp* pclChamp, const wchar_t* pszSource, int nPremier,
                                               CXError* pclErreur, unsigned nOptions) {
    // Common fill for tables and lists. Errors are written to pclErreur, never raised here, so
    // each caller chooses what to do; with a null pclErreur only the false result remains. A null
    // control gets id 0 and takes the type error.
    const uint32_t nId = pclChamp ? pclChamp->dwGetId() : 0;
    CChampListe* pclListe = nId == tl::kTABLE || nId == tl::kLISTE ? pclChamp->vpclCastToListe() : nullptr;
    if (!pclListe) {
        if (pclErreur)
            pclErreur->SetUserError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_rangs::pszNomTR(pclChamp));
        return false;
    }
    // Only a control filled in memory may be loaded this way; one bound to a data source is
    // refused before its content is touched.
    if (pclListe->eGetModeAccesDonnees() != TAD_MEMOIRE) {
        const CTString sType = pclChamp->clGetNomType();
        if (pclErreur)
            pclErreur->SetUserError(&gstMyModuleInfo1, tl::OBJERR_LISTE_FICHIER, tables_rangs::pszNomTR(pclChamp),
                                    sType.pszGet() ? sType.pszGet() : L"");
        return false;
    }
    // A negative nPremier is replaced by 1 while 0 goes through unchanged: -5 gives 1, 0 gives 0,
    // 20 gives 20.
    try {
        // The control's own database context (its window's).
        pclListe->xFichierVersTableMem(pszSource, nPremier < 0 ? 1 : nPremier, nOptions, nullptr);
        return true;
    } catch (const std::bad_alloc&) {
        // A list box is not a table, so the cast may give null; it is then counted as one column
        // in the size estimate.
        CChampTable* pclTable = pclChamp->vpclCastToChampTable();
        const int n = pclTable ? pclTable->nGetNbColonneEtAttribut() : 1;
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo1, tl::OBJERR_MEMOIRE, n * tl::kOCTETS_PAR_COLONNE);
    } catch (CXError& e) {
        // The error is copied because the caught object ends with this handler, while the caller
        // reads its own after the return.
        if (pclErreur) pclErreur->Copy(&e);
    }
    return false;
}

void CComposanteOBJ::FichierVersTableMemoire(CFenCommunQT* pclObjet, const wchar_t* pszFichier) {
    CXErrorModule clErreur;
    // A false result is raised only if the error object was really filled, so an empty error is
    // not raised on the module.
    if (!_bFichierVersTableMemoire(pclObjet ? pclObjet->pclCastToChamp() : nullptr, pszFichier, 0, &clErreur, 0) &&
        clErreur.bEstErreur())
        RaiseError(&clErreur);
}

// Applies titles and widths by column position, each from its own text. A null text leaves that
// property alone, and a text with fewer pieces than columns leaves the remaining ones unchanged.
void CComposanteOBJ::_SetTitreEtLargeurSQLTable(CChampTable* pclTable, const wchar_t* pszTitres,
                                                const wchar_t* pszLargeurs) {
    const int nNombre = pclTable->nGetNbColonneEtAttribut();
    if (pszTitres) {
        const std::wstring s = pszTitres;
        size_t nDebut = 0;
        for (int i = 0; i < nNombre; ++i) {
            // Titles are split on tabs, so they may contain spaces, and an empty piece gives an
            // empty title: "A", tab, tab, "C" sets columns 0, 1 and 2 to "A", "" and "C".
            const size_t nFin = s.find(L'\t', nDebut);
            if (CColonneDeTable* pcl = pclTable->pclGetColonneSure(i))
                pcl->SetTitre(
                    s.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut).c_str());
            if (nFin == std::wstring::npos) break;
            nDebut = nFin + 1;
        }
        // The titles are invalidated once after the loop, not for each column.
        pclTable->InvalidateTitreColonne(-1);
    }
    if (pszLargeurs) {
        const std::wstring s = pszLargeurs;
        size_t nDebut = 0;
        for (int i = 0; i < nNombre && nDebut <= s.size(); ++i) {
            // Each single space separates two widths, so doubled spaces make an empty piece. "10
            // 20" with two spaces gives column 0 a width of 10, column 1 a width of 0 and column 2
            // a width of 20.
            const size_t nFin = s.find(L' ', nDebut);
            const std::wstring sPiece =
                s.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
            const long n = std::wcstol(sPiece.c_str(), nullptr, 10);
            // A long can be wider than an int, so the value is bounded before the cast. The limit
            // of a quarter of the int range also leaves headroom for the unit conversion that
            // follows.
            const int nLargeur = static_cast<int>(std::clamp<long>(n, INT_MIN / 4, INT_MAX / 4));
            if (CColonneDeTable* pcl = pclTable->pclGetColonneSure(i))
                pcl->SetLargeurColAPIEtMaj(pclTable->nConvertCODEKLVersAPI(nLargeur, 0), 0);
            if (nFin == std::wstring::npos) break;
            nDebut = nFin + 1;
        }
    }
}

// Runs a query into a control and returns 1 on success, 0 on failure with the error raised if
// there is one. nNombre becomes the nPremier of the fill, so a negative count is treated as 1.
int CComposanteOBJ::SQLTable(const wchar_t* pszRequete, IObjetAPCode* piObjet, int nNombre, const wchar_t* pszTitres,
                             const wchar_t* pszLargeurs) {
    CChamp* pclChamp = nullptr;
    if (!_bObjetOKPourListeXXX(piObjet, &pclChamp) || !pclChamp) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_LISTE,
                   tables_rangs::pszNomTR(appel_fonction::pclObjetDeInterface(piObjet)));
        return 0;
    }
    const uint32_t nId = pclChamp->dwGetId();
    CChamp* pclCible = nullptr;
    // A combo is not filled directly: its associated list is the target, and that list must in
    // turn pass the type check of _bFichierVersTableMemoire.
    if (nId == tl::kTABLE || nId == tl::kLISTE)
        pclCible = pclChamp;
    else if (nId == tl::kCOMBO || nId == tl::kCOMBO_70)
        pclCible = _pclGetListeAssociee(pclChamp);
    if (!pclCible) {
        // A looper or a hierarchical table has no fill path here.
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_rangs::pszNomTR(pclChamp));
        return 0;
    }
    // Titles and widths apply only when the target is a table; for a list they are ignored. They
    // are set before the query runs, so they remain in place if it fails.
    if (CChampTable* pclTable = pclCible->vpclCastToChampTable())
        _SetTitreEtLargeurSQLTable(pclTable, pszTitres, pszLargeurs);
    CXErrorModule clErreur;
    if (_bFichierVersTableMemoire(pclCible, pszRequete, nNombre, &clErreur, 3)) return 1;
    if (clErreur.bEstErreur()) RaiseError(&clErreur);
    return 0;
}

int CComposanteOBJ::SQLTable(const wchar_t* pszRequete, IObjetAPCode* piObjet, const wchar_t* pszTitres,
                             const wchar_t* pszLargeurs) {
    // A count of 0 reaches the fill as it is, since only negative values are replaced.
    return SQLTable(pszRequete, piObjet, 0, pszTitres, pszLargeurs);
}

// This form adds a background reading to the fill and accepts the plain table type only: no list,
// combo or hierarchical table. nDelai serves twice, as nPremier of the first fill and as an
// argument of the background reading.
int CComposanteOBJ::SQLTable(int nDelai, const wchar_t* pszRequete, CFenCommunQT* pclObjet, const wchar_t* pszTitres,
                             const wchar_t* pszLargeurs) {
    CChampTable* pclTable =
        pclObjet && pclObjet->nGetIDObjet() == static_cast<int>(tl::kTABLE) ? pclObjet->vpclCastToTable() : nullptr;
    if (!pclTable) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_rangs::pszNomTR(pclObjet));
        return 0;
    }
    _SetTitreEtLargeurSQLTable(pclTable, pszTitres, pszLargeurs);
    CXErrorModule clErreur;
    if (!_bFichierVersTableMemoire(pclTable, pszRequete, nDelai, &clErreur, 3)) {
        if (clErreur.bEstErreur()) RaiseError(&clErreur);
        return 0;
    }
    // The background reading starts only after the first fill has succeeded, with the same query.
    // If it cannot start the result is 0, although the rows already loaded are not removed here.
    if (!pclTable->bLanceLectureEnTacheDeFond(pszRequete, nDelai, &clErreur)) {
        if (clErreur.bEstErreur()) RaiseError(&clErreur);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The search entry of a column's title

void CComposanteOBJ::TableSaisieLoupe(IObjetAPCode* piColonne, int nMode, const wchar_t* pszTexte) {
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piColonne);
    CColonneDeTable* pclColonne = pclObjet ? pclObjet->pclCastToColonneDeTable() : nullptr;
    CChampTable* pclTable = pclColonne ? pclColonne->pclGetTable() : nullptr;
    // A null object, an object that is not a column and a column without a table are all refused
    // here, so pclColonne is known to be valid further down.
    if (!pclTable) {
        // The type name is held in a local so that the pointer taken from it stays valid during
        // the RaiseError call.
        const CTString sType = pclObjet ? pclObjet->clGetNomType() : CTString();
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_COLONNE, tables_rangs::pszNomTR(pclObjet),
                   sType.pszGet() ? sType.pszGet() : L"");
        return;
    }
    // A mode of -1 asks for the column's own mode, which may itself be -1. That is why the value
    // is tested again below: if the column has none either, the plain search entry opens.
    if (nMode == -1) nMode = pclColonne->nGetModeLoupeColonne();
    const int nCol = pclTable->nGetNumColFromPCColonne(pclColonne);
    if (nMode == -1) {
        pclTable->ActiveModeRecherche(nCol, 0, pszTexte);
        return;
    }
    // The filter or search of that mode, the text as its initial content.
    pclTable->ActiveModeFiltreOuRechercheKL(nCol, nMode, pszTexte);
}
