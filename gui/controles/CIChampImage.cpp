// The image control's interface aggregate: each image slot reaches the
// control's operation of that name, reads or writes one of its fields or of
// its image style, or answers its constant.
#include "gui/controles/CIChampImage.h"

#include "gui/champ/CIChampT.h"
#include "gui/controles/ChampImage.h"
#include "gui/habillage/Decor9Images.h"

template class CIObjetAPCodeOBJTableT<IChampImage, CIFenCommunT<IChampImage, CChamp>>;
template class CIFenCommunT<IChampImage, CChamp>;
template class CIChampT<IChampImage>;

void CChampImage::CreateAgregat() {
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIChampImage(this));
}

CIChampImage::CIChampImage(CChampImage* pclImage) : CIChampT<IChampImage>(pclImage) {}

CIChampImage::~CIChampImage() = default;

CChampImage* CIChampImage::pclGetImage() const { return static_cast<CChampImage*>(pclGetChamp()); }

void CIChampImage::SetImage(const wchar_t* pszNom) { pclGetImage()->SetImage(pszNom); }

void CIChampImage::SetPortionAffiche(const RECT* prc) {
    if (prc) pclGetImage()->SetPortionAffiche(*prc);
}

void CIChampImage::GetPortionAffiche(RECT* prc) {
    if (prc) pclGetImage()->GetPortionAffiche(prc);
}

void CIChampImage::RestaureTailleImage() { pclGetImage()->RestaureTailleImage(); }
void CIChampImage::SetModeAffichage(uint32_t eMode) { pclGetImage()->SetModeAffichage(eMode); }
uint32_t CIChampImage::eGetModeAffichage() {
    return static_cast<uint32_t>(pclGetImage()->clGetStyleImage().eGetMode());
}
void CIChampImage::SetModeCouleurTransparente(int eMode) { pclGetImage()->SetModeCouleurTransparente(eMode); }
int CIChampImage::eGetModeCouleurTransparente() {
    return static_cast<int>(pclGetImage()->clGetStyleImage().eGetModeTransparence());
}

// On the image style
void CIChampImage::SetNbImageEtat(int nX, int nY) { pclGetImage()->clGetStyleImage().SetNbImageEtat(nX, nY); }
int CIChampImage::nGetNbEtatX() { return pclGetImage()->clGetStyleImage().nGetNbEtatX(); }
int CIChampImage::nGetNbEtatY() { return pclGetImage()->clGetStyleImage().nGetNbEtatY(); }
int CIChampImage::nGetEpaisseurCadreImage() { return pclGetImage()->clGetStyleImage().nGetEpaisseurCadreImage(); }
void CIChampImage::SetEpaisseurCadreImage(int n) { pclGetImage()->clGetStyleImage().SetEpaisseurCadreImage(n); }
int CIChampImage::nSetCurrentImage(int n) { return pclGetImage()->clGetStyleImage().nSetCurrentImage(n); }
int CIChampImage::nGetCurrentImage() { return pclGetImage()->clGetStyleImage().nGetCurrentImage(); }
void CIChampImage::SetRotation(int n) { pclGetImage()->clGetStyleImage().SetRotation(n); }
int CIChampImage::nGetRotation() { return pclGetImage()->clGetStyleImage().nGetRotation(); }
void CIChampImage::SetCentreRotation(const tagPOINT& pt) { pclGetImage()->clGetStyleImage().SetCentreRotation(pt); }
void CIChampImage::GetCentreRotation(POINT* ppt) {
    if (ppt) *ppt = pclGetImage()->clGetStyleImage().GetCentreRotation();
}
void CIChampImage::SetFlipHorizontal(int b) { pclGetImage()->clGetStyleImage().SetFlipHorizontal(b != 0); }
void CIChampImage::SetFlipVertical(int b) { pclGetImage()->clGetStyleImage().SetFlipVertical(b != 0); }
bool CIChampImage::bGetFlipHorizontal() { return pclGetImage()->clGetStyleImage().bGetFlipHorizontal(); }
bool CIChampImage::bGetFlipVertical() { return pclGetImage()->clGetStyleImage().bGetFlipVertical(); }

void CIChampImage::SetImageFromInterface(IImage* piImage) { pclGetImage()->SetImageFromInterface(piImage); }

IStyleImage* CIChampImage::PIGetStyleAffImage() {
    return static_cast<IStyleImage*>(pclGetImage()->clGetStyleImage().pIQueryInterface());
}

// Fields of the control
void CIChampImage::SetTraiteClic(int b) { pclGetImage()->SetTraiteClic(b != 0); }
bool CIChampImage::bGetTraiteClic() { return pclGetImage()->bGetTraiteClic(); }
void* CIChampImage::hGetDCMemoireExt() { return pclGetImage()->hGetDCMemoireExt(); }
void CIChampImage::DestroyDCMemoireExt() { pclGetImage()->DestroyDCMemoireExt(); }
uint32_t CIChampImage::dwGetDureeImage() { return pclGetImage()->clGetStyleImage().dwGetDureeImage(); }
void CIChampImage::SetDureeImage(uint32_t dw) { pclGetImage()->clGetStyleImage().SetDureeImage(dw); }
bool CIChampImage::bAnimationCyclique() { return pclGetImage()->clGetStyleImage().bAnimationCyclique(); }
void CIChampImage::SetAnimationCyclique(int b) { pclGetImage()->clGetStyleImage().SetAnimationCyclique(b != 0); }
bool CIChampImage::bInverseSensAnimation() { return pclGetImage()->clGetStyleImage().bInverseSensAnimation(); }
void CIChampImage::SetInverseSensAnimation(int b) {
    pclGetImage()->clGetStyleImage().SetInverseSensAnimation(b != 0);
}
bool CIChampImage::bAnimationAllerRetour() { return pclGetImage()->clGetStyleImage().bAnimationAllerRetour(); }
void CIChampImage::SetAnimationAllerRetour(int b) {
    pclGetImage()->clGetStyleImage().SetAnimationAllerRetour(b != 0);
}
bool CIChampImage::bGetPrioritaireEveSouris() { return pclGetImage()->bPrioritaireEveSourisStocke(); }
void CIChampImage::SetPrioritaireEveSouris(int b) { pclGetImage()->SetPrioritaireEveSourisStocke(b != 0); }

// The control's virtual invalidation.
void CIChampImage::Invalidate(const tagRECT* prc, unsigned nFlags) { pclGetImage()->Invalidate(prc, nFlags); }

void CIChampImage::ChangeTypeAnimation(int n) { pclGetImage()->ChangeTypeAnimation(n); }
void CIChampImage::SetUseDecorFond9image(int b) { pclGetImage()->SetUseDecorFond9image(b != 0); }
bool CIChampImage::bGetUseDecorFond9image() { return pclGetImage()->bAvecDecor9Images(); }

IDecor9Images* CIChampImage::PIGetDecor9Images() {
    return static_cast<IDecor9Images*>(pclGetImage()->clGetDecor9Images().pIQueryInterface());
}

void CIChampImage::SelectionneMeilleurFormatIco() { pclGetImage()->SelectionneMeilleurFormatIco(); }
IImage* CIChampImage::piGetImageSource() { return pclGetImage()->piGetImageSource(); }
bool CIChampImage::bGetGestionAutomatiqueAscenseur() { return pclGetImage()->bGestionAutomatiqueAscenseurEffectif(); }
void CIChampImage::SetGestionAutomatiqueAscenseur(int b) { pclGetImage()->SetGestionAutomatiqueAscenseur(b != 0); }
void CIChampImage::MajPostModifStyle() { pclGetImage()->MajPostModifStyle(); }
void CIChampImage::AttacheGraphe(IGraphe* piGraphe) { pclGetImage()->AttacheGraphe(piGraphe); }
IPeintre* CIChampImage::piGetPeintreMemoireExt() { return pclGetImage()->piGetPeintreMemoireExt(); }
void CIChampImage::DestroyPeintreMemoireExt() { pclGetImage()->DestroyPeintreMemoireExt(); }
bool CIChampImage::bGetOrientationSelonExif() { return pclGetImage()->bOrientationEXIF(); }
void CIChampImage::SetOrientationSelonExif(int b) { pclGetImage()->SetOrientationEXIF(b != 0); }
bool CIChampImage::bGetChargementTacheFond() { return pclGetImage()->bChargementTache(); }
void CIChampImage::SetChargementTacheFond(int b) { pclGetImage()->SetChargementTache(b != 0); }
void CIChampImage::SetImageFromInterfacePnt(IImagePNT* piImage) { pclGetImage()->SetImageFromInterfacePnt(piImage); }
bool CIChampImage::bGetImageEditable() { return pclGetImage()->bImageEditable(); }
void CIChampImage::SetImageEditable(int b) { pclGetImage()->SetImageEditable(b != 0); }
