#include "gui/controles/ControleurChampImage_QT.h"

#include "gui/controles/ChampImage.h"

CControleurChampImage_QT::CControleurChampImage_QT(CChampImage* pclChamp)
    : CControleurChamp_QT(pclChamp), m_pclChampImage(pclChamp) {}

namespace {

// Runs an event code of the control, holding a reference on it meanwhile:
// the code may delete the control (and this controller with it), so
// nothing is touched afterwards.
void ExecuteCodeTenu(CChampImage* pcl, int nEvenement) {
    pcl->AddRef();
    pcl->ExecutePCode(nEvenement);
    pcl->nRelease();
}

}  // namespace

int CControleurChampImage_QT::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris&) {
    if (m_pclChampImage && m_pclChampImage->bIsEnabled()) ExecuteCodeTenu(m_pclChampImage, 18);
    return 0;
}

int CControleurChampImage_QT::veQuandDoubleClicBoutonGauche(const CInfoEveSouris&) {
    if (m_pclChampImage) ExecuteCodeTenu(m_pclChampImage, 31);
    return 0;
}
