/*
 * Translates mouse, wheel and keyboard input into new slider values. A press sets up the drag
 * state (flag and grab offset) that the moves read and the release ends; wheel and keys work from
 * the current value without that state. Handlers that may change the value first take a reference
 * on the slider, because the change can run code that removes it.
 */
#include "gui/controles/ControleurChampPotentiometre_OBJ.h"

#include <cstdint>

#include "gui/controles/Potar.h"

namespace {
// Named, so that the unity build's other files keep their own helpers.
namespace touches_potentiometre {

// A step from the value, saturated to the 32-bit range (the slider then
// clamps it to its bounds).
int nPas(int nValeur, int64_t nEcart) {
    // Added in 64 bits so that the sum cannot overflow: INT32_MAX plus 1 stays INT32_MAX instead
    // of wrapping to a negative value.
    const int64_t n = static_cast<int64_t>(nValeur) + nEcart;
    return static_cast<int>(n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : n);
}

// A value clamped to the slider's bounds.
int nBorne(const CPotar* p, int n) { return n < p->nGetMin() ? p->nGetMin() : n > p->nGetMax() ? p->nGetMax() : n; }

}  // namespace touches_potentiometre
}  // namespace

// The reference is taken and given back by scope, so every early return in a handler releases it.
CControleurChampPotentiometre_OBJ::CTient::CTient(CChamp* pcl) : m_pcl(pcl) { m_pcl->AddRef(); }
CControleurChampPotentiometre_OBJ::CTient::~CTient() { m_pcl->nRelease(); }

CControleurChampPotentiometre_OBJ::CControleurChampPotentiometre_OBJ(CPotar* pclPotar)
    : CControleurChamp_QT(pclPotar), m_pclPotar(pclPotar) {}

bool CControleurChampPotentiometre_OBJ::vbWantMouseWheel() { return m_pclPotar && m_pclPotar->vbWantMouseWheel(); }

bool CControleurChampPotentiometre_OBJ::_bPeutPrendreClic() {
    CPotar* p = m_pclPotar;
    if (!p || !p->bIsEnabled()) return false;
    // A slider that takes the focus but cannot get it refuses the click. The caller must already
    // hold a reference, since bVivant is asked after the focus change has run.
    if (p->bPrendFocus() && !p->bSetFocus(2, nullptr)) return false;
    return p->bVivant();
}

int CControleurChampPotentiometre_OBJ::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CPotar* p = m_pclPotar;
    if (!p) return 0;
    CTient clTient(p);
    if (!_bPeutPrendreClic()) return 0;
    const int nCoord = p->nGetCoordAxe(clInfo.m_nX, clInfo.m_nY);
    if (p->_bHasInside(clInfo.m_nX, clInfo.m_nY)) {
        m_bEnDeplacement = 1;
        // Keeps the distance between the mouse and the thumb's point, so the thumb does not jump
        // when taken. With the point at 100 and a press at 104 the offset is 4, and a move to 120
        // places the thumb from 116.
        p->SetDecalagePrise(nCoord - p->_nGetPointActif());
    } else if (p->bDeplacementDirectAuClic()) {
        m_bEnDeplacement = 1;
        p->SetDecalagePrise(0);
        // A false answer leaves at once, before the redraw below touches the slider.
        if (!p->ChangeValeurFromUser(p->_nGetValFromScreen(nCoord))) return 0;
    } else {
        // One step toward the click; the value under the point is the aim.
        const int nSousPoint = touches_potentiometre::nBorne(p, p->_nGetValFromScreen(nCoord));
        const int nValeur = p->nGetValeur();
        bool bVivant = true;
        if (nCoord < p->_nGetPointActif()) {
            m_nDirection = -1;
            // The value is compared as well as the coordinate: a click just beside the thumb can
            // fall on the current value, and then the direction is kept but no step is made.
            if (nSousPoint < nValeur) bVivant = p->ChangeValeurFromUser(touches_potentiometre::nPas(nValeur, -1));
        } else {
            m_nDirection = 1;
            if (nSousPoint > nValeur) bVivant = p->ChangeValeurFromUser(touches_potentiometre::nPas(nValeur, 1));
        }
        if (!bVivant) return 0;
        m_nValeurCible = nSousPoint;
    }
    p->Invalidate(nullptr, 65);
    return 0;
}

int CControleurChampPotentiometre_OBJ::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    CPotar* p = m_pclPotar;
    if (!p || !m_bEnDeplacement || !p->bIsEnabled()) return 0;
    CTient clTient(p);
    // A point far outside the track gives a value beyond the bounds, which
    // the user change clamps.
    const int nCoord = p->nGetCoordAxe(clInfo.m_nX, clInfo.m_nY) - p->nGetDecalagePrise();
    p->ChangeValeurFromUser(p->_nGetValFromScreen(nCoord));
    return 0;
}

int CControleurChampPotentiometre_OBJ::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris&) {
    CPotar* p = m_pclPotar;
    if (!p || !p->bIsEnabled()) return 0;
    m_bEnDeplacement = 0;
    p->Invalidate(nullptr, 0);
    return 0;
}

int CControleurChampPotentiometre_OBJ::veQuandMouvementMolette(const CInfoEveMolette& clInfo) {
    CPotar* p = m_pclPotar;
    // The zoom test comes before the enabled test, so a wheel movement meant for zooming the
    // window is left alone whatever the slider's state.
    if (!p || vbMouvementMolettePourZoomFen(clInfo)) return 0;
    if (!p->bIsEnabled()) return 0;
    CTient clTient(p);
    // Turned away from the user (lines 1 or more) lowers the value; toward
    // the user, and a movement under one notch, raises it.
    const int64_t nPasMolette = p->nGetPasDessinRegle();
    // With a ruler step of 10 and a value of 50, m_nLignes at 1 gives 40, while 0 or -1 gives 60.
    p->ChangeValeurFromUser(touches_potentiometre::nPas(p->nGetValeur(), clInfo.m_nLignes >= 1 ? -nPasMolette : nPasMolette));
    return 0;
}

int CControleurChampPotentiometre_OBJ::veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) {
    CPotar* p = m_pclPotar;
    if (!p || !p->bIsEnabled()) return 1;
    CTient clTient(p);
    const int nValeur = p->nGetValeur();
    // Held in 64 bits so that it can be negated for Page Up without overflow.
    const int64_t nPage = p->nGetPasDessinRegle();
    // Arrows act only along the slider's own axis: on a vertical one Up subtracts 1 and Down adds
    // 1, and Left and Right change nothing. The steps may pass the bounds, since the slider clamps
    // them.
    switch (clInfo.m_nCharCode) {
        case VK_HAUT:
            if (p->bVertical()) p->ChangeValeurFromUser(touches_potentiometre::nPas(nValeur, -1));
            break;
        case VK_BAS:
            if (p->bVertical()) p->ChangeValeurFromUser(touches_potentiometre::nPas(nValeur, 1));
            break;
        case VK_DROITE:
            if (!p->bVertical()) p->ChangeValeurFromUser(touches_potentiometre::nPas(nValeur, 1));
            break;
        case VK_GAUCHE:
            if (!p->bVertical()) p->ChangeValeurFromUser(touches_potentiometre::nPas(nValeur, -1));
            break;
        case VK_DEBUT:
            p->ChangeValeurFromUser(p->nGetMin());
            break;
        case VK_FIN:
            p->ChangeValeurFromUser(p->nGetMax());
            break;
        case VK_PAGE_HAUT:
            p->ChangeValeurFromUser(touches_potentiometre::nPas(nValeur, -nPage));
            break;
        case VK_PAGE_BAS:
            p->ChangeValeurFromUser(touches_potentiometre::nPas(nValeur, nPage));
            break;
        default:
            break;
    }
    return 1;
}
