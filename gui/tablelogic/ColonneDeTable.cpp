// The table column: construction by kind, widths, state, totals, custom
// formulas, styles, margins and naming. The record is in
// ColonneDeTableEnregistrement.cpp.
#include "gui/tablelogic/ColonneDeTable.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/ChampJauge.h"
#include "gui/controles/InterrupteurTable.h"
#include "gui/listes/ChampCombo.h"
#include "gui/objet/VisiteurTraduction.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCellule.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/PourCalculPersoCol.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
// The control of a kind made by the factory; its failures pass. A kind whose
// class is not in this build gives null.
CChamp* pclCreeChampColonne(int nType) {
    if (!CObjFactory::sbEstIDChampSupportePlatforme(static_cast<CObjFactory::ID_OBJET>(nType), 0)) return nullptr;
    void* pObjet = nullptr;
    const int32_t h = CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(nType), &pObjet);
    if (h == kOBJ_E_FAIL && !pObjet) return nullptr;  // the class is not in this build
    // Any other failure, or a success code without an object, stops the column's construction with
    // error 10012 carrying the kind.
    if (h < 0 || !pObjet) throw _CXErrorModule<1>(10012u, nType);
    // The factory's objects travel as CObjet* behind the void*, as hResCreateInstance below stores
    // them. The cast back must name CObjet first; casting the void* straight to CChamp could give
    // a wrong address.
    CObjet* pclObjet = static_cast<CObjet*>(pObjet);
    CChamp* pcl = dynamic_cast<CChamp*>(pclObjet);
    if (!pcl) {
        // The object was made but is no control: its reference is given back before the throw, or
        // it would leak.
        pclObjet->nRelease();
        throw _CXErrorModule<1>(10012u, nType);
    }
    return pcl;
}
}  // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

bool CColonneDeTable::sbTypeEstValide(int nType) {
    // Accepts kinds, not controls: a kind listed here may still get null from pclCreeChampColonne,
    // and the column then lives with m_pclChamp null. That is why the methods below test the
    // control before using it.
    switch (nType) {
        case TYPE_SAISIE: case TYPE_LIBELLE: case TYPE_INTERRUPTEUR: case TYPE_IMAGE: case TYPE_JAUGE:
        case TYPE_COMBO: case TYPE_FENETRE_INTERNE: case TYPE_CONTENEUR: case TYPE_HTML: case TYPE_RATING:
        case TYPE_GANTT:
            return true;
        default:
            return false;
    }
}

CColonneDeTable::CColonneDeTable(CChampTable* pclTable, const wchar_t* pszNom, int nType)
    : m_nType(nType), m_pclTable(pclTable) {
    if (!sbTypeEstValide(nType)) throw _CXErrorModule<1>(10012u, nType);
    // The default width of 100 is in product units, so the two screen widths are derived from it
    // here, before _CreeChamp, which replaces all three for a check-box column.
    m_nLargeurCourante = _nConvertKVVersAPI(m_nLargeurInitiale);
    m_nLargeurRefAncrage = m_nLargeurCourante;
    if (pszNom) SetName(pszNom);
    _CreeChamp();
}

// Makes the control, attaches it to the table, aligns its look on the column, then sets the
// defaults of the kind. The casts skip a missing control, but the column's own flags are set all
// the same: an image column without a control is still neither sortable nor enterable.
void CColonneDeTable::_CreeChamp() {
    if (m_nType == TYPE_INTERRUPTEUR) {
        auto* pcl = new CInterrupteurTable();
        m_pclChamp = pcl;
        pcl->hResInit();
        // A check-box column starts 20 product units wide, not 100, so the screen widths the
        // constructor derived from 100 are computed again.
        m_nLargeurInitiale = 20;
        m_nLargeurCourante = _nConvertKVVersAPI(m_nLargeurInitiale);
        m_nLargeurRefAncrage = m_nLargeurCourante;
        m_eHAlign = HALIGN_CENTRE;
        pcl->SetInvisibleSiZero(true);
    } else {
        m_pclChamp = pclCreeChampColonne(m_nType);
    }
    if (m_pclChamp && m_pclTable) m_pclChamp->vSetChampParent(m_pclTable);
    _LieChampSaisieATable();
    _UpdateStyleChampSaisie(1);
    switch (m_nType) {
        case TYPE_SAISIE:
            if (auto* pcl = dynamic_cast<CSaisie*>(m_pclChamp)) pcl->SetVideSiNull(false);
            break;
        case TYPE_INTERRUPTEUR:
            m_bRecherche = 0;
            break;
        case TYPE_IMAGE:
            // The image control handles no clicks: the table takes them.
            if (auto* pcl = dynamic_cast<CChampImage*>(m_pclChamp)) pcl->SetGereClic(false);
            m_bTriable = 0;
            m_bSaisissable = 0;
            m_bRecherche = 0;
            m_eHAlign = HALIGN_CENTRE;
            m_eVAlign = VALIGN_CENTRE;
            break;
        case TYPE_JAUGE:
            if (auto* pcl = dynamic_cast<CChampJauge*>(m_pclChamp)) pcl->SetAfficheTexte(true);
            m_bTriable = 1;
            m_bSaisissable = 0;
            m_bRecherche = 0;
            m_eHAlign = HALIGN_CENTRE;
            m_eVAlign = VALIGN_CENTRE;
            break;
        case TYPE_COMBO:
            if (auto* pcl = dynamic_cast<CChampCombo*>(m_pclChamp)) pcl->CreeChampDeSaisie();
            break;
        default:
            break;
    }
}

// Reports failure by code instead of exception: *ppObjet is null whenever construction fails with
// a CXError. With no table, the widths stay at 100 in both units.
int32_t CColonneDeTable::hResCreateInstance(void** ppObjet) {
    if (!ppObjet) return kOBJ_E_FAIL;
    *ppObjet = nullptr;
    CColonneDeTable* pcl = nullptr;
    try {
        pcl = new CColonneDeTable(nullptr, nullptr, TYPE_SAISIE);
    } catch (const CXError&) {
        // The edit control could not be made.
        return kOBJ_E_FAIL;
    }
    *ppObjet = static_cast<CObjet*>(pcl);
    return kOBJ_S_OK;
}

int32_t OBJ_hResCreateInstanceColonneDeTable(void** ppObjet) { return CColonneDeTable::hResCreateInstance(ppObjet); }

// Runs from the window's teardown, from SupprimeToutFormulePerso and from the destructor. Clearing
// the array makes a later call do nothing instead of releasing twice.
void CColonneDeTable::_LibereFormules() {
    for (CPourCalculPersoCol* pcl : m_tabFormules) {
        if (!pcl) continue;
        // The formula is cut from the column before its reference is dropped, because another
        // holder may keep it alive after the column is gone.
        pcl->OublieColonne();
        pcl->Release();
    }
    m_tabFormules.clear();
}

// Called at construction and again by SetTable, so an edit control's link follows the column's
// table; a null table passes a null link. Controls that are not edits are left alone.
void CColonneDeTable::_LieChampSaisieATable() {
    if (auto* pcl = dynamic_cast<CSaisie*>(m_pclChamp))
        pcl->SetTableColonne(m_pclTable ? m_pclTable->piGetTableSaisie() : nullptr);
}

CColonneDeTable::~CColonneDeTable() {
    // Generic properties still held for an edited row are dropped, not put back.
    _LibererPropGenerique(m_pclPropGeneriqueSaisie);
    m_pclPropGeneriqueSaisie = nullptr;
    if (m_pclChamp) {
        CChamp* pcl = m_pclChamp;
        // The field is cleared before the release, so code reached during the release that comes
        // back to this column finds no control instead of a dying one.
        m_pclChamp = nullptr;
        pcl->nRelease();
    }
    _DeleteLibDrawer();
    _LibereFormules();
    delete m_pclStyleColonne;
    m_pclStyleColonne = nullptr;
}

void CColonneDeTable::TermSurOnDestroy() { _LibereFormules(); }

// ---------------------------------------------------------------------------
// Unit conversions through the table

int CColonneDeTable::_nConvertKVVersAPI(int n) { return m_pclTable ? m_pclTable->nConvertKVVersAPI(n) : n; }
int CColonneDeTable::_nConvertAPIVersKV(int n) { return m_pclTable ? m_pclTable->nConvertAPIVersKV(n) : n; }
int CColonneDeTable::nConvert96DpiVersEcran(int n) { return _nConvertKVVersAPI(n); }
int CColonneDeTable::nConvertAPIVersKV(int n) { return _nConvertAPIVersKV(n); }

// ---------------------------------------------------------------------------
// Widths

int CColonneDeTable::nGetLargeurCol96() { return _nConvertAPIVersKV(m_nLargeurCourante); }
int CColonneDeTable::nGetLargeurInitialeColAPI() { return _nConvertKVVersAPI(m_nLargeurInitiale); }
void CColonneDeTable::SetLargeurInitialeColAPI(int n) { m_nLargeurInitiale = _nConvertAPIVersKV(n); }
int CColonneDeTable::nGetLargeurMin96() { return _nConvertAPIVersKV(m_nLargeurMin); }
int CColonneDeTable::nGetLargeurMinEcr() { return _nConvertKVVersAPI(_nConvertAPIVersKV(m_nLargeurMin)); }
void CColonneDeTable::SetLargeurMinEcr(int n) { m_nLargeurMin = _nConvertAPIVersKV(n); }

void CColonneDeTable::SetLargeurColAPIEtMaj(int nLargeur, int nFlags) {
    if (!m_pclTable) return;
    // The table applies the width by index, so a column it does not know (-1) is left unchanged.
    const int nIndex = m_pclTable->nGetNumColFromPCColonne(this);
    if (nIndex == -1) return;
    // The minimum comes first and the cap last, so 65535 wins even over a larger minimum: a
    // request of 70000 gives 65535, and one below the minimum is raised to it unless flag 0x10 is
    // set.
    if (!(nFlags & 0x10)) nLargeur = std::max(nLargeur, nGetLargeurMinEcr());
    if (nLargeur > 65535) nLargeur = 65535;
    m_pclTable->ColonneChangeLargeur(nIndex, nLargeur);
    m_pclTable->InvalidateTitreColonne(-1);
}

void CColonneDeTable::SetLargeurEd(int nLargeur, int) { SetLargeurColAPIEtMaj(nLargeur, 0); }
void CColonneDeTable::SetLargeurColKV(int nLargeur) { SetLargeurColAPIEtMaj(_nConvertKVVersAPI(nLargeur), 0); }

void CColonneDeTable::RestaureParametreDefautColonne() {
    // Writes the fields directly: unlike SetLargeurColAPIEtMaj, it asks the table for no layout or
    // redraw.
    m_nLargeurCourante = nGetLargeurInitialeColAPI();
    m_bVisible = m_bVisibleInitial;
}

bool CColonneDeTable::bConfigurationModifie() {
    // Uses the same conversion as RestaureParametreDefautColonne, so a column just restored reads
    // as unmodified. The flags are compared as booleans because any non-zero value means visible.
    return m_nLargeurCourante != nGetLargeurInitialeColAPI() || (m_bVisible != 0) != (m_bVisibleInitial != 0);
}

// ---------------------------------------------------------------------------
// State and visibility

CFenCommun::FEN_ETAT CColonneDeTable::eGetEtatCol() {
    // The control's state wins; m_eEtat answers only for a column without a control. SetEtatCol
    // writes both.
    return m_pclChamp ? m_pclChamp->eGetState() : static_cast<CFenCommun::FEN_ETAT>(m_eEtat);
}

void CColonneDeTable::SetEtatCol(CFenCommun::FEN_ETAT eEtat) {
    m_eEtat = eEtat;
    if (m_pclChamp) m_pclChamp->SetState(eEtat);
}

void CColonneDeTable::SetVisible(bool b) {
    m_bVisible = b ? 1 : 0;
    // Showing the column also lists it in the menu again, while hiding it leaves the menu flag as
    // it was.
    if (b) m_bVisibleDansMenuFaa = 1;
}

// ---------------------------------------------------------------------------
// Totals

uint32_t CColonneDeTable::_dwOpTableGetBitForEnum(int nOperation) {
    // Operation 3 gives 0x8. A number outside 0 to 9 gives 0, so the setters change no bit and the
    // getters answer false.
    return nOperation >= 0 && nOperation <= 9 ? (1u << nOperation) : 0u;
}

// Keeps the hidden bits a subset of the active ones. Activating operation 2 as hidden sets 0x4 in
// both masks; activating it again as shown clears only the hidden bit; deactivating it clears
// both.
void CColonneDeTable::SetOperationAutomatiqueEx(int nOperation, bool bActive, bool bCachee) {
    const uint32_t dw = _dwOpTableGetBitForEnum(nOperation);
    if (bActive) {
        m_dwOperations |= dw;
        if (bCachee)
            m_dwOperationsCachees |= dw;
        else
            m_dwOperationsCachees &= ~dw;
    } else {
        m_dwOperations &= ~dw;
        m_dwOperationsCachees &= ~dw;
    }
    if (!m_pclTable) return;
    // The operations the columns take part in changed: the totals again.
    m_pclTable->clGetTotaux().InvalideCalcul();
    m_pclTable->MAJZoneNC();
}

void CColonneDeTable::SetOperationAutomatique(int nOperation, bool bActive) {
    // Passing false for hidden means that activating an operation here also shows it if it was
    // hidden before.
    SetOperationAutomatiqueEx(nOperation, bActive, false);
    if (m_pclTable) m_pclTable->MAJZoneNC();
}

bool CColonneDeTable::bGetOperationAutomatique(int nOperation) const {
    const uint32_t dw = _dwOpTableGetBitForEnum(nOperation);
    return dw != 0 && (m_dwOperations & dw) != 0;
}

bool CColonneDeTable::bGetOperationAutomatiqueVisible(int nOperation) const {
    const uint32_t dw = _dwOpTableGetBitForEnum(nOperation);
    return dw != 0 && (m_dwOperations & dw) != 0 && (m_dwOperationsCachees & dw) == 0;
}

// With active 0x5 and hidden 0x4, 0x1 is left and the answer is true; with hidden 0x5 nothing is
// left.
bool CColonneDeTable::bOperationAutomatiqueVisible() const { return (m_dwOperations & ~m_dwOperationsCachees) != 0; }

// ---------------------------------------------------------------------------
// Custom formulas

void CColonneDeTable::SetFormulePerso(int64_t nLigne, CPourCalculPersoCol* pclFormule) {
    // Totals rows map to slots from 0: row 0x7FFF0008 is slot 2, and the array grows to three
    // entries, the skipped ones null. Rows outside the five slots are ignored.
    const int64_t nSlot = nLigne - nLIGNE_FORMULE_PREMIERE;
    if (nSlot < 0 || nSlot >= nMAX_FORMULE) return;
    const size_t n = static_cast<size_t>(nSlot);
    if (m_tabFormules.size() <= n) m_tabFormules.resize(n + 1, nullptr);
    // The new formula is referenced before the old one is released, so setting the formula already
    // in the slot cannot destroy it. A null formula empties the slot without shrinking the array.
    if (pclFormule) pclFormule->AddRef();
    CPourCalculPersoCol* pclAvant = m_tabFormules[n];
    m_tabFormules[n] = pclFormule;
    if (pclAvant) pclAvant->Release();
}

IPourCalculPerso* CColonneDeTable::piGetFormulePerso(int64_t nLigne) {
    const int64_t nSlot = nLigne - nLIGNE_FORMULE_PREMIERE;
    if (nSlot < 0 || nSlot >= nMAX_FORMULE) return nullptr;
    const size_t n = static_cast<size_t>(nSlot);
    if (n >= m_tabFormules.size()) return nullptr;
    // The pointer is lent without a new reference, and is null for an empty slot.
    return m_tabFormules[n];
}

void CColonneDeTable::AjouteFormulePerso(const wchar_t* pszInit, const wchar_t* pszItere, const wchar_t* pszFin) {
    // The size counts null slots too: if only slot 4 was filled, the size is 5 and nothing more
    // can be appended.
    if (m_tabFormules.size() > static_cast<size_t>(nMAX_FORMULE - 1)) return;
    // The array keeps the reference the formula is created with, so there is no AddRef here,
    // unlike in SetFormulePerso.
    m_tabFormules.push_back(new CPourCalculPersoCol(this, pszInit, pszItere, pszFin));
}

void CColonneDeTable::SupprimeToutFormulePerso() { _LibereFormules(); }

// Counts the formulas present, even with a null visitor. The result can be lower than
// nGetNbFormulePerso, which counts slots, empty ones included.
int CColonneDeTable::VisiteToutFormulePerso(IVisiteurFormule* piVisiteur) {
    int n = 0;
    for (CPourCalculPersoCol* pcl : m_tabFormules) {
        if (!pcl) continue;
        if (piVisiteur) piVisiteur->vVisite(pcl->sGetNomInit(), pcl->sGetNomItere(), pcl->sGetNomFin());
        ++n;
    }
    return n;
}

// ---------------------------------------------------------------------------
// Style

CStyleColonne* CColonneDeTable::piGetSurchargeStyleColonne() {
    // Creates the style on first request. To learn whether overrides exist, use
    // bStyleColonneAvecSurcharge, which creates nothing.
    if (!m_pclStyleColonne)
        m_pclStyleColonne = new CStyleColonne(this, m_pclTable ? m_pclTable->piGetContextePolice() : nullptr);
    return m_pclStyleColonne;
}

bool CColonneDeTable::bStyleColonneAvecSurcharge() { return m_pclStyleColonne && m_pclStyleColonne->vbAvecSurcharge(); }

CCadreLibelleAvecSurcharge* CColonneDeTable::pclGetSurchargeStyleTitre() {
    // The title style returned lives inside the column's style object, so it must not be deleted
    // or kept beyond it.
    return bStyleColonneAvecSurcharge() ? &m_pclStyleColonne->clGetTitre() : nullptr;
}

void CColonneDeTable::InitStyleCol() {
    if (bStyleColonneAvecSurcharge()) _CreeStyleSiInexistant();
}

void CColonneDeTable::_CreeStyleSiInexistant() {
    // An existing drawer is kept as it is. Later changes to the overrides or to the table's
    // caption reach it only once RAZStyleColonne has dropped it and it is built again.
    if (m_pclLibDrawer) return;
    auto* pcl = new CStyleCellule(m_pclTable ? m_pclTable->piGetContextePolice() : nullptr);
    if (m_pclTable)
        // The default drawer is the even rows' caption
        if (CLibelle* pclDefaut = m_pclTable->pclGetLibelleLignePaire()) pcl->CopieFrom(*pclDefaut);
    // Done after the copy, which may bring the even rows' background with it; a drawer keeping
    // that colour would carry it to odd rows too.
    pcl->SetCouleurFond(CCouleur::Transparent);
    if (bStyleColonneAvecSurcharge()) {
        // The column's text overrides merged into a frame holding the drawer.
        CCadreLibelle clCadre(m_pclTable ? m_pclTable->piGetContextePolice() : nullptr);
        clCadre.clGetLibelle().CopieFrom(static_cast<const CLibelle&>(*pcl));
        CCadreLibelleAvecSurcharge::sFusionDansCadreLibelle(&clCadre, m_pclStyleColonne->clGetTexte());
        // The merge works on a frame, so the drawer's caption goes into a temporary one, takes the
        // overrides there and is copied back.
        pcl->CLibelle::CopieFrom(clCadre.clGetLibelle());
    }
    m_pclLibDrawer = pcl;
}

void CColonneDeTable::_DeleteLibDrawer() {
    delete m_pclLibDrawer;
    // Null is what makes _CreeStyleSiInexistant build a new drawer next time.
    m_pclLibDrawer = nullptr;
}

CCouleur CColonneDeTable::clGetCouleurFondSurcharge(int64_t nLigne) {
    if (m_pclLibDrawer) {
        const uint32_t dw = m_pclLibDrawer->clGetCouleurFond().nGetValeur();
        // A drawer with a real background takes precedence over the row colours, so no override is
        // given. 0xFFFFFFFF and 0xFF000000 both count as no colour, here and for the style below.
        if (dw != 0xFFFFFFFFu && dw != 0xFF000000u) return CCouleur::Transparent;
    }
    if (bStyleColonneAvecSurcharge()) {
        // Parity follows the row index counted from 0: row 0 takes the even colour, row 1 the odd
        // one.
        const CCouleur cl = (nLigne & 1) ? m_pclStyleColonne->vclGetCouleurFondImpair()
                                         : m_pclStyleColonne->vclGetCouleurFondPair();
        const uint32_t dw = cl.nGetValeur();
        if (dw != 0xFFFFFFFFu && dw != 0xFF000000u) return cl;
    }
    return CCouleur::Transparent;
}

CPolice* CColonneDeTable::vpclGetGetPolice() {
    // Without a table there is no font, even if a drawer exists.
    if (!m_pclTable) return nullptr;
    if (m_pclLibDrawer) return m_pclLibDrawer->pclGetPolice();
    // The default drawer is the even rows' caption
    if (CLibelle* pcl = m_pclTable->pclGetLibelleLignePaire()) return pcl->pclGetPolice();
    return nullptr;
}

// ---------------------------------------------------------------------------
// Margins

int CColonneDeTable::nGetMargeGauche(int nMode) {
    if (nMode == 1 && m_bDessinCombo) return 0;
    // The right indent also decides the left margin: at 3 the table's margin applies, while with
    // other values the drawer's indentation does, or 0 for an image column or one without a
    // drawer.
    if (m_nRetraitDroit == nRETRAIT_MARGE_TABLE) {
        if (!m_pclTable) return 1;
        // The table keeps its margins in product units; 1 is its default.
        const int n = m_pclTable->nGetMargeGaucheColonne();
        // Tested before the conversion: on a scaled screen the default 1 could already have become
        // 2 and would no longer be recognised.
        if (nMode == 1 && n == 1) return 0;
        return _nConvertKVVersAPI(n);
    }
    if (m_nType == TYPE_IMAGE || !m_pclLibDrawer) return 0;
    return m_pclLibDrawer->nGetIndentation();
}

int CColonneDeTable::nGetMargeDroite() {
    // The value 3 means the table's margin, so it cannot also ask for an indent of 3 units; 5, for
    // example, is simply converted to screen units.
    if (m_nRetraitDroit == nRETRAIT_MARGE_TABLE)
        return m_pclTable ? _nConvertKVVersAPI(m_pclTable->nGetMargeDroiteColonne()) : 3;
    return _nConvertKVVersAPI(m_nRetraitDroit);
}

int CColonneDeTable::nGetMargeHaut() { return m_pclTable ? _nConvertKVVersAPI(m_pclTable->nGetMargeHautColonne()) : 0; }
int CColonneDeTable::nGetMargeBas() { return m_pclTable ? _nConvertKVVersAPI(m_pclTable->nGetMargeBasColonne()) : 0; }

tagRECT CColonneDeTable::stGetMarge() {
    tagRECT r{};
    // Mode 0 keeps the true margin: the cases where mode 1 answers 0 (combo drawing, default table
    // margin) do not apply.
    r.left = nGetMargeGauche(0);
    r.top = nGetMargeHaut();
    r.right = nGetMargeDroite();
    r.bottom = nGetMargeBas();
    return r;
}

void CColonneDeTable::ReduitDesMarge(tagRECT* prc) {
    if (!prc || !m_pclTable) return;
    // With margins 1, 0, 3, 0 the rectangle (10, 0, 60, 20) becomes (11, 0, 57, 20). Nothing is
    // clamped: one narrower than its margins ends with left beyond right.
    const tagRECT m = stGetMarge();
    prc->left += m.left;
    prc->top += m.top;
    prc->right -= m.right;
    prc->bottom -= m.bottom;
}

// Undoes ReduitDesMarge exactly, provided the margins have not changed between the two calls: (11,
// 0, 57, 20) gives back (10, 0, 60, 20).
void CColonneDeTable::InverseReduitDesMarge(tagRECT* prc) {
    if (!prc || !m_pclTable) return;
    const tagRECT m = stGetMarge();
    prc->left -= m.left;
    prc->top -= m.top;
    prc->right += m.right;
    prc->bottom += m.bottom;
}

// ---------------------------------------------------------------------------
// Naming and the language object

const wchar_t* CColonneDeTable::pszGetNameTable() {
    if (!m_pclTable) return L"";
    const wchar_t* psz = m_pclTable->pszGetName();
    return psz ? psz : L"";
}

const wchar_t* CColonneDeTable::_pszGetNomFen() {
    CFenPrincipale* pcl = m_pclTable ? m_pclTable->_vpclGetFenPrincipale() : nullptr;
    if (!pcl) return L"(NO FEN)";
    const wchar_t* psz = pcl->pszGetName();
    return psz ? psz : L"(NO FEN)";
}

void CColonneDeTable::GetNomComplet(CTString& sNom) {
    if (!m_pclTable) return;
    m_pclTable->GetNomComplet(sNom);
    sNom.Add(L".");
    sNom.Add(pszGetName());
}

bool CColonneDeTable::bEstColIndice() const {
    const wchar_t* psz = pszGetName();
    const size_t n = psz ? std::wcslen(psz) : 0;
    // The shortest candidates are refused first, which also covers a null name.
    if (n < 3 || psz[n - 1] != L']') return false;
    const wchar_t* pOuvre = std::wcsrchr(psz, L'[');
    // "NOM[12]" passes: text before the bracket, then only digits up to the closing one. "[3]"
    // fails for lack of a base name and "NOM[]" for lack of an index.
    if (!pOuvre || pOuvre == psz || pOuvre + 1 >= psz + n - 1) return false;
    for (const wchar_t* p = pOuvre + 1; p < psz + n - 1; ++p)
        if (*p < L'0' || *p > L'9') return false;
    return true;
}

bool CColonneDeTable::vbIsNamedStandard(const CNomStandard& clNom) const {
    if (CObjetAPCodeOBJ::vbIsNamedStandard(clNom)) return true;
    if (!bEstColIndice()) return false;
    const wchar_t* psz = pszGetName();
    // Cannot be null here, since bEstColIndice has just found a bracket with text before it.
    const wchar_t* pOuvre = std::wcsrchr(psz, L'[');
    const wchar_t* pszDemande = clNom.pszGetNom();
    if (!pszDemande) return false;
    const size_t n = static_cast<size_t>(pOuvre - psz);
    // Equal lengths are required before the comparison, so the loop stays inside both texts and a
    // mere prefix does not match: "NOM[3]" answers to "nom" but not to "no".
    if (std::wcslen(pszDemande) != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::towupper(static_cast<wint_t>(psz[i])) != std::towupper(static_cast<wint_t>(pszDemande[i])))
            return false;
    return true;
}

CObjetAPCodeOBJ* CColonneDeTable::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) {
    // Flags 0 and 4 find nothing, not even this column. Flag 2 carries the search on into the
    // table, and other values stop at the column itself.
    if (nFlags == 0 || nFlags == 4) return nullptr;
    const wchar_t* psz = clNom.pszGetNom();
    if (!psz || !*psz) return nullptr;
    if (vbIsNamedStandard(clNom)) return this;
    if (nFlags == 2 && m_pclTable) return m_pclTable->vpclGetObjetAPCodeObjParNomStandard(clNom, nFlags);
    return nullptr;
}

CObjetAPCodeOBJ* CColonneDeTable::vpclGetParentKL() { return m_pclTable; }
IVM* CColonneDeTable::piGetVM() { return m_pclTable ? m_pclTable->piGetVM() : nullptr; }
CFenPrincipale* CColonneDeTable::_vpclGetFenPrincipale() {
    return m_pclTable ? m_pclTable->_vpclGetFenPrincipale() : nullptr;
}
INQContextExtended* CColonneDeTable::pclGetNQContext() { return m_pclTable ? m_pclTable->pclGetNQContext() : nullptr; }
bool CColonneDeTable::vbIsValidExec() { return m_pclTable && m_pclTable->vbIsValidExec(); }
IObjetAPCodeOBJ* CColonneDeTable::vpiGetParentGpu() { return m_pclTable ? m_pclTable->vpiGetParentGpu() : nullptr; }
CFenCommun* CColonneDeTable::vpclGetFenCommunProtegeDelThis() {
    return m_pclTable ? m_pclTable->vpclGetFenCommunProtegeDelThis() : nullptr;
}

bool CColonneDeTable::vbInPcodeDeSortie() { return m_pclChamp && m_pclChamp->vbInPcodeDeSortie(); }
bool CColonneDeTable::vbSetTraitementChamp(void* pi) { return m_pclChamp && m_pclChamp->vbSetTraitementChamp(pi); }
void* CColonneDeTable::vpiGetTraitementChamp() { return m_pclChamp ? m_pclChamp->vpiGetTraitementChamp() : nullptr; }
void* CColonneDeTable::vpiGetITestableControleur() {
    return m_pclChamp ? m_pclChamp->vpiGetITestableControleur() : nullptr;
}
void* CColonneDeTable::vpiCastToIModeleGanttAddRef() {
    return m_pclChamp ? m_pclChamp->vpiCastToIModeleGanttAddRef() : nullptr;
}
void* CColonneDeTable::vpiCastToIModeleAgendaAddRef() {
    return m_pclChamp ? m_pclChamp->vpiCastToIModeleAgendaAddRef() : nullptr;
}
uint16_t CColonneDeTable::vwGetTypePourPropriete() { return m_pclChamp ? m_pclChamp->vwGetTypePourPropriete() : 31; }
int CColonneDeTable::nGetNumHelp() { return m_pclChamp ? m_pclChamp->nGetNumHelp() : 0; }
void CColonneDeTable::SetNumHelp(int n) {
    if (m_pclChamp) m_pclChamp->SetNumHelp(n);
}
// Without a control the answer is 1252, the Windows Western European code page.
uint32_t CColonneDeTable::dwGetCodePage() { return m_pclChamp ? m_pclChamp->vdwGetCodePageDeserial() : 1252; }

void CColonneDeTable::ExecutePCode(eID_FEN_TRAITEMENT eEvenement, int nParametre) {
    CFenPrincipale* pclFen = _vpclGetFenPrincipale();
    if (!pclFen) return;
    if (eEvenement != 0 && !pclFen->vbIsValidExec()) return;
    // Receives the error of the event code and is not read afterwards, so the caller learns
    // nothing through it.
    CXErrorModule clErreur;
    ExecutePCodeAvecParamOptionnel(eEvenement, nParametre, &clErreur);
}

bool CColonneDeTable::_vbAccepteSortie() {
    // Without a table no exit code can refuse, so leaving is accepted.
    return m_pclTable ? m_pclTable->_bExecutePCodeSortieColonne(this) : true;
}

void CColonneDeTable::vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) {
    if (!piVisiteur) return;
    piVisiteur->vVisite(this, 35);
    piVisiteur->vVisite(this, 3);
    if (piVisiteur->vbPourNation()) piVisiteur->vVisite(this, 16);
}

bool CColonneDeTable::vbValeurARenvoyerEnAnsi() {
    if (!m_pclChamp || !m_pclChamp->bCompatAnsi()) return false;
    // True only for a control in ANSI compatibility whose Unicode status bit is clear.
    return (m_pclChamp->byGetStatut1() & CChamp::STATUT1_UNICODE) == 0;
}

void CColonneDeTable::vAjusteRectOuverturePopUp(CFenPrincipale*, int, void* prc) {
    if (!m_pclTable || !prc) return;
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    // A column outside its table leaves the caller's rectangle as it was.
    if (nCol < 0) return;
    auto* pr = static_cast<tagRECT*>(prc);
    // The cell rectangle is asked at the column's display position
    m_pclTable->GetRectAffichageCell(m_pclTable->nGetLigneFocus(), m_pclTable->nGetNumAffColFromNumCreation(nCol), pr);
    const int nLargeur = m_pclTable->nGetLargeur();
    const int nHauteur = m_pclTable->nGetHauteur();
    // Each edge is clamped on its own: in a table 300 wide, a cell from 180 to 320 becomes 180 to
    // 300, and one wholly beyond the right edge shrinks to zero width at 300.
    pr->left = std::clamp(static_cast<int>(pr->left), 0, nLargeur);
    pr->right = std::clamp(static_cast<int>(pr->right), 0, nLargeur);
    pr->top = std::clamp(static_cast<int>(pr->top), 0, nHauteur);
    pr->bottom = std::clamp(static_cast<int>(pr->bottom), 0, nHauteur);
}

// ---------------------------------------------------------------------------
// Small queries

bool CColonneDeTable::bGetSansBandeau() {
    // While the table selects by cell, the column's own setting is ignored.
    if (m_pclTable && m_pclTable->bSelectionParCelluleActive()) return false;
    return m_bSansBandeau != 0;
}

const wchar_t* CColonneDeTable::pszGetFormatMemorise() {
    if (m_nType == TYPE_SAISIE)
        if (auto* pcl = dynamic_cast<CSaisie*>(m_pclChamp)) {
            const wchar_t* psz = pcl->pszGetFormatMemorise();
            return psz ? psz : L"";
        }
    return L"";
}

int CColonneDeTable::nGetNumColDansTableParent() { return m_pclTable ? m_pclTable->nGetNumColFromPCColonne(this) : -1; }

bool CColonneDeTable::bRubNQLieEstNumerique() {
    if (!m_bLieeRubrique) return false;
    const uint16_t w = wGetKLType();
    // Starts at 2 where vbEstNumerique starts at 1, so a bound column of type 1 answers false here
    // and true there.
    return w >= 2 && w <= 15;
}

// Answers whether what is already drawn stays valid when the width changes. Left-aligned text on
// one line keeps its place, while centred, wrapped or shortened content depends on the width; one
// such trait is enough for false.
bool CColonneDeTable::vbConverveDessinOnSize() {
    if (m_bMultiligne || m_eHAlign != HALIGN_GAUCHE || m_nEllipse != 0) return false;
    switch (m_nType) {
        case TYPE_IMAGE: case TYPE_JAUGE: case TYPE_RATING: case TYPE_FENETRE_INTERNE: case TYPE_CONTENEUR:
            return false;
        case TYPE_COMBO:
            // Mode 0 never shows the drop-down button; in the other modes the cell may have to
            // make room for one.
            if (m_nModeBoutonCombo != 0) return false;
            break;
        case TYPE_SAISIE:
            if (m_pclTable && m_pclTable->bColAvecgCadrageVisible(this)) return false;
            break;
        default:
            break;
    }
    if (m_pclLibDrawer) {
        // A gradient is spread over the area it fills, so a new width changes it.
        if (m_pclLibDrawer->nGetModeDessin() == CStyleCellule::nMODE_DEGRADE) return false;
        const int n = m_pclLibDrawer->nGetModeDessin();
        if (n >= 100 && n <= 105) return false;
    }
    return true;
}

// The control's style: ColonneDeTableSaisie.cpp.

// ---------------------------------------------------------------------------
// Values (storing, reading and displaying: ColonneDeTableValeurs.cpp)

bool CColonneDeTable::vbEstTexte() {
    const uint16_t w = wGetKLType();
    // 110 is also the type given by __wGetKLTypeImage, so a column of that type counts as text
    // here.
    return (w >= 16 && w <= 23) || w == 81 || w == 110 || w == 134;
}
bool CColonneDeTable::vbEstNumerique() {
    const uint16_t w = wGetKLType();
    return w >= 1 && w <= 15;
}
bool CColonneDeTable::vbEstDateHeure() {
    const uint16_t w = wGetKLType();
    // Relies on the numbering of the types: a value inserted between these two bounds would count
    // as a date, time or duration.
    return w >= ANYTYPE_KLDATEW && w <= ANYTYPE_KLDUREE;
}
