// The drawing services every chart kind shares: the title, the legend with
// its colour squares, the text primitive with its alignment and rotation,
// gradient rectangles, relief bands and point markers. Everything goes
// through the chart's painter; without one nothing is drawn.
#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "base/abi/IGraphe.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/draw/OutilsDessin.h"
#include "charts/model/Graphe.h"
#include "charts/model/OutilsGraphe.h"

using namespace kvgrfdessin;

namespace {

// A colour of the parameters that means "none" (element colour -1).
constexpr unsigned int kCOULEUR_AUCUNE = 0xFFFFFFFFu;

// Looks for the CR LF pair; a lone line feed does not make a text multi-line.
bool bContientRetourLigne(const wchar_t* psz) { return psz && std::wcsstr(psz, L"\r\n") != nullptr; }

void Union(tagRECT& rcTotal, const tagRECT& rc) {
    // An empty total is replaced, not merged: after the reset to 0,0,0,0, a first text at
    // 50,60,90,75 must give that box and not one stretching from the origin.
    if (bVide(rcTotal)) {
        rcTotal = rc;
        return;
    }
    rcTotal.left = std::min(rcTotal.left, rc.left);
    rcTotal.top = std::min(rcTotal.top, rc.top);
    rcTotal.right = std::max(rcTotal.right, rc.right);
    rcTotal.bottom = std::max(rcTotal.bottom, rc.bottom);
}

}  // namespace

// ---- Text ----

void Graphe::GetTextSize(IPeintre* piPeintre, IPolice* piPolice, const wchar_t* pszTexte, tagSIZE* pstTaille) {
    // The size is set to zero before anything can fail, so a caller who ignores failures reads 0
    // by 0 and not stale values.
    if (!pstTaille) return;
    *pstTaille = tagSIZE{0, 0};
    if (!piPeintre || !pszTexte) return;
    CSize2D sz;
    // Texts with line breaks need the formatted measure. The box given is huge so that it does not
    // limit the text, and half of INT32_MAX leaves room for sums on its edges.
    if (bContientRetourLigne(pszTexte)) {
        CFormatTexte clFormat;
        clFormat.bMultiLigne = 1;
        if (piPeintre->MesureTexteFormate(piPolice, &clFormat, CRectangle2D(0, 0, INT32_MAX / 2, INT32_MAX / 2),
                                          pszTexte, &sz, 0) != PNT_OK)
            return;
    } else if (piPeintre->MesureTexte(piPolice, pszTexte, &sz) != PNT_OK) {
        return;
    }
    *pstTaille = tagSIZE{sz.cx, sz.cy};
}

int Graphe::DessineTexteGrapheEx(const STDessinTexteGraphe& st, ETypeDessinTexteGraphe eType, tagSIZE* pstTaille) {
    tagSIZE sz{0, 0};
    // Measured in both modes, since placing the text needs its size. Without a painter the size is
    // 0 by 0.
    GetTextSize(m_piPeintre, st.piPolice, st.pszTexte, &sz);
    const bool bHorizontal = st.bHorizontal != 0;
    // A turned text: width and height exchange their roles.
    int nL = bHorizontal ? sz.cx : sz.cy;
    // A text of 80 by 12 turned by 90 degrees occupies 12 by 80, so nL is 12 and nH is 80.
    int nH = bHorizontal ? sz.cy : sz.cx;
    // Keeps a long turned title from taking over the chart: with 100 free, a length of 80 is cut
    // to 50. Horizontal texts are not limited.
    if (!bHorizontal && st.bDemiHauteur) nH = std::min(nH, nHauteur(m_rcLibre) / 2);
    if (pstTaille) *pstTaille = tagSIZE{nL, nH};
    // The measuring mode leaves here, after the size has been written, so it neither paints nor
    // enlarges m_rcTextes.
    if (eType != GRF_TEXTE_DESSINE || !m_piPeintre || !st.pszTexte) return nH;

    const tagRECT& c = st.rcCible;
    int x = c.left, y = c.top;
    // For a target 100 wide and a text 40 wide, centring moves it 30 to the right of the left
    // edge. A text wider than its target gives a negative offset and overflows equally on both
    // sides.
    switch (st.nAlignement & 3) {
        case GRF_ALIGN_CENTRE_H: x = nSomme(c.left, (static_cast<int64_t>(nLargeur(c)) - nL) / 2); break;
        case GRF_ALIGN_DROITE: x = nSomme(c.right, -static_cast<int64_t>(nL)); break;
        default: break;
    }
    // Same rule as above with bits 2 and 3; without them the text stays at the top of the target.
    switch (st.nAlignement & 12) {
        case GRF_ALIGN_CENTRE_V: y = nSomme(c.top, (static_cast<int64_t>(nHauteur(c)) - nH) / 2); break;
        case GRF_ALIGN_BAS: y = nSomme(c.bottom, -static_cast<int64_t>(nH)); break;
        default: break;
    }
    CFormatTexte clFormat;
    clFormat.clCouleur = st.clCouleur;
    // The same test as in GetTextSize, so the text is laid out the way it was measured.
    clFormat.bMultiLigne = bContientRetourLigne(st.pszTexte) ? 1 : 0;
    if (bHorizontal) {
        m_piPeintre->DessineTexte(st.piPolice, &clFormat, st.pszTexte, clRectTaille(x, y, nL, nH));
    } else {
        // The font turned by 90 degrees; the text rises from the box's
        // bottom-left corner.
        IPolice* piTournee = m_piPeintre->piCreeIPolice();
        if (piTournee) {
            tagLOGFONTW lf{};
            // The turned font starts from the given one and takes over its DPI scale too;
            // otherwise its size could differ from the one measured above.
            if (st.piPolice) {
                st.piPolice->GetLogFontIPolice(&lf);
                piTournee->SetEchelleDPIIPolice(st.piPolice->dGetEchelleDPIIPolice());
            }
            // Angles in a LOGFONT are in tenths of a degree, so 900 is 90 degrees,
            // counter-clockwise.
            lf.lfEscapement = lf.lfOrientation = 900;
            piTournee->SetLogFontIPolice(&lf);
            // The rectangle starts at the bottom of the box, y + nH, and has its sides exchanged
            // again: nH is the length along the text and nL its thickness.
            m_piPeintre->DessineTexte(piTournee, &clFormat, st.pszTexte,
                                      clRectTaille(x, static_cast<int64_t>(y) + nH, nH, nL));
            piTournee->Release();
        }
    }
    // The zone covers the box as seen on the chart, turned or not.
    Union(m_rcTextes, rcDe(x, y, nSomme(x, nL), nSomme(y, nH)));
    return nH;
}

int Graphe::DessineTexteGraphe(IPolice* piPolice, const CCouleur& clCouleur, const wchar_t* pszTexte, int x, int y,
                               int bDemiHauteur, int nAlignement, int bHorizontal, tagSIZE* pstTaille) {
    STDessinTexteGraphe st;
    st.piPolice = piPolice;
    st.clCouleur = clCouleur;
    st.pszTexte = pszTexte;
    // A rectangle reduced to the point x, y: the alignment bits then say on which side of that
    // point the text lies.
    st.rcCible = rcDe(x, y, x, y);
    st.bDemiHauteur = bDemiHauteur;
    st.nAlignement = nAlignement;
    st.bHorizontal = bHorizontal;
    return DessineTexteGrapheEx(st, GRF_TEXTE_DESSINE, pstTaille);
}

// ---- Title ----

void Graphe::DessineTitre() {
    // Works in two passes: the text is measured, GetRectTitre turns its height into the title's
    // rectangle, and the text is drawn there.
    const int ePos = m_clParamDessin.stDivers.ePosTitre;
    // The chart area before the title takes its band.
    m_arcZones[GRF_ZONE_GRAPHE] = m_rcLibre;
    if (ePos == GRF_POS_AUCUNE) return;
    const STGrapheInfoPolice& stPolice = m_clParamDessin.astPolices[GRF_POLICE_TITRE];
    IPolice* piPolice = piCreePoliceGraphe(&stPolice.stLogFont, 1);
    STDessinTexteGraphe st;
    st.piPolice = piPolice;
    st.clCouleur = stPolice.clCouleur;
    st.pszTexte = m_clParamDessin.pszGetTexte(GRF_TEXTE_TITRE);
    // The text is dereferenced below, so a missing title is treated as an empty one.
    if (!st.pszTexte) st.pszTexte = L"";
    tagSIZE sz{0, 0};
    const int nHauteurTexte = DessineTexteGrapheEx(st, GRF_TEXTE_MESURE, &sz);
    tagRECT rc;
    GetRectTitre(&rc, nHauteurTexte);
    st.rcCible = rc;
    // A title at the bottom is pushed against the lower edge of its rectangle; in the other
    // positions it hangs from the upper edge.
    st.nAlignement = ePos == GRF_POS_BAS ? GRF_ALIGN_CENTRE_H | GRF_ALIGN_BAS : GRF_ALIGN_CENTRE_H;
    // An empty title paints nothing, although its rectangle has been computed all the same.
    if (*st.pszTexte) DessineTexteGrapheEx(st, GRF_TEXTE_DESSINE, nullptr);
    if (piPolice) piPolice->Release();
}

// ---- Legend ----

int Graphe::_vnGetNbItemLegende() { return nNbSerie(-1); }

int Graphe::_vnGetItemLegendeSuivant(int nItem) {
    const int nNb = _vnGetNbItemLegende();
    // Items count from 1 and the step is at least 1, so the walk moves forward and ends with -1.
    // With three items and a step of 2, starting from 0 gives 1, 3, then -1; with no item, -1 at
    // once. The 64-bit sum keeps a large step from overflowing.
    int64_t nSuivant = nItem <= 0 ? 1 : static_cast<int64_t>(nItem) + std::max(1, vnGetPasSerie(nItem));
    return nSuivant > nNb ? -1 : static_cast<int>(nSuivant);
}

const wchar_t* Graphe::_vpzGetItemLegende(int nItem) {
    const wchar_t* psz = m_clData.pszGetLabelSerie(nItem);
    // Callers may read the result without a null test.
    return psz ? psz : L"";
}

void Graphe::_vTraceCarreLegende(int nItem, const tagRECT* prc) {
    TraceCarreLegendeCouleur(nItem, prc, _vcrGetCouleurSerie(nItem));
}

CTString Graphe::_sTexteItemLegende(int nItem) {
    CTString s;
    const wchar_t* psz = _vpzGetItemLegende(nItem);
    if (psz && *psz) {
        // A label of the series wins. An unnamed series gets a placeholder in edit mode alone; at
        // run time its text stays empty and _RenderLegende draws just its square.
        s.Set(psz);
    } else if (m_bModeEdition) {
        // Message 6103 of the module, with the item number.
        _CXErrorModule6 clMessage;
        clMessage.AddUserMessage(&gstMyModuleInfo6, static_cast<unsigned>(GRF_MESSAGE_ITEM_LEGENDE), nItem);
        const wchar_t* pszMessage = clMessage.pszGetUserMessage();
        if (pszMessage && *pszMessage) s.Set(pszMessage);
    }
    return s;
}

void Graphe::TraceCarreLegendeCouleur(int nItem, const tagRECT* prc, uint32_t crCouleur) {
    if (!m_piPeintre || !prc) return;
    const STGrapheInfoDivers& d = m_clParamDessin.stDivers;
    // A caller without a colour of its own passes the undefined one and gets that of the series.
    if (crCouleur == COULEUR_INDEFINIE) crCouleur = _vcrGetCouleurSerie(nItem);
    const CRectangle2D r = clRect(*prc);
    // The outline is either a lighter shade of the square's own colour or the general colour 4,
    // the one used for the legend's frame.
    const unsigned int crContour = d.bCarreLegendeClair ? crPlusClair(crCouleur) : d.aclCouleurs[4].nGetValeur();
    CStylo clStylo(STYLO_PLEIN, 1, CCouleur(crContour));
    if (d.bDegrade) {
        int nOpacite = nGetOpaciteSerie(nItem);
        // A value outside 0 to 255 means the series has no usable opacity; the default is taken
        // before the narrowing to 8 bits, which would wrap 300 to 44.
        if (nOpacite < 0 || nOpacite > 255) nOpacite = d.nOpaciteDefaut;
        const uint8_t nOp = static_cast<uint8_t>(nOpacite);
        const unsigned int crClair2 = crPlusClair(crPlusClair(crCouleur));
        // A starting value: each of the three branches below assigns a new brush.
        CBrosseDegrade clBrosse{CCouleur(crCouleur), CCouleur(crCouleur)};
        if (d.bDegradeCarreLegende) {
            clBrosse = CBrosseDegrade(CCouleur(crPlusClair(crCouleur)), CCouleur(crCouleur));
            // Along the category axis.
            clBrosse.dAngle = d.bHorizontalCategorie ? 0 : 90;
        } else if (d.eType == 24) {
            // Kind 24 runs from the full colour to the lighter one, the other kinds the opposite
            // way.
            clBrosse = CBrosseDegrade(CCouleur(crCouleur), CCouleur(crClair2));
        } else {
            clBrosse = CBrosseDegrade(CCouleur(crClair2), CCouleur(crCouleur));
        }
        // Must come after the branches, because each assignment replaces the whole brush and would
        // lose an opacity set earlier.
        clBrosse.nOpaciteDebut = clBrosse.nOpaciteFin = nOp;
        m_piPeintre->RemplitRectangleDegrade(&clBrosse, r);
        // The gradient fill takes no pen, so the outline is a second call made on top of it.
        m_piPeintre->DessineContourRectangle(&clStylo, r);
    } else {
        // A plain fill leaves the series' opacity aside; it matters only for gradients.
        CBrosse clBrosse{CCouleur(crCouleur)};
        m_piPeintre->RemplitRectangle(&clBrosse, &clStylo, r);
    }
}

void Graphe::_RenderLegende(tagRECT* prcLibre) {
    const bool bValeurs = _vbLegendevaleur();
    const CParamGraphe& p = m_clParamDessin;
    if (p.stDivers.ePosLegende == GRF_POS_AUCUNE || !prcLibre) return;
    stLEGENDE_DESC stDesc;
    // Fills stDesc with the frame, the columns and the text sizes that the walk below relies on.
    _GetRectLegende(stDesc, prcLibre, true, bValeurs);
    const tagRECT rcL = stDesc.rcLegende;
    // Recorded before the painter test, so the legend's zone is known even when nothing can be
    // painted.
    m_arcZones[GRF_ZONE_LEGENDE] = rcL;
    if (!m_piPeintre) return;

    // Background and frame.
    const unsigned int crFond = p.stDivers.aclCouleurs[5].nGetValeur();
    CBrosse clFond{CCouleur(crFond)};
    // Without a background colour the frame is still drawn, and what lies under the legend shows
    // through.
    if (crFond == kCOULEUR_AUCUNE) clFond.eType = CBrosse::BROSSE_AUCUNE;
    CStylo clCadre(STYLO_PLEIN, 1, p.stDivers.aclCouleurs[4]);
    if (p.stDivers.bLegendeArrondie) {
        clCadre.nRendu = 1;
        m_piPeintre->RemplitRectangleArrondi(&clFond, &clCadre, clRect(rcL), nPixel(10 * p.dFacteurZoomX));
    } else {
        m_piPeintre->RemplitRectangle(&clFond, &clCadre, clRect(rcL));
    }
    // The clip is set only at a zoom of exactly 1. The flag is kept so that the saved state is
    // restored in the same case.
    const bool bClip = p.dFacteurZoomX == 1;
    if (bClip) {
        m_piPeintre->SauveEtat();
        m_piPeintre->ClipRectangle(clRect(rcL), CLIP_INTERSECTE);
    }

    const STGrapheInfoPolice& stPolice = p.astPolices[GRF_POLICE_LEGENDE];
    IPolice* piPolice = piCreePoliceGraphe(&stPolice.stLogFont, 1);
    const int64_t g = nPixel(m_pnMetriques[3] * p.dFacteurZoomX);
    const int64_t s = nGetTailleCarreLegende();
    // Rows are g apart, or a quarter of that when the legend shows values.
    const int64_t v = bValeurs ? g / 4 : g;
    // At least 1, because the walk divides by it to find an item's row and column.
    const int nColonnes = std::max(1, stDesc.nNbColonnes);
    // A legend at the side grows downwards and is checked against its bottom edge; one above or
    // below the chart is checked against its right edge.
    const bool bCote = p.stDivers.ePosLegende == GRF_POS_DROITE || p.stDivers.ePosLegende == GRF_POS_GAUCHE;
    const int L = rcL.left, T = rcL.top;
    int nTexteDroitePrec = 0, nCarreDroitePrec = 0;
    int i = 0;
    // nItem is the series number and i the rank among drawn items. They differ when the step
    // between series is above 1, and tabTailles is indexed by i.
    for (int nItem = _vnGetItemLegendeSuivant(0); nItem != -1 && i < stDesc.nNbItems;
         nItem = _vnGetItemLegendeSuivant(nItem), ++i) {
        const int w = stDesc.tabTailles[static_cast<size_t>(i)].cx;
        int64_t nCarreG, nTexteG, nTexteD;
        if (stDesc.nLargeurColonne != -1) {
            // Column layout. With L = 0, g = 8, s = 10 and columns 50 wide, one column takes 50 +
            // 16 + 10 = 76, so the second item's square starts at 84 and its text runs from 102 to
            // 152.
            nCarreG = static_cast<int64_t>(L) + g +
                      static_cast<int64_t>(i % nColonnes) * (static_cast<int64_t>(stDesc.nLargeurColonne) + 2 * g + s);
            nTexteG = nCarreG + s + g;
            nTexteD = nTexteG + stDesc.nLargeurColonne;
        } else if (bValeurs) {
            // The item's text first, then its square.
            if (i == 0) {
                // With L = 0, g = 8 and w = 30, the text runs from 8 to 38 and the square starts
                // at 46.
                nTexteG = static_cast<int64_t>(L) + g;
                nTexteD = nTexteG + w;
                nCarreG = static_cast<int64_t>(L) + 2 * g + w;
            } else {
                // The second item begins where the first one's square ends, since that square
                // comes after its text; later items begin where the previous text ends.
                nCarreG = i == 1 ? nCarreDroitePrec : nTexteDroitePrec;
                nTexteG = nCarreG + s + g;
                nTexteD = nTexteG + w;
            }
        } else {
            // Free widths on one row: with L = 0, g = 8, s = 10 and w = 30, the first text runs
            // from 26 to 56 and the next square starts at 64.
            nCarreG = i == 0 ? static_cast<int64_t>(L) + g : static_cast<int64_t>(nTexteDroitePrec) + g;
            nTexteG = nCarreG + s + g;
            nTexteD = nTexteG + w;
        }
        // The row is the integer quotient: with 3 columns, item rank 4 falls in row 1, column 1.
        const int64_t nHaut = static_cast<int64_t>(T) + g + (static_cast<int64_t>(v) + stDesc.nHauteurLigne) * (i / nColonnes);
        const int64_t nBas = nHaut + stDesc.nHauteurLigne;
        // The first item that does not fit ends the walk: no partial item.
        if (bCote ? nBas > static_cast<int64_t>(rcL.bottom) - 1 : nTexteD > static_cast<int64_t>(rcL.right) - 1) break;
        // The square sits in the middle of its row.
        const int64_t nCarreH = nHaut + (stDesc.nHauteurLigne - s) / 2;
        const tagRECT rcCarre = rcDe(nBorne(nCarreG), nBorne(nCarreH), nBorne(nCarreG + s), nBorne(nCarreH + s));
        _vTraceCarreLegende(nItem, &rcCarre);
        // Held in a local because st keeps a bare pointer to its characters until the text is
        // drawn.
        const CTString sTexte = _sTexteItemLegende(nItem);
        STDessinTexteGraphe st;
        st.piPolice = piPolice;
        st.clCouleur = stPolice.clCouleur;
        st.pszTexte = sTexte.pszGet() ? sTexte.pszGet() : L"";
        st.rcCible = rcDe(nBorne(nTexteG), nBorne(nHaut), nBorne(nTexteD), nBorne(nBas));
        st.nAlignement = GRF_ALIGN_GAUCHE | GRF_ALIGN_CENTRE_V;
        if (*st.pszTexte) DessineTexteGrapheEx(st, GRF_TEXTE_DESSINE, nullptr);
        // Remembered for the next item, whose place in the one-row layouts depends on where this
        // one ended.
        nTexteDroitePrec = nBorne(nTexteD);
        nCarreDroitePrec = nBorne(nCarreG + s);
    }
    if (piPolice) piPolice->Release();
    if (bClip) m_piPeintre->RestaureEtat();
}

// ---- Primitives ----

void Graphe::DegradeRect(int nGauche, int nDroite, int nHaut, int nBas, const CCouleur& clDe, const CCouleur& clA,
                         bool bVertical, uint8_t nOpacite) {
    // The strict comparisons refuse inverted rectangles and those with no width or height.
    if (!m_piPeintre || !(nGauche < nDroite) || !(nHaut < nBas)) return;
    CBrosseDegrade clBrosse(clDe, clA);
    clBrosse.dAngle = bVertical ? 90 : 0;
    clBrosse.nOpaciteDebut = clBrosse.nOpaciteFin = nOpacite;
    m_piPeintre->RemplitRectangleDegrade(&clBrosse, clRect(rcDe(nGauche, nHaut, nDroite, nBas)));
}

// Drawn as a four-corner polygon, each coordinate going through nCoordonnee first. bToutEnContour
// and RemplitToutEnContour convert the same way, so their answers match what is drawn here.
void Graphe::Rectangle(const CStylo& clStylo, const CBrosse& clBrosse, int nGauche, int nHaut, int nDroite, int nBas) {
    if (!m_piPeintre) return;
    const int32_t l = nCoordonnee(nGauche), t = nCoordonnee(nHaut), r = nCoordonnee(nDroite), b = nCoordonnee(nBas);
    const CPoint2D apt[4] = {CPoint2D(l, t), CPoint2D(r, t), CPoint2D(r, b), CPoint2D(l, b)};
    m_piPeintre->RemplitPolygone(&clBrosse, &clStylo, apt, 4);
}

// Tells whether a rectangle is so thin that its outline covers it whole. From 10 to 11 across and
// 20 high, both columns belong to the outline and no inside is left. A pen without an RGB colour
// answers false.
bool Graphe::bToutEnContour(int nGauche, int nHaut, int nDroite, int nBas, const CCouleur& clStylo) {
    if (!clStylo.bEstRVB()) return false;
    const int64_t l = nCoordonnee(nGauche), t = nCoordonnee(nHaut), r = nCoordonnee(nDroite), b = nCoordonnee(nBas);
    // A single point: the outline of a polygon of no extent paints nothing.
    if (l == r && t == b) return false;
    return r - l <= 1 || b - t <= 1;
}

void Graphe::RemplitToutEnContour(int nGauche, int nHaut, int nDroite, int nBas, const CCouleur& clStylo) {
    if (!m_piPeintre) return;
    const int64_t l = nCoordonnee(nGauche), t = nCoordonnee(nHaut), r = nCoordonnee(nDroite), b = nCoordonnee(nBas);
    const CBrosse clBrosse(clStylo);
    // Both edges are part of the shape, hence the + 1: from 10 to 11 is 2 wide. The pen's colour
    // is used as the fill and no outline is asked for.
    m_piPeintre->RemplitRectangle(&clBrosse, nullptr, clRectTaille(l, t, r - l + 1, b - t + 1));
}

void Graphe::DessineLigneRelief(int x1, int y1, int x2, int y2, const CCouleur& clRemplissage,
                                const CCouleur& clStylo, uint8_t nOpacite) {
    if (!m_piPeintre) return;
    const int p = nGetProfondeur();
    const int64_t d = p;
    // The line and its copy shifted by the depth, right and up. For 10,50 to 30,40 and a depth of
    // 5 the far corners are 15,45 and 35,35. The order goes round the band, so its sides do not
    // cross.
    const CPoint2D apt[4] = {CPoint2D(nCoordonnee(x1), nCoordonnee(y1)), CPoint2D(nCoordonnee(x1 + d), nCoordonnee(y1 - d)),
                             CPoint2D(nCoordonnee(x2 + d), nCoordonnee(y2 - d)), CPoint2D(nCoordonnee(x2), nCoordonnee(y2))};
    CBrosse clBrosse(clRemplissage, nOpacite);
    CStylo clS(STYLO_PLEIN, 1, clStylo);
    m_piPeintre->RemplitPolygone(&clBrosse, &clS, apt, 4);
}

// Here r is the reach on each side of the point, not a full width, and each shape is built around
// pt with it. An unknown type draws nothing.
void Graphe::s_DessinePoint(IPeintre* piPeintre, int eType, const CBrosse& clBrosse, const CStylo& clStylo,
                            const CPoint2D& pt, int r) {
    if (!piPeintre) return;
    const int x = pt.x, y = pt.y;
    auto P = [](int64_t a, int64_t b) { return CPoint2D(nCoordonnee(a), nCoordonnee(b)); };
    switch (eType) {
        case 0:
        case 5:
            // The point itself counts in the width: r = 3 gives 7, three on each side of the
            // centre.
            piPeintre->RemplitEllipse(&clBrosse, &clStylo,
                                      clRectTaille(int64_t(x) - r, int64_t(y) - r, 2 * int64_t(r) + 1, 2 * int64_t(r) + 1));
            break;
        case 1: {
            const CPoint2D apt[4] = {P(int64_t(x) - r, y), P(x, int64_t(y) - r), P(int64_t(x) + r, y),
                                     P(x, int64_t(y) + r)};
            piPeintre->RemplitPolygone(&clBrosse, &clStylo, apt, 4);
            break;
        }
        case 2:
        case 7: {
            const CPoint2D apt[3] = {P(int64_t(x) - r, int64_t(y) + r), P(x, int64_t(y) - r),
                                     P(int64_t(x) + r, int64_t(y) + r)};
            piPeintre->RemplitPolygone(&clBrosse, &clStylo, apt, 3);
            break;
        }
        case 3:
        case 6: {
            const CPoint2D apt[4] = {P(int64_t(x) - r, int64_t(y) - r), P(int64_t(x) + r, int64_t(y) - r),
                                     P(int64_t(x) + r, int64_t(y) + r), P(int64_t(x) - r, int64_t(y) + r)};
            piPeintre->RemplitPolygone(&clBrosse, &clStylo, apt, 4);
            break;
        }
        case 4:
            // Two strokes made with the pen; the brush plays no part in this marker.
            piPeintre->DessineLigne(&clStylo, P(int64_t(x) - r, int64_t(y) - r), P(int64_t(x) + r, int64_t(y) + r));
            piPeintre->DessineLigne(&clStylo, P(int64_t(x) - r, int64_t(y) + r), P(int64_t(x) + r, int64_t(y) - r));
            break;
        default:
            break;
    }
}

void Graphe::DessinePoint(int nSerie, int nCategorie, const CStylo& clStylo, const CBrosse& clBrosse, int x, int y,
                          double dValeur, bool bAfficheValeur, int nRayon) {
    const int nTaillePt = nGetTaillePt(nSerie, nCategorie);
    // A positive nRayon decides. Otherwise the larger of point size and line thickness is taken,
    // so the value label below stays clear of a thick line.
    const int r = nRayon > 0 ? nRayon : std::max(nTaillePt, nGetEpaisseurTraitSerie(nSerie));
    if (r <= 0 || !m_piPeintre) return;
    if (nTaillePt > 0) {
        const int eType = eGetTypePoint(nSerie, nCategorie);
        if (eType != -1 && eType != -2) s_DessinePoint(m_piPeintre, eType, clBrosse, clStylo, CPoint2D(x, y), r);
    }
    if (bAfficheValeur && bGetComplement(nSerie, 0)) {
        CTString sTexte;
        ConstruitEtFormateValeurDirect(dValeur, &sTexte, GRF_TEXTE_MASQUE_VALEURS, -1);
        const STGrapheInfoPolice& stPolice = m_clParamDessin.astPolices[GRF_POLICE_VALEURS];
        IPolice* piPolice = piCreePoliceGraphe(&stPolice.stLogFont, 1);
        tagSIZE sz{0, 0};
        GetTextSize(m_piPeintre, piPolice, sTexte.pszGet(), &sz);
        int64_t nX = static_cast<int64_t>(x) + r + 1;
        // A label that would pass the right limit goes to the left of the point. With x = 190, r =
        // 4, a text 20 wide and the limit at 200, 195 + 20 is too far and the text starts at 166.
        if (nX + sz.cx > m_rcLibre.right) nX = static_cast<int64_t>(x) - r - sz.cx;
        DessineTexteGraphe(piPolice, stPolice.clCouleur, sTexte.pszGet() ? sTexte.pszGet() : L"", nBorne(nX),
                           nBorne(static_cast<int64_t>(y) + r + 1), 0, GRF_ALIGN_GAUCHE | GRF_ALIGN_HAUT, 1);
        // piCreePoliceGraphe returns a new font at each call, so it is released here once the
        // label is drawn.
        if (piPolice) piPolice->Release();
    }
}
