// The members of the control aggregate template (CIChampT, declared in
// gui/champ/IChamp.h). Included by the sources that instantiate it for an
// interface: gui/champ/IChamp.cpp for IChamp (the plain CIChamp), and each
// control kind with an interface of its own for that interface.
#pragma once

#include "base/runtime/DLLExecution.h"
#include "gui/champ/Champ.h"
#include "gui/champ/IChamp.h"
#include "gui/style/Style.h"

// ---------------------------------------------------------------------------
// The aggregate

template <class TInterface>
CIChampT<TInterface>::CIChampT(CChamp* pclChamp) : CIObjetAPCodeOBJ(pclChamp), m_pclChamp(pclChamp) {}
template <class TInterface>
CIChampT<TInterface>::~CIChampT() = default;

// IObjet
template <class TInterface>
void CIChampT<TInterface>::DestroyAgregat() { delete this; }
template <class TInterface>
void CIChampT<TInterface>::AddRef() { m_pclChamp->AddRef(); }
template <class TInterface>
int CIChampT<TInterface>::Release() { return m_pclChamp->nRelease(); }
template <class TInterface>
CObjet* CIChampT<TInterface>::pclGetObjet() { return static_cast<CObjetAPCode*>(m_pclChamp); }

// IFen
template <class TInterface>
int CIChampT<TInterface>::Create(const wchar_t*, unsigned int, RECT, HWND_CHAMP, HMENU_CHAMP, HINSTANCE_CHAMP) { return 0; }
template <class TInterface>
void CIChampT<TInterface>::Destroy() { m_pclChamp->Destroy(); }
template <class TInterface>
uint32_t CIChampT<TInterface>::dwGetId() { return m_pclChamp->dwGetId(); }

// IObjetAPCode
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetName() { return m_pclChamp->pszGetName(); }
template <class TInterface>
void CIChampT<TInterface>::SetName(const wchar_t* psz) { m_pclChamp->SetName(psz); }
template <class TInterface>
uint64_t CIChampT<TInterface>::qwGetID() { return m_pclChamp->qwGetID(); }
template <class TInterface>
void CIChampT<TInterface>::GenerateNewID() { m_pclChamp->GenerateNewID(); }
template <class TInterface>
INQContextExtended* CIChampT<TInterface>::pclGetNQContext() { return m_pclChamp->pclGetNQContext(); }
template <class TInterface>
CObjetAPCode* CIChampT<TInterface>::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    return m_pclChamp->PICreeSousObjetIndice(nIndice, pclErreur);
}
template <class TInterface>
IVM* CIChampT<TInterface>::piGetVM() { return m_pclChamp->piGetVM(); }
template <class TInterface>
IObjetAPCodeOBJ* CIChampT<TInterface>::PIGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return m_pclChamp->PIGetObjetAPCodeFromName(psz, nFlags);
}
template <class TInterface>
IObjetAPCodeOBJ* CIChampT<TInterface>::PIGetObjetAPCodeOBJ() { return m_pclChamp->PIGetObjetAPCodeOBJ(); }
template <class TInterface>
CObjetAPCodeOBJ* CIChampT<TInterface>::vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) {
    return m_pclChamp->vpclGetObjetAPCodeOBJFromName(psz, nFlags);
}
template <class TInterface>
CObjetAPCodeOBJ* CIChampT<TInterface>::vpclGetObjetAPCodeOBJ() { return m_pclChamp->vpclGetObjetAPCodeOBJ(); }
template <class TInterface>
IObjetAPCodeETA* CIChampT<TInterface>::PIGetObjetAPCodeETA() { return m_pclChamp->PIGetObjetAPCodeETA(); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetNomSource(CXError*) { return m_pclChamp->pszGetNomSource(); }
template <class TInterface>
IObjetAPCodePage* CIChampT<TInterface>::PIGetObjetAPCodePage() { return m_pclChamp->PIGetObjetAPCodePage(); }
template <class TInterface>
void* CIChampT<TInterface>::vpclGetObjetAPCodePageFromName(const wchar_t* psz, int nFlags) {
    return m_pclChamp->vpclGetObjetAPCodePageFromName(psz, nFlags);
}
template <class TInterface>
void* CIChampT<TInterface>::vpclGetObjetAPCodePage() { return m_pclChamp->vpclGetObjetAPCodePage(); }
template <class TInterface>
int CIChampT<TInterface>::eGetFamille() { return m_pclChamp->eGetFamille(); }
template <class TInterface>
int CIChampT<TInterface>::nGetIDObjet() { return m_pclChamp->nGetIDObjet(); }
template <class TInterface>
IObjetAPCodeOBJ* CIChampT<TInterface>::PIGetParent() { return m_pclChamp->PIGetParent(); }
template <class TInterface>
IObjetAPCodeGRF* CIChampT<TInterface>::PIGetObjetAPCodeGRF() { return m_pclChamp->PIGetObjetAPCodeGRF(); }
template <class TInterface>
IObjetAPCodeOBJ* CIChampT<TInterface>::PIGetObjetAPCodeOBJOwner() { return m_pclChamp->PIGetObjetAPCodeOBJOwner(); }
template <class TInterface>
void CIChampT<TInterface>::SetQWID(uint64_t qwID) { m_pclChamp->SetQWID(qwID); }
template <class TInterface>
IObjetBase* CIChampT<TInterface>::piGetObjetBase() { return m_pclChamp->piGetObjetBase(); }
template <class TInterface>
int CIChampT<TInterface>::vbSetTraitementChamp(ISurchargeTraitement* pi) { return m_pclChamp->vbSetTraitementChamp(pi); }
template <class TInterface>
void* CIChampT<TInterface>::vpiGetTraitementChamp() { return m_pclChamp->vpiGetTraitementChamp(); }
template <class TInterface>
IObjetBase* CIChampT<TInterface>::piGetObjetCourantMosa() { return m_pclChamp->piGetObjetCourantMosa(); }
template <class TInterface>
int CIChampT<TInterface>::veGetOperationSousObjet() { return m_pclChamp->veGetOperationSousObjet(); }
template <class TInterface>
CObjetAPCode* CIChampT<TInterface>::piGetSousObjetIndice(int nIndice, CXError* pclErreur) {
    return m_pclChamp->piGetSousObjetIndice(nIndice, pclErreur);
}
template <class TInterface>
CObjetAPCode* CIChampT<TInterface>::piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur) {
    return m_pclChamp->piGetSousObjetValeur(clValeur, pclErreur);
}
template <class TInterface>
void* CIChampT<TInterface>::vpclGetObjetAPCodeETA() { return m_pclChamp->vpclGetObjetAPCodeETA(); }
template <class TInterface>
int CIChampT<TInterface>::vbNePasGarderEnCache() { return m_pclChamp->vbNePasGarderEnCache(); }
template <class TInterface>
void* CIChampT<TInterface>::vpiGetInterfaceGenerique(int) { return m_pclChamp->vpiGetInterfaceGenerique(); }
template <class TInterface>
void* CIChampT<TInterface>::vpiCastToIModeleAgendaAddRef() { return m_pclChamp->vpiCastToIModeleAgendaAddRef(); }
template <class TInterface>
int CIChampT<TInterface>::vbEnModeFaa(unsigned int) { return m_pclChamp->vbEnModeFaa(); }
template <class TInterface>
void* CIChampT<TInterface>::vpiCastToIModeleTimeligneAddRef() { return m_pclChamp->vpiCastToIModeleTimeligneAddRef(); }
template <class TInterface>
IObjetAPCodeOBJ* CIChampT<TInterface>::vpiGetParentGpu() { return m_pclChamp->vpiGetParentGpu(); }
template <class TInterface>
void CIChampT<TInterface>::vGetNomTypeEnClair(CTString* ps) {
    if (ps) m_pclChamp->vGetNomTypeEnClairPourLangue(*ps, CInformationModule::s_nGetLangueFramework());
}
template <class TInterface>
void* CIChampT<TInterface>::vpiCastToIModeleGanttAddRef() { return m_pclChamp->vpiCastToIModeleGanttAddRef(); }
template <class TInterface>
int CIChampT<TInterface>::vbIsValidExec() { return m_pclChamp->vbIsValidExec(); }
template <class TInterface>
void CIChampT<TInterface>::vOnTraitementChampChange(int) { m_pclChamp->vOnTraitementChampChange(); }
template <class TInterface>
uint16_t CIChampT<TInterface>::vwGetTypePourPropriete(int) { return m_pclChamp->vwGetTypePourPropriete(); }
template <class TInterface>
int CIChampT<TInterface>::vbTraitementExiste(int n) { return m_pclChamp->vbTraitementExiste(static_cast<uint32_t>(n)); }
template <class TInterface>
void* CIChampT<TInterface>::vpiGetITestableControleur() { return m_pclChamp->vpiGetITestableControleur(); }
template <class TInterface>
IConvertisseurUniteEcran* CIChampT<TInterface>::vpiGetConvertisseurUniteEcran() { return m_pclChamp->vpiGetConvertisseurUniteEcran(); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::vpszGetNomOrigineClone() { return m_pclChamp->vpszGetNomOrigineClone(); }
template <class TInterface>
void CIChampT<TInterface>::vGetNomPourTelemetrie(CTString* ps) {
    if (ps) m_pclChamp->vGetNomPourTelemetrie(*ps);
}
template <class TInterface>
void* CIChampT<TInterface>::vpiGetExportOuImpressionNoRef() { return m_pclChamp->vpiGetExportOuImpressionNoRef(); }
template <class TInterface>
void* CIChampT<TInterface>::vpiCastToIModeleDocTexteAddRef() { return m_pclChamp->vpiCastToIModeleDocTexteAddRef(); }
template <class TInterface>
void CIChampT<TInterface>::GetIDSerializeTexte(STIDFormatTexte* pst) { m_pclChamp->GetIDSerializeTexte(pst); }
template <class TInterface>
IObjetAPCodeOBJ* CIChampT<TInterface>::PIGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags) {
    return m_pclChamp->PIGetObjetAPCodeFromNameStandard(clNom, nFlags);
}
template <class TInterface>
void CIChampT<TInterface>::vGetNomTypeEnClairPourLangue(CTString* ps, int nLangue) {
    if (ps) m_pclChamp->vGetNomTypeEnClairPourLangue(*ps, nLangue);
}

// IObjetAPCodeOBJTable
template <class TInterface>
CObjetAPCode* CIChampT<TInterface>::pclGetObjetAPCode() { return m_pclChamp; }
template <class TInterface>
CObjetAPCode* CIChampT<TInterface>::pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return m_pclChamp->pclGetObjetAPCodeFromName(psz, nFlags);
}
template <class TInterface>
void* CIChampT<TInterface>::pclCreateIFenCommun() { return m_pclChamp->pclCreateIFenCommun(); }
template <class TInterface>
void* CIChampT<TInterface>::PIGetFenPrincipale() { return m_pclChamp->PIGetFenPrincipale(); }
template <class TInterface>
void* CIChampT<TInterface>::hGetFenPrincipale() { return m_pclChamp->hGetFenPrincipale(); }
template <class TInterface>
HMENU_CHAMP CIChampT<TInterface>::hGetMenuHandle() { return m_pclChamp->hGetMenuHandle(); }
template <class TInterface>
void* CIChampT<TInterface>::PIGetAutomDriver() { return m_pclChamp->PIGetAutomDriver(); }
template <class TInterface>
CTString CIChampT<TInterface>::clGetNomType() { return m_pclChamp->clGetNomType(); }
template <class TInterface>
IObjetAPCodeOBJ* CIChampT<TInterface>::PIGetParentKL() { return m_pclChamp->PIGetParentKL(); }
template <class TInterface>
HWND_CHAMP CIChampT<TInterface>::hGetHwndChamp() { return m_pclChamp->hGetHwndChamp(); }
template <class TInterface>
uint32_t CIChampT<TInterface>::dwActionGenerique(uint64_t qwAction, uint64_t qwArgument) {
    return m_pclChamp->dwActionGenerique(static_cast<int>(qwAction), static_cast<intptr_t>(qwArgument));
}
// The clone-origin name of the object-with-code level, not the control's.
template <class TInterface>
const wchar_t* CIChampT<TInterface>::_OAPO_LIBRE() { return m_pclChamp->CObjetAPCode::vpszGetNomOrigineClone(); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszNomSourceIFrame() { return m_pclChamp->pszNomSourceIFrame(); }
template <class TInterface>
int CIChampT<TInterface>::bGetValPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau, CXError* pclErreur) {
    return m_pclChamp->bGetValPropDansNiveauPile(nPropriete, piNiveau, pclErreur);
}
template <class TInterface>
int CIChampT<TInterface>::bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, eTypeCodeOBJ eType) {
    return m_pclChamp->bPCodeInfo(eEvenement, eType);
}
template <class TInterface>
void CIChampT<TInterface>::ForceCodePageEdionObjet(int nCodePage) { m_pclChamp->vForceCodePage(static_cast<unsigned>(nCodePage)); }
template <class TInterface>
void* CIChampT<TInterface>::vpiGetInterfJaugeExe() { return m_pclChamp->vpiGetInterfJaugeExe(); }
template <class TInterface>
int CIChampT<TInterface>::vbDansZROUZML() { return m_pclChamp->vbDansZROUZML(); }
template <class TInterface>
void* CIChampT<TInterface>::PICastToChampTBLR() { return m_pclChamp->PICastToChampTBLR(); }
template <class TInterface>
bool CIChampT<TInterface>::bSetProprieteGen(EPropriete ePropriete, const CAny& clValeur, CXError* pclErreur) {
    return CIObjetAPCodeOBJ::bSetProprieteGen(ePropriete, clValeur, pclErreur);
}
template <class TInterface>
bool CIChampT<TInterface>::bGetProprieteGen(EPropriete ePropriete, CAny* pclResultat, CXError* pclErreur) {
    return CIObjetAPCodeOBJ::bGetProprieteGen(ePropriete, pclResultat, pclErreur);
}
template <class TInterface>
void* CIChampT<TInterface>::vpiCastToIChampEditeurImage() { return m_pclChamp->vpiCastToIChampEditeurImage(); }
template <class TInterface>
int CIChampT<TInterface>::vbInitOK() { return m_pclChamp->vbInitOK(); }
template <class TInterface>
void* CIChampT<TInterface>::PICastToMenu() { return m_pclChamp->PICastToMenu(); }
template <class TInterface>
int CIChampT<TInterface>::vbEvenementKLSurMessageWin32Existe(unsigned int nMessage) {
    return m_pclChamp->vbEvenementKLSurMessageWin32Existe(nMessage);
}
template <class TInterface>
int CIChampT<TInterface>::vbEstChampDansRuban() { return m_pclChamp->vbEstChampDansRuban(); }

// IFenCommun
template <class TInterface>
HWND_CHAMP CIChampT<TInterface>::hGetHwnd() { return m_pclChamp->hGetHwnd(); }
template <class TInterface>
int CIChampT<TInterface>::bCreeALEcran(HWND_CHAMP, int) { return m_pclChamp->bCreeALEcran(); }
template <class TInterface>
void CIChampT<TInterface>::SetPosition(int nX, int nY) { m_pclChamp->SetPosition(nX, nY); }
template <class TInterface>
void CIChampT<TInterface>::SetPositionInitialeEd(int nX, int nY) { m_pclChamp->SetPositionInitialeEd(nX, nY); }
template <class TInterface>
void CIChampT<TInterface>::SetSize(int nLargeur, int nHauteur) { m_pclChamp->SetSize(nLargeur, nHauteur); }
template <class TInterface>
void CIChampT<TInterface>::SetSizeInitialeEd(int nLargeur, int nHauteur) { m_pclChamp->SetSizeInitialeEd(nLargeur, nHauteur); }
template <class TInterface>
int CIChampT<TInterface>::nGetPosX() { return m_pclChamp->nGetPosX(); }
template <class TInterface>
int CIChampT<TInterface>::nGetPosY() { return m_pclChamp->nGetPosY(); }
template <class TInterface>
int CIChampT<TInterface>::nGetPosXInitial() { return m_pclChamp->nGetPosXInitial(); }
template <class TInterface>
int CIChampT<TInterface>::nGetPosYInitial() { return m_pclChamp->nGetPosYInitial(); }
template <class TInterface>
int CIChampT<TInterface>::nGetLargeur() { return m_pclChamp->m_nLargeur; }
template <class TInterface>
int CIChampT<TInterface>::nGetHauteur() { return m_pclChamp->m_nHauteur; }
template <class TInterface>
int CIChampT<TInterface>::nGetLargeurInitiale() { return m_pclChamp->m_nLargeurInitiale; }
template <class TInterface>
int CIChampT<TInterface>::nGetHauteurInitiale() { return m_pclChamp->nGetHauteurInitiale(); }
template <class TInterface>
int CIChampT<TInterface>::nGetLargeurInt() { return m_pclChamp->nGetLargeurInt(); }
template <class TInterface>
int CIChampT<TInterface>::nGetHauteurInt() { return m_pclChamp->nGetHauteurInt(); }
template <class TInterface>
void CIChampT<TInterface>::GetOffsetZoneClient(int* pnX, int* pnY) {
    tagPOINT st{0, 0};
    m_pclChamp->GetOffsetZoneClient(&st);
    if (pnX) *pnX = st.x;
    if (pnY) *pnY = st.y;
}
template <class TInterface>
void CIChampT<TInterface>::ShowWindow(int nCommande) { m_pclChamp->ShowWindow(nCommande); }
template <class TInterface>
void CIChampT<TInterface>::EnableWindow(int bActive) { m_pclChamp->EnableWindow(bActive); }
template <class TInterface>
int CIChampT<TInterface>::bIsWindowVisible() { return m_pclChamp->bIsWindowVisible(); }
template <class TInterface>
int CIChampT<TInterface>::bIsWindowEnabled() { return m_pclChamp->bIsWindowEnabled(); }
template <class TInterface>
void CIChampT<TInterface>::SetState(IFenCommun::FEN_ETAT eEtat) { m_pclChamp->SetState(static_cast<CFenCommun::FEN_ETAT>(eEtat)); }
template <class TInterface>
IFenCommun::FEN_ETAT CIChampT<TInterface>::eGetState() { return static_cast<IFenCommun::FEN_ETAT>(m_pclChamp->m_eEtat); }
template <class TInterface>
void CIChampT<TInterface>::SetCursor(HCURSOR_CHAMP hCurseur) {
    m_pclChamp->SetCursor(static_cast<int>(reinterpret_cast<intptr_t>(hCurseur)));
}
template <class TInterface>
void CIChampT<TInterface>::GetCadreInterne(RECT* prc) { m_pclChamp->GetCadreInterne(prc); }
template <class TInterface>
void CIChampT<TInterface>::DonneTailleCorrecte(RECT* prc) { m_pclChamp->DonneTailleCorrecte(prc); }
template <class TInterface>
int CIChampT<TInterface>::bPCodeEstUtilise(eID_FEN_TRAITEMENT eEvenement) { return m_pclChamp->bPCodeEstUtilise(eEvenement); }
template <class TInterface>
void CIChampT<TInterface>::MAJZoneNC() { m_pclChamp->MAJZoneNC(); }
template <class TInterface>
void CIChampT<TInterface>::ExecutePCode(eID_FEN_TRAITEMENT eEvenement) { (void)m_pclChamp->ExecutePCode(eEvenement); }
template <class TInterface>
void* CIChampT<TInterface>::hGetMemoryDC(CXError*) { return m_pclChamp->hGetMemoryDC(); }
template <class TInterface>
int CIChampT<TInterface>::nGetNumHelp() { return m_pclChamp->nGetNumHelp(); }
template <class TInterface>
void CIChampT<TInterface>::SetNumHelp(int n) { m_pclChamp->SetNumHelp(n); }
template <class TInterface>
const uint32_t* CIChampT<TInterface>::pclGetTableWMCodeUtilise() { return m_pclChamp->pclGetTableWMCodeUtilise(); }
template <class TInterface>
void CIChampT<TInterface>::AddWMEvent(unsigned int nMessage, IAppelMethode* pi) { m_pclChamp->AddWMEvent(nMessage, pi); }
template <class TInterface>
int CIChampT<TInterface>::bGetTailleTexte(const wchar_t* psz, tagSIZE* pst, int bMultiLigne) {
    return m_pclChamp->bGetTailleTexte(psz, pst, static_cast<unsigned>(bMultiLigne));
}
template <class TInterface>
void CIChampT<TInterface>::GetCheminCleConfiguration(CTString* ps) {
    if (ps) m_pclChamp->GetCheminCleConfiguration(*ps);
}
template <class TInterface>
void CIChampT<TInterface>::GetCheckSumConfiguration(CTString* ps) {
    if (ps) m_pclChamp->GetCheckSumConfiguration(*ps);
}
template <class TInterface>
void* CIChampT<TInterface>::PIGetMenuFaa() { return m_pclChamp->PIGetMenuFaa(); }
template <class TInterface>
void CIChampT<TInterface>::SetPositionEx(int nX, int nY, int n) { m_pclChamp->SetPositionEx(nX, nY, static_cast<unsigned>(n)); }
template <class TInterface>
void* CIChampT<TInterface>::piCreeTableFaa() { return m_pclChamp->piCreeTableFaa(); }
template <class TInterface>
int CIChampT<TInterface>::vbCopieHdcWin32VersChamp(void* hdc, int, int, CXError*) { return m_pclChamp->vbCopieHdcWin32VersChamp(hdc); }
template <class TInterface>
int CIChampT<TInterface>::vbCodeInitExecuteEntierement() { return m_pclChamp->vbCodeInitExecuteEntierement(); }
template <class TInterface>
void CIChampT<TInterface>::vGetNomCompletPourTest(CTString* ps) {
    if (ps) m_pclChamp->vGetNomCompletPourTest(*ps);
}

// IChamp
template <class TInterface>
IStyle* CIChampT<TInterface>::pICreateAndGetStyle() {
    if (!m_pclChamp->pclGetStyle()) (void)m_pclChamp->hResInit();
    CStyle* pclStyle = m_pclChamp->pclGetStyle();
    return pclStyle ? static_cast<IStyle*>(pclStyle->pIQueryInterface()) : nullptr;
}
template <class TInterface>
void CIChampT<TInterface>::SetLibelle(const wchar_t* psz) { m_pclChamp->SetLibelle(psz); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetLibelle() { return m_pclChamp->pszGetLibelle(); }
template <class TInterface>
void CIChampT<TInterface>::xToBuffer(CSimpleBuffer* pcl) { m_pclChamp->xToBuffer(pcl); }
template <class TInterface>
void CIChampT<TInterface>::xFromBuffer(const CSimpleBuffer* pcl) { m_pclChamp->xFromBuffer(pcl); }
template <class TInterface>
void CIChampT<TInterface>::xStyleToBuffer(CSimpleBuffer* pcl) { m_pclChamp->xStyleToBuffer(pcl); }
template <class TInterface>
void CIChampT<TInterface>::xStyleFromBuffer(CSimpleBuffer* pcl) { m_pclChamp->xStyleFromBuffer(pcl); }
template <class TInterface>
void CIChampT<TInterface>::SetTabStop(int b) { m_pclChamp->SetTabStop(b); }
template <class TInterface>
int CIChampT<TInterface>::bGetTabStop() { return m_pclChamp->m_bTabStop; }
template <class TInterface>
void CIChampT<TInterface>::SetLettreAppel(unsigned int n) { m_pclChamp->m_dwLettreAppel = n; }
template <class TInterface>
uint32_t CIChampT<TInterface>::dwGetLettreAppel() { return m_pclChamp->m_dwLettreAppel; }
// The control keeps no separate origin in its parent window: left as given.
template <class TInterface>
void CIChampT<TInterface>::GetOrigineFenetreParent(int*, int*) {}
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetNomGroupe() { return m_pclChamp->m_sNomGroupe.pszGet(); }
template <class TInterface>
void CIChampT<TInterface>::AffecteGroupe(const wchar_t* psz) { m_pclChamp->m_sNomGroupe.Set(psz ? psz : L""); }
template <class TInterface>
void CIChampT<TInterface>::RechargeImage() { m_pclChamp->RechargeImage(); }
template <class TInterface>
wchar_t CIChampT<TInterface>::cGetSeparateurMillier() { return m_pclChamp->cGetSeparateurMillier(); }
template <class TInterface>
wchar_t CIChampT<TInterface>::cGetSeparateurDecimal() { return m_pclChamp->cGetSeparateurDecimal(); }
template <class TInterface>
int CIChampT<TInterface>::nGetZOrder() { return m_pclChamp->nGetZOrder(); }
template <class TInterface>
void CIChampT<TInterface>::SetZOrder(int n) { m_pclChamp->SetZOrder(n); }
template <class TInterface>
void CIChampT<TInterface>::SetZOrderDirect(int n) { m_pclChamp->SetZOrderDirect(n); }
// Loading from the bound data item belongs to the data-link layer, which
// controls of this area do not reach yet.
template <class TInterface>
void CIChampT<TInterface>::FichierVersChamp(INQContextExtended*) {}
template <class TInterface>
void CIChampT<TInterface>::onModifStyle() { m_pclChamp->onModifStyle(); }
template <class TInterface>
void CIChampT<TInterface>::SetPrendFocus(int b) { m_pclChamp->m_bPrendFocus = b; }
template <class TInterface>
int CIChampT<TInterface>::bGetPrendFocus() { return m_pclChamp->m_bPrendFocus; }
template <class TInterface>
void CIChampT<TInterface>::SetTitreAide(const wchar_t* psz) { m_pclChamp->m_sTitreAide.Set(psz ? psz : L""); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetTitreAide() { return m_pclChamp->m_sTitreAide.pszGet(); }
template <class TInterface>
void CIChampT<TInterface>::SetTexteAide(const wchar_t* psz) { m_pclChamp->m_sTexteAide.Set(psz ? psz : L""); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetTexteAide() { return m_pclChamp->m_sTexteAide.pszGet(); }
template <class TInterface>
void CIChampT<TInterface>::SetValeurPersistante(int b) { m_pclChamp->m_bMemoriseValeur = b != 0 ? 1 : 0; }
template <class TInterface>
int CIChampT<TInterface>::bGetValeurPersistantee() { return m_pclChamp->m_bMemoriseValeur != 0 ? 1 : 0; }
template <class TInterface>
void CIChampT<TInterface>::SetSize_AvecAncrage(int nLargeur, int nHauteur) { m_pclChamp->vSetSize_AvecAncrageEx(nLargeur, nHauteur, 0); }
template <class TInterface>
void CIChampT<TInterface>::SetChampModeleBase(const wchar_t* psz) { m_pclChamp->m_sChampModeleBase.Set(psz ? psz : L""); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetChampModeleBase() { return m_pclChamp->m_sChampModeleBase.pszGet(); }
template <class TInterface>
void CIChampT<TInterface>::InitApresCreateEnExec() { m_pclChamp->InitApresCreateEnExec(); }
template <class TInterface>
void CIChampT<TInterface>::DestroyCreateEnExec() { m_pclChamp->DestroyCreateEnExec(); }
template <class TInterface>
void CIChampT<TInterface>::ConvertPointClientParentToClientFen(POINT* pst) { m_pclChamp->ConvertPointClientParentToClientFen(pst); }
template <class TInterface>
void CIChampT<TInterface>::ConvertPointClientFenToClientParent(POINT* pst) { m_pclChamp->ConvertPointClientFenToClientParent(pst); }
template <class TInterface>
void* CIChampT<TInterface>::piGetMiseEnFormeConditonnelle() { return m_pclChamp->piGetMiseEnFormeConditonnelle(); }
template <class TInterface>
int CIChampT<TInterface>::bGetRectAfficheImageEtoileMef(RECT* prc, int) { return m_pclChamp->bGetRectAfficheImageEtoileMef(prc); }
template <class TInterface>
void CIChampT<TInterface>::OnModifEnFormeConditonnelleEd() { m_pclChamp->OnModifEnFormeConditonnelleEd(); }
template <class TInterface>
void CIChampT<TInterface>::SetIPlateformeCE(IPlateforme* pi) { m_pclChamp->SetIPlateformeCE(pi != nullptr); }
template <class TInterface>
int CIChampT<TInterface>::nGetFacteurVgaEd() { return m_pclChamp->nGetFacteurVgaEd(); }
template <class TInterface>
void CIChampT<TInterface>::SetFacteurVgaEd(int n) { m_pclChamp->SetFacteurVgaEd(n); }
template <class TInterface>
int CIChampT<TInterface>::vbChampNatif() { return m_pclChamp->vbChampNatif(); }
template <class TInterface>
void CIChampT<TInterface>::vSetChampNatif(int b) { m_pclChamp->vSetChampNatif(b); }
template <class TInterface>
void* CIChampT<TInterface>::piCreeMiseEnFormeConditonnelleVide() { return m_pclChamp->piCreeMiseEnFormeConditonnelleVide(); }
template <class TInterface>
void CIChampT<TInterface>::SetInterfMoreStyleEd(ISupplPropStyleEd* pi) { m_pclChamp->SetInterfMoreStyleEd(pi); }
template <class TInterface>
void CIChampT<TInterface>::vVisiteLibelleAffiche(IVisiteurLibAff* pi) { m_pclChamp->vVisiteLibelleAffiche(pi); }
template <class TInterface>
int CIChampT<TInterface>::bResultatTlmPossibleEd() { return m_pclChamp->bResultatTlmPossibleEd(); }
template <class TInterface>
void CIChampT<TInterface>::SetColonneBaseAncrage(const wchar_t* psz) { m_pclChamp->SetColonneBaseAncrage(psz); }
template <class TInterface>
const wchar_t* CIChampT<TInterface>::pszGetColonneBaseAncrage() { return m_pclChamp->pszGetColonneBaseAncrage(); }
template <class TInterface>
void CIChampT<TInterface>::SetForceDessinFocusEd(int b) { m_pclChamp->SetForceDessinFocusEd(b); }
template <class TInterface>
void* CIChampT<TInterface>::piGetInfoPictoAmi() { return m_pclChamp->piGetInfoPictoAmi(); }
template <class TInterface>
int CIChampT<TInterface>::bGetRectDessinPictoAmi(RECT* prc) { return m_pclChamp->bGetRectDessinPictoAmi(prc); }
template <class TInterface>
bool CIChampT<TInterface>::bGetAccepteChangeGabaritExec() { return m_pclChamp->m_bAccepteChangeGabaritExec != 0; }
template <class TInterface>
void CIChampT<TInterface>::SetAccepteChangeGabaritExec(bool b) { m_pclChamp->m_bAccepteChangeGabaritExec = b ? 1 : 0; }
