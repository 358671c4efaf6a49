// The members of the control aggregate template (CIChampT, declared in
// gui/champ/IChamp.h). Included by the sources that instantiate it for an
// interface (with the shared part, gui/champ/CIFenCommunT_impl.h):
// gui/champ/IChamp.cpp for IChamp (the plain CIChamp), and each
// control kind with an interface of its own for that interface.
#pragma once

#include "base/runtime/DLLExecution.h"
#include "gui/champ/CIFenCommunT_impl.h"
#include "gui/champ/Champ.h"
#include "gui/champ/IChamp.h"
#include "gui/style/Style.h"

// ---------------------------------------------------------------------------
// The aggregate

template <class TInterface>
CIChampT<TInterface>::CIChampT(CChamp* pclChamp) : CIFenCommunT<TInterface, CChamp>(pclChamp) {}
template <class TInterface>
CIChampT<TInterface>::~CIChampT() = default;

// The shared slots a control answers in its own way
template <class TInterface>
void CIChampT<TInterface>::Destroy() { m_pclFenCommun->Destroy(); }
// Width and height come straight from the control's stored members, without asking a native
// widget.
template <class TInterface>
int CIChampT<TInterface>::nGetLargeur() { return m_pclFenCommun->m_nLargeur; }
template <class TInterface>
int CIChampT<TInterface>::nGetHauteur() { return m_pclFenCommun->m_nHauteur; }
// The initial width is answered here, but its counterpart, nGetHauteurInitiale, comes from the
// shared CIFenCommunT: a change to how initial sizes are kept has to cover both.
template <class TInterface>
int CIChampT<TInterface>::nGetLargeurInitiale() { return m_pclFenCommun->m_nLargeurInitiale; }
template <class TInterface>
IFenCommun::FEN_ETAT CIChampT<TInterface>::eGetState() {
    // The cast keeps the number and changes the type, so the control's state values and those of
    // IFenCommun must stay equal. SetState in CIFenCommunT relies on the same match in the other
    // direction.
    return static_cast<IFenCommun::FEN_ETAT>(m_pclFenCommun->m_eEtat);
}

// IChamp
template <class TInterface>
IStyle* CIChampT<TInterface>::pICreateAndGetStyle() {
    // The style may not exist until the control's resources are initialised, so the first request
    // triggers that. The result of hResInit is ignored because the second pclGetStyle decides: if
    // there is still no style, the caller gets null and must test for it.
    if (!m_pclFenCommun->pclGetStyle()) (void)m_pclFenCommun->hResInit();
    CStyle* pclStyle = m_pclFenCommun->pclGetStyle();
    return pclStyle ? static_cast<IStyle*>(pclStyle->pIQueryInterface()) : nullptr;
}
// A null caption is passed on as it is, unlike the group and help texts below, which replace null
// with an empty string; its handling is left to the control.
template <class TInterface>
void CIChampT<TInterface>::SetLibelle(const wchar_t* psz) { m_pclFenCommun->SetLibelle(psz); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetLibelle() { return m_pclFenCommun->pszGetLibelle(); }
// The four buffer slots catch nothing, so an exception raised by the control while writing or
// reading reaches the caller.
template <class TInterface>
void CIChampT<TInterface>::xToBuffer(CSimpleBuffer* pcl) { m_pclFenCommun->xToBuffer(pcl); }
template <class TInterface>
void CIChampT<TInterface>::xFromBuffer(const CSimpleBuffer* pcl) { m_pclFenCommun->xFromBuffer(pcl); }
template <class TInterface>
void CIChampT<TInterface>::xStyleToBuffer(CSimpleBuffer* pcl) { m_pclFenCommun->xStyleToBuffer(pcl); }
template <class TInterface>
void CIChampT<TInterface>::xStyleFromBuffer(CSimpleBuffer* pcl) { m_pclFenCommun->xStyleFromBuffer(pcl); }
// The setter goes through the control's own method while the getter reads the member, so
// SetTabStop must keep m_bTabStop up to date for the two to agree.
template <class TInterface>
void CIChampT<TInterface>::SetTabStop(int b) { m_pclFenCommun->SetTabStop(b); }
template <class TInterface>
int CIChampT<TInterface>::bGetTabStop() { return m_pclFenCommun->m_bTabStop; }
// The value is stored directly, with no call that would let the control react to the change.
template <class TInterface>
void CIChampT<TInterface>::SetLettreAppel(unsigned int n) { m_pclFenCommun->m_dwLettreAppel = n; }
template <class TInterface>
uint32_t CIChampT<TInterface>::dwGetLettreAppel() { return m_pclFenCommun->m_dwLettreAppel; }
// The control keeps no separate origin in its parent window: left as given.
template <class TInterface>
void CIChampT<TInterface>::GetOrigineFenetreParent(int*, int*) {}
// The pointer comes from the control's own string, so a caller that needs the name after a later
// AffecteGroupe should copy it first.
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetNomGroupe() { return m_pclFenCommun->m_sNomGroupe.pszGet(); }
// Null clears the group: it is stored as an empty name.
template <class TInterface>
void CIChampT<TInterface>::AffecteGroupe(const wchar_t* psz) { m_pclFenCommun->m_sNomGroupe.Set(psz ? psz : L""); }
template <class TInterface>
void CIChampT<TInterface>::RechargeImage() { m_pclFenCommun->RechargeImage(); }
template <class TInterface>
wchar_t CIChampT<TInterface>::cGetSeparateurMillier() { return m_pclFenCommun->cGetSeparateurMillier(); }
template <class TInterface>
wchar_t CIChampT<TInterface>::cGetSeparateurDecimal() { return m_pclFenCommun->cGetSeparateurDecimal(); }
template <class TInterface>
int CIChampT<TInterface>::nGetZOrder() { return m_pclFenCommun->nGetZOrder(); }
template <class TInterface>
void CIChampT<TInterface>::SetZOrder(int n) { m_pclFenCommun->SetZOrder(n); }
template <class TInterface>
void CIChampT<TInterface>::SetZOrderDirect(int n) { m_pclFenCommun->SetZOrderDirect(n); }
// Loading from the bound data item belongs to the data-link layer, which
// controls of this area do not reach yet.
template <class TInterface>
void CIChampT<TInterface>::FichierVersChamp(INQContextExtended*) {}
template <class TInterface>
void CIChampT<TInterface>::onModifStyle() { m_pclFenCommun->onModifStyle(); }
// The value is kept unnormalised: setting 5 makes bGetPrendFocus answer 5, so callers should test
// for non-zero rather than compare with 1.
template <class TInterface>
void CIChampT<TInterface>::SetPrendFocus(int b) { m_pclFenCommun->m_bPrendFocus = b; }
template <class TInterface>
int CIChampT<TInterface>::bGetPrendFocus() { return m_pclFenCommun->m_bPrendFocus; }
// For the help title, as for the help text below, null is stored as an empty string, so passing
// null erases the previous one.
template <class TInterface>
void CIChampT<TInterface>::SetTitreAide(const wchar_t* psz) { m_pclFenCommun->m_sTitreAide.Set(psz ? psz : L""); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetTitreAide() { return m_pclFenCommun->m_sTitreAide.pszGet(); }
template <class TInterface>
void CIChampT<TInterface>::SetTexteAide(const wchar_t* psz) { m_pclFenCommun->m_sTexteAide.Set(psz ? psz : L""); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetTexteAide() { return m_pclFenCommun->m_sTexteAide.pszGet(); }
// Unlike SetPrendFocus, this reduces the value to 0 or 1: setting 5 stores 1.
template <class TInterface>
void CIChampT<TInterface>::SetValeurPersistante(int b) { m_pclFenCommun->m_bMemoriseValeur = b != 0 ? 1 : 0; }
// Normalised again on reading, so the answer stays 0 or 1 even if the member was given another
// value by some other path, for example -1 read back as 1.
template <class TInterface>
int CIChampT<TInterface>::bGetValeurPersistantee() { return m_pclFenCommun->m_bMemoriseValeur != 0 ? 1 : 0; }
template <class TInterface>
void CIChampT<TInterface>::SetSize_AvecAncrage(int nLargeur, int nHauteur) {
    // The slot has no parameter for the third argument, so resizing through this interface passes
    // 0 for it.
    m_pclFenCommun->vSetSize_AvecAncrageEx(nLargeur, nHauteur, 0);
}
template <class TInterface>
void CIChampT<TInterface>::SetChampModeleBase(const wchar_t* psz) {
    // Null is stored as an empty name.
    m_pclFenCommun->m_sChampModeleBase.Set(psz ? psz : L"");
}
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetChampModeleBase() { return m_pclFenCommun->m_sChampModeleBase.pszGet(); }
template <class TInterface>
void CIChampT<TInterface>::InitApresCreateEnExec() { m_pclFenCommun->InitApresCreateEnExec(); }
template <class TInterface>
void CIChampT<TInterface>::DestroyCreateEnExec() { m_pclFenCommun->DestroyCreateEnExec(); }
template <class TInterface>
void CIChampT<TInterface>::ConvertPointClientParentToClientFen(POINT* pst) {
    m_pclFenCommun->ConvertPointClientParentToClientFen(pst);
}
template <class TInterface>
void CIChampT<TInterface>::ConvertPointClientFenToClientParent(POINT* pst) {
    m_pclFenCommun->ConvertPointClientFenToClientParent(pst);
}
template <class TInterface>
void* CIChampT<TInterface>::piGetMiseEnFormeConditonnelle() { return m_pclFenCommun->piGetMiseEnFormeConditonnelle(); }
// The second argument is ignored: the same rectangle request reaches the control whatever its
// value.
template <class TInterface>
int CIChampT<TInterface>::bGetRectAfficheImageEtoileMef(RECT* prc, int) {
    return m_pclFenCommun->bGetRectAfficheImageEtoileMef(prc);
}
template <class TInterface>
void CIChampT<TInterface>::OnModifEnFormeConditonnelleEd() { m_pclFenCommun->OnModifEnFormeConditonnelleEd(); }
// Only the presence of a platform reaches the control, true for a non-null pointer and false for
// null. The pointer itself is not passed on, so the control cannot call the platform through this
// slot.
template <class TInterface>
void CIChampT<TInterface>::SetIPlateformeCE(IPlateforme* pi) { m_pclFenCommun->SetIPlateformeCE(pi != nullptr); }
template <class TInterface>
int CIChampT<TInterface>::nGetFacteurVgaEd() { return m_pclFenCommun->nGetFacteurVgaEd(); }
template <class TInterface>
void CIChampT<TInterface>::SetFacteurVgaEd(int n) { m_pclFenCommun->SetFacteurVgaEd(n); }
template <class TInterface>
int CIChampT<TInterface>::vbChampNatif() { return m_pclFenCommun->vbChampNatif(); }
template <class TInterface>
void CIChampT<TInterface>::vSetChampNatif(int b) { m_pclFenCommun->vSetChampNatif(b); }
template <class TInterface>
void* CIChampT<TInterface>::piCreeMiseEnFormeConditonnelleVide() {
    return m_pclFenCommun->piCreeMiseEnFormeConditonnelleVide();
}
template <class TInterface>
void CIChampT<TInterface>::SetInterfMoreStyleEd(ISupplPropStyleEd* pi) { m_pclFenCommun->SetInterfMoreStyleEd(pi); }
template <class TInterface>
void CIChampT<TInterface>::vVisiteLibelleAffiche(IVisiteurLibAff* pi) { m_pclFenCommun->vVisiteLibelleAffiche(pi); }
template <class TInterface>
int CIChampT<TInterface>::bResultatTlmPossibleEd() { return m_pclFenCommun->bResultatTlmPossibleEd(); }
// The column name goes through unchanged, null included; the replacement by an empty string seen
// in SetChampModeleBase is not applied here.
template <class TInterface>
void CIChampT<TInterface>::SetColonneBaseAncrage(const wchar_t* psz) { m_pclFenCommun->SetColonneBaseAncrage(psz); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetColonneBaseAncrage() { return m_pclFenCommun->pszGetColonneBaseAncrage(); }
template <class TInterface>
void CIChampT<TInterface>::SetForceDessinFocusEd(int b) { m_pclFenCommun->SetForceDessinFocusEd(b); }
template <class TInterface>
void* CIChampT<TInterface>::piGetInfoPictoAmi() { return m_pclFenCommun->piGetInfoPictoAmi(); }
template <class TInterface>
int CIChampT<TInterface>::bGetRectDessinPictoAmi(RECT* prc) { return m_pclFenCommun->bGetRectDessinPictoAmi(prc); }
// The interface speaks bool while the member is compared as a number: any non-zero value reads as
// true.
template <class TInterface>
bool CIChampT<TInterface>::bGetAccepteChangeGabaritExec() { return m_pclFenCommun->m_bAccepteChangeGabaritExec != 0; }
template <class TInterface>
void CIChampT<TInterface>::SetAccepteChangeGabaritExec(bool b) {
    // Stored as exactly 1 or 0, which the getter's comparison with 0 turns back into the same
    // bool.
    m_pclFenCommun->m_bAccepteChangeGabaritExec = b ? 1 : 0;
}
