/*
 * Paints a tab control and finds its buttons on screen. Painting lays down the pane frame, then
 * the inactive buttons, then the active one. Button rectangles are computed in a single walk,
 * nParcourtBouton, which painting, hit testing and rectangle lookup share, so they agree on where
 * a button lies. The layout is read again from the control into a local structure by each
 * operation that needs it, so nothing is cached between calls. Small adapter objects carry a
 * button's data to the two static routines for background and caption. These borrow the style's
 * shared objects, set colours or alignment for one drawing and put them back.
 */
#include "gui/controles/VueChampOnglet.h"

#include <algorithm>
#include <cwchar>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/StyleImage.h"
#include "base/gdi/Stylo.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/controles/VueChampBouton.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/ImageEtLibelle.h"
#include "gui/style/StyleOnglet.h"

namespace {

// Marks a pane without a colour of its own: drawing then keeps the style's colour. It is compared
// as a raw value, for backgrounds and captions alike.
constexpr uint32_t COULEUR_INDEFINIE_VOLET = 0xFBADC0DEu;
// Tested for caption colours only, where it also leaves the style's colour in place.
constexpr uint32_t COULEUR_AUTOMATIQUE = 0xFF000001u;
constexpr uint32_t ELLIPSE_FIN = 0x8000u;

// True when the buttons are stacked down the side of the control, so that a button's "width" runs
// along y.
bool bVertical(EPosBouton e) { return e == POSBTN_GAUCHE || e == POSBTN_DROITE; }

// Right and bottom edges are excluded, so two buttons that share an edge never both hold a point:
// with 2..82 and 82..162, x = 82 belongs to the second.
bool bContient(const tagRECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The control's size, its initial one while it is not live.
int nLargeurChamp(CChampOnglet& cl) { return cl.bVivant() ? cl.nGetLargeurInt() : cl.nGetLargeurInitialeAPI(); }
int nHauteurChamp(CChampOnglet& cl) { return cl.bVivant() ? cl.nGetHauteurInt() : cl.nGetHauteurInitialeAPI(); }

// Null when the control is null, the index gives no pane or the pane is not a tab pane. Callers
// rely on it: a non-null result also proves that the control is not null.
CVoletOnglet* pclVoletOnglet(CChampOnglet* pclOnglet, int i) {
    CVoletBase* p = pclOnglet ? pclOnglet->pclGetVoletBase(i) : nullptr;
    return p ? p->pclCastToVoletOnglet() : nullptr;
}

// What the background routine asks, answered from the view's control.
class CInfoBtnVue final : public IInfoDrawBtnVolet {
public:
    // Keeps references, including one to the caller's layout, so the object must not outlive the
    // call it is built for.
    CInfoBtnVue(CVueChampOnglet& clVue, CChampOnglet& clOnglet, const STDispositionOnglet& st, CVoletOnglet* pclVolet)
        : m_clVue(clVue), m_clOnglet(clOnglet), m_st(st), m_pclVolet(pclVolet) {}
    int vnHauteurChamp() override { return nHauteurChamp(m_clOnglet); }
    int vnLargeurChamp() override { return nLargeurChamp(m_clOnglet); }
    int vnPosXMin() override { return m_st.nDecalageVolet; }
    EPosBouton veGetPosBouton() override { return m_st.ePos; }
    bool vbDessinBoutonImage() override { return m_st.bDessinBoutonImage; }
    bool vbLookCE() override { return m_st.bLookCE; }
    CCouleur vclGetPropCouleurFond() override {
        return m_pclVolet ? m_pclVolet->clGetCouleurFond() : CCouleur(COULEUR_INDEFINIE_VOLET);
    }
    void vDessineBoutonImage(const CInfoDessin& clDessin, const CRectangle& rc, int bActif, int bSurvol) override {
        m_clVue._DessineBoutonImage(clDessin, rc, bActif, bSurvol);
    }

private:
    CVueChampOnglet& m_clVue;
    CChampOnglet& m_clOnglet;
    const STDispositionOnglet& m_st;
    CVoletOnglet* m_pclVolet;
};

// What the caption routine asks, answered from the view's control and one pane.
class CInfoTxtVue final : public IInfoDrawTxtVolet {
public:
    // A non-null prcSortie turns the caption routine from drawing to measuring, through
    // vpstGetRectTxtOut.
    CInfoTxtVue(CVueChampOnglet& clVue, CChampOnglet& clOnglet, CVoletOnglet& clVolet, int nIndice, tagRECT* prcSortie)
        : m_clVue(clVue), m_clOnglet(clOnglet), m_clVolet(clVolet), m_nIndice(nIndice), m_prcSortie(prcSortie) {}
    CCouleur vclGetPropCouleurTexte() override { return m_clVolet.clGetCouleurTexte(); }
    const wchar_t* vpszGetTexteBouton() override { return m_clVolet.pszGetLibelle(); }
    tagRECT* vpstGetRectTxtOut() override { return m_prcSortie; }
    // Either the whole control or this pane alone (state 4) can grey the caption.
    bool vbEstGrise() override { return m_clOnglet.bIsGrayed() || m_clVolet.nGetEtat() == 4; }
    CFenCommun* vpclGetFenetre() override { return &m_clOnglet; }
    bool vbBoutonSurvol() override { return m_clOnglet.nGetBoutonSurvole() == m_nIndice; }
    IImagePNT* vpiGetImageBoutonInt() override { return m_clVolet.piGetImageBouton(); }
    int vnGetLargeurDC() override { return nLargeurChamp(m_clOnglet); }
    void vDessinMarqueFocus(const CInfoDessin& clDessin, const tagRECT& rcBouton, const tagRECT& rcTexte) override {
        m_clVue._vDessinMarqueFocus(clDessin, rcBouton, rcTexte);
    }
    // Only a button whose width was cut forces the ellipsis. The answer is the same when pst is
    // null.
    bool vbForceEllipse(EllipseLibelle* pst) override {
        if (!m_clVolet.bLargeurTronquee()) return false;
        if (pst) pst->dwModeEllipse = ELLIPSE_FIN;
        return true;
    }
    // Answering false leaves the style's own ampersand handling in force.
    bool vbForceGereEtCommercial(int*) override { return false; }

private:
    CVueChampOnglet& m_clVue;
    CChampOnglet& m_clOnglet;
    CVoletOnglet& m_clVolet;
    int m_nIndice;
    tagRECT* m_prcSortie;
};

}  // namespace

CVueChampOnglet::CVueChampOnglet(CChampOnglet* pclOnglet) : CVueChamp_QT(pclOnglet) {}

// Null when the view has no control or its control is not a tab control, which is why the
// operations below test it before doing anything.
CChampOnglet* CVueChampOnglet::pclGetModeleOnglet() const {
    CChamp* p = _pclGetChamp();
    return p ? p->vpclCastToChampOnglet() : nullptr;
}

CStyleOnglet* CVueChampOnglet::pclGetStyleOnglet() const {
    CChampOnglet* p = pclGetModeleOnglet();
    return p ? p->pclGetStyleOnglet() : nullptr;
}

bool CVueChampOnglet::vbDoubleBuffer() {
    CChampOnglet* p = pclGetModeleOnglet();
    return p && p->_vbStyleChangeAuSurvol();
}

// ---------------------------------------------------------------------------
// Layout of the button row

void CVueChampOnglet::vLitDisposition(STDispositionOnglet* pst) {
    CChampOnglet* pclOnglet = pclGetModeleOnglet();
    if (!pclOnglet || !pst) return;
    STDispositionOnglet& st = *pst;
    const int ePos = pclOnglet->eGetPosBouton();
    // A position outside the four known values falls back to the top, so the later switches can
    // count on a valid one.
    st.ePos = ePos >= POSBTN_HAUT && ePos <= POSBTN_DROITE ? static_cast<EPosBouton>(ePos) : POSBTN_HAUT;
    st.nModeBouton = pclOnglet->eGetModeBoutonOgletEffectif();
    st.bDessinBoutonImage = pclOnglet->bDessinBoutonImage();
    st.bMode3Image = pclOnglet->vbDessinBtnEnMode3Image();
    st.bLookCE = pclOnglet->bLookCE();
    st.bEcartHauteurImage = pclOnglet->bEcartHauteurImage();
    st.nGrow = pclOnglet->vnGetGrowActiveOnglet();
    st.nHauteurBouton = pclOnglet->_nvGetDimentionBouton();
    // At least one line, so the right-hand layout, which counts lines back from the last, does not
    // start from a negative index.
    st.nNbLigne = std::max(1, pclOnglet->nGetNbLigneBouton());
    st.nDecalageVolet = pclOnglet->nConvertKVVersAPI(pclOnglet->nGetDecalageVolet());
    st.nPremierVisible = 0;
    st.nDernierVisible = pclOnglet->vnGetNbVoletEx(0);
    // Only this mode narrows the range of panes. The upper bound is taken as given here, and
    // nParcourtBouton limits it to the number of panes.
    if (st.nModeBouton == CChampOnglet::MODE_BOUTON_3) {
        st.nPremierVisible = std::max(0, pclOnglet->nGetPremierBoutonVisible());
        st.nDernierVisible = pclOnglet->nGetMaxBoutonVisible();
    }
    pclOnglet->vGetRectZoneBouton(&st.rZoneBouton, 0, 0, 0);
    pclOnglet->vGetRectCadreVolet(&st.rCadreVolet, 0);
}

// Enlarges the active button by G on all four sides: with G = 2, 82..162 across becomes 80..164.
// The button then overlaps its neighbours, hence the drawing order in DessinBoutons.
void CVueChampOnglet::_InflateRectBtnActif(const STDispositionOnglet& st, CRectangle* prc) const {
    if (!st.bLookCE) {
        prc->left -= st.nGrow, prc->top -= st.nGrow, prc->right += st.nGrow, prc->bottom += st.nGrow;
        return;
    }
    // The flat look: one pixel towards the panes only.
    switch (st.ePos) {
        case POSBTN_HAUT: ++prc->bottom; break;
        case POSBTN_BAS: --prc->top; break;
        case POSBTN_GAUCHE: ++prc->right; break;
        case POSBTN_DROITE: --prc->left; break;
    }
}

// Lays the buttons out one after the other and applies eAction to each. The parameters a and b
// change meaning: an offset of the zone for the drawing actions, while a is a pane index for the
// measuring and rectangle actions. The drawing actions visit the whole range and return -1.
int CVueChampOnglet::nParcourtBouton(const CInfoDessin& clDessin, int x, int y, EActionParcourt eAction, int a,
                                     int b, tagRECT* prc) {
    CChampOnglet* pclOnglet = pclGetModeleOnglet();
    if (!pclOnglet) return -1;
    STDispositionOnglet st;
    vLitDisposition(&st);
    CRectangle rZone(st.rZoneBouton);
    const bool bDessin = eAction == PARCOURT_DESSIN_ACTIF || eAction == PARCOURT_DESSIN_INACTIFS;
    // Only drawing moves the zone. The other actions answer in the control's own coordinates, and
    // there a may be an index that must not shift anything.
    if (bDessin) rZone.OffsetRect(a, b);
    const int G = st.nGrow, D = st.nHauteurBouton;
    const int nActif = pclOnglet->nGetNumVoletActif();
    // Starting at G leaves room for the active button to grow without leaving the zone: with G = 2
    // the first button starts at 2, and at 0 once enlarged.
    int nPos = G;
    int nPremier = 0, nDernier = pclOnglet->vnGetNbVoletEx(0);
    // The row is shifted by a quarter of the zone: right when the first pane is active, left
    // otherwise. For a zone 400 wide and G = 2, the walk starts at 102 or at -98.
    if (st.nModeBouton == 1) {
        const int q = rZone.Width() / 4;
        nPos = nActif == 0 ? G + q : G - q;
        nPremier = std::max(0, st.nPremierVisible);
        nDernier = std::min(nDernier, st.nDernierVisible);
    }
    int nLignePrec = 0;
    for (int i = nPremier; i < nDernier; ++i) {
        CVoletOnglet* pclVolet = pclVoletOnglet(pclOnglet, i);
        if (!pclVolet) continue;
        const int nLigne = pclVolet->nGetLigne();
        // A new line starts again at G. The test comes before hidden panes are skipped, so they
        // count for line changes too, and it spares the first pane walked, which keeps the shifted
        // start computed above.
        if (i > nPremier && nLigne != nLignePrec) nPos = G;
        nLignePrec = nLigne;
        // These panes take no room: leaving before nPos advances makes the next button close the
        // gap. They can't be hit, measured or found either.
        if (!pclVolet->bGetVisible() || pclVolet->nGetEtat() == 2 || pclVolet->vbEstDetache()) continue;
        const int nLargeur = pclVolet->nGetLargeurBouton();
        CRectangle rc;
        switch (st.ePos) {
            case POSBTN_GAUCHE:
            case POSBTN_DROITE:
                rc.left = st.ePos == POSBTN_GAUCHE ? rZone.left + nLigne * D + G
                                                   : rZone.left + (st.nNbLigne - 1 - nLigne) * D;
                rc.top = rZone.top + nPos;
                rc.right = rc.left + D;
                rc.bottom = rc.top + nLargeur;
                break;
            default:
                rc.left = rZone.left + nPos;
                rc.top = rZone.top + nLigne * D + (st.ePos == POSBTN_HAUT ? G : 0);
                rc.right = rc.left + nLargeur;
                rc.bottom = rc.top + D;
                break;
        }
        const bool bActif = i == nActif;
        // Enlarged only after placement, so the active button doesn't push the following ones. Hit
        // testing and rectangle lookup see the enlarged rectangle too.
        if (bActif) _InflateRectBtnActif(st, &rc);
        switch (eAction) {
            case PARCOURT_DESSIN_ACTIF:
                if (bActif) vDessineUnBouton(clDessin, rc, i, nullptr, OPTBTN_COMPLET);
                break;
            case PARCOURT_DESSIN_INACTIFS:
                if (!bActif) vDessineUnBouton(clDessin, rc, i, nullptr, OPTBTN_COMPLET);
                break;
            case PARCOURT_TROUVE_POINT:
                // The first match in index order wins, which settles the overlap between the
                // active button and a neighbour.
                if (bContient(rc, x, y)) return i;
                break;
            case PARCOURT_MESURE_TEXTE:
                if (i == a) {
                    // prc must not be null here, because vDessineUnBouton draws the button when it
                    // has no rectangle to fill.
                    vDessineUnBouton(clDessin, rc, i, prc, OPTBTN_COMPLET);
                    return i;
                }
                break;
            case PARCOURT_RECT_BOUTON:
                if (i == a) {
                    if (prc) *prc = rc;
                    return i;
                }
                break;
        }
        // Advances by the plain width, not the enlarged one.
        nPos += nLargeur;
    }
    return -1;
}

int CVueChampOnglet::nGetBoutonSousPoint(int x, int y) {
    // A context without a device is enough, since this action draws nothing.
    CInfoDessin clDessin(static_cast<void*>(nullptr));
    return nParcourtBouton(clDessin, x, y, PARCOURT_TROUVE_POINT, 0, 0, nullptr);
}

bool CVueChampOnglet::bGetRectBouton(int nIndice, tagRECT* prc) {
    CInfoDessin clDessin(static_cast<void*>(nullptr));
    // The second test matters for -1: the walk also returns -1 for "not found", and the comparison
    // alone would report success. When false is returned, prc is left untouched.
    return nParcourtBouton(clDessin, 0, 0, PARCOURT_RECT_BOUTON, nIndice, 0, prc) == nIndice && nIndice >= 0;
}

// Compares for exact contact with the control's edges, and both bits can be set: in a control 300
// wide, 0..300 is first and last, while 2..82 is neither.
EPosSurLigne CVueChampOnglet::eGetPosBtnSurLigne(const CRectangle& rc, tagSIZE stChamp, EPosBouton ePos) {
    EPosSurLigne e = 0;
    if (bVertical(ePos)) {
        if (rc.top == 0) e |= POSLIGNE_DEBUT;
        if (rc.bottom == stChamp.cy) e |= POSLIGNE_FIN;
    } else {
        if (rc.left == 0) e |= POSLIGNE_DEBUT;
        if (rc.right == stChamp.cx) e |= POSLIGNE_FIN;
    }
    return e;
}

// ---------------------------------------------------------------------------
// Drawing

void CVueChampOnglet::vDessinClientAt(const CInfoDessin& clDessin) {
    if (!pclGetModeleOnglet()) return;
    // The frame must come first, because the active button reaches over its edge.
    vDessinCadrevolets(clDessin);
    DessinBoutons(clDessin, 0, 0);
}

void CVueChampOnglet::DessinBoutons(const CInfoDessin& clDessin, int x, int y) {
    if (!pclGetModeleOnglet()) return;
    STDispositionOnglet st;
    vLitDisposition(&st);
    if (st.nModeBouton == 2) return;
    // This widened zone serves only the visibility test below, so that a repaint touching just the
    // overhang of the active button isn't skipped. The walk computes its own zone from x and y.
    CRectangle rZone(st.rZoneBouton);
    rZone.OffsetRect(x, y);
    // The active button stands out towards the panes.
    const int nGrow = st.nGrow ? st.nGrow : 2;
    switch (st.ePos) {
        case POSBTN_HAUT: rZone.bottom += nGrow; break;
        case POSBTN_BAS: rZone.top -= nGrow; break;
        case POSBTN_GAUCHE: rZone.right += nGrow; break;
        case POSBTN_DROITE: rZone.left -= nGrow; break;
    }
    if (!clDessin.bRectVisible(&rZone)) return;
    // The inactive buttons first, so that the active one lies over them.
    nParcourtBouton(clDessin, 0, 0, PARCOURT_DESSIN_INACTIFS, x, y, nullptr);
    nParcourtBouton(clDessin, 0, 0, PARCOURT_DESSIN_ACTIF, x, y, nullptr);
}

void CVueChampOnglet::vDessinCadrevolets(const CInfoDessin& clDessin) {
    if (!pclGetModeleOnglet()) return;
    STDispositionOnglet st;
    vLitDisposition(&st);
    DessinCadrevoletsRect(clDessin, st.rCadreVolet);
}

// Paints the frame in the active pane's colour when it has one. The frame belongs to the style, so
// its former colour is put back, whereas the rectangle stays and has to be set before each
// drawing.
void CVueChampOnglet::DessinCadrevoletsRect(const CInfoDessin& clDessin, const tagRECT& rc) {
    CChampOnglet* pclOnglet = pclGetModeleOnglet();
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclOnglet || !pclStyle) return;
    CCadre& clCadre = pclStyle->clGetCadreBas();
    clCadre.SetRect(rc);
    CVoletOnglet* pclActif = pclVoletOnglet(pclOnglet, pclOnglet->nGetNumVoletActif());
    const CCouleur clFondAvant = clCadre.clGetCouleurFond();
    const bool bFond = pclActif && pclActif->clGetCouleurFond().nGetValeur() != COULEUR_INDEFINIE_VOLET;
    if (bFond) clCadre.SetCouleurFond(pclActif->clGetCouleurFond());
    clCadre.Draw(clDessin);
    if (bFond) clCadre.SetCouleurFond(clFondAvant);
}

// Draws a button or, when prcSortie is given, only measures its caption: the background is then
// skipped and sDessineTexteUnBouton fills the rectangle.
void CVueChampOnglet::vDessineUnBouton(const CInfoDessin& clDessin, const CRectangle& rcBouton, int nIndice,
                                       tagRECT* prcSortie, EOptDessinBtn eOption) {
    CChampOnglet* pclOnglet = pclGetModeleOnglet();
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    CVoletOnglet* pclVolet = pclVoletOnglet(pclOnglet, nIndice);
    if (!pclVolet || !pclStyle) return;
    // Visibility doesn't matter when measuring: the rectangle is wanted even for a button outside
    // the area being repainted.
    if (!prcSortie && !clDessin.bRectVisible(&rcBouton)) return;
    STDispositionOnglet st;
    vLitDisposition(&st);
    CRectangle rc(rcBouton);
    // A stacked button that runs past the bottom is cut there: 180..260 in a control 240 high
    // becomes 180..240. Its bottom then equals the control's height, so eGetPosBtnSurLigne sees it
    // as the last of its line.
    if (bVertical(st.ePos)) rc.bottom = std::min<int>(rc.bottom, nHauteurChamp(*pclOnglet));
    const int bActif = nIndice == pclOnglet->nGetNumVoletActif() ? 1 : 0;
    if (!prcSortie) {
        _vDessineFondUnBouton(clDessin, rc, pclVolet, bActif);
        if (eOption == OPTBTN_FOND_SEUL) return;
    }
    tagRECT rcTexte;
    _vGetRectzoneTexteBouton(rc, nIndice, st.ePos, &rcTexte);
    CInfoTxtVue clInfo(*this, *pclOnglet, *pclVolet, nIndice, prcSortie);
    sDessineTexteUnBouton(clDessin, &clInfo, pclStyle, rc, rcTexte, bActif);
}

// Insets the button to get the caption zone. A button (0, 0, 80, 24) gives (4, 4, 78, 24) at the
// top, (4, 4, 80, 20) on the left and (4, 4, 76, 20) elsewhere.
void CVueChampOnglet::_vGetRectzoneTexteBouton(const tagRECT& rcBouton, int nIndice, EPosBouton ePos, tagRECT* prc) {
    if (!prc) return;
    tagRECT r = rcBouton;
    r.left += 4;
    r.top += 4;
    switch (ePos) {
        case POSBTN_GAUCHE: r.bottom -= 4; break;
        case POSBTN_HAUT: r.right -= 2; break;
        default: r.right -= 4, r.bottom -= 4; break;
    }
    CChampOnglet* pclOnglet = pclGetModeleOnglet();
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    // For a centred caption the active button's zone moves up and left by half of G, without
    // changing size: with G = 2, (4, 4, 78, 24) becomes (3, 3, 77, 23). The alignment tested is
    // that of the inactive caption, even though the button is active.
    if (pclOnglet && pclStyle && nIndice == pclOnglet->nGetNumVoletActif() &&
        pclStyle->clGetLibelleInactif().eGetHAlign() == HALIGN_CENTRE) {
        STDispositionOnglet st;
        vLitDisposition(&st);
        const int d = st.nGrow / 2;
        r.left -= d, r.right -= d, r.top -= d, r.bottom -= d;
    }
    *prc = r;
}

void CVueChampOnglet::_vDessineFondUnBouton(const CInfoDessin& clDessin, const CRectangle& rc,
                                            CVoletOnglet* pclVolet, int bActif) {
    CChampOnglet* pclOnglet = pclGetModeleOnglet();
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclOnglet || !pclStyle) return;
    STDispositionOnglet st;
    vLitDisposition(&st);
    CInfoBtnVue clInfo(*this, *pclOnglet, st, pclVolet);
    sDessineFondUnBouton(clDessin, &clInfo, pclStyle, rc, bActif);
}

void CVueChampOnglet::sDessineFondUnBouton(const CInfoDessin& clDessin, IInfoDrawBtnVolet* piInfo,
                                           CStyleOnglet* pclStyle, const CRectangle& rc, int bActif) {
    if (!piInfo || !pclStyle) return;
    // A button image replaces the frame altogether, so the pane's background colour has no effect
    // in that case.
    if (piInfo->vbDessinBoutonImage()) {
        piInfo->vDessineBoutonImage(clDessin, rc, bActif, 0);
        return;
    }
    const EPosBouton ePos = piInfo->veGetPosBouton();
    EPosSurLigne ePlace =
        eGetPosBtnSurLigne(rc, tagSIZE{piInfo->vnLargeurChamp(), piInfo->vnHauteurChamp()}, ePos);
    // A button that starts at the pane offset is the first of its line only.
    const int nDebut = bVertical(ePos) ? rc.top : rc.left;
    if (nDebut == piInfo->vnPosXMin()) ePlace = POSLIGNE_DEBUT;

    // Orientation and rectangle are left in the shared frame afterwards, so both must be set
    // before each drawing.
    CCadreBtnOnglet& clCadre = pclStyle->clGetCadreBtnOnglet();
    clCadre.SetOrientation(ePos);
    clCadre.SetRect(rc);
    const CCouleur clVolet = piInfo->vclGetPropCouleurFond();
    const bool bCouleurVolet = clVolet.nGetValeur() != COULEUR_INDEFINIE_VOLET;
    const CCouleur clActifAvant = clCadre.clGetCouleurActif();
    const CCouleur clFondAvant = clCadre.clGetCouleurFond();
    // The frame keeps separate colours for the active and inactive looks, and the pane's colour
    // goes only to the one about to be drawn.
    if (bCouleurVolet) {
        if (bActif)
            clCadre.SetCouleurActif(clVolet);
        else
            clCadre.SetCouleurFond(clVolet);
    }
    clCadre.DrawCadreBtnOnglet(clDessin, bActif != 0, ePlace, piInfo->vbLookCE());
    // The style is shared by every button: the pane's colour never stays in it.
    if (bCouleurVolet) {
        clCadre.SetCouleurActif(clActifAvant);
        clCadre.SetCouleurFond(clFondAvant);
    }
}

void CVueChampOnglet::sDessineTexteUnBouton(const CInfoDessin& clDessin, IInfoDrawTxtVolet* piInfo,
                                            CStyleOnglet* pclStyle, const tagRECT& rcBouton,
                                            const tagRECT& rcTexte, int bActif) {
    if (!piInfo || !pclStyle) return;
    // Active and inactive buttons use two distinct caption objects, each shared by the buttons in
    // that state.
    CImageEtLibelle& S = bActif ? pclStyle->clGetLibelleActif() : pclStyle->clGetLibelleInactif();
    // Everything changed for this drawing is put back at the end.
    const CCouleur clCouleurAvant = S.clGetCouleur();
    const tagRECT rZoneAvant = S.rGetZone();
    const bool bMultiAvant = S.bGetMultiligne();
    const EHAlign eHAvant = S.eGetHAlign();
    const EVAlign eVAvant = S.eGetVAlign();
    const uint32_t dwEllipseAvant = S.dwGetModeEllipse();
    const bool bEtAvant = S.bGetGereEtCommercial();
    // Must run on every way out from here on, otherwise the next button would inherit this one's
    // settings. SetAlign takes the vertical alignment first.
    auto Restaure = [&] {
        S.SetCouleur(clCouleurAvant);
        S.SetZone(rZoneAvant);
        S.SetMultiligne(bMultiAvant);
        S.SetAlign(eVAvant, eHAvant);
        S.SetModeEllipse(dwEllipseAvant);
        S.SetGereEtCommercial(bEtAvant);
    };

    const uint32_t nTexte = piInfo->vclGetPropCouleurTexte().nGetValeur();
    if (nTexte != COULEUR_INDEFINIE_VOLET && nTexte != COULEUR_AUTOMATIQUE) S.SetCouleur(CCouleur(nTexte));

    // Measuring returns the zone given to the caption, not the extent of its text, and ends before
    // anything is drawn.
    if (tagRECT* prcSortie = piInfo->vpstGetRectTxtOut()) {
        S.SetZone(rcTexte);
        *prcSortie = rcTexte;
        Restaure();
        return;
    }
    const wchar_t* pszTexte = piInfo->vpszGetTexteBouton();
    // wcschr below needs a valid string, so a missing caption becomes an empty one and its icon
    // can still be drawn.
    if (!pszTexte) pszTexte = L"";
    // A line break turns multiline on for this drawing. Without one, the style's setting stands.
    if (std::wcschr(pszTexte, L'\n')) S.SetMultiligne(true);
    S.SetZone(rcTexte);
    EllipseLibelle stEllipse;
    // A cut caption is aligned left so that its beginning stays in view. The ellipsis bit is added
    // to the style's mode, whose other bits remain.
    if (piInfo->vbForceEllipse(&stEllipse)) {
        S.SetAlign(eVAvant, HALIGN_GAUCHE);
        S.SetModeEllipse(S.dwGetModeEllipse() | stEllipse.dwModeEllipse);
    }
    int nEt = 0;
    if (piInfo->vbForceGereEtCommercial(&nEt)) S.SetGereEtCommercial(nEt != 0);
    CInfoDessin clCopie(clDessin);
    S.DrawEx(clCopie, pszTexte, piInfo->vpiGetImageBoutonInt(), piInfo->vbEstGrise() ? 1 : 0,
             piInfo->vbBoutonSurvol() ? 1 : 0, bActif ? 1 : 0, piInfo->vpclGetFenetre());
    // Comes after the caption so that the mark lies over it.
    if (bActif) piInfo->vDessinMarqueFocus(clDessin, rcBouton, rcTexte);
    Restaure();
}

// Needs both the focus on the control and the style's setting.
void CVueChampOnglet::_vDessinMarqueFocus(const CInfoDessin& clDessin, const tagRECT& rcBouton,
                                          const tagRECT& rcTexte) {
    CChampOnglet* pclOnglet = pclGetModeleOnglet();
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclOnglet || !pclStyle || !pclOnglet->bIHaveFocus() || !pclStyle->dwGetReglage4()) return;
    STDispositionOnglet st;
    vLitDisposition(&st);
    tagRECT r;
    // With image buttons the mark surrounds the caption: (4, 4, 76, 20) gives (3, 3, 77, 21), with
    // one more pixel on the right for stacked buttons. Otherwise it lies inside the button: (0, 0,
    // 80, 24) gives (2, 2, 78, 22).
    if (st.bDessinBoutonImage) {
        r = rcTexte;
        r.left -= 1, r.top -= 1, r.right += 1, r.bottom += 1;
        if (bVertical(st.ePos)) r.right += 1;
    } else {
        r = rcBouton;
        r.left += 2, r.top += 2, r.right -= 2, r.bottom -= 2;
    }
    // The painter is called directly with plain coordinates, so the context's offset has to be
    // applied by hand first.
    clDessin.AppliqueOffset(&r);
    IPeintre* piPeintre = const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;
    const CStylo clStylo(static_cast<ETypeStylo>(2), 1, CCouleur::GrisFonce);
    piPeintre->DessineContourRectangle(&clStylo, CRectangle2D(r.left, r.top, r.right, r.bottom));
}

// The mouse hover plays no part in this choice; being virtual, the method lets a derived view use
// it.
int CVueChampOnglet::_vnGetIndexBoutonImage(int bActif, int /*bSurvol*/) { return bActif ? 1 : 2; }

void CVueChampOnglet::_DessineBoutonImage(const CInfoDessin& clDessin, const CRectangle& rc, int bActif,
                                          int bSurvol) {
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle) return;
    _DessineBoutonImageEx(clDessin, pclStyle->piGetImageBouton(), &pclStyle->clGetStyleImageBouton(), rc, bActif,
                          bSurvol);
}

// Chooses between three ways to draw the image: a scaled part under large fonts or zoom, a
// nine-part cut, or the plain image stretched to the button. The order of the tests matters, as
// each one relies on the cases already dealt with.
void CVueChampOnglet::_DessineBoutonImageEx(const CInfoDessin& clDessin, IImagePNT* piImage,
                                            CStyleImage* pclStyleImage, const CRectangle& rcBouton, int bActif,
                                            int bSurvol) {
    CChampOnglet* pclOnglet = pclGetModeleOnglet();
    if (!piImage || !pclStyleImage || !pclOnglet) return;
    STDispositionOnglet st;
    vLitDisposition(&st);
    // Set before the choice, since each way draws the current state. It isn't put back, so it must
    // be chosen again for each button.
    pclStyleImage->nSetCurrentImage(_vnGetIndexBoutonImage(bActif, bSurvol));
    const bool bGrandePolice = pclOnglet->bGrandePoliceOuZoom();
    const bool bSansNatif = piImage->piGetIImage() == nullptr;
    if (bGrandePolice && !st.bMode3Image) {
        _GP_DessineBoutonImage(clDessin, piImage, pclStyleImage, rcBouton, st.nGrow);
        return;
    }
    // Large fonts get here only in three-image mode, because the test above has already returned
    // for the others.
    if (st.bEcartHauteurImage || (st.bMode3Image && bSansNatif) || bGrandePolice) {
        // Cut in nine parts to the button's size.
        CRectangle rc(rcBouton);
        // Inactive buttons are widened by G on each side and so overlap one another: with G = 2,
        // 82..162 is drawn as 80..164.
        if (!bActif) {
            rc.left -= st.nGrow, rc.right += st.nGrow;
        }
        CVueChampBouton::sDessineBoutonImage9Etat(clDessin, piImage, pclStyleImage, rc, 96, nullptr, nullptr,
                                                  nullptr, false);
        return;
    }
    // Three-image mode with a native image draws no button image.
    if (st.bMode3Image) return;
    tagRECT r = rcBouton;
    clDessin.AppliqueOffset(&r);
    IPeintre* piPeintre = const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;
    piPeintre->DessineImage(piImage, pclStyleImage, CRectangle2D(r.left, r.top, r.right, r.bottom));
}

// Returns before touching the image style if there is no painter, so no change is left behind.
void CVueChampOnglet::_GP_DessineBoutonImage(const CInfoDessin& clDessin, IImagePNT* piImage,
                                             CStyleImage* pclStyleImage, const CRectangle& rcBouton, int nGrow) {
    CChampOnglet* pclOnglet = pclGetModeleOnglet();
    IPeintre* piPeintre = const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);
    if (!pclOnglet || !piPeintre) return;
    // The current state's cell, less the part the active button stands out by.
    const int nX = std::max(pclStyleImage->nGetNbEtatX(), 1), nY = std::max(pclStyleImage->nGetNbEtatY(), 1);
    // An image of 80 by 72 with 1 by 3 states has cells of 80 by 24. For state (0, 1) and a trim
    // of 4, the source is (0, 24) to (76, 44).
    const int w = piImage->nGetLargeurImage() / nX, h = piImage->nGetHauteurImage() / nY;
    const int l = pclStyleImage->nGetCurrentImageX() * w, t = pclStyleImage->nGetCurrentImageY() * h;
    // G is in screen pixels while the image is measured in its own units, hence the conversion. A
    // trim larger than the cell gives an empty source rather than a negative one.
    const int nRetrait = pclOnglet->nConvertAPIVersKV(2 * nGrow);
    const CRectangle2D rSource(l, t, l + std::max(0, w - nRetrait), t + std::max(0, h - nRetrait));
    const eIMG_MODE eModeAvant = pclStyleImage->eGetMode();
    const int nEtatX = pclStyleImage->nGetNbEtatX(), nEtatY = pclStyleImage->nGetNbEtatY();
    // The source rectangle already picks the cell, so the image is declared as a single state for
    // this call.
    pclStyleImage->SetNbImageEtat(1, 1);
    pclStyleImage->SetMode(static_cast<eIMG_MODE>(0x200003));
    tagRECT r = rcBouton;
    clDessin.AppliqueOffset(&r);
    piPeintre->DessineImagePartie(piImage, pclStyleImage, rSource, CRectangle2D(r.left, r.top, r.right, r.bottom));
    // The counts put back are the original ones, not those raised to 1 for the division.
    pclStyleImage->SetNbImageEtat(nEtatX, nEtatY);
    pclStyleImage->SetMode(eModeAvant);
}

// The tab control's view factory (type 3).
CVueBase* OBJ_pclCreeVueChampOnglet(CChampOnglet* pclOnglet) { return new CVueChampOnglet(pclOnglet); }
