// The image control's interface aggregate: each image slot reaches the
// control's operation of that name, reads or writes one of its fields or of
// its image style, or answers its constant.
#include "gui/controles/CIChampImage.h"

#include "gui/champ/CIChampT.h"
#include "gui/controles/CIChampCodeBarre.h"
#include "gui/controles/CIChampGraphe.h"
#include "gui/controles/ChampImage.h"
#include "gui/habillage/Decor9Images.h"

// An explicit instantiation covers a class's own members but not those it inherits, so the two
// base layers under CIChampT<IChampImage> are listed on their own before it. Dropping one of these
// lines can leave its members without a body at link time.
template class CIObjetAPCodeOBJTableT<IChampImage, CIFenCommunT<IChampImage, CChamp>>;
template class CIFenCommunT<IChampImage, CChamp>;
template class CIChampT<IChampImage>;

// Does its work on the first request only: once an aggregate is set, later calls leave it in
// place, so interface pointers already handed out stay valid. The new aggregate gets this control
// as its back pointer.
void CChampImage::CreateAgregat() {
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIChampImage(this));
}

// Taking a CChampImage here, rather than any control, is what makes the downcast in pclGetImage
// valid.
template <class I>
CIChampImageT<I>::CIChampImageT(CChampImage* pclImage) : CIChampT<I>(pclImage) {}

CIChampImage::CIChampImage(CChampImage* pclImage) : CIChampImageT<IChampImage>(pclImage) {}

// There is nothing to free by hand, since neither this class nor CIChampImageT declares a data
// member.
CIChampImage::~CIChampImage() = default;

// Narrows the back pointer kept by the base to the image control. The cast is not checked at run
// time; it relies on the constructor's parameter type. The "this->" is required because the base
// depends on I, and without it the compiler would not look for pclGetChamp there. The slots use
// the result without a null test, so the aggregate must not be called once its control is gone.
template <class I>
CChampImage* CIChampImageT<I>::pclGetImage() const { return static_cast<CChampImage*>(this->pclGetChamp()); }

template <class I>
void CIChampImageT<I>::SetImage(const wchar_t* pszNom) { pclGetImage()->SetImage(pszNom); }

template <class I>
void CIChampImageT<I>::SetPortionAffiche(const RECT* prc) {
    // The control takes the rectangle by reference, so a null pointer has to be stopped before the
    // dereference.
    if (prc) pclGetImage()->SetPortionAffiche(*prc);
}

template <class I>
void CIChampImageT<I>::GetPortionAffiche(RECT* prc) {
    // With a null pointer the control is not asked at all.
    if (prc) pclGetImage()->GetPortionAffiche(prc);
}

template <class I>
void CIChampImageT<I>::RestaureTailleImage() { pclGetImage()->RestaureTailleImage(); }
template <class I>
void CIChampImageT<I>::SetModeAffichage(uint32_t eMode) { pclGetImage()->SetModeAffichage(eMode); }
template <class I>
uint32_t CIChampImageT<I>::eGetModeAffichage() {
    // Reading takes the mode straight from the image style, whereas SetModeAffichage goes through
    // the control. Keep the write on that path, so that the control sees the change. The cast
    // turns the style's mode into the plain integer that the slot returns.
    return static_cast<uint32_t>(pclGetImage()->clGetStyleImage().eGetMode());
}
template <class I>
void CIChampImageT<I>::SetModeCouleurTransparente(int eMode) { pclGetImage()->SetModeCouleurTransparente(eMode); }
template <class I>
int CIChampImageT<I>::eGetModeCouleurTransparente() {
    // Same split as the display mode: written through the control, read from the image style.
    return static_cast<int>(pclGetImage()->clGetStyleImage().eGetModeTransparence());
}

// On the image style
template <class I>
void CIChampImageT<I>::SetNbImageEtat(int nX, int nY) { pclGetImage()->clGetStyleImage().SetNbImageEtat(nX, nY); }
template <class I>
int CIChampImageT<I>::nGetNbEtatX() { return pclGetImage()->clGetStyleImage().nGetNbEtatX(); }
template <class I>
int CIChampImageT<I>::nGetNbEtatY() { return pclGetImage()->clGetStyleImage().nGetNbEtatY(); }
template <class I>
int CIChampImageT<I>::nGetEpaisseurCadreImage() { return pclGetImage()->clGetStyleImage().nGetEpaisseurCadreImage(); }
template <class I>
void CIChampImageT<I>::SetEpaisseurCadreImage(int n) { pclGetImage()->clGetStyleImage().SetEpaisseurCadreImage(n); }
// The result is the style's own answer passed on unchanged; it should not be taken for n without
// checking.
template <class I>
int CIChampImageT<I>::nSetCurrentImage(int n) { return pclGetImage()->clGetStyleImage().nSetCurrentImage(n); }
template <class I>
int CIChampImageT<I>::nGetCurrentImage() { return pclGetImage()->clGetStyleImage().nGetCurrentImage(); }
template <class I>
void CIChampImageT<I>::SetRotation(int n) { pclGetImage()->clGetStyleImage().SetRotation(n); }
template <class I>
int CIChampImageT<I>::nGetRotation() { return pclGetImage()->clGetStyleImage().nGetRotation(); }
template <class I>
void CIChampImageT<I>::SetCentreRotation(const tagPOINT& pt) { pclGetImage()->clGetStyleImage().SetCentreRotation(pt); }
template <class I>
void CIChampImageT<I>::GetCentreRotation(POINT* ppt) {
    // The style returns the point by value and it is copied into the caller's storage.
    // SetCentreRotation needs no such test, as it takes a reference.
    if (ppt) *ppt = pclGetImage()->clGetStyleImage().GetCentreRotation();
}
// The interface passes booleans as int, and the comparison reduces them to a real bool: 0 gives
// false, while 1, 2 or -1 all give true. The other int b setters do the same.
template <class I>
void CIChampImageT<I>::SetFlipHorizontal(int b) { pclGetImage()->clGetStyleImage().SetFlipHorizontal(b != 0); }
template <class I>
void CIChampImageT<I>::SetFlipVertical(int b) { pclGetImage()->clGetStyleImage().SetFlipVertical(b != 0); }
template <class I>
bool CIChampImageT<I>::bGetFlipHorizontal() { return pclGetImage()->clGetStyleImage().bGetFlipHorizontal(); }
template <class I>
bool CIChampImageT<I>::bGetFlipVertical() { return pclGetImage()->clGetStyleImage().bGetFlipVertical(); }

// This slot neither adds nor releases a reference on piImage; what happens to it is up to the
// control.
template <class I>
void CIChampImageT<I>::SetImageFromInterface(IImage* piImage) { pclGetImage()->SetImageFromInterface(piImage); }

template <class I>
IStyleImage* CIChampImageT<I>::PIGetStyleAffImage() {
    // The cast does no run-time check, so the style must answer with its IStyleImage interface.
    // The caller owns the added reference and has to release it.
    return static_cast<IStyleImage*>(pclGetImage()->clGetStyleImage().pIQueryInterface());
}

// Fields of the control
template <class I>
void CIChampImageT<I>::SetTraiteClic(int b) { pclGetImage()->SetTraiteClic(b != 0); }
template <class I>
bool CIChampImageT<I>::bGetTraiteClic() { return pclGetImage()->bGetTraiteClic(); }
template <class I>
void* CIChampImageT<I>::hGetDCMemoireExt() { return pclGetImage()->hGetDCMemoireExt(); }
template <class I>
void CIChampImageT<I>::DestroyDCMemoireExt() { pclGetImage()->DestroyDCMemoireExt(); }
// From here to the back-and-forth setting, the animation values live in the image style and not in
// the control.
template <class I>
uint32_t CIChampImageT<I>::dwGetDureeImage() { return pclGetImage()->clGetStyleImage().dwGetDureeImage(); }
template <class I>
void CIChampImageT<I>::SetDureeImage(uint32_t dw) { pclGetImage()->clGetStyleImage().SetDureeImage(dw); }
template <class I>
bool CIChampImageT<I>::bAnimationCyclique() { return pclGetImage()->clGetStyleImage().bAnimationCyclique(); }
template <class I>
void CIChampImageT<I>::SetAnimationCyclique(int b) { pclGetImage()->clGetStyleImage().SetAnimationCyclique(b != 0); }
template <class I>
bool CIChampImageT<I>::bInverseSensAnimation() { return pclGetImage()->clGetStyleImage().bInverseSensAnimation(); }
template <class I>
void CIChampImageT<I>::SetInverseSensAnimation(int b) {
    pclGetImage()->clGetStyleImage().SetInverseSensAnimation(b != 0);
}
template <class I>
bool CIChampImageT<I>::bAnimationAllerRetour() { return pclGetImage()->clGetStyleImage().bAnimationAllerRetour(); }
template <class I>
void CIChampImageT<I>::SetAnimationAllerRetour(int b) {
    pclGetImage()->clGetStyleImage().SetAnimationAllerRetour(b != 0);
}
template <class I>
bool CIChampImageT<I>::bGetPrioritaireEveSouris() { return pclGetImage()->bPrioritaireEveSourisStocke(); }
template <class I>
void CIChampImageT<I>::SetPrioritaireEveSouris(int b) { pclGetImage()->SetPrioritaireEveSourisStocke(b != 0); }

// The control's virtual invalidation.
template <class I>
void CIChampImageT<I>::Invalidate(const tagRECT* prc, unsigned nFlags) { pclGetImage()->Invalidate(prc, nFlags); }

template <class I>
void CIChampImageT<I>::ChangeTypeAnimation(int n) { pclGetImage()->ChangeTypeAnimation(n); }
template <class I>
void CIChampImageT<I>::SetUseDecorFond9image(int b) { pclGetImage()->SetUseDecorFond9image(b != 0); }
// The getter asks the control a differently named question from the setter, so check both
// operations in the control before relying on a set value being read back as is.
template <class I>
bool CIChampImageT<I>::bGetUseDecorFond9image() { return pclGetImage()->bAvecDecor9Images(); }

template <class I>
IDecor9Images* CIChampImageT<I>::PIGetDecor9Images() {
    // The decoration is reached without first testing bAvecDecor9Images, so the caller can ask for
    // its interface whatever bGetUseDecorFond9image answers. The added reference is the caller's
    // to release.
    return static_cast<IDecor9Images*>(pclGetImage()->clGetDecor9Images().pIQueryInterface());
}

template <class I>
void CIChampImageT<I>::SelectionneMeilleurFormatIco() { pclGetImage()->SelectionneMeilleurFormatIco(); }
// Hands on the control's pointer as received; unlike the style and decoration slots, no reference
// is added at this level.
template <class I>
IImage* CIChampImageT<I>::piGetImageSource() { return pclGetImage()->piGetImageSource(); }
// Asks for the effective setting, while the setter below writes the requested one. The answer may
// therefore differ from the last value set.
template <class I>
bool CIChampImageT<I>::bGetGestionAutomatiqueAscenseur() { return pclGetImage()->bGestionAutomatiqueAscenseurEffectif(); }
template <class I>
void CIChampImageT<I>::SetGestionAutomatiqueAscenseur(int b) { pclGetImage()->SetGestionAutomatiqueAscenseur(b != 0); }
template <class I>
void CIChampImageT<I>::MajPostModifStyle() { pclGetImage()->MajPostModifStyle(); }
template <class I>
void CIChampImageT<I>::AttacheGraphe(IGraphe* piGraphe) { pclGetImage()->AttacheGraphe(piGraphe); }
template <class I>
IPeintre* CIChampImageT<I>::piGetPeintreMemoireExt() { return pclGetImage()->piGetPeintreMemoireExt(); }
template <class I>
void CIChampImageT<I>::DestroyPeintreMemoireExt() { pclGetImage()->DestroyPeintreMemoireExt(); }
template <class I>
bool CIChampImageT<I>::bGetOrientationSelonExif() { return pclGetImage()->bOrientationEXIF(); }
template <class I>
void CIChampImageT<I>::SetOrientationSelonExif(int b) { pclGetImage()->SetOrientationEXIF(b != 0); }
template <class I>
bool CIChampImageT<I>::bGetChargementTacheFond() { return pclGetImage()->bChargementTache(); }
template <class I>
void CIChampImageT<I>::SetChargementTacheFond(int b) { pclGetImage()->SetChargementTache(b != 0); }
template <class I>
void CIChampImageT<I>::SetImageFromInterfacePnt(IImagePNT* piImage) { pclGetImage()->SetImageFromInterfacePnt(piImage); }
template <class I>
bool CIChampImageT<I>::bGetImageEditable() { return pclGetImage()->bImageEditable(); }
template <class I>
void CIChampImageT<I>::SetImageEditable(int b) { pclGetImage()->SetImageEditable(b != 0); }

// The member bodies are in this source file, so other files can link to them only for the
// interfaces instantiated here. These lines must stay after the definitions, because a body that
// comes later would not be covered.
template class CIChampImageT<IChampImage>;
// The chart interface reuses the same bodies. Another interface built on the image slots needs its
// own line here and its full declaration included above.
template class CIChampImageT<IChampGraphe>;
// ---- Bar-code control aggregate ----
template class CIChampImageT<IChampCodeBarre>;
