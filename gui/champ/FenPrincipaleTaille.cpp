// The size arithmetic of a main window: its initial and client sizes, the
// base its anchored controls grow from, the screen rectangles, centring,
// parking off screen, the logical resolution of its fonts, and the
// automatic size by which the window fits its controls' content.
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QSizePolicy>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/objects/Tenue.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"

namespace {

// Where a parked window stands.
constexpr int TAI_HORS_ECRAN = -4000;
// The margin kept around a window that is smaller than the work area.
constexpr int TAI_MARGE_ECRAN = 20;
// Anchoring rates are in thousandths.
constexpr int64_t TAI_TAUX_PLEIN = 1000;

int nTaiLarg(const tagRECT& rc) { return rc.right - rc.left; }
int nTaiHaut(const tagRECT& rc) { return rc.bottom - rc.top; }

// Modes that place the window by the screen: they let the automatic size
// use the whole work area and move the window.
bool bTaiModeSelonEcran(int eMode) { return eMode == 2 || eMode == 3 || eMode == 6; }

// A control takes part in the automatic size when it is visible, follows
// its content in height or width, no splitter beside it holds it, and the
// window's growth reaches it through one of its rates.
bool bChampPourTailleAuto(CChamp* pcl) {
    if (!pcl || !pcl->bIsVisible()) return false;
    const unsigned w = pcl->wGetFlagAutoResize();
    if (!(w & (CChamp::ANCRAGE_HAUTEUR | CChamp::ANCRAGE_LARGEUR))) return false;
    for (int bVertical = 1; bVertical >= 0; --bVertical) {
        CChamp* pclSplitter = pcl->pclGetSplitter(bVertical, 1);
        if (pclSplitter && !(pclSplitter->wGetFlagAutoResize() & 1u)) return false;
    }
    return pcl->nGetTauxAncrageLargeur() != 0 || pcl->nGetTauxAncrageHauteur() != 0;
}

// The growth the window needs for a control to reach its optimal size: the
// control gets only its rate's share of the window's growth.
int64_t nTaiCroissance(int nOptimale, int nCourante, int nTaux) {
    const int64_t nTauxEffectif = nTaux == 0 ? TAI_TAUX_PLEIN : nTaux;
    return (static_cast<int64_t>(nOptimale) - nCourante) * TAI_TAUX_PLEIN / nTauxEffectif;
}

int nTaiBorne32(int64_t n) {
    return static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

}  // namespace

// The window's visible flag forced on while its controls compute their
// optimal size, so that they answer as in a shown window.
class CFenPrincipale::CVisibleForce {
public:
    explicit CVisibleForce(CFenPrincipale* pclFen) : m_pclFen(pclFen), m_bAvant(pclFen->m_bVisible) {
        pclFen->m_bVisible = 1;
    }
    ~CVisibleForce() { m_pclFen->m_bVisible = m_bAvant; }
    CVisibleForce(const CVisibleForce&) = delete;
    CVisibleForce& operator=(const CVisibleForce&) = delete;

private:
    CFenPrincipale* m_pclFen;
    int32_t m_bAvant;
};

// ---------------------------------------------------------------------------
// Initial, client and base sizes

void CFenPrincipale::SetSizeInitiale(int nLargeur, int nHauteur) {
    // The anchored controls' reach follows the initial size: lists that
    // wait are made from the size they were left with.
    CChamp::sRegleSuperpositions();
    CFenCommunQT::SetSizeInitiale(nLargeur, nHauteur);
    _MAJTailleClientInitiale();
}

void CFenPrincipale::_MAJTailleTotaleInitialeFromClient() {
    // The outer size is the client size on this platform.
    const int nLargeur = nConvertAPIVersKV(nConvertKVVersAPI(m_nLargeurClientInitiale));
    const int nHauteur = nConvertAPIVersKV(nConvertKVVersAPI(m_nHauteurClientInitiale));
    SetSizeInitialeDirectKV(nLargeur, nHauteur);
}

void CFenPrincipale::SetSizeBaseAncrageClient(int nLargeur, int nHauteur) {
    vSetSizeBaseAncrageClientIDA(tagSIZE{nLargeur, nHauteur});
}

int CFenPrincipale::nGetLargeurTotaleFenMinAPI() { return nGetSafeLargeurMinAPI() + m_stDeltaDimLayout.cx; }

int CFenPrincipale::nGetHauteurTotaleFenMinAPI() { return nGetSafeHauteurMinAPI() + m_stDeltaDimLayout.cy; }

void CFenPrincipale::SetFenTaille(int nLargeur, int nHauteur) {
    m_stTaille.bTailleParProgramme = 1;
    SetSize(nLargeur, nHauteur);
    // SetSize frees a fixed dialog from its pin to resize it: the pin is set
    // again at the new size, so that the user cannot resize it meanwhile.
    if (bVivant() && !bGetRedimentionnable()) {
        QWidget* pWidget = pGetFenetre();
        pWidget->setMinimumSize(std::max(nLargeur, 0), std::max(nHauteur, 0));
        pWidget->setMaximumSize(std::max(nLargeur, 0), std::max(nHauteur, 0));
        pWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
}

// ---------------------------------------------------------------------------
// Screen rectangles, centring, parking

void CFenPrincipale::sGetRectEcran_QT(tagRECT* prc, int bZoneTravail) {
    if (!prc) return;
    *prc = tagRECT{0, 0, 0, 0};
    QScreen* pEcran = qApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!pEcran) return;
    const QRect rc = bZoneTravail ? pEcran->availableGeometry() : pEcran->geometry();
    *prc = tagRECT{rc.left(), rc.top(), rc.right(), rc.bottom()};
}

void CFenPrincipale::GetRectEcran(QWidget*, tagRECT* prc, int bZoneTravail) { sGetRectEcran_QT(prc, bZoneTravail); }

void CFenPrincipale::_GetRectEcranFen(QWidget*, tagRECT* prc, int bZoneTravail) {
    sGetRectEcran_QT(prc, bZoneTravail);
}

void CFenPrincipale::CentreDansEcran() {
    tagRECT rcEcran;
    sGetRectEcran_QT(&rcEcran, 0);
    SetPosition((nTaiLarg(rcEcran) - nGetLargeur()) / 2, (nTaiHaut(rcEcran) - nGetHauteur()) / 2);
}

void CFenPrincipale::GetRectFenEtCadreOrigineEcran(tagRECT* prc) {
    if (!prc) return;
    if (!bVivant()) {
        *prc = tagRECT{m_nX, m_nY, m_nX + m_nLargeur, m_nY + m_nHauteur};
        return;
    }
    QWidget* pWidget = pGetFenetre();
    const QRect rcCadre = pWidget->frameGeometry();
    const int x = pWidget->x(), y = pWidget->y();
    *prc = tagRECT{x, y, x + (rcCadre.right() - rcCadre.left() + 1), y + (rcCadre.bottom() - rcCadre.top() + 1)};
}

bool CFenPrincipale::bIsZoomed() { return bVivant() && pGetFenetre()->isMaximized(); }

namespace {
// What the system frame adds to the widget's size: the target rectangle
// is a frame rectangle, the window's size (SetSize) the widget's.
tagSIZE stTaiCadreSysteme(CFenPrincipale* pclFen) {
    if (!pclFen->bVivant()) return tagSIZE{0, 0};
    const QWidget* pWidget = pclFen->pGetFenetre();
    const QRect rcCadre = pWidget->frameGeometry();
    return tagSIZE{std::max(0, rcCadre.width() - pWidget->width()), std::max(0, rcCadre.height() - pWidget->height())};
}

tagPOINT ptTaiPosition(CFenPrincipale* pclFen) {
    if (pclFen->bVivant()) {
        const QPoint pt = pclFen->pGetFenetre()->pos();
        return tagPOINT{pt.x(), pt.y()};
    }
    return tagPOINT{pclFen->nGetPosX(), pclFen->nGetPosY()};
}
}  // namespace

bool CFenPrincipale::bEstHorsEcran() {
    const tagPOINT pt = ptTaiPosition(this);
    return pt.x == TAI_HORS_ECRAN && pt.y == TAI_HORS_ECRAN;
}

void CFenPrincipale::VaHorsEcran() {
    if (bEstHorsEcran()) return;
    m_stTaille.ptAvantHorsEcran = ptTaiPosition(this);
    SetPosition(TAI_HORS_ECRAN, TAI_HORS_ECRAN);
}

void CFenPrincipale::RestaureApresHorsEcran() {
    if (!bEstHorsEcran()) return;
    SetPosition(m_stTaille.ptAvantHorsEcran.x, m_stTaille.ptAvantHorsEcran.y);
}

bool CFenPrincipale::SetLockWindowUpdateFen(int bVerrouille, int nOptions) {
    const bool bAvant = bGetLockWindowUpdate();
    CTTableauPtr<CChamp> tab;
    ChampGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        if (tab[i]) tab[i]->SetLockWindowUpdate(bVerrouille, nOptions);
    }
    CFenCommunQT::SetLockWindowUpdate(bVerrouille, 0);
    return bAvant;
}

// ---------------------------------------------------------------------------
// Resolution and VGA factor

int CFenPrincipale::vnGetDeviceCapsLogPixels(int) {
    if (bChargementSpecial()) {
        const int e = eGetPlateforme();
        if (e == 2 || e == 4 || e == 5 || e == 8) return 192;
    }
    if (bModeEdition()) return nConvertSansZoomVersZoom(96);
    // A resolution never given (0) is no resolution: 96 then.
    if (m_eGestionGrandePolice != 0 && m_stInterface.nResolutionPolice > 0) return m_stInterface.nResolutionPolice;
    return 96;
}

bool CFenPrincipale::bGrandePoliceOuZoom() { return !vbEstFenEmulateur() && vnGetDeviceCapsLogPixels(2) != 96; }

void CFenPrincipale::SetResolutionPolice(int nResolution) {
    m_stInterface.nResolutionPolice = nResolution;
    m_stInterface.nResolutionPoliceCopie = nResolution;
}

void CFenPrincipale::SetFacteurVga(int n) {
    if (n >= 100 && n <= 200) m_nFacteurVga = n;
}

// ---------------------------------------------------------------------------
// Automatic size

bool CFenPrincipale::bPlacementOuvertureFait() const {
    return m_stOuverture.bPlacementRestaure != 0 || m_stOuverture.bPremierAffichage != 0;
}

bool CFenPrincipale::_bAvecAdaptionTailleAuto() {
    tagRECT rcEcran;
    sGetRectEcran_QT(&rcEcran, 0);
    tagSIZE stLimite = stGetTailleMax();
    stLimite.cx = std::min<int>(stLimite.cx, nTaiLarg(rcEcran));
    stLimite.cy = std::min<int>(stLimite.cy, nTaiHaut(rcEcran));
    CVisibleForce clVisible(this);
    CTTableauPtr<CChamp> tab;
    ChampGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        if (!pcl || !pcl->bIsVisible()) continue;
        if (!(pcl->wGetFlagAutoResize() & (CChamp::ANCRAGE_HAUTEUR | CChamp::ANCRAGE_LARGEUR))) continue;
        if (pcl->nGetTauxAncrageLargeur() == 0 && pcl->nGetTauxAncrageHauteur() == 0) continue;
        tagSIZE stOptimale{pcl->nGetLargeur(), pcl->nGetHauteur()};
        if (pcl->vbGetTailleOptimale(&stOptimale, stLimite, 0)) return true;
    }
    return false;
}

bool CFenPrincipale::_bGetRectAdapteTailleAuto(tagRECT* prc, int* pbDeplace, unsigned nOptions) {
    if (pbDeplace) *pbDeplace = 0;
    // 1.
    tagRECT rcFen, rcEcran;
    GetRectFenEtCadreOrigineEcran(&rcFen);
    sGetRectEcran_QT(&rcEcran, 1);
    const bool bIntersection = rcFen.left < rcEcran.right && rcEcran.left < rcFen.right &&
                               rcFen.top < rcEcran.bottom && rcEcran.top < rcFen.bottom;
    if (!bIntersection) return false;
    // 2.
    if (nTaiLarg(rcFen) < nTaiLarg(rcEcran) - TAI_MARGE_ECRAN && nTaiHaut(rcFen) < nTaiHaut(rcEcran) - TAI_MARGE_ECRAN) {
        rcEcran = tagRECT{rcEcran.left + TAI_MARGE_ECRAN, rcEcran.top + TAI_MARGE_ECRAN,
                          rcEcran.right - TAI_MARGE_ECRAN, rcEcran.bottom - TAI_MARGE_ECRAN};
    }
    // 3.
    const tagSIZE stMin = stGetTailleMin();
    tagSIZE stMax = stGetTailleMax();
    // 4. A popup opens above or below its anchor: its room is there.
    const unsigned nOptionsPopup = nGetOptionsPopup();
    if (bEstPopup()) {
        const int nAuDessus = rcFen.bottom - rcEcran.top;
        const int nAuDessous = rcEcran.bottom - rcFen.top;
        int nPlace = nAuDessous;
        if (nOptionsPopup & 1u) nPlace = nAuDessus;
        else if (nOptionsPopup & 2u) nPlace = std::max(nAuDessus, nAuDessous);
        stMax.cy = std::min<int>(stMax.cy, nPlace);
    }
    // 5.
    const int eMode = eGetModeOuverture();
    if (bTaiModeSelonEcran(eMode)) {
        stMax.cx = std::min<int>(stMax.cx, nTaiLarg(rcEcran));
        stMax.cy = std::min<int>(stMax.cy, nTaiHaut(rcEcran));
    } else {
        stMax.cx = std::min<int>(stMax.cx, rcEcran.right - rcFen.left);
        stMax.cy = std::min<int>(stMax.cy, rcEcran.bottom - rcFen.top);
    }
    // 6.
    bool bReponse = false;
    int64_t nCroitL = 0, nCroitH = 0;
    bool bCroitL = false, bCroitH = false;
    {
        CVisibleForce clVisible(this);
        const tagSIZE stLimite{(nOptions & 2u) ? nGetLargeur() : stMax.cx, stMax.cy};
        for (int i = 0; i < nGetNbChamp(); ++i) {
            CChamp* pcl = pclGetChamp(i);
            if (!bChampPourTailleAuto(pcl)) continue;
            tagSIZE stOptimale{pcl->nGetLargeur(), pcl->nGetHauteur()};
            if (!pcl->vbGetTailleOptimale(&stOptimale, stLimite, 0)) continue;
            bReponse = true;
            const unsigned w = pcl->wGetFlagAutoResize();
            if (w & CChamp::ANCRAGE_LARGEUR) {
                const int64_t n = nTaiCroissance(stOptimale.cx, pcl->nGetLargeur(), pcl->nGetTauxAncrageLargeur());
                if (!bCroitL || n > nCroitL) nCroitL = n;
                bCroitL = true;
            }
            if (w & CChamp::ANCRAGE_HAUTEUR) {
                const int64_t n = nTaiCroissance(stOptimale.cy, pcl->nGetHauteur(), pcl->nGetTauxAncrageHauteur());
                if (!bCroitH || n > nCroitH) nCroitH = n;
                bCroitH = true;
            }
        }
    }
    // 7.
    if (!bReponse) return false;
    if (nTaiLarg(rcFen) == nTaiLarg(rcEcran) && nTaiHaut(rcFen) == nTaiHaut(rcEcran)) return false;
    // 8. The maximum gives way to the minimum.
    const auto nBorne = [](int64_t n, int nMin, int nMax) {
        return nTaiBorne32(std::max<int64_t>(std::min<int64_t>(n, nMax), nMin));
    };
    const int nHauteur = (nOptions & 1u) ? nTaiHaut(rcFen) : nBorne(nTaiHaut(rcFen) + nCroitH, stMin.cy, stMax.cy);
    const int nLargeur = (nOptions & 2u) ? nTaiLarg(rcFen) : nBorne(nTaiLarg(rcFen) + nCroitL, stMin.cx, stMax.cx);
    // 9.
    tagRECT rc{rcFen.left, rcFen.top, rcFen.left + nLargeur, rcFen.top + nHauteur};
    const bool bGardePlace = bPlacementOuvertureFait()
                                 ? !(rc.bottom > rcEcran.bottom || rc.right > rcEcran.right)
                                 : !bTaiModeSelonEcran(eMode);
    if (bGardePlace) {
        if (prc) *prc = rc;
        return true;
    }
    // 10.
    if (eMode == 2) {
        rc.left = rcEcran.left + (nTaiLarg(rcEcran) - nLargeur) / 2;
        rc.top = rcEcran.top + (nTaiHaut(rcEcran) - nHauteur) / 2;
        rc.right = rc.left + nLargeur;
        rc.bottom = rc.top + nHauteur;
    }
    if (rc.right > rcEcran.right) {
        const int d = rc.right - rcEcran.right;
        rc.left -= d;
        rc.right -= d;
    }
    if (rc.bottom > rcEcran.bottom) {
        const int d = rc.bottom - rcEcran.bottom;
        rc.top -= d;
        rc.bottom -= d;
    }
    if (bEstPopup() && (nOptionsPopup & 4u)) {
        // The anchor's rectangle on screen, from its widget.
        auto* pclAncre = dynamic_cast<CFenCommun*>(pclGetAncrePopup());
        QWidget* pAncre = pclAncre && pclAncre->bVivant() ? pclAncre->pGetFenetre() : nullptr;
        if (pAncre && pAncre->width() > 0 && pAncre->height() > 0) {
            const int nDroite = pAncre->mapToGlobal(QPoint(0, 0)).x() + pAncre->width();
            rc.left = nDroite - nLargeur;
            rc.right = nDroite;
        }
    }
    if (prc) *prc = rc;
    if (pbDeplace) *pbDeplace = 1;
    return true;
}

void CFenPrincipale::AdapteTailleAuto(int nCause, unsigned nOptions) {
    CTenue<CFenPrincipale> clTenue(this);
    if (!_bAvecAdaptionTailleAuto()) return;
    tagRECT rc{0, 0, 0, 0};
    int bDeplace = 0;
    if (!_bGetRectAdapteTailleAuto(&rc, &bDeplace, nOptions)) return;
    // The controls told afterwards, each held with its size before.
    struct STNote {
        CChamp* pcl;
        tagSIZE stAvant;
    };
    std::vector<STNote> vNotes;
    CTTableauPtr<CChamp> tab;
    ChampGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        if (!bChampPourTailleAuto(pcl)) continue;
        pcl->AddRef();
        vNotes.push_back({pcl, tagSIZE{pcl->nGetLargeur(), pcl->nGetHauteur()}});
    }
    const tagSIZE stCadre = stTaiCadreSysteme(this);
    const int nLargeur = nTaiLarg(rc) - stCadre.cx, nHauteur = nTaiHaut(rc) - stCadre.cy;
    if (bDeplace) {
        if (bEstPopup()) SetSize(nLargeur, nHauteur);
        SetPosition(rc.left, rc.top);
    }
    SetSize(nLargeur, nHauteur);
    {
        CVisibleForce clVisible(this);
        for (const STNote& n : vNotes) n.pcl->vOnFenAdapteTaille(nCause, n.stAvant);
    }
    for (const STNote& n : vNotes) n.pcl->nRelease();
}

void CFenPrincipale::GetTailleAdapteAuto(int, int nDirection, tagSIZE* pstTaille) {
    if (!pstTaille) return;
    *pstTaille = tagSIZE{nGetLargeur(), nGetHauteur()};
    tagRECT rc{0, 0, 0, 0};
    int bDeplace = 0;
    if (_bAvecAdaptionTailleAuto() && _bGetRectAdapteTailleAuto(&rc, &bDeplace, static_cast<unsigned>(nDirection))) {
        const tagSIZE stCadre = stTaiCadreSysteme(this);
        *pstTaille = tagSIZE{nTaiLarg(rc) - stCadre.cx, nTaiHaut(rc) - stCadre.cy};
    }
}
