/*
 * Routes left-button presses, moves and releases over a looper to the touch scroller when finger
 * scrolling is on, and otherwise to the looper's own row handling. A press records whether its row
 * was unselected, and the release uses that flag to pass the click on to the row's control. The
 * handlers answer 1 when there is no looper. Code run by a release may take the looper away, so
 * the release handler holds a reference across such calls.
 */
#include "gui/table/ControleurChampZR_QT.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include "gui/fenetre/InfoEvenement.h"
#include "gui/fenetre/VueBase.h"
#include "gui/table/ChampZoneRepeteeObj.h"

CControleurChampZR_QT::CControleurChampZR_QT(CChampZoneRepeteeObj* pclZR) : CControleurChampTable_QT(pclZR) {}

CChampZoneRepeteeObj* CControleurChampZR_QT::_pclGetZR() const {
    return m_pclListe ? dynamic_cast<CChampZoneRepeteeObj*>(m_pclListe) : nullptr;
}

int CControleurChampZR_QT::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CChampZoneRepeteeObj* p = _pclGetZR();
    if (!p) return 1;
    const long nLigne = p->nElemFromPos(clInfo.m_nX, clInfo.m_nY);
    // Tested before the looper handles the press, because that handling can change the selection
    // the flag must remember.
    if (!p->bIsSelected(nLigne)) m_bLigneNonSelectionnee = 1;
    if (_bScrollAuDoigt()) {
        m_clTouchScroller.onBoutonPresse(clInfo.m_nX, clInfo.m_nY);
        return 0;
    }
    p->onDebutClicGaucheZR(clInfo, SCL_CLIENT);
    return 0;
}

int CControleurChampZR_QT::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    CChampZoneRepeteeObj* p = _pclGetZR();
    if (!p) return 1;
    if (_bScrollAuDoigt() && m_clTouchScroller.bOnDeplacementSouris(clInfo.m_nX, clInfo.m_nY)) return 0;
    p->onMouseLeaveAscenceur();
    p->vOnDeplacementSouris(clInfo.m_pclEvenementNatif && clInfo.bBoutonGaucheEnfonce(), clInfo, SCL_CLIENT);
    return 0;
}

int CControleurChampZR_QT::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CChampZoneRepeteeObj* p = _pclGetZR();
    if (!p) return 1;
    if (_bScrollAuDoigt()) {
        m_bLigneNonSelectionnee = 0;
        if (!m_clTouchScroller.bMouvementEffectif()) {
            // The tap's code may take the looper (and this controller) away.
            const long nLigne = p->nElemFromPos(clInfo.m_nX, clInfo.m_nY);
            // The reference keeps the object's memory valid so that bVivant can still be asked
            // after the click code has run.
            p->AddRef();
            const int bSuite = p->_bGestionClicSurZR(nLigne, p->pclGetChampZRFromPos(clInfo.m_nX, clInfo.m_nY), clInfo);
            const bool bVivant = p->bVivant();
            p->nRelease();
            if (!bSuite || !bVivant) return 0;
        }
        m_clTouchScroller.onBoutonRelache(clInfo.m_nX, clInfo.m_nY);
        return 0;
    }
    // Copied and cleared before sendEvent, after which this controller may no longer exist.
    const bool bNonSelectionnee = m_bLigneNonSelectionnee != 0;
    m_bLigneNonSelectionnee = 0;
    CChamp* pclChamp = p->pclGetChampZRFromPos(clInfo.m_nX, clInfo.m_nY);
    // A missing or non-mouse event gives null here; the synthetic release is then skipped and the
    // normal end of the click still runs.
    auto* e = dynamic_cast<QMouseEvent*>(clInfo.m_pclEvenementNatif);
    QWidget* pCible = pclChamp ? pclChamp->pGetWidget() : nullptr;
    if (bNonSelectionnee && pCible && e) {
        // The row's control never saw the press: it gets the release, at the
        // same screen point, synchronously. Its code may take the looper
        // away: the looper is held and checked afterwards.
        p->AddRef();
        const QPoint ptEcran = e->globalPos();
        // The local point comes from the screen point: with the control's corner at (100, 200) on
        // screen, a release at (130, 210) arrives as (30, 10).
        QMouseEvent eRelache(QEvent::MouseButtonRelease, pCible->mapFromGlobal(ptEcran), ptEcran, Qt::LeftButton,
                             Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pCible, &eRelache);
        const bool bVivant = p->bVivant();
        p->nRelease();
        if (!bVivant) return 0;
    }
    p->SetSelectionEnCoursFaux(0);
    p->DrawLasso(1);
    p->RAZRectSelection();
    p->onFinClicGaucheZR(clInfo);
    return 0;
}

CControleurBase* CChampZoneRepeteeObj::vpclCreateControleur(int nType) {
    return nType == CVueBase::TYPE_QT ? new CControleurChampZR_QT(this) : nullptr;
}

void CControleurChampZR_QT::vTraiteInitialisation() {
    CControleurChampTable_QT::vTraiteInitialisation();
    CChampZoneRepeteeObj* pclZR = _pclGetZR();
    // Without tracking, Qt sends moves while a button is down but none for plain hovering.
    if (QWidget* p = pclZR ? pclZR->pGetWidget() : nullptr) p->setMouseTracking(true);
}
