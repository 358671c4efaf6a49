// The looper's view and the looper's drawing side: the client paint (the
// elements the layout places, each composed off screen by dressing the one
// set of template controls with its row), the background-only repaint of a
// paint arriving during a paint, the row colours and drawers, the text
// colour in progress handed to the captions drawn inside a row, and the
// state of the row being drawn that the controls ask while they draw.
// Colours -1 and 0xFF000000 both mean none.
#include "gui/table/VueChampZR.h"

#include <algorithm>
#include <cstdint>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/StyleImage.h"
#include "base/gdi/Stylo.h"
#include "gui/champ/TientChamp.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/habillage/Libelle.h"
#include "gui/listes/CalcLigneVisibleDansScrollView.h"
#include "gui/listes/SCrollViewListe.h"
#include "gui/style/StyleTable.h"
#include "gui/style/StyleZoneRepetee.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"

namespace {

// Both "none" values are tested together by bSansCouleurZR; the functions below return
// kTRANSPARENT when they find no colour, but may also pass on the other value unchanged from a
// style, so callers must not compare with one of them alone.
constexpr uint32_t kAUCUNE = 0xFFFFFFFFu;
constexpr uint32_t kTRANSPARENT = 0xFF000000u;
// Black is a real colour here: 0x000000 differs from kTRANSPARENT by its high byte, so
// bSansCouleurZR lets it through.
constexpr uint32_t kNOIR = 0x000000u;
// The element's paint info carries these flags of the parent's.
constexpr uint32_t kFLAG_ELEMENT = 0x1000;
// Passed on to the element of row 0 only; the other rows lose it even when the parent has it.
constexpr uint32_t kFLAG_ELEMENT_LIGNE0 = 0x10000;
// A control drawing itself inside a row.
constexpr uint32_t kFLAG_CHAMP_DANS_LIGNE = 0x20000;
// The selection frame drawn from nine images.
constexpr int kCADRE_9IMAGES = 24;
// The image mode of an opaque copy.
constexpr int kMODE_COPIE = 12;

bool bSansCouleurZR(uint32_t n) { return n == kAUCUNE || n == kTRANSPARENT; }

// Takes rc in the context's own coordinates and adds the offset to a copy, so callers pass
// unshifted rectangles. A colour of none or an empty or reversed rectangle paints nothing, which
// lets callers compute "the rest of the client" without testing it first: a last element ending at
// 500 in a client 400 high gives top 500, bottom 400, and no fill.
void Remplit(CInfoDessin& clDessin, uint32_t cl, const tagRECT& rc) {
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    if (!pi || bSansCouleurZR(cl) || rc.right <= rc.left || rc.bottom <= rc.top) return;
    tagRECT r = rc;
    clDessin.AppliqueOffset(&r);
    const CBrosse clBrosse{CCouleur(cl)};
    pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(r));
}

// The greyed rule: a greyed looper shows the window-background system
// colour as the 3D-button system colour.
uint32_t nGrise(uint32_t n, bool bGrise) {
    // When the 3D-button colour is itself none the row keeps its colour, otherwise greying would
    // turn a painted background into an unpainted one.
    if (bGrise && n == CCouleur::SysFondFenetre.nGetValeur() && !bSansCouleurZR(CCouleur::Sys3DBouton.nGetValeur()))
        return CCouleur::Sys3DBouton.nGetValeur();
    return n;
}

// A widget Qt paints, with its children, at rcCible: rendered onto the
// context's Qt device (the painter already drawing on it takes it, with its
// scale and clipping); a painter without one (an element's memory painter)
// gets the widget as an image: rendered at its size, encoded once and read
// back by one of the painter's images (the painter's way in for outside
// pixels), drawn stretched over rcCible, its transparent pixels letting the
// row's background through. The widget must stand in a shown window (the
// support window, parked out of sight, is) for its children to render.
bool bRendWidget(QWidget* pWidget, CInfoDessin& clDessin, const tagRECT& rcCible) {
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    if (!pWidget || !pi) return false;
    if (QPaintDevice* pDevice = clDessin.pGetDevicePourWidget()) {
        // Only the top left corner of rcCible counts on this path: the widget is rendered at its
        // own size, not stretched.
        tagPOINT pt{rcCible.left, rcCible.top};
        clDessin.AppliqueOffset(&pt);
        QPaintEngine* pMoteur = pDevice->paintingActive() ? pDevice->paintEngine() : nullptr;
        if (QPainter* pPainter = pMoteur ? pMoteur->painter() : nullptr) {
            pWidget->render(pPainter, QPoint(pt.x, pt.y), QRegion(), QWidget::DrawChildren);
            return true;
        }
        // The device is being painted but its painter cannot be reached. Qt allows one active
        // painter on a device, so rendering on it directly would fail; the widget is reported as
        // not drawn.
        if (pDevice->paintingActive()) return false;
        pWidget->render(pDevice, QPoint(pt.x, pt.y), QRegion(), QWidget::DrawChildren);
        return true;
    }
    const QSize clTaille = pWidget->size();
    if (clTaille.isEmpty() || rcCible.right <= rcCible.left || rcCible.bottom <= rcCible.top) return false;
    // The image starts fully transparent and only DrawChildren is asked of render, without the
    // window background, so pixels the widget does not paint stay transparent.
    QImage clImage(clTaille, QImage::Format_ARGB32_Premultiplied);
    clImage.fill(Qt::transparent);
    pWidget->render(&clImage, QPoint(), QRegion(), QWidget::DrawChildren);
    QByteArray aby;
    {
        // The inner block destroys the QBuffer, and so closes it, before aby is read back. PNG
        // loses nothing; for this format Qt takes quality 100 as the least compression, which
        // suits an image decoded again at once.
        QBuffer clTampon(&aby);
        if (!clTampon.open(QIODevice::WriteOnly) || !clImage.save(&clTampon, "PNG", 100)) return false;
    }
    IImagePNT* piImage = CInfoDessin::piCreeImagePNT(pi, nullptr, 0);
    if (!piImage) return false;
    bool bDessine = false;
    if (piImage->bChargeDepuisBuffer(aby.constData(), aby.size(), 2, 0)) {
        tagRECT r = rcCible;
        clDessin.AppliqueOffset(&r);
        CStyleImage clStyle;
        clStyle.SetMode(IMG_MODE_ETIRE);
        clStyle.SetOpacite(255);
        pi->DessineImage(piImage, &clStyle, CRectangle2D(r));
        bDessine = true;
    }
    // Released whether or not the bytes could be loaded; bDessine alone tells the caller if
    // something was drawn.
    piImage->Release();
    return bDessine;
}

// The system text colour stands for no colour of the row's own.
uint32_t nSansTexteSysteme(uint32_t n) { return n == CCouleur::SysTexte.nGetValeur() ? CChampZoneRepeteeObj::COULEUR_TEXTE_AUCUNE : n; }

}  // namespace

// ---------------------------------------------------------------------------
// Creation

CVueBase* CChampZoneRepeteeObj::vpclCreateVue(int nType) {
    // A view type other than the four tested gives null, so a caller must be ready to get no view.
    return nType == 1 || nType == CVueBase::TYPE_QT || nType == 5 || nType == 7 ? new CVueChampZR(this) : nullptr;
}

CVueChampZR::CVueChampZR(CChampZoneRepeteeObj* pclZR) : CVueChampTable(pclZR) {}

CVueChampZR::~CVueChampZR() = default;

CChampZoneRepeteeObj* CVueChampZR::_pclGetZR() const {
    CChampTable* pclTable = _pclGetTable();
    return pclTable ? pclTable->vpclCastToZoneRepetee() : nullptr;
}

// Returns -1 when there is no first support window. Rows start at 0, so AfficheLigneZR then finds
// no row equal to it and, outside edit mode, draws every row with the template controls.
int64_t CVueChampZR::_vnGetLigneSousSupport() {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR || !pclZR->pclGetFenSupportAt(0)) return -1;
    return pclZR->nGetLigneSupport();
}

void CVueChampZR::vDessinNonClient(const CInfoDessin& clDessin) { CVueChampTable::vDessinNonClient(clDessin); }

void CVueChampZR::vOnSupprimeLigne(long nLigne) { CVueChampTable::vOnSupprimeLigne(nLigne); }

bool CVueChampZR::_vbDessinTraiSepVertRupture() {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    return pclZR && pclZR->bMultiColonneZR();
}

// ---------------------------------------------------------------------------
// Client paint

namespace {

// Each element the layout places, in client coordinates; the bottom (the
// right edge on a horizontal data axis) of the last one is kept.
class CVisiteurElementsZR final : public IVisiteurPlageLayout {
public:
    // stZone is the scroll position, subtracted from the layout's coordinates to get client ones;
    // llDernier is the last row of the visited range, whose drawing also erases what remains of
    // its line.
    CVisiteurElementsZR(CVueChampZR& clVue, CInfoDessin& clDessin, const STPointD& stZone, int64_t llDernier)
        : m_clVue(clVue), m_clDessin(clDessin), m_stZone(stZone), m_llDernier(llDernier) {}
    bool vbVisite(int64_t llLigne, const CRectF& rc) override {
        // Each edge is converted by itself, the far ones from the sum of position and size.
        // Neighbours sharing an edge therefore get the same pixel: x 10.4 and width 20.4 end at
        // 30.8, cut to 30, and an element starting at 30.8 also begins at 30. Converting the width
        // alone could leave a gap. With a zone at y 250, an element at y 300 and 40 high runs from
        // 50 to 90.
        const tagRECT r{static_cast<int32_t>(rc.x - m_stZone.x), static_cast<int32_t>(rc.y - m_stZone.y),
                        static_cast<int32_t>(rc.x + rc.cx - m_stZone.x),
                        static_cast<int32_t>(rc.y + rc.cy - m_stZone.y)};
        m_clVue.vAfficheLigneDansLayout(static_cast<long>(llLigne), m_clDessin, r, llLigne == m_llDernier);
        m_rcDernier = r;
        m_bUn = true;
        return true;
    }
    // Stays false when the layout places nothing; m_rcDernier then means nothing and the paint
    // erases from 0.
    bool m_bUn = false;
    tagRECT m_rcDernier{0, 0, 0, 0};

private:
    CVueChampZR& m_clVue;
    CInfoDessin& m_clDessin;
    STPointD m_stZone;
    int64_t m_llDernier;
};

}  // namespace

// Saves the clip and the template's state, draws the pinned headers, then the elements through the
// layout (or stacked when there is none), erases what lies past the last one, and undoes the saves
// in reverse order. Running row code or drawing controls may destroy the looper, hence the bMort
// tests before pclZR is used again.
void CVueChampZR::vDessinClientAt(const CInfoDessin& clDessinConst) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR || !_pclGetStyleTable()) return;
    CInfoDessin& clDessin = const_cast<CInfoDessin&>(clDessinConst);
    if (m_bDessinEnCoursZR) {
        // A paint asked while the elements are being drawn (a control's
        // own repaint): only the backgrounds, the template is dressed for
        // another row.
        _RedrawFondChamp(clDessin);
        return;
    }
    CTientChamp clTient(pclZR);
    const tagRECT rcClient{0, 0, _nLargeurClient(), _nHauteurClient()};
    const int nJeton = clDessin.nSauveClippingEtIntersectRect(rcClient);
    // Raised before the state is saved, because _sSauveParamChampAvantRedraw calls UpdateWindow on
    // the template's controls during input; a looper paint arriving from there must already take
    // the background-only way.
    m_bDessinEnCoursZR = 1;
    CChampZoneRepeteeObj::STSauveParamRedrawZR stSauve;
    pclZR->_SauveParamChampAvantRedraw(-1);
    pclZR->_sSauveParamChampAvantRedraw(pclZR->pclGetConteneurZR(), stSauve);

    // The pinned break headers first, then their places kept out of the
    // clip for the elements.
    int nJetonEpingles = 0;
    if (pclZR->vbAvecRupture() && pclZR->_bHautRupureToujoursVisibleExiste() &&
        _nDessinHautRuptureToujourVisible(clDessin) > 0) {
        // The clip is saved after the pinned headers are drawn and before their area is taken out,
        // so the elements cannot paint over them. The token stays 0 when no header was drawn, and
        // 0 is what the restore below tests.
        nJetonEpingles = clDessin.nSauveClipping(nGetModeClipLigne());
        pclZR->_nClipHautRuptureToujourVisible(clDessin);
    }

    CLayoutManager_Base* pclLayout = pclZR->pclGetLayout();
    CSCrollViewListe* pclVue = pclZR->pclGetScrollView();
    const int64_t nOccurrence = pclZR->llListeOccurrence();
    bool bDernierConnu = false;
    tagRECT rcDernier{0, 0, 0, 0};
    if (nOccurrence > 0 && pclLayout && pclVue) {
        const CCalcLigneVisibleDansScrollView& clCalc = pclZR->clGetCalcLigneVisible();
        const int64_t llPremier = std::max<int64_t>(0, clCalc.nGetPosPremierVisible());
        // The calculator's last row is held to the rows that exist: with 10 rows and a computed
        // last row of 12, drawing stops at row 9.
        const int64_t llDernier = std::min<int64_t>(clCalc.nGetPosDernierVisibleMemePartiel(), nOccurrence - 1);
        // When no row falls in the range nothing is visited, bDernierConnu stays false and the
        // background covers the whole client.
        if (llDernier >= llPremier) {
            CVisiteurElementsZR clVisiteur(*this, clDessin, pclVue->vclGetPosZoneVisible(), llDernier);
            // The range is half open, hence the +1: rows 4 to 9 are asked for as {4, 10}.
            pclLayout->vVisitePlage({llPremier, llDernier + 1}, clVisiteur);
            bDernierConnu = clVisiteur.m_bUn;
            rcDernier = clVisiteur.m_rcDernier;
        }
    } else if (nOccurrence > 0) {
        // No layout yet: the elements stacked from the first visible one.
        int y = -pclZR->_nGetDecalagePremierVisible();
        // The stack starts above the client when the first row is partly scrolled away: an offset
        // of 15 puts its top at -15.
        const int nLargeur = pclZR->_nGetLargeurCelluleRZ(-1, 1);
        for (int64_t n = std::max<long>(0, pclZR->nGetPosPremierVisible()); n < nOccurrence && y < rcClient.bottom;
             ++n) {
            // The previous element may have destroyed the looper, so this is tested before pclZR
            // is asked for the next height.
            if (clTient.bMort()) break;
            const int nHauteur = pclZR->nHauteurLigne(n, 0);
            // A row without height takes no place and does not end the stack.
            if (nHauteur <= 0) continue;
            const tagRECT rc{0, y, nLargeur, y + nHauteur};
            // The last element is the final row or the one reaching the client's bottom: in a
            // client 100 high, a row at 80 that is 30 high ends at 110 and is the last.
            const bool bDernier = n + 1 >= nOccurrence || y + nHauteur >= rcClient.bottom;
            vAfficheLigneDansLayout(static_cast<long>(n), clDessin, rc, bDernier ? 1 : 0);
            rcDernier = rc;
            bDernierConnu = true;
            y += nHauteur;
        }
    }
    // Nothing below may run once the looper is gone, as the restore calls go through pclZR.
    if (clTient.bMort()) return;
    // Below (right of, rotated) the last element, the background colour.
    {
        const bool bRot = pclZR->vbModeRotation90();
        // With no element placed the start is 0, so an empty looper is filled entirely. A last
        // element reaching past the client gives an empty rectangle and no fill.
        const int nDebut = !bDernierConnu ? 0 : bRot ? rcDernier.right : rcDernier.bottom;
        const tagRECT rc = bRot ? tagRECT{nDebut, 0, rcClient.right, rcClient.bottom}
                                : tagRECT{0, nDebut, rcClient.right, rcClient.bottom};
        // Done while the pinned headers are still out of the clip; after the next restore this
        // fill could cover them.
        Remplit(clDessin, pclZR->vclGetPropCouleurFond(), rc);
    }
    if (nJetonEpingles) clDessin.RestaureClipping(nJetonEpingles, nGetModeClipLigne());

    // The template must be given back to the current row before the flag falls, since a full paint
    // starting in between would save a state still belonging to the last row drawn.
    pclZR->_sRestaureParamChampApresRedraw(pclZR->pclGetConteneurZR(), stSauve);
    pclZR->_RestaureParamChampApresRedraw();
    m_bDessinEnCoursZR = 0;
    clDessin.RestaureClipping(nJeton);
    // Comes last, with the template restored, the flag down and the clip put back, so that a paint
    // caused by this code is a full one and not the background-only repaint.
    if (pclZR->vbAvecRupture() && pclZR->nGetLigneDemandeBasRupture() >= 0) pclZR->bExecutePCodeAffichageBasRupture();
}

void CVueChampZR::_EffacePartieSousDerniereLigne(CInfoDessin& clDessin, int) {
    // The client paint erases below the last element it placed; alone, from
    // below the last visible element's rectangle.
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR) return;
    const int nOccurrence = static_cast<int>(pclZR->llListeOccurrence());
    // An empty looper keeps 0 here and has its whole client erased.
    int nDebut = 0;
    if (nOccurrence > 0) {
        tagRECT rc{0, 0, 0, 0};
        pclZR->GetRectAffichage(nOccurrence - 1, &rc, 0);
        nDebut = pclZR->vbModeRotation90() ? rc.right : rc.bottom;
    }
    const tagRECT rc = pclZR->vbModeRotation90() ? tagRECT{nDebut, 0, _nLargeurClient(), _nHauteurClient()}
                                                 : tagRECT{0, nDebut, _nLargeurClient(), _nHauteurClient()};
    Remplit(clDessin, pclZR->vclGetPropCouleurFond(), rc);
}

// ---------------------------------------------------------------------------
// Elements

void CVueChampZR::vAfficheLigneDansLayout(long nLigne, CInfoDessin& clDessin, const tagRECT& rcLigne, int bDerniere) {
    // Draws what surrounds an element as well as the element: break strips when the rows share a
    // line, the left separator of a centred layout, then the rest of the line after its last
    // element. Rows outside the list are ignored.
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR || nLigne < 0 || nLigne >= pclZR->llListeOccurrence()) return;
    tagRECT rc = rcLigne;
    // In these two modes the breaks are drawn here and rc is narrowed to the element alone;
    // AfficheLigneZR tests the same modes to leave the breaks out, so the two conditions must stay
    // in step or the breaks would be drawn twice or not at all.
    if (pclZR->bMultiColonneZRAvecRuputure() || (pclZR->_bModeGalerie() && pclZR->vbAvecRupture())) {
        // The row's display code runs before the rectangles are asked, so that they are read after
        // whatever it changed. A row whose code refuses is not drawn.
        if (!_bExecuteAffichageDeLigneAu1erPaint(nLigne)) return;
        _AfficheRupturesSiPresent(nLigne, clDessin);
        pclZR->GetRectAffichageSansRupture(nLigne, &rc);
    }
    _DessinSeparateurHAvec1erColSiCentre(clDessin, nLigne, rc);
    // A row whose display code is still pending goes through AfficheLigneZR even outside the clip,
    // because that is where the code gets run.
    const bool bAExecuter = (pclZR->dwGetLigneFlags(nLigne) & STElemListe::AFFICHAGE_A_EXECUTER) != 0;
    if (clDessin.bRectVisible(&rc) || bAExecuter) {
        // The height is the extent along the data axis, so it is the rectangle's width when
        // rotated.
        int nHauteur = pclZR->vbModeRotation90() ? rc.right - rc.left : rc.bottom - rc.top;
        AfficheLigneZR(nLigne, clDessin, rc.left, rc.top, &nHauteur);
    }
    CLayoutManager_Base* pclLayout = pclZR->pclGetLayout();
    // Without a layout yet a single-column looper has one element a line.
    const bool bDernierDeLigne = pclLayout ? pclLayout->vbEstDernierSurAxeSecondaire(nLigne) : !pclZR->bMultiColonneZR();
    // In gallery mode the last visible element does not by itself cause erasing; only the layout's
    // end of line does. In the other modes a half-filled last line, say two elements out of three
    // columns, is erased from its last element on.
    if ((bDerniere && !pclZR->_bModeGalerie()) || bDernierDeLigne)
        _EffaceFinLigneDansLayout(nLigne, clDessin, rc);
}

// Passes the row's full height, breaks included; the height AfficheLigneZR writes back goes into a
// local and is dropped.
void CVueChampZR::vAfficheLigne(long nLigne, CInfoDessin& clDessin, int nX, int nY, int) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR) return;
    int nHauteur = pclZR->nHauteurLigne(nLigne, 0);
    AfficheLigneZR(nLigne, clDessin, nX, nY, &nHauteur);
}

// On entry *pnHauteur is the height of the whole block, on return the height left for the element
// once the breaks are drawn. It stays as it was when the row is refused before that point. The
// order is fixed: display code, template dressed with the row, breaks, element composed off
// screen, then the finished image copied.
void CVueChampZR::AfficheLigneZR(int64_t nLigne, CInfoDessin& clDessin, int nX, int nY, int* pnHauteur) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclZR || !pclStyle || !pnHauteur || nLigne < 0 || nLigne >= pclZR->llListeOccurrence()) return;
    // Tested before the row's code is run or the template is changed, so a context without a
    // painter has no side effect.
    IPeintre* piCible = clDessin.piGetPeintreNoRef(nullptr);
    if (!piCible) return;
    CTientChamp clTient(pclZR);
    const bool bRot = pclZR->vbModeRotation90();
    const int nW = pclZR->_nGetLargeurCelluleRZ(nLigne, 1);
    int nH = *pnHauteur;
    const long l = static_cast<long>(nLigne);

    // Banners: a selected row the selection banner (its plain background
    // left out under a nine-image frame, except the current row in input
    // or in user action 5); else the hover banner of the hovered row.
    const bool bSelection = pclZR->bIsSelectedForPaint(l);
    bool bFondSaute = false;
    bool bSurvol = false;
    if (bSelection) {
        const bool bCouranteEnSaisie =
            nLigne == _nGetLigneCourante() && (pclZR->bEnSaisieZR() || pclZR->eActionUser() == 5);
        bFondSaute = pclStyle->clGetBandeauSelection().eGetStyle() == kCADRE_9IMAGES && !bCouranteEnSaisie;
    } else {
        // Hover is looked at only for a row that is not selected, so a selected row under the
        // mouse keeps the selection banner.
        bSurvol = pclZR->vbEffetSurvolElem() && pclZR->nGetLigneSurvol() == l;
    }
    // Running the row's code can refuse the row or destroy the looper; at this point nothing has
    // been changed yet, so leaving needs no restore.
    if (!_bExecuteAffichageDeLigneAu1erPaint(nLigne) || clTient.bMort()) return;

    // The template dressed with the row: only the break controls for the
    // row whose live controls the support window shows.
    const int64_t nSousSupport = _vnGetLigneSousSupport();
    const bool bSousSupport = nLigne == nSousSupport;
    // When false, for the row under the support window or in edit mode, the element still gets its
    // background, banner and separators, but no template control is drawn into it.
    const bool bAvecModele = !bSousSupport && !pclZR->bModeEdition();
    pclZR->_AttributVersPropChamp(nLigne, -1, bSousSupport ? 1 : 2, nullptr, nullptr);
    if (clTient.bMort()) return;
    CChampZoneRepeteeObj::STSauveEtatVisibleZR stEtat;
    // From here on each way out with a living looper must give stEtat back, otherwise the template
    // would keep this row's visible and greyed states.
    pclZR->_SetEtatEtVisibleChampSelonLigne(bAvecModele ? nLigne : -1, stEtat);

    // The row being drawn; its break header and footer around it.
    pclZR->SetLigneEnCoursDessin(l);
    // y and nH are handed to _DessineLesRuptures, which may move them to the part left for the
    // element. If y goes from 100 to 120, nHautRupture is 20, and _PeintElement uses it to start
    // the banner 20 above the element.
    int y = nY;
    int nHautRupture = 0;
    if (!pclZR->bMultiColonneZRAvecRuputure() && !pclZR->_bModeGalerie()) {
        _DessineLesRuptures(nLigne, clDessin, nX, &y, &nH);
        nHautRupture = y - nY;
    }
    *pnHauteur = nH;
    // The breaks can leave nothing for the element; the row in progress and the template's states
    // are still put back.
    if (nH < 1) {
        pclZR->SetLigneEnCoursDessin(-1);
        pclZR->_RestaureEtatEtVisibleChampSelonLigne(stEtat);
        return;
    }

    // The element off screen at (W, H) (exchanged rotated) times the scale.
    const int nLargeurImage = bRot ? nH : nW, nHauteurImage = bRot ? nW : nH;
    if (nLargeurImage <= 0 || nHauteurImage <= 0) {
        pclZR->SetLigneEnCoursDessin(-1);
        pclZR->_RestaureEtatEtVisibleChampSelonLigne(stEtat);
        return;
    }
    const double dEchelle = dGetEchelleDessinPeintre();
    // The pixel size is rounded to the nearest and never below 1: a width of 101 at scale 1.5
    // gives 151.5, plus 0.5, so 152 pixels.
    IPeintre* piMemoire = CInfoDessin::piCreePeintreMemoire(
        CSize2D(std::max(1, static_cast<int>(nLargeurImage * dEchelle + 0.5)),
                std::max(1, static_cast<int>(nHauteurImage * dEchelle + 0.5))),
        0, 0, nullptr);
    IImagePNT* piImage = nullptr;
    const uint32_t dwParent = clDessin.dwGetFlags();
    // Built from zero, so the parent's other flags do not reach the element. A parent with 0x11000
    // gives 0x11000 to row 0 and 0x1000 to row 3.
    const uint32_t dwElement = (dwParent & kFLAG_ELEMENT) | (nLigne == 0 ? (dwParent & kFLAG_ELEMENT_LIGNE0) : 0);
    // Without a memory painter nothing is composed, but the cleaning up after this block still
    // runs; piImage stays null and the copy is skipped.
    if (piMemoire) {
        piMemoire->DebuteDessinHorsEcran();
        // The scale goes into the painter's transformation, so everything drawn below keeps
        // unscaled coordinates while the image holds the scaled pixels.
        if (dEchelle != 1.0) {
            CMatrice clEchelle;
            clEchelle.clEchelle(dEchelle, dEchelle);
            piMemoire->SetTransformation(&clEchelle);
        }
        {
            // The block ends the drawing context's life before the off-screen drawing is closed
            // and the painter released.
            CInfoDessin clMemoire(piMemoire);
            clMemoire.SetFlags(dwElement);
            _PeintElement(nLigne, clMemoire, nW, nH, nHautRupture, bFondSaute, bSelection, bSurvol, bAvecModele);
        }
        // Called once the element is complete, while the off-screen drawing is still open.
        _vOnElementCompose(nLigne, piMemoire);
        piMemoire->TermineDessinHorsEcran();
        // The surface is taken before the painter is released and holds its own reference, given
        // back after the copy.
        piImage = piMemoire->piGetImageSurface();
        piMemoire->Release();
    }
    pclZR->SetLigneEnCoursDessin(-1);
    pclZR->SetCouleurTexteEnCours(CChampZoneRepeteeObj::COULEUR_TEXTE_AUCUNE);
    if (!clTient.bMort()) pclZR->_RestaureEtatEtVisibleChampSelonLigne(stEtat);
    if (!piImage) return;
    // Copied opaque into place at the element's own size.
    tagRECT rcImage{nX, y, nX + nLargeurImage, y + nHauteurImage};
    // The destination keeps the unscaled size: at scale 2 a 100 by 40 element is a 200 by 80 image
    // drawn into 100 by 40, so the extra pixels serve a denser screen.
    clDessin.AppliqueOffset(&rcImage);
    CStyleImage clStyle;
    clStyle.SetMode(static_cast<eIMG_MODE>(kMODE_COPIE));
    clStyle.SetOpacite(255);
    piCible->DessineImage(piImage, &clStyle, CRectangle2D(rcImage));
    piImage->Release();
}

// Layers the element from back to front: plain background, banner or background image, controls,
// separators. The origin is the element's top left corner, below its break header, and bAvecModele
// decides whether the template controls take part.
void CVueChampZR::_PeintElement(int64_t nLigne, CInfoDessin& clMemoire, int nW, int nH, int nHautRupture,
                                bool bFondSaute, bool bSelection, bool bSurvol, bool bAvecModele) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    const bool bRot = pclZR->vbModeRotation90();
    const long l = static_cast<long>(nLigne);
    // Set before the controls are drawn, because captions ask for it through
    // vclGetCouleurDessinTexteEnCours; AfficheLigneZR clears it once the element is finished.
    pclZR->SetCouleurTexteEnCours(pclZR->_clGetCoulTexteDessin(nLigne));
    if (!bFondSaute) _bAfficheFondLigne(nLigne, clMemoire, bRot ? nH : nW, bRot ? nW : nH);
    // The banner or the row's background image, from above the row's
    // break header so that a banner spanning the block lines up.
    bool bBandeau = false;
    // With a header of 20 and an element of 60, the banner runs from -20 over 80 and this image
    // shows its lower 60. If the call draws no banner, bBandeau stays false and the row's
    // background image is used instead.
    if (bSelection) bBandeau = bAfficheBandeauSelection9Images(l, clMemoire, 0, -nHautRupture, nH + nHautRupture, 0, 0);
    else if (bSurvol) bBandeau = _bAfficheBandeauSurvol9Images(l, clMemoire, 0, -nHautRupture, nH + nHautRupture, 0);
    if (!bBandeau) _AfficheImageFondLigne(nLigne, clMemoire, 0, -nHautRupture, nH + nHautRupture);
    if (bAvecModele) {
        // Gallery mode wins over elements of various widths. The controls must be fitted to the
        // row's cell before the next call, which reads their positions.
        const int nGenre = pclZR->_bModeGalerie() ? 3 : pclZR->_bLargeurElementDiverses() ? 1 : 0;
        pclZR->_TailleCelluleVersAncrangeChamps(nLigne, nGenre, 0);
        pclZR->_DessineLesChamps(clMemoire);
    }
    // Last, so that the controls cannot cover the separators.
    _DessinSeparateurHV(clMemoire, nW, nH);
}

// True means that the row may be drawn: it is outside the list, the looper is in direct access, or
// its code has already run. False can only come from the display code itself. The pending flag is
// what makes repeated calls for one row cheap, so the callers may both ask.
bool CVueChampZR::_bExecuteAffichageDeLigneAu1erPaint(int64_t nLigne) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR || nLigne < 0 || nLigne >= pclZR->llListeOccurrence()) return true;
    if (pclZR->eGetModeAccesDonnees() == TAD_ACCES_DIRECT) return true;
    if (!(pclZR->dwGetLigneFlags(static_cast<long>(nLigne)) & STElemListe::AFFICHAGE_A_EXECUTER)) return true;
    pclZR->_InitChargementEnTacheDeFond(nLigne);
    return pclZR->_vbExecutePCodeAffichage(static_cast<long>(nLigne));
}

// Starts at (0, 0), so it is meant for an element's own context. False tells that the row has no
// colour and nothing was painted.
bool CVueChampZR::_bAfficheFondLigne(int64_t nLigne, CInfoDessin& clDessin, int nLargeur, int nHauteur) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR) return false;
    const uint32_t cl = pclZR->_clGetCoulFondDessin(nLigne, 0);
    if (bSansCouleurZR(cl)) return false;
    Remplit(clDessin, cl, tagRECT{0, 0, nLargeur, nHauteur});
    return true;
}

// ---------------------------------------------------------------------------
// Separators and erasing

void CVueChampZR::_DessinSeparateurHV(CInfoDessin& clDessin, int nLargeur, int nHauteur) {
    // nLargeur and nHauteur are the row's own, height along the data axis, also when rotated. The
    // separator takes the element's last pixel line, not one beyond it: height 40 draws at 39, as
    // a horizontal line normally and as a vertical one when rotated.
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR) return;
    const bool bMulti = pclZR->bMultiColonneZR();
    if (!pclZR->vbModeRotation90()) {
        DessinLigneH(clDessin, 0, nHauteur - 1, nLargeur, 0);
        if (bMulti) _DessineSepVerticalLigne(clDessin, nLargeur, 0, nHauteur, _GetStyloVerticalLigne());
    } else {
        // Rotated: the row runs across, its length along x.
        __Rot90_DessinLigneV(clDessin, nHauteur - 1, 0, nLargeur, 0);
        if (bMulti) __Rot90_DessineSepHorzLigne(clDessin, 0, nLargeur, nHauteur, _GetStyloVerticalLigne());
    }
}

// stTaille is the size as seen on screen, so the two sides are exchanged for a rotated looper
// before the shared drawing, which expects the row's own width and height.
void CVueChampZR::DessinSeparateurHEtV(CInfoDessin& clDessin, const tagSIZE& stTaille) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR) return;
    if (pclZR->vbModeRotation90())
        _DessinSeparateurHV(clDessin, stTaille.cy, stTaille.cx);
    else
        _DessinSeparateurHV(clDessin, stTaille.cx, stTaille.cy);
}

// Each element of a multi-column looper draws a separator for its own column, so the left side of
// the first column in a centred layout needs this one. The first column is known by its left edge:
// with a margin of 30 and elements at 30, 130 and 230, only the one at 30 draws it. Without a
// margin there is nothing to separate.
void CVueChampZR::_DessinSeparateurHAvec1erColSiCentre(CInfoDessin& clDessin, int64_t, const tagRECT& rc) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR || !pclZR->bMultiColonneZR() || !pclZR->bLayoutCentre() || pclZR->vbModeRotation90()) return;
    const int nMarge = pclZR->vnGetMargePourCentrageAlign();
    if (nMarge == 0 || rc.left != nMarge) return;
    _DessineSepVerticalLigne(clDessin, nMarge, rc.top, rc.bottom - rc.top, _GetStyloVerticalLigne());
}

// Erases beside the element over its own height, up to the client's right edge; rotated, below it
// over its own width, down to the bottom. An element already reaching that edge gives an empty
// rectangle and nothing is painted.
void CVueChampZR::_EffaceFinLigneDansLayout(int64_t, CInfoDessin& clDessin, const tagRECT& rc) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR) return;
    const tagRECT r = pclZR->vbModeRotation90() ? tagRECT{rc.left, rc.bottom, rc.right, _nHauteurClient()}
                                                : tagRECT{rc.right, rc.top, _nLargeurClient(), rc.bottom};
    Remplit(clDessin, pclZR->vclGetPropCouleurFond(), r);
}

// nLargeur is the extent along the data axis: the height of the erased strip normally, its width
// when rotated. A start outside the client erases nothing.
void CVueChampZR::_EffacePartieDroite(CInfoDessin& clDessin, int nX, int nY, int nLargeur) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR || nLargeur <= 0) return;
    if (pclZR->vbModeRotation90()) {
        if (nY >= 0 && nY < _nHauteurClient())
            Remplit(clDessin, pclZR->vclGetPropCouleurFond(), tagRECT{nX, nY, nX + nLargeur, _nHauteurClient()});
    } else if (nX >= 0 && nX < _nLargeurClient()) {
        Remplit(clDessin, pclZR->vclGetPropCouleurFond(), tagRECT{nX, nY, _nLargeurClient(), nY + nLargeur});
    }
}

// ---------------------------------------------------------------------------
// Breaks and the background-only repaint

void CVueChampZR::_AfficheRupturesSiPresent(int64_t nLigne, CInfoDessin& clDessin) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR || nLigne < 0 || nLigne >= pclZR->llListeOccurrence()) return;
    tagRECT rc{0, 0, 0, 0};
    pclZR->GetRectAffichage(static_cast<long>(nLigne), &rc, 48);
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    // The break drawing works on local copies of position and height, and what it leaves in them
    // is dropped; the caller reads the element's place again with GetRectAffichageSansRupture.
    int y = rc.top;
    int nHauteur = rc.bottom - rc.top;
    _DessineLesRuptures(nLigne, clDessin, rc.left, &y, &nHauteur);
}

// Walks the rows line by line from the first visible one, filling in their colours and break
// backgrounds. It neither runs the rows' code nor dresses the template, so the outer paint finds
// its controls as it left them.
void CVueChampZR::_RedrawFondChamp(CInfoDessin& clDessin) {
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    if (!pclZR) return;
    const int64_t nOccurrence = pclZR->llListeOccurrence();
    if (nOccurrence <= 0) return;
    const int nLargeurClient = _nLargeurClient(), nHauteurClient = _nHauteurClient();
    const int nJeton = clDessin.nSauveClippingEtIntersectRect(tagRECT{0, 0, nLargeurClient, nHauteurClient});
    // At least one column, as with 0 the inner loop would never advance n.
    const int nColonnes = std::max(1, pclZR->nGetNbColonneListe());
    const bool bRupture = pclZR->vbAvecRupture();
    // The earlier value is kept and put back rather than cleared, so a caller that had already
    // asked for backgrounds only still has it afterwards.
    const bool bFondSeulAvant = bFondSeulRupture();
    SetFondSeulRupture(true);
    int64_t n = std::max<long>(0, pclZR->nGetPosPremierVisible());
    // In edit mode a single row is filled, the first visible one.
    const int64_t nFin = pclZR->bModeEdition() ? std::min(nOccurrence, n + 1) : nOccurrence;
    int y = -pclZR->_nGetDecalagePremierVisible();
    while (n < nFin && y < nHauteurClient) {
        int x = -pclZR->nGetDecalageH();
        int nHauteurDernier = 0;
        for (int c = 0; c < nColonnes && n < nFin; ++c, ++n) {
            const int nW = pclZR->_nGetLargeurCelluleRZ(n, 1);
            const int nH = pclZR->nHauteurLigne(n, 0);
            // The height of the last element looked at moves the next line down, so elements of
            // one line are taken to have the same height.
            nHauteurDernier = nH;
            const tagRECT rc{x, y, x + nW, y + nH};
            if (nH > 0 && clDessin.bRectVisible(&rc)) {
                // Local copies, because the breaks take their share of the block: the fill below
                // then covers only the element and not the break just drawn.
                int yLigne = y, hLigne = nH;
                if (bRupture) _DessineLesRuptures(n, clDessin, x, &yLigne, &hLigne);
                const uint32_t cl = pclZR->_clGetCoulFondDessin(n, 0);
                Remplit(clDessin, cl, tagRECT{x, yLigne, x + nW, yLigne + hLigne});
            }
            x += nW;
        }
        // A line without height still moves down by one pixel, which bounds the walk: in a client
        // 300 high at most 300 lines are looked at, even if thousands of rows have no height.
        if (nHauteurDernier <= 0) nHauteurDernier = 1;
        y += nHauteurDernier;
    }
    SetFondSeulRupture(bFondSeulAvant);
    clDessin.RestaureClipping(nJeton);
}

// ---------------------------------------------------------------------------
// The looper's side: drawers and colours

CLibelle* CChampZoneRepeteeObj::_pclLibelleDrawerAtLigne(int64_t nLigne, unsigned nOption) {
    // The drawer belongs to the row's default or to the style and is not the caller's to delete.
    // Null when the list's style is not a table style.
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyleListe());
    if (!pclStyle) return nullptr;
    CLibelle* pclDrawer = pclGetDefaultLibDrawer(nLigne);
    // The selection drawer is refused when bit 0 of nOption is set, in user action 5, for a row
    // outside the list and for a row that is not selected.
    if ((nOption & 1) || eActionUser() == 5 || nLigne < 0 || nLigne >= llListeOccurrence() ||
        !bIsSelectedForPaint(static_cast<long>(nLigne)))
        return pclDrawer;
    // The automatic empty row keeps its plain drawer.
    if (_vbSaisieAuto() && nLigne == llListeOccurrence() - 1) return pclDrawer;
    return &pclStyle->clGetLibelleLigneSelect();
}

// Bit 0 of nOption asks for the gallery popup's colour instead of a row's. Otherwise the first
// real colour wins, in this order: the row's drawer, its alternating drawer, the looper's own
// background unless its client is transparent, the selection drawer. The result can still mean
// none and must be tested with bSansCouleurZR.
uint32_t CChampZoneRepeteeObj::_clGetCoulFondDessin(int64_t nLigne, unsigned nOption) {
    if (nOption & 1) {
        auto* pclStyle = dynamic_cast<CStyleZoneRepetee*>(pclGetStyleListe());
        return pclStyle ? pclStyle->clGetCouleurFondPopupGalerie().nGetValeur() : kTRANSPARENT;
    }
    const bool bGrise = bIsGrayed();
    CLibelle* pclDrawer = _pclLibelleDrawerAtLigne(nLigne, nOption);
    if (!pclDrawer) return kTRANSPARENT;
    uint32_t cl = pclDrawer->clGetCouleurFond().nGetValeur();
    if (!bSansCouleurZR(cl)) return nGrise(cl, bGrise);
    // The alternating drawer's colour.
    if (CLibelle* pclAlterne = pclGetDefaultLibDrawer(nLigne)) {
        // This helps a selected row whose selection drawer has no colour: it falls back to the
        // alternating colour it would have unselected.
        cl = pclAlterne->clGetCouleurFond().nGetValeur();
        if (!bSansCouleurZR(cl)) return nGrise(cl, bGrise);
    }
    if (!vbClientTransparent()) {
        // The looper's own colour is returned as it is, without the greyed rule applied to the
        // drawers' colours.
        cl = vclGetPropCouleurFond();
        if (!bSansCouleurZR(cl)) return cl;
    }
    // A selected row without any: its selection drawer's.
    if (nLigne >= 0 && nLigne < llListeOccurrence() && bIsSelectedForPaint(static_cast<long>(nLigne)) &&
        !(nOption & 1)) {
        // This matters for a selected row that was given its plain drawer, in user action 5 or as
        // the automatic empty row; for the others the selection drawer was already tried first.
        if (auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyleListe()))
            return nGrise(pclStyle->clGetLibelleLigneSelect().clGetCouleurFond().nGetValeur(), bGrise);
    }
    return kTRANSPARENT;
}

// Black when there is no drawer. A selected row gets the selection drawer's text colour through
// the same choice as its background, so the two stay matched.
uint32_t CChampZoneRepeteeObj::_clGetCoulTexteDessin(int64_t nLigne) {
    CLibelle* pclDrawer = _pclLibelleDrawerAtLigne(nLigne, 0);
    return pclDrawer ? pclDrawer->clGetCouleur().nGetValeur() : kNOIR;
}

// Holds a row's colour only while its element is being composed; at other times it answers
// COULEUR_TEXTE_AUCUNE.
uint32_t CChampZoneRepeteeObj::vclGetCouleurDessinTexteEnCours() { return nSansTexteSysteme(m_clCouleurTexteEnCours); }

// A row outside the list, -1 included, answers COULEUR_TEXTE_AUCUNE instead of the black that
// _clGetCoulTexteDessin could give.
uint32_t CChampZoneRepeteeObj::vclGetCouleurDessinTexteSaisieAt(int64_t nLigne) {
    if (nLigne == -1 || nLigne < 0 || nLigne >= llListeOccurrence()) return COULEUR_TEXTE_AUCUNE;
    return nSansTexteSysteme(_clGetCoulTexteDessin(nLigne));
}

// Asks for the row under the support window; without one, -1 leads to no colour.
uint32_t CChampZoneRepeteeObj::vclGetCouleurDessinTexteSaisie() {
    return vclGetCouleurDessinTexteSaisieAt(m_clSupportZR.p ? nGetLigneSupport() : -1);
}

// These two backgrounds are also read by vbClientTransparent, so giving either a colour of none
// makes the client transparent and turns double buffering on.
void CChampZoneRepeteeObj::SetCouleurLignes_OBOSLETE(uint32_t clImpair, uint32_t clPair) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyleListe());
    if (!pclStyle) return;
    pclStyle->clGetLibelleImpair().SetCouleurFond(CCouleur(clImpair));
    pclStyle->clGetLibellePair().SetCouleurFond(CCouleur(clPair));
}

// Either pointer may be null when the caller wants one colour only. Without a table style both
// answer kTRANSPARENT.
void CChampZoneRepeteeObj::GetCouleurLignes_OBSOLETE(uint32_t* pclImpair, uint32_t* pclPair) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyleListe());
    if (pclImpair) *pclImpair = pclStyle ? pclStyle->clGetLibelleImpair().clGetCouleurFond().nGetValeur() : kTRANSPARENT;
    if (pclPair) *pclPair = pclStyle ? pclStyle->clGetLibellePair().clGetCouleurFond().nGetValeur() : kTRANSPARENT;
}

// ---------------------------------------------------------------------------
// The row being drawn

bool CChampZoneRepeteeObj::vbDessinLigneEnCoursDeSurvol() {
    // The first test is needed because -1 stands for no row being drawn: without it, an equal -1
    // for no hovered row would count as hover.
    return m_nLigneEnCours >= 0 && m_nLigneEnCours == nGetLigneSurvol();
}

// A control is hovered only together with its row: the one set of template controls serves all
// rows, so comparing the control alone would light it up in each of them.
bool CChampZoneRepeteeObj::vbDessinChampEnCoursDeSurvol(CChamp* pclChamp) {
    return pclChamp && vbDessinLigneEnCoursDeSurvol() && pclGetChampSurvolZR() == pclChamp;
}

bool CChampZoneRepeteeObj::vbDessinLigneEnCoursEstGrise() {
    // The range is tested again before the flags are read, as the list may have become shorter
    // since the row was noted.
    return m_nLigneEnCours >= 0 && m_nLigneEnCours < llListeOccurrence() &&
           (dwGetLigneFlags(m_nLigneEnCours) & STElemListe::GRISEE) != 0;
}

bool CChampZoneRepeteeObj::vbDessinLigneEnCoursDeSaisie() {
    return m_bEnSaisieZR && m_nLigneEnCours >= 0 && m_nLigneEnCours == nListeSelectNL(0);
}

// ---------------------------------------------------------------------------
// Backgrounds

uint32_t CChampZoneRepeteeObj::_vclGetBackGroundColor() {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyleListe());
    if (!pclStyle) return kTRANSPARENT;
    return vclGetPropCouleurFond();
}

// One colour of none among the even drawer, the odd drawer and the looper's background is enough,
// since some part of the client would then stay unpainted. No table style also counts as
// transparent.
bool CChampZoneRepeteeObj::vbClientTransparent() {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyleListe());
    if (!pclStyle) return true;
    if (bSansCouleurZR(pclStyle->clGetLibellePair().clGetCouleurFond().nGetValeur()) ||
        bSansCouleurZR(pclStyle->clGetLibelleImpair().clGetCouleurFond().nGetValeur()))
        return true;
    return bSansCouleurZR(vclGetPropCouleurFond());
}

// A transparent client is buffered whatever the table's own rule says.
bool CChampZoneRepeteeObj::bDoubleBuffer() { return vbClientTransparent() || CChampTable::bDoubleBuffer(); }

// ---------------------------------------------------------------------------
// Template controls

bool CChampZoneRepeteeObj::DessineunChampAt(CChamp* pclChamp, CInfoDessin& clDessin, const tagRECT& rcCadre) {
    // Draws one control into rcCadre, by its view when the view uses the painter, otherwise by
    // rendering its Qt widget. False when the frame is empty or nothing could be drawn.
    if (!pclChamp || rcCadre.right <= rcCadre.left || rcCadre.bottom <= rcCadre.top) return false;
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    if (!pi) return false;
    // A control with no view of its own (no window yet) gets one for this
    // drawing.
    CVueBase* pclVue = pclChamp->pclGetVue();
    // Owned by this call and deleted at its end; it stays null when the control has its own view,
    // and deleting null does nothing.
    CVueBase* pclTemporaire = nullptr;
    if (!pclVue) pclVue = pclTemporaire = pclChamp->vpclCreateVue(CVueBase::TYPE_QT);
    CVueBase_QT* pclVueQT = pclGetVue_QT(pclVue);
    bool bDessine = false;
    if (pclVueQT && !pclVueQT->vbAffichageQT()) {
        CInfoDessin clCopie(clDessin);
        // The flag, the offset and the clip go on a copy, so clDessin still has the row's
        // coordinates for the child widgets below and for the next control.
        clCopie.SetFlags(clDessin.dwGetFlags() | kFLAG_CHAMP_DANS_LIGNE);
        clCopie.AjouterOffset(rcCadre.left, rcCadre.top);
        // The offset comes first, so (0, 0) is now the control's corner and the clip can be given
        // by its size alone.
        const int nJeton = clCopie.nSauveClippingEtIntersectRect(
            tagRECT{0, 0, rcCadre.right - rcCadre.left, rcCadre.bottom - rcCadre.top});
        pclVueQT->vDessinNonClient(clCopie);
        // The painter's state is kept around the client part only: what
        // vPrepareInfoDessinZoneClient changes for the inner area must not remain for the next
        // control.
        pi->SauveEtat();
        pclVueQT->vPrepareInfoDessinZoneClient(&clCopie);
        pclVueQT->vDessinClientAt(clCopie);
        pi->RestaureEtat();
        clCopie.RestaureClipping(nJeton);
        bDessine = true;
        // Widgets Qt paints inside the control (an edit's line edit) over
        // the frame the view drew, at their places in the control.
        if (QWidget* pWidget = pclChamp->pGetFenetre()) {
            // Back on clDessin, whose coordinates are those of rcCadre: a child reaching past the
            // control is cut at its frame.
            const int nJetonFils = clDessin.nSauveClippingEtIntersectRect(rcCadre);
            for (QWidget* pFils : pWidget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                // isVisibleTo asks whether the child would show if the control did, so a control
                // that is hidden itself still has its children drawn. Children that are windows of
                // their own, such as popups, are left out.
                if (!pFils->isVisibleTo(pWidget) || pFils->isWindow()) continue;
                // Width and height are added to the corner because QRect::right() and bottom()
                // give the last pixel inside, one less than the exclusive edge used by tagRECT.
                const QRect r = pFils->geometry();
                bRendWidget(pFils, clDessin,
                            tagRECT{rcCadre.left + r.left(), rcCadre.top + r.top(), rcCadre.left + r.left() + r.width(),
                                    rcCadre.top + r.top() + r.height()});
            }
            clDessin.RestaureClipping(nJetonFils);
        }
    } else if (QWidget* pWidget = pclChamp->pGetFenetre()) {
        bDessine = bRendWidget(pWidget, clDessin, rcCadre);
    }
    delete pclTemporaire;
    return bDessine;
}

void CChampZoneRepeteeObj::_DessineLesChamps(CInfoDessin& clDessin) {
    CConteneurChamp* pclModele = pclGetConteneurZR();
    if (!pclModele) return;
    const bool bEdition = bModeEdition();
    // Controls are drawn in the container's order, so a later one covers an earlier one. In edit
    // mode, unless the context has flag 0x10, the initial positions are used; otherwise the
    // current ones, which _PeintElement has just fitted to the row's cell.
    for (int i = 0, n = pclModele->nGetNbChamp(); i < n; ++i) {
        CChamp* pcl = pclModele->pclGetChamp(i);
        if (!pcl || !pcl->bIsVisible()) continue;
        tagRECT rc;
        if (bEdition && !(clDessin.dwGetFlags() & 0x10)) {
            rc = tagRECT{pcl->nGetPosXInitialAPI(), pcl->nGetPosYInitialAPI(), 0, 0};
            rc.right = rc.left + pcl->nGetLargeur();
            rc.bottom = rc.top + pcl->nGetHauteur();
        } else {
            rc = tagRECT{pcl->nGetPosX(), pcl->nGetPosY(), pcl->nGetPosX() + pcl->nGetLargeur(),
                         pcl->nGetPosY() + pcl->nGetHauteur()};
        }
        if (!clDessin.bRectVisible(&rc)) continue;
        CTientChamp clTient(pcl);
        DessineunChampAt(pcl, clDessin, rc);
        // If drawing a control destroyed it, the container has changed and the count read at the
        // start may no longer hold, so the walk stops.
        if (clTient.bMort()) return;
    }
}

void CChampZoneRepeteeObj::_vDessineLesChampsRupture(CInfoDessin& clDessin, CRuptureZR* pclPartie,
                                                     tagPOINT ptOrigine) {
    // Breaks are not part of a row: their captions must not take the text colour of the element
    // drawn before. AfficheLigneZR draws the breaks before _PeintElement sets the row's colour, so
    // clearing it here loses nothing.
    m_clCouleurTexteEnCours = COULEUR_TEXTE_AUCUNE;
    if (!pclPartie || nGetIndiceRuptureFromPtr(pclPartie) < 0) return;
    // In z-order, painter-drawn controls through their views and widgets
    // Qt paints rendered (also into an element's off-screen painter, which
    // the table's own rendering, asking for a device, would miss).
    for (int i = 0, n = pclPartie->vnGetNbChampAEnumerer(); i < n; ++i) {
        auto* pcl = dynamic_cast<CChamp*>(pclPartie->vpclEnumereChamp_ParZOrder(i));
        if (!pcl || !pcl->bIsVisible()) continue;
        // The initial positions are relative to the break, and ptOrigine brings them to where this
        // break is being drawn.
        const int x = pcl->nGetPosXInitialAPI() + ptOrigine.x, y = pcl->nGetPosYInitialAPI() + ptOrigine.y;
        CTientChamp clTient(pcl);
        DessineunChampAt(pcl, clDessin, tagRECT{x, y, x + pcl->nGetLargeur(), y + pcl->nGetHauteur()});
        if (clTient.bMort()) return;
    }
}

void CChampZoneRepeteeObj::sSetFlagInDessinZRListeChamp(CTTableauPtr<CChamp>& tab, bool bDans) {
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i)
        if (CChamp* pcl = tab[i]) pcl->SetInDessinZR(bDans ? 1 : 0);
}

// Flags the template's controls, children included, as being drawn by the looper, and during input
// remembers who has the focus. Must be paired with _sRestaureParamChampApresRedraw on the same
// container.
void CChampZoneRepeteeObj::_sSauveParamChampAvantRedraw(CConteneurChamp* pclConteneur, STSauveParamRedrawZR& stSauve) {
    stSauve = STSauveParamRedrawZR{};
    CTTableauPtr<CChamp> tab;
    if (pclConteneur) pclConteneur->ChampGetListeTousLesChampsFils(tab);
    // During input the controls' pending repaints are carried out first, before the flag that
    // marks them as drawn by the looper is raised.
    if (m_bEnSaisieZR) {
        for (int i = 0, n = tab.nGetNbElement(); i < n; ++i)
            if (CChamp* pcl = tab[i]) pcl->UpdateWindow();
    }
    sSetFlagInDessinZRListeChamp(tab, true);
    if (m_bEnSaisieZR) {
        // Dressing the template with other rows may move the focus, so both the widget and the
        // input control are noted, to be compared after the paint.
        stSauve.pWidgetFocus = QApplication::focusWidget();
        stSauve.pclChampFocus = m_pclChampFocusZR;
    }
}

void CChampZoneRepeteeObj::_sRestaureParamChampApresRedraw(CConteneurChamp* pclConteneur,
                                                           STSauveParamRedrawZR& stSauve) {
    CTientChamp clTient(this);
    // The template shows the current row again.
    vAttributEtAncrageLigneEnCoursVersPropChamp();
    if (clTient.bMort()) return;
    // The focus goes back only if the input control is still the same and its window is the widget
    // that had it. If input has moved to another control during the paint, the focus is left where
    // it is.
    if (m_bEnSaisieZR && stSauve.pWidgetFocus && stSauve.pclChampFocus == m_pclChampFocusZR &&
        m_pclChampFocusZR && m_pclChampFocusZR->pGetFenetre() == stSauve.pWidgetFocus &&
        QApplication::focusWidget() != stSauve.pWidgetFocus)
        stSauve.pWidgetFocus->setFocus();
    CTTableauPtr<CChamp> tab;
    if (pclConteneur) pclConteneur->ChampGetListeTousLesChampsFils(tab);
    sSetFlagInDessinZRListeChamp(tab, false);
    // Emptied so that the widget and control pointers are not used again after this paint.
    stSauve = STSauveParamRedrawZR{};
}
