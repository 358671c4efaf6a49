// CLangageExterne: native code of a module drives the virtual machine as an
// application's own code would, through one call context: open a compiled
// library held in the module's resources, run code and procedures, call
// language functions of other modules by number. The numbered functions,
// the property readers and writers and the control-state helpers are the
// free functions of LangageExterneFonctions.h, reached through Porte().
//
// A context is bound in one of five ways (eEtat): unbound, own context
// (nKVInit), borrowed from another object (never freed by the borrower),
// thread context (nKVInitThread), or a context handed to a given IVMLangageExterne.
#pragma once
#include <cstdint>
#include <string>

#include "base/abi/KLExterne.h"
#include "base/vmlink/KVLiaisonVM.h"
#include "base/vmlink/LangageExterneFonctions.h"

struct _stMyModuleInfo;
class CAny;

// What the wrapper asks of a virtual machine a context is handed to (state
// 4): hold and release it, take the context, start it, end it. A module
// implements it over its IVM.
class IVMLangageExterne {
public:
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    virtual void DonneContexte(STKLEContexte* pCtx) = 0;
    virtual int nDemarreContexte() = 0;
    virtual void TermineContexte(STKLEContexte* pCtx) = 0;

protected:
    ~IVMLangageExterne() = default;
};

// Request of nKLEOuvreKVLExMyModule (44 bytes, its own layout).
constexpr size_t KLERES_TAILLE = 0;    // u64: 44
constexpr size_t KLERES_ZERO1 = 8;     // u64: 0
constexpr size_t KLERES_ZERO2 = 16;    // u64: 0
constexpr size_t KLERES_MODULE = 24;   // u64: module handle
constexpr size_t KLERES_NUMERO = 32;   // u32: resource number
constexpr size_t KLERES_OPTIONS = 36;  // u32
constexpr size_t KLERES_FIN = 40;      // i32: -1
constexpr size_t KLERES_TAILLE_REQUETE = 44;

// The three optional entry points of the virtual machine library that open
// and close a library held in a module's resources.
using PFN_nKLEOuvreKVLResMyModule = int (*)(STKLEContexte*, const void* pInfoModule, int nNumero);
using PFN_nKLEOuvreKVLExMyModule = int (*)(STKLEContexte*, const void* pInfoModule, const void* pRequete);
using PFN_KLEFermeKVLResMyModule = void (*)(STKLEContexte*, const void* pInfoModule, int nNumero);

// Layout of the context record s_pCreeContexte builds.
constexpr size_t KLECTX_NOM = 26;      // pointer: the context's name (wide)
constexpr size_t KLECTX_RESERVE = 34;  // u64: 0
constexpr size_t KLECTX_TAILLE_RETOURS = 1800;
constexpr size_t KLECTX_TAILLE_ERREUR = 44;

class CLangageExterne {
public:
    enum eEtat : int32_t { eLIBRE = 0, ePROPRE = 1, eEMPRUNTE = 2, eTHREAD = 3, eIVM = 4 };

    explicit CLangageExterne(const _stMyModuleInfo* pInfo);
    CLangageExterne(const _stMyModuleInfo* pInfo, const CLangageExterne& autre);
    CLangageExterne(const _stMyModuleInfo* pInfo, IVMLangageExterne* piVM);
    CLangageExterne(const CLangageExterne& autre);
    CLangageExterne& operator=(const CLangageExterne&) = delete;
    ~CLangageExterne();

    // Binding and lifecycle.
    static int nKVInitDirect(void* hBibliotheque);
    int nKVInit(uint32_t nMode, uint32_t nOptions, const wchar_t* pszNom);
    int nKVInit(const CLangageExterne& autre);
    int KVInitContexte(IVMLangageExterne* piVM);
    int nKVInitThread();
    int nKVTermThread();
    void KVTerm();

    STKLEContexte* pGetContexte() const { return m_pCtx; }
    int32_t nGetEtat() const { return m_nEtat; }
    const _stMyModuleInfo* pGetInfoModule() const { return m_pInfo; }

    static STKLEContexte* s_pCreeContexte();
    static void s_DetruitContexte(STKLEContexte* pCtx);
    // The optional entry points found by the last nKVInitDirect (null when absent).
    static PFN_nKLEOuvreKVLResMyModule s_pfnOuvreKVLRes();
    static PFN_nKLEOuvreKVLExMyModule s_pfnOuvreKVLEx();
    static PFN_KLEFermeKVLResMyModule s_pfnFermeKVLRes();

    // Libraries held in a module's resources.
    int nKVOuvreKVLRes(void* hModule, int nNumero);
    int nKVOuvreKVLResEx(void* hModule, int nNumero, uint32_t nOptions);
    void KVFermeKVLRes(void* hModule, int nNumero);

    // Code. The format is a string literal; outside texts reach the
    // statement only as its arguments. 12 when the text is empty, cannot be
    // formatted or would not fit in the 10,240-character buffer.
    int nKVExecute(CFormatKLW format, ...);
    int ExecuteKL(const wchar_t* pszCode, int n);

    // Procedures: AvantAppelProcedure, then the arguments, then AppelProcedure(n).
    int AvantAppelProcedure(const wchar_t* pszNom);
    int EmpileChaine(const wchar_t* psz);
    int EmpileBooleen(bool b);
    int EmpileBuffer(const void* pData, uint32_t nLongueur);
    int EmpileVariant(const CAny* pValeur);
    int EmpileObjetBase(void* piObjetBase);
    int EmpileProcedure(void* piAppelMethode);
    int AppelProcedure(int nArguments);
    int nAppelProcedure(int nArguments);
    int AppelProcedureEx(int nArguments, int nFlags);
    int AppelProcedure(const wchar_t* pszNom);
    // A procedure by path on the last nNombre arguments pushed before.
    int ExecuteProcedure(const wchar_t* pszNom, int nNombre, int nOptions);
    int nExecuteProcedure(const wchar_t* pszNom, int nNombre, int nOptions);
    // A procedure with nParametres values.
    int ExecuteProcedure(const wchar_t* pszNom, int nParametres, const CAny* pValeurs);
    int nExecuteProcedure(const wchar_t* pszNom, int nParametres, const CAny* pValeurs);

    // The context and entry points the language functions, the property
    // readers and writers and the return-value readers work through.
    kvle::CPorteKLE Porte() const;

private:
    void LibereIVM();

    STKLEContexte* m_pCtx = nullptr;
    int32_t m_nEtat = eLIBRE;
    IVMLangageExterne* m_piVM = nullptr;
    const _stMyModuleInfo* m_pInfo = nullptr;
    std::wstring m_sNom;  // the name the own context points to
};

// A CLangageExterne bound to a context of the calling thread.
class CLangageExterneThreadCourant {
public:
    CLangageExterneThreadCourant(const _stMyModuleInfo* pInfo, IVMLangageExterne* piVM) : m_le(pInfo, piVM) {}
    CLangageExterne& le() { return m_le; }

private:
    CLangageExterne m_le;
};

// Opens a module's embedded compiled library into the module's global
// context (the charts module: gclCtxLe6, resource 8022).
class CGestionKVL {
public:
    virtual ~CGestionKVL() = default;
    // Module handle passed to the open call: never assigned, so null.
    static void* m_hDll;
    // The module's global context and its library (set by the module).
    static CLangageExterne* s_pContexteModule;
    static int s_nNumeroKVL;
    // Gives the handle of the loaded virtual machine library
    // (CBaseExecutionDLL::s_hGetHinstanceVM in a module).
    static void* (*s_pfnHandleVM)();

    static bool s_bKVLChargee();
    // Nothing when piVM is null or the library is open; else binds the
    // virtual machine library (s_pfnHandleVM), starts
    // the module's context as "KVGRF" and opens the library, stopping at the
    // first step that fails.
    static void ChargeKVL(IVMLangageExterne* piVM);
    // The same on a given context, virtual machine library and number.
    static void ChargeKVL(IVMLangageExterne* piVM, CLangageExterne& le, void* hVM, const wchar_t* pszNom, int nNumero);
    // For tests: forget that the library is open.
    static void s_Oublie();
};
