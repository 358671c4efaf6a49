// The language's functions of tables and loopers over breaks (collapsing
// and expanding), the record number, the position, deleting every row or
// the selected ones, searching, the user filters, the sorted and filtered
// columns, the selection by row, column and cell, the columns' indices and
// moves, the counts, and a looper break's index.
#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <new>
#include <string>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/fonctions/TablesLangage.h"
#include "gui/listes/ChampListe.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/table/FiltreTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

// Turns calls of the language into operations on a CChampTable. A function first resolves the
// object it receives, through _bEstChampTable, __pclChampEstTableZR or a test of its own, then
// converts numbers counted from 1 into indices counted from 0, and hands the work to the table.
// The rows, selections and filters live in the table; nothing is kept here between calls. A
// refused argument mostly ends in RaiseError and a neutral result such as -1, 0 or an empty text.
// Searches in a table meet in _nTableCherche, and both forms of the column move meet in
// _TableDeplaceColonne.
extern const _stMyModuleInfo gstMyModuleInfo1;

namespace tl = tables_langage;

namespace tables_module {

// Gives error messages a text in all cases: a null object or a null name becomes an empty string.
// The pointer comes straight from the object, so it must not be kept beyond the object's life.
const wchar_t* pszNomTM(CObjetAPCodeOBJ* pcl) {
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}

// The language numbers of the functions that name themselves in 10404.
constexpr int kFONCTION_TABLE_OCCURRENCE = 107;
constexpr int kFONCTION_TABLE_SUPPRIME_TOUT = 108;
constexpr int kFONCTION_TABLE_NUM_ENR = 279;
constexpr int kFONCTION_TABLE_POSITION = 281;
constexpr int kFONCTION_TABLE_SUPPRIME_SELECT = 343;

// The search flags by the low bits of a search mode.
unsigned nFlagsRecherche(unsigned nMode) {
    // The low four bits are an index into this table, not a set of independent flags: mode 1 gives
    // 8193 and mode 4 gives 65536. Values 5 to 15 have no entry and take the same flags as mode 1.
    static const unsigned s_tab[] = {0, 8193, 16385, 32769, 65536};
    const unsigned n = nMode & 0xF;
    return n < 5 ? s_tab[n] : 8193;
}
// This bit lies just above the four that nFlagsRecherche reads, so it can be added to a mode
// without changing its flags: 0x14 searches every visible column with the flags of mode 4.
constexpr unsigned kRECHERCHE_TOUTES_COLONNES = 0x10;

// A row number of the language for the table's own operations: -1 the
// current row, another number lowered by 1.
int64_t nLigneInterne(CChampTable* pclTable, int nLigne) {
    // Row 5 becomes index 4. The number is widened before the subtraction, so the lowest int does
    // not overflow. Row 0 becomes -1 and is passed on as such, since no bound is checked here.
    return nLigne == tl::kLIGNE_COURANTE ? static_cast<int64_t>(pclTable->nGetValeurPosition())
                                         : static_cast<int64_t>(nLigne) - 1;
}

}  // namespace tables_module

// ---------------------------------------------------------------------------
// Shared checks

CChampTable* CComposanteOBJ::__pclChampEstTableZR(CFenCommunQT* pclObjet, int nFonction) {
    // Both tests are needed: the object must cast to a table, and its type identifier must also be
    // one that bEstTypeTable accepts. A null object skips the cast and goes on to the error.
    CChampTable* pcl = pclObjet ? pclObjet->vpclCastToTable() : nullptr;
    if (pcl && tl::bEstTypeTable(static_cast<uint32_t>(pclObjet->nGetIDObjet()))) return pcl;
    // The sign of nFonction only chooses the message. Zero or more raises the error that also
    // gives the object's type; a negative number raises the shorter one with the name alone.
    if (nFonction >= 0) {
        // The type name is held in a local because the pointer handed to RaiseError points into it
        // and must stay valid during that call.
        const CTString sType = pclObjet ? pclObjet->clGetNomType() : CTString();
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_TABLE_ZR, tables_module::pszNomTM(pclObjet),
                   sType.pszGet() ? sType.pszGet() : L"");
    } else {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_module::pszNomTM(pclObjet));
    }
    return nullptr;
}

// Finds a column's creation index by name, and raises the error itself when there is none. Callers
// therefore just test for a negative result and leave, without raising a second error.
int CComposanteOBJ::__nGetColonneDansTable(CChampTable* pclTable, const wchar_t* pszNom) {
    const int n = pclTable->nGetNumColFromName(pszNom ? pszNom : L"");
    if (n >= 0) return n;
    RaiseError(&gstMyModuleInfo1, tl::OBJERR_COLONNE_INCONNUE, pszNom ? pszNom : L"",
               tables_module::pszNomTM(pclTable));
    return -1;
}

// ---------------------------------------------------------------------------
// Collapsing and expanding

void CComposanteOBJ::TableEnrouleTout(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = nullptr;
    if (_bEstChampTable(pclObjet, 0, &pclTable)) pclTable->vEnrouleTout();
}

void CComposanteOBJ::TableDerouleTout(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = nullptr;
    if (_bEstChampTable(pclObjet, 0, &pclTable)) pclTable->vDerouleTout();
}

// The break designated by a break object: its index in the table, or -1.
static int nIndiceRuptureTM(CChampTable* pclTable, IObjetAPCode* piRupture) {
    // An interface that leads to no object gives -1, the same result callers handle for a break
    // the table does not know.
    CObjetAPCodeOBJ* pcl = appel_fonction::pclObjetDeInterface(piRupture);
    return pcl ? pclTable->nGetIndiceRuptureFromPtr(pcl) : -1;
}

// Serves both directions: bEnroule non-zero collapses, zero expands. Without a break object the
// whole row is treated; with one, just that break at the given row.
void CComposanteOBJ::__TableEnrouleDeroule(CFenCommunQT* pclObjet, int nLigne, IObjetAPCode* piRupture, int bEnroule) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    const int64_t n = tables_module::nLigneInterne(pclTable, nLigne);
    if (piRupture) {
        // The break is resolved before the table is touched, so an unknown break raises an error
        // and leaves the display as it was. It must not fall through to the calls below, which
        // would act on the whole row.
        const int nRupture = nIndiceRuptureTM(pclTable, piRupture);
        if (nRupture < 0) {
            CObjetAPCodeOBJ* pcl = appel_fonction::pclObjetDeInterface(piRupture);
            RaiseError(&gstMyModuleInfo1, tl::OBJERR_RUPTURE_INCONNUE, tables_module::pszNomTM(pcl),
                       tables_module::pszNomTM(pclTable));
            return;
        }
        pclTable->EnrouleDerouleSurUneRupture(n, nRupture, bEnroule != 0, 0);
        return;
    }
    if (bEnroule)
        pclTable->vEnroule(n);
    else
        pclTable->vDeroule(n);
}

// Reverses the present state and returns what the table answers, or -1 when the table or the break
// is refused.
int CComposanteOBJ::__nTableToogleEnrouleDeroule(CFenCommunQT* pclObjet, int nLigne, IObjetAPCode* piRupture) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return -1;
    const int64_t n = tables_module::nLigneInterne(pclTable, nLigne);
    // Stays at -1 when no break is given, and that value is passed to the table as it is.
    int nRupture = -1;
    if (piRupture) {
        nRupture = nIndiceRuptureTM(pclTable, piRupture);
        if (nRupture < 0) {
            CObjetAPCodeOBJ* pcl = appel_fonction::pclObjetDeInterface(piRupture);
            RaiseError(&gstMyModuleInfo1, tl::OBJERR_ENROULE_RUPTURE, tables_module::pszNomTM(pcl),
                       tables_module::pszNomTM(pclTable));
            return -1;
        }
    } else if (!pclTable->vbAvecRupture() && !pclTable->vbSupportEnrouleDerouleSansRupture()) {
        // Reached without a break object, when the table has no breaks and does not support
        // collapsing without them. There is no break to name, hence the empty first text.
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_ENROULE_RUPTURE, L"", tables_module::pszNomTM(pclTable));
        return -1;
    }
    return pclTable->vnToggleEnrouleDeroule(n, nRupture, 0, nullptr);
}

// ---------------------------------------------------------------------------
// Record number, position, counts

int64_t CComposanteOBJ::TableNumEnr(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = __pclChampEstTableZR(pclObjet, tables_module::kFONCTION_TABLE_NUM_ENR);
    if (!pclTable) return 0;
    // A negative position means there is no current row, so 0 is returned without asking the table
    // for a record number.
    const long n = pclTable->nGetValeurPosition();
    return n < 0 ? 0 : pclTable->oGetNumEnr(n);
}

int CComposanteOBJ::TablePosition(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = __pclChampEstTableZR(pclObjet, tables_module::kFONCTION_TABLE_POSITION);
    if (!pclTable) return 0;
    // Reads the first visible row, not the current one, and counts it from 1: index 0 is returned
    // as 1.
    return static_cast<int>(pclTable->nGetPosPremierVisible()) + 1;
}

void CComposanteOBJ::TablePosition(CFenCommunQT* pclObjet, int nLigne) {
    CChampTable* pclTable = __pclChampEstTableZR(pclObjet, tables_module::kFONCTION_TABLE_POSITION);
    if (!pclTable) return;
    // An empty table has no row to go to, so the call ends without an error. This also guarantees
    // that nNombre - 1 below is at least 0.
    const int64_t nNombre = pclTable->nTableOccurrence();
    if (nNombre <= 0) return;
    // Zero and negative rows lead to the first row. The subtraction is done in 64 bits, so the
    // lowest int does not wrap to a large positive number.
    int64_t n = std::max<int64_t>(static_cast<int64_t>(nLigne) - 1, 0);
    // Only a table held in memory is limited to its last row: with 10 rows, asking for row 50
    // gives index 9. In the other access modes index 49 is passed on, and the table deals with it.
    if (pclTable->eGetModeAccesDonnees() == TAD_MEMOIRE && n >= nNombre) n = nNombre - 1;
    pclTable->ListePosition(static_cast<long>(std::min<int64_t>(n, LONG_MAX)));
}

// The mode word chooses what the row number means. "Premier" is the same as the form without a
// mode, while "Visible" hands the position to TablePositionVisible.
void CComposanteOBJ::TablePosition(CFenCommunQT* pclObjet, int nLigne, const wchar_t* pszMode) {
    const std::wstring sMode = pszMode ? pszMode : L"";
    // Compares without regard to case, so "PREMIER" matches. The sizes must be compared first,
    // because std::equal reads as many characters from sMode as s holds.
    auto bEgal = [&](const wchar_t* psz) {
        const std::wstring s = psz;
        return s.size() == sMode.size() && std::equal(s.begin(), s.end(), sMode.begin(),
                                                      [](wchar_t a, wchar_t b) { return towlower(a) == towlower(b); });
    };
    if (bEgal(L"Premier")) return TablePosition(pclObjet, nLigne);
    if (!bEgal(L"Visible")) {
        // The error takes a number, so the refused word is converted: "12" is reported as 12, and
        // a word that does not start with digits as 0.
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PARAMETRE, static_cast<int>(wcstol(sMode.c_str(), nullptr, 10)));
        return;
    }
    CChampTable* pclTable = __pclChampEstTableZR(pclObjet, tables_module::kFONCTION_TABLE_POSITION);
    // Unlike the form without a mode, neither end is limited here: row 1 gives 0 and row 0 gives
    // -1, and the table receives the value unchanged.
    if (pclTable) pclTable->TablePositionVisible(static_cast<int64_t>(nLigne) - 1);
}

int CComposanteOBJ::TableOccurrence(CFenCommunQT* pclObjet) { return TableOccurrence(pclObjet, 1); }

int CComposanteOBJ::TableOccurrence(CFenCommunQT* pclObjet, int nType) {
    CChampTable* pclTable = __pclChampEstTableZR(pclObjet, tables_module::kFONCTION_TABLE_OCCURRENCE);
    if (!pclTable) return 0;
    switch (nType) {
        case 1:
            // Must come before the count is read, so that nTableOccurrence is asked after this
            // calculation has been completed.
            pclTable->FiniCalculOccurrence(-1);
            // The 64-bit count is capped rather than cut: 3,000,000,000 rows are returned as
            // 2147483647, where a plain cast could give a negative number.
            return static_cast<int>(std::min<int64_t>(pclTable->nTableOccurrence(), INT_MAX));
        case 2: return pclTable->nGetNbColonneEtAttribut();
        case 3: return static_cast<int>(pclTable->nGetNbMaxLigneAffichable());
        case 4: return static_cast<int>(pclTable->nGetNbVisibleMemePartiel());
        // An unknown type gives -1 without raising an error, which tells it apart from the 0
        // returned for a refused table.
        default: return -1;
    }
}

// ---------------------------------------------------------------------------
// Deleting

void CComposanteOBJ::TableSupprimeSelect(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = __pclChampEstTableZR(pclObjet, tables_module::kFONCTION_TABLE_SUPPRIME_SELECT);
    // With nothing selected the call ends quietly and the deletion is not started.
    if (!pclTable || pclTable->nGetNbSelection() == 0) return;
    try {
        // Exceptions are turned into language errors here: a lack of memory goes to the table's
        // memory error, and a CXError is passed on with its own content. Other exception types go
        // through to the caller.
        pclTable->TableSupprimeAllSelected();
    } catch (const std::bad_alloc&) {
        _LeveErreurMemoireTable(pclTable);
    } catch (CXError& e) {
        RaiseError(&e);
    }
}

void CComposanteOBJ::TableSupprimeTout(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = __pclChampEstTableZR(pclObjet, tables_module::kFONCTION_TABLE_SUPPRIME_TOUT);
    // A table bound to a data file keeps its rows.
    if (!pclTable || pclTable->eGetModeAccesDonnees() != TAD_MEMOIRE) return;
    // Reached just for a table in memory. In the other access modes the call has already returned,
    // without an error.
    pclTable->ListeSupprimeTout();
}

// ---------------------------------------------------------------------------
// Searching

int CComposanteOBJ::_nTableCherche(CChampTable* pclTable, const CColonneDeTable* pclColonne, const CAny& clValeur,
                                   unsigned nMode, int nDebut) {
    // A start below 1 searches from the first row; a start of 4 gives index 3, so the row named is
    // itself searched.
    const int64_t nDepuis = nDebut < 1 ? 0 : static_cast<int64_t>(nDebut) - 1;
    const unsigned nFlags = tables_module::nFlagsRecherche(nMode);
    int64_t n;
    // pclColonne is used only when this bit is absent. ZoneRepeteeCherchePartout passes a null
    // column and relies on its modes 16, 17 and 20 all carrying the bit.
    if (nMode & tables_module::kRECHERCHE_TOUTES_COLONNES)
        n = pclTable->nRechercheLigneToutColEtAttVisible(clValeur, nFlags, nDepuis);
    else
        n = pclTable->vnRechercheLigne(clValeur, pclTable->nGetNumColFromPCColonne(pclColonne), nFlags, nDepuis);
    return tl::nNumeroLangage(n, -1);
}

// Searches a table column when the object is one attached to a table, otherwise the rows of a
// list. nType and nDebut have no effect on the list form.
int CComposanteOBJ::TableCherche(IObjetAPCode* piObjet, CAny* pclValeur, int nType, int nDebut) {
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piObjet);
    // Stands in for a missing value. It is declared before the reference below because the
    // reference may be bound to it and must not outlive it.
    CAny clVide;
    const CAny& clValeur = pclValeur ? *pclValeur : clVide;
    CColonneDeTable* pclColonne = pclObjet ? pclObjet->pclCastToColonneDeTable() : nullptr;
    if (pclColonne && pclColonne->pclGetTable()) {
        unsigned nMode;
        // Converts the language's type into a search mode. Type -1 acts as type 1 here, whereas in
        // ZoneRepeteeCherchePartout it acts as type 2.
        switch (nType) {
            case 0: nMode = 0; break;
            case 1:
            case -1: nMode = 1; break;
            case 2: nMode = 4; break;
            default: RaiseError(&gstMyModuleInfo1, tl::OBJERR_PARAMETRE, nType); return -1;
        }
        return _nTableCherche(pclColonne->pclGetTable(), pclColonne, clValeur, nMode, nDebut);
    }
    CChamp* pclChamp = nullptr;
    if (!_bObjetOKPourListeXXX(piObjet, &pclChamp) || !pclChamp || !pclChamp->vpclCastToListe()) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_LISTE, tables_module::pszNomTM(pclObjet));
        return -1;
    }
    // The error state is reset once the object has been accepted, just before the search, so an
    // error raised above is not erased.
    RAZError();
    const long n = pclChamp->vpclCastToListe()->nGetNumLigneFromValeur(clValeur, nullptr);
    return n < 0 ? -1 : static_cast<int>(n) + 1;
}

int CComposanteOBJ::ZoneRepeteeCherchePartout(CFenCommunQT* pclObjet, CAny* pclValeur, int nType, int nDebut) {
    // Only an object whose type is kZR is accepted; the other table types end in the error below,
    // even though they may cast to a table.
    CChampTable* pclTable =
        pclObjet && pclObjet->nGetIDObjet() == static_cast<int>(tl::kZR) ? pclObjet->vpclCastToTable() : nullptr;
    if (!pclTable) {
        const CTString sType = pclObjet ? pclObjet->clGetNomType() : CTString();
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_ZR, tables_module::pszNomTM(pclObjet),
                   sType.pszGet() ? sType.pszGet() : L"");
        return -1;
    }
    // Tested before nType, so a looper in direct access gets this error even when the type is
    // wrong as well.
    if (pclTable->eGetModeAccesDonnees() == TAD_ACCES_DIRECT) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_ACCES_DIRECT, tables_module::pszNomTM(pclTable));
        return -1;
    }
    unsigned nMode;
    // The modes are those of TableCherche plus 16, the bit for all columns: 17 is 16 + 1 and 20 is
    // 16 + 4. They select flags 0, 8193 and 65536 in turn.
    switch (nType) {
        case 0: nMode = 16; break;
        case 1: nMode = 17; break;
        case 2:
        case -1: nMode = 20; break;
        default: RaiseError(&gstMyModuleInfo1, tl::OBJERR_PARAMETRE, nType); return -1;
    }
    CAny clVide;
    return _nTableCherche(pclTable, nullptr, pclValeur ? *pclValeur : clVide, nMode, nDebut);
}

// ---------------------------------------------------------------------------
// Filters, sorted and filtered columns

void CComposanteOBJ::TableActiveFiltre(IObjetAPCode* piObjet, int nType, CAny* pclValeur) {
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piObjet);
    // Handled apart from the next check because there is no object to ask for a type name; "?"
    // takes its place in the message.
    if (!pclObjet) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_COLONNE, L"", L"?");
        return;
    }
    CColonneDeTable* pclColonne = pclObjet->pclCastToColonneDeTable();
    if (!pclColonne || !pclColonne->pclGetTable()) {
        const CTString sType = pclObjet->clGetNomType();
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_COLONNE, tables_module::pszNomTM(pclObjet),
                   sType.pszGet() ? sType.pszGet() : L"");
        return;
    }
    // The type is checked before the table is called, so a refused type leaves the filters already
    // set unchanged.
    if (!CFiltreTable::sbTypeFiltreValide(nType)) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PARAMETRE, nType);
        return;
    }
    CAny clVide;
    CChampTable* pclTable = pclColonne->pclGetTable();
    // The table identifies the column by its index, which is looked up from the column object at
    // each call.
    pclTable->ActiveFiltreUtilisateur(pclTable->nGetNumColFromPCColonne(pclColonne), nType,
                                      pclValeur ? *pclValeur : clVide);
}

void CComposanteOBJ::TableDesactiveFiltre(IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piObjet);
    // Zero stands for a null object. The type tests below rely on none of the accepted types being
    // zero.
    const int nId = pclObjet ? pclObjet->nGetIDObjet() : 0;
    CColonneDeTable* pclColonne = pclObjet ? pclObjet->pclCastToColonneDeTable() : nullptr;
    if (pclColonne && pclColonne->pclGetTable() &&
        (nId == static_cast<int>(tl::kATTRIBUT_ZR) || nId == static_cast<int>(tl::kCOLONNE) ||
         nId == static_cast<int>(tl::kCOLONNE_HIERARCHIQUE))) {
        CChampTable* pclTable = pclColonne->pclGetTable();
        // A column removes its own filter only, while a table object, handled further down,
        // removes the filters of all its columns.
        pclTable->DesactiveFiltreUtilisateur(pclTable->nGetNumColFromPCColonne(pclColonne));
        return;
    }
    CChamp* pclChamp = pclObjet ? pclObjet->pclCastToChamp() : nullptr;
    // Accepts the two table types but not kZR: a looper given as a whole ends in the error, while
    // one of its attributes is accepted above.
    CChampTable* pclTable =
        pclChamp && (nId == static_cast<int>(tl::kTABLE) || nId == static_cast<int>(tl::kTABLE_HIERARCHIQUE))
            ? pclChamp->vpclCastToChampTable()
            : nullptr;
    if (pclTable) {
        pclTable->DesactiveTousFiltreUtilisateur();
        return;
    }
    const CTString sType = pclObjet ? pclObjet->clGetNomType() : CTString();
    RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_COLONNE, tables_module::pszNomTM(pclObjet),
               sType.pszGet() ? sType.pszGet() : L"?");
}

CXYString<wchar_t> CComposanteOBJ::TableColonneFiltree(CFenCommunQT* pclObjet) {
    const int nId = pclObjet ? pclObjet->nGetIDObjet() : 0;
    // pclObjet is dereferenced without a further test because a null object gave 0, which must
    // differ from both table types. Loopers are refused here.
    CChampTable* pclTable = nId == static_cast<int>(tl::kTABLE) || nId == static_cast<int>(tl::kTABLE_HIERARCHIQUE)
                                ? pclObjet->vpclCastToTable()
                                : nullptr;
    if (!pclTable) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_module::pszNomTM(pclObjet));
        return CXYString<wchar_t>(L"");
    }
    CTString s;
    pclTable->GetDescriptionFiltreEnCours(&s);
    // A description with no text becomes an empty string, the same result as after an error.
    return CXYString<wchar_t>(s.pszGet() ? s.pszGet() : L"");
}

CXYString<wchar_t> CComposanteOBJ::TableColonnesTriees(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return CXYString<wchar_t>(L"");
    CTString s;
    pclTable->GetListeColonneTriee(&s);
    return CXYString<wchar_t>(s.pszGet() ? s.pszGet() : L"");
}

// ---------------------------------------------------------------------------
// Selection

void CComposanteOBJ::TableSelectPlus(CFenCommunQT* pclObjet, int nLigne) {
    // Cast ahead of the table test because the list form below needs it; for a table it is not
    // used.
    CChamp* pclChamp = pclObjet ? pclObjet->pclCastToChamp() : nullptr;
    CChampTable* pclTable = pclObjet && tl::bEstTypeTable(static_cast<uint32_t>(pclObjet->nGetIDObjet()))
                                ? pclObjet->vpclCastToTable()
                                : nullptr;
    if (!pclTable) {
        // A list or a combo box takes the list's form under bit 1 of the
        // application's error mode.
        if (pclChamp && _bChampOKPourListeXXX(pclChamp) && gpclExe && (gpclExe->nGetModeGestionErreur() & 2)) {
            _ListeSelectPlus(pclChamp, nLigne);
            return;
        }
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_module::pszNomTM(pclObjet));
        return;
    }
    // Goes through the same _ListeSelectPlus as a list. The row number is passed as the language
    // gave it, so it must not be lowered by 1 here.
    _ListeSelectPlus(pclTable, nLigne);
}

void CComposanteOBJ::TableSelectPlus(CFenCommunQT* pclObjet) {
    CChampTable* pclTable = nullptr;
    if (_bEstChampTable(pclObjet, 0, &pclTable)) pclTable->ListeSelectionneTout(0);
}

void CComposanteOBJ::TableSelectMoins(CFenCommunQT* pclObjet, int nLigne) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    _ListeSelectMoins(pclTable, nLigne);
}

void CComposanteOBJ::TableSelectMoins(CFenCommunQT* pclObjet) {
    const int nId = pclObjet ? pclObjet->nGetIDObjet() : 0;
    CChampTable* pclTable = nId == static_cast<int>(tl::kTABLE) || nId == static_cast<int>(tl::kTABLE_HIERARCHIQUE)
                                ? pclObjet->vpclCastToTable()
                                : nullptr;
    if (!pclTable) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_module::pszNomTM(pclObjet));
        return;
    }
    // Columns, cells and rows are deselected by three separate calls. Leaving one out would keep
    // that kind of selection after a call meant to clear everything.
    pclTable->vColonneDeselectionneTout();
    pclTable->vCelluleDeselectionneTout();
    pclTable->ListeDeselectionneTout();
}

// Returns the element at a given rank of a selection: type 0 a row, type 1 a column, types 10 and
// 11 the row and the column of a selected cell. A rank outside the selection gives -1 without an
// error.
int CComposanteOBJ::TableSelect(CFenCommunQT* pclObjet, int nRang, int nType) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return -1;
    // The rank from 1, kept in 64 bits so that the lowest integer does not wrap.
    const int64_t i = static_cast<int64_t>(nRang) - 1;
    switch (nType) {
        case 0: {
            if (i < 0 || i >= pclTable->nGetNbSelection()) return -1;
            return tl::nNumeroLangage(pclTable->nListeSelectNL(static_cast<long>(i)), -1);
        }
        case 1: {
            if (i < 0 || i >= pclTable->nGetColonneSelectOccurrence()) return -1;
            return tl::nNumeroLangage(pclTable->nGetColonneSelectFromIndice(static_cast<int>(i)), -1);
        }
        case 10:
        case 11: {
            // The sign of i is tested before the conversion to size_t, which would turn -1 into a
            // huge number. When selection by cell is not active, the cells are not consulted.
            if (!pclTable->bSelectionParCelluleActive() || i < 0 ||
                static_cast<size_t>(i) >= pclTable->nGetNbCelluleSelection())
                return -1;
            int64_t nL = -1;
            int32_t nC = -1;
            if (!pclTable->bGetCelluleSelectFromIndice(static_cast<size_t>(i), &nL, &nC)) return -1;
            return tl::nNumeroLangage(nType == 10 ? nL : static_cast<int64_t>(nC), -1);
        }
        default: RaiseError(&gstMyModuleInfo1, tl::OBJERR_PARAMETRE, nType); return -1;
    }
}

int CComposanteOBJ::TableSelectOccurrence(CFenCommunQT* pclObjet, int nType) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 0;
    switch (nType) {
        case 0: return static_cast<int>(pclTable->nGetNbSelection());
        case 1: return pclTable->nGetColonneSelectOccurrence();
        case 2:
            // Type 2 counts the cells whose row and column TableSelect returns under types 10 and
            // 11. Ranks for those types run from 1 to this count.
            return pclTable->bSelectionParCelluleActive() ? static_cast<int>(pclTable->nGetNbCelluleSelection()) : 0;
        default: RaiseError(&gstMyModuleInfo1, tl::OBJERR_PARAMETRE, nType); return 0;
    }
}

void CComposanteOBJ::TableSelectVersFichier(CFenCommunQT* pclObjet, int nRang) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    // A table in memory is refused first, with an error giving its name and type; the rank is
    // examined only for the other access modes.
    if (pclTable->eGetModeAccesDonnees() == TAD_MEMOIRE) {
        const CTString sType = pclTable->clGetNomType();
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_LISTE_FICHIER, tables_module::pszNomTM(pclTable),
                   sType.pszGet() ? sType.pszGet() : L"");
        return;
    }
    const long nNombre = pclTable->nGetNbSelection();
    // With no selection nNombre is 0, so every rank is refused. With 3 rows selected, ranks 1 to 3
    // are accepted and become 0 to 2 below.
    if (nRang < 1 || nRang > nNombre) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_SELECTION_FICHIER, nRang, static_cast<int>(nNombre));
        return;
    }
    pclTable->ListeSelectRetourPosition(nRang - 1);
}

// ---------------------------------------------------------------------------
// Columns

int CComposanteOBJ::TableIndiceColonne(CFenCommunQT* pclObjet, const wchar_t* pszColonne, int bCreation) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return 0;
    const int nCol = __nGetColonneDansTable(pclTable, pszColonne);
    if (nCol < 0) return 0;
    if (bCreation) return nCol + 1;
    const int nNombre = pclTable->nGetNbColonneEtAttribut();
    // Looks for the display place that holds the column. If the column created third is shown
    // first, nCol is 2 and place 0 gives 2, so the result is 1, where bCreation would give 3.
    for (int nPos = 0; nPos < nNombre; ++nPos)
        if (pclTable->nGetNumColCreationFromNumAff(nPos) == nCol) return nPos + 1;
    return 0;
}

void CComposanteOBJ::_TableDeplaceColonne(CChampTable* pclTable, int nCol, int nPosition) {
    const int nNombre = pclTable->nGetNbColonneEtAttribut();
    // Past this line there is at least one column, so the upper bound given to std::clamp is not
    // below the lower one, as it requires.
    if (nCol < 0 || nCol >= nNombre || nNombre <= 0) return;
    // Positions outside the table go to the nearest end: with 4 columns, position 9 becomes index
    // 3 and position 0 becomes index 0.
    const int nCible = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(nPosition) - 1, 0, nNombre - 1));
    // The table moves the column to the display place of the column it is
    // given.
    const int nColCible = pclTable->nGetNumColCreationFromNumAff(nCible);
    // The column is already at that place, or the place has no column; the table is not called in
    // either case.
    if (nColCible == nCol || nColCible < 0) return;
    // The target comes first and the moved column second, both as creation indices. Swapping them
    // would move the other column.
    pclTable->bTableDeplaceColonne(nColCible, nCol);
}

void CComposanteOBJ::TableDeplaceColonne(CFenCommunQT* pclObjet, const wchar_t* pszColonne, int nPosition) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    const int nCol = __nGetColonneDansTable(pclTable, pszColonne);
    if (nCol >= 0) _TableDeplaceColonne(pclTable, nCol, nPosition);
}

void CComposanteOBJ::TableDeplaceColonne(CFenCommunQT* pclObjet, IObjetAPCode* piColonne, int nPosition) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    CObjetAPCodeOBJ* pcl = appel_fonction::pclObjetDeInterface(piColonne);
    CColonneDeTable* pclColonne = pcl ? pcl->pclCastToColonneDeTable() : nullptr;
    const int nCol = pclColonne ? pclTable->nGetNumColFromPCColonne(pclColonne) : -1;
    // Covers an object that is null, one that is not a column, and a column this table gives no
    // index for. All raise the same error, and nothing is moved.
    if (nCol < 0) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_COLONNE_INCONNUE, tables_module::pszNomTM(pcl),
                   tables_module::pszNomTM(pclTable));
        return;
    }
    _TableDeplaceColonne(pclTable, nCol, nPosition);
}

// ---------------------------------------------------------------------------
// A looper break's index

int CComposanteOBJ::ZoneRepeteeIndiceRupture(IObjetAPCode* piRupture, int nLigne) {
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piRupture);
    CRuptureZR* pclPartie = pclObjet ? pclObjet->vpclCastToRuptureZR() : nullptr;
    CChampTable* pclTable = pclPartie ? pclPartie->pclGetTable() : nullptr;
    // The object must be a break, attached to a table, and that table must be a looper. One test
    // is enough because each failed cast leaves pclTable null.
    if (!pclTable || pclTable->nGetIDObjet() != static_cast<int>(tl::kZR)) {
        const CTString sType = pclObjet ? pclObjet->clGetNomType() : CTString();
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_RUPTURE, tables_module::pszNomTM(pclObjet),
                   sType.pszGet() ? sType.pszGet() : L"");
        return 0;
    }
    long nIndice = -1;
    // Converts the language's row into an index in nIndice, which is used only if this succeeds.
    // Failure returns 0, the value also passed below as the second argument of nNumeroLangage.
    if (!_bGet_C_ValFromKLIndiceListe(pclTable, nLigne, &nIndice)) return 0;
    return tl::nNumeroLangage(pclTable->nIndiceRuptureVisible(pclPartie, nIndice, 0), 0);
}

void CComposanteOBJ::TableEchangeLigne(CFenCommunQT* pclObjet, int nLigne1, int nLigne2) {
    CChampTable* pclTable = nullptr;
    if (!_bEstChampTable(pclObjet, 0, &pclTable)) return;
    // Hierarchical tables are refused before any row is touched. The object can be read directly
    // because _bEstChampTable has accepted it.
    if (pclObjet->nGetIDObjet() == static_cast<int>(tl::kTABLE_HIERARCHIQUE)) {
        RaiseError(&gstMyModuleInfo1, tl::OBJERR_PAS_UNE_TABLE, tables_module::pszNomTM(pclTable));
        return;
    }
    // The two row numbers are passed as received, without lowering them by 1. The last argument
    // has just its top bit set, hence the unsigned literal and the cast to int.
    _nDeplaceElement(pclTable, nLigne1, nLigne2, nullptr, static_cast<int>(0x80000000u));
}
