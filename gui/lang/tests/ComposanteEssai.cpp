// The mock module object's methods (ComposanteEssai.h) and the module's
// information record as the stubs see it in the tests.
#include "gui/lang/tests/ComposanteEssai.h"

#include <cstdarg>
#include <cstdio>
#include <new>
#include <string>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/lang/AppelKLL.h"

// The module's information record as the stubs see it in the tests: the
// errors they raise and the one the mock throws, no messages.
namespace {
// KLLGUI_RaiseMemoire and KLL_OBJ_NonDisponible raise the first two numbers; 10042 is the one the
// exception test puts in m_nErreur for LanceSiDemande to throw.
const STErrorDef gstErreursEssai[] = {
    {kOBJ_ERR_MEMOIRE, 10027, 0, 3}, {kOBJ_ERR_NON_DISPONIBLE, 10999, 0, 3}, {10042, 10042, 0, 3}};
}  // namespace
// A const object at namespace scope has internal linkage by default; without this declaration the
// stubs' support code could not link to the record.
extern const _stMyModuleInfo gstMyModuleInfo1;
const _stMyModuleInfo gstMyModuleInfo1 = {
    nullptr, nullptr, 0, gstErreursEssai, sizeof(gstErreursEssai) / sizeof(gstErreursEssai[0]), 1,
    L"kv250obj64.so", L""};

std::string sPtrEssai(const void* p) {
    // Null is handled first because "%#lx" would print it as a bare "0", with no prefix.
    if (!p) return "null";
    char sz[32];
    std::snprintf(sz, sizeof sz, "%#lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
    return sz;
}

namespace {
// The quotes tell an empty text from a null pointer: "" against null. Characters are narrowed one
// by one, so the texts are expected to be ASCII.
std::string sTexteEssai(const wchar_t* psz) {
    if (!psz) return "null";
    std::string s = "\"";
    for (; *psz; ++psz) s += static_cast<char>(*psz);
    return s + "\"";
}
// Makes a recognisable pointer out of a number. It points at no object, so it may be handed on,
// printed or compared, but not dereferenced.
template <typename T>
T* pFauxEssai(uintptr_t n) {
    return reinterpret_cast<T*>(n);
}
}  // namespace

// Adds one line to the journal, cut at 511 characters. Arguments go through C varargs, so strings
// must be passed as c_str().
void CComposanteEssai::Note(const char* pszFormat, ...) {
    char sz[512];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(sz, sizeof sz, pszFormat, args);
    va_end(args);
    m_sJournal += sz;
    m_sJournal += '\n';
}
void CComposanteEssai::LanceSiDemande() {
    const int n = m_nLance;
    // Reset before throwing, so that one request makes one call fail and the next runs normally.
    m_nLance = 0;
    if (n == 1) throw std::bad_alloc();
    if (n == 2) {
        CXError clErreur(&gstMyModuleInfo1);
        clErreur.SetUserError(&gstMyModuleInfo1, m_nErreur);
        throw clErreur;
    }
}

int CComposanteEssai::CarteAjouteMarqueur(CFenCommunQT* p, double x, double y) {
    Note("CarteAjouteMarqueur(%s,%g,%g)", sPtrEssai(p).c_str(), x, y);
    return 1;
}
void CComposanteEssai::CarteRecupereImage(CFenCommunQT* p, IAppelMethode* pi) {
    Note("CarteRecupereImage(%s,%s)", sPtrEssai(p).c_str(), sPtrEssai(pi).c_str());
}
IObjetAPCode* CComposanteEssai::ChampClone(IObjetAPCode* pi, const wchar_t* psz, int a, int b) {
    Note("ChampClone(%s,%s,%d,%d)", sPtrEssai(pi).c_str(), sTexteEssai(psz).c_str(), a, b);
    return pFauxEssai<IObjetAPCode>(0x8100);
}
// As the module's functions that answer a control: the call's multiple
// value (the name, 121; the object, 57) made through the call's machine,
// when the call has one, then the control itself as the result.
CFenCommunQT* CComposanteEssai::ChampEnCours() {
    // Comes before the pair is made: a failed call then leaves no pair in the slot, and the stub
    // hands back a null control with code 140.
    LanceSiDemande();
    STKLAppel* pst = pstGetAppel();
    // Without a call context, a machine or a new multiple value, the pair is skipped and the
    // control is still returned.
    if (void* pMultiple = pst && pst->piVM ? pst->piVM->piNouveauMultiple(pst->nSlotResultat, 2) : nullptr) {
        CXYString<wchar_t> sNom(L"SAI_Nom");
        void* pi = pFauxEssai<void>(0x8401);
        // Values are passed by address, for the object too: &pi is the address of the pointer, not
        // the pointer.
        pst->piVM->bSetValeurMultiple(pMultiple, 0, &sNom, 121);
        pst->piVM->bSetValeurMultiple(pMultiple, 1, &pi, 57);
    }
    return pFauxEssai<CFenCommunQT>(0x8400);
}
// 0x8500 instead of 0x8400 shows that the overload taking a name was reached.
CFenCommunQT* CComposanteEssai::ChampEnCours(CXYString<wchar_t> s) { return pFauxEssai<CFenCommunQT>(0x8500); }
int CComposanteEssai::Dialogue(const wchar_t* psz, IKLTableau* pi, int a, int b, const wchar_t* pszIcone) {
    Note("Dialogue(%s,%s,%d,%d,%s)", sTexteEssai(psz).c_str(), sPtrEssai(pi).c_str(), a, b, sTexteEssai(pszIcone).c_str());
    return 2;
}
// Writes "list", the address and the count, as in "list 0x.../2", so the journal tells this
// overload from the array one.
int CComposanteEssai::Dialogue(const wchar_t* psz, STTabAny st, int a, int b, const wchar_t* pszIcone) {
    Note("Dialogue(%s,list %s/%d,%d,%d,%s)", sTexteEssai(psz).c_str(), sPtrEssai(st.pclAny).c_str(), st.nNbAny, a, b,
         sTexteEssai(pszIcone).c_str());
    return 2;
}
void CComposanteEssai::FenDbg(int n, int64_t ll) { Note("FenDbg(%d,%lld)", n, static_cast<long long>(ll)); }
CXYString<wchar_t> CComposanteEssai::FenEnCours() {
    LanceSiDemande();
    return CXYString<wchar_t>(L"FENETRE");
}
void CComposanteEssai::Ferme(CXYString<wchar_t> s, void* p) {
    // The by-value parameter holds a reference itself: two variables sharing the text in the test
    // make 3 here. Read before the possible throw, so the count is recorded either way.
    m_nReferencesVues = s.nGetRefCount();
    LanceSiDemande();
    Note("Ferme(%s,%s)", sTexteEssai(s.pszGet()).c_str(), sPtrEssai(p).c_str());
}
// Needs 33 bits: a result cut to 32 bits would come back as 0x23456789.
int64_t CComposanteEssai::Handle() { return 0x123456789; }
int64_t CComposanteEssai::Handle(IObjetAPCode* pi) {
    Note("Handle(%s)", sPtrEssai(pi).c_str());
    return 0;
}
int CComposanteEssai::InterrupteurAjoute(CFenCommunQT* p, const wchar_t* a, const wchar_t* b, const wchar_t* c) {
    Note("InterrupteurAjoute(%s,%s,%s,%s)", sPtrEssai(p).c_str(), sTexteEssai(a).c_str(), sTexteEssai(b).c_str(), sTexteEssai(c).c_str());
    return 1;
}
int CComposanteEssai::ListeAjoute(IObjetAPCode* pi, CXYString<wchar_t> s) { return 1; }
int CComposanteEssai::ListeAjoute(IObjetAPCode* pi, const wchar_t* psz, CKLMemoImage* pcl) {
    Note("ListeAjoute(%s,%s,%s)", sPtrEssai(pi).c_str(), sTexteEssai(psz).c_str(), sPtrEssai(pcl).c_str());
    return 1;
}
// A request to throw acts before the journal line and the result; 42 cannot be confused with the
// neutral 0 handed back after an exception.
int CComposanteEssai::ListeSelect(IObjetAPCode* pi, int n) {
    LanceSiDemande();
    Note("ListeSelect(%s,%d)", sPtrEssai(pi).c_str(), n);
    return 42;
}
IObjetComposante* CComposanteEssai::MasqueCodePostal(IObjetComposante* pi, int n) {
    Note("MasqueCodePostal(%s,%d)", sPtrEssai(pi).c_str(), n);
    return nullptr;
}
IObjetComposante* CComposanteEssai::MasqueCodePostal(const wchar_t*, int) { return pFauxEssai<IObjetComposante>(0x8200); }
// Proves both arguments in one result: object 0x7000 with "##" gives "0x7000:##", another object
// gives "?". psz must not be null, as it is appended before the object is checked.
CXYString<wchar_t> CComposanteEssai::MasqueFormate(IObjetComposante* pi, const wchar_t* psz) {
    std::wstring s = L"0x7000:";
    s += psz;
    return CXYString<wchar_t>(pi == pFauxEssai<IObjetComposante>(0x7000) ? s.c_str() : L"?");
}
void CComposanteEssai::Multitache(int n) { Note("Multitache(%d)", n); }
void* CComposanteEssai::RuptureAjoute(IObjetAPCode*, const wchar_t*, int, int) { return pFauxEssai<void>(0x8300); }
int CComposanteEssai::Saisie(CXYString<wchar_t> s, IKLVariable* pi) {
    Note("Saisie(%s,%s)", sTexteEssai(s.pszGet()).c_str(), sPtrEssai(pi).c_str());
    return 1;
}
void CComposanteEssai::TableAffiche(CFenCommunQT* p, const wchar_t* psz) {
    Note("TableAffiche(%s,%s)", sPtrEssai(p).c_str(), sTexteEssai(psz).c_str());
}
void CComposanteEssai::TableAffiche(CFenCommunQT* p, int n) { Note("TableAffiche(%s,%d)", sPtrEssai(p).c_str(), n); }
int CComposanteEssai::TableCherche(IObjetAPCode* pi, CAny* pcl, int a, int b) {
    Note("TableCherche(%s,%s,%d,%d)", sPtrEssai(pi).c_str(), sPtrEssai(pcl).c_str(), a, b);
    return 0;
}
// The slot's address is written without reading the slot, which shows that the stub passed the
// slot itself.
void CComposanteEssai::TableEnregistre(CFenCommunQT* p, void* pSlot) {
    Note("TableEnregistre(%s,%s)", sPtrEssai(p).c_str(), sPtrEssai(pSlot).c_str());
}
// Joins the three integers in parameter order, so 3, 4 and 5 give "3,4,5" and a swapped argument
// would show.
CAny CComposanteEssai::TableInfoXY(CFenCommunQT*, int a, int b, int c) {
    CAny cl;
    const std::wstring s = std::to_wstring(a) + L"," + std::to_wstring(b) + L"," + std::to_wstring(c);
    cl.SetPSTRX(s.c_str());
    return cl;
}
// Minus 2 to the power 35: negative, with its low 32 bits all zero, so a truncated result would
// read 0.
int64_t CComposanteEssai::TableNumEnr(CFenCommunQT*) { return -int64_t(1) << 35; }
void CComposanteEssai::TableSupprime(CFenCommunQT* p, int a, int b) {
    Note("TableSupprime(%s,%d,%d)", sPtrEssai(p).c_str(), a, b);
}
// Reached through KLL_TableEnroule_0, whose name differs; with only the control given, the journal
// shows -1, null and 1 for the rest.
void CComposanteEssai::__TableEnrouleDeroule(CFenCommunQT* p, int n, const void* pv, int b) {
    Note("__TableEnrouleDeroule(%s,%d,%s,%d)", sPtrEssai(p).c_str(), n, sPtrEssai(pv).c_str(), b);
}
