// The control's position, size and anchoring (CChamp): how a control moves
// and grows by its share of its container's growth, how the splitters that
// manage it change that growth, and how position and size are set.
#include <QtWidgets/QWidget>
#include <algorithm>

#include "base/gdi/Rectangle2D.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/fenetre/PositionneurFen.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace champ_ancrage {

// The share of a growth for a rate in thousandths, the quotient truncated
// toward zero. The product is taken in 64 bits so that no rate and growth
// overflow; the share of any real window fits 32 bits.
inline int nPart(int nTaux, int nCroissance) {
    // A growth of -3 at rate 500 gives -1500 / 1000 = -1, not -2, so shrinking and growing by the
    // same amount give shares of the same size.
    return static_cast<int>(static_cast<int64_t>(nTaux) * nCroissance / 1000);
}

}  // namespace champ_ancrage

using champ_ancrage::nPart;

// ---------------------------------------------------------------------------
// Position and size

void CChamp::SetPosition(int nX, int nY) {
    // Only a live control goes through the window layer; otherwise the position is just recorded.
    // The superposition lists come last, once the new position is set.
    if (bVivant()) CFenCommunQT::SetPosition(nX, nY);
    else SetPosition_NoWindowCall(nX, nY);
    ListesSuperpositionApresPosition();
}

void CChamp::ListesSuperpositionApresPosition() {
    // Only a control without a parent control updates the lists: with 2 when live, otherwise with
    // 0 and only while its main window is in edit mode.
    if (bVivant()) {
        if (!m_pclChampParent) UpdateListesSuperposition(2);
        return;
    }
    if (m_pclFenPrincipale && m_pclFenPrincipale->bModeEdition() && !m_pclChampParent) UpdateListesSuperposition(0);
}

void CChamp::SetSize(int nLargeur, int nHauteur) {
    nLargeur = std::max(nLargeur, 0);
    nHauteur = std::max(nHauteur, 0);
    // Read before the new size is stored, because the content adaptation below needs both the old
    // and the new size.
    const int nLargeurAvant = m_nLargeur, nHauteurAvant = m_nHauteur;
    SetDimention_NoWindowCall(nLargeur, nHauteur);
    if (!bVivant()) return;
    STParmChangeTaille stParam;
    stParam.nLargeurAvant = nLargeurAvant;
    stParam.nHauteurAvant = nHauteurAvant;
    // The adaptation receives pointers to the local sizes, so what it writes there is what the
    // window gets.
    stParam.pnLargeur = &nLargeur;
    stParam.pnHauteur = &nHauteur;
    bMAjTailleSiAdapteAuContenu(CAUSE_SETSIZE, &stParam);
    CFenCommunQT::SetSize(nLargeur, nHauteur);
    MAJDecalageClient();
}

void CChamp::vSetHauteurMinKV(int nHauteur) {
    CFenCommunQT::vSetHauteurMinKV(nHauteur);
    // The new minimum is stored before the splitters are told, so a splitter that reads it back
    // gets the new value. The one after the control is told first, then the one before.
    if (ISplitterAncrage* pi = pclGetSplitterAncrage(0, 1)) pi->onChampChangeHauteurMin(this);
    if (ISplitterAncrage* pi = pclGetSplitterAncrage(0, 0)) pi->onChampChangeHauteurMin(this);
}

void CChamp::vSetLargeurMinKV(int nLargeur) {
    CFenCommunQT::vSetLargeurMinKV(nLargeur);
    if (ISplitterAncrage* pi = pclGetSplitterAncrage(1, 1)) pi->onChampChangeLargeurMin(this);
    if (ISplitterAncrage* pi = pclGetSplitterAncrage(1, 0)) pi->onChampChangeLargeurMin(this);
}

// ---------------------------------------------------------------------------
// Anchoring flags and reference

unsigned CChamp::wGetFlagAutoResize() {
    unsigned w = m_wFlagAncrage;
    if (m_nAncrageAuContenu == ADAPTE_AUCUN || !bAdapteAuContenuDisponible()) return w;
    // A control that follows its content in one direction grows in it only
    // when its container fits it through its own anchoring.
    const unsigned nBit = m_nAncrageAuContenu == ADAPTE_HAUTEUR ? ANCRAGE_HAUTEUR : ANCRAGE_LARGEUR;
    // The container's answer decides the bit in both directions: it is set even if the stored
    // flags lack it, and cleared even if they have it. The stored flags themselves do not change.
    const bool bConteneur = m_pclConteneur && m_pclConteneur->vbAdapteTailleNecesiiteAncrage(m_nAncrageAuContenu);
    return bConteneur ? (w | nBit) : (w & ~nBit);
}

void CChamp::vSetTailleEtPosResAncrageSurCourant(unsigned nFlags) {
    // Position and size become the base from which vDeferAutoRedim computes, so growths passed
    // later must be counted from this moment.
    SetPositionRefAncrage(m_nX, m_nY, nFlags);
    SetTailleRefAncrage(m_nLargeur, m_nHauteur, nFlags);
}

// ---------------------------------------------------------------------------
// Splitters

ISplitterAncrage* CChamp::pclGetSplitterAncrage(int bHorizontal, int bApres) {
    CChamp* pcl = pclGetSplitter(bHorizontal, bApres);
    // A control registered as a splitter without implementing the interface gives null here and
    // has no part in anchoring, while nGetMinPosX and nGetMinPosY still count it as a limit.
    return pcl ? dynamic_cast<ISplitterAncrage*>(pcl) : nullptr;
}

int CChamp::nGetMinPosX() {
    CChamp* pcl = pclGetSplitter(1, 0);
    // A splitter at x = 100 with a width of 5 gives 105, the first free column to its right;
    // without one the limit is 0.
    return pcl ? pcl->nGetPosX() + pcl->nGetLargeur() : 0;
}

int CChamp::nGetMinPosY() {
    CChamp* pcl = pclGetSplitter(0, 0);
    return pcl ? pcl->nGetPosY() + pcl->nGetHauteur() : 0;
}

void CChamp::vOnSupprimeChampExec(CChamp* pclSupprime) {
    if (!pclSupprime) return;
    // All four slots are tested without stopping at the first match, since one control may fill
    // several; a slot left behind would keep a pointer to the removed control.
    for (int bHorizontal = 0; bHorizontal < 2; ++bHorizontal)
        for (int bApres = 0; bApres < 2; ++bApres)
            if (pclGetSplitter(bHorizontal, bApres) == pclSupprime) SetSplitter(bHorizontal, bApres, nullptr);
}

bool CChamp::UpdateParamAutoRedimSplitter(unsigned nFlags, int* pnDx, int* pnDy, int* pnMoveX, int* pnMoveY) {
    bool bDeplace = false;
    // One axis: the growth g becomes what the splitters give the control;
    // a splitter before it (above, to the left) also moves it.
    auto axe = [&](int bHorizontal, int* pnCroissance, int* pnMove) {
        // Copied because the growth is overwritten below, while both splitters must be asked with
        // the container's original growth.
        const int g = *pnCroissance;
        ISplitterAncrage* piApres = pclGetSplitterAncrage(bHorizontal, 1);
        ISplitterAncrage* piAvant = pclGetSplitterAncrage(bHorizontal, 0);
        // With no splitter before it the control stays in place and takes the growth on the near
        // side of the splitter after it, or 0 when there is none either.
        if (!piAvant) {
            *pnCroissance = piApres ? piApres->nGetGrowAvant(g) : 0;
            return;
        }
        // If the splitter before gives 40 to what follows it and the splitter after gives 15 to
        // what follows it, the control grows by 40 - 15 = 25.
        if (pnMove) *pnMove += piAvant->nGetMoveApres(g);
        bDeplace = true;
        *pnCroissance = piAvant->nGetGrowApres(g) - (piApres ? piApres->nGetGrowApres(g) : 0);
    };
    // An axis whose flag is missing keeps the container's growth unchanged, and its move is not
    // touched.
    if ((nFlags & ANCRAGE_SPLITTER_HB) && pnDy) axe(0, pnDy, pnMoveY);
    if ((nFlags & ANCRAGE_SPLITTER_GD) && pnDx) axe(1, pnDx, pnMoveX);
    return bDeplace;
}

void CChamp::vGetGrowChampFromGrowParent(int nDx, int nDy, const STParamAncrage* /*pstParam*/, STGrowAncrage* pstOut) {
    if (!pstOut) return;
    const unsigned w = wGetFlagAutoResize();
    // The growths are replaced in the local parameters before the rates apply, so a rate takes its
    // share of what the splitters leave. The moves are not wanted here, hence the nulls.
    UpdateParamAutoRedimSplitter(w, &nDx, &nDy, nullptr, nullptr);
    pstOut->nLargeur = (w & ANCRAGE_LARGEUR) ? nPart(m_nTauxAncrageLargeur, nDx) : 0;
    pstOut->nHauteur = (w & ANCRAGE_HAUTEUR) ? nPart(m_nTauxAncrageHauteur, nDy) : 0;
}

void CChamp::CalculAncrageInverse(const STParamAncrage& stParam, const tagRECT& rcApres, tagRECT* prcAvant) {
    if (!prcAvant) return;
    const unsigned w = wGetFlagAutoResize();
    const int dx = stParam.nDeltaLargeur, dy = stParam.nDeltaHauteur;
    int nLargeur = rcApres.right - rcApres.left;
    int nHauteur = rcApres.bottom - rcApres.top;
    int nGauche = rcApres.left, nHaut = rcApres.top;
    // With a growth of 100 and a rate of 500, a width of 300 afterwards gives 250 before.
    // Splitters and size limits do not enter this calculation.
    if (w & ANCRAGE_LARGEUR) nLargeur -= nPart(m_nTauxAncrageLargeur, dx);
    if (w & ANCRAGE_HAUTEUR) nHauteur -= nPart(m_nTauxAncrageHauteur, dy);
    if (w & ANCRAGE_X) nGauche -= nPart(m_nTauxAncrageDroite, dx);
    if (w & ANCRAGE_Y) nHaut -= nPart(m_nTauxAncrageBas, dy);
    *prcAvant = tagRECT{nGauche, nHaut, nGauche + nLargeur, nHaut + nHauteur};
}

// ---------------------------------------------------------------------------
// The anchoring step

void CChamp::vDeferAutoRedim(STParamAncrage& stParam) {
    unsigned w = wGetFlagAutoResize();
    if (stParam.nOptions & STParamAncrage::OPT_SANS_HORIZONTAL) w &= ~(ANCRAGE_X | ANCRAGE_LARGEUR);
    if (stParam.nOptions & STParamAncrage::OPT_SANS_VERTICAL) w &= ~(ANCRAGE_Y | ANCRAGE_HAUTEUR);
    if ((w & 0xFFFFu) == 0) return;
    if (!bVivant() || vbIgnoreAncrage()) return;

    // Starting from the reference avoids adding up truncations: at rate 500, two steps of 1 from
    // the current size give 0 + 0, while a total growth of 2 from the reference gives 1.
    int nBaseX = m_nXRefAncrage, nBaseY = m_nYRefAncrage;
    int nBaseL = m_nLargeurRefAncrage, nBaseH = nGetHauteurRefAncrage();
    if (stParam.nOptions & STParamAncrage::OPT_DEPUIS_COURANT) {
        nBaseX = m_nX, nBaseY = m_nY;
        nBaseL = m_nLargeur, nBaseH = m_nHauteur;
    }
    int dx = stParam.nDeltaLargeur, dy = stParam.nDeltaHauteur;
    int nMoveX = 0, nMoveY = 0;
    bool bDeplace = UpdateParamAutoRedimSplitter(w, &dx, &dy, &nMoveX, &nMoveY);
    // The splitter's move shifts the base itself, so it counts even when the control has no
    // position anchoring on that axis.
    nBaseX += nMoveX;
    nBaseY += nMoveY;
    int nX = nBaseX, nY = nBaseY, nL = nBaseL, nH = nBaseH;
    bool bRedim = false;

    if (w & ANCRAGE_X) {
        nX = nBaseX + nPart(m_nTauxAncrageDroite, dx);
        // Compared with the current position, not the base, since the base may be an older
        // reference; a move already reported by a splitter is kept.
        bDeplace |= nX != m_nX;
    }
    if (w & ANCRAGE_Y) {
        nY = nBaseY + nPart(m_nTauxAncrageBas, dy);
        bDeplace |= nY != m_nY;
    }
    if (w & ANCRAGE_LARGEUR) {
        nL = nBaseL + nPart(m_nTauxAncrageLargeur, dx);
        if (m_nLargeurMax != TAILLE_MAX_AUCUNE) nL = std::min(nL, nGetLargeurMaxAPI());
        // The minimum is applied after the maximum and so wins: a maximum of 100 with a minimum of
        // 120 gives 120. A stored minimum of 0 means no limit.
        if (m_nLargeurMin != 0) nL = std::max(nL, nGetLargeurMin_DirectAPI());
        bRedim |= nL != m_nLargeur;
    }
    if (w & ANCRAGE_HAUTEUR) {
        nH = nBaseH + nPart(m_nTauxAncrageHauteur, dy);
        if (m_nHauteurMax != TAILLE_MAX_AUCUNE) nH = std::min(nH, nGetHauteurMaxAPI());
        if (m_nHauteurMin != 0) nH = std::max(nH, nGetHauteurMin_DirectAPI());
        bRedim |= nH != m_nHauteur;
    }
    if (w & ANCRAGE_HAUTEUR_REDUIT) {
        // The height shrinks as the container grows: base 200, rate 1000 and growth 30 give 170.
        // This restarts from the base, replacing a height computed just above.
        nH = nBaseH - nPart(m_nTauxAncrageHauteur, dy);
        bRedim |= nH != m_nHauteur;
    }
    if (w & ANCRAGE_LARGEUR_REDUIT) {
        nL = nBaseL - nPart(m_nTauxAncrageLargeur, dx);
        bRedim |= nL != m_nLargeur;
    }

    if (bRedim) {
        STParmChangeTaille stTaille;
        stTaille.nLargeurAvant = m_nLargeur;
        stTaille.nHauteurAvant = m_nHauteur;
        stTaille.pnLargeur = &nL;
        stTaille.pnHauteur = &nH;
        // May change nL and nH through the pointers, so it runs before the tests, the clamping and
        // the placement that use them.
        bMAjTailleSiAdapteAuContenu(CAUSE_ANCRAGE, &stTaille);
        // Tested before clamping: a client height of 20 in a height of 30, reduced to 5, gives 20
        // + 5 - 30 = -5. It only skips the geometry update and the repaint; the size is still
        // stored and applied.
        bool bTropPetit = false;
        if (stParam.nMode == STParamAncrage::MODE_VERIFIE_TAILLE)
            bTropPetit = m_nHauteurClient + nH - m_nHauteur < 0 || m_nLargeurClient + nL - m_nLargeur < 0;
        // A shrink past nothing leaves the control empty, never of a
        // negative size.
        nL = std::max(nL, 0);
        nH = std::max(nH, 0);
        if (bDeplace) {
            // Called while the old position is still stored, so the coming move can be worked out
            // from it.
            vOnPreDeplaceChamp(nX, nY);
            SetPosition_NoWindowCall(nX, nY);
        }
        if (!bTropPetit && stParam.pclOpResize) {
            // Must precede the storing of the new size, since the differences are taken against
            // the current one.
            UpdateGeometry(nL - m_nLargeur, nH - m_nHauteur);
            Invalidate(nullptr, 1);
        }
        SetDimention_NoWindowCall(nL, nH);
    } else if (bDeplace) {
        vOnPreDeplaceChamp(nX, nY);
        SetPosition_NoWindowCall(nX, nY);
    } else {
        // Neither size nor position changes, so the window is not touched.
        return;
    }

    // Without a positioner in the request the rectangle is applied at once.
    const CRectangle2D clRect(tagPOINT{nX, nY}, nL, nH);
    if (stParam.pclPositionneur) {
        stParam.pclPositionneur->PositionneFenetre(m_pWidget, clRect, 0);
    } else {
        CPositionneurFen clPositionneur;
        clPositionneur.PositionneFenetre(m_pWidget, clRect, 0);
    }
    // A hidden widget gets no resize event: its sizes are stored here.
    if (m_pWidget && !m_pWidget->isVisible()) {
        SetDimention_NoWindowCall(nL, nH);
        SetDimentionInt_NoWindowCall(nL, nH);
    }
}
