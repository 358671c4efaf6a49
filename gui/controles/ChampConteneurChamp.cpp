// The control that holds controls: children and identity, state passed on
// to the children, focus, geometry, the optimal size from the children,
// drawing as a value and the record.
#include "gui/controles/ChampConteneurChamp.h"

#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <climits>

#include "base/abi/IPeintre.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/OpGraphOnResize.h"
#include "gui/fenetre/PositionneurFen.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/controles/ChampSplitter.h"

namespace kvconteneurchamp {

// The type identifiers that pass a change of plane to their children even
// outside an internal window, and the splitter's.
constexpr uint32_t ID_SUPER_CHAMP = 40;
constexpr uint32_t ID_CONTENEUR_43 = 43;
constexpr uint32_t ID_SPLITTER = 28;

// A rate of growth in thousandths times a growth, in 32-bit arithmetic
// truncated toward zero (the product is taken in 64 bits so that it cannot
// overflow, then brought back).
int nPartDeCroissance(int nTaux, int nCroissance) {
    const int64_t n = static_cast<int64_t>(nTaux) * nCroissance / 1000;
    return static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// (optimal - present) × 1000 / rate, a rate of 0 counting as 1000.
int64_t nBesoin(int nOptimal, int nPresent, int nTaux) {
    if (nTaux == 0) nTaux = 1000;
    return (static_cast<int64_t>(nOptimal) - nPresent) * 1000 / nTaux;
}

}  // namespace kvconteneurchamp

using namespace kvconteneurchamp;

CChampConteneurChamp::~CChampConteneurChamp() { _VideTout(1); }

// ---------------------------------------------------------------------------
// Children and identity

void CChampConteneurChamp::vAddChampEx(CChamp* pclChamp, unsigned nFlags) {
    if (!pclChamp) return;
    if (!(nFlags & 0x2)) pclChamp->SetFenetrePrincipale(pclGetFenPrincipale());
    CConteneurChamp::vAddChampEx(pclChamp, nFlags);
}

void CChampConteneurChamp::SetFenetrePrincipale(CFenPrincipale* pclFen) {
    CFenPrincipale* pclAvant = pclGetFenPrincipale();
    CTTableauPtr<CChamp> tab;
    _ListeFilsDirects(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        pcl->SetFenetrePrincipale(pclFen);
        // A child moving from one window to another leaves the first one,
        // so that no window keeps a control that is no longer its own.
        if (pclAvant && pclAvant != pclFen) pclAvant->UnDeclareChamp(pcl);
        if (pclFen) pclFen->DeclareChamp(pcl, 0);
    }
    CChamp::SetFenetrePrincipale(pclFen);
}

void CChampConteneurChamp::vDeleteAllChildExec() {
    CTTableauPtr<CChamp> tab;
    _ListeFilsDirects(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        pcl->vDeleteAllChildExec();
        vDelChampEx(pcl, 0);
    }
}

void CChampConteneurChamp::vGetListeChampsFilsDirect(CTTableauPtr<CChamp>& tabListe) {
    ChampGetListeChampsFilsDirect(tabListe);
}

void CChampConteneurChamp::vAddFilsToTableRechAnyChild(CConteneurChamp* pclConteneur) {
    if (!pclConteneur) return;
    for (int i = 0; i < nGetNbChamp(); ++i) pclConteneur->AddChampToTableRechAnyChild(pclGetChamp(i));
}

void CChampConteneurChamp::vDelFilsToTableRechAnyChild(CConteneurChamp* pclConteneur, int nOptions) {
    if (!pclConteneur) return;
    for (int i = 0; i < nGetNbChamp(); ++i) {
        CChamp* pcl = pclGetChamp(i);
        pclConteneur->DelChampToTableRechAnyChild(pcl);
        pcl->vDelFilsToTableRechAnyChild(pclConteneur, nOptions);
    }
}

CObjetAPCodeOBJ* CChampConteneurChamp::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) {
    // A search by an empty name finds nothing (an unnamed control would
    // otherwise answer to it).
    const wchar_t* pszNom = clNom.pszGetNomStandard();
    if (!pszNom || !*pszNom) return nullptr;
    const int nBase = nGenre & 0xFF;
    if (nBase == 2) {
        // The container's objects first, then the control's own search.
        if (CObjetAPCodeOBJ* pcl = CConteneurChamp::vpclGetObjetAPCodeObjParNomStandard(clNom, (nGenre & ~0xFF) | 1))
            return pcl;
        return CChamp::vpclGetObjetAPCodeObjParNomStandard(clNom, nGenre);
    }
    if (nBase != 0 && nBase != 4 && vbIsNamedStandard(clNom)) return this;
    return CConteneurChamp::vpclGetObjetAPCodeObjParNomStandard(clNom, nGenre);
}

// ---------------------------------------------------------------------------
// State passed on to the children

void CChampConteneurChamp::SetState(FEN_ETAT eEtat) {
    CFenCommunQT::SetState(eEtat);
    UpdateEtatChamp();
    if (!bVivant()) return;
    for (int i = 0; i < nGetNbChamp(); ++i) pclGetChamp(i)->InvalidateNC();
}

bool CChampConteneurChamp::vbResetValue(int nFlags) {
    const bool b = CChamp::vbResetValue(nFlags);
    if (!(nFlags & 0x4)) {
        CTTableauPtr<CChamp> tab;
        _ListeFilsDirects(tab);
        for (int i = 0; i < tab.nGetNbElement(); ++i) tab[i]->vbResetValue(nFlags);
    }
    return b;
}

void CChampConteneurChamp::InvalidateAllNCDirect() {
    CChamp::InvalidateAllNCDirect();
    for (int i = 0; i < nGetNbChamp(); ++i) pclGetChamp(i)->InvalidateAllNCDirect();
}

void CChampConteneurChamp::vDiscardFontCacheOnCreeExe() {
    CChamp::vDiscardFontCacheOnCreeExe();
    for (int i = 0; i < nGetNbChamp(); ++i) pclGetChamp(i)->vDiscardFontCacheOnCreeExe();
}

void CChampConteneurChamp::onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) {
    if (!bDansUnPlan(PLAN_PROPRE)) return;
    CChamp::onChangePlanFenetre(nPlanAvant, nPlanApres, nFlags, ppReserve);
    const uint32_t nId = dwGetId();
    if (!bDansFenetreInterne(1, nullptr) && nId != ID_SUPER_CHAMP && nId != ID_CONTENEUR_43) return;
    CTTableauPtr<CChamp> tab;
    _ListeFilsDirects(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) tab[i]->onChangePlanFenetre(nPlanAvant, nPlanApres, nFlags, ppReserve);
}

void CChampConteneurChamp::vOnChangeVoletActif(int bAffiche) {
    CChamp::vOnChangeVoletActif(bAffiche);
    for (int i = 0; i < nGetNbChamp(); ++i) pclGetChamp(i)->vOnChangeVoletActif(bAffiche);
}

void CChampConteneurChamp::RAZListeSuperposition() {
    // The children may list the controls over the container (a super
    // control hands them down): they forget those first.
    for (int j = 0; j < nGetNbChampDessus(); ++j) {
        CChamp* pclDessus = pclGetChampDessus(j);
        for (int i = 0; i < nGetNbChamp(); ++i) pclGetChamp(i)->bSupprimeChampListeSuperposition(pclDessus, 1);
    }
    CChamp::RAZListeSuperposition();
}

// ---------------------------------------------------------------------------
// Focus

bool CChampConteneurChamp::bSetFocus(int nCause, CChamp** ppclPrecedent) {
    CChamp* pcl = pclGetFirstInTabOrder();
    if (!pcl) return false;
    return pcl->bSetFocus(nCause, ppclPrecedent);
}

void CChampConteneurChamp::DonneFocusAvantLePremier() {
    if (CConteneurChamp* pcl = pclGetConteneur()) pcl->DonneFocusPrecedent(this);
}

void CChampConteneurChamp::DonneFocusApresLeDernier(int /*nCause*/) {
    if (CConteneurChamp* pcl = pclGetConteneur()) pcl->DonneFocusSuivant(this, 0);
}

bool CChampConteneurChamp::vbTabStop(int nMode) { return CChamp::vbTabStop(nMode) && pclGetFirstInTabOrder() != nullptr; }

// ---------------------------------------------------------------------------
// Geometry

tagSIZE CChampConteneurChamp::stGetGrowChampFromGrowParent(int nGrowLargeur, int nGrowHauteur) {
    const unsigned nFlags = wGetFlagAutoResize();
    UpdateParamAutoRedimSplitter(nFlags, &nGrowLargeur, &nGrowHauteur, nullptr, nullptr);
    tagSIZE st{0, 0};
    if (nFlags & ANCRAGE_LARGEUR) st.cx = nPartDeCroissance(nGetTauxAncrageLargeur(), nGrowLargeur);
    if (nFlags & ANCRAGE_HAUTEUR) st.cy = nPartDeCroissance(nGetTauxAncrageHauteur(), nGrowHauteur);
    return st;
}

tagSIZE CChampConteneurChamp::vstGetGrowAncrageConteneur(CFenPrincipale* pclFen) {
    tagSIZE stParent{0, 0};
    if (CConteneurChamp* pcl = pclGetConteneur()) stParent = pcl->vstGetGrowAncrageConteneur(pclFen);
    return stGetGrowChampFromGrowParent(stParent.cx, stParent.cy);
}

void CChampConteneurChamp::vSetSize_AvecAncrageEx(int nLargeur, int nHauteur, unsigned nFlags) {
    const bool bEdition = bModeEdition();
    if (bEdition) {
        for (int i = 0; i < nGetNbChamp(); ++i) {
            CChamp* pcl = pclGetChamp(i);
            if (pcl->dwGetId() == ID_SPLITTER) static_cast<CChampSplitter*>(pcl)->ReInitListeChamp(CChampSplitter::OPT_EDITION);
        }
    }
    int nRefLargeur = nGetLargeur();
    int nRefHauteur = nGetHauteur();
    if ((nFlags & 0x20) && !vbInPcodeDeclGlobalesChamp()) {
        const tagSIZE st = stGetGrowChampFromGrowParent(0, 0);
        nRefLargeur = nGetLargeurRefAncrage() - st.cx;
        nRefHauteur = nGetHauteurRefAncrage() - st.cy;
        const bool bVerrou = (m_byFlags & FLAG_VERROU_MAJ) != 0;
        SetLockWindowUpdate(1, 0);
        SetSize(nLargeur, nHauteur);
        SetLockWindowUpdate(bVerrou ? 1 : 0, 0);
        InvalidateAllNCDirect();
    } else {
        SetSize(nLargeur, nHauteur);
    }
    _MAJTailleChampsAncreOnResize(nLargeur - nRefLargeur, nHauteur - nRefHauteur, nFlags);
    if (bEdition)
        for (int i = 0; i < nGetNbChamp(); ++i) pclGetChamp(i)->CopieRectCourantVersInitial();
}

void CChampConteneurChamp::_MAJTailleChampsAncreOnResize(int dw, int dh, unsigned nFlags) {
    if (dw == 0 && dh == 0) return;
    // The children follow the change of the container's size by their
    // anchoring. Measured from the anchoring reference (flag 0x20) the
    // change is a whole growth, applied to each child's reference; measured
    // from the size the container had, it is a step, applied to each
    // child's present place. (The size flags are not anchoring options.)
    _DeferAutoRedimChild(dw, dh, nullptr, 0, (nFlags & 0x20) ? 0u : STParamAncrage::OPT_DEPUIS_COURANT);
}

void CChampConteneurChamp::vGetGrowChampFromGrowParent(int nDx, int nDy, const STParamAncrage* /*pstParam*/,
                                                       STGrowAncrage* pstOut) {
    if (!pstOut) return;
    const tagSIZE st = stGetGrowChampFromGrowParent(nDx, nDy);
    pstOut->nLargeur = st.cx;
    pstOut->nHauteur = st.cy;
}

void CChampConteneurChamp::vDeferAutoRedim(STParamAncrage& stParam) {
    CChamp::vDeferAutoRedim(stParam);
    // The children's growth by the container's own rule (a super-control
    // bounds it by its scrolled area).
    STGrowAncrage stGrow;
    vGetGrowChampFromGrowParent(stParam.nDeltaLargeur, stParam.nDeltaHauteur, &stParam, &stGrow);
    _DeferAutoRedimChild(stGrow.nLargeur, stGrow.nHauteur, stParam.pclOpResize, stParam.nMode, stParam.nOptions);
}

void CChampConteneurChamp::_DeferAutoRedimChild(int dw, int dh, COpGraphOnResize* pclOperations, int nOptionAncrage,
                                                unsigned nFlags) {
    COpGraphOnResize* pclIci = nullptr;
    if (!pclOperations) pclOperations = pclIci = new COpGraphOnResize(pclGetFenPrincipale());
    CPositionneurFen clPositionneur;
    QWidget* pFenetre = pGetFenetre();
    clPositionneur.DemarrePositionnement(pFenetre, nGetNbChamp(), 0);
    STParamAncrage stFils;
    stFils.pclPositionneur = &clPositionneur;
    stFils.pWidgetParent = pFenetre;
    stFils.nDeltaLargeur = dw;
    stFils.nDeltaHauteur = dh;
    stFils.pclOpResize = pclOperations;
    stFils.nMode = nOptionAncrage;
    stFils.nOptions = nFlags;
    DeferChampsAutoRedim(stFils);
    if (!vbDansFIPourDessinVue()) {
        clPositionneur.TerminePositionnement();
        if (pclIci) pclIci->RunAllOperation();
    }
    delete pclIci;
}

void CChampConteneurChamp::SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags) {
    CFenCommun::SetTailleRefAncrage(nLargeur, nHauteur, nFlags);
    if (!(nFlags & 0x1)) return;
    for (int i = 0; i < nGetNbChamp(); ++i) {
        CChamp* pcl = pclGetChamp(i);
        pcl->SetTailleRefAncrage(pcl->nGetLargeur(), pcl->nGetHauteur(), nFlags);
    }
}

void CChampConteneurChamp::_vGetTailleRefOptimale(tagSIZE* pst, unsigned nFlags) {
    if (!(nFlags & 0x2)) {
        *pst = tagSIZE{nGetLargeur(), nGetHauteur()};
        return;
    }
    *pst = tagSIZE{nGetLargeurRefAncrage(), nGetHauteurRefAncrage()};
    ConvertSizeNCToClient(pst);
}

bool CChampConteneurChamp::bGetTailleOptimaleSousChamp(tagSIZE* pst, const tagSIZE& stLimite, unsigned nFlags) {
    _vGetTailleRefOptimale(pst, nFlags);
    const bool bAvant = m_bEnCalculTailleOptimale;
    m_bEnCalculTailleOptimale = true;
    bool bReponse = false;
    bool bBesoinL = false, bBesoinH = false;
    int64_t nBesoinL = 0, nBesoinH = 0;
    // A splitter beside the child lets it grow only when it grows itself.
    auto bSplitterLaisseGrandir = [](CChamp* pclSplitter) {
        return !pclSplitter || (pclSplitter->wGetFlagAutoResize() & 0x1) != 0;
    };
    for (int i = 0; i < nGetNbChamp(); ++i) {
        CChamp* pcl = pclGetChamp(i);
        if (!pcl->bIsVisible()) continue;
        const unsigned nAncrage = pcl->wGetFlagAutoResize();
        const bool bL = (nAncrage & ANCRAGE_LARGEUR) != 0;
        const bool bH = (nAncrage & ANCRAGE_HAUTEUR) != 0;
        if (!bL && !bH) continue;
        bool bRetenu = true;
        for (int bVertical = 0; bVertical <= 1 && bRetenu; ++bVertical)
            for (int nCote = 0; nCote <= 1 && bRetenu; ++nCote)
                if (!bSplitterLaisseGrandir(pcl->pclGetSplitter(bVertical, nCote))) bRetenu = false;
        if (!bRetenu) continue;
        const int nTauxL = pcl->nGetTauxAncrageLargeur();
        const int nTauxH = pcl->nGetTauxAncrageHauteur();
        if (nTauxL == 0 && nTauxH == 0) continue;
        tagSIZE stPresent{pcl->nGetLargeurInt(), pcl->nGetHauteurInt()};
        if (nFlags & 0x2) {
            stPresent = tagSIZE{pcl->nGetLargeurRefAncrage(), pcl->nGetHauteurRefAncrage()};
            pcl->ConvertSizeNCToClient(&stPresent);
        }
        tagSIZE stOptimale{0, 0};
        if (!pcl->vbGetTailleOptimale(&stOptimale, stLimite, nFlags)) continue;
        bReponse = true;
        if (bL) {
            const int64_t n = nBesoin(stOptimale.cx, stPresent.cx, nTauxL);
            if (!bBesoinL || n > nBesoinL) nBesoinL = n;
            bBesoinL = true;
        }
        if (bH) {
            const int64_t n = nBesoin(stOptimale.cy, stPresent.cy, nTauxH);
            if (!bBesoinH || n > nBesoinH) nBesoinH = n;
            bBesoinH = true;
        }
    }
    m_bEnCalculTailleOptimale = bAvant;
    if (!bReponse) return false;
    pst->cx = static_cast<int>(std::clamp<int64_t>(pst->cx + nBesoinL, INT32_MIN, INT32_MAX));
    pst->cy = static_cast<int>(std::clamp<int64_t>(pst->cy + nBesoinH, INT32_MIN, INT32_MAX));
    return true;
}

bool CChampConteneurChamp::vbEstAdapteAuContenu(int* pnMode) {
    if (CChamp::vbEstAdapteAuContenu(pnMode)) return true;
    for (int i = 0; i < nGetNbChamp(); ++i) {
        int nMode = 0;
        if (pclGetChamp(i)->vbEstAdapteAuContenu(&nMode) && vbAdapteTailleNecesiiteAncrage(nMode)) {
            if (pnMode) *pnMode = nMode;
            return true;
        }
    }
    return false;
}

void CChampConteneurChamp::vGetDecalageOnglet(int* pnX, int* pnY) {
    tagPOINT pt{0, 0};
    GetOffsetZoneClient(&pt);
    int nX = 0, nY = 0;
    _GetOrigineFenetreParentI(&nX, &nY);
    *pnX = nGetPosX() + pt.x + nX;
    *pnY = nGetPosY() + pt.y + nY;
}

// ---------------------------------------------------------------------------
// Drawing

void CChampConteneurChamp::vRedrawRect(CInfoDessin& clDessin, const tagRECT& rc) {
    IPeintre* piPeintre = clDessin.piGetPeintreNoRefNoCreation();
    QWidget* pWidget = pGetFenetre();
    if (!piPeintre || !pWidget) return;
    ISurfacePNT* piSurface = piPeintre->piGetSurface();
    if (!piSurface) return;
    // The surface gives a paint device when its native object is the
    // device the drawing context was made on.
    QPaintDevice* pDevice = clDessin.pGetDevice();
    if (pDevice && piSurface->piGetNatif() == static_cast<void*>(pDevice)) {
        const QPoint pt(rc.left, rc.top);
        // A device the painter is drawing on takes the widget through that
        // painter (a second painter on it would draw nothing).
        QPaintEngine* pMoteur = pDevice->paintingActive() ? pDevice->paintEngine() : nullptr;
        if (QPainter* pPainter = pMoteur ? pMoteur->painter() : nullptr)
            pWidget->render(pPainter, pt, QRegion(), QWidget::DrawChildren);
        else if (!pDevice->paintingActive())
            pWidget->render(pDevice, pt, QRegion(), QWidget::DrawChildren);
    }
    piSurface->Release();
}

void CChampConteneurChamp::DrawValueRect(CInfoDessin& clDessin, const CAny& clValeur, const tagRECT& rc) {
    CTTableauPtr<CChamp> tab;
    ChampGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        tab[i]->UpdateWindow();
        tab[i]->SetInDessinZR(1);
    }
    auto Quitte = [&tab] {
        for (int i = 0; i < tab.nGetNbElement(); ++i) tab[i]->SetInDessinZR(0);
    };
    try {
        try {
            xSet_PropValeur(clValeur, nullptr);
        } catch (const CXPropNomImplemente&) {
            // A container kind without a value is drawn as it stands.
        }
        vRedrawRect(clDessin, rc);
    } catch (...) {
        // No descendant stays in looper drawing after a failed value.
        Quitte();
        throw;
    }
    Quitte();
}

// ---------------------------------------------------------------------------
// Record

void CChampConteneurChamp::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    // The children's records keep their type ids whatever the control's
    // own mode: the container's reader needs them to make each child.
    SerializeConteneur(clBuffer, COptionsSerializeConteneur{});
}

void CChampConteneurChamp::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    // The container's own mode 1 forbids records: the children written in
    // any mode are read in mode 0.
    xDeserialiseConteneur(clBuffer, 0, COptionsDeserializeConteneur{});
}
