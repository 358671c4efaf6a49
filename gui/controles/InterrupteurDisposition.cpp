// Layout of the options of a check box or radio-button control: sizes
// measured with the style's caption formats, options spread over columns
// and lines, and inside each option the check, caption, secondary-caption,
// option, hit and pictogram rectangles. Sizes are screen units; the fixed
// gaps in product units go through the control's unit conversion.
#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "base/strings/Tstring.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/Option.h"
#include "gui/controles/VueChampInterrupteur.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoDessinPourCalcTailleCache.h"
#include "gui/fenetre/VueBase.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/style/StyleInterrupteur.h"

namespace kvdisposition {
namespace {

// Line gap G and column gap between options.
constexpr int nECART_LIGNE = 5;
// Converted together with the 3-unit left inset when the fixed column width is computed, but
// subtracted unconverted from the measuring width of a single column or of proportional columns.
constexpr int nECART_COLONNE = 5;
// Between the check mark and the caption, product units.
constexpr int nECART_LIBELLE = 10;
// The measuring width that stands for "unbounded".
constexpr int nLARGEUR_LIBRE = 10000;

// Scales a by b / c, with the product in 64 bits so that it cannot overflow an int. The result is
// truncated, so scaled widths never add up to more than the room: 50 * 150 / 180 gives 41. A zero
// total yields 0 instead of a division by zero.
int nMulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    return static_cast<int>(static_cast<int64_t>(a) * b / c);
}

// The texts measured during one layout: a caption is measured several
// times (column widths, line heights, its own rectangle), and a single-line
// caption's size does not depend on the width. Keyed by format, text and
// (multi-line only) width; valid while its layout runs.
class CCacheMesures {
public:
    using Cle = std::tuple<const CLibelle*, const wchar_t*, int>;
    // The text part of the key is the string's address, not its content. Two options with equal
    // captions are measured separately, and a caption must not be changed or freed while a pass is
    // active, or a lookup could return another text's size.
    std::map<Cle, tagSIZE> tab;
};
// Null outside a layout pass; stMesure then measures directly and stores nothing. One pointer per
// thread, so concurrent layouts do not share a map.
thread_local CCacheMesures* gpCacheMesures = nullptr;

// Scope object that opens a fresh cache for one layout. It remembers the cache that was active
// before and puts it back on destruction, so a nested pass leaves the outer one's measures intact.
// It has to be a local variable, destroyed in reverse order of creation.
class CPasseDisposition {
public:
    CPasseDisposition() : m_pAvant(gpCacheMesures) { gpCacheMesures = &m_cl; }
    ~CPasseDisposition() { gpCacheMesures = m_pAvant; }
    // A copy would restore the previous pointer a second time while the global pointer still
    // designates the first object's map.
    CPasseDisposition(const CPasseDisposition&) = delete;
    CPasseDisposition& operator=(const CPasseDisposition&) = delete;

private:
    CCacheMesures m_cl;
    CCacheMesures* m_pAvant;
};

// The size of a text in the caption format, wrapped at the width when multi-line.
tagSIZE stMesure(CInfoDessin& clDessin, CLibelle& clLibelle, const CTString& s, bool bMultiligne, int nLargeur) {
    tagSIZE st{0, 0};
    // An empty text measures 0 x 0 without reaching the painter, so callers can add the result
    // unconditionally.
    if (s.nTaille() == 0) return st;
    // Callers subtract the mark and the gaps from a cell width, which can go to zero or below in a
    // narrow control; the measure needs at least 1.
    nLargeur = std::max(1, nLargeur);
    // Single-line texts share the width key -1, so a caption measured unbounded and then at its
    // cell width costs one real measure. Multi-line texts get one entry per wrapping width.
    const CCacheMesures::Cle c{&clLibelle, s.pszGet(), bMultiligne ? nLargeur : -1};
    if (gpCacheMesures) {
        auto it = gpCacheMesures->tab.find(c);
        if (it != gpCacheMesures->tab.end()) return it->second;
    }
    clLibelle.GetNeededSizeExPeintre(clDessin, s.pszGet(), bMultiligne ? 1u : 0u, nLargeur, &st);
    if (gpCacheMesures) gpCacheMesures->tab.emplace(c, st);
    return st;
}

// An option not yet attached to a control has no conversion available and gets the product units
// unchanged.
int nConv(COption* p, int n) {
    CInterrupteur* pcl = p ? p->pclGetControle() : nullptr;
    return pcl ? pcl->nConvertKVVersAPI(n) : n;
}

// The measuring context: the object's measuring painter, else (no
// application object) the module's scratch painter.
class CMesureOptions {
public:
    // Both painters are members and clGet returns a reference to one of them, so this object must
    // outlive the use of that reference. Callers keep it as a local for the whole layout.
    explicit CMesureOptions(CFenCommun* pcl) : m_clObjet(pcl) {}
    CInfoDessin& clGet() {
        if (m_clObjet.piGetPeintreNoRefNoCreation()) return m_clObjet;
        return m_clTemp;
    }

private:
    CInfoDessinPourCalcTaille_Cache m_clObjet;
    CInfoDessinPourCalcTaille m_clTemp;
};

// Column widths and heights, their total, and for one line the last
// option's width + 20.
struct STPrecalc {
    std::vector<int> anLargeurs, anHauteurs;
    // The meaning depends on the line count. On one line it leaves out the last option, whose
    // width is in nDernierPlus20; with several lines it sums the widths of all columns.
    int nTotal = 0;
    int nDernierPlus20 = 0;
    int nLargeurFixe = 0;
};

}  // namespace
}  // namespace kvdisposition

using namespace kvdisposition;

// ---------------------------------------------------------------------------
// One option

int COption::nTailleBitmapCoche(int nAxe) {
    // Axis 1 is the width and axis 0 the height. The user's image sets the size when it exists and
    // has at least one animation step; otherwise the mark is 13 product units, left unconverted
    // when there is no control.
    CInterrupteur* p = m_pclControle;
    if (!p) return 13;
    if (p->pclGetUserImageCoche() && p->nGetNbEtapeAnimYCoche() > 0) return p->nGetTailleBitmapPerso(nAxe);
    return p->nConvertKVVersAPI(13);
}

void COption::RecalculeCadreBitmap() {
    // Resizes the mark around its present top-left corner; the caption rectangles are not moved,
    // so a changed width calls for a new layout.
    m_rcCoche.right = m_rcCoche.left + nTailleBitmapCoche(1);
    m_rcCoche.bottom = m_rcCoche.top + nTailleBitmapCoche(0);
}

// The width is that of the mark as last laid out, which may have been shrunk or emptied, while the
// height is the nominal one.
tagSIZE COption::stGetMinSize() { return tagSIZE{m_rcCoche.right - m_rcCoche.left, nTailleBitmapCoche(0)}; }

// Computes the size an option wants inside nLargeur: mark, gap and wrapped texts, then the
// margins. Mode 1 takes the nominal mark width and so does not depend on an earlier layout; the
// other modes read the width of the current mark rectangle. With a width of 200, a mark of 13 and
// a gap of 10, the caption wraps at 177; if it measures 80 x 16, the result is 103 x 16 before
// margins.
tagSIZE COption::_stGetNeededSize(CInfoDessin& clDessin, CStyleInterrupteur& clStyle, int nLargeur, int nMode) {
    CInterrupteur* p = m_pclControle;
    int nLargeurCoche = nMode == 1 ? nTailleBitmapCoche(1) : m_rcCoche.right - m_rcCoche.left;
    int nHauteurCoche = nTailleBitmapCoche(0);
    // In this look the image zone replaces the mark as the reserved space, and the mark adds its
    // width only if the style shows both. Mode 2 drops the zone's height for an option without an
    // image, so that its texts alone set the height.
    if (p && p->bGetLookVista()) {
        const int nZone = clStyle.nGetLargeurZoneImageAPI();
        nLargeurCoche = nZone + (clStyle.bGetCocheAvecPicto() ? m_rcCoche.right - m_rcCoche.left : 0);
        nHauteurCoche = nZone;
        if (nMode == 2 && m_sImage.nTaille() == 0) nHauteurCoche = 0;
    }
    const int nEcart = nConv(this, nECART_LIBELLE);
    const bool bMulti = p && (p->bGetGereOptionMultiligne() || p->bGetGereOptionRTF());
    CLibelle& clLibelle = clStyle.clGetLibelleOption();
    clLibelle.SetZone(tagRECT{0, 0, nLargeur - nEcart - nLargeurCoche, nLARGEUR_LIBRE});
    clLibelle.SetMultiligne(bMulti);
    const tagSIZE stTexte = stMesure(clDessin, clLibelle, m_sLibelle, bMulti, nLargeur - nEcart - nLargeurCoche);
    tagSIZE st{0, 0};
    if (m_sSousLibelle.nTaille() != 0) {
        // The secondary caption is measured as multi-line whatever the control's settings, which
        // is why its presence forces the multi-line layout.
        const tagSIZE stSous = stMesure(clDessin, clStyle.clGetLibelleSousOption(), m_sSousLibelle, true,
                                        nLargeur - nLargeurCoche - 10);
        st.cy = std::max(nHauteurCoche, stSous.cy + clStyle.nGetMargeSousLibelle() + stTexte.cy);
        // The wider of the two texts counts, but the secondary caption is capped at the offered
        // width so that it cannot widen the option beyond it.
        st.cx = std::max<int>(stTexte.cx, std::min<int>(stSous.cx, nLargeur)) + nLargeurCoche + nEcart;
    } else {
        st.cy = std::max<int>(nHauteurCoche, stTexte.cy);
        st.cx = stTexte.cx + nLargeurCoche + nEcart;
    }
    st.cx += nConv(this, clStyle.nGetMargeOption(0)) + nConv(this, clStyle.nGetMargeOption(2));
    st.cy += nConv(this, clStyle.nGetMargeOption(1)) + nConv(this, clStyle.nGetMargeOption(3));
    return st;
}

// Places the mark inside the option's inner rectangle. It must run before UpdateLibelleBox, which
// starts or ends the caption at the edge of m_rcCoche.
void COption::UpdateBitmapBox(const tagRECT& rInterne, CStyleInterrupteur& clStyle, int nDecalage) {
    int w = nTailleBitmapCoche(1), h = nTailleBitmapCoche(0);
    const int nLargeurInterne = rInterne.right - rInterne.left;
    const int nHauteurInterne = rInterne.bottom - rInterne.top;
    // A mark larger than its room becomes a square of the room's smaller side.
    if (nLargeurInterne < w || nHauteurInterne < h) {
        // The shrinking has a condition: the smaller side must still reach the mark's height, or
        // the mark must be at most 13 high. In a room 200 x 10, a 13 x 13 mark becomes 10 x 10,
        // while a 16 x 16 mark keeps its size and overflows.
        const int nCote = std::max(0, std::min(nLargeurInterne, nHauteurInterne));
        if (nCote >= h || h <= 13) w = h = nCote;
    }
    const bool bVista = m_pclControle && m_pclControle->bGetLookVista();
    // The empty rectangle is still positioned, because its edges go on anchoring the caption.
    if (bVista && !clStyle.bGetCocheAvecPicto()) w = h = 0;
    // nDecalage lines the mark up with the first caption line and applies to top alignment only;
    // centring (1) and bottom alignment (2) replace it.
    int nHaut = rInterne.top + nDecalage;
    if (clStyle.nGetCadrageVCoche() == 1)
        nHaut = rInterne.top + (nHauteurInterne - h) / 2;
    else if (clStyle.nGetCadrageVCoche() == 2)
        nHaut = rInterne.bottom - h;
    const int nZone = bVista ? clStyle.nGetLargeurZoneImageAPI() : 0;
    int nGauche;
    if (clStyle.bGetCocheADroite()) {
        // With several columns, a mark on the right is held one extra mark width away from the
        // edge, which separates it from the next column. The rectangle itself stays w wide.
        const bool bPlusieursColonnes = m_pclControle && m_pclControle->_nGetNbColonneDisposees() > 1;
        nGauche = rInterne.right - (bPlusieursColonnes ? 2 * w : w) - nZone;
    } else {
        nGauche = rInterne.left + nZone;
    }
    m_rcCoche = tagRECT{nGauche, nHaut, nGauche + w, nHaut + h};
}

// Needs m_rcCoche up to date. The caption takes what the mark leaves: from the inner left edge to
// the mark when the mark is on the right, otherwise from 6 units after the mark to the inner right
// edge.
void COption::UpdateLibelleBox(CInfoDessin& clDessin, const tagRECT& rInterne, CStyleInterrupteur& clStyle) {
    int nGauche, nDroite;
    if (clStyle.bGetCocheADroite()) {
        nGauche = rInterne.left;
        nDroite = m_rcCoche.left;
    } else {
        // The clamp keeps the left edge from passing the right one when the mark fills the whole
        // room.
        nGauche = std::min<int>(m_rcCoche.right + 6, rInterne.right);
        nDroite = rInterne.right;
    }
    const bool bMulti = m_pclControle && (m_pclControle->bGetGereOptionMultiligne() || m_pclControle->bGetGereOptionRTF());
    CLibelle& clLibelle = clStyle.clGetLibelleOption();
    clLibelle.SetZone(tagRECT{nGauche, rInterne.top, nDroite, rInterne.bottom});
    const tagSIZE stTexte = stMesure(clDessin, clLibelle, m_sLibelle, bMulti, nDroite - nGauche);
    tagSIZE stSous{0, 0};
    // Caption and secondary caption are aligned vertically as one block, so their heights and the
    // margin between them are added up first.
    int nBloc = stTexte.cy;
    const bool bSous = m_sSousLibelle.nTaille() != 0;
    if (bSous) {
        stSous = stMesure(clDessin, clStyle.clGetLibelleSousOption(), m_sSousLibelle, true, nDroite - nGauche);
        nBloc += clStyle.nGetMargeSousLibelle() + stSous.cy;
    }
    const int nDispo = rInterne.bottom - rInterne.top;
    int nHaut = rInterne.top;
    // A block too tall for the room starts at the top whatever the alignment, so its first line
    // stays visible. With a room of 40, a caption of 16, a margin of 2 and a secondary caption of
    // 12, the block is 30 and centring moves it down by 5.
    if (nBloc < nDispo) {
        if (clStyle.nGetCadrageVLibelle() == 1)
            nHaut += (nDispo - nBloc) / 2;
        else if (clStyle.nGetCadrageVLibelle() == 2)
            nHaut += nDispo - nBloc;
    }
    // One extra unit is given to the right and to the bottom, but the right edge stops at the
    // available limit, and a caption as tall as the room ends at the inner bottom.
    m_rcLibelle = tagRECT{nGauche, nHaut, std::min<int>(nDroite, nGauche + stTexte.cx + 1),
                          stTexte.cy < nDispo ? nHaut + stTexte.cy + 1 : rInterne.bottom};
    if (bSous) {
        const int nHautSous = m_rcLibelle.bottom + clStyle.nGetMargeSousLibelle();
        m_rcSousLibelle = tagRECT{nGauche, nHautSous, nGauche + stSous.cx, nHautSous + stSous.cy};
    } else {
        // Emptied explicitly, so that an option whose secondary caption was removed does not keep
        // the rectangle of an earlier layout.
        m_rcSousLibelle = tagRECT{0, 0, 0, 0};
    }
}

// Lays out one option in the cell it is given: removes the margins, places the mark, then the
// texts, and derives the option, hit and pictogram rectangles from them. The layout functions end
// up here for each option they place.
void COption::UpdateOptionRect(CInfoDessin& clDessin, int nGauche, int nHaut, int nDroite, int nBas,
                               CStyleInterrupteur& clStyle, int nDecalage) {
    // The style's margins are indexed left, top, right, bottom, from 0 to 3.
    const int ml = nConv(this, clStyle.nGetMargeOption(0)), mt = nConv(this, clStyle.nGetMargeOption(1));
    const int mr = nConv(this, clStyle.nGetMargeOption(2)), mb = nConv(this, clStyle.nGetMargeOption(3));
    const tagRECT rInterne{nGauche + ml, nHaut + mt, nDroite - mr, nBas - mb};
    UpdateBitmapBox(rInterne, clStyle, nDecalage);
    UpdateLibelleBox(clDessin, rInterne, clStyle);
    // Vertically the option wraps its mark and texts; horizontally it takes the inner width less
    // one unit per side, which the final enlargement gives back. For a cell from 10 to 110 with
    // margins of 4: inner 14 to 106, here 15 to 105, with margins 11 to 109, finally 10 to 110.
    tagRECT r{rInterne.left + 1, std::min(m_rcCoche.top, m_rcLibelle.top), rInterne.right - 1,
              std::max(m_rcCoche.bottom, m_rcLibelle.bottom)};
    if (m_sSousLibelle.nTaille() != 0) {
        r.right = std::max(r.right, m_rcSousLibelle.right);
        r.bottom = m_rcSousLibelle.bottom;
    }
    r.left -= ml;
    r.top -= mt;
    r.right += mr;
    r.bottom += mb;
    // The hit rectangle starts equal to the option rectangle, then normally extends to the bottom
    // of the cell, so a click below a short caption still reaches the option.
    tagRECT rHit = r;
    const bool bVista = m_pclControle && m_pclControle->bGetLookVista();
    if (bVista) {
        if (clStyle.nGetCadrageVCoche() != 0) r.top = rHit.top = rInterne.top;
        rHit.bottom = nBas;
        // With adjusted height the option and hit rectangles share the same bottom. For a
        // top-aligned caption that bottom is the needed height measured from the option's top,
        // limited to the cell. Mode 2 is used here because the mark has just been placed and an
        // absent image must not count.
        if (m_pclControle->bGetHauteurAjustee()) {
            if (clStyle.nGetCadrageVLibelle() == 0)
                rHit.bottom = std::min<int>(nBas, r.top + _stGetNeededSize(clDessin, clStyle, nDroite - nGauche, 2).cy);
            r.bottom = rHit.bottom;
        }
    } else {
        rHit.bottom = nBas;
    }
    // An option with its own height fills its cell, even if the steps above stopped at the
    // content.
    if (m_nHauteur > 0) r.bottom = nBas;
    m_rcPicto = tagRECT{0, 0, 0, 0};
    // The pictogram rectangle stays empty outside this look or when the style reserves no zone.
    // Otherwise it is the zone at the inner left edge, inset by the same amount on its four sides.
    const int nZone = bVista ? clStyle.nGetLargeurZoneImageAPI() : 0;
    if (nZone > 0) {
        const int nRetrait = clStyle.nGetRetraitImageAPI();
        m_rcPicto = tagRECT{rInterne.left + nRetrait, rInterne.top + nRetrait, rInterne.left + nZone - nRetrait,
                            rInterne.bottom - nRetrait};
    }
    m_rcOption = tagRECT{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    m_rcHit = tagRECT{rHit.left - 1, rHit.top - 1, rHit.right + 1, rHit.bottom + 1};
    if (m_pclControle) {
        CTString sNom;
        const wchar_t* pszControle = m_pclControle->pszGetName();
        // Options are named after the control with an index starting at 1: the first option of a
        // control "X" is "X[1]".
        sNom.printf(L"%s[%d]", pszControle ? pszControle : L"", m_nIndice + 1);
        SetName(sNom.pszGet());
    }
}

// ---------------------------------------------------------------------------
// The control

int CInterrupteur::hResCreateStyle() {
    // The previous style is deleted before the pointer is overwritten, so references to the old
    // style or its caption formats do not survive this call.
    DeleteStyle();
    m_pclStyle = new CStyleInterrupteur(piGetContextePolice());
    return 0;
}

// Null when there is no style or when it is of another class; the layout and size methods test for
// this before going on.
CStyleInterrupteur* CInterrupteur::pclGetStyleInterrupteur() const {
    return dynamic_cast<CStyleInterrupteur*>(pclGetStyle());
}

CVueBase* CInterrupteur::vpclCreateVue(int nType) {
    return nType == CVueBase::TYPE_QT ? new CVueChampInterrupteur(this) : nullptr;
}

bool CInterrupteur::bDispositionMultiligne() const {
    // The single-line layout steps through a column by a common default height. Whatever can give
    // options unequal heights, or make the last one fill a fixed control height, therefore selects
    // the multi-line layout, and a single secondary caption is enough.
    if (m_bMultiligne || m_bRTF || m_bLookVista || !m_bHauteurAuto) return true;
    for (const COption* p : m_tabOptions)
        if (p->sGetSousLibelle().nTaille() != 0) return true;
    return false;
}

int CInterrupteur::_nGetNbOptionDisposees() const {
    // In compact mode hidden options take no place; otherwise they keep their slot and are
    // counted.
    if (!m_bCompacte) return nGetNbOption();
    return static_cast<int>(std::count_if(m_tabOptions.begin(), m_tabOptions.end(),
                                          [](const COption* p) { return p->bEstVisible(); }));
}

// Translates a layout position into an option. In compact mode the position counts visible options
// only: with A, a hidden B, then C, position 1 is C. Positions below _nGetNbOptionDisposees give
// an option; beyond them the compact search returns null.
COption* CInterrupteur::_pclGetOptionsAvecRepositionnementAuto(int i) const {
    if (i < 0) return nullptr;
    if (!m_bCompacte) return pclGetOption(i);
    for (COption* p : m_tabOptions)
        if (p->bEstVisible() && i-- == 0) return p;
    return nullptr;
}

// At least 1, even without options, which lets the other methods divide by it. The upper limit is
// the full option count, hidden ones included.
int CInterrupteur::_nGetNbColonneDisposees() const { return std::max(1, std::min(nGetNbColonne(), nGetNbOption())); }

int CInterrupteur::_nGetNbLigneParCol() const {
    // Division rounded up: 7 options over 3 columns give 3 lines. This is the height of the
    // fullest column; the others may hold one line less.
    const int n = _nGetNbOptionDisposees();
    const int k = _nGetNbColonneDisposees();
    return (n + k - 1) / k;
}

// The two arguments are ignored, as the size is read again from the client area.
void CInterrupteur::UpdateGeometry(int, int) { UpdateGeometryInterrupteur(false); }

void CInterrupteur::UpdateGeometryInterrupteur(bool bRedessine) {
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    if (!pclStyle) return;
    pclStyle->clGetLibelleOption().SetMultiligne(m_bMultiligne || m_bRTF);
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(this, nullptr, &rc);
    // The layout works in a rectangle whose origin is 0,0 and whose sides are never negative. The
    // layout functions rely on that origin when they compare a bottom coordinate directly with the
    // height H.
    const tagRECT rClient{0, 0, std::max(0, static_cast<int>(rc.right - rc.left)),
                          std::max(0, static_cast<int>(rc.bottom - rc.top))};
    CMesureOptions clMesure(this);
    CInfoDessin& clDessin = clMesure.clGet();
    // Must stay alive for the whole layout below: the precalculation fills the cache and the
    // placement then reads the same captions from it.
    CPasseDisposition clPasse;
    if (bDispositionMultiligne())
        UpdateOptionBoxMultiligne(clDessin, rClient);
    else
        UpdateOptionBox(clDessin, rClient);
    if (bRedessine) Invalidate(nullptr, 0);
}

namespace kvdisposition {
namespace {

// Fills the column widths and heights (mode-1 sizes) of the options laid out.
STPrecalc stPreCalcTailleOption(CInterrupteur& c, CInfoDessin& clDessin, CStyleInterrupteur& clStyle, int nLignes,
                                int nLargeur) {
    STPrecalc st;
    const int k = c._nGetNbColonneDisposees();
    const int n = c._nGetNbOptionDisposees();
    // One width for all columns, used by the fixed-width layouts even when the options stand on a
    // single line.
    st.nLargeurFixe = (nLargeur - c.nConvertKVVersAPI(nECART_COLONNE + 3)) / k;
    if (nLignes == 1) {
        // On one line each option is its own column and is measured unbounded. Widths of 50, 60
        // and 70 give a total of 110 and a last value of 90. Heights are left at 0 because they
        // are measured during placement.
        for (int i = 0; i < n; ++i) {
            const tagSIZE s = c._pclGetOptionsAvecRepositionnementAuto(i)->stGetRawNeededSize(clDessin, clStyle, nLARGEUR_LIBRE);
            st.anLargeurs.push_back(s.cx);
            st.anHauteurs.push_back(0);
            if (i < n - 1) st.nTotal += s.cx;
            else st.nDernierPlus20 = s.cx + 20;
        }
        return st;
    }
    // Captions wrap at the column width when columns are fixed, and at nearly the whole client
    // width for a single column or for proportional columns, whose widths are not known yet.
    const int nMesure = (!c.bGetColonnesProportionnelles() && k > 1) ? st.nLargeurFixe
                                                                      : nLargeur - nECART_COLONNE - c.nConvertKVVersAPI(3);
    // The remainder is the number of full columns; after them each column holds one line less. 7
    // options in 3 columns are split 3, 2, 2. ParcoursColonnes makes the same split, and the two
    // must stay in step because the widths stored here are read there by column index.
    const int nReste = n % k;
    int nLignesCol = nLignes, nLigne = 0, nColonnes = 0, w = 0, h = 0;
    for (int i = 0; i < n; ++i) {
        const tagSIZE s = c._pclGetOptionsAvecRepositionnementAuto(i)->stGetRawNeededSize(clDessin, clStyle, nMesure);
        w = std::max<int>(w, s.cx);
        h += s.cy;
        if (++nLigne == nLignesCol) {
            st.anLargeurs.push_back(w);
            st.anHauteurs.push_back(h);
            st.nTotal += w;
            w = h = nLigne = 0;
            if (++nColonnes == nReste && nReste != 0) nLignesCol = nLignes - 1;
        }
    }
    if (nLigne > 0) {
        st.anLargeurs.push_back(w);
        st.anHauteurs.push_back(h);
        st.nTotal += w;
    }
    return st;
}

// Walks the options laid out column by column: the first rem columns hold
// L lines, the others L - 1. fn(option, index, column, line, lines of the column).
template <class F>
void ParcoursColonnes(CInterrupteur& c, F fn) {
    const int n = c._nGetNbOptionDisposees();
    const int k = c._nGetNbColonneDisposees();
    const int nLignes = c._nGetNbLigneParCol();
    const int nReste = n % k;
    int nColonne = 0, nLigne = 0, nLignesCol = nLignes;
    for (int i = 0; i < n; ++i) {
        fn(c._pclGetOptionsAvecRepositionnementAuto(i), i, nColonne, nLigne, nLignesCol);
        if (++nLigne == nLignesCol) {
            nLigne = 0;
            // When the count divides evenly the remainder is 0 and no column is shortened.
            if (++nColonne == nReste && nReste != 0) nLignesCol = nLignes - 1;
        }
    }
}

// One line: each option its width plus a share of the spare width, or all
// scaled down together.
void UpdateOptionBoxSurUneLigne(CInterrupteur& c, CInfoDessin& clDessin, CStyleInterrupteur& clStyle, int W, int H,
                                bool bMulti, const STPrecalc& st, int nDecalage, int x, int y) {
    const int n = c._nGetNbOptionDisposees();
    // Adds back the true width of the last option, without the 20 units of slack included in
    // nDernierPlus20.
    const int nTotal = st.nTotal + (st.nDernierPlus20 - 20);
    // The slack belongs to the test. With widths of 50, 60 and 70 and W = 240, the need is 200 and
    // the spare 40 gives 20 to each of the first two options: 70, 80, 70. With W = 153 all are
    // scaled by 150 / 180, to 41, 50 and 58. Between the bare total and the total plus slack, the
    // same scaling can enlarge them slightly.
    const bool bPlace = W >= st.nTotal + st.nDernierPlus20;
    const int nPart = bPlace && n > 1 ? (W - st.nTotal - st.nDernierPlus20) / (n - 1) : 0;
    for (int i = 0; i < n; ++i) {
        COption* p = c._pclGetOptionsAvecRepositionnementAuto(i);
        const int w = bPlace ? st.anLargeurs[i] + (i < n - 1 ? nPart : 0) : nMulDiv(st.anLargeurs[i], W - 3, nTotal);
        // A multi-line caption wraps at the width just computed, so its height is measured again
        // there and cut at the bottom of the client area.
        if (bMulti) {
            const int h = p->stGetRawNeededSize(clDessin, clStyle, w).cy;
            p->UpdateOptionRect(clDessin, x, y, x + w, std::min(H, y + h), clStyle, 0);
        } else {
            const int h = p->stGetRawNeededSize(clDessin, clStyle, nLARGEUR_LIBRE).cy;
            p->UpdateOptionRect(clDessin, x, y, x + w, y + h, clStyle, nDecalage);
        }
        x += w;
    }
}

// 0 means that the option has no height of its own and has to be measured.
int nHauteurPropre(COption* p) { return p->nGetHauteurOptionEd() > 0 ? p->nGetHauteurOptionEd() : 0; }

// Multi-line captions in fixed-width columns.
void UpdateOptionBoxLargeurColFixe(CInterrupteur& c, CInfoDessin& clDessin, CStyleInterrupteur& clStyle, int H,
                                   const tagRECT& rClient, int F, int nDecalage, int x0, int y0) {
    // Two walks are needed: the first adds up the natural height of each column, the second places
    // the options and spreads what is left of H between the lines.
    std::vector<int> anHauteurs;
    ParcoursColonnes(c, [&](COption* p, int, int nColonne, int, int) {
        // Columns are visited in increasing order, so one new entry is enough when a column
        // begins.
        if (static_cast<int>(anHauteurs.size()) <= nColonne) anHauteurs.push_back(0);
        const int h = nHauteurPropre(p);
        anHauteurs[nColonne] += h ? h : p->stGetRawNeededSize(clDessin, clStyle, F).cy;
    });
    int x = x0, y = y0;
    int nColonneCourante = 0;
    ParcoursColonnes(c, [&](COption* p, int i, int nColonne, int, int nLignesCol) {
        if (nColonne != nColonneCourante) {
            nColonneCourante = nColonne;
            x += F + c.nConvertKVVersAPI(2);
            y = rClient.top + c.nConvertKVVersAPI(4);
        }
        int h = nHauteurPropre(p);
        if (!h) h = p->stGetNeededSize(clDessin, clStyle, F).cy;
        // With a fixed control height, the option that closes the full list takes the rest of the
        // height, less 4 units at the bottom.
        if (!c.bGetHauteurAuto() && i + 1 == c.nGetNbOption()) h = H - y - 4;
        p->UpdateOptionRect(clDessin, x, y, x + F, std::min(H, y + h), clStyle, nDecalage);
        // The spare height is divided between the gaps, one fewer than the lines. With H = 100, a
        // column of 60 and 3 lines, each gap is (100 - 60 - 5 - 4) / 2 = 15. An overfull column
        // gets 0, never a negative gap that would make options overlap.
        int g = 0;
        if (c.bGetHauteurAuto() && nLignesCol >= 2)
            g = std::max(0, (H - anHauteurs[nColonne] - nECART_LIGNE - 4) / (nLignesCol - 1));
        y += h + g;
    });
}

// Multi-line captions in proportional columns.
void UpdateOptionBoxMultiColProportionnel(CInterrupteur& c, CInfoDessin& clDessin, CStyleInterrupteur& clStyle, int W,
                                          int H, const tagRECT& rClient, const STPrecalc& st, int nDecalage, int x0,
                                          int y0) {
    const int k = c._nGetNbColonneDisposees();
    const int nHautColonne = rClient.top + 4;
    int x = x0, y = y0, nColonneCourante = 0;
    if (st.nTotal <= W) {
        // The columns fit, so they keep their widths and the spare goes between them: a total of
        // 200 in 260 with 3 columns adds 30 after each of the first two.
        const int nExtra = k > 1 ? (W - st.nTotal) / (k - 1) : 0;
        ParcoursColonnes(c, [&](COption* p, int, int nColonne, int, int nLignesCol) {
            if (nColonne != nColonneCourante) {
                x += st.anLargeurs[nColonneCourante] + nExtra;
                nColonneCourante = nColonne;
                y = nHautColonne;
            }
            // The cell is as wide as this option needs, not as wide as its column, so the hit area
            // does not extend over the empty part beside a short caption.
            const tagSIZE s = p->stGetRawNeededSize(clDessin, clStyle, nLARGEUR_LIBRE);
            const int h = nHauteurPropre(p) ? nHauteurPropre(p) : s.cy;
            p->UpdateOptionRect(clDessin, x, y, x + s.cx, std::min(H, y + h), clStyle, nDecalage);
            const int g = nLignesCol > 1
                              ? std::max(0, (H - st.anHauteurs[nColonne] - nECART_LIGNE - 4) / (nLignesCol - 1))
                              : 0;
            y += h + g;
        });
        return;
    }
    const int t = W - 3;
    std::vector<int> anLargeurs, anHauteurs;
    for (int w : st.anLargeurs) anLargeurs.push_back(nMulDiv(w, t, st.nTotal));
    // The heights from the precalculation no longer hold: in a narrower column the captions may
    // wrap onto more lines, so each column is measured again at its scaled width.
    anHauteurs.assign(anLargeurs.size(), 0);
    ParcoursColonnes(c, [&](COption* p, int, int nColonne, int, int) {
        const int h = nHauteurPropre(p);
        anHauteurs[nColonne] += h ? h : p->stGetRawNeededSize(clDessin, clStyle, anLargeurs[nColonne]).cy;
    });
    ParcoursColonnes(c, [&](COption* p, int, int nColonne, int, int nLignesCol) {
        if (nColonne != nColonneCourante) {
            x += anLargeurs[nColonneCourante];
            nColonneCourante = nColonne;
            y = nHautColonne;
        }
        int h = nHauteurPropre(p);
        if (!h) h = p->stGetNeededSize(clDessin, clStyle, anLargeurs[nColonne]).cy;
        p->UpdateOptionRect(clDessin, x, y, x + anLargeurs[nColonne], std::min(H, y + h), clStyle, 0);
        int g = 0;
        if (c.bGetHauteurAuto() && nLignesCol > 1)
            // Each column spreads its own lines (as the unscaled layouts do);
            // the first column's height would overflow or squeeze the others.
            g = std::max(0, (H - anHauteurs[nColonne] - nECART_LIGNE - 4) / (nLignesCol - 1));
        y += h + g;
    });
}

int nHauteurTexteOption(CInfoDessin& clDessin, CStyleInterrupteur& clStyle, const tagRECT& rClient) {
    CLibelle& clLibelle = clStyle.clGetLibelleOption();
    clLibelle.SetZone(rClient);
    // A text that lives as long as the measures keyed by its address.
    static const CTString s_sOption = [] {
        CTString s;
        s.Set(L"Option");
        return s;
    }();
    // Measured as single-line, so the width has no influence and one cached value serves the whole
    // pass. A fixed sample text gives a reference line height that does not depend on the options'
    // own captions.
    return stMesure(clDessin, clLibelle, s_sOption, false, rClient.right - rClient.left).cy;
}

}  // namespace
}  // namespace kvdisposition

// Gives the vertical step between two options of a column in the single-line layout: at least what
// an option needs, more when the height allows it.
int CInterrupteur::_nGetHauteurDefautOption(CInfoDessin& clDessin, int nHauteur) {
    COption* pPremiere = _pclGetOptionsAvecRepositionnementAuto(0);
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    if (!pPremiere || !pclStyle) return 0;
    int d = pPremiere->nTailleBitmapCoche(0);
    const int L = _nGetNbLigneParCol();
    // With a single line there is nothing to spread, so the option may take the whole height.
    if (L <= 1) return std::max(d, nHauteur);
    const bool bSous = std::any_of(m_tabOptions.begin(), m_tabOptions.end(),
                                   [](const COption* p) { return p->sGetSousLibelle().nTaille() != 0; });
    const int n = _nGetNbOptionDisposees();
    // Measures the options at positions L - 1, 2L - 1 and so on: with 7 options and 3 lines,
    // positions 2 and 5. Secondary captions count in full; without any, 4 units of the measured
    // height are ignored.
    for (int i = L - 1; i < n; i += L) {
        const int h = _pclGetOptionsAvecRepositionnementAuto(i)->stGetNeededSize(clDessin, *pclStyle, nLARGEUR_LIBRE).cy;
        if (bSous)
            d = std::max(d, h);
        else if (h - 4 > d)
            d = h - 4;
    }
    // The last line keeps d and the rest is shared by the L - 1 steps above it: for a height of
    // 100, d = 16 and 4 lines, (100 - 16 - 9) / 3 = 25. If the share is smaller than d, d wins and
    // the column may overflow.
    return std::max(d, (nHauteur - d - nECART_LIGNE - 4) / (L - 1));
}

namespace kvdisposition {
namespace {

// What both layouts start from: the style, the height of "Option" in the
// caption format and the first option laid out; false without options.
struct STDebutDisposition {
    CStyleInterrupteur* pclStyle = nullptr;
    int th = 0;
    COption* pPremiere = nullptr;
};
bool bDebutDisposition(CInterrupteur& c, CInfoDessin& clDessin, const tagRECT& rClient, STDebutDisposition* pst) {
    pst->pclStyle = c.pclGetStyleInterrupteur();
    if (!pst->pclStyle || c._nGetNbOptionDisposees() == 0) return false;
    // Called before the layout reads any mark size, because nTailleBitmapCoche depends on the
    // user's image.
    c.ChargeImageCoche(false);
    pst->th = nHauteurTexteOption(clDessin, *pst->pclStyle, rClient);
    pst->pPremiere = c._pclGetOptionsAvecRepositionnementAuto(0);
    return true;
}

}  // namespace
}  // namespace kvdisposition

void CInterrupteur::UpdateOptionBox(CInfoDessin& clDessin, const tagRECT& rClient) {
    STDebutDisposition stDebut;
    if (!bDebutDisposition(*this, clDessin, rClient, &stDebut)) return;
    CStyleInterrupteur& clStyle = *stDebut.pclStyle;
    const int n = _nGetNbOptionDisposees();
    const int th = stDebut.th;
    COption* pPremiere = stDebut.pPremiere;
    const int nLargeurClient = rClient.right - rClient.left;
    const int nHauteurClient = rClient.bottom - rClient.top;
    const int H = nHauteurClient - 1;
    // Half the difference between the line height and the mark, rounded up, centres the mark on
    // the first caption line: a line of 16 and a mark of 13 give 2. A mark taller than the line is
    // not moved up.
    const int nDecalage = std::max(0, (th - pPremiere->nTailleBitmapCoche(0) + 1) / 2);
    const int D = _nGetHauteurDefautOption(clDessin, H);
    const int L = _nGetNbLigneParCol();
    const int k = _nGetNbColonneDisposees();
    const STPrecalc st = stPreCalcTailleOption(*this, clDessin, clStyle, L, nLargeurClient);

    // The usual top inset is 4. A lone option that cannot have 4 units above and below is centred
    // instead: a client height of 20 and an option of 16 give an inset of 2, and a control that is
    // too small gives 0.
    int t = 4;
    if (n == 1) {
        const int h = pPremiere->stGetRawNeededSize(clDessin, clStyle, nLARGEUR_LIBRE).cy;
        if (nHauteurClient < h + 8) t = std::max(0, (nHauteurClient - h) / 2);
    }
    const int y0 = rClient.top + t;
    const int x0 = rClient.left + nConvertKVVersAPI(3);
    const int W = nLargeurClient - nConvertKVVersAPI(3);
    const int nHautColonne = rClient.top + 4;

    if (L == 1 && m_bRepartitUneLigne && m_bColonnesProportionnelles) {
        UpdateOptionBoxSurUneLigne(*this, clDessin, clStyle, W, H, false, st, nDecalage, x0, y0);
        return;
    }
    int x = x0, y = y0, nColonneCourante = 0;
    if (m_bColonnesProportionnelles && k > 1) {
        // Too narrow: the column widths are scaled to W - 3 in total, and each cell spans the full
        // scaled column.
        if (W < st.nTotal) {
            std::vector<int> anLargeurs;
            for (int w : st.anLargeurs) anLargeurs.push_back(nMulDiv(w, W - 3, st.nTotal));
            ParcoursColonnes(*this, [&](COption* p, int, int nColonne, int, int) {
                if (nColonne != nColonneCourante) {
                    x += anLargeurs[nColonneCourante];
                    nColonneCourante = nColonne;
                    y = nHautColonne;
                }
                p->UpdateOptionRect(clDessin, x, y, x + anLargeurs[nColonne], y + D, clStyle, nDecalage);
                y += D;
            });
        } else {
            // The enclosing test guarantees k > 1, so the divisor is not zero.
            const int nExtra = (W - st.nTotal) / (k - 1);
            ParcoursColonnes(*this, [&](COption* p, int, int nColonne, int, int) {
                if (nColonne != nColonneCourante) {
                    x += st.anLargeurs[nColonneCourante] + nExtra;
                    nColonneCourante = nColonne;
                    y = nHautColonne;
                }
                const tagSIZE s = p->stGetRawNeededSize(clDessin, clStyle, nLARGEUR_LIBRE);
                const int hPropre = nHauteurPropre(p);
                // The cell is as tall as the option needs, while the step to the next one is D. An
                // own height replaces both.
                const int h = hPropre ? hPropre : std::max<int>(s.cy, th);
                p->UpdateOptionRect(clDessin, x, y, x + s.cx, y + h, clStyle, nDecalage);
                y += hPropre ? hPropre : D;
            });
        }
        return;
    }
    // Fixed-width columns.
    const int F = st.nLargeurFixe;
    // A line is as tall as the caption format, or as the user's image if that is taller and the
    // control is not native. Cells have this height but follow each other at D, so the spare space
    // between lines stays outside the cells.
    int hLigne = th;
    if (!m_bNatif && pclGetUserImageCoche()) hLigne = std::max(hLigne, nGetTailleBitmapPerso(0));
    ParcoursColonnes(*this, [&](COption* p, int, int nColonne, int, int) {
        if (nColonne != nColonneCourante) {
            x += F + 2;
            nColonneCourante = nColonne;
            y = nHautColonne;
        }
        const int hPropre = nHauteurPropre(p);
        p->UpdateOptionRect(clDessin, x, y, x + F, y + (hPropre ? hPropre : hLigne), clStyle, nDecalage);
        y += hPropre ? hPropre : D;
    });
}

void CInterrupteur::UpdateOptionBoxMultiligne(CInfoDessin& clDessin, const tagRECT& rClient) {
    STDebutDisposition stDebut;
    if (!bDebutDisposition(*this, clDessin, rClient, &stDebut)) return;
    CStyleInterrupteur& clStyle = *stDebut.pclStyle;
    const int nLargeurClient = rClient.right - rClient.left;
    const int H = rClient.bottom - rClient.top;
    // No offset in the Vista look, where the image zone rather than the caption line sets the
    // height of the row.
    const int nDecalage =
        m_bLookVista ? 0 : std::max(0, (stDebut.th - stDebut.pPremiere->nTailleBitmapCoche(0)) / 2);
    const int L = _nGetNbLigneParCol();
    const int k = _nGetNbColonneDisposees();
    const STPrecalc st = stPreCalcTailleOption(*this, clDessin, clStyle, L, nLargeurClient);
    const int y0 = rClient.top + nConvertKVVersAPI(4);
    const int x0 = rClient.left + nConvertKVVersAPI(3);
    const int W = nLargeurClient - nConvertKVVersAPI(3);
    // Picks the placement from the line count and the column mode. The last branch also takes a
    // single column, and a single line that is not both spread and proportional.
    if (L == 1 && m_bRepartitUneLigne && m_bColonnesProportionnelles)
        UpdateOptionBoxSurUneLigne(*this, clDessin, clStyle, W, H, true, st, nDecalage, x0, y0);
    else if (L != 1 && m_bColonnesProportionnelles && k > 1)
        UpdateOptionBoxMultiColProportionnel(*this, clDessin, clStyle, W, H, rClient, st, nDecalage, x0, y0);
    else
        UpdateOptionBoxLargeurColFixe(*this, clDessin, clStyle, H, rClient, st.nLargeurFixe, nDecalage, x0, y0);
}

// Computes the size at which no caption has to wrap. It counts the hidden options too, and fills
// its columns with L options each, without the shorter last columns of the actual layout.
tagSIZE CInterrupteur::stDonneTailleIdeale() {
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    const int n = nGetNbOption();
    if (!pclStyle || n == 0) return tagSIZE{0, 5};
    CMesureOptions clMesure(this);
    CInfoDessin& clDessin = clMesure.clGet();
    CPasseDisposition clPasse;
    const int k = _nGetNbColonneDisposees();
    const int L = (n + k - 1) / k;
    int nTotal = 0, nColonnes = 0, nLigne = 0, wCol = 0, hCol = 5, wMax = 0, hMax = 0;
    for (int i = 0; i < n; ++i) {
        const tagSIZE s = m_tabOptions[i]->stGetNeededSize(clDessin, *pclStyle, nLARGEUR_LIBRE);
        wCol = std::max<int>(wCol, s.cx + 3);
        // The column starts with a gap of 5 and each option adds its height plus 5, so there is a
        // gap above the first option, between options and below the last.
        hCol += s.cy + 5;
        if (++nLigne == L) {
            nTotal += wCol + (nColonnes > 0 ? 5 : 0);
            wMax = std::max(wMax, wCol);
            hMax = std::max(hMax, hCol);
            ++nColonnes;
            nLigne = 0;
            wCol = 0;
            hCol = 5;
        }
    }
    if (nLigne > 0) {
        nTotal += wCol + 5;
        wMax = std::max(wMax, wCol);
        hMax = std::max(hMax, hCol);
    } else {
        // Closing gap on the right. Two columns whose options are 50 wide count 53 each: 53 + 58 +
        // 5 = 116.
        nTotal += 5;
    }
    tagSIZE st{nTotal, std::max(5, hMax)};
    // Equal columns all need the width of the widest one plus its gap: in the same example (53 +
    // 5) * 2, again 116.
    if (!m_bColonnesProportionnelles) st.cx = (wMax + 5) * k;
    // Reducing an empty rectangle by the frame turns it inside out, which reveals the frame's
    // thickness: with 2 units on each side it becomes 2, 2, -2, -2, and 4 is added to both
    // dimensions.
    tagRECT r{0, 0, 0, 0};
    CInfoDessinPourCalcTaille_Cache clCadre(this);
    vReduitDesDimentionsDuCadreEx(clCadre, &r, 0);
    st.cx += r.left - r.right;
    st.cy += r.top - r.bottom;
    return st;
}

bool CInterrupteur::vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE stLimite, unsigned nFlags) {
    COption* pPremiere = pclGetOption(0);
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    // On a false return *pstOptimale is left untouched.
    if (!(nFlags & 2) || !pstOptimale || !pPremiere || !pclStyle) return false;
    // With several lines only the height is proposed, as the line count times the first option's
    // optimal height; the width is the limit received. For one line it is the reverse: the width
    // is the sum of the options and the current height is kept.
    const int L = _nGetNbLigneParCol();
    if (L > 1) {
        *pstOptimale = tagSIZE{stLimite.cx, L * pPremiere->nGetHauteurOptimale()};
        return true;
    }
    if (_nGetNbColonneDisposees() < 2 || !m_bRepartitUneLigne || !m_bColonnesProportionnelles) return false;
    CMesureOptions clMesure(this);
    CPasseDisposition clPasse;
    int nLargeur = 0;
    for (int i = 0; i < _nGetNbOptionDisposees(); ++i)
        nLargeur += _pclGetOptionsAvecRepositionnementAuto(i)->stGetRawNeededSize(clMesure.clGet(), *pclStyle, nLARGEUR_LIBRE).cx;
    *pstOptimale = tagSIZE{nLargeur, nGetHauteur()};
    return true;
}

// Enlarges the rectangle until the check marks fit, captions not included. It reads the mark
// rectangles of the last layout, so that layout must have been done; hidden options are skipped
// but still count in the number of lines per column.
void CInterrupteur::DonneTailleCorrecte(tagRECT* prc) {
    if (!prc) return;
    const int n = nGetNbOption();
    const int k = _nGetNbColonneDisposees();
    const int L = n <= 1 ? 1 : (n + k - 1) / k;
    // A lone option needs no vertical gap, so the control can shrink to the height of its mark.
    const int nHautDebut = n == 1 ? 0 : 5;
    int nLigne = 0, wCol = 0, hCol = nHautDebut, nColonnes = 0, nLargeur = 0, nHauteur = 0;
    for (int i = 0; i < n; ++i) {
        COption* p = m_tabOptions[i];
        if (!p->bEstVisible()) continue;
        const tagRECT& r = p->rGetRectCoche();
        wCol = std::max<int>(wCol, r.right - r.left);
        hCol += (r.bottom - r.top) + (i < n - 1 ? 5 : 0);
        if (++nLigne == L) {
            nLargeur += nColonnes++ == 0 ? wCol : wCol + 5;
            nHauteur = std::max(nHauteur, hCol);
            nLigne = wCol = 0;
            hCol = nHautDebut;
        }
    }
    if (nLigne > 0) {
        nLargeur += wCol + 5;
        nHauteur = std::max(nHauteur, hCol);
    } else {
        nLargeur += 5;
    }
    nHauteur = std::max(5, nHauteur);
    // The comparison is made on a copy reduced by the frame, and the shortfall is added to the
    // outer rectangle: an inner width of 90 for a need of 100 moves prc->right by 10. Nothing is
    // reduced here.
    tagRECT r = *prc;
    CMesureOptions clMesure(this);
    vReduitDesDimentionsDuCadreEx(clMesure.clGet(), &r, 0);
    if (r.right - r.left < nLargeur) prc->right += nLargeur - (r.right - r.left);
    if (r.bottom - r.top < nHauteur) prc->bottom += nHauteur - (r.bottom - r.top);
    // Comes last so that the base class applies its own rules to the rectangle already enlarged.
    CChamp::DonneTailleCorrecte(prc);
}

void CInterrupteur::DrawBitmap(int nIndice, unsigned nFlags) {
    COption* p = pclGetOption(nIndice);
    if (!p) return;
    // Requests a repaint without drawing. In the ordinary look the mark alone changes; in the
    // Vista look the whole option is invalidated, down to the bottom of its hit rectangle, which
    // can lie below the option rectangle.
    if (!m_bLookVista) {
        tagRECT r = p->rGetRectCoche();
        Invalidate(&r, nFlags);
        return;
    }
    tagRECT r = p->GetRectOption();
    r.bottom = std::max(r.bottom, p->rGetRectHit().bottom);
    Invalidate(&r, nFlags);
}
