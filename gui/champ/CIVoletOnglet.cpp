// The tab pane's interface aggregate: the object-with-code slots forward
// to the pane's object part, the container slots to its container part,
// the pane's own slots to the pane.
#include "gui/champ/CIVoletOnglet.h"

#include <QtWidgets/QWidget>

#include "base/runtime/DLLExecution.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/VoletOnglet.h"

CIVoletOnglet::CIVoletOnglet(CVoletOnglet* pclVolet) : CIObjetAPCodeOBJ(pclVolet), m_pclVolet(pclVolet) {}
CIVoletOnglet::~CIVoletOnglet() = default;

CObjetAPCodeOBJ* CIVoletOnglet::pclObjet() const { return m_pclVolet; }
CConteneurChamp* CIVoletOnglet::pclConteneur() const { return m_pclVolet; }

// IObjet
void CIVoletOnglet::DestroyAgregat() { delete this; }
void CIVoletOnglet::AddRef() { pclObjet()->AddRef(); }
int CIVoletOnglet::Release() { return pclObjet()->nRelease(); }
CObjet* CIVoletOnglet::pclGetObjet() { return static_cast<CObjetAPCode*>(pclObjet()); }

// IObjetAPCode
const wchar_t* CIVoletOnglet::pszGetName() { return pclObjet()->pszGetName(); }
void CIVoletOnglet::SetName(const wchar_t* psz) { pclObjet()->SetName(psz); }
uint64_t CIVoletOnglet::qwGetID() { return pclObjet()->qwGetID(); }
void CIVoletOnglet::GenerateNewID() { pclObjet()->GenerateNewID(); }
INQContextExtended* CIVoletOnglet::pclGetNQContext() { return pclObjet()->pclGetNQContext(); }
CObjetAPCode* CIVoletOnglet::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    return pclObjet()->PICreeSousObjetIndice(nIndice, pclErreur);
}
IVM* CIVoletOnglet::piGetVM() { return pclObjet()->piGetVM(); }
IObjetAPCodeOBJ* CIVoletOnglet::PIGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return pclObjet()->PIGetObjetAPCodeFromName(psz, nFlags);
}
IObjetAPCodeOBJ* CIVoletOnglet::PIGetObjetAPCodeOBJ() {
    return pclObjet()->PIGetObjetAPCodeOBJ();
}
CObjetAPCodeOBJ* CIVoletOnglet::vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) {
    return pclObjet()->vpclGetObjetAPCodeOBJFromName(psz, nFlags);
}
CObjetAPCodeOBJ* CIVoletOnglet::vpclGetObjetAPCodeOBJ() {
    return pclObjet()->vpclGetObjetAPCodeOBJ();
}
IObjetAPCodeETA* CIVoletOnglet::PIGetObjetAPCodeETA() {
    return pclObjet()->PIGetObjetAPCodeETA();
}
const wchar_t* CIVoletOnglet::pszGetNomSource(CXError*) { return pclObjet()->pszGetNomSource(); }
IObjetAPCodePage* CIVoletOnglet::PIGetObjetAPCodePage() {
    return pclObjet()->PIGetObjetAPCodePage();
}
void* CIVoletOnglet::vpclGetObjetAPCodePageFromName(const wchar_t* psz, int nFlags) {
    return pclObjet()->vpclGetObjetAPCodePageFromName(psz, nFlags);
}
void* CIVoletOnglet::vpclGetObjetAPCodePage() { return pclObjet()->vpclGetObjetAPCodePage(); }
int CIVoletOnglet::eGetFamille() { return pclObjet()->eGetFamille(); }
int CIVoletOnglet::nGetIDObjet() { return pclObjet()->nGetIDObjet(); }
IObjetAPCodeOBJ* CIVoletOnglet::PIGetParent() { return pclObjet()->PIGetParent(); }
IObjetAPCodeGRF* CIVoletOnglet::PIGetObjetAPCodeGRF() {
    return pclObjet()->PIGetObjetAPCodeGRF();
}
IObjetAPCodeOBJ* CIVoletOnglet::PIGetObjetAPCodeOBJOwner() {
    return pclObjet()->PIGetObjetAPCodeOBJOwner();
}
void CIVoletOnglet::SetQWID(uint64_t qwID) { pclObjet()->SetQWID(qwID); }
IObjetBase* CIVoletOnglet::piGetObjetBase() { return pclObjet()->piGetObjetBase(); }
int CIVoletOnglet::vbSetTraitementChamp(ISurchargeTraitement* pi) {
    return pclObjet()->vbSetTraitementChamp(pi);
}
void* CIVoletOnglet::vpiGetTraitementChamp() { return pclObjet()->vpiGetTraitementChamp(); }
IObjetBase* CIVoletOnglet::piGetObjetCourantMosa() {
    return pclObjet()->piGetObjetCourantMosa();
}
int CIVoletOnglet::veGetOperationSousObjet() { return pclObjet()->veGetOperationSousObjet(); }
CObjetAPCode* CIVoletOnglet::piGetSousObjetIndice(int nIndice, CXError* pclErreur) {
    return pclObjet()->piGetSousObjetIndice(nIndice, pclErreur);
}
CObjetAPCode* CIVoletOnglet::piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur) {
    return pclObjet()->piGetSousObjetValeur(clValeur, pclErreur);
}
void* CIVoletOnglet::vpclGetObjetAPCodeETA() { return pclObjet()->vpclGetObjetAPCodeETA(); }
int CIVoletOnglet::vbNePasGarderEnCache() { return pclObjet()->vbNePasGarderEnCache(); }
void* CIVoletOnglet::vpiGetInterfaceGenerique(int) {
    return pclObjet()->vpiGetInterfaceGenerique();
}
void* CIVoletOnglet::vpiCastToIModeleAgendaAddRef() {
    return pclObjet()->vpiCastToIModeleAgendaAddRef();
}
int CIVoletOnglet::vbEnModeFaa(unsigned int) { return pclObjet()->vbEnModeFaa(); }
void* CIVoletOnglet::vpiCastToIModeleTimeligneAddRef() {
    return pclObjet()->vpiCastToIModeleTimeligneAddRef();
}
IObjetAPCodeOBJ* CIVoletOnglet::vpiGetParentGpu() { return pclObjet()->vpiGetParentGpu(); }
void CIVoletOnglet::vGetNomTypeEnClair(CTString* ps) {
    if (ps) pclObjet()->vGetNomTypeEnClairPourLangue(*ps, CInformationModule::s_nGetLangueFramework());
}
void* CIVoletOnglet::vpiCastToIModeleGanttAddRef() {
    return pclObjet()->vpiCastToIModeleGanttAddRef();
}
int CIVoletOnglet::vbIsValidExec() { return pclObjet()->vbIsValidExec(); }
void CIVoletOnglet::vOnTraitementChampChange(int) { pclObjet()->vOnTraitementChampChange(); }
uint16_t CIVoletOnglet::vwGetTypePourPropriete(int) {
    return pclObjet()->vwGetTypePourPropriete();
}
int CIVoletOnglet::vbTraitementExiste(int n) {
    return pclObjet()->vbTraitementExiste(static_cast<uint32_t>(n));
}
void* CIVoletOnglet::vpiGetITestableControleur() {
    return pclObjet()->vpiGetITestableControleur();
}
IConvertisseurUniteEcran* CIVoletOnglet::vpiGetConvertisseurUniteEcran() {
    return pclObjet()->vpiGetConvertisseurUniteEcran();
}
const wchar_t* CIVoletOnglet::vpszGetNomOrigineClone() {
    return pclObjet()->vpszGetNomOrigineClone();
}
void CIVoletOnglet::vGetNomPourTelemetrie(CTString* ps) {
    if (ps) pclObjet()->vGetNomPourTelemetrie(*ps);
}
void* CIVoletOnglet::vpiGetExportOuImpressionNoRef() {
    return pclObjet()->vpiGetExportOuImpressionNoRef();
}
void* CIVoletOnglet::vpiCastToIModeleDocTexteAddRef() {
    return pclObjet()->vpiCastToIModeleDocTexteAddRef();
}
void CIVoletOnglet::GetIDSerializeTexte(STIDFormatTexte* pst) {
    pclObjet()->GetIDSerializeTexte(pst);
}
IObjetAPCodeOBJ* CIVoletOnglet::PIGetObjetAPCodeFromNameStandard(const CNomStandard& clNom,
                                                                                    int nFlags) {
    return pclObjet()->PIGetObjetAPCodeFromNameStandard(clNom, nFlags);
}
void CIVoletOnglet::vGetNomTypeEnClairPourLangue(CTString* ps, int nLangue) {
    if (ps) pclObjet()->vGetNomTypeEnClairPourLangue(*ps, nLangue);
}

// IObjetAPCodeOBJTable
CObjetAPCode* CIVoletOnglet::pclGetObjetAPCode() { return pclObjet(); }
CObjetAPCode* CIVoletOnglet::pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return pclObjet()->pclGetObjetAPCodeFromName(psz, nFlags);
}
void* CIVoletOnglet::pclCreateIFenCommun() { return pclObjet()->pclCreateIFenCommun(); }
void* CIVoletOnglet::PIGetFenPrincipale() { return pclObjet()->PIGetFenPrincipale(); }
void* CIVoletOnglet::hGetFenPrincipale() { return pclObjet()->hGetFenPrincipale(); }
HMENU_CHAMP CIVoletOnglet::hGetMenuHandle() { return pclObjet()->hGetMenuHandle(); }
void* CIVoletOnglet::PIGetAutomDriver() { return pclObjet()->PIGetAutomDriver(); }
CTString CIVoletOnglet::clGetNomType() { return pclObjet()->clGetNomType(); }
IObjetAPCodeOBJ* CIVoletOnglet::PIGetParentKL() { return pclObjet()->PIGetParentKL(); }
HWND_CHAMP CIVoletOnglet::hGetHwndChamp() { return pclObjet()->hGetHwndChamp(); }
uint32_t CIVoletOnglet::dwActionGenerique(uint64_t qwAction, uint64_t qwArgument) {
    return pclObjet()->dwActionGenerique(static_cast<int>(qwAction), static_cast<intptr_t>(qwArgument));
}
// The clone-origin name of the object-with-code level, not the object's.
const wchar_t* CIVoletOnglet::_OAPO_LIBRE() {
    return pclObjet()->CObjetAPCode::vpszGetNomOrigineClone();
}
const wchar_t* CIVoletOnglet::pszNomSourceIFrame() { return pclObjet()->pszNomSourceIFrame(); }
int CIVoletOnglet::bGetValPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau,
                                                                CXError* pclErreur) {
    return pclObjet()->bGetValPropDansNiveauPile(nPropriete, piNiveau, pclErreur);
}
int CIVoletOnglet::bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, eTypeCodeOBJ eType) {
    return pclObjet()->bPCodeInfo(eEvenement, eType);
}
void CIVoletOnglet::ForceCodePageEdionObjet(int nCodePage) {
    pclObjet()->vForceCodePage(static_cast<unsigned>(nCodePage));
}
void* CIVoletOnglet::vpiGetInterfJaugeExe() { return pclObjet()->vpiGetInterfJaugeExe(); }
int CIVoletOnglet::vbDansZROUZML() { return pclObjet()->vbDansZROUZML(); }
void* CIVoletOnglet::PICastToChampTBLR() { return pclObjet()->PICastToChampTBLR(); }
bool CIVoletOnglet::bSetProprieteGen(EPropriete ePropriete, const CAny& clValeur,
                                                        CXError* pclErreur) {
    return CIObjetAPCodeOBJ::bSetProprieteGen(ePropriete, clValeur, pclErreur);
}
bool CIVoletOnglet::bGetProprieteGen(EPropriete ePropriete, CAny* pclResultat, CXError* pclErreur) {
    return CIObjetAPCodeOBJ::bGetProprieteGen(ePropriete, pclResultat, pclErreur);
}
void* CIVoletOnglet::vpiCastToIChampEditeurImage() {
    return pclObjet()->vpiCastToIChampEditeurImage();
}
int CIVoletOnglet::vbInitOK() { return pclObjet()->vbInitOK(); }
void* CIVoletOnglet::PICastToMenu() { return pclObjet()->PICastToMenu(); }
int CIVoletOnglet::vbEvenementKLSurMessageWin32Existe(unsigned int nMessage) {
    return pclObjet()->vbEvenementKLSurMessageWin32Existe(nMessage);
}
int CIVoletOnglet::vbEstChampDansRuban() { return pclObjet()->vbEstChampDansRuban(); }


// IVoletBase, IVoletOnglet
HWND_CHAMP CIVoletOnglet::hGetHwnd() { return m_pclVolet->hGetHwnd(); }
void CIVoletOnglet::AddChampExterne(CChamp* pclChamp) { m_pclVolet->AddChampExterne(pclChamp); }
int CIVoletOnglet::vbEstVoletDynamique() { return m_pclVolet->vbEstVoletDynamique() ? 1 : 0; }
