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

// A click runs the control's click code (with its telemetry record) only
// when the control handles clicks; the code may delete the control, which
// the click operation holds meanwhile.
int CControleurChampImage_QT::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris&) {
    if (m_pclChampImage && m_pclChampImage->bIsEnabled() && m_pclChampImage->bGereClic())
        m_pclChampImage->ExecCodeDeClicImage();
    return 0;
}

int CControleurChampImage_QT::veQuandDoubleClicBoutonGauche(const CInfoEveSouris&) {
    if (m_pclChampImage) ExecuteCodeTenu(m_pclChampImage, 31);
    return 0;
}
