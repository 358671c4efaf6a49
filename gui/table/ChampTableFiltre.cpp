// The table's user filters: filters set on columns by the user (the
// magnifier input in filter mode, the column's context menu) or by program,
// the rows that fail them hidden while every row is kept for when the
// filters go, rows added, changed or deleted while filtered, and what the
// other facets ask of the filters.
//
// While a filter applies the table keeps every row, in the unfiltered
// order, in its saved rows; the list's row array holds the rows that pass.
// A shown row's data stays the list's (every list operation frees and
// replaces it as usual), a hidden row's data belongs to the saved rows.
// Before the saved rows are used they follow the list's rows
// (_SynchroniseSelectionSiFiltre): a shown row's record is copied over its
// saved entry, an entry whose row the list no longer holds is dropped and a
// row the saved rows do not know is appended. So no saved entry is ever
// read through a pointer the list has freed, whatever changed the rows.
#include <QtCore/QString>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/TientChamp.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleListe.h"
#include "gui/table/ChampTable.h"
#include "gui/table/FiltreTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace filtre_user {

// Texts of the module's resources.
constexpr unsigned RES_EGAL_A = 5567;           // the equal-to option, "%s" the value
constexpr unsigned RES_SOUS_MENU_COCHE = 5535;  // the check box column's submenu
constexpr unsigned RES_COCHE = 7670;
constexpr unsigned RES_NON_COCHE = 7669;
constexpr int IMG_FILTRE = 6826;
// The machine's Ouvre, a function of this module called through it.
constexpr int COMPOSANTE_OBJ = 1;
constexpr int FONCTION_OUVRE = 1;
constexpr int TYPE_ELEMENT_FENETRE = 2;
constexpr int32_t REQUETE_ORDINAIRE = 4;
constexpr const wchar_t* FEN_ENTRE2BORNES_EN = L"KORVANFAA_BETWEEN2BOUNDS";
constexpr const wchar_t* FEN_ENTRE2BORNES_FR = L"KORVANFAA_ENTRE2BORNES";
// Time allowed for gathering menu values in _GetNPremiereValeurUnique. It is tested there for sort
// 1, the one used while the menu is being built, so a long table cannot hold the menu back
// indefinitely.
constexpr int DUREE_MAX_VALEURS_MS = 2000;

// A text that cannot be loaded comes back emptied, and callers go on with it: sFormate, given an
// empty format, returns the value alone.
CTString sRessource(unsigned n) {
    CTString s;
    if (!DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), n, &s, 0)) s.Vide();
    return s;
}

// The null test is required: building a std::wstring from a null pointer is undefined behaviour. A
// null text and an empty one become the same empty string here.
std::wstring sDe(const CTString& s) { return s.pszGet() ? std::wstring(s.pszGet()) : std::wstring(); }

// The format's first "%s" replaced by the value (the value appended when
// the format has none).
std::wstring sFormate(const std::wstring& sFormat, const std::wstring& sValeur) {
    // With the format "is %s." and the value "12", n is 3 and the result is "is " + "12" + ".".
    // The value is not scanned again, so a "%s" inside it stays as typed, which a printf-style
    // call would not guarantee.
    const size_t n = sFormat.find(L"%s");
    if (n == std::wstring::npos) return sFormat.empty() ? sValeur : sFormat + L" " + sValeur;
    return sFormat.substr(0, n) + sValeur + sFormat.substr(n + 2);
}

// Whether the machine can give the window (an element request by name,
// then by the alternative name).
bool bFenetreDisponible(IVM* piVM, const wchar_t* pszNom) {
    if (!piVM || !pszNom) return false;
    CKVBuffer clBloc;
    wchar_t szPhysique[258] = {};
    STVMDataRequeteFichier st;
    st.pszElement = pszNom;
    st.nTypeElement = TYPE_ELEMENT_FENETRE;
    st.nDrapeauxRequete = REQUETE_ORDINAIRE;
    st.pclSortie = &clBloc;
    st.pContexte = piVM;
    st.pszNomPhysique = szPhysique;
    // A null return is taken as success, on both requests. The second request starts from a fresh
    // structure so that pszElement, filled for the first one, does not accompany the alternative
    // name.
    if (!piVM->pclChargeElement(&st)) return true;
    STVMDataRequeteFichier stAlt;
    stAlt.pszNomAlternatif = pszNom;
    stAlt.nTypeElement = TYPE_ELEMENT_FENETRE;
    stAlt.nDrapeauxRequete = REQUETE_ORDINAIRE;
    stAlt.pclSortie = &clBloc;
    stAlt.pContexte = piVM;
    stAlt.pszNomPhysique = szPhysique;
    return piVM->pclChargeElement(&stAlt) == nullptr;
}

bool bContientSautDeLigne(const std::wstring& s) {
    return s.find(L'\n') != std::wstring::npos || s.find(L'\r') != std::wstring::npos;
}

}  // namespace filtre_user

// ---------------------------------------------------------------------------
// The filters and the saved rows

struct CChampTable::STFiltresUser {
    CFiltreTable clFiltres;
    // Every row in unfiltered order while bRempli is set. An entry with bAffichee set is a copy of
    // a list record and must not be freed from here; an entry with bAffichee at 0 is the sole
    // holder of its cells and style.
    std::vector<STLigneSauve> tabSauve;
    // Tells whether the saved rows are in use, which the size of tabSauve cannot: a filtered table
    // that was emptied has no saved row, yet rows added later must still be followed.
    bool bRempli = false;

    // Frees the hidden rows' data and styles (the shown rows are the list's).
    void LibereMasquees() {
        // The record is blanked once freed, so no entry keeps a pointer to released cells or
        // style. The callers that go on living clear the vector right afterwards.
        for (STLigneSauve& st : tabSauve) {
            if (st.bAffichee) continue;
            delete st.st.pclStyleLigne;
            s_LibereCellules(static_cast<STCellData*>(st.st.pData));
            st.st = STElemListe{};
        }
    }
    ~STFiltresUser() { LibereMasquees(); }
};

// The deletion is written here because STFiltresUser is defined in this file: the delete needs the
// complete type for the destructor to run and free the hidden rows.
void CChampTable::STLibereFiltresUser::operator()(STFiltresUser* pst) const { delete pst; }

// Optional hook called with the bounds dialogue fully built, just before exec() blocks. Null means
// no hook.
void (*CChampTable::s_pfnAvantDialogueEntre2Bornes)(QDialog*) = nullptr;

// Creates the filter state on first need. The queries test the pointer instead of calling this, so
// asking about filters does not allocate anything.
CChampTable::STFiltresUser& CChampTable::_rstFiltresUser() {
    if (!m_pstFiltresUser) m_pstFiltresUser.reset(new STFiltresUser);
    return *m_pstFiltresUser;
}

// Null means that no filter state was ever created; a non-null result can still hold no filter,
// after they were all removed for instance.
const CFiltreTable* CChampTable::pclGetFiltresUser() const {
    return m_pstFiltresUser ? &m_pstFiltresUser->clFiltres : nullptr;
}

bool CChampTable::bTableValeurSauveRemplie() const { return m_pstFiltresUser && m_pstFiltresUser->bRempli; }

int64_t CChampTable::nGetNbLigneSauve() const {
    return m_pstFiltresUser ? static_cast<int64_t>(m_pstFiltresUser->tabSauve.size()) : 0;
}

// The pointer goes into the vector itself, so it must not be kept across any call that adds, drops
// or synchronises saved rows.
const CChampTable::STLigneSauve* CChampTable::pstGetLigneSauve(int64_t n) const {
    if (!m_pstFiltresUser || n < 0 || n >= static_cast<int64_t>(m_pstFiltresUser->tabSauve.size())) return nullptr;
    return &m_pstFiltresUser->tabSauve[static_cast<size_t>(n)];
}

// Rows are matched by the address of their data, not by position, so sorting the shown rows does
// not disturb the saved order. With saved A (shown), B (hidden), C (shown) and a list now holding
// D, A, the result is A with its current record, B untouched, C dropped and D appended.
void CChampTable::_SynchroniseSelectionSiFiltre() {
    if (!bTableValeurSauveRemplie()) return;
    std::vector<STLigneSauve>& tabSauve = m_pstFiltresUser->tabSauve;
    std::unordered_map<const void*, size_t> mapAffichees;
    mapAffichees.reserve(m_tabElem.size() * 2 + 1);
    for (size_t i = 0; i < m_tabElem.size(); ++i)
        if (m_tabElem[i].pData) mapAffichees.emplace(m_tabElem[i].pData, i);
    // One mark per list row already matched. It makes a second saved entry naming the same data
    // drop out, and it leaves unmarked the rows to append at the end.
    std::vector<char> tabVue(m_tabElem.size(), 0);
    std::vector<STLigneSauve> tabNouveau;
    tabNouveau.reserve(tabSauve.size() + m_tabElem.size() / 8 + 1);
    for (STLigneSauve& st : tabSauve) {
        if (st.bAffichee) {
            // A shown row: its current record, or dropped when the list no
            // longer holds its data (deleted or replaced).
            const auto it = st.st.pData ? mapAffichees.find(st.st.pData) : mapAffichees.end();
            if (it == mapAffichees.end() || tabVue[it->second]) continue;
            tabVue[it->second] = 1;
            // The whole record is copied, not just the data pointer, because the flags and the
            // style of a shown row are changed in the list and the saved copy would otherwise
            // bring back old ones.
            st.st = m_tabElem[it->second];
        }
        tabNouveau.push_back(st);
    }
    // On a first filling the saved rows are empty, so this loop copies the entire list in its
    // order. Later it catches the rows added since, which go after all the others whatever their
    // place in the list.
    for (size_t i = 0; i < m_tabElem.size(); ++i)
        if (!tabVue[i]) tabNouveau.push_back(STLigneSauve{m_tabElem[i], 1});
    tabSauve.swap(tabNouveau);
}

void CChampTable::_RemplirTableValeurSauveSiFiltre() {
    STFiltresUser& st = _rstFiltresUser();
    if (st.clFiltres.bEstVide()) return;
    if (!st.bRempli) {
        st.tabSauve.clear();
        // Must be set before the synchronisation below, which returns at once while the saved rows
        // are not in use.
        st.bRempli = true;
    }
    // Filling is following: every shown row unknown to the saved rows joins
    // them, in the list's order.
    _SynchroniseSelectionSiFiltre();
}

void CChampTable::_VideTableValeurSauveSiFiltre() {
    if (!m_pstFiltresUser) return;
    // Freeing comes before clearing: the hidden rows have no other owner, and clearing the vector
    // first would lose their cells.
    m_pstFiltresUser->LibereMasquees();
    m_pstFiltresUser->tabSauve.clear();
    // Filters remaining keep the (empty) saved rows in use, so that the rows
    // added afterwards are followed.
    m_pstFiltresUser->bRempli = !m_pstFiltresUser->clFiltres.bEstVide();
}

// Unlike _VideTableValeurSauveSiFiltre, this takes the saved rows out of use even when filters
// remain. Those filters stay recorded, and the next _RemplirTableValeurSauveSiFiltre starts again
// from the list's rows.
void CChampTable::_DeleteTableValeurSauveSiFiltre() {
    if (!m_pstFiltresUser) return;
    m_pstFiltresUser->LibereMasquees();
    m_pstFiltresUser->tabSauve.clear();
    m_pstFiltresUser->bRempli = false;
}

void CChampTable::_InitTabValeurSelonFiltre() {
    // The saved rows must have just been synchronised, as _MAJContenuSelonFiltre does through
    // _RemplirTableValeurSauveSiFiltre: the loop reads the cells of shown entries too, and a stale
    // entry would point to data the list has freed.
    if (!bTableValeurSauveRemplie()) return;
    STFiltresUser& st = *m_pstFiltresUser;
    // One cache serves the whole pass, so whatever it holds for these filters is shared by all the
    // rows. The filters must not change during the loop.
    CFiltreTable::CCacheVerificationFiltre clCache(this, st.clFiltres);
    std::vector<STElemListe> tabAffichees;
    tabAffichees.reserve(st.tabSauve.size());
    for (STLigneSauve& stLigne : st.tabSauve) {
        if (!stLigne.st.pData) {
            // A row without data has nothing to test: it counts as hidden and leaves the list,
            // while its entry stays in the saved rows.
            stLigne.bAffichee = 0;
            continue;
        }
        stLigne.st.dwFlags &= ~0x3u;
        const auto* pData = static_cast<const STCellData*>(stLigne.st.pData);
        if (st.clFiltres.bVerifieFiltreCellData(pData, s_nGetNbCellules(pData), this, clCache)) {
            stLigne.bAffichee = 1;
            tabAffichees.push_back(stLigne.st);
        } else {
            // From here the saved rows own this row's cells and style, since its record is absent
            // from the array about to become the list's.
            stLigne.bAffichee = 0;
        }
    }
    // Every record the list held is in the saved rows: they are replaced
    // without being freed.
    m_tabElem.swap(tabAffichees);
    m_llNbLigne = static_cast<int64_t>(m_tabElem.size());
    // The selection is a list of row positions, which filtering has shifted. It is rebuilt from
    // the flag carried by each record: if rows 0 and 2 pass and 2 was selected, the selection
    // becomes position 1.
    m_tabSelection.clear();
    for (size_t i = 0; i < m_tabElem.size(); ++i)
        if (m_tabElem[i].dwFlags & STElemListe::SELECTIONNE) m_tabSelection.push_back(static_cast<int64_t>(i));
}

void CChampTable::_RestaureLignesSauvees() {
    if (!bTableValeurSauveRemplie()) return;
    // Needed before the saved records go back to the list: without it, rows deleted or replaced
    // while filtered would return with freed data, and rows added meanwhile would be lost at the
    // swap.
    _SynchroniseSelectionSiFiltre();
    std::vector<STElemListe> tab;
    tab.reserve(m_pstFiltresUser->tabSauve.size());
    for (STLigneSauve& st : m_pstFiltresUser->tabSauve) {
        st.bAffichee = 1;  // the list owns every row again
        tab.push_back(st.st);
    }
    m_tabElem.swap(tab);
    // Nothing is freed here: every record was handed to the list above, and the array swapped out
    // held copies of the same shown rows.
    m_pstFiltresUser->tabSauve.clear();
    m_pstFiltresUser->bRempli = false;
    m_llNbLigne = static_cast<int64_t>(m_tabElem.size());
    m_tabSelection.clear();
    for (size_t i = 0; i < m_tabElem.size(); ++i)
        if (m_tabElem[i].dwFlags & STElemListe::SELECTIONNE) m_tabSelection.push_back(static_cast<int64_t>(i));
}

// ---------------------------------------------------------------------------
// Columns changed while filtered

void CChampTable::_PourChaqueLigneEtLigneMasquee(const std::function<void(STElemListe&)>& fn) {
    // With no saved rows in use the list holds every row, so a plain pass is enough. In both cases
    // fn may replace a row's data but must not add, remove or move rows, as the list is being
    // iterated and positions are remembered.
    if (!bTableValeurSauveRemplie()) {
        for (STElemListe& st : m_tabElem) fn(st);
        return;
    }
    // A shown row's saved copy names the list's data, which fn may replace:
    // find each copy's list row first, then give it the new data.
    std::vector<STLigneSauve>& tabSauve = m_pstFiltresUser->tabSauve;
    std::unordered_map<const void*, size_t> mapAffichees;
    mapAffichees.reserve(m_tabElem.size() * 2 + 1);
    for (size_t i = 0; i < m_tabElem.size(); ++i)
        if (m_tabElem[i].pData) mapAffichees.emplace(m_tabElem[i].pData, i);
    // The list position of each shown saved entry, or -1. It has to be noted before fn runs:
    // afterwards the old data address may no longer be found in the list.
    std::vector<int64_t> tabLigne(tabSauve.size(), -1);
    for (size_t i = 0; i < tabSauve.size(); ++i) {
        if (!tabSauve[i].bAffichee || !tabSauve[i].st.pData) continue;
        const auto it = mapAffichees.find(tabSauve[i].st.pData);
        if (it != mapAffichees.end()) tabLigne[i] = static_cast<int64_t>(it->second);
    }
    for (STElemListe& st : m_tabElem) fn(st);
    for (size_t i = 0; i < tabSauve.size(); ++i) {
        STLigneSauve& st = tabSauve[i];
        // Hidden rows exist in the saved rows alone, so fn is applied to them here. Shown rows
        // were already handled in the list and receive the new data pointer without a second call,
        // which would apply the column change twice to the same cells.
        if (!st.bAffichee)
            fn(st.st);
        else if (tabLigne[i] >= 0)
            st.st.pData = m_tabElem[static_cast<size_t>(tabLigne[i])].pData;
    }
}

bool CChampTable::_bMajFiltresApresChangementColonne(int nIndice, bool bInsertion) {
    return m_pstFiltresUser && m_pstFiltresUser->clFiltres.bDecaleColonnes(nIndice, bInsertion);
}

void CChampTable::_EchangeFiltresColonnes(int nCol1, int nCol2) {
    if (m_pstFiltresUser) m_pstFiltresUser->clFiltres.EchangeColonnes(nCol1, nCol2);
}

// ---------------------------------------------------------------------------
// Rows changed while filtered

void CChampTable::_vFiltreUser_CopieLigneAffVersSauve(int64_t nLigne) {
    if (!bTableValeurSauveRemplie() || nLigne < 0 || nLigne >= static_cast<int64_t>(m_tabElem.size())) return;
    const STElemListe& st = m_tabElem[static_cast<size_t>(nLigne)];
    // A row already known is not added again: two entries for the same data would make the row
    // appear twice among the saved rows.
    if (_FiltreUser_nGetNumLigneSauveFromPData(st.pData) >= 0) return;
    // The row goes last in the saved order, even if it was inserted in the middle of the shown
    // rows, so that is where it comes back when the filters go, unless a sort is applied again.
    m_pstFiltresUser->tabSauve.push_back(STLigneSauve{st, 1});
}

// Linear search over all saved rows, hidden ones included. It answers -1 for null data, which
// could otherwise match any entry without data.
int64_t CChampTable::_FiltreUser_nGetNumLigneSauveFromPData(const void* pData) {
    if (!bTableValeurSauveRemplie() || !pData) return -1;
    const std::vector<STLigneSauve>& tab = m_pstFiltresUser->tabSauve;
    for (size_t i = 0; i < tab.size(); ++i)
        if (tab[i].st.pData == pData) return static_cast<int64_t>(i);
    return -1;
}

int64_t CChampTable::_FiltreUser_nGetNumLigneSauveFromAff(int64_t nLigne) {
    if (!bTableValeurSauveRemplie() || nLigne < 0 || nLigne >= static_cast<int64_t>(m_tabElem.size())) return -1;
    return _FiltreUser_nGetNumLigneSauveFromPData(m_tabElem[static_cast<size_t>(nLigne)].pData);
}

// To be called while the list still holds the row, since the entry is found through the row's data
// pointer. Once the row is deleted, nothing links the position to its entry any more.
void CChampTable::_FiltreUser_SupprimeLigneSauve(int64_t nLigne) {
    const int64_t n = _FiltreUser_nGetNumLigneSauveFromAff(nLigne);
    if (n < 0) return;
    // The row is the list's: it frees the data.
    m_pstFiltresUser->tabSauve.erase(m_pstFiltresUser->tabSauve.begin() + n);
}

// First half of a pair with _FiltreUser_OnApresModifLigneSauve. The saved index is taken before
// the change because the change may replace the row's data, by which the entry is found. The saved
// rows must not gain or lose entries in between.
int64_t CChampTable::_nFiltreUser_OnAvantModifLigneSauve(int64_t nLigne) {
    return _FiltreUser_nGetNumLigneSauveFromAff(nLigne);
}

// An index of -1 from the first half, for a row that had no entry or a table without saved rows,
// is accepted and does nothing.
void CChampTable::_FiltreUser_OnApresModifLigneSauve(int64_t nLigne, int64_t nSauve) {
    if (!bTableValeurSauveRemplie() || nSauve < 0 || nSauve >= nGetNbLigneSauve() || nLigne < 0 ||
        nLigne >= static_cast<int64_t>(m_tabElem.size()))
        return;
    STLigneSauve& st = m_pstFiltresUser->tabSauve[static_cast<size_t>(nSauve)];
    st.st = m_tabElem[static_cast<size_t>(nLigne)];
    st.bAffichee = 1;
}

// The test needs the row's data alone, not its position. Removing the filter refills the whole
// list, so a row index the caller held before the call may name another row after it.
void CChampTable::_SupprimeFiltreSiBesoinSurAjouteInsere(const void* pData) {
    if (!bTableValeurSauveRemplie() || !pData) return;
    const auto* p = static_cast<const STCellData*>(pData);
    const CFiltreTable& clFiltres = m_pstFiltresUser->clFiltres;
    CFiltreTable::CCacheVerificationFiltre clCache(this, clFiltres);
    if (clFiltres.bVerifieFiltreCellData(p, s_nGetNbCellules(p), this, clCache)) return;
    // A new row that fails the filters: the filter of the column whose menu
    // was opened last goes (nothing when none was).
    if (vnGetTypeFiltreUserCol(m_nColMenuCtx) != 0) _CMD_MenuAnnulerFiltre();
}

// ---------------------------------------------------------------------------
// Setting and removing

int CChampTable::vnGetTypeFiltreUserCol(int nCol) {
    if (!m_pstFiltresUser || !bIsValidNumCol(nCol)) return 0;
    int nType = 0;
    m_pstFiltresUser->clFiltres.GetInfoFiltre(nCol, &nType, nullptr);
    return nType;
}

// A null value asks for removal, and nType is then ignored. Removing a filter from a column that
// has none returns false before any refill, so the selection and scroll position are left alone.
// The result does not tell whether the refill itself succeeded.
bool CChampTable::_bPoseFiltreEtRemplit(int nCol, int nType, const CAny* pclValeur) {
    STFiltresUser& st = _rstFiltresUser();
    if (pclValeur) {
        st.clFiltres.SetFiltreSurCol(nCol, nType, *pclValeur);
    } else if (!st.clFiltres.bSupprimeFiltreSurCol(nCol)) {
        return false;
    }
    _MAJContenuSelonFiltre();
    if (bVivant()) InvalidateTitreColonne(nCol);
    return true;
}

void CChampTable::ActiveFiltreUtilisateur(int nCol, int nType, const CAny& clValeur) {
    if (!bIsValidNumCol(nCol)) return;
    // The bounds type is let through explicitly here, whereas the filter input and the menu's
    // input mode rely on sbTypeFiltreValide alone.
    if (!CFiltreTable::sbTypeFiltreValide(nType) && nType != CFiltreTable::FILTRE_ENTRE_BORNES) return;
    // Calls that can run program code may destroy the table. After each of them bMort() is asked,
    // and no member may be touched once it answers true.
    CTientChamp clGarde(this);
    // An edit in progress is ended before the rows change, since refilling moves or hides the row
    // being edited.
    if (vbEnSaisie()) {
        SortieDeSaisie(true);
        if (clGarde.bMort()) return;
    }
    _bPoseFiltreEtRemplit(nCol, nType, &clValeur);
    if (clGarde.bMort()) return;
    if (vbFiltrageUser()) _bExecuteCodeModiFiltre(nCol);
}

// Does not run the filter-change code, unlike ActiveFiltreUtilisateur; a caller that wants it run
// must do so itself, as _vGestionSaisieFiltrage does.
void CChampTable::DesactiveFiltreUtilisateur(int nCol) {
    if (!bIsValidNumCol(nCol) || !m_pstFiltresUser) return;
    _bPoseFiltreEtRemplit(nCol, 0, nullptr);
}

// Drops all the filters first and refills once, instead of once per column. With no filter left,
// the refill takes the path that restores the saved rows.
void CChampTable::DesactiveTousFiltreUtilisateur() {
    if (!m_pstFiltresUser) return;
    m_pstFiltresUser->clFiltres.SupprimeTout();
    _MAJContenuSelonFiltre();
    if (bVivant()) Invalidate(nullptr, 0);
}

bool CChampTable::_bExecuteCodeModiFiltre(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return false;
    CTientChamp clGarde(this);
    // The code sees no forced current row.
    m_bForceNumLigneCourante = 0;
    m_llForceNumLigneCourante = 0;
    _nExecuteCodeSaisie(pcl, EVE_MODIF_FILTRE, 0);
    // If the code destroyed the table, the row number must not be written back; false also covers
    // a column that does not exist.
    if (clGarde.bMort()) return false;
    m_llForceNumLigneCourante = -1;
    return true;
}

// ---------------------------------------------------------------------------
// Refilling

bool CChampTable::_MAJContenuSelonFiltre() {
    // The steps below run display and selection code, which may itself set a filter and come back
    // here. The inner call returns false without refilling; the filter it set is recorded all the
    // same.
    if (m_bInMAJContenuSelonFiltre) return false;
    CTientChamp clGarde(this);
    struct STGarde {
        CChampTable* p;
        CTientChamp& g;
        // Lowers the flag on every way out, the early returns included. A destroyed table is left
        // alone, since p would then point to freed memory.
        ~STGarde() {
            if (!g.bMort()) p->m_bInMAJContenuSelonFiltre = 0;
        }
    } stGarde{this, clGarde};
    m_bInMAJContenuSelonFiltre = 1;
    // 1. A directly browsed table: the database applies the filters.
    if (bAccesDirect()) {
        // The saved rows take no part here: the method returns without filling them, and the steps
        // on breaks, sorting and selection are skipped as well.
        RazParcourtFichier(33);
        return !clGarde.bMort();
    }
    // 2. Every row counted and displayed first; a display code that fails
    // changes nothing.
    if (eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE) FiniCalculOccurrence(-1);
    // A failure returns before any row is saved, hidden or restored. The filter set by the caller
    // stays recorded, so the next successful refill will apply it.
    if (!_bExecuteToutLesPCodesDAffichageDeLigne(0) || clGarde.bMort()) return false;
    // 3. The saved rows.
    STFiltresUser& st = _rstFiltresUser();
    const bool bFiltre = !st.clFiltres.bEstVide();
    bool bRestaure = false;
    if (!bFiltre) {
        // Read before restoring, because _RestaureLignesSauvees lowers bRempli. It stays false
        // when no filter was in force before, and the sort in step 6 is then not redone.
        bRestaure = st.bRempli;
        _RestaureLignesSauvees();
    } else {
        // The order matters: the first call brings the saved rows up to date with the list, the
        // second tests them and replaces the list's rows.
        _RemplirTableValeurSauveSiFiltre();
        _InitTabValeurSelonFiltre();
    }
    // 4. The breaks follow the rows.
    if (nGetNbRupture() > 0) _MajRupturesApresTri();
    // 5. Nothing selected, no focus, from the first row.
    for (STElemListe& stElem : m_tabElem) {
        // This runs after step 3 so that rows just restored are covered too: a row hidden while
        // selected may still carry the flag in its saved record. The flags change in the list
        // only; the saved copies get them at the next synchronisation.
        stElem.dwFlags &= ~STElemListe::SELECTIONNE;
        if (nGetNbRupture() > 0) stElem.dwFlags |= STElemListe::AFFICHAGE_A_EXECUTER;
    }
    m_tabSelection.clear();
    clGetCacheHauteur().SetInvalide();
    _vVideCacheTableCherche(CAUSE_CACHE_VIDE, -1);
    DonneFocusElement(-1, 0);
    SetPosPremierVisible(0);
    m_llNbLigne = static_cast<int64_t>(m_tabElem.size());
    vInvalideCacheNbLigneVisibleAvantPremier();
    UpdateListeOccurrence(1);
    // 6. All the rows back: the sort again, unless the breaks order them.
    if (bRestaure && nGetColTriee() >= 0) {
        // Restored rows come back in the saved order, not in the order of a sort made while
        // filtered, hence the sort. Breaks take precedence when they force their own sort, or when
        // the table does not sort within the break order; sorting by column would then scatter the
        // rows of a break.
        const bool bOrdreRupture = nGetNbRupture() > 0 && (_bAvecRuptureForceTri() || !vbTriDansOrdreRupture());
        if (!bOrdreRupture) _vRestaureTri(_vpSauveTri());
    }
    // 7. Totals and break values.
    m_pclTotaux->InvalideCalcul();
    if (nGetNbRupture() > 0) _MAJCalculAutoRuptureToutesLignes();
    // 8. The first row selected when the user may select.
    if (!bEstVide() && nGetNbSelection() == 0 && eActionUser() != 0 && !bIsGrayed()) {
        // Selecting may run program code, hence the test that follows. A false result at that
        // point means the table is gone, not that the refill failed.
        ListeSelectAndSetFocus_User(0);
        if (clGarde.bMort()) return false;
    }
    if (bVivant()) Invalidate(nullptr, 0);
    return true;
}

// ---------------------------------------------------------------------------
// Text forms and queries

bool CChampTable::bDeserialiseFiltre(const wchar_t* pszTexte, bool bRemplit) {
    STFiltresUser& st = _rstFiltresUser();
    const bool bOk = st.clFiltres.bDeserialiseStr(pszTexte, this);
    // The refill follows the filters as they stand after reading, whether or not the text was
    // accepted. With bRemplit false the shown rows still reflect the earlier filters until
    // somebody refills.
    if (bRemplit) _MAJContenuSelonFiltre();
    return bOk;
}

void CChampTable::GetDescriptionFiltreEnCours(CTString* psTexte) {
    if (!psTexte) return;
    // Emptied first, so a table without filter state gives an empty text rather than the caller's
    // previous content.
    psTexte->Vide();
    if (m_pstFiltresUser) m_pstFiltresUser->clFiltres.GetDescriptionPourKL(psTexte, this);
}

// Looks at the filters and not at the saved rows: a directly browsed table can be filtered without
// having any saved row.
bool CChampTable::vbFiltrageUser() { return m_pstFiltresUser && !m_pstFiltresUser->clFiltres.bEstVide(); }

bool CChampTable::vbFiltrageUserSurColonneCalculee() {
    if (!vbFiltrageUser()) return false;
    const CFiltreTable& cl = m_pstFiltresUser->clFiltres;
    for (int i = 0; i < cl.nGetNbFiltre(); ++i) {
        const CFiltreTable::STInfoFiltre* pst = cl.pstGetFiltre(i);
        CColonneDeTable* pcl = pst ? pclGetColonneSure(pst->nPremiereCol) : nullptr;
        if (!pcl) continue;
        // A column counts as calculated when it has no directly displayed item, null or empty. One
        // such column is enough for true. For each filter the first column is the one examined,
        // and a filter whose column no longer exists is skipped.
        const wchar_t* psz = pcl->pszGetRubriqueAffichageDirect();
        if (!psz || !*psz) return true;
    }
    return false;
}

int CChampTable::vnTestFiltreUser(const CAny* pclValeurs, int nNbValeur) {
    // 1 means the values pass. With no filter in force, or no values to test, nothing can reject
    // the row, so the answer is also 1.
    if (!vbFiltrageUser()) return 1;
    if (!pclValeurs || nNbValeur <= 0) return 1;
    const CFiltreTable& cl = m_pstFiltresUser->clFiltres;
    CFiltreTable::CCacheVerificationFiltre clCache(this, cl);
    return cl.bVerifieFiltre(pclValeurs, nNbValeur, this, clCache) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The filter input

void CChampTable::_vGestionSaisieFiltrage(const STPosLoupe& stPos, int, unsigned nFlags) {
    // The refill and the program code run from here can trigger the input handling again; the flag
    // stops that second entry. Outside search mode there is no input to read.
    if (m_bInGestionSaisieFiltrage || !bModeRecherche()) return;
    const int nCol = stPos.nColonne >= 0 ? stPos.nColonne : m_nColSaisieRecherche;
    if (!bIsValidNumCol(nCol)) return;
    CTientChamp clGarde(this);
    m_bInGestionSaisieFiltrage = 1;
    struct STFin {
        CChampTable* p;
        CTientChamp& g;
        ~STFin() {
            if (!g.bMort()) p->m_bInGestionSaisieFiltrage = 0;
        }
    } stFin{this, clGarde};
    const std::wstring sTexte(pszGetTexteRechercheLoupe());
    if ((nFlags & 1) && bAccesDirect() && sTexte.empty()) return;
    // An empty input normally removes the column's filter. When the input was opened from the
    // menu, empty is a value like another: "equal to" with nothing typed keeps the rows whose cell
    // is empty.
    if (sTexte.empty() && !m_bSaisieFiltreDepuisMenu) {
        DesactiveFiltreUtilisateur(nCol);
    } else {
        // The type comes from the mode in force, set by _ActiveModeFiltreUser or put back to the
        // column's default by _CMD_MenuAnnulerFiltre. An unknown mode leaves the filters as they
        // were.
        const int nType = m_nModeLoupeEffectif;
        if (!CFiltreTable::sbTypeFiltreValide(nType)) return;
        CAny clValeur;
        SetCAnyTexte(&clValeur, sTexte.c_str());
        _bPoseFiltreEtRemplit(nCol, nType, &clValeur);
    }
    if (clGarde.bMort()) return;
    // Runs after a removal as well as after a new filter, whereas ActiveFiltreUtilisateur runs it
    // only if some filter is in force.
    _bExecuteCodeModiFiltre(nCol);
}

void CChampTable::_ActiveModeFiltreUser(int nCol, int nType, const wchar_t* pszValeur) {
    if (!bIsValidNumCol(nCol) || !CFiltreTable::sbTypeFiltreValide(nType)) return;
    STPosLoupe stPos;
    stPos.nColonne = nCol;
    // Set before the input is opened, so that the mode is already right if opening it triggers a
    // filtering.
    m_nModeLoupeEffectif = nType;
    _ActiveModeRecherche(stPos, 0, 2);
    // Opening can fail or leave the input on another column; the text is then not written, as it
    // would filter the wrong column.
    if (!bModeRecherche() || m_nColSaisieRecherche != nCol || !pszValeur || !*pszValeur) return;
    SetTexteRechercheLoupe(pszValeur);
    if (CSaisie* pclSaisie = pclGetSaisieRecherche()) pclSaisie->SelectionneTout(1);
}

// ---------------------------------------------------------------------------
// The menus

void CChampTable::_CMD_MenuFiltre(int nType) {
    // The menu's column is copied once, because the calls below may run code that opens another
    // menu and changes the member.
    const int nCol = m_nColMenuCtx;
    if (!bIsValidNumCol(nCol) || !CFiltreTable::sbTypeFiltreValide(nType)) return;
    CTientChamp clGarde(this);
    // The former filter goes before the input opens, so the user types against all the rows that
    // the other columns' filters let through.
    DesactiveFiltreUtilisateur(nCol);
    if (clGarde.bMort()) return;
    // Makes an empty input count as a value in _vGestionSaisieFiltrage. It stays set until
    // _CMD_MenuAnnulerFiltre lowers it.
    m_bSaisieFiltreDepuisMenu = 1;
    _ActiveModeFiltreUser(nCol, nType, nullptr);
    if (clGarde.bMort()) return;
    // Equal and different filter at once on the (empty) input.
    if ((nType == CFiltreTable::FILTRE_EGAL || nType == CFiltreTable::FILTRE_DIFFERENT) && bModeRecherche())
        _vGestionSaisieFiltrage(m_stPosLoupe, 0, 0);
}

void CChampTable::_CMD_MenuAnnulerFiltre() {
    const int nCol = m_nColMenuCtx;
    if (!bIsValidNumCol(nCol)) return;
    CTientChamp clGarde(this);
    // The input is closed before the filter is removed: left open, it could set again the filter
    // being cancelled.
    if (bModeRecherche()) _DesactiveModeRecherche();
    // Noted before the refill, which takes the saved rows out of use when the last filter goes.
    // The final test needs the state from before.
    const bool bSauveAvant = bTableValeurSauveRemplie();
    if (m_pstFiltresUser) m_pstFiltresUser->clFiltres.bSupprimeFiltreSurCol(nCol);
    _MAJContenuSelonFiltre();
    if (clGarde.bMort()) return;
    if (bVivant()) InvalidateTitreColonne(nCol);
    m_bSaisieFiltreDepuisMenu = 0;
    m_nModeLoupeEffectif = _nGetModeLoupeDefaut(nCol);
    if (!bSauveAvant && bAccesDirect()) RazParcourtFichier(1);
}

// Collects up to nNombre distinct texts from the list's rows, so while a filter applies the values
// offered are those of shown rows. Sort 1 takes the displayed text for numeric, date and combo
// columns and limits the time spent; any other sort takes the stored value's text with no time
// limit.
void CChampTable::_GetNPremiereValeurUnique(int nCol, std::vector<std::wstring>& tabTextes, int nNombre, int nSorte) {
    tabTextes.clear();
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || nNombre <= 0) return;
    const auto tDebut = std::chrono::steady_clock::now();
    const bool bAffiche = nSorte == 1 && (pcl->vbEstNumerique() || pcl->vbEstDateHeure() ||
                                          pcl->nGetType() == CColonneDeTable::TYPE_COMBO);
    std::unordered_set<std::wstring> setVus(43);
    const int64_t nNb = static_cast<int64_t>(m_tabElem.size());
    CTientChamp clGarde(this);
    for (int64_t n = 0; n < nNb && static_cast<int>(tabTextes.size()) < nNombre; ++n) {
        if (nSorte == 1 && std::chrono::steady_clock::now() - tDebut >
                               std::chrono::milliseconds(filtre_user::DUREE_MAX_VALEURS_MS))
            break;
        // nNb was read before the loop, but the display code run for a row may remove others, so
        // the bound is checked again before each access.
        if (n >= static_cast<int64_t>(m_tabElem.size())) break;
        if ((m_tabElem[static_cast<size_t>(n)].dwFlags & STElemListe::AFFICHAGE_A_EXECUTER) &&
            !_vbExecutePCodeAffichage(n, 0u))
            break;
        if (clGarde.bMort()) return;
        const CAny* pclValeur = pclGetCellValueConst(nCol, n, false);
        // A value whose type is 0 once the flag bits are masked off holds nothing to compare, so
        // the row offers no text.
        if (!pclValeur || (pclValeur->wGetType() & ANY_MASQUE_SANS_FLAG) == 0) continue;
        CTString s;
        if (bAffiche) {
            CAny clAffiche;
            GetPropValeurAfficheCellule(n, nCol, &clAffiche, false);
            _sTexteDe(clAffiche, &s);
        } else {
            _sTexteDe(*pclValeur, &s);
        }
        std::wstring sTexte = filtre_user::sDe(s);
        // An empty text is not offered among the values: the command handles that case through its
        // own identifier. A text with a line break does not fit a one-line menu option.
        if (sTexte.empty() || filtre_user::bContientSautDeLigne(sTexte)) continue;
        // The set detects repeats and the vector keeps the order of first appearance: cells b, a,
        // b give b, a. insert() copies the text, so moving it afterwards leaves the set intact.
        if (setVus.insert(sTexte).second) tabTextes.push_back(std::move(sTexte));
    }
}

void CChampTable::_AjouteOptionFiltreEgalVal(CMenu* pclMenu, int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pclMenu || !pcl) return;
    if (pcl->nGetType() == CColonneDeTable::TYPE_INTERRUPTEUR) {
        _AjouteOptionFiltreEgalVal_Interrupteur(pclMenu, nCol, pclMenu->nGetNbOption());
        return;
    }
    std::vector<std::wstring> tab;
    _GetNPremiereValeurUnique(nCol, tab, NB_MENU_FILTRE_EGAL_VAL, 1);
    // Leaving before the separator avoids ending the menu with a separator that has nothing under
    // it.
    if (tab.empty()) return;
    pclMenu->AjouteSeparateur(pclMenu->nGetNbOption());
    const std::wstring sFormat = filtre_user::sDe(filtre_user::sRessource(filtre_user::RES_EGAL_A));
    for (size_t i = 0; i < tab.size(); ++i) {
        CTString sSans;
        _SupprimeMarques(tab[i].c_str(), &sSans, 0);
        const std::wstring sLibelle = filtre_user::sFormate(sFormat, filtre_user::sDe(sSans));
        // The identifier carries the rank: the third value gets ID_MENU_FILTRE_EGAL_VAL + 2, from
        // which _CMD_MenuFiltre_EgalVal gets back 2 by subtraction. The marks were removed from
        // the label only; tab keeps the full text.
        pclMenu->pclAjouteOption(sLibelle.c_str(), static_cast<uint16_t>(ID_MENU_FILTRE_EGAL_VAL + static_cast<int>(i)),
                                 pclMenu->nGetNbOption(), 0, true);
    }
}

void CChampTable::_AjouteOptionFiltreEgalVal_Interrupteur(CMenu* pclMenu, int nCol, int nPosition) {
    if (!pclMenu || !bIsValidNumCol(nCol)) return;
    const std::wstring sSousMenu = filtre_user::sDe(filtre_user::sRessource(filtre_user::RES_SOUS_MENU_COCHE));
    COptionMenu* pclOption = pclMenu->pclAjouteOption(sSousMenu.c_str(), static_cast<uint16_t>(ID_MENU_FILTRE_INTERRUPTEUR),
                                                      std::max(nPosition, -1), 1, true);
    CMenu* pclSous = pclOption ? pclOption->vpclGetMenu() : nullptr;
    if (!pclSous) return;
    pclOption->ChargeImageOptionFromRessource(KLL_pstGetMyModuleInfo(), filtre_user::IMG_FILTRE, L"__RT_BITMAP__");
    // Ticked on the filter in force.
    int nType = 0;
    CAny clValeur;
    if (m_pstFiltresUser) m_pstFiltresUser->clFiltres.GetInfoFiltre(nCol, &nType, &clValeur);
    CTString sValeur;
    _sTexteDe(clValeur, &sValeur);
    const std::wstring sFiltre = filtre_user::sDe(sValeur);
    const bool bEgal = nType == CFiltreTable::FILTRE_EGAL;
    // The filter's value is compared as text in several spellings, because it may have been set by
    // the menu ("1" or "0") or by program with another form of boolean. A filter of another type,
    // or another value, ticks neither option.
    const bool bVrai = bEgal && (sFiltre == L"1" || sFiltre == L"true" || sFiltre == L"Vrai");
    const bool bFaux = bEgal && (sFiltre == L"0" || sFiltre == L"false" || sFiltre == L"Faux");
    const std::wstring sCoche = filtre_user::sDe(filtre_user::sRessource(filtre_user::RES_COCHE)) + L"\t\u2611";
    const std::wstring sNonCoche = filtre_user::sDe(filtre_user::sRessource(filtre_user::RES_NON_COCHE)) + L"\t\u2610";
    // The two options take the ranks 0 and 1 of the value identifiers; _CMD_MenuFiltre_EgalVal
    // turns rank 0 into "1" and rank 1 into "0" for a check box column.
    if (COptionMenu* p = pclSous->pclAjouteOption(sCoche.c_str(), static_cast<uint16_t>(ID_MENU_FILTRE_EGAL_VAL),
                                                  pclSous->nGetNbOption(), 0, true))
        p->SetCochee(bVrai ? 1 : 0);
    if (COptionMenu* p = pclSous->pclAjouteOption(sNonCoche.c_str(), static_cast<uint16_t>(ID_MENU_FILTRE_EGAL_VAL + 1),
                                                  pclSous->nGetNbOption(), 0, true))
        p->SetCochee(bFaux ? 1 : 0);
}

void CChampTable::_CMD_MenuFiltre_EgalVal(int nOption) {
    const int nCol = m_nColMenuCtx;
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return;
    CAny clValeur;
    if (nOption == ID_MENU_FILTRE_EGAL_VIDE) {
        SetCAnyTexte(&clValeur, L"");
        ActiveFiltreUtilisateur(nCol, CFiltreTable::FILTRE_EGAL, clValeur);
        return;
    }
    const int n = nOption - ID_MENU_FILTRE_EGAL_VAL;
    // Identifiers outside the range reserved for values are ignored, so an unrelated option cannot
    // be read as a rank.
    if (n < 0 || n >= NB_MENU_FILTRE_EGAL_VAL) return;
    if (pcl->nGetType() == CColonneDeTable::TYPE_INTERRUPTEUR) {
        SetCAnyTexte(&clValeur, n == 0 ? L"1" : L"0");
        ActiveFiltreUtilisateur(nCol, CFiltreTable::FILTRE_EGAL, clValeur);
        return;
    }
    std::vector<std::wstring> tab;
    _GetNPremiereValeurUnique(nCol, tab, NB_MENU_FILTRE_EGAL_VAL, 2);
    // The values are gathered again at the time of the command, and the list may have changed
    // since the menu was built: a rank past the end sets no filter.
    if (n >= static_cast<int>(tab.size())) return;
    SetCAnyTexte(&clValeur, tab[static_cast<size_t>(n)].c_str());
    ActiveFiltreUtilisateur(nCol, CFiltreTable::FILTRE_EGAL, clValeur);
}

const wchar_t* CChampTable::_pszGetNomFenFaaAEntre2Bornes() {
    IVM* piVM = gpclExe ? gpclExe->piGetVM() : nullptr;
    // The alternative name is returned without being checked, so a caller must still verify that
    // the window exists, as _CMD_MenuFiltreEntre2Bornes does.
    if (filtre_user::bFenetreDisponible(piVM, filtre_user::FEN_ENTRE2BORNES_EN)) return filtre_user::FEN_ENTRE2BORNES_EN;
    return filtre_user::FEN_ENTRE2BORNES_FR;
}

bool CChampTable::_bDialogueEntre2Bornes(int nCol, const wchar_t* pszMasque, CTString* psReponse) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || !psReponse) return false;
    // The dialogue lives on the stack and is the parent of every widget created below with new, so
    // Qt deletes them when the method returns, whichever way it does.
    QDialog clDialogue(pGetFenetre() ? pGetFenetre()->window() : nullptr);
    clDialogue.setObjectName(QStringLiteral("KVFiltreEntre2Bornes"));
    auto* pLayout = new QFormLayout(&clDialogue);
    auto* pBas = new QLineEdit(&clDialogue);
    auto* pHaut = new QLineEdit(&clDialogue);
    pBas->setObjectName(QStringLiteral("bas"));
    pHaut->setObjectName(QStringLiteral("haut"));
    // A text mask of the edit kind ("99/99/9999" ...) becomes the edits'
    // mask; the other masks (numbers by code) leave the edits free.
    const QString sMasque = QString::fromWCharArray(pszMasque ? pszMasque : L"");
    if (!sMasque.isEmpty() && !sMasque.contains(QLatin1Char(';'))) {
        QString sQt;
        for (const QChar c : sMasque) sQt += c == QLatin1Char('9') ? QStringLiteral("9") : QString(c);
        pBas->setInputMask(sQt);
        pHaut->setInputMask(sQt);
    }
    pLayout->addRow(QStringLiteral(">="), pBas);
    pLayout->addRow(QStringLiteral("<="), pHaut);
    auto* pBoutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &clDialogue);
    QObject::connect(pBoutons, &QDialogButtonBox::accepted, &clDialogue, &QDialog::accept);
    QObject::connect(pBoutons, &QDialogButtonBox::rejected, &clDialogue, &QDialog::reject);
    pLayout->addRow(pBoutons);
    clDialogue.setWindowTitle(QString::fromWCharArray(pcl->pszGetTitre() ? pcl->pszGetTitre() : L""));
    if (s_pfnAvantDialogueEntre2Bornes) s_pfnAvantDialogueEntre2Bornes(&clDialogue);
    if (clDialogue.exec() != QDialog::Accepted) return false;
    const std::wstring sBas = pBas->text().trimmed().toStdWString();
    const std::wstring sHaut = pHaut->text().trimmed().toStdWString();
    // One bound is enough: 10 and 20 give "10<TAB>20", 20 alone as the upper bound gives
    // "<TAB>20". With both empty there is nothing to filter on, and the answer is the same as for
    // a cancel.
    if (sBas.empty() && sHaut.empty()) return false;
    psReponse->Set((sBas + L"\t" + sHaut).c_str());
    return true;
}

void CChampTable::_CMD_MenuFiltreEntre2Bornes() {
    const int nCol = m_nColMenuCtx;
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return;
    // The column's input mask and stored format.
    CTString sMasque, sFormat;
    // Columns whose field is not an edit leave both texts empty, and the window or dialogue then
    // works without a mask.
    if (auto* pclSaisie = dynamic_cast<CSaisie*>(pcl->pclGetChamp())) {
        _sTexteDe(pclSaisie->clGetValeurMasque(), &sMasque);
        sFormat.Set(pclSaisie->vpszGetFormatMemorise() ? pclSaisie->vpszGetFormatMemorise() : L"");
    }
    CTientChamp clGarde(this);
    CTString sReponse;
    IVM* piVM = gpclExe ? gpclExe->piGetVM() : nullptr;
    const wchar_t* pszFen = nullptr;
    // The library is loaded before its window is searched for. If it cannot be loaded, or there is
    // no machine, pszFen stays null and the built-in dialogue is used.
    if (piVM && gpclExe->bChargeKVLOBJ()) {
        pszFen = _pszGetNomFenFaaAEntre2Bornes();
        if (!filtre_user::bFenetreDisponible(piVM, pszFen)) pszFen = nullptr;
    }
    if (pszFen) {
        // The library's window, modal through the machine: its name, the
        // mask and the stored format; it answers "low<TAB>high".
        CAny clResultat;
        CXErrorModule clErreur;
        // The place for the result is given first, then the three arguments in order: name, mask,
        // format. The count passed to bAppelleFonction must match the number pushed.
        piVM->bRecoitResultat(&clResultat);
        piVM->bEmpileArgumentW(pszFen);
        piVM->bEmpileArgumentW(sMasque.pszGet() ? sMasque.pszGet() : L"");
        piVM->bEmpileArgumentW(sFormat.pszGet() ? sFormat.pszGet() : L"");
        const bool bOk = piVM->bAppelleFonction(filtre_user::COMPOSANTE_OBJ, filtre_user::FONCTION_OUVRE, 0, 3,
                                                &clErreur) != 0;
        // A failed call ends the command without falling back on the built-in dialogue, and the
        // filter already in force is kept.
        if (clGarde.bMort() || !bOk) return;
        _sTexteDe(clResultat, &sReponse);
    } else if (!_bDialogueEntre2Bornes(nCol, sMasque.pszGet(), &sReponse) || clGarde.bMort()) {
        return;
    }
    // An empty answer, such as a window closed without bounds, leaves the current filter
    // unchanged.
    if (!sReponse.pszGet() || !*sReponse.pszGet()) return;
    CAny clValeur;
    SetCAnyTexte(&clValeur, sReponse.pszGet());
    ActiveFiltreUtilisateur(nCol, CFiltreTable::FILTRE_ENTRE_BORNES, clValeur);
}

void CChampTable::_CMD_MenuToggleMemoriseFiltreUser() {
    CAny cl;
    // The new state is the opposite of the current one: a member at 0 gives true. It goes through
    // the property's setter instead of writing the member, so the menu and a program change the
    // option the same way.
    SetCAnyBooleen(&cl, m_bMemoriseFiltreFaa == 0);
    xSet_PropMemoriseFiltreFaa(cl, nullptr);
}

void CChampTable::_CMD_MenuToggleMemorisTrieUser() {
    CAny cl;
    SetCAnyBooleen(&cl, m_bMemoriseTriFaa == 0);
    xSet_PropMemoriseTriFaa(cl, nullptr);
}
