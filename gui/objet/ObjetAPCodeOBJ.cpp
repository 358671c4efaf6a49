// Objects with code of the GUI module: aggregate, names, event codes, the
// running of event code and the focus protocol.
#include "gui/objet/ObjetAPCodeOBJ.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>

#include "base/abi/IImagePNT.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/serial/KVBuffer.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"

namespace {
// Stands in until s_SetEnvironnement is called and again after it receives null, so
// gpiEnvironnement is never null and the code below dereferences it without a test.
IEnvironnementObjet gclEnvironnementNeutre;
IEnvironnementObjet* gpiEnvironnement = &gclEnvironnementNeutre;
// The object whose exit code ran last (gpclLastObjetCodeSortieExecute).
CObjetAPCodeOBJ* gpclLastObjetCodeSortieExecute = nullptr;
// Null until s_SetNomPropLangInterne is called; s_GetNomPropLangInterne then leaves the name
// empty.
CObjetAPCodeOBJ::PFN_NOMPROP gpfnNomPropLangInterne = nullptr;

// True when the 0-terminated window-message table holds n.
bool bMessageDansTable(const uint32_t* pTable, uint32_t n) {
    // A class without window messages returns a null table, which holds nothing. Since 0 ends the
    // table, message 0 is never found.
    if (!pTable) return false;
    for (; *pTable != 0; ++pTable)
        if (*pTable == n) return true;
    return false;
}
}  // namespace

namespace {
const IEnvironnementObjet::STCrochetsFenCommun* gpstCrochetsFenCommun = nullptr;
}  // namespace

void IEnvironnementObjet::s_SetCrochetsFenCommun(const STCrochetsFenCommun* pst) {
    // Only the pointer is stored, so the table must outlive its use. The release store pairs with
    // the acquire load in pstCrochetsFenCommun: a thread that sees the pointer also sees the
    // entries written before it was published.
    __atomic_store_n(&gpstCrochetsFenCommun, pst, __ATOMIC_RELEASE);
}

namespace {
const IEnvironnementObjet::STCrochetsFenCommun* pstCrochetsFenCommun(CFenCommun* pclFen) {
    // A null window gives a null table, so the four callers need one test for both cases: no
    // window and no hooks.
    return pclFen ? __atomic_load_n(&gpstCrochetsFenCommun, __ATOMIC_ACQUIRE) : nullptr;
}
}  // namespace

void IEnvironnementObjet::AddRefFenCommun(CFenCommun* pclFen) {
    if (const auto* pst = pstCrochetsFenCommun(pclFen)) pst->pfnAddRef(pclFen);
}
void IEnvironnementObjet::ReleaseFenCommun(CFenCommun* pclFen) {
    if (const auto* pst = pstCrochetsFenCommun(pclFen)) pst->pfnRelease(pclFen);
}
bool IEnvironnementObjet::bFenCommunVivante(CFenCommun* pclFen) {
    const auto* pst = pstCrochetsFenCommun(pclFen);
    // Without hooks a window part counts as not living, which makes bExecutePCodeAvecTest return
    // false even when the code ran.
    return pst && pst->pfnVivante(pclFen);
}
int IEnvironnementObjet::nGetEtatFenCommun(CFenCommun* pclFen) {
    const auto* pst = pstCrochetsFenCommun(pclFen);
    return pst ? pst->pfnEtat(pclFen) : 0;
}

// The direct route to the virtual machine: no test that the main window lives or accepts the run,
// unlike ExecutePCodeAvecParamOptionnel. Without an object or a machine nothing runs and pclErreur
// is left alone.
void IEnvironnementObjet::ExecutePCode(CObjetAPCodeOBJ* pclObjet, int nEvenement, int nParametre,
                                       CXError* pclErreur) {
    IVM* piVM = pclObjet ? pclObjet->piGetVM() : nullptr;
    if (!piVM) return;
    piVM->bExecuteCode(pclObjet->qwGetID(), nEvenement, pclObjet->vpiGetTraitementChamp(), pclErreur, nParametre, 0);
}

void IEnvironnementObjet::LeveWarningExec(CObjetAPCodeOBJ* pclObjet, ePORTEE_WARNING_EXEC, int,
                                          CXError& clWarning) {
    IVM* piVM = pclObjet ? pclObjet->piGetVM() : nullptr;
    // Without an object or a virtual machine the warning is dropped silently.
    if (piVM) piVM->PosteAvertissement(&clWarning);
}

void CObjetAPCodeOBJ::LeveWarningExecChamp(ePORTEE_WARNING_EXEC ePortee, int nWarning, ...) {
    va_list args;
    va_start(args, nWarning);
    // The error takes the address of args, so it must be built between va_start and va_end.
    CXError clWarning(KLL_pstGetMyModuleInfo(), static_cast<unsigned>(nWarning), &args);
    va_end(args);
    clWarning.SetErrorLevel(ERRORLEVEL_NONFATALE);
    s_Environnement().LeveWarningExec(this, ePortee, nWarning, clWarning);
}

// ---------------------------------------------------------------------------
// Aggregate

int CIObjetAPCodeOBJ::vAddRef() { return m_pclObjet->vAddRef(); }
// The aggregate keeps no count of its own. A release through the interface can therefore destroy
// the object and, through its destructor, this aggregate.
int CIObjetAPCodeOBJ::vRelease() { return m_pclObjet->vRelease(); }
bool CIObjetAPCodeOBJ::bGetProprieteGen(int nPropriete, CAny* pclResultat, CXError* pclErreur) {
    return m_pclObjet->bGetProprieteGen(nPropriete, pclResultat, pclErreur);
}
bool CIObjetAPCodeOBJ::bSetProprieteGen(int nPropriete, const CAny& clValeur, CXError* pclErreur) {
    return m_pclObjet->bSetProprieteGen(nPropriete, clValeur, pclErreur);
}

CObjetAPCodeOBJ::~CObjetAPCodeOBJ() {
    // Without this reset a later object allocated at the same address could pass for the last one
    // left in bSortieParProgramme.
    if (gpclLastObjetCodeSortieExecute == this) gpclLastObjetCodeSortieExecute = nullptr;
    // The delete goes through CIObjetAPCodeOBJ because its destructor is public and virtual, while
    // that of IObjetAPCodeOBJ is protected. The aggregate belongs to the object, so an interface
    // pointer is dead once the object is.
    delete static_cast<CIObjetAPCodeOBJ*>(pGetAgregat());
}

void CObjetAPCodeOBJ::CreateAgregat() {
    // Calling this again keeps the existing aggregate, so interface pointers already handed out
    // stay valid.
    if (!pGetAgregat()) SetAgregat(static_cast<CIObjetAPCodeOBJ*>(new CIObjetAPCodeOBJ(this)));
}

IObjetAPCodeOBJ* CObjetAPCodeOBJ::PIGetObjetAPCodeOBJ() {
    // The aggregate with one more reference on the object.
    return static_cast<CIObjetAPCodeOBJ*>(pIQueryInterface());
}

int CObjetAPCodeOBJ::vAddRef() {
    AddRef();
    return nGetRefCount();
}

int CObjetAPCodeOBJ::vRelease() { return nRelease(); }

void CObjetAPCodeOBJ::s_SetEnvironnement(IEnvironnementObjet* pi) {
    gpiEnvironnement = pi ? pi : &gclEnvironnementNeutre;
}

IEnvironnementObjet& CObjetAPCodeOBJ::s_Environnement() { return *gpiEnvironnement; }

void CObjetAPCodeOBJ::s_SetNomPropLangInterne(PFN_NOMPROP pfn) { gpfnNomPropLangInterne = pfn; }
CObjetAPCodeOBJ::PFN_NOMPROP CObjetAPCodeOBJ::s_pfnGetNomPropLangInterne() { return gpfnNomPropLangInterne; }

void CObjetAPCodeOBJ::s_GetNomPropLangInterne(int nPropriete, CTString& sNom) {
    // Emptied first, so an invalid number or a missing function gives an empty name and not the
    // caller's old text.
    sNom.Vide();
    if (gpfnNomPropLangInterne && bProprieteValide(nPropriete)) gpfnNomPropLangInterne(nPropriete, sNom);
}

CObjetAPCodeOBJ* CObjetAPCodeOBJ::s_pclGetLastObjetCodeSortieExecute() { return gpclLastObjetCodeSortieExecute; }
void CObjetAPCodeOBJ::s_SetLastObjetCodeSortieExecute(CObjetAPCodeOBJ* pcl) { gpclLastObjetCodeSortieExecute = pcl; }

// ---------------------------------------------------------------------------
// Names and lookup

CObjetAPCodeOBJ* CObjetAPCodeOBJ::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) {
    // Bit 4 alone does not ask for the object itself: flags 0 and 4 give null without comparing
    // the name, while 5 leaves 1 and the name decides.
    return (nFlags & ~4) != 0 && vbIsNamedStandard(clNom) ? this : nullptr;
}

CObjetAPCodeOBJ* CObjetAPCodeOBJ::vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) {
    CNomStandardPile clNom(psz);
    // Going through the virtual lookup lets a container that overrides it search its children for
    // plain names too.
    return vpclGetObjetAPCodeObjParNomStandard(clNom, nFlags);
}

CObjetAPCode* CObjetAPCodeOBJ::vpclGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags) {
    CObjetAPCodeOBJ* pcl = vpclGetObjetAPCodeObjParNomStandard(clNom, nFlags);
    // The object found has the last word: an override of vpclGetObjetSiTrouveParNom can put
    // another object in its place or give null.
    return pcl ? pcl->vpclGetObjetSiTrouveParNom() : nullptr;
}

CObjetAPCode* CObjetAPCodeOBJ::pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    CNomStandardPile clNom(psz);
    return vpclGetObjetAPCodeFromNameStandard(clNom, nFlags);
}

IObjetAPCodeOBJ* CObjetAPCodeOBJ::PIGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    CObjetAPCode* pcl = pclGetObjetAPCodeFromName(psz, nFlags);
    // The interface comes with one more reference, which the caller must release.
    return pcl ? pcl->PIGetObjetAPCodeOBJ() : nullptr;
}

IObjetAPCodeOBJ* CObjetAPCodeOBJ::PIGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags) {
    CObjetAPCode* pcl = vpclGetObjetAPCodeFromNameStandard(clNom, nFlags);
    return pcl ? pcl->PIGetObjetAPCodeOBJ() : nullptr;
}

void CObjetAPCodeOBJ::GetNomComplet(CTString& sNom) {
    sNom.Vide();
    CObjetAPCodeOBJ* pclParent = vpclGetParentKL();
    // The recursion writes the outermost name first: a control SAI in window FEN gets "FEN", then
    // ".", then "SAI". An object that is its own parent, as a main window can be, would recurse
    // without end if not for the test against this.
    if (pclParent && pclParent != this) pclParent->GetNomComplet(sNom);
    if (sNom.nTaille() > 0) sNom.Add(L'.');
    sNom.Add(pszGetName());
}

namespace {
// The full name after its first ".", all of it without one.
void SansPremierePartie(CTString& sNom) {
    const long n = sNom.nPos(L'.');
    // For "FEN.TAB.COL" the dot is at 3, so 4 characters go and "TAB.COL" stays.
    if (n >= 0) sNom.Coupe(0, n + 1);
}
}  // namespace

void CObjetAPCodeOBJ::vGetNomCompletPourTrad(CTString& sNom) {
    GetNomComplet(sNom);
    SansPremierePartie(sNom);
}

void CObjetAPCodeOBJ::vGetNomPourTelemetrie(CTString& sNom) {
    sNom.Vide();
    // An unnamed object reports nothing. Without this test, one under "FEN.TAB" would report
    // "TAB.", a path with an empty end.
    if (!*pszGetName()) return;
    GetNomComplet(sNom);
    SansPremierePartie(sNom);
}

void CObjetAPCodeOBJ::vGetIdPourDump(CTString& sId) { sId.Set(pszGetName()); }

int CObjetAPCodeOBJ::vnGetTaillePourDump(unsigned nFlags) {
    const int nSupplement = (nFlags & 1) ? 0 : 64;
    // The length is in characters, not bytes: a 5-character name gives 69, or 5 when bit 1 of
    // nFlags is set.
    return static_cast<int>(std::wcslen(pszGetName())) + nSupplement;
}

CTString CObjetAPCodeOBJ::clGetNomType() {
    CTString s;
    if (!DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), static_cast<unsigned>(_nvGetNomTypeID()), &s, 0)) s.Vide();
    return s;
}

void CObjetAPCodeOBJ::vGetNomTypeEnClairPourLangue(CTString& sNom, int nLangue) {
    if (!DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), static_cast<unsigned>(_nvGetNomTypeID()), &sNom, nLangue))
        sNom.Vide();
}

bool CObjetAPCodeOBJ::_bEstDansGroupe(const wchar_t* psz, const wchar_t* pszListe) {
    if (!pszListe || !*pszListe) return false;
    // A name written as in the list is a member without the locale's
    // comparison (the usual case when a group is set as a whole).
    // One pass over the list, each item compared with the name as it goes
    // (no length taken first: this runs once per control of the window).
    const wchar_t* pszNom = psz ? psz : L"";
    // An empty name skips the exact pass, where it would match at once on an empty item; the
    // second pass decides for it.
    if (*pszNom) {
        for (const wchar_t* p = pszListe;;) {
            // Each item restarts the name from its beginning. For "A2" in "A1,A2" the first item
            // stops at "1", the scan moves past the comma, and the second item matches up to the
            // end of the list.
            const wchar_t* q = pszNom;
            // A ',' in the name never matches: it ends the list's item.
            while (*q && *p == *q && *p != L',') {
                ++p;
                ++q;
            }
            // Both must end together: "A1" does not match the item "A10", because "0" is still
            // left in the list.
            if (!*q && (!*p || *p == L',')) return true;
            while (*p && *p != L',') ++p;
            // The comparison never steps over a comma, so p is still within the current item and
            // no item is skipped.
            if (!*p) break;
            ++p;
        }
    }
    // Reached when no item is written exactly like the name. This pass ignores case, so "sai"
    // still finds "SAI", at the price of a copy of the list and of each item.
    const CTString sListe(pszListe);
    CTString sItem;
    for (long i = 0; sListe.bExtraitChaine(i, L",", &sItem); ++i)
        if (sItem.bEstEgalI(psz ? psz : L"")) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Parents and context

CFenPrincipale* CObjetAPCodeOBJ::_vpclGetFenPrincipale() {
    CFenCommun* pclFen = pclGetFenCommunBase();
    return pclFen ? gpiEnvironnement->pclGetFenPrincipale(pclFen) : nullptr;
}

CObjetAPCodeOBJ* CObjetAPCodeOBJ::vpclGetParentKL() {
    CFenPrincipale* pclFen = _vpclGetFenPrincipale();
    // The parent is the object of the main window, not the nearest container, so a control nested
    // in another gets the window here unless its class overrides this.
    return pclFen ? gpiEnvironnement->pclGetObjetFenetre(pclFen) : nullptr;
}

INQContextExtended* CObjetAPCodeOBJ::pclGetNQContext() {
    // The application's context comes with the application object.
    CObjetAPCodeOBJ* pcl = vpclGetParentKL();
    // The search climbs until a class overrides this method. It ends with null at an object that
    // has no parent or is its own.
    return pcl && pcl != this ? pcl->pclGetNQContext() : nullptr;
}

IObjetAPCodeOBJ* CObjetAPCodeOBJ::PIGetParentKL() {
    CObjetAPCodeOBJ* pcl = vpclGetParentKL();
    return pcl ? pcl->PIGetObjetAPCodeOBJ() : nullptr;
}

void* CObjetAPCodeOBJ::PIGetFenPrincipale() {
    CObjetAPCodeOBJ* pcl = vpclGetParentKL();
    return pcl ? pcl->PIGetInterface() : nullptr;
}

bool CObjetAPCodeOBJ::vbModeEdition() {
    CFenPrincipale* pclFen = _vpclGetFenPrincipale();
    // An object without a main window counts as being edited, and in vbInitOK as not initialised,
    // so both answers hold it back from behaving as running.
    return pclFen ? gpiEnvironnement->bFenModeEdition(pclFen) : true;
}

bool CObjetAPCodeOBJ::vbInitOK() {
    CFenPrincipale* pclFen = _vpclGetFenPrincipale();
    return pclFen ? gpiEnvironnement->bFenInitOK(pclFen) : false;
}

void* CObjetAPCodeOBJ::_piGetLocalisation(IVM*, const wchar_t*) {
    // The virtual machine gives no localisation objects on this platform.
    return nullptr;
}

void* CObjetAPCodeOBJ::_piGetLocalisation() {
    IVM* piVM = piGetVM();
    // Tested first so that the full name is not built for nothing. The name passed on lives only
    // for the duration of the call, so an override must not keep the pointer.
    if (!piVM) return nullptr;
    CTString sNom;
    GetNomComplet(sNom);
    return _piGetLocalisation(piVM, sNom.pszGet());
}

// ---------------------------------------------------------------------------
// Fonts: not implemented by the base

CPolice* CObjetAPCodeOBJ::vpclGetGetPolice() { throw CXPropNomImplemente(); }
void CObjetAPCodeOBJ::vSetFont(const CLogFont96&, uint32_t) { throw CXPropNomImplemente(); }

void CObjetAPCodeOBJ::vForceCodePage(unsigned) {
    // A class without fonts keeps its texts as they are.
    try {
        // The call goes through the font accessor; its result and the code page are not used here.
        // Only CXPropNomImplemente is caught, so any other exception from an override reaches the
        // caller.
        vpclGetGetPolice();
    } catch (const CXPropNomImplemente&) {
    }
}

// ---------------------------------------------------------------------------
// Event codes

bool CObjetAPCodeOBJ::sbPCodeEstDansTable(const int32_t* pTable, eID_FEN_TRAITEMENT eEvenement) {
    if (!pTable) return false;
    // The end mark is -1 and not 0 as in the window-message table, so 0 can be an event here.
    for (; *pTable != -1; ++pTable)
        if (*pTable == eEvenement) return true;
    return false;
}

bool CObjetAPCodeOBJ::bPCodeEstUtilise(eID_FEN_TRAITEMENT eEvenement, int nGenre) {
    // Both tables come from virtual methods: a class declares its events by overriding these, and
    // one that does not answers false for both kinds.
    if (nGenre == 0) return sbPCodeEstDansTable(pclGetTablePcodeUtilise(), eEvenement);
    if (nGenre == 1) return sbPCodeEstDansTable(_vpclGetTablePcodeOptionnelUtilise(), eEvenement);
    return false;
}

bool CObjetAPCodeOBJ::bDeserialiseStrCurrentCP(CKVBuffer& clBuffer, CTString& sTexte) {
    // An empty text needs no code page.
    if (clBuffer.bPasseTexteVide(clBuffer.eGetModeDeserialTString())) {
        sTexte.Vide();
        return true;
    }
    // The virtual code page is asked for only when the shortcut for empty texts did not apply.
    return clBuffer.bReadString(sTexte, clBuffer.eGetModeDeserialTString(), vdwGetCodePageDeserial());
}

bool CObjetAPCodeOBJ::bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, int nGenre) {
    if (nGenre == 0) return sbPCodeEstDansTable(pclGetTablePcodeUtilise(), eEvenement);
    if (nGenre == 1) return sbPCodeEstDansTable(_vpclGetTablePcodeOptionnelUtilise(), eEvenement);
    return false;
}

bool CObjetAPCodeOBJ::vbEvenementKLSurMessageWin32Existe(uint32_t nMessage) {
    return bMessageDansTable(pclGetTableWMCodeUtilise(), nMessage);
}

bool CObjetAPCodeOBJ::vbTraitementExiste(uint32_t n) {
    // The high half selects the kind: 0x00010201 asks for window message 0x201, while 0x00000201
    // asks for event 0x201. Any other high half is ignored and the low half is looked up as an
    // event.
    if ((n >> 16) == 1) return vbEvenementKLSurMessageWin32Existe(n & 0xFFFF);
    const auto e = static_cast<eID_FEN_TRAITEMENT>(n & 0xFFFF);
    return sbPCodeEstDansTable(pclGetTablePcodeUtilise(), e) ||
           sbPCodeEstDansTable(_vpclGetTablePcodeOptionnelUtilise(), e);
}

int CObjetAPCodeOBJ::eGetActionPredefiniSurPCode(eID_FEN_TRAITEMENT eEvenement) {
    IVM* piVM = piGetVM();
    if (!piVM) return 0;
    uint32_t nTaille = 0;
    const void* p = piVM->pGetCode(qwGetID(), eEvenement & 0xFFFF, &nTaille);
    // 0 stands for no machine, no code and code too short to hold the number, as well as for a
    // stored 0; the caller cannot tell them apart.
    if (!p || nTaille < 4) return 0;
    int32_t nAction = 0;
    // The number is the first 4 bytes of the code. Copying them avoids a read through a pointer
    // that may not be aligned.
    std::memcpy(&nAction, p, 4);
    return nAction;
}

STSauvePRS CObjetAPCodeOBJ::_stRazLastParamRepriseSaisie() {
    const STSauvePRS st = gpiEnvironnement->stGetRepriseSaisie();
    // Taking the request also clears it, so whatever is pending after the event code was set
    // during that run.
    gpiEnvironnement->SetRepriseSaisie(STSauvePRS{});
    return st;
}

void CObjetAPCodeOBJ::_RestaureLastParamRepriseSaisie(const STSauvePRS& st) { gpiEnvironnement->SetRepriseSaisie(st); }

void CObjetAPCodeOBJ::ExecutePCodeAvecParamOptionnel(eID_FEN_TRAITEMENT eEvenement, int nParametre,
                                                     CXError* pclErreur) {
    CFenPrincipale* pclFen = _vpclGetFenPrincipale();
    // The order matters: the window is asked to accept the run only once it is known to live. A
    // refusal is silent, as nothing is returned and pclErreur is not filled here.
    if (!pclFen || !gpiEnvironnement->bFenVivante(pclFen) ||
        !gpiEnvironnement->bFenPreExecutePcode(pclFen, this, eEvenement, 0))
        return;
    IVM* piVM = piGetVM();
    if (!piVM) return;
    // Prepares the machine just before the call, after every test that could still abandon the
    // run.
    piVM->PrepareAppel();
    piVM->bExecuteCode(qwGetID(), eEvenement, vpiGetTraitementChamp(), pclErreur, nParametre, 0);
}

bool CObjetAPCodeOBJ::bExecutePCodeAvecTest(eID_FEN_TRAITEMENT eEvenement, int nFlags, int nParametre,
                                            CAny* pclResultat) {
    // The steps are: set the pending resume-input request aside, register a place for the return
    // value, hold the window, run the code, then judge the outcome. The result is false when the
    // window is gone, when the code asked to resume input with command 1, or when it returned
    // zero.
    IEnvironnementObjet& env = *gpiEnvironnement;
    STSauvePRS stSauve;
    if (nFlags & PCODE_GARDE_REPRISE_SAISIE) stSauve = _stRazLastParamRepriseSaisie();
    CAny clRetour;
    IVM* piVM = piGetVM();
    // The machine gets the address of a local variable, hence the matching call with null after
    // the run.
    if ((nFlags & PCODE_AVEC_RETOUR) && piVM) piVM->SetResultatAppel(&clRetour);

    CFenCommun* pclFen = pclGetFenCommunBase();
    // The event code may close its own window. This reference keeps the window part valid until
    // its state has been read below.
    if (pclFen) env.AddRefFenCommun(pclFen);
    _CXErrorModule<1> clErreur;
    // Without optional parameters the run goes through the environment hook, which can replace it;
    // with at least one it goes through the window checks of ExecutePCodeAvecParamOptionnel.
    if (nParametre < 1) env.ExecutePCode(this, eEvenement, nParametre, &clErreur);
    else ExecutePCodeAvecParamOptionnel(eEvenement, nParametre, &clErreur);
    // The value must not stay registered past the call (no code may have run).
    if ((nFlags & PCODE_AVEC_RETOUR) && piVM) piVM->SetResultatAppel(nullptr);
    // Must be read before the release. An object without a window part always gets false, even
    // when its code ran.
    bool bOk = pclFen != nullptr && env.bFenCommunVivante(pclFen);
    if (pclFen) env.ReleaseFenCommun(pclFen);

    // When the code returned nothing, pclResultat keeps what the caller had in it.
    if (pclResultat && clRetour.nGetTypeCode() != ANYTYPE_VIDE) clRetour.Duplique(pclResultat);
    if (nFlags & PCODE_GARDE_REPRISE_SAISIE) {
        const STSauvePRS stCode = env.stGetRepriseSaisie();
        // A request with command 1 made by the code itself counts as a refusal and stays pending.
        // In every other case the request set aside earlier comes back and replaces what the code
        // left.
        if (stCode.pclObjet && stCode.nCommande == 1) bOk = false;
        else _RestaureLastParamRepriseSaisie(stSauve);
    }
    if (nFlags & PCODE_AVEC_RETOUR) {
        const uint8_t nType = clRetour.nGetTypeCode();
        if (nType == ANYTYPE_KLBOOL || nType == ANYTYPE_KLI4) {
            // Only a boolean or a 4-byte integer can refuse, and only with the value 0. Starting
            // from 1, a failed conversion counts as acceptance, and so does a return value of
            // another type.
            int n = 1;
            if (clRetour.nGetINT(&n) == 0 && n == 0) bOk = false;
        }
    }
    return bOk;
}

// ---------------------------------------------------------------------------
// Focus

namespace {
// Whether, for a move made by the language (cause 4), the holder's exit
// code runs.
bool bSortieParProgramme(CObjetAPCodeOBJ* pclCible, CObjetAPCodeOBJ* pclDetenteur, CObjetAPCodeOBJ* pclEnCours,
                         bool bEnCoursEnEntree) {
    // False means that the exit code is skipped, not that the move is refused: bSetFocusObjet goes
    // on to the entry code. pclDetenteur is not null here, but pclEnCours may be.
    IEnvironnementObjet& env = CObjetAPCodeOBJ::s_Environnement();
    // (a) The holder is not leaving already; or, when it runs the code, it
    // moves the focus elsewhere from its modification code.
    if (pclDetenteur != pclEnCours) {
        if (pclDetenteur->vbInPcodeDeSortie()) return false;
    } else if (pclCible == pclEnCours || !pclEnCours->vbInPcodeDeModif() || pclEnCours->vbInPcodeDeSortie()) {
        return false;
    }
    if (pclEnCours) {
        // (b) The running object's window part is not greyed.
        CFenCommun* pclFen = pclEnCours->pclGetFenCommunBase();
        if (pclFen && env.nGetEtatFenCommun(pclFen) == 4) return false;
    }
    // (c) Not from an entry code towards the holder or the running object.
    if (bEnCoursEnEntree && (pclCible == pclDetenteur || pclCible == pclEnCours)) return false;
    // (d) Not back into an entry under way after that same exit.
    QWidget* pRecoit = env.pGetWidgetRecoitFocus();
    // bSetFocusObjet marks a receiving widget only while an entry code runs, and the last exit is
    // still recorded then. So when moving from A to B, if B's entry code moves the focus again
    // while A still holds it, A's exit code is not run twice.
    if (pRecoit && pclDetenteur == CObjetAPCodeOBJ::s_pclGetLastObjetCodeSortieExecute() && pclEnCours &&
        (pclEnCours->hGetHwndChamp() == pRecoit || pclEnCours->vbInAccepteEntree()))
        return false;
    if (pclCible->vbEstColonneDeTable()) {
        CObjetAPCodeOBJ* pclTable = env.pclGetTableDeColonne(pclCible);
        // (e) The table runs the code and closes a row's input after a click.
        if (pclTable && pclTable == pclEnCours && env.bTableFermeSaisieApresClic(pclTable)) return false;
        // (f) From the column's own table to the column, outside their codes.
        if (pclTable && pclDetenteur == pclTable && pclCible != pclEnCours && pclDetenteur != pclEnCours)
            return false;
    }
    return true;
}
}  // namespace

// Event code run from here can call this method again or close windows. The window's target, the
// receiving widget and the last exit object are therefore set before the code that may read them,
// and the focus and the window's life are checked again afterwards.
bool CObjetAPCodeOBJ::bSetFocusObjet(int nCause, QWidget* pWidget, CObjetAPCodeOBJ* pclDetenteur,
                                     CObjetAPCodeOBJ* pclEnCours) {
    IEnvironnementObjet& env = *gpiEnvironnement;
    // 1. Already the holder, outside an entry code: only the widget.
    const bool bEnCoursEnEntree = pclEnCours && pclEnCours->vbInPcodeDEntree();
    // While an entry code is running, the shortcut is not taken even for the holder, so the full
    // sequence with its entry code applies.
    if (!bEnCoursEnEntree && pclDetenteur == this) {
        if (nCause != 3) env.DonneFocus(pWidget);
        return true;
    }
    // 2. The cause, and where the focus is now.
    CFenPrincipale* pclFen = _vpclGetFenPrincipale();
    // Stored before any code runs, so that the exit and entry codes find the cause of this move.
    if (pclFen) env.SetFenCauseFocus(pclFen, nCause);
    QWidget* pAvant = env.pGetFenetreFocus();

    // 3. The holder's exit code.
    if (pclDetenteur && pclFen && pclDetenteur->_vpclGetFenPrincipale() == pclFen) {
        env.SetFenCibleFocus(pclFen, this);
        bool bSortie = false;
        switch (nCause) {
            // Causes 5, 6 and 8 fall to the default and never run the exit code; cause 4 depends
            // on the rules above.
            case 1: case 2: case 3: case 7: case 9: case 10: bSortie = true; break;
            case 4: bSortie = bSortieParProgramme(this, pclDetenteur, pclEnCours, bEnCoursEnEntree); break;
            default: break;
        }
        if (bSortie) {
            // Recorded before the call, because a nested move made by the exit code reads it.
            gpclLastObjetCodeSortieExecute = pclDetenteur;
            if (!pclDetenteur->_vbAccepteSortie()) {
                // The exit code may have closed the window, so it is touched only if it still
                // lives.
                if (env.bFenVivante(pclFen)) env.SetFenCibleFocus(pclFen, nullptr);
                gpclLastObjetCodeSortieExecute = nullptr;
                return false;
            }
        }
    }
    // 4. The exit code moved the focus elsewhere.
    QWidget* pApres = env.pGetFenetreFocus();
    // Comparing the focus before and after shows whether the exit code moved it, even though the
    // code accepted.
    if (pApres != pAvant) {
        if (env.pclGetChampDeWidget(pApres) != pclDetenteur) gpclLastObjetCodeSortieExecute = nullptr;
        // The focus is already on the requested widget and a resume-input request with command 3
        // is pending: the move counts as done, without running the entry code here.
        if (pApres == pWidget && env.stGetRepriseSaisie().pclObjet && env.stGetRepriseSaisie().nCommande == 3)
            return true;
        if (pclFen) env.SetFenCibleFocus(pclFen, nullptr);
        return false;
    }
    // 5. The window becomes the active one.
    CFenPrincipale* pclActiveAvant = env.pclGetFenActive();
    // Life is tested again after the activation, which may itself have closed the window. An
    // object without a main window stops here, so it can succeed only through step 1.
    if (!pclFen || !env.bSetFenActive(pclFen) || !env.bFenVivante(pclFen)) return false;
    // 6. This object's entry code.
    env.SetWidgetRecoitFocus(pWidget);
    // The receiving widget is marked around this call only; if the mark stayed, rule (d) above
    // would apply to later moves.
    const bool bEntree = _vbAccepteEntree(nCause);
    env.SetFenCibleFocus(pclFen, nullptr);
    gpclLastObjetCodeSortieExecute = nullptr;
    env.SetWidgetRecoitFocus(nullptr);
    // 7. Refused: the window active before comes back.
    if (!bEntree) {
        // The window active before is restored only if it is another one and survived the entry
        // code.
        if (pclActiveAvant && pclActiveAvant != pclFen && env.bFenVivante(pclActiveAvant))
            env.bSetFenActive(pclActiveAvant);
        return false;
    }
    // 8. The widget's control takes the focus (a looper moves its input).
    CObjetAPCodeOBJ* pclChamp = env.pclGetChampDeWidget(pWidget);
    // With cause 3 a control inside a looper does not take the focus itself; the looper moves its
    // input to it and the method ends there.
    if (nCause == 3 && pclChamp) {
        if (CObjetAPCodeOBJ* pclLooper = env.pclGetLooperDeChamp(pclChamp)) {
            env.LooperDeplaceSaisie(pclLooper, pclChamp);
            return true;
        }
    }
    // If the activation or the entry code has already moved the focus, that choice stands and the
    // move still counts as a success.
    if (env.pGetFenetreFocus() == pApres) {
        if (pclChamp) env.ChampPrendFocus(pclChamp);
        else env.DonneFocus(pWidget);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Dump

void CObjetAPCodeOBJ::DumpImage(IDumpObjet* piDump, const void* pImage, int nBitsParPixel, int nLargeur,
                                int nHauteur, const wchar_t* pszLibelle) {
    if (!piDump || !pImage) return;
    // Negative dimensions count as 0, and the factors are widened before multiplying: 32 x 20000 x
    // 10000 is 6,400,000,000 bits, beyond 32 bits, and gives 800,000,000 bytes.
    const uint64_t nTaille = static_cast<uint64_t>(nBitsParPixel > 0 ? nBitsParPixel : 0) *
                             static_cast<uint64_t>(nLargeur > 0 ? nLargeur : 0) *
                             static_cast<uint64_t>(nHauteur > 0 ? nHauteur : 0) / 8;
    piDump->vRapporte(22, pszLibelle, nTaille, pImage);
    piDump->vRapporte(0, pszGetName(), 0, this);
}

void CObjetAPCodeOBJ::DumpImagePNT(IDumpObjet* piDump, IImagePNT* piImage, const wchar_t* pszLibelle) {
    // Tested here because the image is asked for its size before DumpImage can check it; a null
    // receiver is left to DumpImage.
    if (!piImage) return;
    // The interface pointer itself is the address reported. A 100 x 50 image is reported as 32 x
    // 100 x 50 / 8 = 20000 bytes.
    DumpImage(piDump, piImage, 32, piImage->nGetLargeurImage(), piImage->nGetHauteurImage(), pszLibelle);
}
