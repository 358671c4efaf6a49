// The internal window control's sizes: how the inner controls, designed at
// the source window's size, are anchored to the destination; the total area
// the automatic scroll bars cover; the control adapting its size to its
// content; the planes of the inner window; and the layouts of the inner
// window, whose target the control is.
//
// The six anchoring deltas: (gx, gy) what the inner controls already grew
// by against the destination at the last load, (sx, sy) the total scroll
// area less the visible area after that load (0 without automatic bars),
// (bx, by) the base a layout sets. Growths handed down to the inner
// controls are measured from their design places, so these are taken off.
#include <QtWidgets/QWidget>
#include <algorithm>

#include "base/objects/Tenue.h"
#include "gui/agencement/Agencement.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/controles/ChampFenetreInterne.h"
// ---- STGrowAncrage, once reached through the unity batch only ----
#include "gui/valeurs/ValeursOBJ.h"

// (A named namespace: the sources of an area are compiled together.)
namespace fi_taille {

// The anchoring of the inner controls from their design places (the growth
// is a whole growth, not a step from where they are).
constexpr unsigned ANCRAGE_DEPUIS_REFERENCE = 0x20;
// The options of the deferred resize a layout asks for.
constexpr int OPTION_ANCRAGE_AGENCEMENT = 1;
constexpr unsigned FLAGS_ANCRAGE_AGENCEMENT = 512;
// The flags of an anchoring request (vSetSize_AvecAncrageEx).
constexpr unsigned REDIM_TAILLE_AVANT = 0x10, REDIM_REFERENCE = 0x20, REDIM_SEULEMENT = 0x40;
constexpr unsigned REDIM_SANS_HAUTEUR = 0x100, REDIM_SANS_LARGEUR = 0x200;
// Causes of a size fitting and of a layout choice.
constexpr int CAUSE_AGENCEMENT_OUVERTURE = 0, CAUSE_AGENCEMENT_SPLITTER = 1, CAUSE_AGENCEMENT_AGENDA = 4,
              CAUSE_AGENCEMENT_7 = 7;
constexpr int CAUSE_TAILLE_REFIT = 4, CAUSE_TAILLE_5 = 5, CAUSE_TAILLE_7 = 7, CAUSE_TAILLE_8 = 8, CAUSE_TAILLE_9 = 9;
// The layout-change event.
constexpr eID_FEN_TRAITEMENT EVE_CHANGEMENT_AGENCEMENT = static_cast<eID_FEN_TRAITEMENT>(264);
// The plane-change flags handed to the inner controls.
constexpr unsigned FLAGS_PLAN_FENETRE_INTERNE = 33;

}  // namespace fi_taille

using namespace fi_taille;

// The window's layout step reaches an internal window control through this
// (declared weak by the window, which does not see this area).
void FENP_ChoisitAgencementFenetreInterne(CChampFenetreInterne* pclChamp, int eCause) {
    if (pclChamp) pclChamp->ChoisiEtAppliqueMielleurAgencement(eCause);
}

// ---------------------------------------------------------------------------
// Anchoring

void CChampFenetreInterne::_InitDestinationEnOuverture() {
    if (bAscenceurAuto()) {
        _AscenceurAuto_Init();
        if (bAscenceurAutoVertPresent() || bAscenceurAutoHorzPresent()) return;
    }
    // Without a source's design size there is nothing to anchor against
    // (the growth would be the whole client size).
    if (m_bEnChargementDynamique || (m_nLargeurZoneTotale <= 0 && m_nHauteurZoneTotale <= 0)) return;
    const int nDx = nGetLargeurRefAncrage() + nGetLargeurInt() - m_nLargeurZoneTotale - m_nLargeur;
    const int nDy = nGetHauteurRefAncrage() + nGetHauteurInt() - m_nHauteurZoneTotale - m_nHauteur;
    _MAJTailleChampsAncreOnResize(nDx, nDy, ANCRAGE_DEPUIS_REFERENCE);
}

void CChampFenetreInterne::__InitTailleAncrageSurChargementDyn(int nLargeur, int nHauteur) {
    // 1.
    CFenPrincipale* pclSource = m_pclFenBase;
    if (!pclSource) return;
    _InitTailleAncrageSurTailleSource(nLargeur, nHauteur,
                                      tagSIZE{nConvertKVVersAPI(pclSource->nGetLargeurClientInitiale()),
                                              nConvertKVVersAPI(pclSource->nGetHauteurClientInitiale())});
}

void CChampFenetreInterne::_InitTailleAncrageSurTailleSource(int nLargeur, int nHauteur, const tagSIZE& stSource) {
    // 2. The source's design size against the destination.
    int nGx = nLargeur + nGetLargeurInt() - stSource.cx - m_nLargeur;
    int nGy = nHauteur + nGetHauteurInt() - stSource.cy - m_nHauteur;
    // 3. Scrolled, the inner controls never shrink below their design.
    if (bAscenceurAuto()) {
        nGx = std::max(nGx, 0);
        nGy = std::max(nGy, 0);
    }
    _MAJTailleChampsAncreOnResize(nGx, nGy, ANCRAGE_DEPUIS_REFERENCE);
    // 4. What the inner controls have grown by, kept so that later growths
    // of the parent are not applied twice.
    const tagSIZE stParent = _stGetGrowAncrageParent();
    STGrowAncrage stGrow;
    CChampConteneurChamp::vGetGrowChampFromGrowParent(m_nLargeur + stParent.cx - nLargeur,
                                                      m_nHauteur + stParent.cy - nHauteur, nullptr, &stGrow);
    m_anDeltaAncrage[DELTA_GX] = stGrow.nLargeur;
    m_anDeltaAncrage[DELTA_GY] = stGrow.nHauteur;
    // 5.
    if (bAscenceurAuto()) {
        tagSIZE stVisible{0, 0};
        vAscAuto_GetTailleZoneVisible(&stVisible);
        m_anDeltaAncrage[DELTA_SX] = m_nLargeurZoneTotale - stVisible.cx;
        m_anDeltaAncrage[DELTA_SY] = m_nHauteurZoneTotale - stVisible.cy;
    } else {
        m_anDeltaAncrage[DELTA_SX] = m_anDeltaAncrage[DELTA_SY] = 0;
    }
    // 6.
    CTTableauPtr<CChamp> tab(32);
    vGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (tab[i] && tab[i]->bVivant()) tab[i]->vSetTailleEtPosResAncrageSurCourant(0);
}

void CChampFenetreInterne::vSetTailleEtPosResAncrageSurCourant(unsigned nFlags) {
    CSuperChamp::vSetTailleEtPosResAncrageSurCourant(nFlags);
    m_anDeltaAncrage[DELTA_GX] = m_anDeltaAncrage[DELTA_GY] = 0;
    m_anDeltaAncrage[DELTA_BX] = m_anDeltaAncrage[DELTA_BY] = 0;
}

void CChampFenetreInterne::vGetGrowChampFromGrowParent(int nDx, int nDy, const STParamAncrage* pstParam,
                                                       STGrowAncrage* pstOut) {
    CChampConteneurChamp::vGetGrowChampFromGrowParent(nDx, nDy, pstParam, pstOut);
    if (!pstOut) return;
    const int nGx = m_anDeltaAncrage[DELTA_GX], nGy = m_anDeltaAncrage[DELTA_GY];
    if (!bAscenceurAuto()) {
        pstOut->nLargeur -= m_anDeltaAncrage[DELTA_BX] + nGx;
        pstOut->nHauteur -= m_anDeltaAncrage[DELTA_BY] + nGy;
        return;
    }
    if (pstParam && pstParam->nMode == 1) return;
    const int nSx = m_anDeltaAncrage[DELTA_SX], nSy = m_anDeltaAncrage[DELTA_SY];
    const int nRw = nGetLargeurRefAncrage(), nRh = nGetHauteurRefAncrage();
    int& nOx = pstOut->nLargeur;
    int& nOy = pstOut->nHauteur;
    // While the total area is larger than the control, the inner controls
    // stay at their design (the bars scroll over them); beyond, they grow
    // by what the control grows past the area.
    const int m = m_nLargeurZoneTotale - nOx - nRw;
    if (m < 1) {
        nOx -= nSx < 0 ? nGx : nSx + nGx;
    } else {
        nOx = nSx < 0 ? m_nLargeurZoneTotale - nRw - nGx : 0;
    }
    const int n = m_nHauteurZoneTotale - nOy - nRh;
    if (n < 1) {
        nOy -= nSy >= 0 ? nSy + nGy : nGy;
    } else {
        nOy = nSy >= 0 ? 0 : m_nHauteurZoneTotale - nRh - nGy;
    }
}

void CChampFenetreInterne::vSetSize_AvecAncrageEx(int nLargeur, int nHauteur, unsigned nFlags) {
    // 1.
    if (nFlags & (REDIM_TAILLE_AVANT | REDIM_SEULEMENT)) {
        SetSize(nLargeur, nHauteur);
        _DeferAutoRedimChild(nLargeur - nGetLargeurRefAncrage(), nHauteur - nGetHauteurRefAncrage(), nullptr, 0, 0);
        if (nFlags & REDIM_SEULEMENT) return;
    }
    // 2.
    if (!(nFlags & REDIM_REFERENCE)) {
        CChampConteneurChamp::vSetSize_AvecAncrageEx(nLargeur, nHauteur, nFlags);
        return;
    }
    const unsigned nAxes = (nFlags >> 8) & 3u;
    // 3.
    if (!bAscenceurAuto()) {
        CChampConteneurChamp::vSetSize_AvecAncrageEx(nLargeur, nHauteur, nFlags);
        unsigned nMode = nGetAncrageAuContenu() == ADAPTE_LARGEUR   ? 3u
                         : nGetAncrageAuContenu() == ADAPTE_HAUTEUR ? 5u
                                                                    : 1u;
        if (nFlags & REDIM_SANS_HAUTEUR) nMode |= 2u;
        if (nFlags & REDIM_SANS_LARGEUR) nMode |= 4u;
        SetTailleRefAncrage(nLargeur, nHauteur, nMode);
        return;
    }
    // 4.
    tagSIZE stOptimale{0, 0};
    _vGetTailleRefOptimale(&stOptimale, 2);
    const int nLargeurReduite = nLargeur - (bAscenceurAutoVertPresent() ? vnGetLargeurAscenceurV() : 0);
    if (nLargeur != -1) m_nLargeurZoneTotale = nLargeur;
    if (nHauteur != -1) m_nHauteurZoneTotale = nHauteur;
    const int nDx = (nFlags & REDIM_SANS_LARGEUR) ? 0 : nLargeurReduite - stOptimale.cx - m_anDeltaAncrage[DELTA_GX];
    const int nDy = (nFlags & REDIM_SANS_HAUTEUR) ? 0 : nHauteur + m_anDeltaAncrage[DELTA_GY] - stOptimale.cy;
    _AscenceurAuto_Init();
    _MAJTailleChampsAncreOnResize(nDx, nDy, 32u + 2u * nAxes);
    CTTableauPtr<CChamp> tab(32);
    vGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (tab[i] && tab[i]->bVivant()) tab[i]->vSetTailleEtPosResAncrageSurCourant(64u + 2u * nAxes);
}

// ---------------------------------------------------------------------------
// Automatic scroll bars

void CChampFenetreInterne::vAscAuto_GetTailleZoneTotale(tagSIZE* pstTaille) {
    if (!pstTaille) return;
    *pstTaille = tagSIZE{m_nLargeurZoneTotale, m_nHauteurZoneTotale};
    const int nAvecBarre = nGetLargeurInt() + vnGetHauteurAscenceurH();
    if (nAvecBarre == m_nLargeur && nAvecBarre == m_nLargeurZoneTotale) pstTaille->cx = nGetLargeurInt();
}

// -1 leaves that component as it is (the super-control's own operations
// hand -1 for the axis they do not change).
void CChampFenetreInterne::vAscAuto_SetTailleZoneTotale(const tagSIZE& stTaille) {
    if (stTaille.cx != -1) m_nLargeurZoneTotale = stTaille.cx;
    if (stTaille.cy != -1) m_nHauteurZoneTotale = stTaille.cy;
}

void CChampFenetreInterne::SetTailleZoneTotaleAscAuto(int nLargeur, int nHauteur) {
    if (nLargeur != -1) m_nLargeurZoneTotale = nLargeur;
    if (nHauteur != -1) m_nHauteurZoneTotale = nHauteur;
    _AscenceurAuto_Init();
}

void CChampFenetreInterne::_vGetTailleRefOptimale(tagSIZE* pst, unsigned nFlags) {
    CChampConteneurChamp::_vGetTailleRefOptimale(pst, nFlags);
    if (!pst || !(nFlags & 2u)) return;
    const bool bVert = static_cast<CGestionAscenceurAuto*>(this)->_vbAscenceurVNeeded(nGetHauteurInt());
    const bool bHorz = static_cast<CGestionAscenceurAuto*>(this)->_vbAscenceurHNeeded(nGetLargeurInt());
    if (bVert) pst->cy = m_nHauteurZoneTotale;
    if (bHorz) pst->cx = m_nLargeurZoneTotale;
}

// ---------------------------------------------------------------------------
// Size to content

bool CChampFenetreInterne::vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE stLimite, unsigned nFlags) {
    bool bChange = CSuperChamp::vbGetTailleOptimale(pstOptimale, stLimite, nFlags);
    if (!pstOptimale || (nFlags & 2u) || !m_pclFenBase) return bChange;
    // The inner window's own minimum, within the limit.
    const int nHauteurMin = std::min(m_pclFenBase->nGetSafeHauteurMinAPI(), stLimite.cy);
    if (pstOptimale->cy < nHauteurMin) {
        pstOptimale->cy = nHauteurMin;
        bChange = true;
    }
    const int nLargeurMin = std::min(m_pclFenBase->nGetSafeLargeurMinAPI(), stLimite.cx);
    if (pstOptimale->cx < nLargeurMin) {
        pstOptimale->cx = nLargeurMin;
        bChange = true;
    }
    return bChange;
}

bool CChampFenetreInterne::bGetTailleSiAdapteAuContenu(tagSIZE* pstTaille, int nCause,
                                                       const STParmChangeTaille* pstParam) {
    if (!pstTaille || nCause == CAUSE_TAILLE_7) return false;
    if (nCause == CAUSE_TAILLE_5) {
        if (nGetAncrageAuContenu() == ADAPTE_HAUTEUR) {
            *pstTaille = tagSIZE{m_nLargeur, m_nHauteurInitiale};
            return true;
        }
        if (nGetAncrageAuContenu() == ADAPTE_LARGEUR) {
            *pstTaille = tagSIZE{m_nLargeurInitiale, m_nHauteur};
            return true;
        }
        return false;
    }
    if ((nCause == CAUSE_SETSIZE || nCause == CAUSE_ANCRAGE) && bAscenceurAuto()) return false;
    if (!CSuperChamp::bGetTailleSiAdapteAuContenu(pstTaille, nCause, pstParam)) return false;
    if (nCause != CAUSE_TAILLE_9) {
        pstTaille->cx = std::max(pstTaille->cx, m_nLargeurInitiale);
        pstTaille->cy = std::max(pstTaille->cy, m_nHauteurInitiale);
    }
    return true;
}

bool CChampFenetreInterne::_bAdapteAuContenuSelonCause(int nCause, const STParmChangeTaille* pstParam) {
    if (bAscenceurAuto() && nCause == CAUSE_ANCRAGE) return false;
    return CSuperChamp::_bAdapteAuContenuSelonCause(nCause, pstParam);
}

bool CChampFenetreInterne::vbAdapteTailleSelonContenuFils(CChamp* pclChamp, int nCause, STParmChangeTaille* pstParam) {
    // Only for an inner window that runs (initialised, past its
    // declarations) and whose size may change.
    if (!bInitFaite() || m_bEnInitApresChargement || vbInMajTailleSiAdapteAuContenu()) return false;
    if (CConteneurChamp* pclConteneur = pclGetConteneur()) {
        if (nCause == 0 || nCause == CAUSE_TAILLE_8 || nCause == CAUSE_TAILLE_9) {
            if (pclConteneur->vbAdapteTailleSelonContenuFils(this, nCause, pstParam)) return true;
            if (nCause != 0) return bMAjTailleSiAdapteAuContenu(CAUSE_TAILLE_REFIT, nullptr);
        }
    }
    if ((nCause == CAUSE_SETSIZE || nCause == CAUSE_ANCRAGE) && pclChamp && pstParam) {
        const int nLargeur = pstParam->pnLargeur ? *pstParam->pnLargeur : pclChamp->nGetLargeur();
        const int nHauteur = pstParam->pnHauteur ? *pstParam->pnHauteur : pclChamp->nGetHauteur();
        pclChamp->SetDimention_NoWindowCall(nLargeur, nHauteur);
    }
    return bMAjTailleSiAdapteAuContenu(CAUSE_TAILLE_REFIT, nullptr);
}

void CChampFenetreInterne::vSetDeltaTailleMinPourLayout(int nDeltaLargeur, int nDeltaHauteur) {
    m_bTailleMinLayout = true;
    m_nLargeurMinLayout = nDeltaLargeur;
    m_nHauteurMinLayout = nDeltaHauteur;
}

bool CChampFenetreInterne::bGetHauteurModifieParLayout(tagSIZE* pstTaille) const {
    if (!m_bTailleMinLayout) return false;
    if (pstTaille) *pstTaille = tagSIZE{m_nLargeurMinLayout, m_nHauteurMinLayout};
    return true;
}

// ---------------------------------------------------------------------------
// Planes of the inner window

void CChampFenetreInterne::ChangePlanActif(int nPlan) {
    const int nAvant = m_nPlanCourant;
    if (nPlan == nAvant) return;
    m_nPlanCourant = nPlan;
    // Drawn as a looper's row, the control only records the plane.
    if (bInDessinZR()) return;
    CTenue<CChampFenetreInterne> clTenue(this);
    CTTableauPtr<CChamp> tab(32);
    vGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) tab[i]->AddRef();
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        if (!pcl->bVivant() || !pcl->bDansUnPlan(CChamp::PLAN_AVEC_ONGLET)) continue;
        CSuperChamp* pclFI = nullptr;
        if (pcl->bEstDansFenetreInterne(&pclFI) && pclFI && pclFI != this) {
            // A control of a nested internal window follows that window's
            // plane: it shows as its visibility says.
            pcl->ShowWindow(pcl->bIsVisible_IgnoreOnglet() ? 5 : 0);
        } else {
            pcl->onChangePlanFenetre(nAvant, nPlan, FLAGS_PLAN_FENETRE_INTERNE, nullptr);
        }
    }
    for (int i = 0; i < tab.nGetNbElement(); ++i) tab[i]->nRelease();
}

void CChampFenetreInterne::onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen && bEstVisibleDansPlan(nPlanApres, 0)) {
        // Shown again in the host's plane: the inner controls of the inner
        // window's plane come back.
        CTTableauPtr<CChamp> tab(32);
        vGetListeTousLesChampsFils(tab);
        for (int i = 0; i < tab.nGetNbElement(); ++i) {
            CChamp* pcl = tab[i];
            if (!pcl->bDansUnPlan(CChamp::PLAN_AVEC_ONGLET) || !pcl->bEstVisibleDansPlan(m_nPlanCourant, 1)) continue;
            QWidget* pWidget = pcl->pGetFenetre();
            if (pWidget && pWidget->isHidden() && pcl->bIsVisible_IgnoreOnglet()) pcl->ShowWindow(5);
        }
    }
    CSuperChamp::onChangePlanFenetre(nPlanAvant, nPlanApres, nFlags, ppReserve);
}

// ---------------------------------------------------------------------------
// Layouts

CTableAgencement* CChampFenetreInterne::piGetTableAgencementFen() {
    if (!m_pclTableAgencement) m_pclTableAgencement = new CTableAgencement(this);
    return m_pclTableAgencement;
}

bool CChampFenetreInterne::bPossedeAgencements() const {
    return m_pclTableAgencement && !m_pclTableAgencement->bEstvide();
}

bool CChampFenetreInterne::bAgencementValide(int nIndice) const {
    if (!bPossedeAgencements()) return false;
    return nIndice < 0 || nIndice < m_pclTableAgencement->vnGetNbAgencement();
}

int CChampFenetreInterne::nGetAgencementCourant() const {
    return m_pclTableAgencement ? m_pclTableAgencement->nGetAgencementCourant() : -1;
}

void CChampFenetreInterne::VisiteToutSurchargeAgencement(IVisitSurchargeAgencement* piVisiteur) {
    if (m_pclTableAgencement && piVisiteur) m_pclTableAgencement->VisiteToutSurchargeAgencement(piVisiteur);
}

void CChampFenetreInterne::AppliqueAgencement(int nIndice, int /*eCause*/, int* pbChange) {
    if (pbChange) *pbChange = 0;
    if (!bAgencementValide(nIndice) || nIndice == nGetAgencementCourant()) return;
    // The layout is held while it applies (it may change the table).
    IAgencement* piAgencement = m_pclTableAgencement->vpiGetAgencement(nIndice);
    if (!piAgencement) return;
    piAgencement->vAppliqueAgencementSurFen();
    piAgencement->Release();
    if (pbChange) *pbChange = 1;
}

void CChampFenetreInterne::GetInfoRechAgencement(STInfoRechAgencement* pstInfo) {
    if (!pstInfo) return;
    tagSIZE st = stConvertSizeAPIVersKV(tagSIZE{nGetLargeurInt(), nGetHauteurInt()});
    tagSIZE stRech = st;
    if (stRech.cx < 0) stRech.cx = 0;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    CAgencement::sInitInfoRechAgencement(pclFen ? pclFen->eGetPlateforme() : 0, stRech, pstInfo);
    pstInfo->dwOptions |= 2u;
    if (st.cx > 0) {
        pstInfo->nLargeur = st.cx;
        pstInfo->nHauteur = st.cy;
    }
}

int CChampFenetreInterne::nRechercheMeilleurAgencement(int eCause, int nLargeur) {
    if (!bPossedeAgencements() || bModeEdition()) return -1;
    STInfoRechAgencement st{};
    GetInfoRechAgencement(&st);
    if (eCause == CAUSE_AGENCEMENT_AGENDA) {
        st.dwOptions |= OPTION_RECH_LARGEUR_LIBRE;
        st.nLargeur = nConvertAPIVersKV(nLargeur);
    }
    return m_pclTableAgencement->nRechercheMeilleurAgencement(st);
}

void CChampFenetreInterne::ChoisiEtAppliqueMielleurAgencement(int eCause) {
    const int i = nRechercheMeilleurAgencement(eCause, 0);
    CTenue<CChampFenetreInterne> clTenue(this);
    int bChange = 0;
    if (i >= 0) AppliqueAgencement(i, eCause, &bChange);
    const bool bCode = eCause == CAUSE_AGENCEMENT_OUVERTURE ||
                       ((eCause == CAUSE_AGENCEMENT_SPLITTER || eCause == CAUSE_AGENCEMENT_7) && bChange);
    if (bCode) ExecutePCode(EVE_CHANGEMENT_AGENCEMENT);
}

void CChampFenetreInterne::vOnDeplaceSplitter(CChamp* /*pclSplitter*/) {
    ChoisiEtAppliqueMielleurAgencement(CAUSE_AGENCEMENT_SPLITTER);
}

void CChampFenetreInterne::ChoisiEtAppliqueMielleurAgencementDesinAgenda(int nLargeur) {
    const int i = nRechercheMeilleurAgencement(CAUSE_AGENCEMENT_AGENDA, nLargeur);
    int bChange = 0;
    if (i >= 0) AppliqueAgencement(i, CAUSE_AGENCEMENT_AGENDA, &bChange);
}

// ---------------------------------------------------------------------------
// The control as the target of its layouts

CFenCommun* CChampFenetreInterne::vpclGetFenCommunIDA() { return this; }
const CFenCommun* CChampFenetreInterne::vpclGetFenCommunIDAConst() const { return this; }

void CChampFenetreInterne::vChampGetListeTousLesChampsFilsIDA(CTTableauPtr<CChamp>& tabChamps) {
    vGetListeTousLesChampsFils(tabChamps);
}

int CChampFenetreInterne::vnGetLargeurClientInitialeIDA() { return nGetLargeurInitialeAPI(); }
int CChampFenetreInterne::vnGetHauteurClientInitialeIDA() { return nGetHauteurInitialeAPI(); }

void CChampFenetreInterne::vSetSizeBaseAncrageClientIDA(const tagSIZE& stTaille) {
    m_anDeltaAncrage[DELTA_BX] = stTaille.cx - nGetLargeurRefAncrage();
    m_anDeltaAncrage[DELTA_BY] = stTaille.cy - nGetHauteurRefAncrage();
}

void CChampFenetreInterne::vRestaureSizeBaseAncrageToCurrentIDA() {
    vSetSizeBaseAncrageClientIDA(tagSIZE{nGetLargeurInitialeAPI(), nGetHauteurInitialeAPI()});
}

void CChampFenetreInterne::vGetGrowAncrageIDA(const tagSIZE& stTaille, int* pnDX, int* pnDY) {
    if (pnDX) *pnDX = stTaille.cx - m_anDeltaAncrage[DELTA_BX] - nGetLargeurRefAncrage();
    if (pnDY) *pnDY = stTaille.cy - m_anDeltaAncrage[DELTA_BY] - nGetHauteurRefAncrage();
}

void CChampFenetreInterne::vAppliqueAncrageIDA(int nDX, int nDY) {
    // One positioning batch: the inner controls' resizes are deferred, then
    // the drawing operations collected run.
    _DeferAutoRedimChild(nDX, nDY, nullptr, OPTION_ANCRAGE_AGENCEMENT, FLAGS_ANCRAGE_AGENCEMENT);
}

void CChampFenetreInterne::vSetTailleClientInitialeIDA(const tagSIZE& stTaille) {
    if (bModeEdition()) SetSizeInitiale(stTaille.cx, stTaille.cy);
}

void CChampFenetreInterne::vSetSizeEtAppliqueAncrageIDA(const tagSIZE& stTaille) {
    const int nLargeurAvant = m_nLargeur, nHauteurAvant = m_nHauteur;
    SetSize(stTaille.cx, stTaille.cy);
    vAppliqueAncrageIDA(stTaille.cx - nLargeurAvant, stTaille.cy - nHauteurAvant);
}

void CChampFenetreInterne::vAscAuto_SetTailleZoneTotaleIDA(const tagSIZE& /*stTaille*/) {}
void CChampFenetreInterne::vMajAscAutoSurChangeAgencement() {}
int CChampFenetreInterne::vnGetLargeurCadreEdIDA() { return 0; }
int CChampFenetreInterne::vnGetHauteurCadreEdIDA() { return 0; }
void CChampFenetreInterne::vOnFinApplicationAgencementIDA() {}
