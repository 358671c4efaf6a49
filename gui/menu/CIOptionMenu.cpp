// The option's and the menu's shared aggregate part: the object-with-code
// slots forward to the option's object part, the option's own slots to the
// option. Instantiated here for IOptionMenu and IMenu.
#include "gui/menu/CIOptionMenu.h"

#include <QtWidgets/QWidget>

#include "base/runtime/DLLExecution.h"
#include "gui/menu/CIMenu.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/style/StyleMenu.h"

// ---------------------------------------------------------------------------
// The option's side

void COptionMenu::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<CIObjetAPCodeOBJ*>(new CIOptionMenu(this)));
}

IOptionMenu* COptionMenu::PIGetIOptionMenu() {
    // The five-slot face and the option interface are one aggregate (a
    // menu's CIMenu is an IOptionMenu too).
    IObjetAPCodeOBJ* pi = PIGetObjetAPCodeOBJ();  // one reference, even without aggregate
    auto* piOption = dynamic_cast<IOptionMenu*>(static_cast<CIObjetAPCodeOBJ*>(pi));
    if (!piOption) nRelease();
    return piOption;
}

// ---------------------------------------------------------------------------
// The aggregate

template <class TInterface>
CIOptionMenuT<TInterface>::CIOptionMenuT(COptionMenu* pclOption)
    : CIObjetAPCodeOBJ(pclOption), m_pclOption(pclOption) {}
template <class TInterface>
CIOptionMenuT<TInterface>::~CIOptionMenuT() = default;

template <class TInterface>
CIOptionMenuT<TInterface>* CIOptionMenuT<TInterface>::s_pclDepuis(IObjetAPCodeOBJ* pi) {
    return dynamic_cast<CIOptionMenuT*>(static_cast<CIObjetAPCodeOBJ*>(pi));
}

template <class TInterface>
CObjetAPCodeOBJ* CIOptionMenuT<TInterface>::pclObjet() const { return m_pclOption; }

// IObjet
template <class TInterface>
void CIOptionMenuT<TInterface>::DestroyAgregat() {
    m_pclOption->OublieAgregat(static_cast<CIObjetAPCodeOBJ*>(this));
    delete this;
}
template <class TInterface>
void CIOptionMenuT<TInterface>::AddRef() { pclObjet()->AddRef(); }
template <class TInterface>
int CIOptionMenuT<TInterface>::Release() { return pclObjet()->nRelease(); }
template <class TInterface>
CObjet* CIOptionMenuT<TInterface>::pclGetObjet() { return static_cast<CObjetAPCode*>(pclObjet()); }

// IObjetAPCode
template <class TInterface>
const wchar_t* CIOptionMenuT<TInterface>::pszGetName() { return pclObjet()->pszGetName(); }
template <class TInterface>
void CIOptionMenuT<TInterface>::SetName(const wchar_t* psz) { pclObjet()->SetName(psz); }
template <class TInterface>
uint64_t CIOptionMenuT<TInterface>::qwGetID() { return pclObjet()->qwGetID(); }
template <class TInterface>
void CIOptionMenuT<TInterface>::GenerateNewID() { pclObjet()->GenerateNewID(); }
template <class TInterface>
INQContextExtended* CIOptionMenuT<TInterface>::pclGetNQContext() { return pclObjet()->pclGetNQContext(); }
template <class TInterface>
CObjetAPCode* CIOptionMenuT<TInterface>::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    return pclObjet()->PICreeSousObjetIndice(nIndice, pclErreur);
}
template <class TInterface>
IVM* CIOptionMenuT<TInterface>::piGetVM() { return pclObjet()->piGetVM(); }
template <class TInterface>
IObjetAPCodeOBJ* CIOptionMenuT<TInterface>::PIGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return pclObjet()->PIGetObjetAPCodeFromName(psz, nFlags);
}
template <class TInterface>
IObjetAPCodeOBJ* CIOptionMenuT<TInterface>::PIGetObjetAPCodeOBJ() {
    return pclObjet()->PIGetObjetAPCodeOBJ();
}
template <class TInterface>
CObjetAPCodeOBJ* CIOptionMenuT<TInterface>::vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) {
    return pclObjet()->vpclGetObjetAPCodeOBJFromName(psz, nFlags);
}
template <class TInterface>
CObjetAPCodeOBJ* CIOptionMenuT<TInterface>::vpclGetObjetAPCodeOBJ() {
    return pclObjet()->vpclGetObjetAPCodeOBJ();
}
template <class TInterface>
IObjetAPCodeETA* CIOptionMenuT<TInterface>::PIGetObjetAPCodeETA() {
    return pclObjet()->PIGetObjetAPCodeETA();
}
template <class TInterface>
const wchar_t* CIOptionMenuT<TInterface>::pszGetNomSource(CXError*) { return pclObjet()->pszGetNomSource(); }
template <class TInterface>
IObjetAPCodePage* CIOptionMenuT<TInterface>::PIGetObjetAPCodePage() {
    return pclObjet()->PIGetObjetAPCodePage();
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpclGetObjetAPCodePageFromName(const wchar_t* psz, int nFlags) {
    return pclObjet()->vpclGetObjetAPCodePageFromName(psz, nFlags);
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpclGetObjetAPCodePage() { return pclObjet()->vpclGetObjetAPCodePage(); }
template <class TInterface>
int CIOptionMenuT<TInterface>::eGetFamille() { return pclObjet()->eGetFamille(); }
template <class TInterface>
int CIOptionMenuT<TInterface>::nGetIDObjet() { return pclObjet()->nGetIDObjet(); }
template <class TInterface>
IObjetAPCodeOBJ* CIOptionMenuT<TInterface>::PIGetParent() { return pclObjet()->PIGetParent(); }
template <class TInterface>
IObjetAPCodeGRF* CIOptionMenuT<TInterface>::PIGetObjetAPCodeGRF() {
    return pclObjet()->PIGetObjetAPCodeGRF();
}
template <class TInterface>
IObjetAPCodeOBJ* CIOptionMenuT<TInterface>::PIGetObjetAPCodeOBJOwner() {
    return pclObjet()->PIGetObjetAPCodeOBJOwner();
}
template <class TInterface>
void CIOptionMenuT<TInterface>::SetQWID(uint64_t qwID) { pclObjet()->SetQWID(qwID); }
template <class TInterface>
IObjetBase* CIOptionMenuT<TInterface>::piGetObjetBase() { return pclObjet()->piGetObjetBase(); }
template <class TInterface>
int CIOptionMenuT<TInterface>::vbSetTraitementChamp(ISurchargeTraitement* pi) {
    return pclObjet()->vbSetTraitementChamp(pi);
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpiGetTraitementChamp() { return pclObjet()->vpiGetTraitementChamp(); }
template <class TInterface>
IObjetBase* CIOptionMenuT<TInterface>::piGetObjetCourantMosa() {
    return pclObjet()->piGetObjetCourantMosa();
}
template <class TInterface>
int CIOptionMenuT<TInterface>::veGetOperationSousObjet() { return pclObjet()->veGetOperationSousObjet(); }
template <class TInterface>
CObjetAPCode* CIOptionMenuT<TInterface>::piGetSousObjetIndice(int nIndice, CXError* pclErreur) {
    return pclObjet()->piGetSousObjetIndice(nIndice, pclErreur);
}
template <class TInterface>
CObjetAPCode* CIOptionMenuT<TInterface>::piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur) {
    return pclObjet()->piGetSousObjetValeur(clValeur, pclErreur);
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpclGetObjetAPCodeETA() { return pclObjet()->vpclGetObjetAPCodeETA(); }
template <class TInterface>
int CIOptionMenuT<TInterface>::vbNePasGarderEnCache() { return pclObjet()->vbNePasGarderEnCache(); }
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpiGetInterfaceGenerique(int) {
    return pclObjet()->vpiGetInterfaceGenerique();
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpiCastToIModeleAgendaAddRef() {
    return pclObjet()->vpiCastToIModeleAgendaAddRef();
}
template <class TInterface>
int CIOptionMenuT<TInterface>::vbEnModeFaa(unsigned int) { return pclObjet()->vbEnModeFaa(); }
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpiCastToIModeleTimeligneAddRef() {
    return pclObjet()->vpiCastToIModeleTimeligneAddRef();
}
template <class TInterface>
IObjetAPCodeOBJ* CIOptionMenuT<TInterface>::vpiGetParentGpu() { return pclObjet()->vpiGetParentGpu(); }
template <class TInterface>
void CIOptionMenuT<TInterface>::vGetNomTypeEnClair(CTString* ps) {
    if (ps) pclObjet()->vGetNomTypeEnClairPourLangue(*ps, CInformationModule::s_nGetLangueFramework());
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpiCastToIModeleGanttAddRef() {
    return pclObjet()->vpiCastToIModeleGanttAddRef();
}
template <class TInterface>
int CIOptionMenuT<TInterface>::vbIsValidExec() { return pclObjet()->vbIsValidExec(); }
template <class TInterface>
void CIOptionMenuT<TInterface>::vOnTraitementChampChange(int) { pclObjet()->vOnTraitementChampChange(); }
template <class TInterface>
uint16_t CIOptionMenuT<TInterface>::vwGetTypePourPropriete(int) {
    return pclObjet()->vwGetTypePourPropriete();
}
template <class TInterface>
int CIOptionMenuT<TInterface>::vbTraitementExiste(int n) {
    return pclObjet()->vbTraitementExiste(static_cast<uint32_t>(n));
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpiGetITestableControleur() {
    return pclObjet()->vpiGetITestableControleur();
}
template <class TInterface>
IConvertisseurUniteEcran* CIOptionMenuT<TInterface>::vpiGetConvertisseurUniteEcran() {
    return pclObjet()->vpiGetConvertisseurUniteEcran();
}
template <class TInterface>
const wchar_t* CIOptionMenuT<TInterface>::vpszGetNomOrigineClone() {
    return pclObjet()->vpszGetNomOrigineClone();
}
template <class TInterface>
void CIOptionMenuT<TInterface>::vGetNomPourTelemetrie(CTString* ps) {
    if (ps) pclObjet()->vGetNomPourTelemetrie(*ps);
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpiGetExportOuImpressionNoRef() {
    return pclObjet()->vpiGetExportOuImpressionNoRef();
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpiCastToIModeleDocTexteAddRef() {
    return pclObjet()->vpiCastToIModeleDocTexteAddRef();
}
template <class TInterface>
void CIOptionMenuT<TInterface>::GetIDSerializeTexte(STIDFormatTexte* pst) {
    pclObjet()->GetIDSerializeTexte(pst);
}
template <class TInterface>
IObjetAPCodeOBJ* CIOptionMenuT<TInterface>::PIGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags) {
    return pclObjet()->PIGetObjetAPCodeFromNameStandard(clNom, nFlags);
}
template <class TInterface>
void CIOptionMenuT<TInterface>::vGetNomTypeEnClairPourLangue(CTString* ps, int nLangue) {
    if (ps) pclObjet()->vGetNomTypeEnClairPourLangue(*ps, nLangue);
}

// IObjetAPCodeOBJTable
template <class TInterface>
CObjetAPCode* CIOptionMenuT<TInterface>::pclGetObjetAPCode() { return pclObjet(); }
template <class TInterface>
CObjetAPCode* CIOptionMenuT<TInterface>::pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return pclObjet()->pclGetObjetAPCodeFromName(psz, nFlags);
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::pclCreateIFenCommun() { return pclObjet()->pclCreateIFenCommun(); }
template <class TInterface>
void* CIOptionMenuT<TInterface>::PIGetFenPrincipale() { return pclObjet()->PIGetFenPrincipale(); }
template <class TInterface>
void* CIOptionMenuT<TInterface>::hGetFenPrincipale() { return pclObjet()->hGetFenPrincipale(); }
template <class TInterface>
HMENU_CHAMP CIOptionMenuT<TInterface>::hGetMenuHandle() { return pclObjet()->hGetMenuHandle(); }
template <class TInterface>
void* CIOptionMenuT<TInterface>::PIGetAutomDriver() { return pclObjet()->PIGetAutomDriver(); }
template <class TInterface>
CTString CIOptionMenuT<TInterface>::clGetNomType() { return pclObjet()->clGetNomType(); }
template <class TInterface>
IObjetAPCodeOBJ* CIOptionMenuT<TInterface>::PIGetParentKL() { return pclObjet()->PIGetParentKL(); }
template <class TInterface>
HWND_CHAMP CIOptionMenuT<TInterface>::hGetHwndChamp() { return pclObjet()->hGetHwndChamp(); }
template <class TInterface>
uint32_t CIOptionMenuT<TInterface>::dwActionGenerique(uint64_t qwAction, uint64_t qwArgument) {
    return pclObjet()->dwActionGenerique(static_cast<int>(qwAction), static_cast<intptr_t>(qwArgument));
}
// The clone-origin name of the object-with-code level, not the object's.
template <class TInterface>
const wchar_t* CIOptionMenuT<TInterface>::_OAPO_LIBRE() {
    return pclObjet()->CObjetAPCode::vpszGetNomOrigineClone();
}
template <class TInterface>
const wchar_t* CIOptionMenuT<TInterface>::pszNomSourceIFrame() { return pclObjet()->pszNomSourceIFrame(); }
template <class TInterface>
int CIOptionMenuT<TInterface>::bGetValPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau, CXError* pclErreur) {
    return pclObjet()->bGetValPropDansNiveauPile(nPropriete, piNiveau, pclErreur);
}
template <class TInterface>
int CIOptionMenuT<TInterface>::bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, eTypeCodeOBJ eType) {
    return pclObjet()->bPCodeInfo(eEvenement, eType);
}
template <class TInterface>
void CIOptionMenuT<TInterface>::ForceCodePageEdionObjet(int nCodePage) {
    pclObjet()->vForceCodePage(static_cast<unsigned>(nCodePage));
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpiGetInterfJaugeExe() { return pclObjet()->vpiGetInterfJaugeExe(); }
template <class TInterface>
int CIOptionMenuT<TInterface>::vbDansZROUZML() { return pclObjet()->vbDansZROUZML(); }
template <class TInterface>
void* CIOptionMenuT<TInterface>::PICastToChampTBLR() { return pclObjet()->PICastToChampTBLR(); }
template <class TInterface>
bool CIOptionMenuT<TInterface>::bSetProprieteGen(EPropriete ePropriete, const CAny& clValeur, CXError* pclErreur) {
    return CIObjetAPCodeOBJ::bSetProprieteGen(ePropriete, clValeur, pclErreur);
}
template <class TInterface>
bool CIOptionMenuT<TInterface>::bGetProprieteGen(EPropriete ePropriete, CAny* pclResultat, CXError* pclErreur) {
    return CIObjetAPCodeOBJ::bGetProprieteGen(ePropriete, pclResultat, pclErreur);
}
template <class TInterface>
void* CIOptionMenuT<TInterface>::vpiCastToIChampEditeurImage() {
    return pclObjet()->vpiCastToIChampEditeurImage();
}
template <class TInterface>
int CIOptionMenuT<TInterface>::vbInitOK() { return pclObjet()->vbInitOK(); }
template <class TInterface>
void* CIOptionMenuT<TInterface>::PICastToMenu() { return pclObjet()->PICastToMenu(); }
template <class TInterface>
int CIOptionMenuT<TInterface>::vbEvenementKLSurMessageWin32Existe(unsigned int nMessage) {
    return pclObjet()->vbEvenementKLSurMessageWin32Existe(nMessage);
}
template <class TInterface>
int CIOptionMenuT<TInterface>::vbEstChampDansRuban() { return pclObjet()->vbEstChampDansRuban(); }



// IOptionMenu
template <class TInterface>
void CIOptionMenuT<TInterface>::SetID(uint16_t wID) { m_pclOption->SetID(wID); }
template <class TInterface>
uint16_t CIOptionMenuT<TInterface>::wGetID() { return m_pclOption->wGetID(); }
template <class TInterface>
void CIOptionMenuT<TInterface>::SetTexte(const wchar_t* pszLibelle) { m_pclOption->SetTexte(pszLibelle); }
template <class TInterface>
const wchar_t* CIOptionMenuT<TInterface>::pszGetTexte() { return m_pclOption->sGetLibelle().pszGet(); }
template <class TInterface>
void CIOptionMenuT<TInterface>::SetSeparateur(int b) { m_pclOption->SetSeparateur(b); }
template <class TInterface>
int CIOptionMenuT<TInterface>::bGetSeparateur() { return m_pclOption->bEstSeparateur() ? 1 : 0; }
template <class TInterface>
void CIOptionMenuT<TInterface>::SetCoche(int b) { m_pclOption->SetCochee(b); }
template <class TInterface>
int CIOptionMenuT<TInterface>::bGetCoche() { return m_pclOption->bEstCochee() ? 1 : 0; }
template <class TInterface>
void CIOptionMenuT<TInterface>::SetLettreAppel(uint32_t nLettre) { m_pclOption->SetLettreAcces(nLettre); }
template <class TInterface>
uint32_t CIOptionMenuT<TInterface>::dwGetLettreAppel() { return m_pclOption->nGetLettreAcces(); }
template <class TInterface>
void CIOptionMenuT<TInterface>::SerialiseOption(CSimpleBuffer* pclSimple) {
    if (pclSimple) m_pclOption->SerialiseOption(*pclSimple);
}
template <class TInterface>
void CIOptionMenuT<TInterface>::DeserialiseOption(CSimpleBuffer* pclSimple) {
    if (pclSimple) m_pclOption->DeserialiseOption(*pclSimple);
}
template <class TInterface>
int CIOptionMenuT<TInterface>::bMenu() { return m_pclOption->bMenu() ? 1 : 0; }
template <class TInterface>
void CIOptionMenuT<TInterface>::GetNeededSize(void* /*hDC*/, int* pnLargeur, int* pnHauteur) {
    // The entry's size comes with the option's layout; until then it is none.
    if (pnLargeur) *pnLargeur = 0;
    if (pnHauteur) *pnHauteur = 0;
}
template <class TInterface>
IStyle* CIOptionMenuT<TInterface>::PIGetStyleMenu() {
    return static_cast<IStyle*>(m_pclOption->clGetStyle().pIQueryInterface());
}
template <class TInterface>
void CIOptionMenuT<TInterface>::SetStyleMenu(IStyle* piStyle) {
    // Only a menu style can be copied into the option's.
    auto* pclStyle = piStyle ? dynamic_cast<CStyleMenu*>(piStyle->pclGetObjet()) : nullptr;
    if (pclStyle && pclStyle != &m_pclOption->clGetStyle()) m_pclOption->clGetStyle() = *pclStyle;
}
template <class TInterface>
uint32_t CIOptionMenuT<TInterface>::clGetCouleurFondSelonEtat(int nStyleLibelle) {
    return m_pclOption->clGetCouleurFondSelonEtat(nStyleLibelle);
}
template <class TInterface>
uint32_t CIOptionMenuT<TInterface>::clGetCouleurTexteSelonEtat(int nStyleLibelle) {
    return m_pclOption->clGetCouleurTexteSelonEtat(nStyleLibelle);
}
template <class TInterface>
void CIOptionMenuT<TInterface>::vVisiteLibelleAffiche(IVisiteurLibAff* /*piVisiteur*/) {
    // The option's caption visit comes with its captions' display; until
    // then nothing is presented.
}

template class CIOptionMenuT<IOptionMenu>;
template class CIOptionMenuT<IMenu>;
