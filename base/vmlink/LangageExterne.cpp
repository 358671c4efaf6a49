// The external-language wrapper: binding states, the context record, the
// libraries held in a module's resources, code and procedure calls.
#include "base/vmlink/LangageExterne.h"

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "base/format/WinPrintf.h"

namespace {

constexpr int KLE_NON_LIE = 9;          // no context to hand on
constexpr int KLE_SANS_MEMOIRE = 6;     // the context could not be allocated
constexpr int KLE_POINT_ABSENT = 1;     // the optional entry point is not exported

// The optional entry points: looked up once, read by any thread.
std::once_flag gOnceOptionnels;
std::atomic<PFN_nKLEOuvreKVLResMyModule> gpfnOuvreKVLResMyModule{nullptr};
std::atomic<PFN_nKLEOuvreKVLExMyModule> gpfnOuvreKVLExMyModule{nullptr};
std::atomic<PFN_KLEFermeKVLResMyModule> gpfnFermeKVLResMyModule{nullptr};

// Addresses handed out through AffichePTR, per context. The table is made
// by the first registry and never freed (it may outlive the statics'
// destruction); forgetting a context's registry makes none, so a module that
// never handed out an address ends without leaving a table behind.
std::mutex gMutexRegistres;
using TabRegistres = std::map<const STKLEContexte*, std::unique_ptr<kvle::CRegistrePTR>>;
TabRegistres* gpRegistres = nullptr;
TabRegistres& Registres() {
    if (!gpRegistres) gpRegistres = new TabRegistres();
    return *gpRegistres;
}
kvle::CRegistrePTR* pRegistre(const STKLEContexte* pCtx) {
    std::lock_guard<std::mutex> garde(gMutexRegistres);
    auto& m = Registres();
    auto it = m.find(pCtx);
    if (it == m.end()) it = m.emplace(pCtx, std::make_unique<kvle::CRegistrePTR>()).first;
    return it->second.get();
}
void OublieRegistre(const STKLEContexte* pCtx) {
    std::lock_guard<std::mutex> garde(gMutexRegistres);
    if (gpRegistres) gpRegistres->erase(pCtx);
}

// The result of the resume is what a call that failed hands back.
int nReprise(STKLEContexte* pCtx) { return KLEReprise(pCtx, 0); }

}  // namespace

// ---- Context record

STKLEContexte* CLangageExterne::s_pCreeContexte() {
    auto* pCtx = static_cast<STKLEContexte*>(calloc(1, sizeof(STKLEContexte)));
    void* pRetours = calloc(1, KLECTX_TAILLE_RETOURS);
    void* pErreur = calloc(1, KLECTX_TAILLE_ERREUR);
    if (!pCtx || !pRetours || !pErreur) {
        free(pCtx);
        free(pRetours);
        free(pErreur);
        return nullptr;
    }
    KLEEcrit<uint16_t>(pCtx, KLECTX_TAILLE, KLECTX_VALEUR_TAILLE);
    KLEEcrit<void*>(pCtx, KLECTX_RETOURS, pRetours);
    KLEEcrit<void*>(pCtx, KLECTX_ERREUR, pErreur);
    KLEEcrit<uint32_t>(pCtx, KLECTX_CAPACITE, KLECTX_NB_ENTREES);
    return pCtx;
}

void CLangageExterne::s_DetruitContexte(STKLEContexte* pCtx) {
    if (!pCtx) return;
    free(KLELit<void*>(pCtx, KLECTX_ERREUR));
    free(KLELit<void*>(pCtx, KLECTX_RETOURS));
    free(pCtx);
}

// ---- Binding and lifecycle

CLangageExterne::CLangageExterne(const _stMyModuleInfo* pInfo) : m_pInfo(pInfo) {}

CLangageExterne::CLangageExterne(const _stMyModuleInfo* pInfo, const CLangageExterne& autre) : m_pInfo(pInfo) {
    nKVInit(autre);
}

CLangageExterne::CLangageExterne(const CLangageExterne& autre) : m_pInfo(autre.m_pInfo) { nKVInit(autre); }

CLangageExterne::CLangageExterne(const _stMyModuleInfo* pInfo, IVMLangageExterne* piVM) : m_pInfo(pInfo) {
    if (piVM)
        KVInitContexte(piVM);
    else
        nKVInitThread();
}

CLangageExterne::~CLangageExterne() {
    if (m_nEtat != eLIBRE) KVTerm();
    LibereIVM();
}

void CLangageExterne::LibereIVM() {
    if (m_piVM) m_piVM->vRelease();
    m_piVM = nullptr;
}

int CLangageExterne::nKVInitDirect(void* hBibliotheque) {
    const int n = ::nKVInitDirect(hBibliotheque);
    if (n != 0) return n;
    // A null handle would search every loaded library (RTLD_DEFAULT): only
    // the machine's own library is asked. The entry points stay bound for
    // the life of the module once found.
    if (!hBibliotheque) return 0;
    std::call_once(gOnceOptionnels, [hBibliotheque] {
        gpfnOuvreKVLResMyModule = reinterpret_cast<PFN_nKLEOuvreKVLResMyModule>(
            dlsym(hBibliotheque, "nKLEOuvreKVLResMyModule"));
        gpfnOuvreKVLExMyModule =
            reinterpret_cast<PFN_nKLEOuvreKVLExMyModule>(dlsym(hBibliotheque, "nKLEOuvreKVLExMyModule"));
        gpfnFermeKVLResMyModule =
            reinterpret_cast<PFN_KLEFermeKVLResMyModule>(dlsym(hBibliotheque, "KLEFermeKVLResMyModule"));
    });
    return 0;
}

PFN_nKLEOuvreKVLResMyModule CLangageExterne::s_pfnOuvreKVLRes() { return gpfnOuvreKVLResMyModule.load(); }
PFN_nKLEOuvreKVLExMyModule CLangageExterne::s_pfnOuvreKVLEx() { return gpfnOuvreKVLExMyModule.load(); }
PFN_KLEFermeKVLResMyModule CLangageExterne::s_pfnFermeKVLRes() { return gpfnFermeKVLResMyModule.load(); }

int CLangageExterne::nKVInit(uint32_t nMode, uint32_t nOptions, const wchar_t* pszNom) {
    if (m_nEtat != eLIBRE) KVTerm();
    STKLEContexte* pCtx = s_pCreeContexte();
    if (!pCtx) return KLE_SANS_MEMOIRE;
    m_sNom = pszNom ? pszNom : L"";
    KLEEcrit<const wchar_t*>(pCtx, KLECTX_NOM, m_sNom.c_str());
    KLEEcrit<uint64_t>(pCtx, KLECTX_RESERVE, 0);
    const int n = nKVInitFromInstanceCtx(pCtx, nMode, nOptions);
    if (n != 0) {
        // Not made the default context of anything: the record is ours to free.
        if (pKVGetContexte() == pCtx) pKVSetContexte(nullptr);
        s_DetruitContexte(pCtx);
        return n;
    }
    m_pCtx = pCtx;
    m_nEtat = ePROPRE;
    return 0;
}

int CLangageExterne::nKVInit(const CLangageExterne& autre) {
    if (!autre.m_pCtx) return KLE_NON_LIE;
    if (&autre == this) return 0;
    if (m_nEtat != eLIBRE) KVTerm();
    m_pCtx = autre.m_pCtx;
    m_nEtat = eEMPRUNTE;
    return 0;
}

int CLangageExterne::KVInitContexte(IVMLangageExterne* piVM) {
    if (!piVM) return KLE_NON_LIE;
    if (m_nEtat != eLIBRE) KVTerm();
    STKLEContexte* pCtx = pKVInitContexte();
    if (!pCtx) return KLE_SANS_MEMOIRE;
    piVM->DonneContexte(pCtx);
    if (piVM != m_piVM) {
        piVM->vAddRef();
        LibereIVM();
        m_piVM = piVM;
    }
    m_pCtx = pCtx;
    m_nEtat = eIVM;
    return piVM->nDemarreContexte();
}

int CLangageExterne::nKVInitThread() {
    if (m_nEtat != eLIBRE) KVTerm();
    m_pCtx = pKVMTInitThread();
    m_nEtat = m_pCtx ? eTHREAD : eLIBRE;
    return 0;
}

int CLangageExterne::nKVTermThread() {
    if (m_nEtat == eTHREAD) {
        OublieRegistre(m_pCtx);
        KVMTTermThread(m_pCtx);
        m_pCtx = nullptr;
        m_nEtat = eLIBRE;
    }
    return 0;
}

void CLangageExterne::KVTerm() {
    STKLEContexte* pCtx = m_pCtx;
    switch (m_nEtat) {
        case ePROPRE:
            OublieRegistre(pCtx);
            KVTermCtx(pCtx);
            if (pKVGetContexte() == pCtx) pKVSetContexte(nullptr);
            s_DetruitContexte(pCtx);
            break;
        case eTHREAD:
            OublieRegistre(pCtx);
            KVMTTermThread(pCtx);
            break;
        case eIVM:
            OublieRegistre(pCtx);
            if (m_piVM) m_piVM->TermineContexte(pCtx);
            break;
        default: break;  // borrowed: the lender keeps its context
    }
    m_pCtx = nullptr;
    m_nEtat = eLIBRE;
}

// ---- Libraries held in a module's resources

int CLangageExterne::nKVOuvreKVLRes(void*, int nNumero) {
    PFN_nKLEOuvreKVLResMyModule pfn = gpfnOuvreKVLResMyModule.load();
    // The virtual machine finds the resource through the module's information.
    return pfn ? pfn(m_pCtx, m_pInfo, nNumero) : KLE_POINT_ABSENT;
}

int CLangageExterne::nKVOuvreKVLResEx(void* hModule, int nNumero, uint32_t nOptions) {
    PFN_nKLEOuvreKVLExMyModule pfn = gpfnOuvreKVLExMyModule.load();
    if (!pfn) return KLE_POINT_ABSENT;
    uint8_t aby[KLERES_TAILLE_REQUETE] = {};
    KLEEcrit<uint64_t>(aby, KLERES_TAILLE, KLERES_TAILLE_REQUETE);
    KLEEcrit<uint64_t>(aby, KLERES_ZERO1, 0);
    KLEEcrit<uint64_t>(aby, KLERES_ZERO2, 0);
    KLEEcrit<uint64_t>(aby, KLERES_MODULE, reinterpret_cast<uintptr_t>(hModule));
    KLEEcrit<int32_t>(aby, KLERES_NUMERO, nNumero);
    KLEEcrit<uint32_t>(aby, KLERES_OPTIONS, nOptions);
    KLEEcrit<int32_t>(aby, KLERES_FIN, -1);
    return pfn(m_pCtx, m_pInfo, aby);
}

void CLangageExterne::KVFermeKVLRes(void*, int nNumero) {
    if (PFN_KLEFermeKVLResMyModule pfn = gpfnFermeKVLResMyModule.load()) pfn(m_pCtx, m_pInfo, nNumero);
}

// ---- Code and procedures

int CLangageExterne::nKVExecute(CFormatKLW format, ...) {
    std::vector<wchar_t> buf(KV_TAILLE_EXECUTE);
    va_list args;
    va_start(args, format);
    // -1 when the text would be cut: a shortened program never runs.
    const int n = vsznwprintfWin(buf.data(), KV_TAILLE_EXECUTE - 1, format.psz(), args);
    va_end(args);
    if (n <= 0) return KV_TEXTE_INVALIDE;
    return nKLEExecute(m_pCtx, buf.data(), n);
}

int CLangageExterne::ExecuteKL(const wchar_t* pszCode, int n) { return kvle::ExecuteKL(Porte(), pszCode, n); }
int CLangageExterne::AvantAppelProcedure(const wchar_t* pszNom) {
    return kvle::AvantAppelProcedure(Porte(), pszNom);
}
int CLangageExterne::EmpileChaine(const wchar_t* psz) { return kvle::nEmpileTexte(Porte(), psz); }
int CLangageExterne::EmpileBooleen(bool b) { return kvle::nEmpileBooleen(Porte(), b); }
int CLangageExterne::EmpileBuffer(const void* pData, uint32_t nLongueur) {
    return kvle::nEmpileBuffer(Porte(), pData, nLongueur);
}
int CLangageExterne::EmpileVariant(const CAny* pValeur) { return kvle::nEmpileAny(Porte(), pValeur); }
int CLangageExterne::EmpileObjetBase(void* piObjetBase) {
    return ::nKLEEmpile(m_pCtx, piObjetBase, KLEARG_OBJET);
}
int CLangageExterne::EmpileProcedure(void* piAppelMethode) {
    return ::nKLEEmpile(m_pCtx, piAppelMethode, KLEARG_APPEL);
}
int CLangageExterne::AppelProcedure(int nArguments) { return kvle::nAppelProcedure(Porte(), nArguments); }
int CLangageExterne::nAppelProcedure(int nArguments) { return kvle::nAppelProcedure(Porte(), nArguments); }
int CLangageExterne::AppelProcedureEx(int nArguments, int nFlags) {
    return kvle::AppelProcedureEx(Porte(), nArguments, nFlags);
}
int CLangageExterne::AppelProcedure(const wchar_t* pszNom) { return kvle::AppelProcedure(Porte(), pszNom); }
int CLangageExterne::ExecuteProcedure(const wchar_t* pszNom, int nNombre, int nOptions) {
    return nExecuteProcedure(pszNom, nNombre, nOptions);
}
int CLangageExterne::nExecuteProcedure(const wchar_t* pszNom, int nNombre, int nOptions) {
    return nKLEExecuteProcedure(m_pCtx, pszNom ? pszNom : L"", nNombre, nOptions);
}
int CLangageExterne::ExecuteProcedure(const wchar_t* pszNom, int nParametres, const CAny* pValeurs) {
    return nExecuteProcedure(pszNom, nParametres, pValeurs);
}
int CLangageExterne::nExecuteProcedure(const wchar_t* pszNom, int nParametres, const CAny* pValeurs) {
    if (nParametres < 0 || (nParametres > 0 && !pValeurs)) return 2;
    return nKLEExecuteProcedureAny(m_pCtx, pszNom ? pszNom : L"", nParametres, pValeurs);
}

kvle::CPorteKLE CLangageExterne::Porte() const {
    kvle::CPorteKLE p;
    p.pCtx = m_pCtx;
    p.pfnEmpile = &::nKLEEmpile;
    p.pfnEmpileEx = &::nKLEEmpileEx;
    p.pfnAppelle = &::nKLEAppelle;
    p.pfnAppelleEx = &::nKLEAppelleEx;
    p.pfnSetParent = &::nKLESetParent;
    p.pfnReprise = &nReprise;
    p.pfnValeurEntier = &::nKVMTGetValeurRetour;
    p.pfnValeurEntier64 = &::i64KVMTGetValeurRetour;
    p.pfnValeurReel = &::dKVMTGetValeurRetour;
    p.pfnValeurBooleen = &::bKVMTGetValeurRetour;
    p.pfnValeurEstTexte = &::bKVMTValeurRetourChaine;
    p.pfnValeurTexte = &::pszKVMTGetValeurRetour;
    p.pfnLongueur = &::nKVMTLongueurValeurRetour;
    p.pfnLongueurMulti = &::nKVMTLongueurValeurRetourMulti;
    p.pfnTexteMulti = &::pszKVMTGetValeurRetourMulti;
    p.pfnOctets = &::pbyKVMTGetValeurRetour;
    p.pfnOctetsMulti = &::pbyKVMTGetValeurRetourMulti;
    p.pfnEcritPropElem = &::nKLEEcritPropElem;
    p.pfnEcritPropElemInd = &::nKLEEcritPropElemInd;
    p.pfnEcritPropElemInd2 = &::nKLEEcritPropElemInd2;
    p.pfnEcritPropSousElem = &::nKLEEcritPropSousElem;
    p.pfnLitPropElem = &::nKLELitPropElem;
    p.pfnLitPropElemInd = &::nKLELitPropElemInd;
    p.pfnLitPropElemAny = &::nKLELitPropElemAny;
    p.pRegistre = pRegistre(m_pCtx);
    return p;
}

// ---- Loader of a module's embedded library

void* CGestionKVL::m_hDll = nullptr;
CLangageExterne* CGestionKVL::s_pContexteModule = nullptr;
void* (*CGestionKVL::s_pfnHandleVM)() = nullptr;
int CGestionKVL::s_nNumeroKVL = 8022;

namespace {
std::mutex gMutexKVL;
std::atomic<bool> gbKVLChargee{false};
}  // namespace

bool CGestionKVL::s_bKVLChargee() { return gbKVLChargee.load(); }
void CGestionKVL::s_Oublie() { gbKVLChargee = false; }

void CGestionKVL::ChargeKVL(IVMLangageExterne* piVM) {
    if (!s_pContexteModule) return;
    ChargeKVL(piVM, *s_pContexteModule, s_pfnHandleVM ? s_pfnHandleVM() : nullptr, L"KVGRF", s_nNumeroKVL);
}

void CGestionKVL::ChargeKVL(IVMLangageExterne* piVM, CLangageExterne& le, void* hVM, const wchar_t* pszNom, int nNumero) {
    if (!piVM) return;
    std::lock_guard<std::mutex> garde(gMutexKVL);
    if (gbKVLChargee) return;
    if (CLangageExterne::nKVInitDirect(hVM) != 0) return;
    if (le.nKVInit(0, 1, pszNom) != 0) return;
    if (le.nKVOuvreKVLRes(m_hDll, nNumero) != 0) return;
    gbKVLChargee = true;
}
