// The members of the shared part of the interface aggregates (CIFenCommunT,
// declared in gui/champ/CIFenCommunT.h), with those of the object-with-code
// table it derives from. Included by the sources that instantiate an
// aggregate: through gui/champ/CIChampT.h for controls, and by
// gui/champ/CIFenPrincipale.cpp for main windows.
#pragma once

#include "gui/champ/CIFenCommunT.h"
#include "gui/champ/IChamp.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/objet/CIObjetAPCodeOBJTableT_impl.h"

// The pointer goes both to the shared table and to this class's own member. The base is built
// first, so its constructor must use its argument and not pclObjet(), whose member is not set yet.
// The member is const: an aggregate serves one object for its whole life, and that object must
// outlive any call made through it.
template <class TInterface, class TObjet>
CIFenCommunT<TInterface, TObjet>::CIFenCommunT(TObjet* pclObjet)
    : CIObjetAPCodeOBJTableT<TInterface, CIFenCommunT>(pclObjet), m_pclFenCommun(pclObjet) {}
// Defaulted because the object is not owned: destroying the aggregate does not delete the window
// or control behind it.
template <class TInterface, class TObjet>
CIFenCommunT<TInterface, TObjet>::~CIFenCommunT() = default;

// IFen
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::Create(const wchar_t*, unsigned int, RECT, HWND_CHAMP, HMENU_CHAMP,
                                             HINSTANCE_CHAMP) {
    // All six arguments are ignored and nothing is created: callers get 0 each time. The creation
    // slot that does reach the object is bCreeALEcran.
    return 0;
}
template <class TInterface, class TObjet>
uint32_t CIFenCommunT<TInterface, TObjet>::dwGetId() { return m_pclFenCommun->dwGetId(); }

// IFenCommun
template <class TInterface, class TObjet>
HWND_CHAMP CIFenCommunT<TInterface, TObjet>::hGetHwnd() { return m_pclFenCommun->hGetHwnd(); }
// The parent handle and the number are dropped, since the object's own operation takes no
// arguments; passing a different parent here has no effect.
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::bCreeALEcran(HWND_CHAMP, int) { return m_pclFenCommun->bCreeALEcran(); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::SetPosition(int nX, int nY) { m_pclFenCommun->SetPosition(nX, nY); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::SetPositionInitialeEd(int nX, int nY) {
    m_pclFenCommun->SetPositionInitialeEd(nX, nY);
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::SetSize(int nLargeur, int nHauteur) {
    m_pclFenCommun->SetSize(nLargeur, nHauteur);
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::SetSizeInitialeEd(int nLargeur, int nHauteur) {
    m_pclFenCommun->SetSizeInitialeEd(nLargeur, nHauteur);
}
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::nGetPosX() { return m_pclFenCommun->nGetPosX(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::nGetPosY() { return m_pclFenCommun->nGetPosY(); }
// Initial positions are separate requests to the object from nGetPosX and nGetPosY, just as
// SetPositionInitialeEd is separate from SetPosition.
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::nGetPosXInitial() { return m_pclFenCommun->nGetPosXInitial(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::nGetPosYInitial() { return m_pclFenCommun->nGetPosYInitial(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::nGetHauteurInitiale() { return m_pclFenCommun->nGetHauteurInitiale(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::nGetLargeurInt() { return m_pclFenCommun->nGetLargeurInt(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::nGetHauteurInt() { return m_pclFenCommun->nGetHauteurInt(); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::GetOffsetZoneClient(int* pnX, int* pnY) {
    // The object fills one point while the slot has two outputs. Starting from 0,0 gives defined
    // results even if the object leaves the point alone, and either output may be null: with an
    // offset of 3,20 and a null pnX, only pnY is written, with 20.
    tagPOINT st{0, 0};
    m_pclFenCommun->GetOffsetZoneClient(&st);
    if (pnX) *pnX = st.x;
    if (pnY) *pnY = st.y;
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::ShowWindow(int nCommande) { m_pclFenCommun->ShowWindow(nCommande); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::EnableWindow(int bActive) { m_pclFenCommun->EnableWindow(bActive); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::bIsWindowVisible() { return m_pclFenCommun->bIsWindowVisible(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::bIsWindowEnabled() { return m_pclFenCommun->bIsWindowEnabled(); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::SetState(typename TInterface::FEN_ETAT eEtat) {
    // The interface and CFenCommun each name their own state type; the cast carries the number
    // across unchanged, so both lists must keep the same values.
    m_pclFenCommun->SetState(static_cast<CFenCommun::FEN_ETAT>(eEtat));
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::SetCursor(HCURSOR_CHAMP hCurseur) {
    // The handle carries a cursor number rather than the address of an object: a handle holding 5
    // reaches the object as 5. It goes through intptr_t because a pointer wider than int cannot be
    // converted to int directly, and the number must fit an int to survive the second cast.
    m_pclFenCommun->SetCursor(static_cast<int>(reinterpret_cast<intptr_t>(hCurseur)));
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::GetCadreInterne(RECT* prc) { m_pclFenCommun->GetCadreInterne(prc); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::DonneTailleCorrecte(RECT* prc) { m_pclFenCommun->DonneTailleCorrecte(prc); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::bPCodeEstUtilise(eID_FEN_TRAITEMENT eEvenement) {
    return m_pclFenCommun->bPCodeEstUtilise(eEvenement);
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::MAJZoneNC() { m_pclFenCommun->MAJZoneNC(); }
// The slot returns nothing, so the result of the object's execution is discarded; a caller that
// needs it has to call the object itself.
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::ExecutePCode(eID_FEN_TRAITEMENT eEvenement) {
    (void)m_pclFenCommun->ExecutePCode(eEvenement);
}
// The error object is never filled, so a caller can judge the outcome only by the returned
// pointer.
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::hGetMemoryDC(CXError*) { return m_pclFenCommun->hGetMemoryDC(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::nGetNumHelp() { return m_pclFenCommun->nGetNumHelp(); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::SetNumHelp(int n) { m_pclFenCommun->SetNumHelp(n); }
template <class TInterface, class TObjet>
const uint32_t* CIFenCommunT<TInterface, TObjet>::pclGetTableWMCodeUtilise() {
    return m_pclFenCommun->pclGetTableWMCodeUtilise();
}
// No reference is taken on pi here; how long it is kept is up to the object.
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::AddWMEvent(unsigned int nMessage, IAppelMethode* pi) {
    m_pclFenCommun->AddWMEvent(nMessage, pi);
}
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::bGetTailleTexte(const wchar_t* psz, tagSIZE* pst, int bMultiLigne) {
    // The flag becomes unsigned with its non-zero meaning intact: 1 stays 1, and -1 becomes the
    // largest unsigned value.
    return m_pclFenCommun->bGetTailleTexte(psz, pst, static_cast<unsigned>(bMultiLigne));
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::GetCheminCleConfiguration(CTString* ps) {
    // The object's operation takes a reference, so null must be stopped before the dereference.
    // With null the operation is not run at all, rather than run with its result thrown away.
    if (ps) m_pclFenCommun->GetCheminCleConfiguration(*ps);
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::GetCheckSumConfiguration(CTString* ps) {
    if (ps) m_pclFenCommun->GetCheckSumConfiguration(*ps);
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::PIGetMenuFaa() { return m_pclFenCommun->PIGetMenuFaa(); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::SetPositionEx(int nX, int nY, int n) {
    // A negative n arrives as a large unsigned value with the same bits, so flags combined in an
    // int are kept.
    m_pclFenCommun->SetPositionEx(nX, nY, static_cast<unsigned>(n));
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::piCreeTableFaa() { return m_pclFenCommun->piCreeTableFaa(); }
// The position and the error object are ignored: just the device context is handed on, and success
// or failure shows in the return value alone.
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::vbCopieHdcWin32VersChamp(void* hdc, int, int, CXError*) {
    return m_pclFenCommun->vbCopieHdcWin32VersChamp(hdc);
}
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::vbCodeInitExecuteEntierement() {
    return m_pclFenCommun->vbCodeInitExecuteEntierement();
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::vGetNomCompletPourTest(CTString* ps) {
    // Same rule as the two configuration slots: a null string means no call, and nothing tells the
    // caller so.
    if (ps) m_pclFenCommun->vGetNomCompletPourTest(*ps);
}
