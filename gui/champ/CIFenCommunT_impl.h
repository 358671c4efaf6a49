// The members of the shared part of the interface aggregates (CIFenCommunT,
// declared in gui/champ/CIFenCommunT.h). Included by the sources that
// instantiate an aggregate: through gui/champ/CIChampT.h for controls, and
// by gui/champ/CIFenPrincipale.cpp for main windows.
#pragma once

#include "base/runtime/DLLExecution.h"
#include "gui/champ/CIFenCommunT.h"
#include "gui/champ/IChamp.h"
#include "gui/fenetre/FenCommun.h"

template <class TInterface, class TObjet>
CIFenCommunT<TInterface, TObjet>::CIFenCommunT(TObjet* pclObjet)
    : CIObjetAPCodeOBJ(pclObjet), m_pclFenCommun(pclObjet) {}
template <class TInterface, class TObjet>
CIFenCommunT<TInterface, TObjet>::~CIFenCommunT() = default;

// IObjet
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::DestroyAgregat() { delete this; }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::AddRef() { m_pclFenCommun->AddRef(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::Release() { return m_pclFenCommun->nRelease(); }
template <class TInterface, class TObjet>
CObjet* CIFenCommunT<TInterface, TObjet>::pclGetObjet() { return static_cast<CObjetAPCode*>(m_pclFenCommun); }

// IFen
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::Create(const wchar_t*, unsigned int, RECT, HWND_CHAMP, HMENU_CHAMP,
                                             HINSTANCE_CHAMP) {
    return 0;
}
template <class TInterface, class TObjet>
uint32_t CIFenCommunT<TInterface, TObjet>::dwGetId() { return m_pclFenCommun->dwGetId(); }

// IObjetAPCode
template <class TInterface, class TObjet>
const wchar_t* CIFenCommunT<TInterface, TObjet>::pszGetName() { return m_pclFenCommun->pszGetName(); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::SetName(const wchar_t* psz) { m_pclFenCommun->SetName(psz); }
template <class TInterface, class TObjet>
uint64_t CIFenCommunT<TInterface, TObjet>::qwGetID() { return m_pclFenCommun->qwGetID(); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::GenerateNewID() { m_pclFenCommun->GenerateNewID(); }
template <class TInterface, class TObjet>
INQContextExtended* CIFenCommunT<TInterface, TObjet>::pclGetNQContext() { return m_pclFenCommun->pclGetNQContext(); }
template <class TInterface, class TObjet>
CObjetAPCode* CIFenCommunT<TInterface, TObjet>::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    return m_pclFenCommun->PICreeSousObjetIndice(nIndice, pclErreur);
}
template <class TInterface, class TObjet>
IVM* CIFenCommunT<TInterface, TObjet>::piGetVM() { return m_pclFenCommun->piGetVM(); }
template <class TInterface, class TObjet>
IObjetAPCodeOBJ* CIFenCommunT<TInterface, TObjet>::PIGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return m_pclFenCommun->PIGetObjetAPCodeFromName(psz, nFlags);
}
template <class TInterface, class TObjet>
IObjetAPCodeOBJ* CIFenCommunT<TInterface, TObjet>::PIGetObjetAPCodeOBJ() {
    return m_pclFenCommun->PIGetObjetAPCodeOBJ();
}
template <class TInterface, class TObjet>
CObjetAPCodeOBJ* CIFenCommunT<TInterface, TObjet>::vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) {
    return m_pclFenCommun->vpclGetObjetAPCodeOBJFromName(psz, nFlags);
}
template <class TInterface, class TObjet>
CObjetAPCodeOBJ* CIFenCommunT<TInterface, TObjet>::vpclGetObjetAPCodeOBJ() {
    return m_pclFenCommun->vpclGetObjetAPCodeOBJ();
}
template <class TInterface, class TObjet>
IObjetAPCodeETA* CIFenCommunT<TInterface, TObjet>::PIGetObjetAPCodeETA() {
    return m_pclFenCommun->PIGetObjetAPCodeETA();
}
template <class TInterface, class TObjet>
const wchar_t* CIFenCommunT<TInterface, TObjet>::pszGetNomSource(CXError*) { return m_pclFenCommun->pszGetNomSource(); }
template <class TInterface, class TObjet>
IObjetAPCodePage* CIFenCommunT<TInterface, TObjet>::PIGetObjetAPCodePage() {
    return m_pclFenCommun->PIGetObjetAPCodePage();
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpclGetObjetAPCodePageFromName(const wchar_t* psz, int nFlags) {
    return m_pclFenCommun->vpclGetObjetAPCodePageFromName(psz, nFlags);
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpclGetObjetAPCodePage() { return m_pclFenCommun->vpclGetObjetAPCodePage(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::eGetFamille() { return m_pclFenCommun->eGetFamille(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::nGetIDObjet() { return m_pclFenCommun->nGetIDObjet(); }
template <class TInterface, class TObjet>
IObjetAPCodeOBJ* CIFenCommunT<TInterface, TObjet>::PIGetParent() { return m_pclFenCommun->PIGetParent(); }
template <class TInterface, class TObjet>
IObjetAPCodeGRF* CIFenCommunT<TInterface, TObjet>::PIGetObjetAPCodeGRF() {
    return m_pclFenCommun->PIGetObjetAPCodeGRF();
}
template <class TInterface, class TObjet>
IObjetAPCodeOBJ* CIFenCommunT<TInterface, TObjet>::PIGetObjetAPCodeOBJOwner() {
    return m_pclFenCommun->PIGetObjetAPCodeOBJOwner();
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::SetQWID(uint64_t qwID) { m_pclFenCommun->SetQWID(qwID); }
template <class TInterface, class TObjet>
IObjetBase* CIFenCommunT<TInterface, TObjet>::piGetObjetBase() { return m_pclFenCommun->piGetObjetBase(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::vbSetTraitementChamp(ISurchargeTraitement* pi) {
    return m_pclFenCommun->vbSetTraitementChamp(pi);
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpiGetTraitementChamp() { return m_pclFenCommun->vpiGetTraitementChamp(); }
template <class TInterface, class TObjet>
IObjetBase* CIFenCommunT<TInterface, TObjet>::piGetObjetCourantMosa() {
    return m_pclFenCommun->piGetObjetCourantMosa();
}
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::veGetOperationSousObjet() { return m_pclFenCommun->veGetOperationSousObjet(); }
template <class TInterface, class TObjet>
CObjetAPCode* CIFenCommunT<TInterface, TObjet>::piGetSousObjetIndice(int nIndice, CXError* pclErreur) {
    return m_pclFenCommun->piGetSousObjetIndice(nIndice, pclErreur);
}
template <class TInterface, class TObjet>
CObjetAPCode* CIFenCommunT<TInterface, TObjet>::piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur) {
    return m_pclFenCommun->piGetSousObjetValeur(clValeur, pclErreur);
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpclGetObjetAPCodeETA() { return m_pclFenCommun->vpclGetObjetAPCodeETA(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::vbNePasGarderEnCache() { return m_pclFenCommun->vbNePasGarderEnCache(); }
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpiGetInterfaceGenerique(int) {
    return m_pclFenCommun->vpiGetInterfaceGenerique();
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpiCastToIModeleAgendaAddRef() {
    return m_pclFenCommun->vpiCastToIModeleAgendaAddRef();
}
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::vbEnModeFaa(unsigned int) { return m_pclFenCommun->vbEnModeFaa(); }
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpiCastToIModeleTimeligneAddRef() {
    return m_pclFenCommun->vpiCastToIModeleTimeligneAddRef();
}
template <class TInterface, class TObjet>
IObjetAPCodeOBJ* CIFenCommunT<TInterface, TObjet>::vpiGetParentGpu() { return m_pclFenCommun->vpiGetParentGpu(); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::vGetNomTypeEnClair(CTString* ps) {
    if (ps) m_pclFenCommun->vGetNomTypeEnClairPourLangue(*ps, CInformationModule::s_nGetLangueFramework());
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpiCastToIModeleGanttAddRef() {
    return m_pclFenCommun->vpiCastToIModeleGanttAddRef();
}
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::vbIsValidExec() { return m_pclFenCommun->vbIsValidExec(); }
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::vOnTraitementChampChange(int) { m_pclFenCommun->vOnTraitementChampChange(); }
template <class TInterface, class TObjet>
uint16_t CIFenCommunT<TInterface, TObjet>::vwGetTypePourPropriete(int) {
    return m_pclFenCommun->vwGetTypePourPropriete();
}
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::vbTraitementExiste(int n) {
    return m_pclFenCommun->vbTraitementExiste(static_cast<uint32_t>(n));
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpiGetITestableControleur() {
    return m_pclFenCommun->vpiGetITestableControleur();
}
template <class TInterface, class TObjet>
IConvertisseurUniteEcran* CIFenCommunT<TInterface, TObjet>::vpiGetConvertisseurUniteEcran() {
    return m_pclFenCommun->vpiGetConvertisseurUniteEcran();
}
template <class TInterface, class TObjet>
const wchar_t* CIFenCommunT<TInterface, TObjet>::vpszGetNomOrigineClone() {
    return m_pclFenCommun->vpszGetNomOrigineClone();
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::vGetNomPourTelemetrie(CTString* ps) {
    if (ps) m_pclFenCommun->vGetNomPourTelemetrie(*ps);
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpiGetExportOuImpressionNoRef() {
    return m_pclFenCommun->vpiGetExportOuImpressionNoRef();
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpiCastToIModeleDocTexteAddRef() {
    return m_pclFenCommun->vpiCastToIModeleDocTexteAddRef();
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::GetIDSerializeTexte(STIDFormatTexte* pst) {
    m_pclFenCommun->GetIDSerializeTexte(pst);
}
template <class TInterface, class TObjet>
IObjetAPCodeOBJ* CIFenCommunT<TInterface, TObjet>::PIGetObjetAPCodeFromNameStandard(const CNomStandard& clNom,
                                                                                    int nFlags) {
    return m_pclFenCommun->PIGetObjetAPCodeFromNameStandard(clNom, nFlags);
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::vGetNomTypeEnClairPourLangue(CTString* ps, int nLangue) {
    if (ps) m_pclFenCommun->vGetNomTypeEnClairPourLangue(*ps, nLangue);
}

// IObjetAPCodeOBJTable
template <class TInterface, class TObjet>
CObjetAPCode* CIFenCommunT<TInterface, TObjet>::pclGetObjetAPCode() { return m_pclFenCommun; }
template <class TInterface, class TObjet>
CObjetAPCode* CIFenCommunT<TInterface, TObjet>::pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return m_pclFenCommun->pclGetObjetAPCodeFromName(psz, nFlags);
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::pclCreateIFenCommun() { return m_pclFenCommun->pclCreateIFenCommun(); }
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::PIGetFenPrincipale() { return m_pclFenCommun->PIGetFenPrincipale(); }
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::hGetFenPrincipale() { return m_pclFenCommun->hGetFenPrincipale(); }
template <class TInterface, class TObjet>
HMENU_CHAMP CIFenCommunT<TInterface, TObjet>::hGetMenuHandle() { return m_pclFenCommun->hGetMenuHandle(); }
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::PIGetAutomDriver() { return m_pclFenCommun->PIGetAutomDriver(); }
template <class TInterface, class TObjet>
CTString CIFenCommunT<TInterface, TObjet>::clGetNomType() { return m_pclFenCommun->clGetNomType(); }
template <class TInterface, class TObjet>
IObjetAPCodeOBJ* CIFenCommunT<TInterface, TObjet>::PIGetParentKL() { return m_pclFenCommun->PIGetParentKL(); }
template <class TInterface, class TObjet>
HWND_CHAMP CIFenCommunT<TInterface, TObjet>::hGetHwndChamp() { return m_pclFenCommun->hGetHwndChamp(); }
template <class TInterface, class TObjet>
uint32_t CIFenCommunT<TInterface, TObjet>::dwActionGenerique(uint64_t qwAction, uint64_t qwArgument) {
    return m_pclFenCommun->dwActionGenerique(static_cast<int>(qwAction), static_cast<intptr_t>(qwArgument));
}
// The clone-origin name of the object-with-code level, not the object's.
template <class TInterface, class TObjet>
const wchar_t* CIFenCommunT<TInterface, TObjet>::_OAPO_LIBRE() {
    return m_pclFenCommun->CObjetAPCode::vpszGetNomOrigineClone();
}
template <class TInterface, class TObjet>
const wchar_t* CIFenCommunT<TInterface, TObjet>::pszNomSourceIFrame() { return m_pclFenCommun->pszNomSourceIFrame(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::bGetValPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau,
                                                                CXError* pclErreur) {
    return m_pclFenCommun->bGetValPropDansNiveauPile(nPropriete, piNiveau, pclErreur);
}
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, eTypeCodeOBJ eType) {
    return m_pclFenCommun->bPCodeInfo(eEvenement, eType);
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::ForceCodePageEdionObjet(int nCodePage) {
    m_pclFenCommun->vForceCodePage(static_cast<unsigned>(nCodePage));
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpiGetInterfJaugeExe() { return m_pclFenCommun->vpiGetInterfJaugeExe(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::vbDansZROUZML() { return m_pclFenCommun->vbDansZROUZML(); }
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::PICastToChampTBLR() { return m_pclFenCommun->PICastToChampTBLR(); }
template <class TInterface, class TObjet>
bool CIFenCommunT<TInterface, TObjet>::bSetProprieteGen(EPropriete ePropriete, const CAny& clValeur,
                                                        CXError* pclErreur) {
    return CIObjetAPCodeOBJ::bSetProprieteGen(ePropriete, clValeur, pclErreur);
}
template <class TInterface, class TObjet>
bool CIFenCommunT<TInterface, TObjet>::bGetProprieteGen(EPropriete ePropriete, CAny* pclResultat, CXError* pclErreur) {
    return CIObjetAPCodeOBJ::bGetProprieteGen(ePropriete, pclResultat, pclErreur);
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::vpiCastToIChampEditeurImage() {
    return m_pclFenCommun->vpiCastToIChampEditeurImage();
}
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::vbInitOK() { return m_pclFenCommun->vbInitOK(); }
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::PICastToMenu() { return m_pclFenCommun->PICastToMenu(); }
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::vbEvenementKLSurMessageWin32Existe(unsigned int nMessage) {
    return m_pclFenCommun->vbEvenementKLSurMessageWin32Existe(nMessage);
}
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::vbEstChampDansRuban() { return m_pclFenCommun->vbEstChampDansRuban(); }

// IFenCommun
template <class TInterface, class TObjet>
HWND_CHAMP CIFenCommunT<TInterface, TObjet>::hGetHwnd() { return m_pclFenCommun->hGetHwnd(); }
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
    m_pclFenCommun->SetState(static_cast<CFenCommun::FEN_ETAT>(eEtat));
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::SetCursor(HCURSOR_CHAMP hCurseur) {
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
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::ExecutePCode(eID_FEN_TRAITEMENT eEvenement) {
    (void)m_pclFenCommun->ExecutePCode(eEvenement);
}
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
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::AddWMEvent(unsigned int nMessage, IAppelMethode* pi) {
    m_pclFenCommun->AddWMEvent(nMessage, pi);
}
template <class TInterface, class TObjet>
int CIFenCommunT<TInterface, TObjet>::bGetTailleTexte(const wchar_t* psz, tagSIZE* pst, int bMultiLigne) {
    return m_pclFenCommun->bGetTailleTexte(psz, pst, static_cast<unsigned>(bMultiLigne));
}
template <class TInterface, class TObjet>
void CIFenCommunT<TInterface, TObjet>::GetCheminCleConfiguration(CTString* ps) {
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
    m_pclFenCommun->SetPositionEx(nX, nY, static_cast<unsigned>(n));
}
template <class TInterface, class TObjet>
void* CIFenCommunT<TInterface, TObjet>::piCreeTableFaa() { return m_pclFenCommun->piCreeTableFaa(); }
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
    if (ps) m_pclFenCommun->vGetNomCompletPourTest(*ps);
}
