#include "gui/controles/ChampImage.h"

#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "gui/controles/ControleurChampImage_QT.h"
#include "gui/controles/ControleurGraphe.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/QTDispatcher.h"

CChampImage::CChampImage() = default;

CChampImage::~CChampImage() {
    if (IPeintre* pi = m_piPeintreMemoire) {
        m_piPeintreMemoire = nullptr;
        pi->Release();
    }
    if (CControleurGraphe* pcl = m_pclControleurGraphe) {
        m_pclControleurGraphe = nullptr;
        pcl->nRelease();
    }
}

QWidget* CChampImage::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                           CVueBase_QT* pclVue) {
    auto* p = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    p->setAttribute(Qt::WA_MouseTracking, true);
    return p;
}

CControleurBase* CChampImage::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampImage_QT(this) : nullptr;
}

IPeintre* CChampImage::piGetPeintrePourDDebutDessin(int /*nDestination*/) {
    if (m_piPeintreMemoire) return m_piPeintreMemoire;
    const int nLargeur = nGetLargeur(), nHauteur = nGetHauteur();
    if (nLargeur <= 0 || nHauteur <= 0) return nullptr;
    m_piPeintreMemoire = CInfoDessin::piCreePeintreMemoire(CSize2D(nLargeur, nHauteur), 0, 0, nullptr);
    return m_piPeintreMemoire;
}

void CChampImage::DestroyPeintreMemoire() {
    IPeintre* pi = m_piPeintreMemoire;
    m_piPeintreMemoire = nullptr;
    if (pi) pi->Release();
    Invalidate(nullptr, 0);
}

void CChampImage::vSetInterfaceGraphe(IGraphe* piGraphe) {
    if (!piGraphe) {
        if (CControleurGraphe* pcl = m_pclControleurGraphe) {
            m_pclControleurGraphe = nullptr;
            pcl->nRelease();
        }
        return;
    }
    if (m_pclControleurGraphe)
        m_pclControleurGraphe->SetGraphe(piGraphe);
    else
        m_pclControleurGraphe = new CControleurGraphe(pGetFenetre(), piGraphe, this);
}
