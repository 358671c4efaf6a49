// Where everything of a chart goes before its kind draws the plot: the
// chart rectangle on its destination, the inner margins, the title band,
// the legend with its grid of items, and the anchoring of hand-placed
// rectangles when the chart is not drawn at the size it was designed at.
// Results are kept in the chart and written back into both parameter sets,
// so that the chart control shows where the title and the legend went.
#include <algorithm>
#include <cstdint>

#include "base/abi/IGraphe.h"
#include "base/abi/IPeintre.h"
#include "base/abi/IVM.h"
#include "base/gdi/Rectangle2D.h"
#include "charts/draw/OutilsDessin.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/model/Graphe.h"

using namespace kvgrfdessin;

// These four are shared by all Graphe objects and start null, so the three function pointers must
// be assigned before anything calls through them.
IRegistreGraphes* Graphe::s_piRegistre = nullptr;
void (*Graphe::s_pfnRepointeInterface)(IGraphe*, Graphe*) = nullptr;
IGraphe* (*Graphe::s_pfnCreeInterface)(Graphe*) = nullptr;
void (*Graphe::s_pfnLibereInterface)(IGraphe*) = nullptr;

namespace {

// The default destination rectangle when the parameters hold none: 640 by
// 480, its corners (0, 0) and (639, 479) both pixels of the picture.
constexpr tagRECT kRECT_DEFAUT = {0, 0, 639, 479};

}  // namespace

// ---- Chart rectangle ----

void Graphe::GetGrapheRect(tagRECT* prc, int nAjuste) {
    // A control gives its own position and size, so an offset of (10, 20) with a size of 300 by
    // 200 gives (10, 20, 310, 220). With no support object, or when the size query fails, the
    // rectangle comes from the parameters as for other destinations.
    if (!prc) return;
    const CParamGraphe& p = m_clParamDessin;
    if (p.eDestination == GRF_DEST_CHAMP) {
        if (ISupportDessinGraphe* piSupport = piGetSupportDessin()) {
            tagPOINT pt{0, 0};
            // The offset is asked for only from version 2 on; an older support, or a failed query,
            // places the chart at (0, 0). pt is reset after a failure because the call may have
            // written part of it.
            if (piSupport->vnGetVersion() > 1 && !piSupport->vbGetOffsetDessin(&pt)) pt = tagPOINT{0, 0};
            tagSIZE sz{0, 0};
            if (piSupport->vbGetTailleDessin(&sz)) {
                *prc = rcDe(pt.x, pt.y, nSomme(pt.x, sz.cx), nSomme(pt.y, sz.cy));
                if (nAjuste) __AjusteGrapheRect(prc);
                return;
            }
        }
    }
    *prc = bVide(p.stRectDestination) ? kRECT_DEFAUT : p.stRectDestination;
    // On this path margins are applied to an image destination only. A control that fell back to
    // the stored rectangle therefore gets none, even when nAjuste is set.
    if (nAjuste && p.eDestination == GRF_DEST_IMAGE) __AjusteGrapheRect(prc);
}

// Shrinks the rectangle in place, so calling it twice on the same rectangle takes the margins off
// twice. Manual margins win over the fixed inner margin.
void Graphe::__AjusteGrapheRect(tagRECT* prc) {
    const CParamGraphe& p = m_clParamDessin;
    if (p.stDivers.bDispositionManuelle) {
        // Margins: left, right, top, bottom.
        prc->left = nSomme(prc->left, nPixel(p.stDivers.anMarges[0] * p.dFacteurZoomX));
        // The margin is widened to 64 bits before it is negated, because nPixel can return
        // INT32_MIN, whose opposite does not fit in an int.
        prc->right = nSomme(prc->right, -static_cast<int64_t>(nPixel(p.stDivers.anMarges[1] * p.dFacteurZoomX)));
        prc->top = nSomme(prc->top, nPixel(p.stDivers.anMarges[2] * p.dFacteurZoomY));
        prc->bottom = nSomme(prc->bottom, -static_cast<int64_t>(nPixel(p.stDivers.anMarges[3] * p.dFacteurZoomY)));
    } else if (p.stDivers.bMargeInterne) {
        // The 7-pixel margin follows the zoom and rounds halves up: at a zoom of 1.5, 10.5 becomes
        // 11 on both sides.
        const int nX = nPixel(7 * p.dFacteurZoomX);
        const int nY = nPixel(7 * p.dFacteurZoomY);
        prc->left = nSomme(prc->left, nX);
        prc->right = nSomme(prc->right, -static_cast<int64_t>(nX));
        prc->top = nSomme(prc->top, nY);
        prc->bottom = nSomme(prc->bottom, -static_cast<int64_t>(nY));
    } else {
        // Origin 0 makes this warning depend on m_bWarningExec; the rectangle itself stays as it
        // was.
        LeveWarningExec(GRF_WRN_MARGE, 0);
    }
}

tagSIZE Graphe::GetTailleDestination() {
    tagRECT rc;
    GetGrapheRect(&rc, 0);
    // The corners of a destination rectangle are both pixels of the picture
    // (the chart draws up to its right and bottom edges); a control's area,
    // its position plus its size, ends past its last pixel.
    bool bSupport = false;
    // Repeats the size query of GetGrapheRect to learn which kind of rectangle it returned. If the
    // query fails, the fallback rectangle has inclusive corners and needs the extra pixel: 639 - 0
    // + 1 gives 640.
    if (m_clParamDessin.eDestination == GRF_DEST_CHAMP) {
        tagSIZE sz{0, 0};
        ISupportDessinGraphe* piSupport = piGetSupportDessin();
        bSupport = piSupport && piSupport->vbGetTailleDessin(&sz);
    }
    const int nBord = bSupport ? 0 : 1;
    return tagSIZE{nSomme(nLargeur(rc), nBord), nSomme(nHauteur(rc), nBord)};
}

// ---- Anchoring ----

bool Graphe::__bDansRectangle(int x, int y, const tagRECT& rc) {
    return rc.left <= x && x <= rc.right && rc.top <= y && y <= rc.bottom;
}

// Cuts the reference area into a 3 by 3 grid and returns 3 * row + column for the centre of rc,
// from 0 at top left to 8 at bottom right. In a 600 by 300 area, (400, 200, 580, 280) has its
// centre at (490, 240), hence column 2, row 2, zone 8.
int Graphe::__eGetZoneAncrage(const tagRECT& rc, int nLargeur, int nHauteur) {
    const int w = nLargeur / 3;
    const int h = nHauteur / 3;
    const int cx = static_cast<int>((static_cast<int64_t>(rc.left) + rc.right) / 2);
    const int cy = static_cast<int>((static_cast<int64_t>(rc.top) + rc.bottom) / 2);
    // Bit 30 is set for centres from 2^30 up, and also for negative ones down to -2^30. Such a
    // rectangle goes to zone 0 whatever its other coordinate is.
    if ((cx & 0x40000000) || (cy & 0x40000000)) return 0;
    // A centre exactly on a boundary belongs to the lower third, since the tests run in order.
    // Beyond three whole thirds the result is -1, which the caller turns into zone 0.
    auto tiers = [](int c, int t) {
        if (c <= t) return 0;
        if (t <= c && c <= 2 * t) return 1;
        if (2 * t <= c && c <= 3 * t) return 2;
        return -1;
    };
    const int nColonne = tiers(cx, w);
    const int nLigne = tiers(cy, h);
    if (nColonne < 0 || nLigne < 0) return 0;
    return 3 * nLigne + nColonne;
}

// Takes a rectangle in reference coordinates and places it in the real chart rectangle, read
// without margins. Its width and height are kept; only its position changes, separately on each
// axis.
void Graphe::__AppliqueAncrage(tagRECT* prc, int bLegende) {
    const int W = nGetLargeurRef();
    const int H = nGetHauteurRef();
    tagRECT rcGraphe;
    GetGrapheRect(&rcGraphe, 0);
    const int L = rcGraphe.left, T = rcGraphe.top, R = rcGraphe.right, B = rcGraphe.bottom;
    // W and H are divisors below, so they must be positive. When this test fails, *prc is left
    // exactly as received, without even the shift to the chart's corner.
    if (L < 0 || T < 0 || R <= 0 || B <= 0 || W <= 0 || H <= 0) return;
    const tagRECT rcInitial = *prc;
    // An auto-sized legend keeps the zone of its hand-placed rectangle.
    tagRECT rcZone = rcInitial;
    if (bLegende && m_clParamDessin.stDivers.bLegendeAutoTaille) {
        const int32_t* a = m_clParamDessin.stDivers.anRectLegende;  // top, left, bottom, right
        rcZone = rcDe(a[1], a[0], a[3], a[2]);
    }
    const int nL = nLargeur(rcInitial);
    const int nH = nHauteur(rcInitial);
    const double sx = static_cast<double>(static_cast<int64_t>(R) - L) / W;
    const double sy = static_cast<double>(static_cast<int64_t>(B) - T) / H;
    // Moved by the chart rectangle's corner.
    tagRECT rc = rcDe(nSomme(rcInitial.left, L), nSomme(rcInitial.top, T), nSomme(rcInitial.right, L),
                      nSomme(rcInitial.bottom, T));
    const int nZone = __eGetZoneAncrage(rcZone, W, H);
    const int nColonne = nZone % 3, nLigne = nZone / 3;
    // Zone 0 is shifted and nothing more. In the other zones an axis whose index is 0 also keeps
    // its shifted edges: zone 3, for instance, changes top and bottom only.
    if (nZone == 0) {
        *prc = rc;
        return;
    }
    if (nColonne == 1) {  // middle: the left edge follows the width
        // With W = 600 and a chart from 0 to 900, sx is 1.5, so a left edge of 250 goes to 375.
        // The right edge is rebuilt from the old width instead of being scaled.
        rc.left = nSomme(L, nPixel(rcInitial.left * sx));
        rc.right = nSomme(rc.left, nL);
    } else if (nColonne == 2) {  // right: the distance to the right edge stays
        // With W = 600 and R = 900, a right edge of 580 was 20 from the border and goes to 880;
        // the left edge then follows from the width.
        rc.right = nBorne(static_cast<int64_t>(R) - (static_cast<int64_t>(W) - rcInitial.right));
        rc.left = nSomme(rc.right, -static_cast<int64_t>(nL));
    }
    if (nLigne == 1) {  // middle: the top edge follows the height
        rc.top = nSomme(T, nPixel(rcInitial.top * sy));
        rc.bottom = nSomme(rc.top, nH);
    } else if (nLigne == 2) {  // bottom: the distance to the bottom edge stays
        // With H = 300 and B = 400, a bottom of 280 goes to 380. In a chart with B = 10 it would
        // be -10, and in zone 6 the rectangle is then put with its top at T.
        int64_t nBas = static_cast<int64_t>(B) - (static_cast<int64_t>(H) - rcInitial.bottom);
        // Zone 6 alone falls back to the initial height below the top.
        if (nBas < 0 && nZone == 6) nBas = static_cast<int64_t>(T) + nH;
        rc.bottom = nBorne(nBas);
        rc.top = nSomme(rc.bottom, -static_cast<int64_t>(nH));
    }
    *prc = rc;
}

// ---- Title ----

void Graphe::__GetRectTitreAuto(tagRECT* prcTitre, int nHauteurTexte) {
    // Cuts a full-width band for the title out of m_rcLibre, which is shared state. A second call
    // takes a second band from what is left, so m_rcLibre must be set again before a new layout.
    const CParamGraphe& p = m_clParamDessin;
    const int nEcart = nPixel(m_pnMetriques[0] * p.dFacteurZoomX);
    tagRECT rc = rcDe(m_rcLibre.left, m_rcLibre.top, m_rcLibre.right, m_rcLibre.bottom);
    if (p.stDivers.ePosTitre == GRF_POS_BAS) {
        // With a free bottom of 479, a text of 20 and a gap of 5, the band starts at 454. The
        // maximum keeps it inside the free area: a text taller than that area takes all of it and
        // leaves no height.
        rc.top = std::max<int>(m_rcLibre.top,
                               nBorne(static_cast<int64_t>(m_rcLibre.bottom) - nHauteurTexte - nEcart));
        rc.bottom = m_rcLibre.bottom;
        m_rcLibre.bottom = rc.top;
        const int nBande = nHauteur(rc);
        // The height recorded is that of the band actually cut, after clamping. anMarges is also
        // what __AjusteGrapheRect reads under manual layout, so the index must match its order.
        m_clParamDessin.stDivers.anMarges[3] = nBande;
        m_clParamDemande.stDivers.anMarges[3] = nBande;
    } else {
        rc.top = m_rcLibre.top;
        // Mirror of the bottom case: the minimum stops the band at the free area's bottom edge,
        // and the free area then starts where the band ends.
        rc.bottom = std::min<int>(m_rcLibre.bottom, nBorne(static_cast<int64_t>(m_rcLibre.top) + nHauteurTexte + nEcart));
        m_rcLibre.top = rc.bottom;
        const int nBande = nHauteur(rc);
        m_clParamDessin.stDivers.anMarges[2] = nBande;
        m_clParamDemande.stDivers.anMarges[2] = nBande;
    }
    // Top, left, bottom, right in both parameter sets.
    const int32_t a[4] = {rc.top, rc.left, rc.bottom, rc.right};
    // This order differs from that of tagRECT; _GetRectTitreManuel reads the array back with the
    // same indices, so both must change together.
    std::copy(a, a + 4, m_clParamDessin.stDivers.anRectTitre);
    std::copy(a, a + 4, m_clParamDemande.stDivers.anRectTitre);
    *prcTitre = rc;
}

void Graphe::_GetRectTitreManuel(tagRECT* prcTitre) {
    // The stored rectangle is scaled by the zoom first and anchored afterwards. Neither step
    // writes back to the parameters, so repeated calls start from the same values.
    const CParamGraphe& p = m_clParamDessin;
    const int32_t* a = p.stDivers.anRectTitre;  // top, left, bottom, right
    *prcTitre = rcDe(nPixel(a[1] * p.dFacteurZoomX), nPixel(a[0] * p.dFacteurZoomY), nPixel(a[3] * p.dFacteurZoomX),
                     nPixel(a[2] * p.dFacteurZoomY));
    __AppliqueAncrage(prcTitre, 0);
}

void Graphe::GetRectTitre(tagRECT* prcTitre, int nHauteurTexte) {
    // Manual placement ignores nHauteurTexte and leaves m_rcLibre and the margins alone; only the
    // automatic path reserves room.
    if (m_clParamDessin.stDivers.bDispositionManuelle) _GetRectTitreManuel(prcTitre);
    else __GetRectTitreAuto(prcTitre, nHauteurTexte);
    m_rcTitre = *prcTitre;
}

// ---- Legend ----

tagSIZE Graphe::__GetDimInterneLegendeElements(stLEGENDE_DESC& stDesc) {
    // The descriptor may come from an earlier measure, so the list and the count restart from
    // empty. Both grow together in the loop, which keeps nNbItems equal to the number of sizes
    // stored.
    stDesc.tabTailles.clear();
    stDesc.nNbItems = 0;
    IPolice* piPolice = piCreePoliceGraphe(&m_clParamDessin.astPolices[GRF_POLICE_LEGENDE].stLogFont, 1);
    int nLargeurMax = 0, nHauteurMax = 0;
    const int nNbItems = _vnGetNbItemLegende();
    // The walk ends at -1, and i also bounds it by the announced count, so a chain of items that
    // never returned -1 would still stop.
    for (int nItem = _vnGetItemLegendeSuivant(0), i = 0; nItem != -1 && i < nNbItems;
         nItem = _vnGetItemLegendeSuivant(nItem), ++i) {
        tagSIZE sz{0, 0};
        GetTextSize(m_piPeintre, piPolice, _sTexteItemLegende(nItem).pszGet(), &sz);
        stDesc.tabTailles.push_back(STTailleItemLegende{sz.cx, sz.cy});
        nLargeurMax = std::max<int>(nLargeurMax, sz.cx);
        nHauteurMax = std::max<int>(nHauteurMax, sz.cy);
        ++stDesc.nNbItems;
    }
    if (piPolice) piPolice->Release();
    // Returns the cell shared by the grid: widest text and tallest text, but no lower than the
    // colour square. The square's width is not included; __GetDimInterneLegendeTotale adds it for
    // each item. With no items the cell is 0 wide and one square high.
    return tagSIZE{nLargeurMax, std::max(nHauteurMax, nGetTailleCarreLegende())};
}

tagSIZE Graphe::__GetDimInterneLegendeTotale(stLEGENDE_DESC& stDesc, tagSIZE stDepart, tagSIZE stCellule,
                                             bool bValeurs) {
    // Turns the row and column counts already set in stDesc into a total size, and records the
    // column width and row height there. The sums run in 64 bits and are clamped only on return.
    const int64_t g = nPixel(m_pnMetriques[3] * m_clParamDessin.dFacteurZoomX);
    const int64_t s = nGetTailleCarreLegende();
    int64_t cx = stDepart.cx, cy = stDepart.cy;
    const int64_t nLignes = stDesc.nNbLignes, nColonnes = stDesc.nNbColonnes;
    if (nLignes <= 1) {
        // One row: each item its own width.
        const int64_t nSeparation = bValeurs ? 0 : 2 * g;
        // With g = 4, a square of 10 and texts of 30 and 50, this adds 48 + 68 = 116 to the
        // starting width. With values the per-item gap is dropped and 4 * g is added once.
        for (const STTailleItemLegende& t : stDesc.tabTailles) cx += nSeparation + t.cx + s;
        if (bValeurs) cx += 4 * g;
        // -1 means that there is no common column width: each item takes its own from tabTailles.
        stDesc.nLargeurColonne = -1;
    } else {
        // Each column is as wide as the widest text: for texts of 30 and 50 with g = 4 and a
        // square of 10, two columns take 2 * (50 + 8 + 10) = 136.
        cx += nColonnes * (static_cast<int64_t>(stCellule.cx) + 2 * g + s);
        stDesc.nLargeurColonne = stCellule.cx;
    }
    // An empty legend has 0 rows but is still given the height of one. For three rows of 12 with g
    // = 4, the height added is 3 * 13 - 1 + 4 = 42 with values and 3 * 16 = 48 without.
    const int64_t nLignesH = std::max<int64_t>(nLignes, 1);
    if (bValeurs) cy += nLignesH * (stCellule.cy + g / 4) - g / 4 + g;
    else cy += nLignesH * (g + stCellule.cy);
    stDesc.nHauteurLigne = stCellule.cy;
    return tagSIZE{nBorne(cx), nBorne(cy)};
}

bool Graphe::__bGetDimInterneLegendeValide(const tagSIZE& stTotal, const tagRECT& rcDispo) {
    return stTotal.cx <= nLargeur(rcDispo) && stTotal.cy <= nHauteur(rcDispo);
}

tagSIZE Graphe::__GetDimInterneLegendeDispositionV(stLEGENDE_DESC& stDesc, tagSIZE stDepart, tagSIZE stCellule,
                                                   const tagRECT& rcDispo, bool bValeurs) {
    // For a legend on the left or right: starts with one column and adds columns until the total
    // fits. Five items are tried as 1, 2, 3 and 4 columns of 5, 3, 2 and 2 rows; five columns
    // would leave a single row, which ends the search.
    const int n = stDesc.nNbItems;
    for (int nColonnes = 1;; ++nColonnes) {
        const int nLignes = n <= 0 ? 0 : (n + nColonnes - 1) / nColonnes;
        if (nColonnes > 1 && nLignes < 2) break;
        stDesc.nNbColonnes = nColonnes;
        stDesc.nNbLignes = nLignes;
        const tagSIZE st = __GetDimInterneLegendeTotale(stDesc, stDepart, stCellule, bValeurs);
        // With one item or none there is nothing to rearrange, so the first size is returned even
        // if it does not fit.
        if (__bGetDimInterneLegendeValide(st, rcDispo) || n <= 1) return st;
    }
    // Nothing fits: one column.
    stDesc.nNbColonnes = 1;
    // The loop left the counts of its last attempt in stDesc, so they are reset and the total
    // computed again; the size returned may exceed rcDispo.
    stDesc.nNbLignes = n;
    return __GetDimInterneLegendeTotale(stDesc, stDepart, stCellule, bValeurs);
}

tagSIZE Graphe::__GetDimInterneLegendeDispositionH(stLEGENDE_DESC& stDesc, tagSIZE stDepart, tagSIZE stCellule,
                                                   const tagRECT& rcDispo, bool bValeurs) {
    // Same search with the axes exchanged, for a legend above or below: it starts with one row and
    // adds rows while at least two columns remain. Five items are tried as 5, 3, 2 and 2 columns.
    const int n = stDesc.nNbItems;
    for (int nLignes = 1;; ++nLignes) {
        const int nColonnes = n <= 0 ? 0 : (n + nLignes - 1) / nLignes;
        if (nLignes > 1 && nColonnes < 2) break;
        stDesc.nNbColonnes = nColonnes;
        stDesc.nNbLignes = nLignes;
        const tagSIZE st = __GetDimInterneLegendeTotale(stDesc, stDepart, stCellule, bValeurs);
        if (__bGetDimInterneLegendeValide(st, rcDispo) || n <= 1) return st;
    }
    // Nothing fits: one row.
    stDesc.nNbColonnes = n;
    stDesc.nNbLignes = 1;
    return __GetDimInterneLegendeTotale(stDesc, stDepart, stCellule, bValeurs);
}

tagSIZE Graphe::__GetDimInterneLegende(stLEGENDE_DESC& stDesc, const tagRECT& rcDispo, bool bValeurs) {
    const CParamGraphe& p = m_clParamDessin;
    const int g = nPixel(m_pnMetriques[3] * p.dFacteurZoomX);
    const int nInterne = nPixel(m_pnMetriques[1] * p.dFacteurZoomX);
    tagSIZE stDepart{g, g};
    // This must come before either layout search, because it fills the item count and sizes they
    // work from.
    const tagSIZE stCellule = __GetDimInterneLegendeElements(stDesc);
    const int ePos = p.stDivers.ePosLegende;
    // The inner padding is counted twice, once for each side, on the axis that leads from the
    // legend to the plot: width for left and right, height otherwise. __GetRectLegendeAuto takes
    // it off the same axis when bReduit is set.
    if (ePos == GRF_POS_DROITE || ePos == GRF_POS_GAUCHE) {
        stDepart.cx = nSomme(stDepart.cx, 2 * static_cast<int64_t>(nInterne));
        return __GetDimInterneLegendeDispositionV(stDesc, stDepart, stCellule, rcDispo, bValeurs);
    }
    stDepart.cy = nSomme(stDepart.cy, 2 * static_cast<int64_t>(nInterne));
    return __GetDimInterneLegendeDispositionH(stDesc, stDepart, stCellule, rcDispo, bValeurs);
}

void Graphe::__GetRectLegendeAuto(stLEGENDE_DESC& stDesc, tagRECT* prcLibre, bool bReduit, bool bValeurs) {
    CParamGraphe& p = m_clParamDessin;
    const int ePos = p.stDivers.ePosLegende;
    // Without a legend nothing is measured: the free area, the margins and the stored rectangle
    // keep their values.
    if (ePos == GRF_POS_AUCUNE) {
        stDesc.rcLegende = rcDe(0, 0, 0, 0);
        return;
    }
    const tagSIZE st = __GetDimInterneLegende(stDesc, *prcLibre, bValeurs);
    tagRECT rc = *prcLibre;
    const bool bCote = ePos == GRF_POS_DROITE || ePos == GRF_POS_GAUCHE;
    // Centred along the side it sits on.
    if (bCote) {
        // In a free height of 400, a legend of 100 starts 150 below the top. One that is as tall
        // or taller keeps the whole free height, so it never overflows along this side.
        if (st.cy < nHauteur(*prcLibre)) {
            rc.top = nSomme(prcLibre->top, (static_cast<int64_t>(nHauteur(*prcLibre)) - st.cy) / 2);
            rc.bottom = nSomme(rc.top, st.cy);
        }
    } else if (st.cx < nLargeur(*prcLibre)) {
        rc.left = nSomme(prcLibre->left, (static_cast<int64_t>(nLargeur(*prcLibre)) - st.cx) / 2);
        rc.right = nSomme(rc.left, st.cx);
    }
    // Sets the edges across the side, takes the full band out of the free area and records it as a
    // margin in both parameter sets. This thickness is not limited to the free area, unlike the
    // length along the side.
    switch (ePos) {
        case GRF_POS_GAUCHE:
            rc.left = prcLibre->left;
            rc.right = nSomme(prcLibre->left, st.cx);
            prcLibre->left = rc.right;
            p.stDivers.anMarges[0] = m_clParamDemande.stDivers.anMarges[0] = st.cx;
            break;
        case GRF_POS_DROITE:
            rc.right = prcLibre->right;
            rc.left = nSomme(prcLibre->right, -static_cast<int64_t>(st.cx));
            prcLibre->right = rc.left;
            p.stDivers.anMarges[1] = m_clParamDemande.stDivers.anMarges[1] = st.cx;
            break;
        case GRF_POS_HAUT:
            rc.top = prcLibre->top;
            rc.bottom = nSomme(prcLibre->top, st.cy);
            prcLibre->top = rc.bottom;
            p.stDivers.anMarges[2] = m_clParamDemande.stDivers.anMarges[2] = st.cy;
            break;
        // Any other position value is laid out at the bottom, as __GetDimInterneLegende also
        // measures it.
        default:  // bottom
            rc.bottom = prcLibre->bottom;
            rc.top = nSomme(prcLibre->bottom, -static_cast<int64_t>(st.cy));
            prcLibre->bottom = rc.top;
            p.stDivers.anMarges[3] = m_clParamDemande.stDivers.anMarges[3] = st.cy;
            break;
    }
    // Only the legend is trimmed; the free area has already lost the whole band, so the padding
    // remains as empty space. With a band of 80 at the left edge 0 and a padding of 5, the legend
    // runs from 5 to 75 and the plot starts at 80.
    if (bReduit) {
        const int nInterne = nPixel(m_pnMetriques[1] * p.dFacteurZoomX);
        if (bCote) {
            rc.left = nSomme(rc.left, nInterne);
            rc.right = nSomme(rc.right, -static_cast<int64_t>(nInterne));
        } else {
            rc.top = nSomme(rc.top, nInterne);
            rc.bottom = nSomme(rc.bottom, -static_cast<int64_t>(nInterne));
        }
    }
    // Copied after the trimming, so the stored rectangle leaves out the padding while the margin
    // stored above includes it.
    const int32_t a[4] = {rc.top, rc.left, rc.bottom, rc.right};
    std::copy(a, a + 4, p.stDivers.anRectLegende);
    std::copy(a, a + 4, m_clParamDemande.stDivers.anRectLegende);
    stDesc.rcLegende = rc;
}

void Graphe::__GetRectLegendeManuel(stLEGENDE_DESC& stDesc, const tagRECT& rcLibre, bool bValeurs) {
    const CParamGraphe& p = m_clParamDessin;
    const int32_t* a = p.stDivers.anRectLegende;  // top, left, bottom, right
    tagRECT rc = rcDe(nPixel(a[1] * p.dFacteurZoomX), nPixel(a[0] * p.dFacteurZoomY), nPixel(a[3] * p.dFacteurZoomX),
                      nPixel(a[2] * p.dFacteurZoomY));
    // Without automatic sizing nothing here measures the items, and the counts and sizes in stDesc
    // stay as the caller passed them.
    if (p.stDivers.bLegendeAutoTaille) {
        // The room offered runs from the hand-placed corner to the last pixel of the reference
        // area, since anchoring has not happened yet.
        const tagRECT rcDispo = rcDe(rc.left, rc.top, nSomme(nGetLargeurRef(), -1), nSomme(nGetHauteurRef(), -1));
        tagSIZE st = __GetDimInterneLegende(stDesc, rcDispo, bValeurs);
        const int64_t nMoins =
            static_cast<int64_t>(nGetTailleCarreLegende()) + nPixel(m_pnMetriques[3] * p.dFacteurZoomX);
        const int ePos = p.stDivers.ePosLegende;
        if (ePos == GRF_POS_DROITE || ePos == GRF_POS_GAUCHE) {
            // Takes one square and one gap off the padded axis: 120 with a square of 10 and a gap
            // of 4 becomes 106. A size smaller than that amount is kept whole instead of going
            // negative.
            if (st.cx - nMoins >= 0) st.cx = nBorne(st.cx - nMoins);
        } else if (st.cy - nMoins >= 0) {
            st.cy = nBorne(st.cy - nMoins);
        }
        rc.right = nSomme(rc.left, st.cx);
        rc.bottom = nSomme(rc.top, st.cy);
        const int nInterne = nPixel(m_pnMetriques[1] * p.dFacteurZoomX);
        const int nLimite = nSomme(rcLibre.bottom, -static_cast<int64_t>(nInterne));
        // The bottom is cut only if the limit falls strictly inside the legend; a legend that
        // starts at or below the limit keeps its full height.
        if (nLimite > rc.top && nLimite < rc.bottom) rc.bottom = nLimite;
    }
    // Must come last, as the size is worked out in reference coordinates. The 1 makes the zone
    // come from the stored rectangle, because rc may have just been resized.
    __AppliqueAncrage(&rc, 1);
    stDesc.rcLegende = rc;
}

void Graphe::_GetRectLegende(stLEGENDE_DESC& stDesc, tagRECT* prcLibre, bool bReduit, bool bValeurs) {
    // Only the automatic path shrinks *prcLibre; the manual one merely reads it, so a hand-placed
    // legend may lie over the plot.
    if (m_clParamDessin.stDivers.bDispositionManuelle) __GetRectLegendeManuel(stDesc, *prcLibre, bValeurs);
    else __GetRectLegendeAuto(stDesc, prcLibre, bReduit, bValeurs);
    m_rcLegende = stDesc.rcLegende;
}

// ---- Zones and slider spaces ----

const tagRECT& Graphe::GetRectZone(int nZone) const {
    // An index out of range yields a shared empty rectangle. For a valid one the reference points
    // into the chart, so a later SetRectZone on that zone changes what the caller sees.
    static const tagRECT s_rcVide{};
    return nZone >= 0 && nZone < GRF_NB_ZONES ? m_arcZones[nZone] : s_rcVide;
}

void Graphe::SetRectZone(int nZone, const tagRECT& rc) {
    // An index out of range is ignored without any signal.
    if (nZone >= 0 && nZone < GRF_NB_ZONES) m_arcZones[nZone] = rc;
}

int Graphe::nGetEspaceRangeSliderHorizontal() const {
    // The horizontal slider's space is scaled by the vertical zoom, and the vertical slider's by
    // the horizontal one.
    return nPixel(m_clParamDessin.stDivers.nEspaceSliderH * m_clParamDessin.dFacteurZoomY);
}

int Graphe::nGetEspaceRangeSliderVertical() const {
    return nPixel(m_clParamDessin.stDivers.nEspaceSliderV * m_clParamDessin.dFacteurZoomX);
}

bool Graphe::__bTypeAvecZoomRangeSliders() {
    // A support of version 4 or more is consulted; its answer does not
    // change the result.
    if (ISupportDessinGraphe* piSupport = piGetSupportDessin())
        if (piSupport->vnGetVersion() >= 4) (void)piSupport->vbSupporteRangeSliders();
    return false;
}

// ---- Run-time warnings ----

void Graphe::LeveWarningExec(int nCode, int nOrigine) {
    // m_bWarningExec silences origin 0 only; other origins go straight to the VM, which can still
    // decline each code.
    if (nOrigine == 0 && !m_bWarningExec) return;
    if (!m_piVM || !m_piVM->bAvertissementExecVoulu(GRF_MODULE, nCode)) return;
    // The warning lives on the stack and is passed by address, so the pointer is valid only until
    // this method returns. A chart without a name reports an empty string.
    _CXErrorModule6 clAvertissement(static_cast<unsigned>(nCode), m_sNom.pszGet() ? m_sNom.pszGet() : L"");
    m_piVM->PosteAvertissement(&clAvertissement);
}

void Graphe::_CheckWarningExec() {
    const STGrapheInfoDivers& d = m_clParamDessin.stDivers;
    // The first two warn when their option is off, the third when it is on. The tests are
    // independent, so one call can raise all three.
    if (d.bTraitPlein == 0) LeveWarningExec(GRF_WRN_TRAIT, 0);
    if (d.bCarreLegendeClair == 0) LeveWarningExec(GRF_WRN_CARRE, 0);
    if (d.bDegrade) LeveWarningExec(GRF_WRN_DEGRADE, 0);
}
