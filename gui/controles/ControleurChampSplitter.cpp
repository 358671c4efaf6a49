/*
 * Drags a splitter along its one free axis. The press records the mouse's screen point, the
 * splitter's position and its limits; each move recomputes the position from that fixed start,
 * applies it and runs the modification code; the release ends the drag and reports it to telemetry
 * if the mouse ended elsewhere.
 */
#include "gui/controles/ControleurChampSplitter.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>
#include <algorithm>

#include "gui/application/TelemetrieObj.h"
#include "gui/controles/ChampSplitter.h"

namespace {
constexpr eID_FEN_TRAITEMENT EVE_MODIFICATION = 17;
}  // namespace

CControleurBase* CChampSplitter::vpclCreateControleur(int nType) {
    // Type 3 is the one that gets a controller, allocated here and handed to the caller; other
    // types get null.
    return nType == 3 ? new CControleurChampSplitter(this) : nullptr;
}

CControleurChampSplitter::CControleurChampSplitter(CChampSplitter* pclSplitter)
    : CControleurChamp_QT(pclSplitter), m_pclSplitter(pclSplitter) {}

void CControleurChampSplitter::DebutEveEtTrt(CChampSplitter* pclSplitter, int nEvenement, int nOption,
                                             int nTraitement) {
    // The entry is opened and closed at once, so it marks that the drag took place and does not
    // time it.
    CTelemetrieObj clTelemetrie;
    clTelemetrie.DebutEveEtTrt(pclSplitter, nEvenement, nOption, nTraitement);
    clTelemetrie.Fin();
}

void CControleurChampSplitter::_PointEcran(const CInfoEveSouris& clInfo, int* pnX, int* pnY) const {
    // Screen coordinates are used because the splitter moves under the mouse, which would shift
    // widget coordinates during the drag. The cast is unchecked: the native event must be a
    // QMouseEvent.
    if (const auto* pEvenement = static_cast<const QMouseEvent*>(clInfo.m_pclEvenementNatif)) {
        *pnX = pEvenement->globalPos().x();
        *pnY = pEvenement->globalPos().y();
        return;
    }
    QPoint pt(clInfo.m_nX, clInfo.m_nY);
    if (QWidget* p = m_pclSplitter->pGetWidget()) pt = p->mapToGlobal(pt);
    *pnX = pt.x();
    *pnY = pt.y();
}

int CControleurChampSplitter::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CChampSplitter* pcl = m_pclSplitter;
    if (!pcl || pcl->eGetState() == CFenCommun::FEN_GRISE || !pcl->bIsEnabled()) return 0;
    _PointEcran(clInfo, &m_nXPresse, &m_nYPresse);
    m_nXDepart = pcl->nGetPosX();
    m_nYDepart = pcl->nGetPosY();
    // The limits are read once here and hold for the whole drag.
    m_nPosMax = pcl->_nGetPosMax(0);
    m_nPosMin = pcl->_nGetPosMin(0);
    m_bDeplacement = 1;
    return 0;
}

int CControleurChampSplitter::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    CChampSplitter* pcl = m_pclSplitter;
    if (!pcl || !pcl->pGetWidget() || !m_bDeplacement) return 0;
    // The release went elsewhere (the mouse grabbed by another widget).
    if (!clInfo.bBoutonGaucheEnfonce()) {
        m_bDeplacement = 0;
        return 0;
    }
    int x = 0, y = 0;
    _PointEcran(clInfo, &x, &y);
    int nX = m_nXDepart, nY = m_nYDepart;
    // Starting at 200 with a press at 500, a mouse now at 560 gives 260; with limits of 50 and 240
    // it stops at 240. The minimum is applied last, so it wins if the two limits cross.
    int64_t n = pcl->bEstVertical() ? int64_t(m_nXDepart) + (x - m_nXPresse) : int64_t(m_nYDepart) + (y - m_nYPresse);
    n = std::min<int64_t>(n, m_nPosMax);
    n = std::max<int64_t>(n, m_nPosMin);
    if (pcl->bEstVertical())
        nX = static_cast<int>(n);
    else
        nY = static_cast<int>(n);
    pcl->_SetPosition(nX, nY, 1, 0);
    pcl->ExecutePCode(EVE_MODIFICATION);
    return 0;
}

int CControleurChampSplitter::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    if (!m_pclSplitter || !m_bDeplacement) return 0;
    int x = 0, y = 0;
    _PointEcran(clInfo, &x, &y);
    // Compares the release with the press, so a plain click, or a drag brought back to its exact
    // starting point, is not reported.
    if (x != m_nXPresse || y != m_nYPresse) DebutEveEtTrt(m_pclSplitter, 7, 0, EVE_MODIFICATION);
    m_bDeplacement = 0;
    return 0;
}
