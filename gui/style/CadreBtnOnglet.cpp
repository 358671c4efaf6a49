/*
 * Draws one tab as a raised frame that stays open towards its pane, and reads and writes its
 * record. DrawCadreBtnOnglet stores the CE-look flag, then goes to DrawActif or DrawInactif.
 * DrawActif lends the active colour to m_clFond, reuses DrawInactif and puts the old colour back.
 * DrawInactif fills the background first and lays the edge lines over it. The rectangle and the
 * side are members, so they must be set before drawing.
 */
#include "gui/style/CadreBtnOnglet.h"

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/draw/InfoDessin.h"

namespace {

// Two raw values count as no colour, and what would be painted with them is skipped. Black with a
// raw value of 0 is not one of them and is still painted.
bool bOngletSansCouleur(CCouleur cl) { return cl.nGetValeur() == 0xFFFFFFFFu || cl.nGetValeur() == 0xFF000000u; }

// The cast is needed because the painter is asked for on a const context. Callers test the result
// for null and do not release it.
IPeintre* piOngletPeintre(const CInfoDessin& clInfo) { return const_cast<CInfoDessin&>(clInfo).piGetPeintreNoRef(nullptr); }

// One-pixel solid lines and pixels, in the context's coordinates already.
void OngletLigne(IPeintre* pi, int x1, int y1, int x2, int y2, CCouleur cl) {
    const CStylo clStylo(STYLO_PLEIN, 1, cl);
    pi->DessineLigne(&clStylo, CPoint2D(x1, y1), CPoint2D(x2, y2));
}
void OngletPixel(IPeintre* pi, int x, int y, CCouleur cl) {
    const CStylo clStylo(STYLO_PLEIN, 1, cl);
    pi->DessinePixel(&clStylo, CPoint2D(x, y));
}

}  // namespace

CCadreBtnOnglet::CCadreBtnOnglet() : CCadre(CADRE_FOND, 1), m_clActif(CCouleur::Sys3DBouton) {
    SetCouleurFond(CCouleur::Sys3DBouton);
}

CCadreBtnOnglet::CCadreBtnOnglet(const CCadreBtnOnglet& cl) : CCadre(cl), m_clActif(CCouleur(COULEUR_INDEFINIE)) {
    CopieFrom(&cl);
}

CCadreBtnOnglet& CCadreBtnOnglet::operator=(const CCadreBtnOnglet& cl) {
    CopieFrom(&cl);
    return *this;
}

void CCadreBtnOnglet::CopieFrom(const CCadreBtnOnglet* pcl) {
    if (!pcl || pcl == this) return;
    CCadre::CopieFrom(pcl, 1);
    m_rRect = pcl->m_rRect;
    m_ePos = pcl->m_ePos;
    m_clActif = pcl->m_clActif;
    m_bLookCE = pcl->m_bLookCE;
    m_bLookOnglet = pcl->m_bLookOnglet;
}

// For a top tab, (10, 10, 60, 30) becomes (12, 12, 58, 30): the bottom touches the pane and is not
// moved.
void CCadreBtnOnglet::GetReductionCadre(const tagRECT& r, tagRECT* pr) const {
    if (!pr) return;
    *pr = r;
    if (m_bLookCE) return;
    // The side that touches the pane keeps its place.
    if (m_ePos != POSBTN_DROITE) pr->left += 2;
    if (m_ePos != POSBTN_BAS) pr->top += 2;
    if (m_ePos != POSBTN_GAUCHE) pr->right -= 2;
    if (m_ePos != POSBTN_HAUT) pr->bottom -= 2;
}

void CCadreBtnOnglet::DrawCadreBtnOnglet(const CInfoDessin& clInfo, bool bActif, EPosSurLigne ePlace, bool bLookCE) {
    // Stored before the branch because both drawing paths read it. It also stays set afterwards,
    // so later calls to GetReductionCadre follow the look last drawn.
    m_bLookCE = bLookCE;
    if (bActif)
        DrawActif(clInfo, (ePlace & POSLIGNE_DEBUT) != 0, (ePlace & POSLIGNE_FIN) != 0);
    else
        DrawInactif(clInfo);
}

void CCadreBtnOnglet::_DrawFondBtnOnglet(const CInfoDessin& clInfo) {
    if (pclGetFondDegrade()) {
        CCadre::DrawFond(clInfo);
        return;
    }
    if (bOngletSansCouleur(m_clFond)) return;
    IPeintre* pi = piOngletPeintre(clInfo);
    if (!pi) return;
    tagRECT r;
    GetReductionCadre(m_rRect, &r);
    clInfo.AppliqueOffset(&r);
    // One more pixel right and down: a top tab at (10, 10, 60, 30) fills (12, 12, 59, 31) before
    // the offset is applied. Edge lines come later and cover what they share with the fill.
    ++r.right, ++r.bottom;
    const CBrosse clBrosse(m_clFond);
    pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(r));
}

void CCadreBtnOnglet::DrawInactif(const CInfoDessin& clInfo) {
    if (m_bLookCE) return;
    if (!m_bLookOnglet) {
        CCadre::Draw(clInfo);
        return;
    }
    IPeintre* pi = piOngletPeintre(clInfo);
    if (!pi) return;
    // The fill must come before the lines, or it would paint over the inner edges. It offsets its
    // own copy of the rectangle, so the offset below is not applied twice.
    _DrawFondBtnOnglet(clInfo);
    tagRECT r = m_rRect;
    clInfo.AppliqueOffset(&r);
    const int X0 = r.left, Y0 = r.top, X1 = r.right, Y1 = r.bottom;
    // Light comes from the upper left: LL and L are the outer and inner light edges, DD and D the
    // outer and inner dark ones.
    const CCouleur LL = m_clClair.clPlusClair(), L = m_clClair, DD = m_clFonce.clPlusFonce(), D = m_clFonce,
                   BG = m_clFond;
    switch (m_ePos) {
    case POSBTN_HAUT:
        OngletLigne(pi, X1 - 1, Y0, X1 - 1, Y1, DD);
        OngletLigne(pi, X0, Y1 - 1, X0, Y0 + 2, LL);
        OngletLigne(pi, X0, Y0 + 2, X0 + 2, Y0, LL);
        OngletLigne(pi, X0 + 2, Y0, X1 - 1, Y0, LL);
        OngletLigne(pi, X1 - 2, Y0 + 1, X1 - 2, Y1, D);
        OngletLigne(pi, X0 + 1, Y1 - 1, X0 + 1, Y0 + 1, L);
        OngletLigne(pi, X0 + 2, Y0 + 1, X1 - 2, Y0 + 1, L);
        // The two rows next to the pane take the background instead of an edge, which leaves the
        // tab open there. In DrawActif that background is the active colour.
        OngletLigne(pi, X0 + 2, Y1 - 1, X1 - 2, Y1 - 1, BG);
        OngletLigne(pi, X0 + 2, Y1 - 2, X1 - 2, Y1 - 2, BG);
        break;
    case POSBTN_BAS:
        OngletLigne(pi, X0, Y0, X0, Y1, LL);
        OngletLigne(pi, X1 - 1, Y0, X1 - 1, Y1 - 3, DD);
        // The cut corner is the lower right one here; with (10, 10, 60, 30) it runs from (59, 27)
        // to (57, 29).
        OngletLigne(pi, X1 - 1, Y1 - 3, X1 - 3, Y1 - 1, DD);
        OngletLigne(pi, X1 - 3, Y1 - 1, X0 - 1, Y1 - 1, DD);
        OngletLigne(pi, X0 + 1, Y0, X0 + 1, Y1 - 2, L);
        OngletLigne(pi, X0 + 2, Y1 - 2, X1 - 2, Y1 - 2, D);
        OngletLigne(pi, X1 - 2, Y1 - 3, X1 - 2, Y0 - 1, D);
        OngletLigne(pi, X0 + 2, Y0, X1 - 2, Y0, BG);
        OngletLigne(pi, X0 + 2, Y0 + 1, X1 - 2, Y0 + 1, BG);
        break;
    case POSBTN_GAUCHE:
        OngletLigne(pi, X0, Y1 - 1, X1, Y1 - 1, DD);
        OngletLigne(pi, X0, Y1 - 2, X0, Y0 + 1, LL);
        OngletLigne(pi, X0, Y0 + 2, X0 + 2, Y0, LL);
        OngletLigne(pi, X0 + 2, Y0, X1, Y0, LL);
        OngletLigne(pi, X0 + 1, Y1 - 2, X1, Y1 - 2, D);
        OngletLigne(pi, X0 + 1, Y1 - 3, X0 + 1, Y0 + 1, L);
        OngletLigne(pi, X0 + 2, Y0 + 1, X1, Y0 + 1, L);
        OngletLigne(pi, X1 - 1, Y0 + 2, X1 - 1, Y1 - 2, BG);
        OngletLigne(pi, X1 - 2, Y0 + 2, X1 - 2, Y1 - 2, BG);
        break;
    case POSBTN_DROITE:
        OngletLigne(pi, X0, Y1 - 1, X1 - 1, Y1 - 1, DD);
        OngletLigne(pi, X1 - 1, Y1 - 1, X1 - 1, Y0 + 2, DD);
        OngletLigne(pi, X0, Y1 - 2, X1 - 2, Y1 - 2, D);
        OngletLigne(pi, X1 - 2, Y1 - 2, X1 - 2, Y0 + 1, D);
        OngletLigne(pi, X0, Y0 + 1, X1 - 3, Y0 + 1, L);
        OngletLigne(pi, X0, Y0, X1 - 3, Y0, LL);
        // This side has no background lines next to the pane; the corner is finished with a single
        // dark pixel instead.
        OngletPixel(pi, X1 - 3, Y0 + 1, D);
        break;
    default:
        break;
    }
}

void CCadreBtnOnglet::DrawActif(const CInfoDessin& clInfo, bool bDebutLigne, bool bFinLigne) {
    const CCouleur clFond = m_clFond;
    // DrawInactif takes its fill and its pane-side lines from m_clFond, so swapping the member is
    // enough to recolour the tab. The saved colour must go back at the end, or the next inactive
    // drawing would use the active one.
    m_clFond = m_clActif;
    if (m_bLookCE) {
        _DrawLookCE(clInfo);
    } else {
        DrawInactif(clInfo);
        IPeintre* pi = piOngletPeintre(clInfo);
        if (m_bLookOnglet && m_ePos == POSBTN_HAUT && pi) {
            tagRECT r = m_rRect;
            clInfo.AppliqueOffset(&r);
            // These pixels replace the pane-side ends of the outer edges, so they must follow
            // DrawInactif. For (10, 10, 60, 30) they are (59, 29) and (10, 29) before the offset.
            if (!bFinLigne && !bOngletSansCouleur(m_clClair)) OngletPixel(pi, r.right - 1, r.bottom - 1, m_clClair);
            if (!bDebutLigne) OngletPixel(pi, r.left, r.bottom - 1, m_clActif);
        }
    }
    m_clFond = clFond;
}

// ---------------------------------------------------------------------------
// Record

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadreBtnOnglet& c) {
    // Of the members this class adds, only the active colour is written; the side and the look
    // flags are not.
    clBuffer << static_cast<const CCadre&>(c) << c.m_clActif.nGetValeur();
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CCadreBtnOnglet& c) {
    // Into a copy, so that a refused record leaves the tab as it was.
    CCadreBtnOnglet clLu(c);
    clBuffer >> static_cast<CCadre&>(clLu);
    uint32_t n = 0;
    if (!clBuffer.Get(&n, 4)) {
        // Counted before the seek, since nothing remains once the position is at the end.
        const int nLu = static_cast<int>(clBuffer.nGetRemaining());
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, nLu, 4);
    }
    clLu.m_clActif = CCouleur(n);
    // clLu began as a copy of c, so the side and look flags, which the record lacks, come back
    // unchanged.
    c.CopieFrom(&clLu);
    return clBuffer;
}
