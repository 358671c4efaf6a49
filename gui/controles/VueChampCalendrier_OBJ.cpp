// The calendar view: layout, hit tests, hover and press, and drawing.
#include "gui/controles/VueChampCalendrier_OBJ.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/JourCalendrier.h"
#include "gui/draw/InfoDessin.h"

namespace kvvuecal {

using ECadre = CStyleCalendrier::ECadreJour;

// These numbers are compared with eGetStyle() throughout the view. A grid day frame also shifts
// the layout: _vGetRectTableauJour starts the table one pixel lower and the row of day names ends
// one pixel higher, which leaves room for the line drawn separately.
constexpr STYLE_CADRE CADRE_GRILLE = static_cast<STYLE_CADRE>(2);
constexpr STYLE_CADRE CADRE_GRILLE_TEXTE = static_cast<STYLE_CADRE>(26);  // no border of its own
constexpr STYLE_CADRE CADRE_GRILLE_2 = static_cast<STYLE_CADRE>(18);
constexpr STYLE_CADRE CADRE_NE_COUVRE_PAS = static_cast<STYLE_CADRE>(31);  // does not cover the cell
// Width of the Today button when the control is wider.
constexpr int nLARGEUR_BTN_AUJOURDHUI = 80;

// Two values count as no colour at all. _DessinFond and the row of day names then skip their fill,
// so what is already painted underneath stays visible.
bool bCouleurReelle(CCouleur cl) {
    const uint32_t n = static_cast<uint32_t>(cl);
    return n != 0xFFFFFFFFu && n != 0xFF000000u;
}

// The left and top edges are inside, the right and bottom edges are outside. Two cells that share
// an edge therefore never both claim the same pixel, and an empty rectangle contains no point.
bool bDansRect(const tagRECT& rc, const tagPOINT& pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

// The rectangle is taken by value because the offset is applied to the copy. Only direct calls to
// the painter's DessineImage go through here; the fills and the frames receive clDessin together
// with the client rectangle as it is.
CRectangle2D rPeintre(const CInfoDessin& clDessin, tagRECT r) {
    clDessin.AppliqueOffset(&r);
    return CRectangle2D(r.left, r.top, r.right, r.bottom);
}

// The date of that year, month and day as a calendar date.
CDateCalendrier clDateDe(int nAnnee, int nMois, int nJour) {
    // The parts are written as eight digits, for example 2008, 12 and 1 give "20081201". Nothing
    // is normalised here: a day number outside the month has to be brought back into a real month
    // first, as s_clDateDuNumero does.
    wchar_t sz[CDateCalendrier::TAILLE_BUFFER + 8];
    std::swprintf(sz, sizeof(sz) / sizeof(sz[0]), L"%04d%02d%02d", nAnnee, nMois, nJour);
    return CDateCalendrier(sz);
}

// Day 1 exists in every month, so DecaleMois can be applied to the result without meeting a day
// that the target month lacks (31 January has no counterpart in February).
CDateCalendrier clPremierDuMois(const CDateCalendrier& cl) { return clDateDe(cl.nGetAnnee(), cl.nGetMois(), 1); }

// Gives back the reference that the look-composing methods hand to their caller. Null is accepted,
// so a look that could not be composed needs no test of its own.
void Relache(CCadreLibelleAvecSurcharge* pcl) {
    if (pcl) pcl->nRelease();
}

// The day frame with a zone frame's overrides, as a value of its own: the
// layout measures through it without touching the view's working frame,
// which a drawing step may be holding.
CCadreLibelleAvecSurcharge clLookMesure(CStyleCalendrier& clStyle, ECadre e) {
    // The order matters: the day frame is the base and the zone frame is merged over it. The
    // style's frames are only read, because the merge goes into the local copy.
    CCadreLibelleAvecSurcharge cl(clStyle.clGetCadreJour(CStyleCalendrier::CADRE_JOUR));
    CCadreLibelleAvecSurcharge::sFusionDansCadreLibelle(&cl, clStyle.clGetCadreJour(e));
    return cl;
}

// Without a style the height is 0, and the callers' text minimum falls to their 7 pixels of
// margin, so the share of the client height normally decides.
int nHauteurLigneLook(CStyleCalendrier* pclStyle, ECadre e) {
    if (!pclStyle) return 0;
    CCadreLibelleAvecSurcharge cl = clLookMesure(*pclStyle, e);
    return cl.clGetLibelle().nGetHauteur1LigneTexte(nullptr);
}

}  // namespace kvvuecal

// ---------------------------------------------------------------------------
// Composition of a day's look

CVueChampCalendrier_Commun::CVueChampCalendrier_Commun() : m_clCadreTravail(nullptr) {}

CVueChampCalendrier_Commun::~CVueChampCalendrier_Commun() = default;

// There is a single working frame and each call overwrites it with the day frame, so a look that
// still points to it is lost as soon as another one is composed. Draw and release a look before
// asking for the next. The pointer is returned without an added reference; null means no control
// or no style.
CCadreLibelleAvecSurcharge* CVueChampCalendrier_Commun::_pclInitCadreTravail(CChampCalendrier* pclCalendrier) {
    CStyleCalendrier* pclStyle = pclCalendrier ? pclCalendrier->pclGetStyleCalendrier() : nullptr;
    if (!pclStyle) return nullptr;
    if (m_clCadreTravail.pclGetUser() != pclCalendrier) m_clCadreTravail.SetChampUserPNT(pclCalendrier, nullptr, 1);
    m_clCadreTravail.CopieFrom(&pclStyle->clGetCadreJour(CStyleCalendrier::CADRE_JOUR));
    // The qualified call runs CCadre's own version of the method and not an override of it. It
    // comes after CopieFrom, so that the font context is set on the copied frame.
    m_clCadreTravail.SetContextePolice(m_clCadreTravail.CCadre::vpiGetContextePolice());
    // The overrides of the calendar mode come last, on top of the copied day frame and before any
    // zone or day frame is merged by the callers.
    _vSurchargeStyleJourModeCalendrier(&m_clCadreTravail);
    return &m_clCadreTravail;
}

// Composes the day frame plus one zone frame. Whatever the merge returns, the caller owns one
// reference and must release it. pbNouveau tells whether the result is an object of its own (true)
// or the shared working frame (false).
CCadreLibelleAvecSurcharge* CVueChampCalendrier_Commun::_pclGetStyleZone(CChampCalendrier* pclCalendrier,
                                                                         CStyleCalendrier::ECadreJour eCadre,
                                                                         bool* pbNouveau) {
    CCadreLibelleAvecSurcharge* pcl = _pclInitCadreTravail(pclCalendrier);
    if (pbNouveau) *pbNouveau = false;
    if (!pcl) return nullptr;
    pcl = CCadreLibelleAvecSurcharge::spclFusionStyleJour(
        pcl, pclCalendrier->pclGetStyleCalendrier()->clGetCadreJour(eCadre), pclCalendrier);
    // The merge may hand back the working frame itself. A reference is added in that case so that
    // the caller's nRelease is balanced and does not take away the one the view relies on.
    if (pcl == &m_clCadreTravail) pcl->AddRef();
    else if (pbNouveau) *pbNouveau = true;
    return pcl;
}

// Builds the look of a cell by merging frames one over the other, so a later layer wins over an
// earlier one: row parity, weekend, holiday, out of bounds, other month, today, the day's own
// style, selection, hover. A holiday Sunday in row 3 that is also today gets the odd row, Sunday,
// holiday and today frames in that order. The caller owns one reference on the result, or gets
// null without a style.
CCadreLibelleAvecSurcharge* CVueChampCalendrier_Commun::_pclGetOrCreateStyleJourFromInfoJour(
    CChampCalendrier* pclCalendrier, int nLigne, const CChampCalendrier::stINFOJOUR& stInfo) {
    CCadreLibelleAvecSurcharge* pcl = _pclInitCadreTravail(pclCalendrier);
    if (!pcl) return nullptr;
    CStyleCalendrier& clStyle = *pclCalendrier->pclGetStyleCalendrier();
    const uint32_t dw = stInfo.dwEtat;
    // Each merge may return another object than the one it was given, so pcl has to be reassigned
    // at every layer. Keeping an older pointer would lose the layers added since.
    const auto Pose = [&](kvvuecal::ECadre e) {
        pcl = CCadreLibelleAvecSurcharge::spclFusionStyleJour(pcl, clStyle.clGetCadreJour(e), pclCalendrier);
    };
    Pose((nLigne & 1) ? CStyleCalendrier::CADRE_LIGNE_IMPAIRE : CStyleCalendrier::CADRE_LIGNE_PAIRE);
    if (dw & CChampCalendrier::ETAT_DIMANCHE) Pose(CStyleCalendrier::CADRE_DIMANCHE);
    else if (dw & CChampCalendrier::ETAT_SAMEDI) Pose(CStyleCalendrier::CADRE_SAMEDI);
    if (dw & (CChampCalendrier::ETAT_FERIE | 0x1000u)) Pose(CStyleCalendrier::CADRE_FERIE);
    if (dw & CChampCalendrier::ETAT_HORS_BORNE) Pose(CStyleCalendrier::CADRE_HORS_BORNE);
    const bool bAutreMois = (dw & CChampCalendrier::ETAT_AUTRE_MOIS) != 0;
    if (bAutreMois) {
        if (pclCalendrier->bGetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_VIDE)) {
            // Blank cells of other months: their frame alone.
            if (pcl != &m_clCadreTravail) kvvuecal::Relache(pcl);
            // The look composed so far is dropped. The working frame was skipped in the release
            // above because its extra reference is added only at the end of the method. What is
            // returned here is the style's own frame, with a reference so that the caller releases
            // it like any other look.
            CCadreLibelleAvecSurcharge* pclAutre = &clStyle.clGetCadreJour(CStyleCalendrier::CADRE_AUTRE_MOIS);
            pclAutre->AddRef();
            return pclAutre;
        }
        Pose(CStyleCalendrier::CADRE_AUTRE_MOIS);
    }
    if (dw & CChampCalendrier::ETAT_AUJOURDHUI) Pose(CStyleCalendrier::CADRE_AUJOURDHUI);
    // The style set on the individual day goes over today's frame but under the selection. For a
    // day of a neighbouring month it counts only when the option asks for it.
    if (stInfo.pclJour &&
        (!bAutreMois || pclCalendrier->bGetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_JOUR)))
        pcl = CCadreLibelleAvecSurcharge::spclFusionStyleJour(pcl, stInfo.pclJour->clGetStyle(), pclCalendrier);
    const CCadreLibelleAvecSurcharge& clSelection = clStyle.clGetCadreJour(CStyleCalendrier::CADRE_SELECTION);
    // When the control draws its selection with alpha, the selection frame is not merged at this
    // step.
    if ((dw & CChampCalendrier::ETAT_SELECTIONNE) && !pclCalendrier->vbDessinSelectionAvecAlpha()) {
        Pose(CStyleCalendrier::CADRE_SELECTION);
        // Pressed wins over focus: a selected day with both flags takes state 1, not 3. State 0
        // leaves the image of the selection frame as the merge set it.
        const int nEtat = (dw & CChampCalendrier::ETAT_ENFONCE) ? 1 : (dw & CChampCalendrier::ETAT_FOCUS) ? 3 : 0;
        if (nEtat) pcl->ModifieTypeEtNumImageSelonEtat(nEtat);
    }
    // Hover shows on a day only when the selection frame is made of nine images, since it borrows
    // that frame in state 4. A pressed day is left out, otherwise state 4 would replace the
    // pressed state 1 set just above.
    if ((dw & CChampCalendrier::ETAT_SURVOLE) && !(dw & CChampCalendrier::ETAT_ENFONCE) &&
        clSelection.eGetStyle() == CADRE_9IMAGES) {
        Pose(CStyleCalendrier::CADRE_SELECTION);
        pcl->ModifieTypeEtNumImageSelonEtat(4);
    }
    // Same ownership rule as in _pclGetStyleZone: the shared working frame leaves with a reference
    // of its own.
    if (pcl == &m_clCadreTravail) pcl->AddRef();
    return pcl;
}

// ---------------------------------------------------------------------------
// The view

CVueChampCalendrier_OBJ::CVueChampCalendrier_OBJ(CChampCalendrier* pclCalendrier) : CVueChamp_QT(pclCalendrier) {}

// The view holds one reference on each image it loaded. An image that was never loaded, or whose
// load gave nothing, is null and is skipped.
CVueChampCalendrier_OBJ::~CVueChampCalendrier_OBJ() {
    for (IImagePNT** ppi : {&m_piImageSuivant, &m_piImagePrecedent, &m_piImageFond})
        if (*ppi) {
            (*ppi)->Release();
            *ppi = nullptr;
        }
}

// The downcast holds because the constructor accepts only a calendar control. The result can be
// null; vDessinClientAt tests it once, and most drawing steps below rely on that test.
CChampCalendrier* CVueChampCalendrier_OBJ::_pclCalendrier() const {
    return static_cast<CChampCalendrier*>(_pclGetChamp());
}

CStyleCalendrier* CVueChampCalendrier_OBJ::_pclStyle() const {
    CChampCalendrier* pcl = _pclCalendrier();
    return pcl ? pcl->pclGetStyleCalendrier() : nullptr;
}

bool CVueChampCalendrier_OBJ::_bGrise() {
    CChampCalendrier* pcl = _pclCalendrier();
    return pcl && pcl->bIsGrayed();
}

CChampCalendrier::eMODEAFFICHAGE CVueChampCalendrier_OBJ::_eGetModeAffichage() {
    CChampCalendrier* pcl = _pclCalendrier();
    return pcl ? pcl->eGetModeAffichage() : CChampCalendrier::MODE_JOURS;
}

// Only the flag is cleared, since loading needs a painter and none is at hand here. The next
// drawing releases the old button images and loads those of the new style in _ChargeImagesBoutons.
void CVueChampCalendrier_OBJ::vOnStyleChange() { m_bImagesBoutonChargees = 0; }

// The base class handles the change first, then the control is invalidated without a rectangle,
// because a change of the model can move any part of the calendar.
void CVueChampCalendrier_OBJ::_vOnModifModele(eVUEMODIF eCode, unsigned nFlags, long nData) {
    CVueChamp_QT::_vOnModifModele(eCode, nFlags, nData);
    if (CChampCalendrier* pcl = _pclCalendrier()) pcl->Invalidate(nullptr, 1);
}

void CVueChampCalendrier_OBJ::vOnMoisChange(int, const CDateCalendrier&, const CDateCalendrier&) {
    if (CChampCalendrier* pcl = _pclCalendrier()) pcl->Invalidate(nullptr, 1);
}

void CVueChampCalendrier_OBJ::vOnChangeModeAffiche(int, int) {
    if (CChampCalendrier* pcl = _pclCalendrier()) pcl->Invalidate(nullptr, 1);
}

// Only the day's cell is repainted, and only for a property that shows. With type 1, bGetRectJour
// answers for days of the displayed month alone; for another date it returns false and nothing is
// invalidated.
void CVueChampCalendrier_OBJ::vOnModifPropJour(int nPropriete, const CDateCalendrier& clJour, intptr_t) {
    tagRECT rc{};
    if (_vbPropVisuelle(nPropriete) && bGetRectJour(nullptr, clJour, &rc, 1)) _vInvalidateClient(&rc, 0);
}

void CVueChampCalendrier_OBJ::vFermePopup() {
    if (CFenPrincipale* pclFen = pclGetFenetre()) pclFen->Ferme(nullptr);
}

// ---------------------------------------------------------------------------
// Hover and press

void CVueChampCalendrier_OBJ::vSetZoneSurvol(EZoneChamp eZone, const CDateCalendrier& clDate) {
    // The date matters only inside the day and month zones. Moving from the 3rd to the 4th keeps
    // the zone ZONE_CAL_JOUR but must still repaint two cells, whereas moving within a button
    // changes nothing and returns early.
    const bool bZoneDate = m_eZoneSurvol == ZONE_CAL_JOUR || m_eZoneSurvol == ZONE_CAL_MOIS;
    if (eZone == m_eZoneSurvol && !(bZoneDate && clDate != m_clDateSurvol)) return;
    // The old zone and date are kept aside before the members change, because both places need
    // repainting: the one that loses the hover look and the one that gains it.
    const EZoneChamp eAvant = m_eZoneSurvol;
    const CDateCalendrier clAvant = m_clDateSurvol;
    m_eZoneSurvol = eZone;
    m_clDateSurvol = clDate;
    _InvalidateZone(eAvant, clAvant, 16);
    _InvalidateZone(m_eZoneSurvol, m_clDateSurvol, 16);
}

// Works like the hover: the zone that was pressed and the one that becomes pressed are both
// invalidated. The stored values are read back while drawing, by _vnGetNumEtatZone, the month
// table and the Today button.
void CVueChampCalendrier_OBJ::vSetZoneCliquee(EZoneChamp eZone, const CDateCalendrier& clDate) {
    if (eZone == m_eZoneCliquee && !(m_eZoneSurvol == ZONE_CAL_JOUR && clDate != m_clDateCliquee)) return;
    const EZoneChamp eAvant = m_eZoneCliquee;
    const CDateCalendrier clAvant = m_clDateCliquee;
    m_eZoneCliquee = eZone;
    m_clDateCliquee = clDate;
    _InvalidateZone(eAvant, clAvant, 64);
    _InvalidateZone(m_eZoneCliquee, m_clDateCliquee, 64);
}

void CVueChampCalendrier_OBJ::_InvalidateZone(EZoneChamp eZone, const CDateCalendrier& clDate, unsigned nFlags) {
    tagRECT rc{};
    switch (eZone) {
    case ZONE_CAL_RIEN:
        return;
    case ZONE_CAL_BTN_PRECEDENT:
    case ZONE_CAL_BTN_SUIVANT:
        _vGetRectBtn(eZone, &rc);
        break;
    case ZONE_CAL_JOUR:
        // An empty date, or a day that has no cell in the displayed month, leaves nothing to
        // repaint.
        if (clDate.bEstVide() || !bGetRectJour(nullptr, clDate, &rc, 1)) return;
        break;
    case ZONE_CAL_BTN_AUJOURDHUI:
    case ZONE_CAL_BTN_AUJOURDHUI_PERIODE:
        _GetRectBtnAujourdhui(&rc);
        break;
    case ZONE_CAL_MOIS:
    case ZONE_CAL_MOIS_HORS_BORNE:
        // The month under the pointer is not singled out: the whole table of twelve months is
        // invalidated.
        _GetRectTableauMois(&rc);
        break;
    default:
        // Zones without a case of their own, such as the month title, have no rectangle computed
        // here, so the invalidation is requested without one.
        _vInvalidateClient(nullptr, nFlags);
        return;
    }
    _vInvalidateClient(&rc, nFlags);
}

// The order of the tests is the priority. A disabled control gives 2 for every zone; a zone that
// is both pressed and hovered gives 1, not 4. While bInDessinZR() holds, hover and press are
// ignored and the zone is drawn at rest.
int CVueChampCalendrier_OBJ::_vnGetNumEtatZone(int nZone) {
    CChampCalendrier* pcl = _pclCalendrier();
    if (!pcl) return 0;
    if (pcl->bIsGrayed()) return 2;
    if (pcl->bInDessinZR()) return 0;
    if (nZone == m_eZoneCliquee) return 1;
    if (nZone == m_eZoneSurvol) return 4;
    return 0;
}

// ---------------------------------------------------------------------------
// Layout

int CVueChampCalendrier_OBJ::_vnGetHauteurZoneBtnParcourt() {
    CChampCalendrier* pcl = _pclCalendrier();
    if (!pcl) return 0;
    // The client height is shared between the title strip, the day names and six weeks, hence 8
    // parts, and 9 with the Today button.
    const int n = pcl->bGetOptionsCalendrier(CChampCalendrier::OPT_BOUTON_AUJOURDHUI) ? 9 : 8;
    const int H = clGetDimClient().cy;
    // The text sets a floor of one line plus 7 pixels. With a height of 180 and the Today button
    // the share is 20, but a title line of 16 pixels needs 23, so 23 is used.
    return std::max(kvvuecal::nHauteurLigneLook(_pclStyle(), CStyleCalendrier::CADRE_TITRE) + 7, H / n);
}

// Same rule as the title strip, measured with the day name frame instead. The two heights differ
// when their fonts do, so neither can stand for the other.
int CVueChampCalendrier_OBJ::_nGetHauteurNomJour() {
    CChampCalendrier* pcl = _pclCalendrier();
    if (!pcl) return 0;
    const int n = pcl->bGetOptionsCalendrier(CChampCalendrier::OPT_BOUTON_AUJOURDHUI) ? 9 : 8;
    const int H = clGetDimClient().cy;
    return std::max(kvvuecal::nHauteurLigneLook(_pclStyle(), CStyleCalendrier::CADRE_NOM_JOUR) + 7, H / n);
}

int CVueChampCalendrier_OBJ::_nGetHauteurBtnAujourdhui() {
    CChampCalendrier* pcl = _pclCalendrier();
    // Without the button the height is 0, and the day table then reaches the bottom of the client
    // area.
    if (!pcl || !pcl->bGetOptionsCalendrier(CChampCalendrier::OPT_BOUTON_AUJOURDHUI)) return 0;
    return _vnGetHauteurZoneBtnParcourt();
}

void CVueChampCalendrier_OBJ::_vGetRectBtnEtMois(tagRECT* prc) {
    if (!prc) return;
    *prc = tagRECT{0, 0, clGetDimClient().cx, _vnGetHauteurZoneBtnParcourt()};
}

void CVueChampCalendrier_OBJ::_vGetRectTableauJour(tagRECT* prc) {
    if (!prc) return;
    const CDimension d = clGetDimClient();
    // Two pixels are kept free on each side; a client narrower than 4 pixels gives a table of
    // width 0 and not a negative one.
    const int W = std::max(0, static_cast<int>(d.cx) - 4);
    CStyleCalendrier* pclStyle = _pclStyle();
    const bool bGrille =
        pclStyle && pclStyle->clGetCadreJour(CStyleCalendrier::CADRE_JOUR).eGetStyle() == kvvuecal::CADRE_GRILLE;
    // The pixels left over by the division into seven columns are split between both sides. For a
    // client width of 205, W is 201, the remainder is 5, so the table goes from 4 to 200 with
    // columns of 28 pixels. The table width is always a multiple of 7.
    prc->left = (W % 7) / 2 + 2;
    prc->right = prc->left + (W / 7) * 7;
    // With a grid frame one more pixel is left above the first row, because the grid line is drawn
    // at one pixel above and to the left of the cell.
    prc->top = _vnGetHauteurZoneBtnParcourt() + _nGetHauteurNomJour() + (bGrille ? 1 : 0);
    prc->bottom = d.cy - _nGetHauteurBtnAujourdhui();
}

tagSIZE CVueChampCalendrier_OBJ::_clGetDimJour() {
    tagRECT rc{};
    _vGetRectTableauJour(&rc);
    // The minimum of 1 matters to eGetZoneFromPos, which divides by this size: in a very small
    // control the table can have no width, or a bottom above its top. The height is rounded down,
    // so a table of 130 pixels gives rows of 21.
    return tagSIZE{std::max(1, static_cast<int>((rc.right - rc.left) / 7)),
                   std::max(1, static_cast<int>((rc.bottom - rc.top) / 6))};
}

void CVueChampCalendrier_OBJ::_vGetRectNomJourDeLaSemaine(tagRECT* prc) {
    if (!prc) return;
    _vGetRectTableauJour(prc);
    CStyleCalendrier* pclStyle = _pclStyle();
    const bool bGrille =
        pclStyle && pclStyle->clGetCadreJour(CStyleCalendrier::CADRE_JOUR).eGetStyle() == kvvuecal::CADRE_GRILLE;
    // The bottom must be taken from the table's top before that top is moved up. With a title
    // strip of 23, names of 20 and a grid, the table starts at 44 and the names go from 24 to 43,
    // leaving the pixel row of the line free.
    prc->bottom = prc->top - (bGrille ? 1 : 0);
    prc->top -= _nGetHauteurNomJour();
}

void CVueChampCalendrier_OBJ::_GetRectTableauMois(tagRECT* prc) {
    if (!prc) return;
    _vGetRectTableauJour(prc);
    // In month mode there are no day names, so the months also take over the height of that row.
    prc->top -= _nGetHauteurNomJour();
}

// Gives a square button inside the title strip, 2 pixels from its top and bottom: a strip of 23
// pixels gives a side of 19. The previous and next buttons line up with the edges of the day
// table. An unknown zone gets an empty rectangle, which no point can hit.
void CVueChampCalendrier_OBJ::_vGetRectBtn(int nZone, tagRECT* prc) {
    if (!prc) return;
    *prc = tagRECT{0, 0, 0, 0};
    tagRECT rcZone{}, rcTableau{};
    _vGetRectBtnEtMois(&rcZone);
    _vGetRectTableauJour(&rcTableau);
    const int nHaut = rcZone.top + 2, nBas = rcZone.bottom - 2;
    const int s = std::max(0, nBas - nHaut);
    switch (nZone) {
    case ZONE_CAL_BTN_PRECEDENT:
        *prc = tagRECT{rcTableau.left, nHaut, rcTableau.left + s, nBas};
        break;
    case ZONE_CAL_BTN_SUIVANT:
        *prc = tagRECT{rcTableau.right - s, nHaut, rcTableau.right, nBas};
        break;
    // Zones 15 and 16 line up with the edges of the strip itself, 2 pixels in, and not with the
    // day table.
    case 15:
        *prc = tagRECT{rcZone.right - 2 - s, nHaut, rcZone.right - 2, nBas};
        break;
    case 16:
        *prc = tagRECT{rcZone.left + 2, nHaut, rcZone.left + 2 + s, nBas};
        break;
    default:
        break;
    }
}

void CVueChampCalendrier_OBJ::_vGetRectMois(tagRECT* prc) {
    if (!prc) return;
    tagRECT rcSuivant{};
    // The output first receives the previous button, which supplies the top and bottom of the
    // title. Its right edge then becomes the title's left, so the left must be computed before the
    // right is overwritten.
    _vGetRectBtn(ZONE_CAL_BTN_PRECEDENT, prc);
    _vGetRectBtn(ZONE_CAL_BTN_SUIVANT, &rcSuivant);
    prc->left = prc->right + 2;
    prc->right = rcSuivant.left + 2;
}

void CVueChampCalendrier_OBJ::_GetRectBtnAujourdhui(tagRECT* prc) {
    if (!prc) return;
    tagRECT rcTableau{};
    _vGetRectTableauJour(&rcTableau);
    *prc = tagRECT{rcTableau.left, rcTableau.bottom + 2, rcTableau.right, rcTableau.bottom + _nGetHauteurBtnAujourdhui()};
    CChampCalendrier* pcl = _pclCalendrier();
    if (!pcl) return;
    // A wide table gives a centred button of 80 pixels, a narrow one keeps the button at the full
    // table width. For a table from 4 to 200 the centre is 102 and the button goes from 62 to 142.
    if (prc->right - prc->left > kvvuecal::nLARGEUR_BTN_AUJOURDHUI) {
        const int nCentre = (prc->left + prc->right) / 2;
        prc->left = nCentre - kvvuecal::nLARGEUR_BTN_AUJOURDHUI / 2;
        prc->right = prc->left + kvvuecal::nLARGEUR_BTN_AUJOURDHUI;
        int nLargeur = 0;
        if (CStyleCalendrier* pclStyle = _pclStyle()) {
            // The caption is measured on a separate frame, so this method can be called for
            // layout, hit tests or drawing without disturbing a look already composed.
            CCadreLibelleAvecSurcharge clBtn = kvvuecal::clLookMesure(*pclStyle, CStyleCalendrier::CADRE_BOUTON_AUJOURDHUI);
            CInfoDessinPourCalcTaille clCalc;
            clBtn.GetNeededSizeCadreAvecFlag(clCalc, pcl->pszGetLibelleAujourdhui(), 0, &nLargeur, nullptr);
        }
        // The caption needs 4 pixels on each side. With a caption of 100 pixels, d is 14 and the
        // button grows from 62..142 to 48..156, which is 108 wide.
        if (nLargeur + 8 > kvvuecal::nLARGEUR_BTN_AUJOURDHUI) {
            const int d = (nLargeur - (kvvuecal::nLARGEUR_BTN_AUJOURDHUI - 8)) / 2;
            prc->left -= d;
            prc->right += d;
        }
    }
    // In period mode the button is 15 pixels longer on the right only, whether or not it was
    // narrowed above, so it is no longer centred.
    if (pcl->bGetOptionsCalendrier(CChampCalendrier::OPT_PERIODE)) prc->right += 15;
}

// ---------------------------------------------------------------------------
// Hit tests and geometry of dates

CDateCalendrier CVueChampCalendrier_OBJ::s_clDateDuNumero(const CDateCalendrier& clMois, int nJour) {
    // Turns a cell number, counted from 1 on the first day of the month, into a date. Numbers past
    // the end run into the next month: 32 in a month of 30 days is the 2nd of the next one. Only
    // one month on either side is reached, which is enough for a table of six weeks.
    const int nJours = clMois.nGetNbJourMois();
    if (nJour > nJours) {
        CDateCalendrier cl = kvvuecal::clPremierDuMois(clMois);
        cl.DecaleMois(1);
        return kvvuecal::clDateDe(cl.nGetAnnee(), cl.nGetMois(), nJour - nJours);
    }
    if (nJour >= 1) return kvvuecal::clDateDe(clMois.nGetAnnee(), clMois.nGetMois(), nJour);
    // For zero and negative numbers the month is shifted back first, so that the day count is that
    // of the previous month. In May, number 0 becomes 0 + 30, the 30th of April.
    CDateCalendrier cl = kvvuecal::clPremierDuMois(clMois);
    cl.DecaleMois(-1);
    return kvvuecal::clDateDe(cl.nGetAnnee(), cl.nGetMois(), nJour + cl.nGetNbJourMois());
}

EZoneChamp CVueChampCalendrier_OBJ::eGetZoneFromPos(const tagPOINT& pt, CDateCalendrier* pclDate) {
    CDateCalendrier clVide(L"");
    CDateCalendrier& clSortie = pclDate ? *pclDate : clVide;
    // The output is emptied before any test, so each zone that carries no date leaves it empty.
    // When the caller passes no date, a local one takes the writes.
    clSortie.InitDate(nullptr);
    CChampCalendrier* pcl = _pclCalendrier();
    tagRECT rc{};
    GetRectClient(&rc);
    if (!pcl || !kvvuecal::bDansRect(rc, pt)) return ZONE_CAL_HORS_CHAMP;
    // The first rectangle that contains the point wins, so the two buttons must be tested before
    // the title that lies between them.
    _vGetRectBtn(ZONE_CAL_BTN_PRECEDENT, &rc);
    if (kvvuecal::bDansRect(rc, pt)) return ZONE_CAL_BTN_PRECEDENT;
    _vGetRectBtn(ZONE_CAL_BTN_SUIVANT, &rc);
    if (kvvuecal::bDansRect(rc, pt)) return ZONE_CAL_BTN_SUIVANT;
    _vGetRectMois(&rc);
    if (kvvuecal::bDansRect(rc, pt)) return ZONE_CAL_TITRE_MOIS;
    if (pcl->bGetOptionsCalendrier(CChampCalendrier::OPT_BOUTON_AUJOURDHUI)) {
        _GetRectBtnAujourdhui(&rc);
        if (kvvuecal::bDansRect(rc, pt))
            return pcl->bGetOptionsCalendrier(CChampCalendrier::OPT_PERIODE) ? ZONE_CAL_BTN_AUJOURDHUI_PERIODE
                                                                             : ZONE_CAL_BTN_AUJOURDHUI;
    }
    const CDateCalendrier clMois = pcl->vclGetMoisCourant();
    if (!clMois.bEstValide()) return ZONE_CAL_RIEN;
    if (_eGetModeAffichage() == CChampCalendrier::MODE_MOIS) {
        _GetRectTableauMois(&rc);
        if (!kvvuecal::bDansRect(rc, pt)) return ZONE_CAL_RIEN;
        const int w = std::max(1, static_cast<int>((rc.right - rc.left) / 3));
        const int h = std::max(1, static_cast<int>((rc.bottom - rc.top) / 4));
        // Column and row are capped because the divisions leave spare pixels at the edges. In a
        // table 200 wide, w is 66 and x = 199 would give column 3; it is brought back to 2. In the
        // second row that makes 2 + 3 + 1 = 6, June.
        const int nMois = std::min((pt.x - rc.left) / w, 2) + 3 * std::min((pt.y - rc.top) / h, 3) + 1;
        // The date is filled in for an out-of-bounds month too; the zone alone tells the two cases
        // apart.
        clSortie = kvvuecal::clDateDe(clMois.nGetAnnee(), nMois, 1);
        return pcl->bMoisEstHorsBorne(clSortie) ? ZONE_CAL_MOIS_HORS_BORNE : ZONE_CAL_MOIS;
    }
    _vGetRectTableauJour(&rc);
    if (!kvvuecal::bDansRect(rc, pt)) return ZONE_CAL_RIEN;
    const tagSIZE stCellule = _clGetDimJour();
    const int nColonne = (pt.x - rc.left) / stCellule.cx, nLigne = (pt.y - rc.top) / stCellule.cy;
    const int c = pcl->nGetNumColFromJourSemaine(kvvuecal::clPremierDuMois(clMois).nGetJourDeLaSemaine());
    // Number of the cell counted from the 1st of the month, where c is the column of that 1st.
    // With c = 2, row 0 and column 2 give 2 + 0 - 2 + 1 = 1.
    int u = nColonne + 7 * nLigne - c + 1;
    // When the 1st falls in the first column, the table opens with a full week of the previous
    // month, so row 1, column 0 must give 0 + 7 - 0 + 1 - 7 = 1. This has to agree with
    // Get1erJourAffiche, which the drawing uses to place the days.
    if (c == 0) u -= 7;
    const int nJours = clMois.nGetNbJourMois();
    EZoneChamp eZone = ZONE_CAL_JOUR;
    if (u > nJours || u <= 0) {
        // With this option the cells of the other months are drawn blank, so they react to
        // nothing.
        if (pcl->bGetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_VIDE)) return ZONE_CAL_RIEN;
        eZone = u > nJours ? ZONE_CAL_JOUR_MOIS_SUIVANT : ZONE_CAL_JOUR_MOIS_PRECEDENT;
    }
    const CDateCalendrier clJour = s_clDateDuNumero(clMois, u);
    if (!clJour.bEstValide()) return ZONE_CAL_RIEN;
    // Bounds are checked before the output is written: a day outside them is reported by its zone,
    // with an empty date.
    if (!pcl->bDateEstDansLesBornes(clJour)) return ZONE_CAL_JOUR_HORS_BORNE;
    clSortie = clJour;
    return eZone;
}

// Counterpart of the month part of eGetZoneFromPos; the year plays no role. May gives n = 4, so
// column 1 and row 1. Both methods must keep the same 3 by 4 split of the same table.
bool CVueChampCalendrier_OBJ::bGetRectMois(const CDateCalendrier& clMois, tagRECT* prc) {
    if (!clMois.bEstValide() || !prc) return false;
    tagRECT rc{};
    _GetRectTableauMois(&rc);
    const int w = (rc.right - rc.left) / 3, h = (rc.bottom - rc.top) / 4;
    const int n = clMois.nGetMois() - 1;
    const int x = rc.left + (n % 3) * w, y = rc.top + (n / 3) * h;
    *prc = tagRECT{x, y, x + w, y + h};
    return true;
}

bool CVueChampCalendrier_OBJ::bGetRectJour(IPlageDessinPlanningAgenda*, const CDateCalendrier& clJour, tagRECT* prc,
                                           int nType) {
    CChampCalendrier* pcl = _pclCalendrier();
    if (!pcl || !prc || !clJour.bEstValide()) return false;
    const CDateCalendrier clMois = pcl->vclGetMoisCourant();
    if (!clMois.bEstValide()) return false;
    const bool bMemeMois = clJour.nGetAnnee() == clMois.nGetAnnee() && clJour.nGetMois() == clMois.nGetMois();
    if (!bMemeMois) {
        // Only type 2 accepts a day of a neighbouring month, and then only of the month just
        // before or just after the displayed one.
        if (nType != 2) return false;
        CDateCalendrier clAvant = kvvuecal::clPremierDuMois(clMois), clApres = kvvuecal::clPremierDuMois(clMois);
        clAvant.DecaleMois(-1);
        clApres.DecaleMois(1);
        const auto bDansMois = [&](const CDateCalendrier& m) {
            return clJour.nGetAnnee() == m.nGetAnnee() && clJour.nGetMois() == m.nGetMois();
        };
        if (!bDansMois(clAvant) && !bDansMois(clApres)) return false;
    }
    CDateCalendrier clPremier(L"");
    int nJour = 0;
    pcl->Get1erJourAffiche(&clPremier, &nJour);
    if (!clPremier.bEstValide()) return false;
    // The row comes from the distance in days to the first displayed day: 16 days further is row
    // 2. The column comes from the weekday, which agrees with it as long as the first displayed
    // day sits in column 0. A day outside the displayed cells is refused here, even if its month
    // was accepted above.
    const int nIndice = clJour.nVersEntier() - clPremier.nVersEntier();
    if (nIndice < 0 || nIndice >= CChampCalendrier::NB_CELLULE) return false;
    const int nLigne = nIndice / 7;
    const int nColonne = pcl->nGetNumColFromJourSemaine(clJour.nGetJourDeLaSemaine());
    tagRECT rc{};
    _vGetRectTableauJour(&rc);
    const tagSIZE st = _clGetDimJour();
    const int x = rc.left + nColonne * st.cx, y = rc.top + nLigne * st.cy;
    *prc = tagRECT{x, y, x + st.cx, y + st.cy};
    return true;
}

// ---------------------------------------------------------------------------
// Drawing

void CVueChampCalendrier_OBJ::vDessinClientAt(const CInfoDessin& clDessin) {
    CChampCalendrier* pcl = _pclCalendrier();
    // This is the guard for the whole drawing: the steps below use the control, the style and the
    // painter without testing them again, so they must not be called before this line has passed.
    if (!pcl || !_pclStyle() || !const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr)) return;
    // The background comes first because the other parts are painted over it. The title strip is
    // common to both modes, then either the months or the day names with the day table follow.
    _DessinFond(clDessin);
    _DessinBoutonEtMois(clDessin);
    if (_eGetModeAffichage() == CChampCalendrier::MODE_MOIS) {
        _DessinTableauMois(clDessin);
    } else {
        _DessinNomJourDeLaSemaine(clDessin);
        DessinTableauJour(clDessin);
    }
    if (pcl->bGetOptionsCalendrier(CChampCalendrier::OPT_BOUTON_AUJOURDHUI)) _DessinBtnAujourdhui(clDessin);
}

void CVueChampCalendrier_OBJ::_DessinFond(const CInfoDessin& clDessin) {
    CChampCalendrier* pcl = _pclCalendrier();
    tagRECT rcClient{};
    GetRectClient(&rcClient);
    const CCouleur clFond(pcl->vclGetPropCouleurFond());
    if (kvvuecal::bCouleurReelle(clFond)) sFillColorRect(clDessin, clFond, rcClient);
    IPeintre* piPeintre = const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);
    const wchar_t* pszImage = pcl->pszGetImage();
    const wchar_t* pszCharge = m_sNomImageFond.pszGet() ? m_sNomImageFond.pszGet() : L"";
    // The name of the loaded image serves as the cache key, so the image is loaded only when the
    // name changes and not at each paint. A null stored name counts as empty, so a control without
    // an image loads nothing on its first drawing.
    if (std::wcscmp(pszImage, pszCharge) != 0) {
        if (m_piImageFond) {
            m_piImageFond->Release();
            m_piImageFond = nullptr;
        }
        // The name is stored before the load and whatever its outcome, so an image that cannot be
        // loaded is not tried again at each paint.
        m_sNomImageFond = pszImage;
        if (*pszImage) {
            tagSIZE st{0, 0};
            m_piImageFond = pcl->piChargeImagePNT(pszImage, piPeintre, &st, 0, -1);
        }
        m_clStyleImageFond = _pclStyle()->clGetStyleImageFond();
    }
    if (m_piImageFond) piPeintre->DessineImage(m_piImageFond, &m_clStyleImageFond, kvvuecal::rPeintre(clDessin, rcClient));
}

void CVueChampCalendrier_OBJ::_DessinBoutonEtMois(const CInfoDessin& clDessin) {
    CChampCalendrier* pcl = _pclCalendrier();
    tagRECT rcZone{}, rcTitre{};
    _vGetRectBtnEtMois(&rcZone);
    _vGetRectMois(&rcTitre);
    CCadreLibelleAvecSurcharge* pclTitre = _pclGetStyleZone(pcl, CStyleCalendrier::CADRE_TITRE);
    if (!pclTitre) return;
    // The title's background fills the full width of the strip, so it has to be painted before the
    // buttons and the text.
    sFillColorRect(clDessin, pclTitre->clGetCouleurFond(), rcZone);
    // The title's look may be the shared working frame and is still needed after this call. The
    // buttons must therefore not compose a look in that frame: they use the style's button frame,
    // and their layout measures on separate copies.
    _DessinBoutonChangePeriode(clDessin);
    // In month mode the title shows the year alone, since the table below names the twelve months.
    // Otherwise the control's own mask is used, with month and year when it is empty.
    const wchar_t* pszMasque = L"AAAA";
    if (_eGetModeAffichage() != CChampCalendrier::MODE_MOIS) {
        pszMasque = pcl->pszGetFormatAffichageMois();
        if (!*pszMasque) pszMasque = L"MMMM AAAA";
    }
    CTString sTitre;
    pcl->FormateDate(pcl->vclGetMoisCourant(), pszMasque, &sTitre);
    pclTitre->SetAlignLibelle(VALIGN_CENTRE, HALIGN_CENTRE);
    pclTitre->SetRect(rcTitre);
    pclTitre->Draw(clDessin, sTitre.pszGet() ? sTitre.pszGet() : L"", _bGrise() ? 1 : 0);
    kvvuecal::Relache(pclTitre);
}

void CVueChampCalendrier_OBJ::_ChargeImagesBoutons(const CInfoDessin& clDessin) {
    if (m_bImagesBoutonChargees) return;
    // Set before the loads, so a missing image is not looked for again at each paint; only
    // vOnStyleChange clears it.
    m_bImagesBoutonChargees = 1;
    CChampCalendrier* pcl = _pclCalendrier();
    CStyleCalendrier* pclStyle = _pclStyle();
    IPeintre* piPeintre = const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);
    // The previous image is released before its slot is filled again. An empty or null name leaves
    // the slot null, and _Dessin1Bouton then draws an arrow.
    const auto Charge = [&](IImagePNT** ppi, const wchar_t* pszNom) {
        if (*ppi) {
            (*ppi)->Release();
            *ppi = nullptr;
        }
        if (pszNom && *pszNom) {
            tagSIZE st{0, 0};
            *ppi = pcl->piChargeImagePNT(pszNom, piPeintre, &st, 0, -1);
        }
    };
    Charge(&m_piImagePrecedent, pclStyle->pszGetImagePrecedent());
    Charge(&m_piImageSuivant, pclStyle->pszGetImageSuivant());
    m_clStyleImageBouton = pclStyle->clGetStyleImageBouton();
}

void CVueChampCalendrier_OBJ::_DessinBoutonChangePeriode(const CInfoDessin& clDessin) {
    _ChargeImagesBoutons(clDessin);
    _Dessin1Bouton(clDessin, ZONE_CAL_BTN_PRECEDENT, m_piImagePrecedent);
    _Dessin1Bouton(clDessin, ZONE_CAL_BTN_SUIVANT, m_piImageSuivant);
}

void CVueChampCalendrier_OBJ::_Dessin1Bouton(const CInfoDessin& clDessin, int nZone, IImagePNT* piImage) {
    CChampCalendrier* pcl = _pclCalendrier();
    CCadreLibelle& clCadre = _pclStyle()->clGetCadreBoutonParcourt();
    tagRECT rc{};
    _vGetRectBtn(nZone, &rc);
    const int nEtat = _vnGetNumEtatZone(nZone);
    clCadre.SetRect(rc);
    clCadre.DessinCadreEtLibSelonEtat(clDessin, L"", nEtat);
    if (piImage) {
        tagRECT rcInterne{};
        clCadre.GetInternalRect(&rcInterne);
        const int w = piImage->nGetLargeurImage(), h = piImage->nGetHauteurImage();
        // An image whose width is a multiple of its height is read as a strip of square pictures,
        // one for each state. An image of 64 by 16 gives k = 4.
        const int k = (h > 0 && w % h == 0) ? w / h : 1;
        // The state is set on a copy, so that the style kept for both buttons does not carry one
        // button's state over to the other.
        CStyleImageLocal clStyle = m_clStyleImageBouton;
        if (k > 1 && k <= 5) {
            clStyle.SetNbImageEtat(k, 1);
            // Pictures are counted from 1, and a state without a picture takes the last one. With
            // 4 pictures, state 0 uses picture 1, state 1 picture 2, and the hover state 4 picture
            // 4.
            clStyle.nSetCurrentImage(std::min(nEtat, k - 1) + 1);
        }
        const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr)->DessineImage(piImage, &clStyle,
                                                                                    kvvuecal::rPeintre(clDessin, rcInterne));
        return;
    }
    CCouleur cl = clCadre.clGetLibelle().clGetCouleur();
    // Without an image the arrow alone shows that the button is unavailable: it turns grey for a
    // blocked direction as well as for a disabled or read-only control.
    if (pcl->vbBoutonEstGrise(nZone) || pcl->bIsGrayed() || pcl->bIsReadOnly()) cl = CCouleur::Gris;
    const int nMarge = (rc.right - rc.left) < 13 ? 2 : 4;
    clCadre.DrawArrowThinColor(clDessin, nZone == ZONE_CAL_BTN_PRECEDENT ? 1 : 3, nMarge, cl,
                               nZone == m_eZoneCliquee ? 1u : 0u);
}

void CVueChampCalendrier_OBJ::_GetAbbrevJourDeLaSemaine(int nColonne, int nLargeurColonne, CTString* ps) {
    CChampCalendrier* pcl = _pclCalendrier();
    // The one-character form is written first and remains the answer whenever the column is too
    // narrow or the font height is unknown.
    pcl->GetJourDeLaSemaineSur1Char(nColonne, ps);
    if (pcl->nGetIDObjet() == CChampCalendrier::ID_TYPE) return;
    // Other controls show day names when a column is wide enough.
    tagLOGFONTW st{};
    _pclStyle()->clGetCadreJour(CStyleCalendrier::CADRE_NOM_JOUR).GetPoliceLibelle(&st);
    // LOGFONT heights can be negative, hence the absolute value. For a height of 12, columns under
    // 36 pixels keep the single character, those up to 120 take the short mask and wider ones the
    // long mask.
    const int nHauteur = std::abs(static_cast<int>(st.lfHeight));
    if (nHauteur <= 0 || nLargeurColonne < 3 * nHauteur) return;
    // 1 to 7 December 2008: a week starting on Monday 1 December.
    const int nJourSemaine = CChampCalendrier::snDecaleJourDeLaSemaine(nColonne, pcl->nGetNum1erJourAffiche());
    // Sunday is 0 in the weekday number and there is no 0 December, so it is moved to the 7th,
    // which was a Sunday.
    const int nJour = nJourSemaine == 0 ? 7 : nJourSemaine;
    pcl->FormateDate(kvvuecal::clDateDe(2008, 12, nJour),
                     nLargeurColonne > 10 * nHauteur ? pcl->vpszGetFormatMaskDateLongue()
                                                     : pcl->vpszGetFormatMaskDateCourte(),
                     ps);
}

void CVueChampCalendrier_OBJ::__DessinBordHautGaucheQuadrillage(const CInfoDessin& clDessin, const tagRECT& rc,
                                                                  CCouleur cl) {
    // One of the frame's two colours is transparent, so only part of its outline shows. The
    // rectangle starts one pixel up and to the left, which puts the line just outside the cell.
    CCadre clLigne(CADRE_3D_RELIEF, 1);
    clLigne.SetCouleurs(cl, CCouleur::Transparent);
    clLigne.SetRect(rc.left - 1, rc.top - 1, rc.right, rc.bottom);
    clLigne.DrawSansFond(clDessin);
}

void CVueChampCalendrier_OBJ::_DessinNomJourDeLaSemaine(const CInfoDessin& clDessin) {
    CChampCalendrier* pcl = _pclCalendrier();
    tagRECT rcLigne{};
    _vGetRectNomJourDeLaSemaine(&rcLigne);
    CCadreLibelleAvecSurcharge* pclNom = _pclGetStyleZone(pcl, CStyleCalendrier::CADRE_NOM_JOUR);
    if (!pclNom) return;
    // The style and the colours are read before SetStyle changes the frame, because the lines
    // drawn in the loop depend on the original style.
    const STYLE_CADRE eStyle = pclNom->eGetStyle();
    CCouleur clClair, clFonce, clFond;
    pclNom->GetCouleurs(&clClair, &clFonce, &clFond);
    if (eStyle == kvvuecal::CADRE_GRILLE) pclNom->SetStyle(kvvuecal::CADRE_GRILLE_TEXTE);
    // The fill spans the full client width, beyond the seven columns, so the side margins of the
    // table get the same colour.
    if (kvvuecal::bCouleurReelle(pclNom->clGetCouleurFond()))
        sFillColorRect(clDessin, pclNom->clGetCouleurFond(), tagRECT{0, rcLigne.top, clGetDimClient().cx, rcLigne.bottom});
    const int w = _clGetDimJour().cx;
    const bool bGrise = _bGrise();
    // One look serves all seven columns, with a new rectangle each time. Nothing called in the
    // loop may compose another look, since this one may be the shared working frame.
    for (int nColonne = 0; nColonne < 7; ++nColonne) {
        const tagRECT rc{rcLigne.left + nColonne * w, rcLigne.top, rcLigne.left + (nColonne + 1) * w, rcLigne.bottom};
        CTString s;
        _GetAbbrevJourDeLaSemaine(nColonne, w, &s);
        pclNom->SetRect(rc);
        pclNom->Draw(clDessin, s.pszGet() ? s.pszGet() : L"", bGrise ? 1 : 0);
        if (eStyle == kvvuecal::CADRE_GRILLE) __DessinBordHautGaucheQuadrillage(clDessin, rc, clClair);
        else if (eStyle == kvvuecal::CADRE_GRILLE_2) __DessinBordHautGaucheQuadrillage(clDessin, rc, clFonce);
    }
    kvvuecal::Relache(pclNom);
}

CCadreLibelleAvecSurcharge* CVueChampCalendrier_OBJ::_pclGetOrCreateStyleJour(int nLigne, int nJour,
                                                                               bool bSansAujourdhuiNiSelection) {
    CChampCalendrier* pcl = _pclCalendrier();
    if (!pcl) return nullptr;
    const CDateCalendrier clMois = pcl->vclGetMoisCourant();
    CChampCalendrier::stINFOJOUR st = pcl->stGetEtatJour(s_clDateDuNumero(clMois, nJour));
    // stGetEtatJour returns its result by value, so clearing the two flags affects this copy only.
    if (bSansAujourdhuiNiSelection) st.dwEtat &= ~(CChampCalendrier::ETAT_AUJOURDHUI | CChampCalendrier::ETAT_SELECTIONNE);
    return _pclGetOrCreateStyleJourFromInfoJour(pcl, nLigne, st);
}

void CVueChampCalendrier_OBJ::DessinTableauJour(const CInfoDessin& clDessin) {
    CChampCalendrier* pcl = _pclCalendrier();
    const CDateCalendrier clMois = pcl->vclGetMoisCourant();
    if (!clMois.bEstValide()) return;
    tagRECT rcTableau{};
    _vGetRectTableauJour(&rcTableau);
    const tagSIZE st = _clGetDimJour();
    CDateCalendrier clPremier(L"");
    int d = 0;
    // d receives the number of the first cell in the same counting as s_clDateDuNumero. With the
    // 1st in column 2 of the first row, d is -1 and that cell gets 2 + 0 - 1 = 1.
    pcl->Get1erJourAffiche(&clPremier, &d);
    for (int nLigne = 0; nLigne < 6; ++nLigne)
        for (int nColonne = 0; nColonne < 7; ++nColonne) {
            const int x = rcTableau.left + nColonne * st.cx, y = rcTableau.top + nLigne * st.cy;
            __DessineUnJour(clDessin, nLigne, nColonne, tagRECT{x, y, x + st.cx, y + st.cy}, nColonne + 7 * nLigne + d,
                            clMois);
        }
}

void CVueChampCalendrier_OBJ::__DessineUnJour(const CInfoDessin& clDessin, int nLigne, int nColonne,
                                              const tagRECT& rcCellule, int nJour, const CDateCalendrier& clMois) {
    CChampCalendrier* pcl = _pclCalendrier();
    CStyleCalendrier& clStyle = *_pclStyle();
    const int nJoursMois = clMois.nGetNbJourMois();
    // The number alone tells that a cell belongs to another month: below 1 is the previous one,
    // above the day count is the next one.
    const bool bAutreMois = nJour < 1 || nJour > nJoursMois;
    const CDateCalendrier clJour = s_clDateDuNumero(clMois, nJour);
    const CChampCalendrier::stINFOJOUR stInfo = pcl->stGetEtatJour(clJour);
    CCadreLibelleAvecSurcharge* pclLook = _pclGetOrCreateStyleJourFromInfoJour(pcl, nLigne, stInfo);
    if (!pclLook) return;
    tagRECT rc = rcCellule;
    if (pclLook->eGetStyle() == kvvuecal::CADRE_NE_COUVRE_PAS) {
        // A frame that does not cover the cell: the cell's background comes
        // from the look without today and selection, drawn first; the look
        // is composed again after it (both use the working frame).
        kvvuecal::Relache(pclLook);
        CChampCalendrier::stINFOJOUR stSans = stInfo;
        // Without these two flags, the composed look is what the cell would show as an ordinary
        // day, and only its background is painted.
        stSans.dwEtat &= ~(CChampCalendrier::ETAT_AUJOURDHUI | CChampCalendrier::ETAT_SELECTIONNE);
        CCadreLibelleAvecSurcharge* pclFond = _pclGetOrCreateStyleJourFromInfoJour(pcl, nLigne, stSans);
        if (pclFond && pclFond->eGetStyle() != kvvuecal::CADRE_NE_COUVRE_PAS) pclFond->_DrawFondRect(clDessin, rc);
        kvvuecal::Relache(pclFond);
        pclLook = _pclGetOrCreateStyleJourFromInfoJour(pcl, nLigne, stInfo);
        if (!pclLook) return;
    }
    std::wstring sLibelle;
    if (!(bAutreMois && pcl->bGetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_VIDE)))
        sLibelle = std::to_wstring(clJour.nGetJour());
    const CCadreLibelleAvecSurcharge& clCadreJour = clStyle.clGetCadreJour(CStyleCalendrier::CADRE_JOUR);
    bool bTraits = false;
    CCouleur clTrait;
    // When the cell and the plain day frame are both grids with the same light colour, the cell
    // drops its own border and may get separate lines instead. A cell with another light colour
    // keeps its frame.
    if (pclLook->eGetStyle() == kvvuecal::CADRE_GRILLE && clCadreJour.eGetStyle() == kvvuecal::CADRE_GRILLE) {
        CCouleur clClair, clFonce, clFond, clClairJour, clFonceJour, clFondJour;
        pclLook->GetCouleurs(&clClair, &clFonce, &clFond);
        clCadreJour.GetCouleurs(&clClairJour, &clFonceJour, &clFondJour);
        if (static_cast<uint32_t>(clClair) == static_cast<uint32_t>(clClairJour)) {
            pclLook->SetStyle(kvvuecal::CADRE_GRILLE_TEXTE);
            if (!bAutreMois) {
                const bool bAutreMoisGrille =
                    clStyle.clGetCadreJour(CStyleCalendrier::CADRE_AUTRE_MOIS).eGetStyle() == kvvuecal::CADRE_GRILLE;
                // The lines are drawn along the first row and the first column. If the days of
                // other months have no grid, the second row also needs them where nJour is below
                // 8, because the cell above then has a number below 1 and belongs to the previous
                // month.
                bTraits = nLigne == 0 || nColonne == 0 || (!bAutreMoisGrille && nLigne == 1 && nJour < 8);
                clTrait = clClair;
            }
        }
    } else if (pclLook->bArrondi() || pclLook->eGetStyle() == kvvuecal::CADRE_NE_COUVRE_PAS) {
        // Rounded frames, and those that do not cover the cell, are drawn in a centred square so
        // that they keep their proportions. A cell of 30 by 20 gives a side of 20, moved 5 pixels
        // to the right.
        const int w = rc.right - rc.left, h = rc.bottom - rc.top, s = std::min(w, h);
        rc.left += (w - s) / 2;
        rc.top += (h - s) / 2;
        rc.right = rc.left + s;
        rc.bottom = rc.top + s;
    }
    if (vbForceAlignJour()) pclLook->SetAlignLibelle(VALIGN_CENTRE, HALIGN_CENTRE);
    pclLook->SetRect(rc);
    pclLook->Draw(clDessin, sLibelle.c_str(), _bGrise() ? 1 : 0);
    // The lines come after the cell's own drawing, which would otherwise paint over them.
    if (bTraits) __DessinBordHautGaucheQuadrillage(clDessin, rcCellule, clTrait);
    kvvuecal::Relache(pclLook);
}

void CVueChampCalendrier_OBJ::_DessinTableauMois(const CInfoDessin& clDessin) {
    CChampCalendrier* pcl = _pclCalendrier();
    CStyleCalendrier& clStyle = *_pclStyle();
    const CDateCalendrier clMois = pcl->vclGetMoisCourant();
    if (!clMois.bEstValide()) return;
    const CDateCalendrier* pclSelection = pcl->pclGetDateCourante();
    const CCadreLibelleAvecSurcharge& clCadreJour = clStyle.clGetCadreJour(CStyleCalendrier::CADRE_JOUR);
    const bool bGrise = _bGrise();
    for (int nLigne = 0; nLigne < 4; ++nLigne)
        for (int nColonne = 0; nColonne < 3; ++nColonne) {
            const int nNumMois = 3 * nLigne + nColonne + 1;
            const CDateCalendrier clCellule = kvvuecal::clDateDe(clMois.nGetAnnee(), nNumMois, 1);
            const auto bMemeMois = [&](const CDateCalendrier& cl) {
                return cl.bEstValide() && cl.nGetAnnee() == clCellule.nGetAnnee() && cl.nGetMois() == nNumMois;
            };
            // -1 means that no selection look is merged. Pressed wins over hover, and hover over
            // the selected month, which uses state 0 and so keeps the selection frame's image
            // unchanged.
            int nEtat = -1;
            if (m_eZoneCliquee == ZONE_CAL_MOIS && bMemeMois(m_clDateCliquee)) nEtat = 1;
            else if (m_eZoneSurvol == ZONE_CAL_MOIS && bMemeMois(m_clDateSurvol)) nEtat = 4;
            else if (pclSelection && bMemeMois(*pclSelection)) nEtat = 0;
            // The working frame is set up again for each month, so the selection look of one cell
            // does not carry over to the next.
            CCadreLibelleAvecSurcharge* pcl1 = _pclInitCadreTravail(pcl);
            if (!pcl1) return;
            if (nEtat >= 0) {
                pcl1 = CCadreLibelleAvecSurcharge::spclFusionStyleJour(
                    pcl1, clStyle.clGetCadreJour(CStyleCalendrier::CADRE_SELECTION), pcl);
                if (nEtat) pcl1->ModifieTypeEtNumImageSelonEtat(nEtat);
            }
            if (pcl1 == &m_clCadreTravail) pcl1->AddRef();
            // A frame that does not cover its cell would leave a month without a full background,
            // so the style of the plain day frame takes its place.
            if (pcl1->eGetStyle() == kvvuecal::CADRE_NE_COUVRE_PAS) pcl1->SetStyle(clCadreJour.eGetStyle());
            tagRECT rc{};
            bGetRectMois(clCellule, &rc);
            CTString sNom;
            pcl->FormateDate(clCellule, L"MMMM", &sNom);
            pcl1->SetAlignLibelle(VALIGN_CENTRE, HALIGN_CENTRE);
            // The caption's background is made transparent for this drawing only, so that the
            // frame shows behind the month's name, and is then put back on the object.
            const CCouleur clFondLibelle = pcl1->clGetLibelle().clGetCouleurFond();
            pcl1->clGetLibelle().SetCouleurFond(CCouleur::Transparent);
            pcl1->SetRect(rc);
            pcl1->Draw(clDessin, sNom.pszGet() ? sNom.pszGet() : L"",
                       (bGrise || pcl->bMoisEstHorsBorne(clCellule)) ? 1 : 0);
            pcl1->clGetLibelle().SetCouleurFond(clFondLibelle);
            kvvuecal::Relache(pcl1);
        }
}

void CVueChampCalendrier_OBJ::_DessinBtnAujourdhui(const CInfoDessin& clDessin) {
    CChampCalendrier* pcl = _pclCalendrier();
    tagRECT rc{};
    _GetRectBtnAujourdhui(&rc);
    bool bNouveau = false;
    CCadreLibelleAvecSurcharge* pclBtn = _pclGetStyleZone(pcl, CStyleCalendrier::CADRE_BOUTON_AUJOURDHUI, &bNouveau);
    if (!pclBtn) return;
    // The caption's background is changed only when the merge produced an object of its own; the
    // shared working frame is left as it was composed.
    if (bNouveau) pclBtn->clGetLibelle().SetCouleurFond(CCouleur::Transparent);
    int nEtat;
    // Read-only comes first and shows the button as unavailable. The period variant is tested by
    // hand because _vnGetNumEtatZone compares a single zone, and it is asked here about the
    // ordinary button.
    if (pcl->bIsReadOnly()) nEtat = 2;
    else if (m_eZoneCliquee == ZONE_CAL_BTN_AUJOURDHUI_PERIODE) nEtat = 1;
    else if (m_eZoneSurvol == ZONE_CAL_BTN_AUJOURDHUI_PERIODE) nEtat = 4;
    else nEtat = _vnGetNumEtatZone(ZONE_CAL_BTN_AUJOURDHUI);
    pclBtn->SetRect(rc);
    pclBtn->DessinCadreEtLibSelonEtat(clDessin, pcl->pszGetLibelleAujourdhui(), nEtat);
    kvvuecal::Relache(pclBtn);
}
