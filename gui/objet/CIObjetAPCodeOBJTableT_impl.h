// The members of the object-with-code table of the interface aggregates
// (CIObjetAPCodeOBJTableT, declared in gui/objet/CIObjetAPCodeOBJTableT.h).
// Included by the sources that instantiate an aggregate, next to it.
#pragma once

#include "base/runtime/DLLExecution.h"
#include "gui/objet/CIObjetAPCodeOBJTableT.h"

// Turns calls that arrive on an interface table into calls on the aggregate's object. pclObj()
// casts this to TAggregat at compile time and asks it for pclObjet(), so the forwarders compile
// against the object's own class and still reach its virtual overrides. They use the pointer
// untested, so the aggregate must have a live object while they are called. Only DestroyAgregat
// and the two property slots take another way: the first deletes the aggregate, the others go
// through the CIObjetAPCodeOBJ base. Where the two sides' signatures differ, the forwarder adapts:
// it drops an argument, casts an integer, or turns a string pointer into a reference after a null
// test.
template <class TBase, class TAggregat>
CIObjetAPCodeOBJTableT<TBase, TAggregat>::~CIObjetAPCodeOBJTableT() = default;

// IObjet
template <class TBase, class TAggregat>
void CIObjetAPCodeOBJTableT<TBase, TAggregat>::DestroyAgregat() {
    // The destructor is virtual, so the delete runs the full TAggregat destructor whichever table
    // the call came through. The aggregate must come from new, and neither the caller nor the
    // object may use its pointer afterwards.
    delete this;
}
// The aggregate keeps no count of its own. A reference taken through the interface and one taken
// on the object add to the same count, so either kind keeps the object alive.
template <class TBase, class TAggregat>
void CIObjetAPCodeOBJTableT<TBase, TAggregat>::AddRef() { pclObj()->AddRef(); }
// Gives back one reference on the object and answers what nRelease() answers. Nothing is read from
// the aggregate after that call, which matters if the last reference takes the object and its
// aggregate away.
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::Release() { return pclObj()->nRelease(); }
// The cast goes up to CObjetAPCode first and from there to its CObjet base, so the pointer
// answered is the CObjet of that branch, whatever class the aggregate's object has.
template <class TBase, class TAggregat>
CObjet* CIObjetAPCodeOBJTableT<TBase, TAggregat>::pclGetObjet() { return static_cast<CObjetAPCode*>(pclObj()); }

// IObjetAPCode
template <class TBase, class TAggregat>
const wchar_t* CIObjetAPCodeOBJTableT<TBase, TAggregat>::pszGetName() { return pclObj()->pszGetName(); }
template <class TBase, class TAggregat>
void CIObjetAPCodeOBJTableT<TBase, TAggregat>::SetName(const wchar_t* psz) { pclObj()->SetName(psz); }
template <class TBase, class TAggregat>
uint64_t CIObjetAPCodeOBJTableT<TBase, TAggregat>::qwGetID() { return pclObj()->qwGetID(); }
template <class TBase, class TAggregat>
void CIObjetAPCodeOBJTableT<TBase, TAggregat>::GenerateNewID() { pclObj()->GenerateNewID(); }
template <class TBase, class TAggregat>
INQContextExtended* CIObjetAPCodeOBJTableT<TBase, TAggregat>::pclGetNQContext() { return pclObj()->pclGetNQContext(); }
template <class TBase, class TAggregat>
CObjetAPCode* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    // An error, if there is one, is reported by the object straight into the caller's pclErreur;
    // nothing is checked or translated on the way. The other forwarders that pass pclErreur on
    // work the same way.
    return pclObj()->PICreeSousObjetIndice(nIndice, pclErreur);
}
template <class TBase, class TAggregat>
IVM* CIObjetAPCodeOBJTableT<TBase, TAggregat>::piGetVM() { return pclObj()->piGetVM(); }
template <class TBase, class TAggregat>
IObjetAPCodeOBJ* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PIGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return pclObj()->PIGetObjetAPCodeFromName(psz, nFlags);
}
template <class TBase, class TAggregat>
IObjetAPCodeOBJ* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PIGetObjetAPCodeOBJ() {
    // The object's answer comes with a reference: CConvertisseurUniteEcranOBJ gives it back with
    // vRelease() once it is done. A caller of this slot owes the same.
    return pclObj()->PIGetObjetAPCodeOBJ();
}
template <class TBase, class TAggregat>
CObjetAPCodeOBJ* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) {
    return pclObj()->vpclGetObjetAPCodeOBJFromName(psz, nFlags);
}
template <class TBase, class TAggregat>
CObjetAPCodeOBJ* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpclGetObjetAPCodeOBJ() {
    // One body overrides the slot in both bases because name and signature match in each. Changing
    // the signature here alone would break the override.
    return pclObj()->vpclGetObjetAPCodeOBJ();
}
template <class TBase, class TAggregat>
IObjetAPCodeETA* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PIGetObjetAPCodeETA() {
    return pclObj()->PIGetObjetAPCodeETA();
}
// The object's operation is called without an error argument, so the caller's pclErreur is left as
// it was and cannot be used to tell whether the name was found.
template <class TBase, class TAggregat>
const wchar_t* CIObjetAPCodeOBJTableT<TBase, TAggregat>::pszGetNomSource(CXError*) { return pclObj()->pszGetNomSource(); }
template <class TBase, class TAggregat>
IObjetAPCodePage* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PIGetObjetAPCodePage() {
    return pclObj()->PIGetObjetAPCodePage();
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpclGetObjetAPCodePageFromName(const wchar_t* psz, int nFlags) {
    return pclObj()->vpclGetObjetAPCodePageFromName(psz, nFlags);
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpclGetObjetAPCodePage() { return pclObj()->vpclGetObjetAPCodePage(); }
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::eGetFamille() { return pclObj()->eGetFamille(); }
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::nGetIDObjet() { return pclObj()->nGetIDObjet(); }
template <class TBase, class TAggregat>
IObjetAPCodeOBJ* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PIGetParent() { return pclObj()->PIGetParent(); }
template <class TBase, class TAggregat>
IObjetAPCodeGRF* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PIGetObjetAPCodeGRF() {
    return pclObj()->PIGetObjetAPCodeGRF();
}
template <class TBase, class TAggregat>
IObjetAPCodeOBJ* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PIGetObjetAPCodeOBJOwner() {
    return pclObj()->PIGetObjetAPCodeOBJOwner();
}
// Changes the identifier on the object itself, so the new value is seen by other holders of the
// object and not just through this interface.
template <class TBase, class TAggregat>
void CIObjetAPCodeOBJTableT<TBase, TAggregat>::SetQWID(uint64_t qwID) { pclObj()->SetQWID(qwID); }
template <class TBase, class TAggregat>
IObjetBase* CIObjetAPCodeOBJTableT<TBase, TAggregat>::piGetObjetBase() { return pclObj()->piGetObjetBase(); }
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::vbSetTraitementChamp(ISurchargeTraitement* pi) {
    return pclObj()->vbSetTraitementChamp(pi);
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiGetTraitementChamp() { return pclObj()->vpiGetTraitementChamp(); }
template <class TBase, class TAggregat>
IObjetBase* CIObjetAPCodeOBJTableT<TBase, TAggregat>::piGetObjetCourantMosa() {
    return pclObj()->piGetObjetCourantMosa();
}
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::veGetOperationSousObjet() { return pclObj()->veGetOperationSousObjet(); }
template <class TBase, class TAggregat>
CObjetAPCode* CIObjetAPCodeOBJTableT<TBase, TAggregat>::piGetSousObjetIndice(int nIndice, CXError* pclErreur) {
    return pclObj()->piGetSousObjetIndice(nIndice, pclErreur);
}
template <class TBase, class TAggregat>
CObjetAPCode* CIObjetAPCodeOBJTableT<TBase, TAggregat>::piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur) {
    return pclObj()->piGetSousObjetValeur(clValeur, pclErreur);
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpclGetObjetAPCodeETA() { return pclObj()->vpclGetObjetAPCodeETA(); }
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::vbNePasGarderEnCache() { return pclObj()->vbNePasGarderEnCache(); }
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiGetInterfaceGenerique(int) {
    // The number is dropped because the object's operation is called without one: asking for
    // interface 0 or interface 5 makes the same call.
    return pclObj()->vpiGetInterfaceGenerique();
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiCastToIModeleAgendaAddRef() {
    return pclObj()->vpiCastToIModeleAgendaAddRef();
}
// The argument does not reach the object, so its answer cannot depend on the value passed here.
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::vbEnModeFaa(unsigned int) { return pclObj()->vbEnModeFaa(); }
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiCastToIModeleTimeligneAddRef() {
    return pclObj()->vpiCastToIModeleTimeligneAddRef();
}
template <class TBase, class TAggregat>
IObjetAPCodeOBJ* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiGetParentGpu() { return pclObj()->vpiGetParentGpu(); }
template <class TBase, class TAggregat>
void CIObjetAPCodeOBJTableT<TBase, TAggregat>::vGetNomTypeEnClair(CTString* ps) {
    // The object is asked through its by-language operation, with the framework language read at
    // each call, so a language change shows at the next call. An object class that overrides
    // vGetNomTypeEnClairPourLangue therefore serves this slot too. With a null string nothing is
    // asked and nothing is written.
    if (ps) pclObj()->vGetNomTypeEnClairPourLangue(*ps, CInformationModule::s_nGetLangueFramework());
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiCastToIModeleGanttAddRef() {
    return pclObj()->vpiCastToIModeleGanttAddRef();
}
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::vbIsValidExec() { return pclObj()->vbIsValidExec(); }
// The object learns that the processing changed but not which number was given, since the argument
// stops here.
template <class TBase, class TAggregat>
void CIObjetAPCodeOBJTableT<TBase, TAggregat>::vOnTraitementChampChange(int) { pclObj()->vOnTraitementChampChange(); }
template <class TBase, class TAggregat>
uint16_t CIObjetAPCodeOBJTableT<TBase, TAggregat>::vwGetTypePourPropriete(int) {
    // The property number is not passed on, so two different properties get their type from the
    // same call.
    return pclObj()->vwGetTypePourPropriete();
}
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::vbTraitementExiste(int n) {
    // The cast keeps numbers from 0 up as they are; a negative one wraps, so -1 reaches the object
    // as 4294967295.
    return pclObj()->vbTraitementExiste(static_cast<uint32_t>(n));
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiGetITestableControleur() {
    return pclObj()->vpiGetITestableControleur();
}
template <class TBase, class TAggregat>
IConvertisseurUniteEcran* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiGetConvertisseurUniteEcran() {
    // Both implementations in ConvertisseurUniteEcran.cpp allocate a new converter at each call,
    // with a count of 1 that belongs to the caller. The one bound to an object holds a plain
    // pointer to it, so it must be released before the object goes.
    return pclObj()->vpiGetConvertisseurUniteEcran();
}
template <class TBase, class TAggregat>
const wchar_t* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpszGetNomOrigineClone() {
    // An ordinary virtual call, so an override in the object's class decides the name. _OAPO_LIBRE
    // asks for the same name without that dispatch.
    return pclObj()->vpszGetNomOrigineClone();
}
template <class TBase, class TAggregat>
void CIObjetAPCodeOBJTableT<TBase, TAggregat>::vGetNomPourTelemetrie(CTString* ps) {
    // The object takes the string by reference, so the null test must come before the dereference.
    // A null string makes the call do nothing.
    if (ps) pclObj()->vGetNomPourTelemetrie(*ps);
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiGetExportOuImpressionNoRef() {
    return pclObj()->vpiGetExportOuImpressionNoRef();
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiCastToIModeleDocTexteAddRef() {
    return pclObj()->vpiCastToIModeleDocTexteAddRef();
}
template <class TBase, class TAggregat>
void CIObjetAPCodeOBJTableT<TBase, TAggregat>::GetIDSerializeTexte(STIDFormatTexte* pst) {
    // The record's pointer has the same type on both sides and goes on as given; there is no null
    // test at this level.
    pclObj()->GetIDSerializeTexte(pst);
}
template <class TBase, class TAggregat>
IObjetAPCodeOBJ* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PIGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags) {
    return pclObj()->PIGetObjetAPCodeFromNameStandard(clNom, nFlags);
}
template <class TBase, class TAggregat>
void CIObjetAPCodeOBJTableT<TBase, TAggregat>::vGetNomTypeEnClairPourLangue(CTString* ps, int nLangue) {
    // Unlike vGetNomTypeEnClair, the language is the caller's own and the framework's is not
    // consulted. Both slots end in the same operation of the object.
    if (ps) pclObj()->vGetNomTypeEnClairPourLangue(*ps, nLangue);
}

// IObjetAPCodeOBJTable
template <class TBase, class TAggregat>
CObjetAPCode* CIObjetAPCodeOBJTableT<TBase, TAggregat>::pclGetObjetAPCode() { return pclObj(); }
template <class TBase, class TAggregat>
CObjetAPCode* CIObjetAPCodeOBJTableT<TBase, TAggregat>::pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    // Answers the object as a CObjetAPCode pointer, whereas PIGetObjetAPCodeFromName answers an
    // interface for the same kind of search.
    return pclObj()->pclGetObjetAPCodeFromName(psz, nFlags);
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::pclCreateIFenCommun() { return pclObj()->pclCreateIFenCommun(); }
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PIGetFenPrincipale() { return pclObj()->PIGetFenPrincipale(); }
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::hGetFenPrincipale() { return pclObj()->hGetFenPrincipale(); }
template <class TBase, class TAggregat>
HMENU_CHAMP CIObjetAPCodeOBJTableT<TBase, TAggregat>::hGetMenuHandle() { return pclObj()->hGetMenuHandle(); }
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PIGetAutomDriver() { return pclObj()->PIGetAutomDriver(); }
// The string is returned by value, so the caller has its own CTString and nothing to free.
template <class TBase, class TAggregat>
CTString CIObjetAPCodeOBJTableT<TBase, TAggregat>::clGetNomType() { return pclObj()->clGetNomType(); }
template <class TBase, class TAggregat>
IObjetAPCodeOBJ* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PIGetParentKL() { return pclObj()->PIGetParentKL(); }
template <class TBase, class TAggregat>
HWND_CHAMP CIObjetAPCodeOBJTableT<TBase, TAggregat>::hGetHwndChamp() { return pclObj()->hGetHwndChamp(); }
template <class TBase, class TAggregat>
uint32_t CIObjetAPCodeOBJTableT<TBase, TAggregat>::dwActionGenerique(uint64_t qwAction, uint64_t qwArgument) {
    // The action is cut to its low 32 bits, so action numbers must fit an int: 0x100000007 would
    // arrive as 7. The argument is cast to intptr_t, wide enough for a pointer, and keeps its 64
    // bits in a 64-bit build.
    return pclObj()->dwActionGenerique(static_cast<int>(qwAction), static_cast<intptr_t>(qwArgument));
}
template <class TBase, class TAggregat>
const wchar_t* CIObjetAPCodeOBJTableT<TBase, TAggregat>::_OAPO_LIBRE() {
    // Naming the class in the call switches virtual dispatch off, so CObjetAPCode's own version
    // runs even when the object's class overrides it. Without the qualifier this slot would answer
    // the same as vpszGetNomOrigineClone.
    return pclObj()->CObjetAPCode::vpszGetNomOrigineClone();
}
template <class TBase, class TAggregat>
const wchar_t* CIObjetAPCodeOBJTableT<TBase, TAggregat>::pszNomSourceIFrame() { return pclObj()->pszNomSourceIFrame(); }
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::bGetValPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau, CXError* pclErreur) {
    return pclObj()->bGetValPropDansNiveauPile(nPropriete, piNiveau, pclErreur);
}
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, eTypeCodeOBJ eType) {
    return pclObj()->bPCodeInfo(eEvenement, eType);
}
template <class TBase, class TAggregat>
void CIObjetAPCodeOBJTableT<TBase, TAggregat>::ForceCodePageEdionObjet(int nCodePage) {
    // The slot and the object's operation have different names here. The cast leaves a code page
    // such as 1252 unchanged, while -1 would become the largest unsigned value.
    pclObj()->vForceCodePage(static_cast<unsigned>(nCodePage));
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiGetInterfJaugeExe() { return pclObj()->vpiGetInterfJaugeExe(); }
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::vbDansZROUZML() { return pclObj()->vbDansZROUZML(); }
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PICastToChampTBLR() { return pclObj()->PICastToChampTBLR(); }
template <class TBase, class TAggregat>
bool CIObjetAPCodeOBJTableT<TBase, TAggregat>::bSetProprieteGen(EPropriete ePropriete, const CAny& clValeur, CXError* pclErreur) {
    // The qualifier picks the base's implementation. An unqualified call would dispatch back to
    // this override and recurse without end.
    return CIObjetAPCodeOBJ::bSetProprieteGen(ePropriete, clValeur, pclErreur);
}
template <class TBase, class TAggregat>
bool CIObjetAPCodeOBJTableT<TBase, TAggregat>::bGetProprieteGen(EPropriete ePropriete, CAny* pclResultat, CXError* pclErreur) {
    // Qualified for the same reason as in bSetProprieteGen. The base receives the caller's result
    // and error pointers directly, so no copy of the value is made at this level.
    return CIObjetAPCodeOBJ::bGetProprieteGen(ePropriete, pclResultat, pclErreur);
}
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::vpiCastToIChampEditeurImage() {
    return pclObj()->vpiCastToIChampEditeurImage();
}
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::vbInitOK() { return pclObj()->vbInitOK(); }
template <class TBase, class TAggregat>
void* CIObjetAPCodeOBJTableT<TBase, TAggregat>::PICastToMenu() { return pclObj()->PICastToMenu(); }
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::vbEvenementKLSurMessageWin32Existe(unsigned int nMessage) {
    // The message number is unsigned on both sides and goes through without a cast, unlike the
    // number given to vbTraitementExiste.
    return pclObj()->vbEvenementKLSurMessageWin32Existe(nMessage);
}
template <class TBase, class TAggregat>
int CIObjetAPCodeOBJTableT<TBase, TAggregat>::vbEstChampDansRuban() { return pclObj()->vbEstChampDansRuban(); }
