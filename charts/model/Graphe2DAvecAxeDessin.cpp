// The drawing of a 2D chart with axes: the layout of the plot rectangle
// (title, legend, axis titles, the room the graduation texts need), the
// frame, grids, axes and ticks, the data through the drawer inside the plot
// clipping, then the value texts and the graduation texts. Every drawing
// recomputes the whole layout.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "base/abi/IGraphe.h"
#include "base/abi/IPeintre.h"
#include "base/strings/Tstring.h"
#include "charts/draw/OutilsDessin.h"
#include "charts/drawing/DessinGrapheAvecAxe.h"
#include "charts/model/Graphe2DAvecAxe.h"

using namespace kvgrfdessin;

namespace {

// Texts of the parameters that hold the axis titles.
enum : int { TEXTE_TITRE_CATEGORIES = 1, TEXTE_TITRE_VALEURS = 2, TEXTE_TITRE_SECONDAIRE = 10 };
// Zones of the hit test: the horizontal title, the vertical titles.
enum : int { ZONE_TITRE_H = 1, ZONE_TITRE_V = 2 };
// The warning of a chart with relief.
constexpr int kWARNING_RELIEF = 60111;
constexpr int kTYPE_HEATMAP = 37;
constexpr int kTYPE_BARRES_OPPOSEES = 40;

// int(k x factor), kept within 32 bits.
int nEntier(double v) { return nPixel(std::trunc(v)); }

// Empty as soon as one side has no extent, reversed edges included. Draw repeats the test after
// the steps that take room from the plot.
bool bRectVide(const tagRECT& rc) { return !(rc.left < rc.right) || !(rc.top < rc.bottom); }

// A font of the parameters, counted for the caller (null without painter).
struct CPoliceGraphe {
    IPolice* pi = nullptr;
    CPoliceGraphe(Graphe& cl, int ePolice) {
        pi = cl.piCreePoliceGraphe(&cl.clGetParamDessin().astPolices[ePolice].stLogFont, 1);
    }
    ~CPoliceGraphe() {
        if (pi) pi->Release();
    }
    // A copy would hold the same pointer without a count of its own, and two destructors would
    // release one reference twice.
    CPoliceGraphe(const CPoliceGraphe&) = delete;
    CPoliceGraphe& operator=(const CPoliceGraphe&) = delete;
};

// The automatic graduation mask (text kind 9) for one step of the drawing.
struct CMasqueGraduation {
    Graphe::CGrapheMasqueAuto* p;
    explicit CMasqueGraduation(const Graphe& cl) : p(cl.pclNouveauMasqueAuto(GRF_TEXTE_MASQUE_ORDONNEES)) {}
    ~CMasqueGraduation() { Graphe::s_LibereMasqueAuto(p); }
    CMasqueGraduation(const CMasqueGraduation&) = delete;
    CMasqueGraduation& operator=(const CMasqueGraduation&) = delete;
    const CMasqueNumerique* pclMasque() const { return Graphe::s_pclGetMasque(p); }
};

// The length of a text in characters.
size_t nLongueur(const wchar_t* psz) { return psz ? std::wcslen(psz) : 0; }

// Upper limit for the loops over graduations, so that a step far too small for the range does not
// ask for millions of texts: a 400 x 300 plot gives 702. The sum is made in 64 bits, as width plus
// height may pass the int range.
int64_t nNbMax(const tagRECT& rc) { return static_cast<int64_t>(nLargeur(rc)) + nHauteur(rc) + 2; }

}  // namespace

// ---- Pipeline ----

void CGraphe2DAvecAxe::Draw() {
    // The plot rectangle shrinks in stages and the scales are computed between them. m_rcGraphe is
    // final after AjusteEncombrement, and the axis titles, frame, axes, data and texts are drawn
    // from that value. Moving one of these above that point would place it on a plot that still
    // changes.
    IPeintre* pi = piGetPeintre();
    // For a time axis AjouteSousNiveau adds the further levels again below, so those left by the
    // previous drawing are cleared first.
    m_clAxeX.ClearSousNiveau();
    m_clAxeY.ClearSousNiveau();
    m_clAxeYSecondaire.ClearSousNiveau();
    m_ptOrigine = CPoint2D();
    m_ptOrigineSecondaire = CPoint2D();
    // Samples of the previous drawing go (its screen points are stale).
    ViderCacheEchantillons();
    if (m_piDessin) m_piDessin->vPrepareDessin(this);
    if (nGetProfondeur() > 0) LeveWarningExec(kWARNING_RELIEF, 0);
    MiseAJourSens();

    tagRECT& rcLibre = rcGetLibre();
    GetGrapheRect(&rcLibre, 1);
    if (pi) pi->SauveEtat();
    // Matches the SauveEtat above. The early returns go through it, since leaving without it would
    // keep one saved state too many on the painter.
    const auto Fin = [&]() {
        if (pi) pi->RestaureEtat();
    };
    if (bRectVide(rcLibre)) return Fin();
    // With manual placement the title and the legend take no room from the plot; they are drawn at
    // the end, over the finished chart.
    const bool bManuel = clGetParamDessin().stDivers.bDispositionManuelle != 0;
    if (!bManuel) {
        DessineTitre();
        if (bRectVide(rcLibre)) return Fin();
        _RenderLegende(&rcLibre);
    }
    SetRectGrapheFinal(rcLibre);
    m_rcGraphe = rcLibre;
    if (__bTypeAvecZoomRangeSliders()) {
        m_rcGraphe.right = nSomme(m_rcGraphe.right, -(static_cast<int64_t>(nGetEspaceRangeSliderVertical()) + 4));
        m_rcGraphe.bottom = nSomme(m_rcGraphe.bottom, -(static_cast<int64_t>(nGetEspaceRangeSliderHorizontal()) + 4));
    }
    if (bRectVide(m_rcGraphe)) return Fin();
    // Copied before AjusteTitreAxe shrinks the plot: DessineTitreAxe later sets the titles against
    // these outer edges.
    const tagRECT rcTitres = m_rcGraphe;

    // Bounds come before the step, the step before the graduations, and these before the axis
    // scales. CalculeOrientationGraduation runs the last two again in the same order when it
    // enlarges a step.
    CalculeBornes();
    ChangeBorne();
    CalculePas();
    CalculeGraduationX();
    CalculeGraduationY();
    CalculeAxeX();
    CalculeAxeY();
    CalculePositionGraduation();
    if (m_piDessin) {
        const IDessinGrapheAvecAxe::STBornesEntier st = m_piDessin->vstCalculeBornesCategorie(this);
        m_nPremiereCategorieVisible = st.nPremier;
        m_nDerniereCategorieVisible = st.nDernier;
    }

    AjusteTitreAxe();
    if (bRectVide(m_rcGraphe)) return Fin();

    // A first origin for the trial drawing in AjusteEncombrement, whose texts are placed from
    // m_ptOrigine. That step moves the plot edges, so both calls are made again after it.
    CalculeOrigine();
    CalculeAutre();
    // Has to run before the fitting, because a turned text takes a different room than a
    // horizontal one, and a larger step changes which texts exist.
    CalculeOrientationGraduation();
    // The extra levels of a time axis (days under hours).
    if (bEchelleTemporelleActive()) m_clEchelleTemporelle.AjouteSousNiveau(*this);
    AjusteEncombrement();
    if (bRectVide(m_rcGraphe)) return Fin();

    CalculeOrigine();
    CalculeAutre();
    DessineTitreAxe(rcTitres);

    const STGrapheInfoAxes& stAxes = clGetParamDessin().stAxes;
    bool bGrilleX = stAxes.bQuadrillageVertical != 0, bGrilleY = stAxes.bQuadrillageHorizontal != 0;
    // For this type the two grid switches change roles: with bQuadrillageVertical alone set,
    // DessineQuadrillageY runs and DessineQuadrillageX does not.
    if (clGetParamDessin().stDivers.eType == kTYPE_BARRES_OPPOSEES) std::swap(bGrilleX, bGrilleY);
    if (bGrilleX || bGrilleY) {
        DessineCadre();
        if (bGrilleX) DessineQuadrillageX();
        if (bGrilleY) DessineQuadrillageY();
    }
    DessineAxe();
    DessineTraitX();
    DessineTraitY();

    if (bIsThereData()) {
        // A second saved state, so that the plot clipping ends with the data: the value and
        // graduation texts drawn next may lie outside the plot.
        if (pi) pi->SauveEtat();
        // A support that cannot clip a chart with relief (version 4 and
        // later answer it) draws its data unclipped; the heat map always does.
        bool bClip = clGetParamDessin().stDivers.eType != kTYPE_HEATMAP;
        ISupportDessinGraphe* piSupport = piGetSupportDessin();
        if (bClip && nGetProfondeur() > 0 && piSupport && piSupport->vnGetVersion() >= 4 &&
            !piSupport->vbSupporteClipping())
            bClip = false;
        if (bClip) ClipRect(&m_rcGraphe);
        DessineDonnees();
        if (pi) pi->RestaureEtat();
    }
    DessineValeur();
    DessineGraduationX();
    DessineGraduationY();

    const bool bAxesDessus = m_piDessin && m_piDessin->vbDessineAxeSurDonnees(this);
    if (bManuel) {
        // Title and legend are drawn with the painter's state from before the chart. This branch
        // then returns without calling Fin again, which would restore a state it did not save.
        Fin();
        DessineTitre();
        _RenderLegende(&rcLibre);
        if (bAxesDessus) {
            DessineAxe();
            DessineTraitX();
            DessineTraitY();
        }
        return;
    }
    if (bAxesDessus) {
        DessineAxe();
        DessineTraitX();
        DessineTraitY();
    }
    Fin();
}

// ---- Axis titles ----

namespace {

struct STTitres {
    const wchar_t* pszH = nullptr;
    const wchar_t* pszV = nullptr;
    const wchar_t* pszS = nullptr;
};

// AjusteTitreAxe and DessineTitreAxe both read the titles here, so the room reserved and the text
// drawn follow the same choice. With a vertical category axis the horizontal title is text 2 and
// the vertical one text 1. The secondary title needs a horizontal category axis. Empty texts
// become null, so the callers test the pointer alone.
STTitres stTitres(const CGraphe2DAvecAxe& cl) {
    const CParamGraphe& p = cl.clGetParamDessin();
    STTitres st;
    const bool bX = cl.bAxeXHorizontal();
    st.pszH = p.pszGetTexte(bX ? TEXTE_TITRE_CATEGORIES : TEXTE_TITRE_VALEURS);
    st.pszV = p.pszGetTexte(bX ? TEXTE_TITRE_VALEURS : TEXTE_TITRE_CATEGORIES);
    if (bX && cl.bAxeSecondaire()) st.pszS = p.pszGetTexte(TEXTE_TITRE_SECONDAIRE);
    const auto Vide = [](const wchar_t*& psz) {
        if (psz && !*psz) psz = nullptr;
    };
    Vide(st.pszH);
    Vide(st.pszV);
    Vide(st.pszS);
    return st;
}

}  // namespace

void CGraphe2DAvecAxe::AjusteTitreAxe() {
    const STTitres st = stTitres(*this);
    if (!st.pszH && !st.pszV && !st.pszS) return;
    CPoliceGraphe clPolice(*this, GRF_POLICE_AXES);
    const int nMarge = nEntier(pnGetMetriques()[4] * clGetParamDessin().dFacteurZoomX);
    // The height serves for vertical titles too: GetTextSize is given no orientation, and the
    // height of the unturned line is the thickness that the turned title takes from the plot's
    // width.
    const auto Bande = [&](const wchar_t* psz) {
        tagSIZE sz{0, 0};
        GetTextSize(piGetPeintre(), clPolice.pi, psz, &sz);
        return static_cast<int64_t>(sz.cy) + nMarge;
    };
    if (st.pszH) {
        if (m_bLabelsAuDessus)
            m_rcGraphe.top = nSomme(m_rcGraphe.top, Bande(st.pszH));
        else
            m_rcGraphe.bottom = nSomme(m_rcGraphe.bottom, -Bande(st.pszH));
    }
    if (st.pszV) {
        if (m_bLabelsADroite)
            m_rcGraphe.right = nSomme(m_rcGraphe.right, -Bande(st.pszV));
        else
            m_rcGraphe.left = nSomme(m_rcGraphe.left, Bande(st.pszV));
    }
    if (st.pszS) {
        if (m_bLabelsADroite)
            m_rcGraphe.left = nSomme(m_rcGraphe.left, Bande(st.pszS));
        else
            m_rcGraphe.right = nSomme(m_rcGraphe.right, -Bande(st.pszS));
    }
}

// rcSauve is the plot from before the titles took their room. Across its axis a title is set
// against that outer edge; along the axis it is centred on the final plot.
void CGraphe2DAvecAxe::DessineTitreAxe(const tagRECT& rcSauve) {
    const STTitres st = stTitres(*this);
    if (!st.pszH && !st.pszV && !st.pszS) return;
    CPoliceGraphe clPolice(*this, GRF_POLICE_AXES);
    const CCouleur clCouleur = clGetParamDessin().astPolices[GRF_POLICE_AXES].clCouleur;
    const tagRECT& P = m_rcGraphe;
    STDessinTexteGraphe stTexte;
    stTexte.piPolice = clPolice.pi;
    stTexte.clCouleur = clCouleur;
    if (st.pszH) {
        stTexte.pszTexte = st.pszH;
        stTexte.bHorizontal = 1;
        stTexte.rcCible = rcDe(P.left, rcSauve.top, P.right, rcSauve.bottom);
        stTexte.nAlignement =
            m_bLabelsAuDessus ? (GRF_ALIGN_CENTRE_H | GRF_ALIGN_HAUT) : (GRF_ALIGN_CENTRE_H | GRF_ALIGN_BAS);
        tagSIZE sz{0, 0};
        DessineTexteGrapheEx(stTexte, GRF_TEXTE_DESSINE, &sz);
        SetRectZone(ZONE_TITRE_H, m_bLabelsAuDessus
                                      ? rcDe(P.left, rcSauve.top, P.right, nSomme(rcSauve.top, sz.cy))
                                      : rcDe(P.left, nSomme(rcSauve.bottom, -int64_t(sz.cy)), P.right, rcSauve.bottom));
    }
    const auto Vertical = [&](const wchar_t* psz, bool bADroite) {
        stTexte.pszTexte = psz;
        stTexte.bHorizontal = 0;
        stTexte.rcCible = rcDe(rcSauve.left, P.top, rcSauve.right, P.bottom);
        stTexte.nAlignement =
            bADroite ? (GRF_ALIGN_DROITE | GRF_ALIGN_CENTRE_V) : (GRF_ALIGN_GAUCHE | GRF_ALIGN_CENTRE_V);
        tagSIZE sz{0, 0};
        DessineTexteGrapheEx(stTexte, GRF_TEXTE_DESSINE, &sz);
        // A turned text: its thickness is its measured width.
        const int64_t e = sz.cx;
        SetRectZone(ZONE_TITRE_V, bADroite ? rcDe(nSomme(rcSauve.right, -e), P.top, rcSauve.right, P.bottom)
                                           : rcDe(rcSauve.left, P.top, nSomme(rcSauve.left, e), P.bottom));
    };
    if (st.pszV) Vertical(st.pszV, m_bLabelsADroite != 0);
    if (st.pszS) Vertical(st.pszS, m_bLabelsADroite == 0);
}

// ---- Orientation of the graduation texts ----

void CGraphe2DAvecAxe::CalculeOrientationGraduation() {
    // Measures the texts of the axes, chooses between horizontal and turned ones, then enlarges an
    // optimised step when texts would overlap. Graduations and scale follow the new step, but
    // measures and orientations stay those of the old one.
    CPoliceGraphe clPolice(*this, GRF_POLICE_LIBELLES);
    const CMasqueGraduation clMasque(*this);
    const double hr = clGetParamDessin().dFacteurZoomX;
    const int nM = nEntier(4 * hr);
    const int64_t nMax = nNbMax(m_rcGraphe);
    // Widest and tallest graduation texts of an axis.
    struct STMesure {
        int nLarge = 0;
        int nHaut = 0;
    };
    const auto Mesure = [&](eGRAPHEAXE eAxe, bool bMarges) {
        STMesure st;
        const CAxe& clAxe = clGetAxe(eAxe);
        // The 64-bit counter can step past a last graduation equal to the largest int32_t, which
        // ends the loop; nMax bounds a huge range.
        for (int64_t i = clAxe.nPremiereGraduation, n = 0; i <= clAxe.nDerniereGraduation && n < nMax; ++i, ++n) {
            CTString s;
            if (eAxe == GRF_AXE_CATEGORIES)
                GetGradX(static_cast<int>(i), 0, &s, clMasque.pclMasque());
            else
                GetGradY(static_cast<int>(i), 0, &s, clMasque.pclMasque(), eAxe == GRF_AXE_VALEURS_SECONDAIRE);
            tagSIZE sz{0, 0};
            GetTextSize(piGetPeintre(), clPolice.pi, s.pszGet(), &sz);
            if (bMarges) {
                sz.cx = nSomme(sz.cx, nEntier(4 * hr));
                sz.cy = nSomme(sz.cy, nEntier(2 * hr));
            }
            st.nLarge = std::max(st.nLarge, static_cast<int>(sz.cx));
            st.nHaut = std::max(st.nHaut, static_cast<int>(sz.cy));
        }
        return st;
    };
    const STGrapheInfoAxes& stAxes = clGetParamDessin().stAxes;
    const bool bX = bAxeXHorizontal();
    const STMesure stX = Mesure(GRF_AXE_CATEGORIES, bGetPasOptimiseX() || bEchelleTemporelle());
    const STMesure stY = Mesure(GRF_AXE_VALEURS, bGetPasOptimiseY());
    const STMesure stS = bAxeSecondaire() ? Mesure(GRF_AXE_VALEURS_SECONDAIRE, bGetPasOptimiseY()) : STMesure();

    // Setting 1 forces horizontal texts, 2 forces turned ones, and another value leaves the
    // computed choice.
    const auto Force = [](int eOrientation, bool b) {
        return eOrientation == 1 ? true : eOrientation == 2 ? false : b;
    };
    // Pixels between two category graduations: 0.5 pixel per unit and a step of 100 give 50. On a
    // horizontal axis a widest text of 48 then stays horizontal, while one of 50 is turned, as the
    // test is strict.
    const double dPixX = std::fabs(m_clAxeX.dEchelle) * m_clAxeX.dPas;
    m_bGradXHorizontale = Force(stAxes.eOrientationLibellesX, !bX || dPixX > stX.nLarge);
    // A time axis decides its texts' orientation.
    if (bEchelleTemporelleActive())
        m_bGradXHorizontale = m_clEchelleTemporelle.bGraduationsHorizontales(*this, m_bGradXHorizontale);
    const auto Horizontale = [&](const CAxe& clAxe, const STMesure& st) {
        if (bX) return true;
        // On a logarithmic axis the scale alone is taken as the distance between graduations; the
        // step plays no part.
        if (bLogarithmique()) return st.nLarge < nEntier(std::fabs(clAxe.dEchelle));
        return std::fabs(clAxe.dEchelle) * clAxe.dPas > st.nLarge;
    };
    m_bGradYHorizontale = Force(stAxes.eOrientationLibellesY, Horizontale(m_clAxeY, stY));
    m_bGradY2Horizontale = Force(stAxes.eOrientationLibellesY, Horizontale(m_clAxeYSecondaire, stS));

    // Texts across the axis that overlap: a larger step.
    const auto Agrandit = [&](CAxe& clAxe, int nHaut, int bEntiers) {
        const double dPix = std::fabs(clAxe.dEchelle) * clAxe.dPas;
        // With 12 pixels between graduations and nM at 4, a height of 16 passes and 17 asks for a
        // larger step. Written as a negation so that a NaN distance leaves the axis as it is.
        if (!(nHaut > nM + dPix)) return false;
        double f = s_dCalcPas2(dPix, nHaut, bEntiers, 1, nullptr);
        if (f == 0) f = 1;
        // A step past the largest double is no step: the old one stays.
        if (!std::isfinite(clAxe.dPas * f)) return false;
        clAxe.dPas *= f;
        return true;
    };
    // True when the texts run across the category axis, horizontal beside a vertical axis or
    // turned along a horizontal one. Their height is then the room they take along the axis.
    if (bGetPasOptimiseX() && (m_bGradXHorizontale != 0) != bX && Agrandit(m_clAxeX, stX.nHaut, 1)) {
        CalculeGraduationX();
        CalculeAxeX();
    }
    if (bGetPasOptimiseY()) {
        bool bChange = false;
        if (bAxeSecondaire()) bChange = Agrandit(m_clAxeYSecondaire, stS.nHaut, 0);
        // Agrandit stands left of the || so that it runs even when the secondary step has already
        // changed; the other order would skip the primary axis.
        bChange = Agrandit(m_clAxeY, stY.nHaut, 0) || bChange;
        if (bChange) {
            CalculeGraduationY();
            CalculeAxeY();
        }
    }
}

// ---- Fitting the labels ----

void CGraphe2DAvecAxe::AjusteEncombrement() {
    // Finds the room of the labels by a trial drawing: the text rectangle starts as the plot with
    // its relief, and what the texts add on a side is taken from that side. Without a painter
    // nothing can be measured and the plot stays as it is.
    IPeintre* pi = piGetPeintre();
    if (!pi) return;
    pi->SauveEtat();
    // Clips to a single pixel in the corner, so the trial leaves next to nothing visible while the
    // texts follow the normal drawing path.
    pi->ClipRectangle(clRectTaille(0, 0, 1, 1), CLIP_REMPLACE);
    const int64_t d = nGetProfondeur();
    const tagRECT rcDepart =
        rcDe(m_rcGraphe.left, nSomme(m_rcGraphe.top, -d), nSomme(m_rcGraphe.right, d), m_rcGraphe.bottom);
    SetRectTextes(rcDepart);
    // The trial also fixes the thickness of axis levels that have none yet, since
    // DessineGraduation sets it in drawing mode.
    DessineGraduationX();
    DessineGraduationY();
    DessineValeur();
    pi->RestaureEtat();
    const tagRECT& rcT = GetRectTextes();
    tagRECT rc = m_rcGraphe;
    // A text starting at 38 against a start of 50 moves the left edge in by 12. The maximum with 0
    // keeps a side in place when its texts lie inside.
    rc.left = nSomme(rc.left, std::max<int64_t>(0, static_cast<int64_t>(rcDepart.left) - rcT.left));
    rc.top = nSomme(rc.top, std::max<int64_t>(0, static_cast<int64_t>(rcDepart.top) - rcT.top));
    rc.right = nSomme(rc.right, -std::max<int64_t>(0, static_cast<int64_t>(rcT.right) - rcDepart.right));
    rc.bottom = nSomme(rc.bottom, -std::max<int64_t>(0, static_cast<int64_t>(rcT.bottom) - rcDepart.bottom));
    // Texts placed absurdly far (a logarithmic axis over values of both
    // signs, bounds of 1e300) would leave no plot at all and the chart
    // without even its frame: a direction the texts cannot fit in keeps its
    // unfitted sides.
    if (rc.left < rc.right) {
        m_rcGraphe.left = rc.left;
        m_rcGraphe.right = rc.right;
    }
    if (rc.top < rc.bottom) {
        m_rcGraphe.top = rc.top;
        m_rcGraphe.bottom = rc.bottom;
    }
}

// ---- Graduation texts ----

void CGraphe2DAvecAxe::DessineGraduation(CAxe& clAxe, const STDescDessinGraduation& st, ETypeDessinTexteGraphe eMode,
                                         tagSIZE* pstTaille) {
    // Set before the early return, so a caller that measures an empty text reads a size of 0.
    if (pstTaille) *pstTaille = tagSIZE{0, 0};
    if (!st.pszTexte || !*st.pszTexte) return;
    const double hr = clGetParamDessin().dFacteurZoomX;
    const int m = nEntier(4 * hr);
    // A level's thickness is set once, while it is still -1, from a sample rather than from its
    // real texts: a height of 12 at zoom 1 gives 12 + 2 x 4 = 20. A pure measure does not set it.
    if (eMode == GRF_TEXTE_DESSINE && clAxe.nGetTailleNiveauAxe(st.nNiveau) == -1) {
        // The level's size from a sample text.
        tagSIZE sz{0, 0};
        GetTextSize(piGetPeintre(), st.piPolice, L"XXX", &sz);
        const bool bHauteur = st.bAxeHorizontal && st.bHorizontal;
        clAxe.SetTailleNiveauAxePixel(st.nNiveau, nSomme(bHauteur ? sz.cy : sz.cx, 2 * int64_t(m)));
    }
    const int64_t l = clAxe.nGetPositionNiveauPixel(st.nNiveau);
    const int64_t d = nGetProfondeur();
    const int eMode2 = eGetAxeSecondaire();
    bool bDessus = m_bLabelsAuDessus != 0, bDroite = m_bLabelsADroite != 0;
    const CPoint2D& o = st.bSecondaire ? m_ptOrigineSecondaire : m_ptOrigine;
    // In mode 1 the secondary axis has its labels on the side opposite to the primary ones.
    if (st.bSecondaire && eMode2 == 1) {
        bDessus = !bDessus;
        bDroite = !bDroite;
    }
    STDessinTexteGraphe stTexte;
    stTexte.piPolice = st.piPolice;
    stTexte.clCouleur = clGetParamDessin().astPolices[GRF_POLICE_LIBELLES].clCouleur;
    stTexte.pszTexte = st.pszTexte;
    stTexte.bHorizontal = st.bHorizontal;
    int64_t x = 0, y = 0;
    if (st.bAxeHorizontal) {
        // Labels above stand behind the relief, so its depth moves them right and up: origin 100,
        // margin 4, depth 10 and level position 0 give y = 86, where the text ends. Labels below
        // stay on the front plane.
        if (bDessus) {
            stTexte.nAlignement = GRF_ALIGN_CENTRE_H | GRF_ALIGN_BAS;
            x = static_cast<int64_t>(st.nPosition) + d;
            y = static_cast<int64_t>(o.y) - m - d - l;
        } else {
            stTexte.nAlignement = GRF_ALIGN_CENTRE_H | GRF_ALIGN_HAUT;
            x = st.nPosition;
            y = static_cast<int64_t>(o.y) + m + l;
        }
        stTexte.bDemiHauteur = st.bHorizontal ? 0 : 1;
    } else if (bDroite) {
        stTexte.nAlignement = GRF_ALIGN_GAUCHE | GRF_ALIGN_CENTRE_V;
        x = static_cast<int64_t>(o.x) + m + d + l;
        y = static_cast<int64_t>(st.nPosition) - d;
    } else {
        stTexte.nAlignement = GRF_ALIGN_DROITE | GRF_ALIGN_CENTRE_V;
        x = static_cast<int64_t>(o.x) - m - l;
        y = st.nPosition;
        if (eMode2 == 2 || eMode2 == 3) {
            stTexte.nAlignement = GRF_ALIGN_CENTRE_H | GRF_ALIGN_CENTRE_V;
            // Centred in the gap between the halves.
            if (eMode2 == 3 && m_ptOrigine.x != m_ptOrigineSecondaire.x)
                x = (static_cast<int64_t>(m_ptOrigine.x) + m_ptOrigineSecondaire.x) / 2;
        }
    }
    const int nx = nCoordonnee(x), ny = nCoordonnee(y);
    // An empty rectangle, a mere point: the alignment flags decide on which side of it the text
    // extends.
    stTexte.rcCible = rcDe(nx, ny, nx, ny);
    DessineTexteGrapheEx(stTexte, eMode, pstTaille);
}

void CGraphe2DAvecAxe::DessineGraduationX() {
    // A value other than 0 shows the texts, whereas axis lines and ticks ask for exactly 1, so a
    // value such as 2 gives texts without ticks.
    if (clGetParamDessin().stAxes.bGraduationsXVisibles == 0) return;
    CPoliceGraphe clPolice(*this, GRF_POLICE_LIBELLES);
    const CMasqueGraduation clMasque(*this);
    STDescDessinGraduation st;
    st.piPolice = clPolice.pi;
    st.bAxeHorizontal = bAxeXHorizontal() ? 1 : 0;
    st.bHorizontal = m_bGradXHorizontale;
    st.nAngle = clGetParamDessin().astPolices[GRF_POLICE_LIBELLES].stLogFont.lfEscapement / 10;
    const int64_t nMax = nNbMax(m_rcGraphe);
    const int32_t nPremier = m_clAxeX.nPremiereGraduation;
    const bool bPremierNul = dGradX(nPremier) == 0;
    const bool bValeursNegatives = dGradY(m_clAxeY.nPremiereGraduation, 0) < 0;
    const bool bTemps = bEchelleTemporelle();
    CTString sMemo;
    int64_t nFinDernier = INT64_MIN;
    for (int64_t i = nPremier, n = 0; i <= m_clAxeX.nDerniereGraduation && n < nMax; ++i, ++n) {
        const double g = dGradX(static_cast<int>(i));
        // The drawer may shift the place of the text; the tests on 0 and on the axis maximum keep
        // the unshifted value g.
        const double v = m_piDessin ? m_piDessin->vdOffsetTexteGraduation(this, g, GRF_AXE_CATEGORIES, 0) : g;
        int x = nXToScreen(v);
        CTString s;
        GetGradX(static_cast<int>(i), 0, &s, clMasque.pclMasque());
        st.pszTexte = s.pszGet();
        // Category 0 stands where the value axis may run on below 0. In that case its text is left
        // out if it is the first graduation, and otherwise moved left by its own width.
        if (g == 0) {
            if (bPremierNul && bValeursNegatives) continue;
            if (bValeursNegatives) {
                tagSIZE sz{0, 0};
                DessineGraduation(m_clAxeX, st, GRF_TEXTE_MESURE, &sz);
                x = nSomme(x, -int64_t(sz.cx));
            }
        }
        if (bTemps) {
            // Consecutive equal texts are written once. The memo is set before the overlap test,
            // so a text dropped for lack of room still hides its equals after it.
            if (s.pszGet() && sMemo.pszGet() && std::wcscmp(s.pszGet(), sMemo.pszGet()) == 0) continue;
            if (g > m_clAxeX.dMax) continue;
            sMemo.Set(s.pszGet());
            if (st.bAxeHorizontal && st.bHorizontal && x < nFinDernier) continue;
        }
        st.nPosition = x;
        tagSIZE sz{0, 0};
        DessineGraduation(m_clAxeX, st, GRF_TEXTE_DESSINE, &sz);
        nFinDernier = static_cast<int64_t>(x) + sz.cx;
    }
    if (!(m_clAxeX.dPas > 0)) return;
    // The texts of the further levels (a time scale's), each centred between
    // two consecutive graduations of its level, the last one between the
    // level's last graduation and the last category graduation.
    const int nNiveaux = m_clAxeX.nGetNbNiveau();
    for (int nNiveau = 1; nNiveau < nNiveaux; ++nNiveau) {
        CSousAxe* pclSous = m_clAxeX.pclGetSousAxeNiveau(nNiveau);
        IIterateurGraduation* piIt = pclSous ? pclSous->piGetIterateur() : nullptr;
        if (!piIt) continue;
        piIt->vBegin();
        if (!piIt->vbIteratorValid()) continue;
        int32_t nAvant = piIt->vnIteratorGetValue();
        for (int64_t n = 0; n < nMax; ++n) {
            piIt->vIteratorNext();
            const bool bSuite = piIt->vbIteratorValid();
            // Graduations at pixels 100 and 340 put the text at 220. The last one has no successor
            // and takes the last category graduation as its end.
            const int32_t nApres = bSuite ? piIt->vnIteratorGetValue() : m_clAxeX.nDerniereGraduation;
            CTString s;
            GetGradX(nAvant, nNiveau, &s, clMasque.pclMasque());
            st.pszTexte = s.pszGet();
            st.nNiveau = nNiveau;
            st.nPosition = nBorne((static_cast<int64_t>(nXToScreen(dGradX(nAvant))) + nXToScreen(dGradX(nApres))) / 2);
            DessineGraduation(m_clAxeX, st, GRF_TEXTE_DESSINE, nullptr);
            if (!bSuite) break;
            nAvant = nApres;
        }
    }
    st.nNiveau = 0;
}

void CGraphe2DAvecAxe::DessineGraduationY() {
    if (clGetParamDessin().stAxes.bGraduationsYVisibles == 0) return;
    CPoliceGraphe clPolice(*this, GRF_POLICE_LIBELLES);
    const CMasqueGraduation clMasque(*this);
    // Texts longer than the standard length are written only inside the axis.
    const size_t c = static_cast<size_t>(std::max(0, nGetTailleGraduationStandard(*clMasque.p)));
    STDescDessinGraduation st;
    st.piPolice = clPolice.pi;
    st.bAxeHorizontal = bAxeXHorizontal() ? 0 : 1;
    st.bHorizontal = m_bGradYHorizontale;
    const int64_t nMax = nNbMax(m_rcGraphe);
    const bool bHeatMap = clGetParamDessin().stDivers.eType == kTYPE_HEATMAP;
    const double dPremierX = dGradX(m_clAxeX.nPremiereGraduation);
    const double dPremierY = dGradY(m_clAxeY.nPremiereGraduation, 0);
    const bool bZero = !m_piDessin || m_piDessin->vbAfficheZeroOrdonnees(this);
    const int32_t nPremier = m_clAxeY.nPremiereGraduation, nDernier = m_clAxeY.nDerniereGraduation;
    for (int64_t i = nPremier, n = 0; i <= nDernier && n < nMax; ++i, ++n) {
        const double g = dGradY(static_cast<int>(i), 0);
        const double v = m_piDessin ? m_piDessin->vdOffsetTexteGraduation(this, g, GRF_AXE_VALEURS, 0) : g;
        const int y = nYToScreen(v, 0);
        // A graduation 5 pixels or less from the one before gets no text. The distance is to the
        // preceding graduation, written or not, so an even spacing of 4 leaves just the first text
        // when the drawer adds no offset.
        if (!bHeatMap && i != nPremier) {
            const int yAvant = nYToScreen(dGradY(static_cast<int>(i - 1), 0), 0);
            if (std::llabs(static_cast<int64_t>(y) - yAvant) <= 5) continue;
        }
        // A 0 is left out where the categories begin below 0, where both axes begin at 0 and the
        // two zeros would meet, or when the drawer refuses it.
        if (g == 0 && (dPremierX < 0 || (dPremierX == 0 && dPremierY == 0) || !bZero)) continue;
        CTString s;
        GetGradY(static_cast<int>(i), 0, &s, clMasque.pclMasque(), 0);
        if (nLongueur(s.pszGet()) > c && (i == nPremier || i == nDernier)) continue;
        st.pszTexte = s.pszGet();
        st.nPosition = y;
        st.bSecondaire = 0;
        DessineGraduation(m_clAxeY, st, GRF_TEXTE_DESSINE, nullptr);
    }
    if (!bAxeSecondaire()) return;
    st.bHorizontal = m_bGradY2Horizontale;
    const int32_t nPremier2 = m_clAxeYSecondaire.nPremiereGraduation,
                  nDernier2 = m_clAxeYSecondaire.nDerniereGraduation;
    // The secondary standard length: that of the text of graduation 1 plus
    // one when the axis starts below 2 and reaches 1; otherwise no limit.
    size_t c2 = 0;
    if (nPremier2 < 2 && nDernier2 >= 1) {
        CTString s1;
        GetGradY(1, 0, &s1, clMasque.pclMasque(), 1);
        c2 = nLongueur(s1.pszGet()) + 1;
    }
    for (int64_t i = nPremier2, n = 0; i <= nDernier2 && n < nMax; ++i, ++n) {
        CTString s;
        GetGradY(static_cast<int>(i), 0, &s, clMasque.pclMasque(), 1);
        // With "10" as the text of graduation 1 the limit is 3, and a "1000" at either end is not
        // written; between the ends it is.
        if (c2 > 0 && nLongueur(s.pszGet()) > c2 && (i == nPremier2 || i == nDernier2)) continue;
        st.pszTexte = s.pszGet();
        st.nPosition = nYToScreen(dGradY(static_cast<int>(i), 1), 1);
        st.bSecondaire = 1;
        DessineGraduation(m_clAxeYSecondaire, st, GRF_TEXTE_DESSINE, nullptr);
    }
}
