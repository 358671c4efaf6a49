#include "gui/table/ChampTable.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/serial/KVBuffer.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/VueBase.h"
#include "gui/listes/LayoutManagerListe.h"
#include "gui/objet/VisiteurTraduction.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/style/StyleTable.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/VueChampTable.h"

// ---------------------------------------------------------------------------
// Creation and identity

CChampTable::CChampTable() : m_pclTotaux(new CAllOperationColonne()) { m_pclTotaux->SetTable(this); }

CChampTable::~CChampTable() {
    // A table destroyed during an edit gives its record's lock back.
    _LibereBlocageSaisie();
    // The access ends before the table's destination goes
    TermineAccesDirect();
    rclGetAccesDirect().OublieChampDest();
    m_pclTotaux->Term();
    // The rows go while the table still frees their cells as a table, in
    // every access mode (rows a table kept from memory mode when it turned
    // to direct access included: the list's destructor would free them as
    // the list's).
    if (bAccesDirect())
        _LibereToutElements(true, true);
    else
        ListeSupprimeTout();
    _SupprimeTouteLesRuptures(1);
    // A column handed out with a reference may outlive the table: it
    // forgets the table before the table lets it go.
    std::vector<CColonneDeTable*> tab;
    tab.swap(m_tabColonnes);
    m_tabOrdreAffichage.clear();
    for (CColonneDeTable* pcl : tab) {
        if (!pcl) continue;
        pcl->SetTable(nullptr);
        pcl->nRelease();
    }
    m_pclTotaux->SetTable(nullptr);
    delete m_pclTotaux;
}

int32_t CChampTable::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CChampTable>(ppObjet); }

// The object factory's row 9.
int32_t OBJ_hResCreateInstanceTable(void** ppObjet) { return CChampTable::hResCreateInstance(ppObjet); }

int CChampTable::hResInit() {
    if (CChampListe::hResInit() < 0) return static_cast<int>(0x80004005u);
    if (CStyleTable* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle))
        pclStyle->clGetCadreTitreColonne().clGetLibelle().SetRetourALaLigne(false);
    return 0;
}

int CChampTable::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleTable(piGetContextePolice());
    return 0;
}

const int32_t* CChampTable::pclGetTablePcodeUtilise() {
    static const int32_t tab[] = {14, 35, 33, 15, 16, 19, 20, 21, 22, 23, 24, 25, 222, 223, 224, 230, 241, 243, 244, 262, 263, -1};
    return tab;
}

const int32_t* CChampTable::_vpclGetTablePcodeOptionnelUtilise() {
    static const int32_t tab[] = {45, 101, 102, 103, 104, 105, 106, 152, 153, -1};
    return tab;
}

CVueBase* CChampTable::vpclCreateVue(int nType) {
    return nType == 1 || nType == CVueBase::TYPE_QT || nType == 5 ? new CVueChampTable(this) : nullptr;
}

CLayoutManager_Base* CChampTable::_vpclCreeLayout() {
    // Rows stacked downward. The rotated table lays its rows side by side
    // with the row layouts of the loopers; until they land it stacks them
    // too.
    // The rotated table lays its rows side by side
    if (vbModeRotation90()) return _pclCreeLayoutRotation90(CChampListe::_vpclCreeLayout());
    return CChampListe::_vpclCreeLayout();
}


CVueChampTable* CChampTable::pclGetVueTable() { return dynamic_cast<CVueChampTable*>(pclGetVue()); }

// ---------------------------------------------------------------------------
// Action state

void CChampTable::__EtatUserVersInternal(int32_t& eEtat) {
    switch (eEtat) {
        case 0: eEtat = 5; break;
        case 1: eEtat = 3; break;
        case 2: eEtat = 4; break;
        default: break;
    }
}

void CChampTable::SetActionPossible(int32_t eEtat) {
    __EtatUserVersInternal(eEtat);
    __SetActionPossible(eEtat);
    m_eActionUserConf = eEtat;
}

namespace {
bool bEtatMulti(int32_t e) { return e == 2 || e == 4; }
}  // namespace

void CChampTable::__SetActionPossible(int32_t eEtat) {
    const bool bSaisieAutoAvant = vbSaisieAuto();
    if (bMultiSelection() != bEtatMulti(eEtat)) ListeDeselectionneTout();
    m_bIgnoreEtat = 0;
    m_eActionUserIgnoreEtat = eEtat;
    m_eActionUserConf = eEtat;
    if (vbSaisieAuto() != bSaisieAutoAvant) UpdateListeOccurrence(0);
}

bool CChampTable::bMultiSelection() {
    if (bEstDDCombo() || bModeEdition() || vbEnSaisie() || bModeCompat55()) return false;
    return bEtatMulti(m_eActionUserConf);
}

int CChampTable::eActionUser() {
    const int nEtat = static_cast<int>(eGetState());
    if (nEtat == 5) return 0;
    // The old input behaviour: 3 unless some column other than a check box
    // takes input for cause 1; selection forbidden gives 0.
    if (bModeCompat55()) return nEtat == 0 && !_vbAucuneColEnSaisie(true, 1) ? 5 : 3;
    int e = m_bSelectionInterdite ? 0 : m_eActionUserConf;
    if (nEtat != 0) {
        if (e == 3) e = 1;
        else if (e == 4) e = 2;
        else if (e == 5) e = 0;
    }
    return e;
}

bool CChampTable::_bColonneSaisissableExiste() const {
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->vbEstSaisissable() && pcl->bIsVisible()) return true;
    return false;
}

// ---------------------------------------------------------------------------
// State

void CChampTable::SetOperationAutomatique(bool b) {
    if ((m_bOperationAuto != 0) == b) return;
    m_bOperationAuto = b;
    if (b)
        m_pclTotaux->Init(this);
    else
        m_pclTotaux->Term();
}

bool CChampTable::bGetTitreMultilignes() const {
    const CStyleTable* pclStyle = dynamic_cast<const CStyleTable*>(m_pclStyle);
    return pclStyle && pclStyle->bGetTitreMultilignes();
}

void CChampTable::SetTitreMultilignes(bool b) {
    CStyleTable* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    if (!pclStyle || pclStyle->bGetTitreMultilignes() == b) return;
    pclStyle->SetTitreMultilignes(b);
    // Multi-line titles move the pictures to the top; one-line titles
    // centre the search picture again.
    if (b)
        pclStyle->clGetCadreTitreColonne().SetHAlignPicto(1, 1);
    else
        pclStyle->clGetCadreTitreColonne().SetHAlignPicto(0, 2);
    MAJHauteurTitre(0);
}

int CChampTable::nGetNumRuptureFromPtr(const CBlocRuptureZR* pcl) const {
    for (size_t i = 0; i < m_tabRupture.size(); i++)
        if (m_tabRupture[i] == pcl) return static_cast<int>(i);
    return -1;
}

void CChampTable::_SupprimeTouteLesRuptures(int) {
    std::vector<CBlocRuptureZR*> tab;
    tab.swap(m_tabRupture);
    m_tabHautRemonte.clear();
    m_tabRuptureCreeExec.clear();
    m_pclPartiePlacementRupture = nullptr;
    m_llLignePlacementRupture = -1;
    m_bDemandeBasRupture = 0;
    // From the innermost level out; a block still referenced elsewhere
    // forgets the table first.
    for (auto it = tab.rbegin(); it != tab.rend(); ++it) {
        CBlocRuptureZR* pcl = *it;
        pcl->Term();
        pcl->SetTable(nullptr);
        pcl->nRelease();
    }
}

int CChampTable::vnGetNbColonneASerialiser() { return _nGetNbColonneSansAttAuto(); }

// ---------------------------------------------------------------------------
// Lifecycle

int CChampTable::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    // The initialisation-code-done flag is cleared by the control's step,
    // which the list's runs last.
    _CreeAttributPourToutesRuptures();
    _CreeAttributPourChampsRupture();
    _InitRuptureOnCreate();
    _CreateChampRupture();
    // The column edit controls wait out of sight until an entry brings one
    // over its cell.
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->pclGetChamp()) pcl->pclGetChamp()->SetPosition(POSITION_HORS_VUE, POSITION_HORS_VUE);
    return CChampListe::InitSurOnCreate(pnResultat, dwParam, lParam);
}

void CChampTable::_CreeAttributPourToutesRuptures() {
    if (bModeEdition()) return;
    const int nNbCol = nGetNbColonneEtAttribut();
    for (CBlocRuptureZR* pcl : m_tabRupture) {
        if (!pcl || (!pcl->bHautVisibleInitial() && !pcl->bBasVisibleInitial())) continue;
        const wchar_t* pszRubrique = pcl->pszGetRubrique();
        int nNum = -1;
        if (pszRubrique && *pszRubrique) {
            // The attribute bound to the break item; creating one for an
            // item comes with the file-bound tables.
            nNum = _vnRechercheAttributLieARubrique(pszRubrique);
        } else {
            const int n = pcl->nGetNumColOuAttRupture();
            nNum = n >= 0 && n < nNbCol ? n : -1;
        }
        pcl->SetNumColOuAttRuptureEffectif(nNum);
    }
}

void CChampTable::InitEnCreationAvantLe1erMessage() {
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl) pcl->vInitSurOnCreate();
    if (m_bOperationAuto) m_pclTotaux->Init(this);
    MAJHauteurTitre(0);
    // a small difference between the client width and the columns
    // goes to the anchored columns
    _AncrageInitialColonnes();
}

void CChampTable::vExecutePCodeInit(unsigned nFlags) {
    // Held through the sequence: the code may close the window, or remove
    // the breaks or the columns whose code runs.
    AddRef();
    if (nFlags & 1) {
        for (size_t i = 0; i < m_tabRupture.size() && bVivant(); i++) {
            CBlocRuptureZR* pcl = m_tabRupture[i];
            pcl->AddRef();
            pcl->ExecutePCodeInitRupture();
            pcl->nRelease();
        }
    }
    if (bVivant()) CChampListe::vExecutePCodeInit(nFlags);
    for (size_t i = 0; i < m_tabColonnes.size() && bVivant(); i++) {
        CColonneDeTable* pcl = m_tabColonnes[i];
        if (!pcl) continue;
        pcl->AddRef();
        pcl->vExecutePCodeInit();
        pcl->nRelease();
    }
    nRelease();
}

void CChampTable::_ReappliqueActionPossible() {
    // The state as configured, the rows' selection kept.
    const bool bSaisieAutoAvant = vbSaisieAuto();
    m_bIgnoreEtat = 0;
    m_eActionUserIgnoreEtat = m_eActionUserConf;
    if (vbSaisieAuto() != bSaisieAutoAvant) UpdateListeOccurrence(0);
}

void CChampTable::InitApresPCodeInit() {
    CChampListe::InitApresPCodeInit();
    if (!bVivant()) return;
    _ReappliqueActionPossible();
    for (size_t i = 0; i < m_tabColonnes.size() && bVivant(); i++) {
        CColonneDeTable* pcl = m_tabColonnes[i];
        if (pcl && pcl->pclGetChamp()) pcl->pclGetChamp()->InitApresPCodeInit();
    }
    if (!bVivant()) return;
    if (eGetModeAccesDonnees() != TAD_MEMOIRE) {
        if (!rclGetAccesDirect().bAvecFichier()) {
            // A file-bound table without its reader acts as without action.
            m_bIgnoreEtat = 1;
            return;
        }
        // Columns bound to items that cannot be converted stay editable
        // until the file-bound tables land.
        if (!bEstVide() && bIsEnabled() && !bIsReadOnly() && bIHaveFocus() && m_nColonneEnSaisie < 0 && eActionUser() == 5)
            vbPassageEnSaisieByUser(5);
    }
    // The saved position and selection.
    _RestaureConfigPosEtSelEnOuverture();
}

void CChampTable::vInitApresPCodeFinInitFen() {
    CChampListe::vInitApresPCodeFinInitFen();
    if (!bVivant()) return;
    // Columns on items without a text form are not typed in.
    _InterditSaisieDansColNQNonConvertibleEnTexte();
    // The loading-state display comes with the data sources.
    // The saved user filter and sort, before the break states.
    _RestaureFiltreEtTriEnEnOuverture();
    if (!bVivant()) return;
    _RestaureEtatEnrouleDerouleRupture();
}

void CChampTable::vPreDestroy() {
    // A table closed during an edit gives its record's lock back.
    _LibereBlocageSaisie();
    _SauveEtatEnrouleDerouleRupture();
    m_pclTotaux->Term();
    _FreeNQObject();
    CChampListe::vPreDestroy();
}

void CChampTable::_FreeNQObject() {
    if (eGetModeAccesDonnees() == TAD_MEMOIRE) return;
    ListeSupprimeTout();
    clGetCacheHauteur().SetInvalide();
    _LibereLigneVirtuelle();
}

bool CChampTable::vbResetValue(int nCause) {
    if ((nCause & 2) && eGetModeAccesDonnees() != TAD_MEMOIRE) return false;
    // With bit 0 the totals are computed again (on the next totals row read).
    if ((nCause & 1) && m_bOperationAuto) m_pclTotaux->InvalideCalcul();
    return CChampListe::vbResetValue(nCause);
}

void CChampTable::SetState(FEN_ETAT eEtat) {
    const FEN_ETAT eAvant = eGetState();
    CChampListe::SetState(eEtat);
    if (bVivant() && eAvant != eGetState()) {
        clGetCacheHauteur().SetInvalide();
        UpdateListeOccurrence(0);
    }
    if (m_nColonneEnSaisie >= 0 && !vbSaisieAutorisee()) {
        // Editing is no longer allowed: the entry ends.
        _vOnAnnuleSaisie();
        m_nColonneEnSaisie = -1;
    }
    if (vbSaisieAutorisee()) {
        for (CColonneDeTable* pcl : m_tabColonnes)
            if (pcl && pcl->vbEstSaisissable() && pcl->bIsVisible()) pcl->SetEtatCol(FEN_ACTIF);
    }
    clGetCacheHauteur().SetInvalide();
}

void CChampTable::SetFenetrePrincipale(CFenPrincipale* pclFen) {
    CChampListe::SetFenetrePrincipale(pclFen);
    for (CBlocRuptureZR* pcl : m_tabRupture) pcl->SetFenetrePrincipale(pclFen);
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->pclGetChamp()) pcl->pclGetChamp()->SetFenetrePrincipale(pclFen);
}

void CChampTable::SetConteneur(CConteneurChamp* pclConteneur) {
    if (!pclConteneur && pclGetConteneur()) {
        // Detached: the break controls leave the container's name search
        // and the window.
        for (CBlocRuptureZR* pcl : m_tabRupture) {
            pcl->DeclareDansConteneur(pclGetConteneur(), false);
            pcl->SetFenetrePrincipale(nullptr);
        }
    }
    CChampListe::SetConteneur(pclConteneur);
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->pclGetChamp()) pcl->pclGetChamp()->SetConteneur(pclConteneur);
}

void CChampTable::vDiscardFontCache() {
    CChampListe::vDiscardFontCache();
    // While the window reads its description the header height is
    // computed once the columns are there.
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen && pclFen->bEnLecture()) return;
    MAJHauteurTitre(0);
}

void CChampTable::vOnUniteMultiplateformeChange() {
    CChampListe::vOnUniteMultiplateformeChange();
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->pclGetChamp()) pcl->pclGetChamp()->vOnUniteMultiplateformeChange();
    MAJHauteurTitre(0);
}

// ---------------------------------------------------------------------------
// Style, images, languages and dump

void CChampTable::onModifStyle() {
    __ChargeImageDefaut();
    // Copying the table style to the columns and sizing the scroll bars
    // come with the table's drawing.
    Invalidate(nullptr, 0);
    CChampListe::onModifStyle();
}

void CChampTable::RechargeImage() {
    CChampListe::RechargeImage();
    __ChargeImageDefaut();
}

void CChampTable::__ChargeImageDefaut() {
    const CStyleTable* pclStyle = dynamic_cast<const CStyleTable*>(m_pclStyle);
    m_stImagePlus.clImage.SetNomImage(pclStyle ? pclStyle->pszGetNomImagePlusRupture() : L"");
    m_stImageMoins.clImage.SetNomImage(pclStyle ? pclStyle->pszGetNomImagePlusDetailLigne() : L"");
    for (STImagePlusMoins* pst : {&m_stImagePlus, &m_stImageMoins}) {
        pst->clImage.SetParentPourChargement(this);
        pst->nLargeur = nConvertKVVersAPI(TAILLE_IMAGE_PLUS_MOINS);
        pst->nHauteur = nConvertKVVersAPI(TAILLE_IMAGE_PLUS_MOINS);
    }
}

void CChampTable::xStyleFromBuffer(CSimpleBuffer* pclEntree) {
    const CStyleTable* pclStyle = dynamic_cast<const CStyleTable*>(m_pclStyle);
    const int nAvant = pclStyle ? pclStyle->nGetHauteurLigneListeOnly() : 0;
    CChampListe::xStyleFromBuffer(pclEntree);
    pclStyle = dynamic_cast<const CStyleTable*>(m_pclStyle);
    const int nApres = pclStyle ? pclStyle->nGetHauteurLigneListeOnly() : 0;
    if (bModeEdition() && nAvant != nApres && vbAvecRupture()) vonChangeHauteurLigneDefaut(nAvant, nApres);
}

void CChampTable::CopieStyleFrom(CChampTable& clAutre) {
    if (&clAutre == this || !clAutre.m_pclStyle) return;
    if (!m_pclStyle) hResCreateStyle();
    if (!m_pclStyle) return;
    CKVBuffer clBuffer;
    clAutre.m_pclStyle->Serialize(clBuffer);
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    m_pclStyle->DeSerialize(clBuffer);
    // The sortable-symbol flag travels in the table record, not the style's
    auto* pclDe = dynamic_cast<CStyleTable*>(clAutre.m_pclStyle);
    auto* pclVers = dynamic_cast<CStyleTable*>(m_pclStyle);
    if (pclDe && pclVers)
        pclVers->clGetCadreTitreColonne().SetDessinSymboleTriable(pclDe->clGetCadreTitreColonne().bGetDessinSymboleTriable());
}

namespace {
// One total caption as a translatable attribute.
class CAccesLibelleTotal final : public ISetGetLibML {
public:
    explicit CAccesLibelleTotal(COperationColonne& cl) : m_cl(cl) {}
    int nGetIdentifant() override { return CChampTable::ID_LIBELLE_TOTAL_TRADUCTION; }
    const wchar_t* pszGetChaine() override { return m_cl.pszGetLibelle(); }
    void SetChaine(const wchar_t* psz) override { m_cl.SetLibelle(psz); }

private:
    COperationColonne& m_cl;
};

// The column properties a language change carries beside the title:
// Message, MasqueSaisie.
constexpr int TAB_PROP_COLONNE_LANGUE[] = {3, 16};
}  // namespace

void CChampTable::vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) {
    if (!piVisiteur) return;
    CChampListe::vVisiteChaineATraduire(piVisiteur);
    if (m_bOperationAuto) {
        for (int i = 0; i < CAllOperationColonne::NB_OPERATION; i++) {
            CAccesLibelleTotal clAcces(m_pclTotaux->clGetOperation(i));
            piVisiteur->vVisiteAtt(this, &clAcces);
        }
    }
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl) pcl->vVisiteChaineATraduire(piVisiteur);
}

void CChampTable::vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) {
    CChampTable* pclTableAvant = pclAvant ? pclAvant->vpclCastToTable() : nullptr;
    CChampTable* pclTableApres = pclApres ? pclApres->vpclCastToTable() : nullptr;
    if (!pclTableAvant || !pclTableApres) return;
    CChampListe::vChangeLangueChamp(pclAvant, pclApres, eAvant, eApres);
    if (m_bOperationAuto && pclTableAvant->m_bOperationAuto && pclTableApres->m_bOperationAuto) {
        for (int i = 0; i < CAllOperationColonne::NB_OPERATION; i++)
            m_pclTotaux->clGetOperation(i).SetLibelle(pclTableApres->m_pclTotaux->clGetOperation(i).pszGetLibelle());
    }
    const size_t n = std::min({m_tabColonnes.size(), pclTableAvant->m_tabColonnes.size(), pclTableApres->m_tabColonnes.size()});
    for (size_t i = 0; i < n; i++) {
        CColonneDeTable* pcl = m_tabColonnes[i];
        CColonneDeTable* pclA = pclTableAvant->m_tabColonnes[i];
        CColonneDeTable* pclB = pclTableApres->m_tabColonnes[i];
        if (!pcl || !pclA || !pclB) continue;
        // The title the description gave (not one the program set).
        if (pcl->sGetTitre() == pclA->sGetTitre()) pcl->SetTitre(pclB->pszGetTitre());
        for (int nPropriete : TAB_PROP_COLONNE_LANGUE) CObjetAPCodeOBJ::SetPropSiNonModifieEnProg(nPropriete, pcl, pclA, pclB, nullptr);
    }
}

int CChampTable::vnGetTaillePourDump(unsigned nFlags) {
    size_t n = static_cast<size_t>(CChampListe::vnGetTaillePourDump(nFlags | 1));
    n += m_sTexteConserve1.nTaille() * sizeof(wchar_t) + m_sTexteAjoutElemSuppl.nTaille() * sizeof(wchar_t);
    // The user filter's saved rows join the count with the user filters.
    if (!(nFlags & 1)) n += sizeof(*this);
    return n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
}

namespace {
// What a table style asks of the control it is bound to: whether it is a
// table and then its external-traversal state (the position, -1 when the
// application browses no row; the word after it is not kept here, 0), and
// the table's current style.
const CStyleTable::STCrochetsTable gstCrochetsStyleTable = {
    [](CFenCommun* pcl, int64_t* pnPosition, uint64_t* pnMot) {
        auto* pclTable = dynamic_cast<CChampTable*>(pcl);
        if (!pclTable || pclTable->dwGetId() != 9) return false;
        if (pnPosition) *pnPosition = pclTable->nGetPosParcours();
        if (pnMot) *pnMot = 0;
        return true;
    },
    [](CFenCommun* pcl) -> CStyleTable* {
        auto* pclTable = dynamic_cast<CChampTable*>(pcl);
        return pclTable ? dynamic_cast<CStyleTable*>(pclTable->pclGetStyleListe()) : nullptr;
    },
};
// Installed when the module loads, before any style is bound (the target is
// constant-initialised to null).
const bool gbCrochetsStyleTableInstalles = (CStyleTable::s_SetCrochetsTable(&gstCrochetsStyleTable), true);
}  // namespace
