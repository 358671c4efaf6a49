// The control's own scroll bars: made through the object factory as child
// controls of the control, placed inside its frame along the right and
// bottom edges, shown, hidden, redrawn and released with it, and the corner
// widget that fills the square between them.
#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QWidget>
#include <algorithm>

#include "base/gdi/Couleur.h"
#include "gui/champ/Champ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoDessinPourCalcTailleCache.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The scroll bar as a control; null for none.
CChamp* pclChampAsc(CAscenseur* pcl) { return pcl ? CChamp::s_pclChampDeAscenseur(pcl) : nullptr; }

// Puts the bar on the rectangle (widget coordinates of its control): the
// position and size stored without window calls, then the widget's
// geometry. Nothing when the bar is there already, unless bit 0x1 of
// nForce or the edit mode asks for it.
void PlaceAscenseur(CChamp* pclChamp, CChamp* pclBarre, const tagRECT& rc, int nForce) {
    const int nLargeur = rc.right - rc.left, nHauteur = rc.bottom - rc.top;
    if (!(nForce & 1) && !pclChamp->bModeEdition() && pclBarre->nGetPosX() == rc.left &&
        pclBarre->nGetPosY() == rc.top && pclBarre->nGetLargeur() == nLargeur && pclBarre->nGetHauteur() == nHauteur)
        return;
    pclBarre->SetPosition_NoWindowCall(rc.left, rc.top);
    pclBarre->SetDimention_NoWindowCall(nLargeur, nHauteur);
    // Inclusive corners: right and bottom less 1.
    if (QWidget* pWidget = pclBarre->pGetWidget())
        pWidget->setGeometry(QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1)));
}

// Moves both edges by the same amount, so the size is kept: {179, 0, 196, 79} shifted by (2, 2)
// becomes {181, 2, 198, 81}.
void Decale(tagRECT& rc, const tagPOINT& st) {
    rc.left += st.x, rc.right += st.x;
    rc.top += st.y, rc.bottom += st.y;
}

// Half-open test: a point on the right or bottom edge is outside, so an empty rectangle contains
// nothing and two bars that touch never both claim a point.
bool bContient(CChamp* pclBarre, int nX, int nY) {
    if (!pclBarre) return false;
    tagRECT rc{};
    pclBarre->GetCadreExterne(&rc);
    return nX >= rc.left && nX < rc.right && nY >= rc.top && nY < rc.bottom;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

CAscenseur* CChamp::_vpclCreateAscenceurChamp(int bVertical) {
    void* p = nullptr;
    if (CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_ASCENSEUR, &p) < 0 || !p) return nullptr;
    CObjet* pclObjet = static_cast<CObjet*>(p);
    // The factory gives back an untyped pointer. It must become a CObjet first, because
    // dynamic_cast cannot start from void.
    auto* pclObjetOBJ = dynamic_cast<CObjetAPCodeOBJ*>(pclObjet);
    CAscenseur* pclAscenseur = pclObjetOBJ ? pclObjetOBJ->vpclCastToAscenceur() : nullptr;
    if (!pclAscenseur) {
        // The object made is no scroll bar: the reference just received is given back here, since
        // the caller gets null and could not release it.
        pclObjet->nRelease();
        return nullptr;
    }
    // The factory makes a vertical bar.
    if (!bVertical) {
        CAny clVertical;
        SetCAnyBooleen(&clVertical, false);
        pclObjetOBJ->xSet_PropVertical(clVertical, nullptr);
    }
    return pclAscenseur;
}

// Returns 1 when the slot holds a bar on return, whether new or already there, and 0 when none
// could be made; the slot then stays null. Callers rely on this to use the slot without a further
// test.
int CChamp::_InitAscenceurChamp(CAscenseur** ppclAscenseur, int bVertical) {
    if (!ppclAscenseur) return 0;
    // A slot that holds a bar keeps it (a second one would be lost).
    if (*ppclAscenseur) return 1;
    CAscenseur* pclAscenseur = _vpclCreateAscenceurChamp(bVertical);
    CChamp* pclBarre = pclChampAsc(pclAscenseur);
    if (!pclBarre) return 0;
    *ppclAscenseur = pclAscenseur;
    // The slot is already filled at this point, so code of this control reached from the calls
    // below finds the bar in its member.
    pclBarre->vSetChampParent(this);
    pclBarre->vAscenseurPrepare(_vbScrollBarModeTreeView() ? 1 : 0);
    pclBarre->hResInit();
    _vCopieStyleAscenceur(pclAscenseur);
    pclBarre->vAscenseurLieAuChamp(this);
    return 1;
}

// Each slot is emptied before its bar is unlinked and released, so nothing that runs during the
// release can reach the bar through this control. A second call finds null slots and does nothing.
void CChamp::_LibereAscenseursChamp() {
    for (CAscenseur** pp : {&m_pclAscenseurV, &m_pclAscenseurH}) {
        CChamp* pclBarre = pclChampAsc(*pp);
        *pp = nullptr;
        if (!pclBarre) continue;
        // Whoever still holds the bar finds it without owner or parent.
        pclBarre->vAscenseurLieAuChamp(nullptr);
        pclBarre->SetChampParentDirect(nullptr);
        // Gives up the reference that came from the factory; other holders keep the object alive.
        pclBarre->nRelease();
    }
}

void CChamp::_SetConteneurAscenseurs(CConteneurChamp* pclConteneur) {
    if (CChamp* pcl = pclChampAsc(m_pclAscenseurV)) pcl->SetConteneur(pclConteneur);
    if (CChamp* pcl = pclChampAsc(m_pclAscenseurH)) pcl->SetConteneur(pclConteneur);
}

void CChamp::SetInDessinZR(int bDansZR) {
    if (bDansZR)
        m_byStatut1 |= STATUT1_DESSIN_ZR;
    else
        m_byStatut1 &= static_cast<uint8_t>(~STATUT1_DESSIN_ZR);
    // The bars are controls with a flag of their own, which _bPeutRepeindre tests: without this
    // they would still ask for repaints while their control is drawn as a looper row.
    if (CChamp* pcl = pclChampAsc(m_pclAscenseurV)) pcl->SetInDessinZR(bDansZR);
    if (CChamp* pcl = pclChampAsc(m_pclAscenseurH)) pcl->SetInDessinZR(bDansZR);
}

// ---------------------------------------------------------------------------
// Queries

bool CChamp::bAscenceurVNeeded() { return _vbAscenceurVNeeded(nGetHauteurInt()); }

// The horizontal bar is judged on the inner width, the vertical one on the inner height.
bool CChamp::bAscenceurHNeeded() { return _vbAscenceurHNeeded(nGetLargeurInt()); }

bool CChamp::_bScrollbarXXXActive(CAscenseur* pclAscenseur) {
    CChamp* pcl = pclChampAsc(pclAscenseur);
    return pcl && pcl->bVivant() && pcl->bIsVisible();
}

// An active bar answers with its own width. Before that the converted system metric stands in, so
// the layout can be computed before any bar exists. A negative value counts as 0.
int CChamp::vnGetLargeurAscenceurV() {
    const int n = _bScrollbarXXXActive(m_pclAscenseurV) ? pclChampAsc(m_pclAscenseurV)->nGetLargeur()
                                                         : nConvertSysMetricVersAPI(OBJ_nGetLargeurAscenseurV());
    return std::max(n, 0);
}

int CChamp::vnGetHauteurAscenceurH() {
    const int n = _bScrollbarXXXActive(m_pclAscenseurH) ? pclChampAsc(m_pclAscenseurH)->nGetHauteur()
                                                         : nConvertSysMetricVersAPI(OBJ_nGetHauteurAscenseurH());
    return std::max(n, 0);
}

// Example: a 200 x 100 control whose frame takes 2 on each side leaves w = 196 and h = 96. With
// bars 17 thick and both needed, r is {179, 0, 196, 79}; a client offset of (2, 2) makes it {181,
// 2, 198, 81}.
void CChamp::_vGetRectVScrollbar(tagRECT* prc) {
    if (!prc) return;
    tagRECT rc{0, 0, nGetLargeur(), nGetHauteur()};
    {
        CInfoDessinPourCalcTaille_Cache clDessin(this);
        vReduitDesDimentionsDuCadreEx(clDessin, &rc, 1);
    }
    // Just the size of the reduced rectangle is used. Its origin is dropped because
    // GetOffsetZoneClient supplies the shift below; using both would count the frame twice.
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    tagRECT r{w - vnGetLargeurAscenceurV(), 0, w, h};
    if (bAscenceurHNeeded()) r.bottom -= vnGetHauteurAscenceurH();
    tagPOINT st{0, 0};
    GetOffsetZoneClient(&st);
    Decale(r, st);
    *prc = r;
}

// Mirror of the vertical case. With the same numbers the result is {2, 81, 181, 98}, which meets
// the vertical bar at (181, 81) and leaves a 17 x 17 corner free.
void CChamp::_vGetRectHScrollbar(tagRECT* prc) {
    if (!prc) return;
    tagRECT rc{0, 0, nGetLargeur(), nGetHauteur()};
    {
        CInfoDessinPourCalcTaille_Cache clDessin(this);
        // The last argument is 2 here and 1 for the vertical bar. The base version of the
        // reduction ignores it, but an override can tell the two bars apart by it.
        vReduitDesDimentionsDuCadreEx(clDessin, &rc, 2);
    }
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    tagRECT r{0, h - vnGetHauteurAscenceurH(), w, h};
    if (bAscenceurVNeeded()) r.right -= vnGetLargeurAscenceurV();
    tagPOINT st{0, 0};
    GetOffsetZoneClient(&st);
    Decale(r, st);
    *prc = r;
}

// The need is judged on the height of the rectangle passed in, not on the control's present inner
// height, so a size not yet applied can be tried. The flag is written even when prc is null, as 0.
void CChamp::_ReduitLargeurPourAscenceurV(tagRECT* prc, int* pbReduit) {
    int bReduit = 0;
    if (prc && _vbAscenceurVNeeded(prc->bottom - prc->top)) {
        prc->right -= vnGetLargeurAscenceurV();
        bReduit = 1;
    }
    if (pbReduit) *pbReduit = bReduit;
}

// Returns 2 over the horizontal bar, 1 over the vertical one and 0 elsewhere. A bar that is not
// needed is passed over even if its object still exists.
int CChamp::eGetZoneFromPosNC(int nX, int nY) {
    // The bars are placed in the control's widget, the point is in its
    // client zone.
    tagPOINT st{0, 0};
    GetOffsetZoneClient(&st);
    const int x = nX + st.x, y = nY + st.y;
    if (bAscenceurHNeeded() && bContient(pclChampAsc(m_pclAscenseurH), x, y)) return 2;
    if (bAscenceurVNeeded() && bContient(pclChampAsc(m_pclAscenseurV), x, y)) return 1;
    return 0;
}

bool CChamp::vbOwnHwnd(QWidget* pWidget) {
    if (CFenCommunQT::vbOwnHwnd(pWidget)) return true;
    // A bar without a widget answers null, which a null argument would wrongly match in the loop
    // below.
    if (!pWidget) return false;
    for (CAscenseur* p : {m_pclAscenseurV, m_pclAscenseurH})
        if (CChamp* pcl = pclChampAsc(p); pcl && pcl->pGetWidget() == pWidget) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Showing, hiding and placing

void CChamp::_MT_CreateScrollBar(int bVertical) {
    if (CChamp* pcl = pclChampAsc(bVertical ? m_pclAscenseurV : m_pclAscenseurH)) pcl->vAscenseurMontre();
}

void CChamp::_SetStateScrollBarXX(CAscenseur* pclAscenseur, int, int bActif) {
    CChamp* pcl = pclChampAsc(pclAscenseur);
    if (!pcl) return;
    // A bar can be shown with nothing to scroll: the "needed" test decides whether it appears, the
    // "really needed" one whether it is active or greyed.
    const FEN_ETAT e = bActif ? FEN_ACTIF : FEN_GRISE_4;
    if (pcl->eGetState() != e) pcl->SetState(e);
}

void CChamp::_ShowAscenceurV(int nForce) {
    if (!m_pclAscenseurV && !_InitAscenceurChamp(&m_pclAscenseurV, 1)) return;
    CChamp* pcl = pclChampAsc(m_pclAscenseurV);
    if (!pcl->bVivant()) {
        // The widget is made with window updates of both locked.
        const bool bVerrouille = (m_byFlags & FLAG_VERROU_MAJ) != 0;
        SetLockWindowUpdate(1, 0);
        pcl->SetLockWindowUpdate(1, 0);
        _MT_CreateScrollBar(1);
        pcl->SetLockWindowUpdate(0, 0);
        // The control goes back to the lock it had on entry, so a caller that had locked it does
        // not lose its lock here.
        SetLockWindowUpdate(bVerrouille ? 1 : 0, 0);
    }
    if (!pcl->m_bVisible) pcl->SetVisible(1, nullptr, nullptr);
    _SetStateScrollBarXX(m_pclAscenseurV, 0, _vbAscenceurVReallyNeeded(nGetHauteurInt()));
    tagRECT rc{};
    // Computed once the bar is shown, because its width then comes from the bar itself rather than
    // from the system metric.
    _vGetRectVScrollbar(&rc);
    PlaceAscenseur(this, pcl, rc, nForce);
}

void CChamp::_UpdateGeometryAscenceurV(int nForce) {
    if (bAscenceurVNeeded())
        _ShowAscenceurV(nForce);
    else
        _RemoveAscenceurV();
}

// Unlike the vertical bar, which goes through _RemoveAscenceurV, this one is merely hidden when
// not needed, and its widget is kept for the next time.
void CChamp::_UpdateGeometryAscenceurH(int nForce) {
    if (!bAscenceurHNeeded()) {
        CChamp* pcl = pclChampAsc(m_pclAscenseurH);
        if (pcl && pcl->bVivant() && pcl->m_bVisible) pcl->SetVisible(0, nullptr, nullptr);
        return;
    }
    if (!m_pclAscenseurH && !_InitAscenceurChamp(&m_pclAscenseurH, 0)) return;
    CChamp* pcl = pclChampAsc(m_pclAscenseurH);
    if (!pcl->bVivant()) _MT_CreateScrollBar(0);
    if (!pcl->m_bVisible) pcl->SetVisible(1, nullptr, nullptr);
    _SetStateScrollBarXX(m_pclAscenseurH, 0, _vbAscenceurHReallyNeeded(nGetLargeurInt()));
    tagRECT rc{};
    _vGetRectHScrollbar(&rc);
    PlaceAscenseur(this, pcl, rc, nForce);
}

// The bar object stays in its slot: a later _ShowAscenceurV makes a new widget for it if needed,
// without going back to the factory.
void CChamp::_RemoveAscenceurV() {
    CChamp* pcl = pclChampAsc(m_pclAscenseurV);
    if (!pcl) return;
    // Drawn as a looper row, the row's widget stays.
    if (!bInDessinZR() && pcl->bVivant()) pcl->vDestruitChampSystemeGenerique();
    if (pcl->m_bVisible) pcl->SetVisible(0, nullptr, nullptr);
}

void CChamp::_RemoveAscenceurH() {
    CChamp* pcl = pclChampAsc(m_pclAscenseurH);
    if (!pcl) return;
    if (!bInDessinZR() && pcl->bVivant()) pcl->vDestruitChampSystemeGenerique();
    if (pcl->m_bVisible) pcl->SetVisible(0, nullptr, nullptr);
}

void CChamp::_UpdatePosAscenceurV() {
    CChamp* pcl = pclChampAsc(m_pclAscenseurV);
    if (!pcl) return;
    tagRECT rc{};
    _vGetRectVScrollbar(&rc);
    // Only the position changes here; the size computed in rc is not applied.
    pcl->SetPosition(rc.left, rc.top);
}

void CChamp::_UpdatePosAscenceurH() {
    CChamp* pcl = pclChampAsc(m_pclAscenseurH);
    if (!pcl) return;
    tagRECT rc{};
    _vGetRectHScrollbar(&rc);
    pcl->SetPosition(rc.left, rc.top);
}

// ---------------------------------------------------------------------------
// Redrawing

void CChamp::_RedrawScrollbar(const CInfoDessin&, CAscenseur* pclAscenseur) {
    CChamp* pcl = pclChampAsc(pclAscenseur);
    if (!pcl) return;
    // Nothing is painted here: the bar is a widget that Qt draws, so its stored position and size
    // are simply applied again.
    if (QWidget* pWidget = pcl->pGetWidget())
        pWidget->setGeometry(pcl->nGetPosX(), pcl->nGetPosY(), pcl->nGetLargeur(), pcl->nGetHauteur());
}

void CChamp::_RedrawVertScrollbar(const CInfoDessin& clDessin) {
    if (!m_pclAscenseurV || !bAscenceurVNeeded()) return;
    _UpdateGeometryAscenceurV(0);
    // Needed even after the update above, which returns early when the stored rectangle has not
    // changed and then leaves the widget's geometry untouched.
    _RedrawScrollbar(clDessin, m_pclAscenseurV);
}

void CChamp::_RedrawVertScrollbar() {
    CChamp* pcl = pclChampAsc(m_pclAscenseurV);
    // The lock tested is the bar's own. _ShowAscenceurV sets it while the widget is being made, so
    // a redraw asked for during that time does nothing.
    if (!bVivant() || !pcl || (pcl->m_byFlags & FLAG_VERROU_MAJ)) return;
    CInfoDessin* pclDessin = OBJ_pclCreeInfoDessinFen(pGetWidget());
    if (!pclDessin) return;
    _RedrawVertScrollbar(*pclDessin);
    OBJ_LibereInfoDessinFen(pGetWidget(), pclDessin);
}

void CChamp::_RedrawHorzScrollbar(const CInfoDessin&) {
    bool bCoin = false;
    if (m_pclAscenseurH && bAscenceurHNeeded()) {
        _UpdateGeometryAscenceurH(0);
        CChamp* pclV = pclChampAsc(m_pclAscenseurV);
        CChamp* pclH = pclChampAsc(m_pclAscenseurH);
        if (pclV && bAscenceurVNeeded() && pGetWidget()) {
            // The square between the two bars as they are placed (both in
            // the control's widget coordinates).
            if (!m_pWidgetCoin) m_pWidgetCoin = new QWidget(pGetWidget());
            // The corner takes its column from the vertical bar and its row from the horizontal
            // one. Bars at x = 181 and y = 81, both 17 thick, give the inclusive square 181 to 197
            // by 81 to 97. Only the horizontal bar was placed again above; the vertical one is
            // read where it was last put.
            const int x = pclV->nGetPosX(), y = pclH->nGetPosY();
            m_pWidgetCoin->setGeometry(
                QRect(QPoint(x, y), QPoint(x + pclV->nGetLargeur() - 1, y + pclH->nGetHauteur() - 1)));
            uint32_t nCouleur = _vclGetCouleurFondScrollbar();
            // No colour and transparent both become white, since the corner has to cover what lies
            // under it.
            if (nCouleur == 0xFFFFFFFFu || nCouleur == 0xFF000000u) nCouleur = 0x00FFFFFFu;
            const unsigned nRVB = static_cast<unsigned>(CCouleur(nCouleur));
            QPalette clPalette = m_pWidgetCoin->palette();
            // The low byte is red and the third is blue: 0x00FF8000 gives red 0, green 128, blue
            // 255.
            clPalette.setColor(QPalette::Window, QColor(nRVB & 0xFF, (nRVB >> 8) & 0xFF, (nRVB >> 16) & 0xFF));
            m_pWidgetCoin->setPalette(clPalette);
            // Without this Qt would not fill a plain child widget with its palette's window
            // colour, and the parent would show through.
            m_pWidgetCoin->setAutoFillBackground(true);
            m_pWidgetCoin->show();
            m_pWidgetCoin->raise();
            bCoin = true;
        }
    }
    // Reached with bCoin false whenever either bar is missing or not needed. The corner is hidden,
    // not deleted, and serves again later.
    if (!bCoin && m_pWidgetCoin) m_pWidgetCoin->hide();
}

void CChamp::_RedrawHorzScrollbar() {
    CChamp* pcl = pclChampAsc(m_pclAscenseurH);
    if (!bVivant() || !pcl || (pcl->m_byFlags & FLAG_VERROU_MAJ)) return;
    CInfoDessin* pclDessin = OBJ_pclCreeInfoDessinFen(pGetWidget());
    if (!pclDessin) return;
    _RedrawHorzScrollbar(*pclDessin);
    OBJ_LibereInfoDessinFen(pGetWidget(), pclDessin);
}

void CChamp::InvalidateAscenceurV() {
    CChamp* pcl = pclChampAsc(m_pclAscenseurV);
    if (!pcl) return;
    tagRECT rc{};
    pcl->GetCadreExterne(&rc);
    // Invalidate hands this rectangle to the container only; the control's own widget is
    // invalidated without one. Nothing happens while the control is not alive or is drawn as a
    // looper row.
    Invalidate(&rc, 1);
}

void CChamp::InvalidateAscenceurH() {
    CChamp* pcl = pclChampAsc(m_pclAscenseurH);
    if (!pcl) return;
    tagRECT rc{};
    pcl->GetCadreExterne(&rc);
    Invalidate(&rc, 1);
}
