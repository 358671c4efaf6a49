/*
 * Gives a program one table cell as an object, addressed by a row number and a column creation
 * number. The object keeps no cell data: values, styles and generic properties are read from and
 * written to the table, and captions, widths and several other properties belong to the column, so
 * setting them through one cell changes the whole column. Writes to the cell's own data first pass
 * _bPrepareEcriture, which turns the pending row LIGNE_A_AJOUTER into a real one. Each object
 * created with a table is also registered in that table's list, through which the table reaches it
 * when it is destroyed, hence the tests on m_pclTable.
 */
#include "gui/table/CelluleTable.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/STOCAW.h"
#include "base/values/Any.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCellule.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace cellule_table {

constexpr uint32_t nSANS_COULEUR = 0xFF000000u;

// The types 16, 20, 81 and 110 are in this set but not in the narrower one below; the value getter
// relies on that difference to choose the direction of its conversion.
bool bTypeTexte(unsigned n) { return n == 110 || n == 81 || n == 134 || (n >= 16 && n <= 23); }
bool bTypeTexte8(unsigned n) { return (n >= 17 && n <= 19) || (n >= 21 && n <= 23) || n == 134; }

// The value cast to that type; left as it is when the cast fails.
void CastVers(CAny* pcl, uint16_t wType, uint32_t nCodePage = 0) {
    // The cast works on a copy, so a failure halfway cannot leave a damaged value in *pcl. Options
    // are passed only when the caller gives a code page.
    CAny cl = *pcl;
    STOCAW stOptions;
    if (nCodePage) stOptions.nCodePage = nCodePage;
    if (cl.__nCastTo(wType, nCodePage ? &stOptions : nullptr, 0) == 0) *pcl = cl;
}

// The code page the column's edit control keeps its texts in, 0 when it
// keeps the module's.
uint32_t nCodePagePropre(const CColonneDeTable* pclColonne) {
    // A column without a control, or whose control is not a CSaisie, also gives 0: dynamic_cast
    // returns null for both.
    const auto* pclSaisie = pclColonne ? dynamic_cast<const CSaisie*>(pclColonne->pclGetChamp()) : nullptr;
    if (!pclSaisie || pclSaisie->dwGetCodePageStockee() == CSaisie::CODE_PAGE_MODULE) return 0;
    // A Unicode control answers 65001 whatever page it reports as stored.
    return pclSaisie->bUnicode() ? 65001 : pclSaisie->dwGetCodePageStockee();
}

// A language colour: -3 is no colour, anything else through the common rule.
uint32_t dwCouleurDepuisKL(const CAny& clValeur) {
    // nOk is tested with the number so that a value that does not convert is not taken for -3; it
    // goes to the common rule like the others.
    int nOk = 0;
    const int n = nGetINTFromCAnyRC(clValeur, &nOk);
    if (nOk && n == -3) return cellule_table::nSANS_COULEUR;
    return CFenCommun::_clGetCouleurFromKL(clValeur, cellule_table::nSANS_COULEUR);
}

void Vide(CAny* pcl) { SetCAnyTexte(pcl, L""); }

}  // namespace cellule_table

// ---------------------------------------------------------------------------
// The table's list of its cell objects

CChampTable::STCellulesLiees::~STCellulesLiees() {
    // The loop walks the list itself, so OublieTable must not unlink its object through sDelie:
    // that would move and remove elements under the iteration.
    for (CObjetLieTable* pcl : tab) pcl->OublieTable();
}

// ---------------------------------------------------------------------------
// Creation and identity

CCelluleTable::CCelluleTable(CChampTable* pclTable, int64_t nLigne, int nCol)
    : m_pclTable(pclTable), m_nLigne(nLigne), m_nCol(nCol) {
    // With a null table nothing is registered, and the object then lives on its own.
    _LieTable();
}

CCelluleTable::~CCelluleTable() {
    // Unlinking has to happen before the object is gone, or the table's list would keep a pointer
    // to freed memory and use it in its own destructor.
    _DelieTable();
    if (m_pclReference) m_pclReference->nRelease();
}

void CObjetLieTable::sLie(CChampTable* pclTable, CObjetLieTable* pcl) {
    if (!pclTable || !pcl) return;
    auto& tab = pclTable->m_stCellulesLiees.tab;
    // The object remembers its slot, which lets sDelie find it without searching the list.
    pcl->m_nIndiceLien = tab.size();
    tab.push_back(pcl);
}

void CObjetLieTable::sDelie(CChampTable* pclTable, CObjetLieTable* pcl) {
    if (!pclTable || !pcl) return;
    // The last object takes this one's place: leaving costs the same
    // whatever the order objects go in.
    auto& tab = pclTable->m_stCellulesLiees.tab;
    const size_t n = pcl->m_nIndiceLien;
    // The slot counts only if it still holds this object, so a second call, or one for an object
    // that was never linked, changes nothing. Removing A from A, B, C moves C to slot 0, gives it
    // index 0 and leaves C, B. For the last object the two assignments change nothing and only the
    // pop matters.
    if (n < tab.size() && tab[n] == pcl) {
        tab[n] = tab.back();
        tab[n]->m_nIndiceLien = n;
        tab.pop_back();
    }
}

void CCelluleTable::_LieTable() { CObjetLieTable::sLie(m_pclTable, this); }

void CCelluleTable::_DelieTable() {
    CObjetLieTable::sDelie(m_pclTable, this);
    // Clearing the pointer makes a second call harmless and sends the getters to their answers for
    // a cell without a table.
    m_pclTable = nullptr;
}

// The object starts with no table, so it reads as defaults and refuses cell writes. The cast fixes
// which base the void pointer designates: the caller must convert it back to CObjetAPCodeOBJ*,
// since the other bases may lie at another address.
int32_t CCelluleTable::hResCreateInstance(void** ppObjet) {
    if (!ppObjet) return -1;
    *ppObjet = static_cast<CObjetAPCodeOBJ*>(new CCelluleTable(nullptr, 0, 0));
    return 0;
}

void CCelluleTable::SetReferenceTenue(CObjet* pcl) {
    // The new reference is taken before the old one is released, so setting the object already
    // held cannot destroy it in between.
    if (pcl) pcl->AddRef();
    if (m_pclReference) m_pclReference->nRelease();
    m_pclReference = pcl;
}

IVM* CCelluleTable::piGetVM() { return m_pclTable ? m_pclTable->piGetVM() : nullptr; }

INQContextExtended* CCelluleTable::pclGetNQContext() { return m_pclTable ? m_pclTable->pclGetNQContext() : nullptr; }

void CCelluleTable::CreateAgregat() { CObjetAPCodeOBJ::CreateAgregat(); }

CColonneDeTable* CCelluleTable::pclGetColonne() const {
    // The column is looked up by number on each call and not kept, so callers must be ready for
    // null.
    return m_pclTable ? m_pclTable->pclGetColonneSure(m_nCol) : nullptr;
}

CObjetAPCode* CCelluleTable::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    CColonneDeTable* pclCol = pclGetColonne();
    if (!pclCol) return nullptr;
    // Only a combo column with a control has sub-objects. For other columns the error names the
    // column, if the caller gave an error object; a missing column returns null without setting
    // one.
    if (pclCol->nGetType() == CColonneDeTable::TYPE_COMBO && pclCol->pclGetChamp())
        return pclCol->pclGetChamp()->PICreeSousObjetIndice(nIndice, pclErreur);
    if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), nERREUR_SANS_SOUS_OBJET, pclCol->pszGetName());
    return nullptr;
}

uint16_t CCelluleTable::vwGetTypePourPropriete() {
    CColonneDeTable* pclCol = pclGetColonne();
    return pclCol ? pclCol->vwGetTypePourPropriete() : 31;
}

CObjetAPCodeOBJ* CCelluleTable::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) {
    CColonneDeTable* pclCol = pclGetColonne();
    // The cell has no name of its own to be found by: it answers to its column's name, and only
    // when nFlags is not 0.
    if (pclCol && nFlags != 0 && pclCol->vbIsNamedStandard(clNom)) return this;
    return nullptr;
}

void* CCelluleTable::vpiGetInterfJaugeExe() {
    CColonneDeTable* pclCol = pclGetColonne();
    // The cast must come before the conversion to void*, as the gauge interface may sit at another
    // address than the object itself. Columns of another type give null, which tells the caller
    // there is no gauge.
    return pclCol && pclCol->nGetType() == CColonneDeTable::TYPE_JAUGE ? static_cast<IJaugeExec*>(this) : nullptr;
}

// ---------------------------------------------------------------------------
// Helpers

bool CCelluleTable::_bLigneValide() const {
    // The pending row is excluded here, since reading must not treat it as an existing row. Totals
    // rows are accepted next, whatever the number of rows in the list; callers that cannot handle
    // them test for them separately.
    if (!m_pclTable || m_nLigne < 0 || m_nLigne == LIGNE_A_AJOUTER) return false;
    if (CChampTable::bEstIndiceTotalAuto(m_nLigne)) return true;
    return m_nLigne < static_cast<int64_t>(m_pclTable->llListeOccurrence());
}

bool CCelluleTable::bTableSurLigneEnCours() const {
    return m_pclTable && m_nLigne >= 0 && m_nLigne == static_cast<int64_t>(m_pclTable->nGetValeurPosition());
}

bool CCelluleTable::_bPrepareEcriture(bool bAjouteVide) {
    // Row -1 is no row; no other negative row names one either.
    if (!m_pclTable || m_nLigne < 0) return false;
    // Totals rows pass here as well, without being checked against the row count, so a setter that
    // must refuse them does so itself, as those for the value and the merge do.
    if (m_nLigne != LIGNE_A_AJOUTER) return true;
    // The list's add of a text (ListeAjouteEx) stores no row in a table and
    // then names the last row: the table's whole-row add of an empty text
    // stands for it, so that the write never lands on a row already there.
    const int64_t nAvant = m_pclTable->llListeOccurrence();
    const int64_t nNouvelle =
        bAjouteVide ? m_pclTable->nTableAjouteVide(1) : m_pclTable->_vxnAjouteLigneTable(L"", 1);
    // Success means exactly one more row, and a number that fits. With 5 rows before, the new row
    // may be 0 to 5, as it need not land at the end, and the count must now be 6; a count still at
    // 5 means nothing was added and the write is refused.
    if (nNouvelle < 0 || nNouvelle > nAvant || m_pclTable->llListeOccurrence() != nAvant + 1) return false;
    // The object now stands for that row, so the next property set through it goes to the same row
    // and does not add another.
    m_nLigne = nNouvelle;
    return true;
}

CStyleCellule* CCelluleTable::pclGetOrCreateStyleCell() {
    // Used by the setters, and it can still give null, which they test. The getters use the lookup
    // below, where null means the cell has no style and they fall back on a default.
    return m_pclTable ? m_pclTable->pclGetOrCreateStyleCell(m_nLigne, m_nCol) : nullptr;
}

CStyleCellule* CCelluleTable::_pclGetStyleCellOrDefault() {
    return m_pclTable ? m_pclTable->pclGetStyleCell(m_nLigne, m_nCol) : nullptr;
}

int CCelluleTable::_xSetProprieteGenerique(int nPropriete, const CAny& clValeur) {
    if (m_nLigne == -1) return -1;
    // A refused write returns -1 and leaves the table as it was, unless the row had to be added:
    // the add comes before the property is stored.
    if (!_bPrepareEcriture(false)) return -1;
    m_pclTable->SetProprieteGeneriqueSurCellule(nPropriete, m_nLigne, m_nCol, clValeur);
    return 0;
}

bool CCelluleTable::_xbGetProprieteGenerique(int nPropriete, CAny* pclValeur) {
    if (!m_pclTable) return false;
    return m_pclTable->bGetProprieteGeneriqueSurCellule(nPropriete, m_nLigne, m_nCol, pclValeur);
}

void CCelluleTable::_GetGeneriqueOuDefaut(int nPropriete, CAny* pclResultat, bool bTexte) {
    // When the table holds nothing for this cell, the default keeps the kind the property has, an
    // empty text or the number 0, so the program does not get a different type for an unset
    // property.
    if (_xbGetProprieteGenerique(nPropriete, pclResultat)) return;
    if (bTexte)
        cellule_table::Vide(pclResultat);
    else
        SetCAnyEntier(pclResultat, 0);
}

bool CCelluleTable::_bCouleurDessinee(bool bFond, uint32_t* pdwCouleur) {
    // The colour is taken from the label the table prepares to draw this cell, not from the cell's
    // style, so a cell without a style has one too. *pdwCouleur is written only when the result is
    // true.
    if (!_bLigneValide()) return false;
    CLibelle* pclDessin =
        m_pclTable->_pclGetLibelleDrawer(m_pclTable->pGetDataLigne(m_nLigne), m_nLigne, m_nCol, false);
    if (!pclDessin) return false;
    *pdwCouleur = (bFond ? pclDessin->clGetCouleurFond() : pclDessin->clGetCouleur()).nGetValeur();
    // The label comes with a reference that must be given back here; the colour was copied out as
    // a number just before, so nothing read from it is used later.
    pclDessin->nRelease();
    return true;
}

void CCelluleTable::_GetPropColonne(int nPropriete, CAny* pclResultat, bool bTexte) {
    CColonneDeTable* pclCol = pclGetColonne();
    if (!pclCol) {
        if (bTexte)
            cellule_table::Vide(pclResultat);
        else
            SetCAnyEntier(pclResultat, 0);
        return;
    }
    pclCol->xGetPropriete(nPropriete, pclResultat);
}

void CCelluleTable::_SetPropColonne(int nPropriete, const CAny& clValeur) {
    if (CColonneDeTable* pclCol = pclGetColonne()) pclCol->xSetPropriete(nPropriete, clValeur);
}

// ---------------------------------------------------------------------------
// Value

void CCelluleTable::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    // Each path below pushes exactly one value, even without a table, a column or a valid row,
    // because the caller's stack counts on it.
    CAny clValeur;
    CColonneDeTable* pclCol = pclGetColonne();
    if (!pclCol || !_bLigneValide()) {
        if (m_pclTable)
            m_pclTable->AffecteAouWSerlonCompat(L"", &clValeur, m_pclTable->dwGetCodePage());
        else
            cellule_table::Vide(&clValeur);
        piNiveau->vEmpileAny(clValeur);
        return;
    }
    // A totals cell of a column that does not carry the operation switches
    // it on for that column first (the totals are then computed at once);
    // a carried one is computed when its row is read, if stale.
    if (CChampTable::bEstIndiceTotalAuto(m_nLigne)) m_pclTable->ActiveOperationAutoEnMemoire(m_nCol, m_nLigne);
    const CAny* pclCellule = m_pclTable->pclGetCellValueConst(m_nCol, m_nLigne, true);
    // Totals rows are ruled out before the cast to long, so their row numbers never reach
    // vbLigneSaisieAuto.
    const bool bSaisieAuto =
        !CChampTable::bEstIndiceTotalAuto(m_nLigne) && m_pclTable->vbLigneSaisieAuto(static_cast<long>(m_nLigne));
    // The input row, a missing cell and an empty value read as an empty text cast to the column's
    // type. If the cast fails, the empty text itself is pushed.
    if (bSaisieAuto || !pclCellule || pclCellule->nGetTypeCode() == ANYTYPE_VIDE) {
        cellule_table::Vide(&clValeur);
        cellule_table::CastVers(&clValeur, pclCol->wGetKLType());
    } else if (bCanyEstChaineVide(*pclCellule) && pclCol->vbEstNumerique()) {
        // In a numeric column a stored empty text reads as 0 in the column's type, so that a
        // calculation on the cell gets a number and not a text.
        SetCAnyEntier(&clValeur, 0);
        cellule_table::CastVers(&clValeur, pclCol->wGetKLType());
    } else {
        // The stored value goes on the stack as it is unless a conversion
        // applies (the stack takes its own copy).
        const unsigned nType = pclCellule->nGetTypeCode();
        // wVers stays 0 when no conversion applies. The tests are in order of priority: RTF text
        // first, then a wide text wanted in 8 bits, then an 8-bit text to be widened.
        uint16_t wVers = 0;
        uint32_t nCodePage = 0;
        if (pclCol->bEstTexteRTF() && bCAnyEstChaineRTF(*pclCellule)) {
            wVers = 18;
        } else if (cellule_table::bTypeTexte(nType) && !cellule_table::bTypeTexte8(nType) &&
                   pclCol->vbValeurARenvoyerEnAnsi()) {
            // The page of the column's own control wins; the table's page serves only when the
            // control has none of its own.
            const uint32_t nPropre = cellule_table::nCodePagePropre(pclCol);
            wVers = ANYTYPE_KLDSTRA;
            nCodePage = nPropre ? nPropre : m_pclTable->dwGetCodePage();
        } else if (cellule_table::bTypeTexte8(nType)) {
            // The assignment inside the test is intended: an 8-bit text is widened only when the
            // control keeps its own page, and that page is needed to decode it. A control on page
            // 1252 gives a cast with 1252; one on the module's page gives 0 and the text is pushed
            // as stored.
            if ((nCodePage = cellule_table::nCodePagePropre(pclCol)) != 0) wVers = ANYTYPE_KLDSTRW;
        }
        if (!wVers) return piNiveau->vEmpileAny(*pclCellule);
        // pclCellule points to the table's own value, so the cast is made on a copy: reading a
        // cell must not change what it stores.
        clValeur = *pclCellule;
        cellule_table::CastVers(&clValeur, wVers, nCodePage);
    }
    piNiveau->vEmpileAny(clValeur);
}

void CCelluleTable::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture(true)) return;
    // A total is computed and cannot be assigned. This comes after the preparation, which lets
    // totals rows through.
    if (CChampTable::bEstIndiceTotalAuto(m_nLigne)) return;
    if (!pclGetColonne()) return;
    // When the cell is on the automatic input row, the table's add is called before the write, and
    // the value then goes to the same row number.
    if (m_pclTable->vbLigneSaisieAuto(static_cast<long>(m_nLigne))) m_pclTable->xnTableAjoute_55(L"", 128);
    m_pclTable->SetPropValeurCellule(m_nCol, m_nLigne, clValeur);
}

void CCelluleTable::xGet_PropValeurAffichee(CAny* pclResultat, const STProp*) {
    // Reading does not add the pending row: it shows as an empty text, like row -1 or a cell
    // without a table.
    if (!m_pclTable || m_nLigne == -1 || m_nLigne == LIGNE_A_AJOUTER) return cellule_table::Vide(pclResultat);
    m_pclTable->GetPropValeurAfficheCellule(m_nLigne, m_nCol, pclResultat, true);
}

// ---------------------------------------------------------------------------
// Caption

void CCelluleTable::_GetLibelle(CAny* pclResultat) {
    // On a totals row the caption is that of the row's operation, the same in each column. On
    // other rows it is the column's title, the same in each row.
    if (m_pclTable && CChampTable::bEstIndiceTotalAuto(m_nLigne)) {
        const int nOperation = CChampTable::seGetOperationTableFromNumLigne(m_nLigne);
        return SetCAnyTexte(pclResultat, m_pclTable->clGetTotaux().clGetOperation(nOperation).pszGetLibelle());
    }
    CColonneDeTable* pclCol = pclGetColonne();
    SetCAnyTexte(pclResultat, pclCol ? pclCol->pszGetTitre() : L"");
}

void CCelluleTable::_SetLibelle(const CAny& clValeur) {
    if (!m_pclTable) return;
    // Declared outside the call because psz may point into it: it must live as long as psz is
    // used.
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    if (CChampTable::bEstIndiceTotalAuto(m_nLigne)) {
        const int nOperation = CChampTable::seGetOperationTableFromNumLigne(m_nLigne);
        m_pclTable->clGetTotaux().clGetOperation(nOperation).SetLibelle(psz);
        m_pclTable->_InvalidateTotauxNC();
        return;
    }
    // This renames the whole column, so its title is redrawn and not this cell.
    if (CColonneDeTable* pclCol = pclGetColonne()) {
        pclCol->SetTitre(psz);
        m_pclTable->DessineTitreColonne(m_nCol);
    }
}

void CCelluleTable::xGet_PropLibelle(CAny* pclResultat, const STProp*) { _GetLibelle(pclResultat); }
void CCelluleTable::xSet_PropLibelle(const CAny& clValeur, const STProp*) { _SetLibelle(clValeur); }
void CCelluleTable::xGet_PropTitre(CAny* pclResultat, const STProp*) { _GetLibelle(pclResultat); }
void CCelluleTable::xSet_PropTitre(const CAny& clValeur, const STProp*) { _SetLibelle(clValeur); }

// ---------------------------------------------------------------------------
// Colours and background

void CCelluleTable::xGet_PropCouleur(CAny* pclResultat, const STProp*) {
    if (!m_pclTable) return SetCAnyEntier(pclResultat, 0);
    // The result changes type here: a row that does not exist gives an empty text, while a colour
    // that cannot be determined gives the number 0.
    if (m_nLigne == -1 || m_nLigne == LIGNE_A_AJOUTER) return cellule_table::Vide(pclResultat);
    uint32_t dw = 0;
    SetCAnyEntier(pclResultat, _bCouleurDessinee(false, &dw) ? CFenCommun::_nGetKLReturnValueFromCCouleur(dw) : 0);
}

void CCelluleTable::xSet_PropCouleur(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture(false)) return;
    CStyleCellule* pclStyle = pclGetOrCreateStyleCell();
    if (!pclStyle) return;
    pclStyle->SetCouleur(CCouleur(cellule_table::dwCouleurDepuisKL(clValeur)));
    // The row and column must be read after _bPrepareEcriture, which may just have replaced the
    // pending row number with a real one.
    m_pclTable->onCouleurCelluleChange(m_nLigne, m_nCol);
}

void CCelluleTable::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    uint32_t dw = 0;
    SetCAnyEntier(pclResultat, _bCouleurDessinee(true, &dw) ? CFenCommun::_nGetKLReturnValueFromCCouleur(dw) : 0);
}

void CCelluleTable::xSet_PropCouleurFond(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture(false)) return;
    CStyleCellule* pclStyle = pclGetOrCreateStyleCell();
    if (!pclStyle) return;
    pclStyle->SetCouleurFond(CCouleur(cellule_table::dwCouleurDepuisKL(clValeur)));
    // The table is told of the change only when the cell is on the current row; the repaint below
    // is asked for in all cases.
    if (bTableSurLigneEnCours()) m_pclTable->onCouleurCelluleChange(m_nLigne, m_nCol);
    m_pclTable->InvalidateElement(static_cast<long>(m_nLigne), 0);
}

void CCelluleTable::xGet_PropStyleFond(CAny* pclResultat, const STProp*) {
    const CStyleCellule* pclStyle = _pclGetStyleCellOrDefault();
    SetCAnyEntier(pclResultat, pclStyle ? pclStyle->nGetModeDessin() : 0);
}

void CCelluleTable::xSet_PropStyleFond(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture(false)) return;
    CStyleCellule* pclStyle = pclGetOrCreateStyleCell();
    if (!pclStyle) return;
    bool bDegrade = false;
    // A text may describe a gradient, in which case it sets the brush and the drawing mode is not
    // touched. A text that is not a gradient goes on to the conversion below, where one that is no
    // number gives mode 0.
    if (cellule_table::bTypeTexte(clValeur.nGetTypeCode())) {
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
        CTString sDescription;
        if (nOk && bChaineGraphiqueFondDegrade(psz, &sDescription)) {
            pclStyle->SetBrushFondDegradeFromSTR(sDescription.pszGet() ? sDescription.pszGet() : L"");
            m_pclTable->SetColonneAvecDegrade();
            bDegrade = true;
        }
    }
    if (!bDegrade) pclStyle->SetModeDessin(nGetINTFromCAnyValDefaut(clValeur, 0));
    m_pclTable->InvalidateElement(static_cast<long>(m_nLigne), 0);
}

// ---------------------------------------------------------------------------
// Merges

void CCelluleTable::xGet_PropFusion(CAny* pclResultat, const STProp*) {
    const CStyleCellule* pclStyle = _pclGetStyleCellOrDefault();
    int n = 0;
    if (pclStyle) {
        // Only the cell a merge starts from reports it: 1 to the right, 4 downwards, 5 for both.
        // The cell it covers carries FUSION_GAUCHE or FUSION_HAUT, which are not reported.
        if (pclStyle->dwGetFlags() & CChampTable::FUSION_DROITE) n |= 1;
        if (pclStyle->dwGetFlags() & CChampTable::FUSION_BAS) n |= 4;
    }
    SetCAnyEntier(pclResultat, n);
}

namespace cellule_table {
void MarqueFlag(CStyleCellule* pcl, uint32_t dw, bool bPose) {
    // Null is accepted so that callers can pass the result of a style lookup directly. The other
    // flags are kept.
    if (pcl) pcl->SetFlags(bPose ? (pcl->dwGetFlags() | dw) : (pcl->dwGetFlags() & ~dw));
}

// The next visible column after that one in the display order; -1 when none.
int nColonneVisibleSuivante(CChampTable& clTable, int nCol) {
    // Numbers are converted to display positions for the walk and back for the result. With
    // columns displayed in the order 2, 0, 1 and column 0 hidden, the one after 2 is 1, and after
    // 1 there is none, so -1.
    const int nNb = clTable.nGetNbColonneEtAttribut();
    const int nPos = clTable.nGetNumAffColFromNumCreation(nCol);
    if (nPos < 0) return -1;
    for (int p = nPos + 1; p < nNb; ++p) {
        const int n = clTable.nGetNumColCreationFromNumAff(p);
        CColonneDeTable* pcl = clTable.pclGetColonneSure(n);
        if (pcl && pcl->bIsVisible()) return n;
    }
    return -1;
}
}  // namespace cellule_table

void CCelluleTable::xSet_PropFusion(const CAny& clValeur, const STProp*) {
    // The pending row is added first, so the tests that follow already look at the real row.
    // Merging applies to ordinary rows only.
    if (!_bPrepareEcriture(false) || !_bLigneValide() || CChampTable::bEstIndiceTotalAuto(m_nLigne)) return;
    CChampTable& clTable = *m_pclTable;
    const int nFusion = nGetINTFromCAnyValDefaut(clValeur, 0);
    const int nVoisine = cellule_table::nColonneVisibleSuivante(clTable, m_nCol);
    const bool bLigneDessous = m_nLigne + 1 < static_cast<int64_t>(clTable.llListeOccurrence());
    if (nFusion == 0) {
        CStyleCellule* pclStyle = _pclGetStyleCellOrDefault();
        if (pclStyle) {
            // A merge is marked on both cells, so the neighbours' marks are cleared too. This has
            // to come before the cell's own flags are cleared below, since those flags tell which
            // neighbours are concerned.
            if ((pclStyle->dwGetFlags() & CChampTable::FUSION_DROITE) && nVoisine >= 0)
                cellule_table::MarqueFlag(clTable.pclGetStyleCell(m_nLigne, nVoisine), CChampTable::FUSION_GAUCHE,
                                          false);
            if (pclStyle->dwGetFlags() & CChampTable::FUSION_BAS)
                cellule_table::MarqueFlag(clTable.pclGetStyleCell(m_nLigne + 1, m_nCol), CChampTable::FUSION_HAUT,
                                          false);
            cellule_table::MarqueFlag(pclStyle, CChampTable::FUSION_DROITE | CChampTable::FUSION_BAS, false);
        }
    } else {
        if ((nFusion & 1) && nVoisine >= 0) {
            CStyleCellule* pclStyle = pclGetOrCreateStyleCell();
            CStyleCellule* pclVoisine = clTable.pclGetOrCreateStyleCell(m_nLigne, nVoisine);
            // Both styles must exist before any mark is set, or one cell would be marked as merged
            // with a neighbour that does not know of it.
            if (pclStyle && pclVoisine) {
                cellule_table::MarqueFlag(pclStyle, CChampTable::FUSION_DROITE, true);
                cellule_table::MarqueFlag(pclVoisine, CChampTable::FUSION_GAUCHE, true);
                CColonneDeTable* pclCol = pclGetColonne();
                CColonneDeTable* pclColVoisine = clTable.pclGetColonneSure(nVoisine);
                // Both columns also record that they take part in a merge, in bits added to those
                // they already have.
                pclCol->SetFusion(pclCol->nGetFusion() | 0x10);
                pclColVoisine->SetFusion(pclColVoisine->nGetFusion() | 0x20);
                // A cell already merged downwards passes this on to its neighbour and to the cell
                // below the neighbour, so that the merged area stays a rectangle of two rows by
                // two columns.
                if ((pclStyle->dwGetFlags() & CChampTable::FUSION_BAS) && bLigneDessous) {
                    cellule_table::MarqueFlag(pclVoisine, CChampTable::FUSION_BAS, true);
                    cellule_table::MarqueFlag(clTable.pclGetOrCreateStyleCell(m_nLigne + 1, nVoisine),
                                              CChampTable::FUSION_HAUT, true);
                }
                // The row's height is handled again for both columns, as the merge changes the
                // room their contents have.
                clTable._GestionHauteurLigneAuto(m_nLigne, 0, m_nCol);
                clTable._GestionHauteurLigneAuto(m_nLigne, 0, nVoisine);
            }
        }
        if ((nFusion & 4) && bLigneDessous) {
            CStyleCellule* pclStyle = pclGetOrCreateStyleCell();
            CStyleCellule* pclDessous = clTable.pclGetOrCreateStyleCell(m_nLigne + 1, m_nCol);
            if (pclStyle && pclDessous) {
                cellule_table::MarqueFlag(pclStyle, CChampTable::FUSION_BAS, true);
                cellule_table::MarqueFlag(pclDessous, CChampTable::FUSION_HAUT, true);
            }
        }
        clTable.SetFusionVerticaleExiste(true);
    }
    // A downward merge, set or removed, changes how the next row is drawn, so that row is
    // repainted as well when there is one.
    clTable.InvalidateElement(static_cast<long>(m_nLigne), 0);
    if (bLigneDessous) clTable.InvalidateElement(static_cast<long>(m_nLigne + 1), 0);
}

// ---------------------------------------------------------------------------
// State and selection

int CCelluleTable::vnGetProp_Etat() {
    CColonneDeTable* pclCol = pclGetColonne();
    if (!pclCol) return 0;
    if (!m_pclTable->bTableDeSaisie()) {
        // CELLULE_AVEC_ETAT separates a cell set to state 0 from one never set. In a column in
        // state 4, a cell set to 0 reads 0, while a cell without the flag reads the column's 4.
        if (const CStyleCellule* pclStyle = _pclGetStyleCellOrDefault();
            pclStyle && (pclStyle->dwGetFlags() & CChampTable::CELLULE_AVEC_ETAT)) {
            if (pclStyle->dwGetFlags() & CChampTable::CELLULE_GRISEE) return 4;
            if (pclStyle->dwGetFlags() & CChampTable::CELLULE_NON_SEL) return 5;
            return 0;
        }
    }
    return static_cast<int>(pclCol->eGetEtatCol());
}

void CCelluleTable::xSet_PropEtat(const CAny& clValeur, const STProp*) {
    CColonneDeTable* pclCol = pclGetColonne();
    if (!pclCol) return;
    const int nEtat = nGetINTFromCAnyValDefaut(clValeur, 0);
    // In an input table the state belongs to the column, so setting it through one cell changes
    // them all. A number outside the range is ignored, which also keeps the cast to the
    // enumeration valid.
    if (m_pclTable->bTableDeSaisie()) {
        if (nEtat >= CFenCommun::FEN_ACTIF && nEtat <= CFenCommun::FEN_GRISE_4)
            pclCol->SetEtatCol(static_cast<CFenCommun::FEN_ETAT>(nEtat));
        return;
    }
    if (!_bPrepareEcriture(false)) return;
    CStyleCellule* pclStyle = pclGetOrCreateStyleCell();
    if (!pclStyle) return;
    // A cell stores only three states: any value other than 4 and 5 sets the flag alone and reads
    // back as 0, for instance 3.
    const uint32_t dwEtat = nEtat == 4   ? (CChampTable::CELLULE_AVEC_ETAT | CChampTable::CELLULE_GRISEE)
                            : nEtat == 5 ? (CChampTable::CELLULE_AVEC_ETAT | CChampTable::CELLULE_NON_SEL)
                                         : CChampTable::CELLULE_AVEC_ETAT;
    constexpr uint32_t dwMasque =
        CChampTable::CELLULE_AVEC_ETAT | CChampTable::CELLULE_GRISEE | CChampTable::CELLULE_NON_SEL;
    // The old state is cleared first: going from 4 to 5 without this would leave CELLULE_GRISEE,
    // which the getter tests first, and the cell would still read 4. Flags outside the mask, such
    // as those of merges, are kept.
    pclStyle->SetFlags((pclStyle->dwGetFlags() & ~dwMasque) | dwEtat);
    m_pclTable->InvalidateElement(static_cast<long>(m_nLigne), 0);
}

void CCelluleTable::xGet_PropSelectionnee(CAny* pclResultat, const STProp*) {
    bool b = false;
    // Either the row or the column being selected is enough. A row number at or past the list's
    // count is not passed to bIsSelected and depends on the column alone.
    if (m_pclTable && m_nLigne >= 0 && m_nLigne != LIGNE_A_AJOUTER) {
        CColonneDeTable* pclCol = pclGetColonne();
        // A selection of single cells is kept by the table's cell selection,
        // which answers through its own rows and columns here.
        b = (m_nLigne < static_cast<int64_t>(m_pclTable->llListeOccurrence()) &&
             m_pclTable->bIsSelected(static_cast<long>(m_nLigne))) ||
            (pclCol && pclCol->bGetSelectionnee());
    }
    SetCAnyBooleen(pclResultat, b);
}

void CCelluleTable::xSet_PropSelectionnee(const CAny& clValeur, const STProp*) {
    // Deselecting prepares the row as selecting does, so either one on the pending row adds it.
    if (!_bPrepareEcriture(true) || !pclGetColonne()) return;
    if (bGetBOOLFromCAny(clValeur))
        m_pclTable->vCelluleSelectPlus(m_nLigne, m_nCol);
    else
        m_pclTable->vCelluleSelectMoins(m_nLigne, m_nCol);
    m_pclTable->InvalidateElement(static_cast<long>(m_nLigne), 0);
}

// ---------------------------------------------------------------------------
// Geometry (the control's property units)

int CCelluleTable::vnGetProp_X() {
    if (!_bLigneValide() || !pclGetColonne()) return 0;
    tagRECT rc{0, 0, 0, 0};
    // The table wants a display position while m_nCol is a creation number, and the two differ
    // once columns have been moved. The rectangle starts at zero, so one left unfilled gives 0.
    m_pclTable->GetRectAffichageCell(m_nLigne, m_pclTable->nGetNumAffColFromNumCreation(m_nCol), &rc);
    return m_pclTable->nConvertAPIVersCODEKL(rc.left, 0);
}

int CCelluleTable::vnGetProp_Y() {
    if (!_bLigneValide() || !pclGetColonne()) return 0;
    // A row scrolled above the view gets a position just over the top, whatever its real distance:
    // with a height of 20 units it gives -21. Totals rows do not scroll and take the normal way.
    if (!CChampTable::bEstIndiceTotalAuto(m_nLigne) && m_nLigne < m_pclTable->nGetPosPremierVisible())
        return -m_pclTable->nConvertAPIVersCODEKL(m_pclTable->nHauteurLigne(m_nLigne), 0) - 1;
    tagRECT rc{0, 0, 0, 0};
    m_pclTable->GetRectAffichageCell(m_nLigne, m_pclTable->nGetNumAffColFromNumCreation(m_nCol), &rc);
    return m_pclTable->nConvertAPIVersCODEKL(rc.top, 0);
}

int CCelluleTable::vnGetProp_Largeur() {
    CColonneDeTable* pclCol = pclGetColonne();
    // The width depends on the column alone, so it is known even for the pending row or an invalid
    // one, unlike the height below.
    return pclCol ? m_pclTable->nConvertAPIVersCODEKL(pclCol->nGetLargeurColAPI(), 0) : 0;
}

int CCelluleTable::vnGetProp_Hauteur() {
    if (!_bLigneValide() || CChampTable::bEstIndiceTotalAuto(m_nLigne)) return 0;
    return m_pclTable->nConvertAPIVersCODEKL(m_pclTable->nHauteurLigne(m_nLigne), 0);
}

void CCelluleTable::xSet_PropLargeur(const CAny& clValeur, const STProp*) {
    CColonneDeTable* pclCol = pclGetColonne();
    if (!pclCol) return;
    // The value arrives in the program's units and the column works in those of the system, hence
    // the conversion, the reverse of the one in the getter. The new width applies to the whole
    // column.
    pclCol->SetLargeurColAPIEtMaj(m_pclTable->nConvertCODEKLVersAPI(nGetINTFromCAnyValDefaut(clValeur, 0), 0), 0);
}

// ---------------------------------------------------------------------------
// Passed to the column

void CCelluleTable::xGet_PropTaille(CAny* pclResultat, const STProp*) { _GetPropColonne(17, pclResultat, false); }
// These setters go straight to the column: they need no valid row, and setting one through the
// pending row does not add it.
void CCelluleTable::xSet_PropTaille(const CAny& clValeur, const STProp*) { _SetPropColonne(17, clValeur); }
bool CCelluleTable::vbGetProp_Visible() {
    CAny cl;
    // Without a column the value is the number 0, so the cell reads as not visible.
    _GetPropColonne(73, &cl, false);
    return bGetBOOLFromCAny(cl);
}
void CCelluleTable::xSet_PropVisible(const CAny& clValeur, const STProp*) { _SetPropColonne(73, clValeur); }
void CCelluleTable::xGet_PropNote(CAny* pclResultat, const STProp*) { _GetPropColonne(7, pclResultat, true); }
void CCelluleTable::xSet_PropNote(const CAny& clValeur, const STProp*) { _SetPropColonne(7, clValeur); }
void CCelluleTable::xGet_PropCurseur(CAny* pclResultat, const STProp*) { _GetPropColonne(28, pclResultat, false); }
void CCelluleTable::xSet_PropCurseur(const CAny& clValeur, const STProp*) { _SetPropColonne(28, clValeur); }
void CCelluleTable::xGet_PropFinCurseur(CAny* pclResultat, const STProp*) { _GetPropColonne(23, pclResultat, false); }
void CCelluleTable::xSet_PropFinCurseur(const CAny& clValeur, const STProp*) { _SetPropColonne(23, clValeur); }

void CCelluleTable::xGet_PropNom(CAny* pclResultat, const STProp*) {
    CColonneDeTable* pclCol = pclGetColonne();
    if (!pclCol) return cellule_table::Vide(pclResultat);
    // Names count rows from 1, so row 0 of a column COL gives COL[1]. The pending row has no
    // number yet and gives COL[0].
    const int64_t nNumero = m_nLigne == LIGNE_A_AJOUTER ? 0 : m_nLigne + 1;
    CTString s(pclCol->pszGetName());
    wchar_t sz[32];
    // 32 characters are enough: the longest 64-bit number takes 20 with its sign, and the brackets
    // and final zero bring it to 23.
    std::swprintf(sz, 32, L"[%lld]", static_cast<long long>(nNumero));
    s.Add(sz);
    SetCAnyTexte(pclResultat, s.pszGet());
}

// A cell takes the name of its column and row.
void CCelluleTable::xSet_PropNom(const CAny&, const STProp*) { throw CXPropNomImplemente(); }

void CCelluleTable::xGet_PropType(CAny* pclResultat, const STProp*) {
    CColonneDeTable* pclCol = pclGetColonne();
    SetCAnyEntier(pclResultat, pclCol ? pclCol->nGetType() : 0);
}

// ---------------------------------------------------------------------------
// Generic properties

#define KV_CELLULE_GENERIQUE(nom, numero, texte)                              \
    void CCelluleTable::xGet_Prop##nom(CAny* pclResultat, const STProp*) {    \
        _GetGeneriqueOuDefaut(numero, pclResultat, texte);                    \
    }                                                                         \
    void CCelluleTable::xSet_Prop##nom(const CAny& clValeur, const STProp*) { \
        _xSetProprieteGenerique(numero, clValeur);                            \
    }
// Each line defines a getter and a setter on the same property number. The last argument only
// chooses the default read when the cell has no value, an empty text or 0. A refused write is
// silent, as the setter drops the result.
KV_CELLULE_GENERIQUE(BorneMin, 56, false)
KV_CELLULE_GENERIQUE(BorneMax, 57, false)
KV_CELLULE_GENERIQUE(CouleurJauge, 175, false)
KV_CELLULE_GENERIQUE(Contenu, 164, true)
KV_CELLULE_GENERIQUE(TexteJauge, 165, true)
KV_CELLULE_GENERIQUE(MasqueSaisie, 16, true)
KV_CELLULE_GENERIQUE(MasqueAffichage, 218, true)
KV_CELLULE_GENERIQUE(TitreNote, 59, true)
#undef KV_CELLULE_GENERIQUE

// ---------------------------------------------------------------------------
// Font

void CCelluleTable::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    if (!m_pclTable || m_nLigne == -1) return;
    if (!_bPrepareEcriture(false)) return;
    CStyleCellule* pclStyle = pclGetOrCreateStyleCell();
    if (!pclStyle) return;
    pclStyle->SetPoliceLibelle(stLogFont);
    // COULEUR_INDEFINIE keeps the cell's present colour, which allows the font to be changed
    // alone.
    if (clCouleur != COULEUR_INDEFINIE) pclStyle->SetCouleur(CCouleur(clCouleur));
    // A new font may need more or less height, so the row is handled again once the style is
    // complete.
    m_pclTable->_GestionHauteurLigneAuto(m_nLigne, 0, m_nCol);
}

CPolice* CCelluleTable::vpclGetGetPolice() {
    if (!m_pclTable || m_nLigne == -1) return nullptr;
    // A cell with a style answers with that style's font, even if it is null; the row's default
    // label is asked only when there is no style at all.
    if (CStyleCellule* pclStyle = _pclGetStyleCellOrDefault()) return pclStyle->pclGetPolice();
    // The row still to be added shows as the row it becomes, after the
    // table's rows (its own index would overflow the alternate-row parity).
    const int64_t nLigne = m_nLigne == LIGNE_A_AJOUTER ? m_pclTable->nGetNbElement() : m_nLigne;
    CLibelle* pcl = m_pclTable->pclGetDefaultLibDrawer(nLigne);
    return pcl ? pcl->pclGetPolice() : nullptr;
}

// ---------------------------------------------------------------------------
// Gauge interface

namespace cellule_table {
// Gauge changes go through bSetPropriete like a property set by the program, so they follow the
// same rules, including the adding of a pending row.
void SetEntierSurCellule(CCelluleTable& cl, int nPropriete, int n) {
    CAny clValeur;
    SetCAnyEntier(&clValeur, n);
    cl.bSetPropriete(nPropriete, clValeur, nullptr);
}
}  // namespace cellule_table

void CCelluleTable::vSetValeurJaugeExe(int nValeur) { cellule_table::SetEntierSurCellule(*this, 1, nValeur); }
// 56 here and 57 below are the numbers under which BorneMin and BorneMax are stored, so both ways
// reach the same values.
void CCelluleTable::vSetMinJaugeExe(int nMin) { cellule_table::SetEntierSurCellule(*this, 56, nMin); }
void CCelluleTable::vSetMaxJaugeExe(int nMax) { cellule_table::SetEntierSurCellule(*this, 57, nMax); }

// ---------------------------------------------------------------------------
// The column's cell objects

CObjetAPCodeOBJ* CColonneDeTable::_vpclCreateCellule(int64_t nLigne, int) {
    CChampTable* pclTable = pclGetTable();
    if (!pclTable) return nullptr;
    // The cell is given the column's creation number, the one its other methods expect, and not
    // its place on screen. The object registers itself with the table in its constructor.
    return new CCelluleTable(pclTable, nLigne, pclTable->nGetNumColFromPCColonne(this));
}

CObjetAPCodeOBJ* CColonneDeTable::pclCreateCelluleModeDeleteOnReleaseFirstRef(int64_t nLigne) {
    CChampTable* pclTable = pclGetTable();
    if (!pclTable) return nullptr;
    auto* pcl = new CCelluleTable(pclTable, nLigne, pclTable->nGetNumColFromPCColonne(this));
    // This is the only difference from _vpclCreateCellule. It is done before the pointer is handed
    // out, while nobody else can hold a reference that the change of count would lose.
    pcl->CompteDepuisZero();
    return pcl;
}
