// The plain control aggregate: every slot forwards to the control through
// its virtual table (the most derived control answers), except the few that
// read or write a stored setting directly, Create (an interface never
// creates its control), _OAPO_LIBRE and the reserved slots.
#include "gui/champ/IChamp.h"

#include "base/runtime/DLLExecution.h"
#include "gui/champ/Champ.h"
#include "gui/style/Style.h"

// ---------------------------------------------------------------------------
// The control's side

void CChamp::CreateAgregat() {
    if (!m_pclAgregatLangue) _SetAgregatChamp(new CIChamp(this));
}

void CChamp::_SetAgregatChamp(CIChamp* pclAgregat) {
    if (m_pclAgregatLangue) {
        delete pclAgregat;
        return;
    }
    m_pclAgregatLangue = pclAgregat;
    CFenCommun::SetAgregat(static_cast<CIObjetAPCodeOBJ*>(pclAgregat));
}

CIChamp* CChamp::pclGetAgregatChamp() const { return dynamic_cast<CIChamp*>(m_pclAgregatLangue); }

IChamp* CChamp::PIGetIChamp() {
    if (!m_pclAgregatLangue) CreateAgregat();
    CIChamp* pcl = pclGetAgregatChamp();
    if (!pcl) return nullptr;
    AddRef();
    return pcl;
}

void CChamp::_DetruitAgregatChamp() {
    CIChamp* pcl = pclGetAgregatChamp();
    if (!pcl) return;
    m_pclAgregatLangue = nullptr;
    CFenCommun::SetAgregat(nullptr);
    pcl->DestroyAgregat();
}

// ---------------------------------------------------------------------------
// The aggregate

CIChamp::CIChamp(CChamp* pclChamp) : CIObjetAPCodeOBJ(pclChamp), m_pclChamp(pclChamp) {}
CIChamp::~CIChamp() = default;

// IObjet
void CIChamp::DestroyAgregat() { delete this; }
void CIChamp::AddRef() { m_pclChamp->AddRef(); }
int CIChamp::Release() { return m_pclChamp->nRelease(); }
CObjet* CIChamp::pclGetObjet() { return static_cast<CObjetAPCode*>(m_pclChamp); }

// IFen
int CIChamp::Create(const wchar_t*, unsigned int, RECT, HWND_CHAMP, HMENU_CHAMP, HINSTANCE_CHAMP) { return 0; }
void CIChamp::Destroy() { m_pclChamp->Destroy(); }
uint32_t CIChamp::dwGetId() { return m_pclChamp->dwGetId(); }

// IObjetAPCode
const wchar_t* CIChamp::pszGetName() { return m_pclChamp->pszGetName(); }
void CIChamp::SetName(const wchar_t* psz) { m_pclChamp->SetName(psz); }
uint64_t CIChamp::qwGetID() { return m_pclChamp->qwGetID(); }
void CIChamp::GenerateNewID() { m_pclChamp->GenerateNewID(); }
INQContextExtended* CIChamp::pclGetNQContext() { return m_pclChamp->pclGetNQContext(); }
CObjetAPCode* CIChamp::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    return m_pclChamp->PICreeSousObjetIndice(nIndice, pclErreur);
}
IVM* CIChamp::piGetVM() { return m_pclChamp->piGetVM(); }
IObjetAPCodeOBJ* CIChamp::PIGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return m_pclChamp->PIGetObjetAPCodeFromName(psz, nFlags);
}
IObjetAPCodeOBJ* CIChamp::PIGetObjetAPCodeOBJ() { return m_pclChamp->PIGetObjetAPCodeOBJ(); }
CObjetAPCodeOBJ* CIChamp::vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) {
    return m_pclChamp->vpclGetObjetAPCodeOBJFromName(psz, nFlags);
}
CObjetAPCodeOBJ* CIChamp::vpclGetObjetAPCodeOBJ() { return m_pclChamp->vpclGetObjetAPCodeOBJ(); }
IObjetAPCodeETA* CIChamp::PIGetObjetAPCodeETA() { return m_pclChamp->PIGetObjetAPCodeETA(); }
const wchar_t* CIChamp::pszGetNomSource(CXError*) { return m_pclChamp->pszGetNomSource(); }
IObjetAPCodePage* CIChamp::PIGetObjetAPCodePage() { return m_pclChamp->PIGetObjetAPCodePage(); }
void* CIChamp::vpclGetObjetAPCodePageFromName(const wchar_t* psz, int nFlags) {
    return m_pclChamp->vpclGetObjetAPCodePageFromName(psz, nFlags);
}
void* CIChamp::vpclGetObjetAPCodePage() { return m_pclChamp->vpclGetObjetAPCodePage(); }
int CIChamp::eGetFamille() { return m_pclChamp->eGetFamille(); }
int CIChamp::nGetIDObjet() { return m_pclChamp->nGetIDObjet(); }
IObjetAPCodeOBJ* CIChamp::PIGetParent() { return m_pclChamp->PIGetParent(); }
IObjetAPCodeGRF* CIChamp::PIGetObjetAPCodeGRF() { return m_pclChamp->PIGetObjetAPCodeGRF(); }
IObjetAPCodeOBJ* CIChamp::PIGetObjetAPCodeOBJOwner() { return m_pclChamp->PIGetObjetAPCodeOBJOwner(); }
void CIChamp::SetQWID(uint64_t qwID) { m_pclChamp->SetQWID(qwID); }
IObjetBase* CIChamp::piGetObjetBase() { return m_pclChamp->piGetObjetBase(); }
int CIChamp::vbSetTraitementChamp(ISurchargeTraitement* pi) { return m_pclChamp->vbSetTraitementChamp(pi); }
void* CIChamp::vpiGetTraitementChamp() { return m_pclChamp->vpiGetTraitementChamp(); }
IObjetBase* CIChamp::piGetObjetCourantMosa() { return m_pclChamp->piGetObjetCourantMosa(); }
int CIChamp::veGetOperationSousObjet() { return m_pclChamp->veGetOperationSousObjet(); }
CObjetAPCode* CIChamp::piGetSousObjetIndice(int nIndice, CXError* pclErreur) {
    return m_pclChamp->piGetSousObjetIndice(nIndice, pclErreur);
}
CObjetAPCode* CIChamp::piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur) {
    return m_pclChamp->piGetSousObjetValeur(clValeur, pclErreur);
}
void* CIChamp::vpclGetObjetAPCodeETA() { return m_pclChamp->vpclGetObjetAPCodeETA(); }
int CIChamp::vbNePasGarderEnCache() { return m_pclChamp->vbNePasGarderEnCache(); }
void* CIChamp::vpiGetInterfaceGenerique(int) { return m_pclChamp->vpiGetInterfaceGenerique(); }
void* CIChamp::vpiCastToIModeleAgendaAddRef() { return m_pclChamp->vpiCastToIModeleAgendaAddRef(); }
int CIChamp::vbEnModeFaa(unsigned int) { return m_pclChamp->vbEnModeFaa(); }
void* CIChamp::vpiCastToIModeleTimeligneAddRef() { return m_pclChamp->vpiCastToIModeleTimeligneAddRef(); }
IObjetAPCodeOBJ* CIChamp::vpiGetParentGpu() { return m_pclChamp->vpiGetParentGpu(); }
void CIChamp::vGetNomTypeEnClair(CTString* ps) {
    if (ps) m_pclChamp->vGetNomTypeEnClairPourLangue(*ps, CInformationModule::s_nGetLangueFramework());
}
void* CIChamp::vpiCastToIModeleGanttAddRef() { return m_pclChamp->vpiCastToIModeleGanttAddRef(); }
int CIChamp::vbIsValidExec() { return m_pclChamp->vbIsValidExec(); }
void CIChamp::vOnTraitementChampChange(int) { m_pclChamp->vOnTraitementChampChange(); }
uint16_t CIChamp::vwGetTypePourPropriete(int) { return m_pclChamp->vwGetTypePourPropriete(); }
int CIChamp::vbTraitementExiste(int n) { return m_pclChamp->vbTraitementExiste(static_cast<uint32_t>(n)); }
void* CIChamp::vpiGetITestableControleur() { return m_pclChamp->vpiGetITestableControleur(); }
IConvertisseurUniteEcran* CIChamp::vpiGetConvertisseurUniteEcran() { return m_pclChamp->vpiGetConvertisseurUniteEcran(); }
const wchar_t* CIChamp::vpszGetNomOrigineClone() { return m_pclChamp->vpszGetNomOrigineClone(); }
void CIChamp::vGetNomPourTelemetrie(CTString* ps) {
    if (ps) m_pclChamp->vGetNomPourTelemetrie(*ps);
}
void* CIChamp::vpiGetExportOuImpressionNoRef() { return m_pclChamp->vpiGetExportOuImpressionNoRef(); }
void* CIChamp::vpiCastToIModeleDocTexteAddRef() { return m_pclChamp->vpiCastToIModeleDocTexteAddRef(); }
void CIChamp::GetIDSerializeTexte(STIDFormatTexte* pst) { m_pclChamp->GetIDSerializeTexte(pst); }
IObjetAPCodeOBJ* CIChamp::PIGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags) {
    return m_pclChamp->PIGetObjetAPCodeFromNameStandard(clNom, nFlags);
}
void CIChamp::vGetNomTypeEnClairPourLangue(CTString* ps, int nLangue) {
    if (ps) m_pclChamp->vGetNomTypeEnClairPourLangue(*ps, nLangue);
}

// IObjetAPCodeOBJTable
CObjetAPCode* CIChamp::pclGetObjetAPCode() { return m_pclChamp; }
CObjetAPCode* CIChamp::pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return m_pclChamp->pclGetObjetAPCodeFromName(psz, nFlags);
}
void* CIChamp::pclCreateIFenCommun() { return m_pclChamp->pclCreateIFenCommun(); }
void* CIChamp::PIGetFenPrincipale() { return m_pclChamp->PIGetFenPrincipale(); }
void* CIChamp::hGetFenPrincipale() { return m_pclChamp->hGetFenPrincipale(); }
HMENU_CHAMP CIChamp::hGetMenuHandle() { return m_pclChamp->hGetMenuHandle(); }
void* CIChamp::PIGetAutomDriver() { return m_pclChamp->PIGetAutomDriver(); }
CTString CIChamp::clGetNomType() { return m_pclChamp->clGetNomType(); }
IObjetAPCodeOBJ* CIChamp::PIGetParentKL() { return m_pclChamp->PIGetParentKL(); }
HWND_CHAMP CIChamp::hGetHwndChamp() { return m_pclChamp->hGetHwndChamp(); }
uint32_t CIChamp::dwActionGenerique(uint64_t qwAction, uint64_t qwArgument) {
    return m_pclChamp->dwActionGenerique(static_cast<int>(qwAction), static_cast<intptr_t>(qwArgument));
}
// The clone-origin name of the object-with-code level, not the control's.
const wchar_t* CIChamp::_OAPO_LIBRE() { return m_pclChamp->CObjetAPCode::vpszGetNomOrigineClone(); }
const wchar_t* CIChamp::pszNomSourceIFrame() { return m_pclChamp->pszNomSourceIFrame(); }
int CIChamp::bGetValPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau, CXError* pclErreur) {
    return m_pclChamp->bGetValPropDansNiveauPile(nPropriete, piNiveau, pclErreur);
}
int CIChamp::bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, eTypeCodeOBJ eType) {
    return m_pclChamp->bPCodeInfo(eEvenement, eType);
}
void CIChamp::ForceCodePageEdionObjet(int nCodePage) { m_pclChamp->vForceCodePage(static_cast<unsigned>(nCodePage)); }
void* CIChamp::vpiGetInterfJaugeExe() { return m_pclChamp->vpiGetInterfJaugeExe(); }
int CIChamp::vbDansZROUZML() { return m_pclChamp->vbDansZROUZML(); }
void* CIChamp::PICastToChampTBLR() { return m_pclChamp->PICastToChampTBLR(); }
bool CIChamp::bSetProprieteGen(EPropriete ePropriete, const CAny& clValeur, CXError* pclErreur) {
    return CIObjetAPCodeOBJ::bSetProprieteGen(ePropriete, clValeur, pclErreur);
}
bool CIChamp::bGetProprieteGen(EPropriete ePropriete, CAny* pclResultat, CXError* pclErreur) {
    return CIObjetAPCodeOBJ::bGetProprieteGen(ePropriete, pclResultat, pclErreur);
}
void* CIChamp::vpiCastToIChampEditeurImage() { return m_pclChamp->vpiCastToIChampEditeurImage(); }
int CIChamp::vbInitOK() { return m_pclChamp->vbInitOK(); }
void* CIChamp::PICastToMenu() { return m_pclChamp->PICastToMenu(); }
int CIChamp::vbEvenementKLSurMessageWin32Existe(unsigned int nMessage) {
    return m_pclChamp->vbEvenementKLSurMessageWin32Existe(nMessage);
}
int CIChamp::vbEstChampDansRuban() { return m_pclChamp->vbEstChampDansRuban(); }

// IFenCommun
HWND_CHAMP CIChamp::hGetHwnd() { return m_pclChamp->hGetHwnd(); }
int CIChamp::bCreeALEcran(HWND_CHAMP, int) { return m_pclChamp->bCreeALEcran(); }
void CIChamp::SetPosition(int nX, int nY) { m_pclChamp->SetPosition(nX, nY); }
void CIChamp::SetPositionInitialeEd(int nX, int nY) { m_pclChamp->SetPositionInitialeEd(nX, nY); }
void CIChamp::SetSize(int nLargeur, int nHauteur) { m_pclChamp->SetSize(nLargeur, nHauteur); }
void CIChamp::SetSizeInitialeEd(int nLargeur, int nHauteur) { m_pclChamp->SetSizeInitialeEd(nLargeur, nHauteur); }
int CIChamp::nGetPosX() { return m_pclChamp->nGetPosX(); }
int CIChamp::nGetPosY() { return m_pclChamp->nGetPosY(); }
int CIChamp::nGetPosXInitial() { return m_pclChamp->nGetPosXInitial(); }
int CIChamp::nGetPosYInitial() { return m_pclChamp->nGetPosYInitial(); }
int CIChamp::nGetLargeur() { return m_pclChamp->m_nLargeur; }
int CIChamp::nGetHauteur() { return m_pclChamp->m_nHauteur; }
int CIChamp::nGetLargeurInitiale() { return m_pclChamp->m_nLargeurInitiale; }
int CIChamp::nGetHauteurInitiale() { return m_pclChamp->nGetHauteurInitiale(); }
int CIChamp::nGetLargeurInt() { return m_pclChamp->nGetLargeurInt(); }
int CIChamp::nGetHauteurInt() { return m_pclChamp->nGetHauteurInt(); }
void CIChamp::GetOffsetZoneClient(int* pnX, int* pnY) {
    tagPOINT st{0, 0};
    m_pclChamp->GetOffsetZoneClient(&st);
    if (pnX) *pnX = st.x;
    if (pnY) *pnY = st.y;
}
void CIChamp::ShowWindow(int nCommande) { m_pclChamp->ShowWindow(nCommande); }
void CIChamp::EnableWindow(int bActive) { m_pclChamp->EnableWindow(bActive); }
int CIChamp::bIsWindowVisible() { return m_pclChamp->bIsWindowVisible(); }
int CIChamp::bIsWindowEnabled() { return m_pclChamp->bIsWindowEnabled(); }
void CIChamp::SetState(FEN_ETAT eEtat) { m_pclChamp->SetState(static_cast<CFenCommun::FEN_ETAT>(eEtat)); }
IFenCommun::FEN_ETAT CIChamp::eGetState() { return static_cast<FEN_ETAT>(m_pclChamp->m_eEtat); }
void CIChamp::SetCursor(HCURSOR_CHAMP hCurseur) {
    m_pclChamp->SetCursor(static_cast<int>(reinterpret_cast<intptr_t>(hCurseur)));
}
void CIChamp::GetCadreInterne(RECT* prc) { m_pclChamp->GetCadreInterne(prc); }
void CIChamp::DonneTailleCorrecte(RECT* prc) { m_pclChamp->DonneTailleCorrecte(prc); }
int CIChamp::bPCodeEstUtilise(eID_FEN_TRAITEMENT eEvenement) { return m_pclChamp->bPCodeEstUtilise(eEvenement); }
void CIChamp::MAJZoneNC() { m_pclChamp->MAJZoneNC(); }
void CIChamp::ExecutePCode(eID_FEN_TRAITEMENT eEvenement) { (void)m_pclChamp->ExecutePCode(eEvenement); }
void* CIChamp::hGetMemoryDC(CXError*) { return m_pclChamp->hGetMemoryDC(); }
int CIChamp::nGetNumHelp() { return m_pclChamp->nGetNumHelp(); }
void CIChamp::SetNumHelp(int n) { m_pclChamp->SetNumHelp(n); }
const uint32_t* CIChamp::pclGetTableWMCodeUtilise() { return m_pclChamp->pclGetTableWMCodeUtilise(); }
void CIChamp::AddWMEvent(unsigned int nMessage, IAppelMethode* pi) { m_pclChamp->AddWMEvent(nMessage, pi); }
int CIChamp::bGetTailleTexte(const wchar_t* psz, tagSIZE* pst, int bMultiLigne) {
    return m_pclChamp->bGetTailleTexte(psz, pst, static_cast<unsigned>(bMultiLigne));
}
void CIChamp::GetCheminCleConfiguration(CTString* ps) {
    if (ps) m_pclChamp->GetCheminCleConfiguration(*ps);
}
void CIChamp::GetCheckSumConfiguration(CTString* ps) {
    if (ps) m_pclChamp->GetCheckSumConfiguration(*ps);
}
void* CIChamp::PIGetMenuFaa() { return m_pclChamp->PIGetMenuFaa(); }
void CIChamp::SetPositionEx(int nX, int nY, int n) { m_pclChamp->SetPositionEx(nX, nY, static_cast<unsigned>(n)); }
void* CIChamp::piCreeTableFaa() { return m_pclChamp->piCreeTableFaa(); }
int CIChamp::vbCopieHdcWin32VersChamp(void* hdc, int, int, CXError*) { return m_pclChamp->vbCopieHdcWin32VersChamp(hdc); }
int CIChamp::vbCodeInitExecuteEntierement() { return m_pclChamp->vbCodeInitExecuteEntierement(); }
void CIChamp::vGetNomCompletPourTest(CTString* ps) {
    if (ps) m_pclChamp->vGetNomCompletPourTest(*ps);
}

// IChamp
IStyle* CIChamp::pICreateAndGetStyle() {
    if (!m_pclChamp->pclGetStyle()) (void)m_pclChamp->hResInit();
    CStyle* pclStyle = m_pclChamp->pclGetStyle();
    return pclStyle ? static_cast<IStyle*>(pclStyle->pIQueryInterface()) : nullptr;
}
void CIChamp::SetLibelle(const wchar_t* psz) { m_pclChamp->SetLibelle(psz); }
const wchar_t* CIChamp::pszGetLibelle() { return m_pclChamp->pszGetLibelle(); }
void CIChamp::xToBuffer(CSimpleBuffer* pcl) { m_pclChamp->xToBuffer(pcl); }
void CIChamp::xFromBuffer(const CSimpleBuffer* pcl) { m_pclChamp->xFromBuffer(pcl); }
void CIChamp::xStyleToBuffer(CSimpleBuffer* pcl) { m_pclChamp->xStyleToBuffer(pcl); }
void CIChamp::xStyleFromBuffer(CSimpleBuffer* pcl) { m_pclChamp->xStyleFromBuffer(pcl); }
void CIChamp::SetTabStop(int b) { m_pclChamp->SetTabStop(b); }
int CIChamp::bGetTabStop() { return m_pclChamp->m_bTabStop; }
void CIChamp::SetLettreAppel(unsigned int n) { m_pclChamp->m_dwLettreAppel = n; }
uint32_t CIChamp::dwGetLettreAppel() { return m_pclChamp->m_dwLettreAppel; }
// The control keeps no separate origin in its parent window: left as given.
void CIChamp::GetOrigineFenetreParent(int*, int*) {}
const wchar_t* CIChamp::pszGetNomGroupe() { return m_pclChamp->m_sNomGroupe.pszGet(); }
void CIChamp::AffecteGroupe(const wchar_t* psz) { m_pclChamp->m_sNomGroupe.Set(psz ? psz : L""); }
void CIChamp::RechargeImage() { m_pclChamp->RechargeImage(); }
wchar_t CIChamp::cGetSeparateurMillier() { return m_pclChamp->cGetSeparateurMillier(); }
wchar_t CIChamp::cGetSeparateurDecimal() { return m_pclChamp->cGetSeparateurDecimal(); }
int CIChamp::nGetZOrder() { return m_pclChamp->nGetZOrder(); }
void CIChamp::SetZOrder(int n) { m_pclChamp->SetZOrder(n); }
void CIChamp::SetZOrderDirect(int n) { m_pclChamp->SetZOrderDirect(n); }
// Loading from the bound data item belongs to the data-link layer, which
// controls of this area do not reach yet.
void CIChamp::FichierVersChamp(INQContextExtended*) {}
void CIChamp::onModifStyle() { m_pclChamp->onModifStyle(); }
void CIChamp::SetPrendFocus(int b) { m_pclChamp->m_bPrendFocus = b; }
int CIChamp::bGetPrendFocus() { return m_pclChamp->m_bPrendFocus; }
void CIChamp::SetTitreAide(const wchar_t* psz) { m_pclChamp->m_sTitreAide.Set(psz ? psz : L""); }
const wchar_t* CIChamp::pszGetTitreAide() { return m_pclChamp->m_sTitreAide.pszGet(); }
void CIChamp::SetTexteAide(const wchar_t* psz) { m_pclChamp->m_sTexteAide.Set(psz ? psz : L""); }
const wchar_t* CIChamp::pszGetTexteAide() { return m_pclChamp->m_sTexteAide.pszGet(); }
void CIChamp::SetValeurPersistante(int b) { m_pclChamp->m_bMemoriseValeur = b != 0 ? 1 : 0; }
int CIChamp::bGetValeurPersistantee() { return m_pclChamp->m_bMemoriseValeur != 0 ? 1 : 0; }
void CIChamp::SetSize_AvecAncrage(int nLargeur, int nHauteur) { m_pclChamp->vSetSize_AvecAncrageEx(nLargeur, nHauteur, 0); }
void CIChamp::SetChampModeleBase(const wchar_t* psz) { m_pclChamp->m_sChampModeleBase.Set(psz ? psz : L""); }
const wchar_t* CIChamp::pszGetChampModeleBase() { return m_pclChamp->m_sChampModeleBase.pszGet(); }
void CIChamp::InitApresCreateEnExec() { m_pclChamp->InitApresCreateEnExec(); }
void CIChamp::DestroyCreateEnExec() { m_pclChamp->DestroyCreateEnExec(); }
void CIChamp::ConvertPointClientParentToClientFen(POINT* pst) { m_pclChamp->ConvertPointClientParentToClientFen(pst); }
// The control has no reverse conversion of its own yet: the point is left as given.
void CIChamp::ConvertPointClientFenToClientParent(POINT*) {}
void* CIChamp::piGetMiseEnFormeConditonnelle() { return m_pclChamp->piGetMiseEnFormeConditonnelle(); }
int CIChamp::bGetRectAfficheImageEtoileMef(RECT* prc, int) { return m_pclChamp->bGetRectAfficheImageEtoileMef(prc); }
void CIChamp::OnModifEnFormeConditonnelleEd() { m_pclChamp->OnModifEnFormeConditonnelleEd(); }
void CIChamp::SetIPlateformeCE(IPlateforme* pi) { m_pclChamp->SetIPlateformeCE(pi != nullptr); }
int CIChamp::nGetFacteurVgaEd() { return m_pclChamp->nGetFacteurVgaEd(); }
void CIChamp::SetFacteurVgaEd(int n) { m_pclChamp->SetFacteurVgaEd(n); }
int CIChamp::vbChampNatif() { return m_pclChamp->vbChampNatif(); }
void CIChamp::vSetChampNatif(int b) { m_pclChamp->vSetChampNatif(b); }
void* CIChamp::piCreeMiseEnFormeConditonnelleVide() { return m_pclChamp->piCreeMiseEnFormeConditonnelleVide(); }
void CIChamp::SetInterfMoreStyleEd(ISupplPropStyleEd* pi) { m_pclChamp->SetInterfMoreStyleEd(pi); }
void CIChamp::vVisiteLibelleAffiche(IVisiteurLibAff* pi) { m_pclChamp->vVisiteLibelleAffiche(pi); }
int CIChamp::bResultatTlmPossibleEd() { return m_pclChamp->bResultatTlmPossibleEd(); }
void CIChamp::SetColonneBaseAncrage(const wchar_t* psz) { m_pclChamp->SetColonneBaseAncrage(psz); }
const wchar_t* CIChamp::pszGetColonneBaseAncrage() { return m_pclChamp->pszGetColonneBaseAncrage(); }
void CIChamp::SetForceDessinFocusEd(int b) { m_pclChamp->SetForceDessinFocusEd(b); }
void* CIChamp::piGetInfoPictoAmi() { return m_pclChamp->piGetInfoPictoAmi(); }
int CIChamp::bGetRectDessinPictoAmi(RECT* prc) { return m_pclChamp->bGetRectDessinPictoAmi(prc); }
bool CIChamp::bGetAccepteChangeGabaritExec() { return m_pclChamp->m_bAccepteChangeGabaritExec != 0; }
void CIChamp::SetAccepteChangeGabaritExec(bool b) { m_pclChamp->m_bAccepteChangeGabaritExec = b ? 1 : 0; }
