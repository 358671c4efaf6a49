// The check box's and the radio buttons' view.
#include "gui/controles/VueChampInterrupteur.h"

#include <cstdint>

#include "gui/controles/Interrupteur.h"
#include "gui/controles/Option.h"
#include "gui/draw/InfoDessin.h"
#include "gui/style/StyleInterrupteur.h"

CVueChampInterrupteur::CVueChampInterrupteur(CInterrupteur* pclInterrupteur) : CVueChamp_QT(pclInterrupteur) {}

CInterrupteur* CVueChampInterrupteur::__pclGetInterrupteur() const {
    return dynamic_cast<CInterrupteur*>(_pclGetChamp());
}

void CVueChampInterrupteur::vDessinNonClient(const CInfoDessin& clDessin) { CVueChamp_QT::vDessinNonClient(clDessin); }

void CVueChampInterrupteur::vDessinClientAt(const CInfoDessin& clDessin) {
    CInterrupteur* p = __pclGetInterrupteur();
    CStyleInterrupteur* pclStyle = p ? p->pclGetStyleInterrupteur() : nullptr;
    if (!pclStyle) return;
    IImagePNT* piUtilisateur = p->pclGetUserImageCoche();
    if (!p->piGetImageCocheSysteme()) p->UpdateColor();
    const bool bGrise = p->bIsGrayed();
    IImagePNT* piImage = piUtilisateur ? piUtilisateur : p->piGetImageCocheSysteme();
    CStyleImage* pclStyleImage = piUtilisateur ? p->pclGetStyleImageCocheUtilisateur() : p->pclGetStyleImageEtatCoche();
    // The options draw into the context they are handed (their captions
    // change the text formats' zones meanwhile).
    CInfoDessin& clInfo = const_cast<CInfoDessin&>(clDessin);
    // The control's temporary caption colour (a looper row's) for the drawing.
    uint32_t nSauve = 0;
    p->SetCouleurTempDessinTexte(pclStyle->clGetLibelleOption(), &nSauve);
    for (int i = 0; i < p->nGetNbOption(); ++i)
        p->pclGetOption(i)->RedrawOption(clInfo, piImage, *pclStyle, bGrise ? 1u : 0u, clDessin.dwGetFlags(),
                                         pclStyleImage);
    p->RestaureCouleurTempDessinTexte(pclStyle->clGetLibelleOption(), nSauve);
}
