// The super-control's sizes, scrolled area, focus, stacking, planes and
// creation: how its width and height carry its anchored children along, the
// total area its automatic scroll bars scroll over, where its logical
// coordinates lie once scrolled, the entry and leave codes it runs, and the
// creation of its children's widgets with its own.
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdint>

#include "gui/champ/FenPrincipale.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/SuperChamp.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Options of the children's anchoring step after a change of the
// super-control's height or width, outside and inside a layout change.
constexpr unsigned OPT_ANCRAGE_HAUTEUR = 4, OPT_ANCRAGE_HAUTEUR_AGENCEMENT = 4100;
// In each pair, the value used inside a layout change is the other one plus 4096: 4 gives 4100 and
// 1032 gives 5128. A change to one value of a pair has to be carried to the other.
constexpr unsigned OPT_ANCRAGE_LARGEUR = 1032, OPT_ANCRAGE_LARGEUR_AGENCEMENT = 5128;
// Reference-size flags: 4 keeps the reference width, 2 the reference height.
constexpr unsigned REF_GARDE_LARGEUR = 4, REF_GARDE_HAUTEUR = 2;

// The size the super-control's own widget would show of a total: a total
// one more than the size (a rounding of the unit conversion) is the size.
int nTotalEcran(int nTotalAPI, int nTaille) { return nTotalAPI == nTaille + 1 ? nTaille : nTotalAPI; }

}  // namespace

// ---------------------------------------------------------------------------
// Widget

QWidget* CSuperChamp::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                           CVueBase_QT* pclVue) {
    // With a controller the dispatcher takes the popup flags when the
    // record asks for them and registers itself.
    auto* pWidget = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    // Qt then delivers mouse moves even while no button is held down.
    pWidget->setAttribute(Qt::WA_MouseTracking, true);
    pWidget->setFocusPolicy(Qt::NoFocus);
    return pWidget;
}

// The order matters: the base creation comes first, then the children's widgets, then the bars,
// and the Qt stacking last, once the widgets it orders exist. Clearing m_bInitFaite makes the next
// vExecutePCodeInit run the declaration code again if a context is held. The base result is
// returned untouched and does not stop the later steps.
int CSuperChamp::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    m_bInitFaite = 0;
    const int nRes = CChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
    xCreateChamps(CInfoCreationFen(vpGetParentCreationChamp()), 1);
    _AscenceurAuto_Init();
    UpdateQTZOrder();
    return nRes;
}

// Without a style or without a bar nothing is copied, and the bar keeps the look it has.
void CSuperChamp::_vCopieStyleAscenceur(CAscenseur* pclAscenseur) {
    if (CStyleSuperChamp* pclStyle = pclGetStyleSuperChamp())
        if (pclAscenseur) pclAscenseur->CopieStyle(pclStyle->clGetStyleAscenseur());
}

// ---------------------------------------------------------------------------
// Size

void CSuperChamp::xSet_PropHauteur(const CAny& clValeur, const STProp*) {
    const int nHauteur = nGetXYLHPourPourPropAPI(clValeur, 0);
    if (!bVivant()) return;
    const int nAvant = m_nHauteur;
    // The growth is measured on the height SetSize really leaves, not on the one asked for: if 150
    // is asked from 100 and 140 is kept, the children are moved for 40.
    SetSize(m_nLargeur, nHauteur);
    const int nDelta = m_nHauteur - nAvant;
    if (nDelta == 0) return;
    if (byGetStatut3() & STATUT3_EN_CHANGE_AGENCEMENT) {
        _MAJTailleChampsAncreOnResize(0, nDelta, OPT_ANCRAGE_HAUTEUR_AGENCEMENT);
    } else {
        // Outside a layout change the children's step also receives the container's current width
        // growth, although only the height has changed; inside one it receives 0.
        const tagSIZE stGrow = vstGetGrowAncrageConteneur(pclGetFenPrincipale());
        _MAJTailleChampsAncreOnResize(stGrow.cx, nDelta, OPT_ANCRAGE_HAUTEUR);
    }
    // The reference height moves by the same amount as the height, so the gap between them is
    // unchanged: height 100 with reference 80 becomes 130 with 110, still a growth of 20. Without
    // this the next anchoring would count the change twice.
    SetTailleRefAncrage(m_nLargeurRefAncrage, m_nHauteurRefAncrage + nDelta, REF_GARDE_LARGEUR);
}

void CSuperChamp::xSet_PropLargeur(const CAny& clValeur, const STProp*) {
    const int nLargeur = nGetINTFromCAnyValDefaut(clValeur, 0);
    // An unchanged width stops here, before SetSize; the height setter only stops once SetSize has
    // run and the difference is 0.
    if (!bVivant() || nLargeur == m_nLargeur) return;
    const int nAvant = m_nLargeur;
    SetSize(nLargeur, m_nHauteur);
    const int nDelta = m_nLargeur - nAvant;
    if (nDelta == 0) return;
    if (byGetStatut3() & STATUT3_EN_CHANGE_AGENCEMENT)
        _MAJTailleChampsAncreOnResize(nDelta, 0, OPT_ANCRAGE_LARGEUR_AGENCEMENT);
    else
        _MAJTailleChampsAncreOnResize(nDelta, stGetGrowAncrage().cy, OPT_ANCRAGE_LARGEUR);
    // Same rule as for the height, on the other axis: the reference width follows the width and
    // the reference height is kept.
    SetTailleRefAncrage(m_nLargeurRefAncrage + nDelta, m_nHauteurRefAncrage, REF_GARDE_HAUTEUR);
}

// The growth is how far the parent now is from its reference size. A container with a window
// answers for itself; otherwise the parent control is measured, and with neither the growth is 0
// on both axes.
tagSIZE CSuperChamp::_stGetGrowAncrageParent() {
    if (CConteneurChamp* pclConteneur = pclGetConteneur())
        if (CFenPrincipale* pclFen = pclGetFenPrincipale()) return pclConteneur->vstGetGrowAncrageConteneur(pclFen);
    // A parent 500 wide with a reference width of 400 gives a growth of 100; one smaller than its
    // reference gives a negative growth.
    if (CChamp* pclParent = pclGetChampParent())
        return tagSIZE{pclParent->nGetLargeur() - pclParent->nGetLargeurRefAncrage(),
                       pclParent->nGetHauteur() - pclParent->nGetHauteurRefAncrage()};
    return tagSIZE{0, 0};
}

tagSIZE CSuperChamp::stGetGrowAncrage() {
    const tagSIZE st = _stGetGrowAncrageParent();
    return stGetGrowChampFromGrowParent(st.cx, st.cy);
}

void CSuperChamp::vGetGrowChampFromGrowParent(int nDx, int nDy, const STParamAncrage* pstParam,
                                              STGrowAncrage* pstOut) {
    // The base fills the result first, because the lines below only raise what it has put there.
    CChampConteneurChamp::vGetGrowChampFromGrowParent(nDx, nDy, pstParam, pstOut);
    if (!pstOut || (pstParam && pstParam->nMode == 1) || !bAscenceurAuto()) return;
    if (m_nLargeurTotale == -1 || m_nHauteurTotale == -1) return;
    // The scrolled area never ends inside the control: the growth reaches
    // at least the totals.
    const int nLargeur = nConvertKVVersAPI(m_nLargeurTotale), nHauteur = nConvertKVVersAPI(m_nHauteurTotale);
    // With a reference width of 200 and a total of 500, a base growth of 50 is raised to 300. With
    // a total of 240 the floor is only 40, so the 50 stays.
    pstOut->nLargeur = std::max(pstOut->nLargeur, nLargeur - nGetLargeurRefAncrage());
    pstOut->nHauteur = std::max(pstOut->nHauteur, nHauteur - nGetHauteurRefAncrage());
}

unsigned CSuperChamp::wGetFlagAutoResize() {
    return bAscenceurAuto() ? wGetFlagAutoResizeStocke() : CChamp::wGetFlagAutoResize();
}

void CSuperChamp::UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) {
    CChampConteneurChamp::UpdateGeometry(nDeltaLargeur, nDeltaHauteur);
    // The bars in phase with the stored positions.
    for (int nAxe : {AXE_HORZ, AXE_VERT})
        if (m_apAscenseurAuto[nAxe]) _SetScrollPos(nAxe, nAxe == AXE_VERT ? m_nPosVert : m_nPosHorz);
    // The rest only concerns automatic bars. They are laid out before onSize is called with the
    // inner size.
    if (!bAscenceurAuto()) return;
    _UpdateGeometryAscenceurV(0);
    _UpdateGeometryAscenceurH(0);
    onSize(0, tagSIZE{nGetLargeurInt(), nGetHauteurInt()});
}

bool CSuperChamp::vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE stLimite, unsigned nFlags) {
    return pstOptimale && bGetTailleOptimaleSousChamp(pstOptimale, stLimite, nFlags);
}

// ---------------------------------------------------------------------------
// Scrolled area

void CSuperChamp::vAscAuto_GetTailleZoneTotale(tagSIZE* pstTaille) {
    if (!pstTaille) return;
    // The control's own size is its client area (inside its frame).
    tagRECT rc{0, 0, 0, 0};
    // Totals are compared with this client size. For a client width of 300, a converted total of
    // 301 is reported as 300, so vAscAuto_GetRectZoneScroll does not reserve a bar for a rounding
    // difference.
    CVueBase_QT::s_bCalculeOffsetZoneClient(this, nullptr, &rc);
    const int nLargeur = rc.right - rc.left, nHauteur = rc.bottom - rc.top;
    if (m_nLargeurTotale == -1 && m_nHauteurTotale == -1) {
        *pstTaille = tagSIZE{nLargeur, nHauteur};
        return;
    }
    *pstTaille = tagSIZE{nTotalEcran(nConvertKVVersAPI(m_nLargeurTotale), nLargeur),
                         nTotalEcran(nConvertKVVersAPI(m_nHauteurTotale), nHauteur)};
}

// The totals are stored in the KV unit and exchanged in the API unit. The -1 marker goes around
// the conversion, which could otherwise turn it into an ordinary size.
void CSuperChamp::vAscAuto_SetTailleZoneTotale(const tagSIZE& stTaille) {
    m_nLargeurTotale = stTaille.cx == -1 ? -1 : nConvertAPIVersKV(stTaille.cx);
    m_nHauteurTotale = stTaille.cy == -1 ? -1 : nConvertAPIVersKV(stTaille.cy);
}

// Here -1 comes out as it is, so that SetTailleZoneTotaleAscAuto can put it back;
// vAscAuto_GetTailleZoneTotale answers with the client size instead when both totals are -1.
// Either pointer may be null.
void CSuperChamp::GetTailleZoneTotaleAscAuto(int* pnLargeur, int* pnHauteur) {
    if (pnLargeur) *pnLargeur = m_nLargeurTotale == -1 ? -1 : nConvertKVVersAPI(m_nLargeurTotale);
    if (pnHauteur) *pnHauteur = m_nHauteurTotale == -1 ? -1 : nConvertKVVersAPI(m_nHauteurTotale);
}

void CSuperChamp::vAscAuto_GetRectZoneScroll(tagRECT* prc) {
    if (!prc) return;
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(this, nullptr, &rc);
    tagSIZE stTotal{0, 0};
    vAscAuto_GetTailleZoneTotale(&stTotal);
    // A bar takes room from the other axis, which may then need its own.
    bool bVert = bAscenceurAuto() && stTotal.cy > rc.bottom - rc.top;
    // For a client area of 200 by 100, bars 17 thick and a total of 195 by 150, the vertical bar
    // leaves 183 in width, so 195 no longer fits and the horizontal bar is needed too.
    const bool bHorz = bAscenceurAuto() && stTotal.cx > rc.right - rc.left - (bVert ? vnGetLargeurAscenceurV() : 0);
    // The reverse case: a total of 300 by 95 in 200 by 100 needs the horizontal bar, which leaves
    // 83 in height, too little for 95. No third test is needed, since both bars are then counted.
    if (bHorz && !bVert) bVert = bAscenceurAuto() && stTotal.cy > rc.bottom - rc.top - vnGetHauteurAscenceurH();
    if (bVert) rc.right -= vnGetLargeurAscenceurV();
    if (bHorz) rc.bottom -= vnGetHauteurAscenceurH();
    // A control smaller than its bars gives an empty rectangle, never one with a negative width or
    // height.
    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
    *prc = rc;
}

void CSuperChamp::vAscAuto_GetTailleZoneVisible(tagSIZE* pstTaille) {
    if (!pstTaille) return;
    tagRECT rc{0, 0, 0, 0};
    vAscAuto_GetRectZoneScroll(&rc);
    *pstTaille = tagSIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// Changes the totals, then brings the scroll position back inside them. A single -1 means that
// axis keeps its total, while -1 on both returns to the control's own size.
void CSuperChamp::SetTailleZoneTotaleAscAuto(int nLargeur, int nHauteur) {
    int nLargeurAvant = 0, nHauteurAvant = 0;
    GetTailleZoneTotaleAscAuto(&nLargeurAvant, &nHauteurAvant);
    tagSIZE stVisible{0, 0};
    // Measured before the new totals are stored, because the visible size depends on which bars
    // the totals call for.
    vAscAuto_GetTailleZoneVisible(&stVisible);

    tagSIZE stNouveau{nLargeur, nHauteur};
    if (nLargeur == -1 && nHauteur != -1) stNouveau.cx = nLargeurAvant;
    if (nHauteur == -1 && nLargeur != -1) stNouveau.cy = nHauteurAvant;
    vAscAuto_SetTailleZoneTotale(stNouveau);

    // The totals are already stored at this point, so a control that is not alive keeps them; only
    // the bars, the children and the positions are left alone.
    if (!bVivant()) return;
    if (dwGetId() == 40 && !bModeEdition()) SetAscenceurAutoActif(true);

    // Read after the bars may have been activated just above, and compared below to find a bar
    // that has just appeared.
    const bool bHorzAvant = bAscenceurAutoHorzPresent(), bVertAvant = bAscenceurAutoVertPresent();
    if (stNouveau.cx != 0 || stNouveau.cy != 0) {
        // A position past the end of the new area gives back what the
        // visible part would show beyond it, down to the origin.
        // (A total of -1, the control's own size, gives everything back.)
        int nPosV = m_nPosVert, nPosH = m_nPosHorz;
        // With 100 visible at position 80, a new total of 150 leaves an excess of 30 and the
        // position falls to 50. A total of 90 gives an excess of 90, capped at 80, so the position
        // stops at 0.
        const int64_t nExcesV = int64_t{stVisible.cy} + nPosV - stNouveau.cy;  // any total, no overflow
        if (nExcesV > 0 && nPosV > 0) {
            const int nRecul = static_cast<int>(std::min<int64_t>(nExcesV, nPosV));
            // The arguments are changes of scroll position, so going back towards the origin is
            // negative.
            _AscenceurAuto_ScrollChamps(0, -nRecul, 0);
            nPosV -= nRecul;
        }
        const int64_t nExcesH = int64_t{stVisible.cx} + nPosH - stNouveau.cx;
        if (nExcesH > 0 && nPosH > 0) {
            const int nRecul = static_cast<int>(std::min<int64_t>(nExcesH, nPosH));
            _AscenceurAuto_ScrollChamps(-nRecul, 0, 0);
            nPosH -= nRecul;
        }
        _AscenceurAuto_Init();
        // Stored only after _AscenceurAuto_Init, so the positions that remain are those computed
        // above, and the bars are then set from them.
        m_nPosHorz = nPosH;
        m_nPosVert = nPosV;
        _SetScrollPos(AXE_HORZ, m_nPosHorz);
        _SetScrollPos(AXE_VERT, m_nPosVert);
    } else {
        // The children are brought back while the old positions are still known; resetting the
        // fields first would make this a move of 0.
        _AscenceurAuto_ScrollChamps(-m_nPosHorz, -m_nPosVert, 0);
        m_nPosHorz = m_nPosVert = 0;
        _SetScrollPos(AXE_HORZ, 0);
        _SetScrollPos(AXE_VERT, 0);
        _AscenceurAuto_Init();
    }

    const bool bHorzApres = bAscenceurAutoHorzPresent(), bVertApres = bAscenceurAutoVertPresent();
    if ((bHorzApres && !bHorzAvant) || (bVertApres && !bVertAvant)) {
        unsigned nFlags = 0;
        // An axis whose bar was absent and stays absent keeps its children's reference size. If
        // only the vertical bar appears, nFlags is 4; if both appear, it is 0.
        if (!bHorzAvant && !bHorzApres) nFlags |= REF_GARDE_LARGEUR;
        if (!bVertAvant && !bVertApres) nFlags |= REF_GARDE_HAUTEUR;
        CTTableauPtr<CChamp> tab(32);
        vGetListeTousLesChampsFils(tab);
        for (int i = 0; i < tab.nGetNbElement(); ++i)
            if (tab[i]->bVivant()) tab[i]->vSetTailleEtPosResAncrageSurCourant(nFlags);
    }
    InvalidateNC();
}

// The -1 leaves the total height as it was. A value that is itself -1 makes both arguments -1,
// which resets the two axes.
void CSuperChamp::xSet_PropLargeurUtile(const CAny& clValeur, const STProp*) {
    SetTailleZoneTotaleAscAuto(nGetINTFromCAnyValDefaut(clValeur, 0), -1);
}

// With no total set on either axis this reads the client width, not -1.
void CSuperChamp::xGet_PropLargeurUtile(CAny* pclResultat, const STProp*) {
    tagSIZE st{0, 0};
    vAscAuto_GetTailleZoneTotale(&st);
    RenvoieXYLHPourPourPropAPI(st.cx, pclResultat);
}

void CSuperChamp::xSet_PropHauteurUtile(const CAny& clValeur, const STProp*) {
    SetTailleZoneTotaleAscAuto(-1, nGetXYLHPourPourPropAPI(clValeur, 0));
}

void CSuperChamp::xGet_PropHauteurUtile(CAny* pclResultat, const STProp*) {
    tagSIZE st{0, 0};
    vAscAuto_GetTailleZoneTotale(&st);
    RenvoieXYLHPourPourPropAPI(st.cy, pclResultat);
}

// The wheel is wanted for vertical scrolling only: a control with just a horizontal bar answers
// false.
bool CSuperChamp::vbWantMouseWheel() { return bAscenceurAuto() && bAscenceurAutoVertPresent(); }

// Scrolled down by 30, a logical y of 100 is seen at 70. Without automatic bars the point is left
// as it is.
void CSuperChamp::DecalePourAscenceurLogiqueVersVisible(tagPOINT* pst) {
    if (!pst || !bAscenceurAuto()) return;
    pst->x -= m_nPosHorz;
    pst->y -= m_nPosVert;
}

// The origin is sent through the conversion and its sign turned round, which gives the scroll
// position itself, or 0 on both axes without automatic bars.
tagSIZE CSuperChamp::vstGetDecalageSC() {
    tagPOINT st{0, 0};
    DecalePourAscenceurLogiqueVersVisible(&st);
    return tagSIZE{-st.x, -st.y};
}

void CSuperChamp::vConvertPointClientConteneurVersClientConteneurParent(tagPOINT* pst) {
    // The base converts the point first; the scroll offset is then taken off the result.
    CChampConteneurChamp::vConvertPointClientConteneurVersClientConteneurParent(pst);
    DecalePourAscenceurLogiqueVersVisible(pst);
}

bool CSuperChamp::vbFondInvalideSurScroll() {
    if (vbClientTransparent()) {
        // What shows through is the parent super-control's background, else
        // the window's.
        CSuperChamp* pclParent = nullptr;
        // The question climbs through nested transparent super-controls until an opaque one or the
        // window answers. The test against this keeps the control from calling itself endlessly.
        if (bDansSuperChamp(1, &pclParent) && pclParent && pclParent != this) return pclParent->vbFondInvalideSurScroll();
        CFenPrincipale* pclFen = pclGetFenPrincipale();
        const wchar_t* pszImage = pclFen ? pclFen->pszGetImageFond() : nullptr;
        // Without a window the answer is false; an empty image name counts as no image.
        return pclFen && ((pszImage && *pszImage) || pclFen->bGetFondeDegrade());
    }
    return CGestionAscenceurAuto::vbFondInvalideSurScroll();
}

// ---------------------------------------------------------------------------
// Focus and input

bool CSuperChamp::_vbAccepteEntree(int nCause) {
    // The entry code runs with its in-progress flag set and under a
    // reference (it may destroy the control: nothing is touched after it).
    if (!CChampConteneurChamp::_vbAccepteEntree(nCause)) return false;
    return _bExecuteCodeEntree();
}

bool CSuperChamp::_vbAccepteSortie() {
    // While the leave code is already running, leaving is accepted at once, so the code does not
    // start again from inside itself.
    if (vbInPcodeDeSortie()) return true;
    return _bExecuteCodeSortie();
}

void CSuperChamp::vGetDecalageOnglet(int* pnX, int* pnY) {
    CChampConteneurChamp::vGetDecalageOnglet(pnX, pnY);
    // The offset follows the scroll position in edit mode only; otherwise the base result stands.
    if (!bModeEdition() || !bAscenceurAuto()) return;
    if (pnX) *pnX -= m_nPosHorz;
    if (pnY) *pnY -= m_nPosVert;
}

// A control whose own context menu is empty lets its window open one; with no window, the base
// handles the request even so.
bool CSuperChamp::bOuvertureMenuContextuel(int nX, int nY, int nCause) {
    if (sGetMenuContextuel().nTaille() == 0)
        if (CFenPrincipale* pclFen = pclGetFenPrincipale()) return pclFen->bOuvertureMenuContextuel(nX, nY, nCause);
    return CChampConteneurChamp::bOuvertureMenuContextuel(nX, nY, nCause);
}

// ---------------------------------------------------------------------------
// PL: style, repaint, a change under a child

void CSuperChamp::AjusteStyle() {}

void CSuperChamp::Redraw() {}

void CSuperChamp::vInvalidateSurModifChampEnDessous() { InvalidateNC(); }

// ---------------------------------------------------------------------------
// Z-order and planes

void CSuperChamp::xSet_PropZOrder(const CAny& clValeur, const STProp* pstProp) {
    // The base applies the new order before the list is rebuilt; the direct children are redrawn
    // last.
    CChampConteneurChamp::xSet_PropZOrder(clValeur, pstProp);
    InitListeZOrder();
    CTTableauPtr<CChamp> tab(32);
    vGetListeChampsFilsDirect(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) tab[i]->InvalidateNC();
}

void CSuperChamp::xSet_PropPlan(const CAny& clValeur, const STProp* pstProp) {
    CChampConteneurChamp::xSet_PropPlan(clValeur, pstProp);
    // The plane is handed down to the direct children only outside edit mode and for an identifier
    // of 40; in the other cases just the control itself changes plane.
    if (bModeEdition() || dwGetId() != 40) return;
    CTTableauPtr<CChamp> tab(32);
    vGetListeChampsFilsDirect(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) tab[i]->SetPlanVisibleSelonParent(clValeur);
}

// Works on the direct children only, and goes through both steps for one child before passing to
// the next.
void CSuperChamp::vOnRemoveFromZOrder() {
    CTTableauPtr<CChamp> tab(32);
    vGetListeChampsFilsDirect(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        tab[i]->RemoveRefExterneListesSuperposition();
        tab[i]->RAZListeSuperposition();
    }
}
