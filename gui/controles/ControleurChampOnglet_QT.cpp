/*
 * Sorts left presses between the tabs and the window behind them. A press that hits a tab changes
 * the active pane; one that hits none may be replayed to the window as a synthetic Qt event, and
 * m_bPresseTransmise then routes the following moves and the release the same way. Hover tracking
 * runs on each move in either case, with -1 as the starting tab.
 */
#include "gui/controles/ControleurChampOnglet_QT.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include "gui/champ/FenPrincipale.h"
#include "gui/controles/ChampOnglet.h"

CControleurChampOnglet_QT::CControleurChampOnglet_QT(CChampOnglet* pclOnglet)
    : CControleurChamp_QT(pclOnglet), m_pclOnglet(pclOnglet) {}

int CControleurChampOnglet_QT::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    if (!m_pclOnglet || !m_pclOnglet->bIsEnabled()) return 0;
    const int nVolet = m_pclOnglet->nGetNumvoletFromPos(clInfo.m_nX, clInfo.m_nY);
    if (nVolet >= 0) {
        m_pclOnglet->onChangeVoletActifParClic(nVolet);
        return 0;
    }
    CFenPrincipale* pclFen = m_pclOnglet->pclGetFenPrincipale();
    if (pclFen && pclFen->bDeplaceParZoneClient()) {
        // Set before the press is sent, so that a move or release delivered while the window
        // handles it is already forwarded.
        m_bPresseTransmise = true;
        _TransmetAFenetre(clInfo, QEvent::MouseButtonPress);
    }
    return 0;
}

void CControleurChampOnglet_QT::_TransmetAFenetre(const CInfoEveSouris& clInfo, int eType) {
    CFenPrincipale* pclFen = m_pclOnglet->pclGetFenPrincipale();
    if (!pclFen) return;
    QWidget* pCible = pclFen->pGetClientWidget();
    if (!pCible) pCible = pclFen->pGetFenetre();
    QWidget* pSource = m_pclOnglet->pGetFenetre();
    if (!pCible || !pSource) return;
    // The screen point is the common ground between the two widgets: it is taken from the native
    // event when there is one, otherwise computed from the control's coordinates, then mapped into
    // the target.
    QPoint ptEcran;
    if (auto* pNatif = dynamic_cast<QMouseEvent*>(clInfo.m_pclEvenementNatif))
        ptEcran = pNatif->globalPos();
    else
        ptEcran = pSource->mapToGlobal(QPoint(clInfo.m_nX, clInfo.m_nY));
    const auto e = static_cast<QEvent::Type>(eType);
    // Qt wants the button that changed, then the buttons still held: a move changes none but holds
    // the left, a release changes the left and holds none.
    QMouseEvent clEvenement(e, pCible->mapFromGlobal(ptEcran), ptEcran,
                            e == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                            e == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // The window drags only from its background: it asks which child lies
    // under the point, and that is the tab control itself. The tab control
    // lets the mouse through while the window takes the event.
    QPointer<QWidget> pGarde(pSource);
    // The earlier value is put back afterwards rather than false, and through a QPointer, since
    // handling the event may destroy the tab control's widget.
    const bool bTransparent = pSource->testAttribute(Qt::WA_TransparentForMouseEvents);
    pSource->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QCoreApplication::sendEvent(pCible, &clEvenement);
    if (pGarde) pGarde->setAttribute(Qt::WA_TransparentForMouseEvents, bTransparent);
}

int CControleurChampOnglet_QT::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    if (!m_pclOnglet) return 1;
    if (m_bPresseTransmise) {
        // The button went up elsewhere: the hand-off is over.
        if (clInfo.m_pclEvenementNatif && !clInfo.bBoutonGaucheEnfonce())
            m_bPresseTransmise = false;
        else
            _TransmetAFenetre(clInfo, QEvent::MouseMove);
    }
    const int nVolet = m_pclOnglet->nGetNumvoletFromPos(clInfo.m_nX, clInfo.m_nY);
    if (nVolet != m_nDernierVoletSurvole) {
        m_nDernierVoletSurvole = nVolet;
        // The control compares the tab left with the new one before it is kept.
        m_pclOnglet->onChangeBoutonSurvole(nVolet);
        m_pclOnglet->SetBoutonSurvole(nVolet);
    }
    return 1;
}

int CControleurChampOnglet_QT::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    if (m_pclOnglet && m_bPresseTransmise) {
        // Cleared first, so that a release arriving during the send is not forwarded twice.
        m_bPresseTransmise = false;
        _TransmetAFenetre(clInfo, QEvent::MouseButtonRelease);
    }
    return 1;
}

int CControleurChampOnglet_QT::veQuandRedimensionne(const CInfoEveDimension& clInfo) {
    if (!m_pclOnglet) return 0;
    return CControleurChamp_QT::veQuandRedimensionne(clInfo);
}
