// CNQLoad: the driver's loader of the virtual machine. The driver is loaded
// by an ODBC driver manager, so it loads kv250vm64.so itself from its own
// directory, binds the launcher entry points, asks for the library shop,
// starts the machine through its main object ("MainVM") and registers as
// module 401; from then on the database engine's services come from the
// library shop ("NQManager", "NQContextExtended", "SqlAnalyse").
//
// One loader per process (gpclNQLoad). A failed load leaves it empty and
// each later request tries again from the start. Until the machine is
// loaded the loader keeps its state and its last load error in fixed
// buffers of its own: nothing here needs the machine's allocator.
#pragma once
#include <cstdint>

#include "base/component/ProxyDll.h"

class CXError;
class ILibShop;
class IMainVM;
class IVMData;
class IVM;
class INQManager;
class INQContextExtended;
class ITelemetrieVM;

class CNQLoad {
public:
    // Longest directory kept, in characters (the field has one more).
    static constexpr int nTAILLE_REPERTOIRE = 260;
    static constexpr int nTAILLE_ERREUR = 1024;

    CNQLoad(void* hModule, uint32_t nModule, uint32_t nVersion, uint32_t nNiveauMinimum);
    ~CNQLoad();
    CNQLoad(const CNQLoad&) = delete;
    CNQLoad& operator=(const CNQLoad&) = delete;

    static void s_InitNQLoad(void* hModule, uint32_t nModule, uint32_t nVersion, uint32_t nNiveauMinimum);
    static void s_TermNQLoad();

    // Copies at most 260 characters; the field is always terminated.
    void SetDLLPath(const wchar_t* pszRepertoire);
    const wchar_t* pszGetDLLPath() const { return m_szRepertoire; }

    // Loads the virtual machine (true at once when it is loaded).
    bool bLoadCommun(CXError* pclErreur);
    bool __bLoadNQSQL(CXError* pclErreur);
    bool __bNQCompatible(CXError* pclErreur);
    bool bNQLoaded() const { return m_bNQSQLCharge != 0; }

    INQManager* piGetNQManager(CXError* pclErreur);
    void* piGetSQLAnalyse(CXError* pclErreur);
    // A new engine context for each call, owned by the caller; null (with
    // the error filled) when the machine or the engine cannot be had.
    INQContextExtended* piGetNQContext(CXError* pclErreur);
    IVM* piGetIVM(CXError* pclErreur);
    ITelemetrieVM* piGetTelemetry();
    ILibShop* piGetLibShop() const { return m_piLibShop; }

    // Releases the engine's objects and forgets the library shop; the next
    // request loads again.
    void CloseInterface();
    // CloseInterface, the end of the driver's execution object, the
    // machine's end and the unloading of its library.
    void Term();

    // The last load failure ("" when none): the library's path and the
    // system's message, kept in a fixed buffer.
    const wchar_t* pszGetErreurChargement() const { return m_szErreurChargement; }
    // Fills the error with the last load failure (4010001 naming the
    // library and its path); nothing when there was none.
    void RemplitErreurChargement(CXError* pclErreur) const;

private:
    void NoteErreurChargement(const wchar_t* pszChemin, const wchar_t* pszSysteme);
    void Decharge();

    CProxyDll m_clProxyVM;
    ILibShop* m_piLibShop = nullptr;
    IMainVM* m_piMainVM = nullptr;
    IVMData* m_piVMData = nullptr;
    ITelemetrieVM* m_piTelemetrie = nullptr;
    wchar_t m_szRepertoire[nTAILLE_REPERTOIRE + 1] = {};
    void* m_hModule = nullptr;
    uint32_t m_nModule = 0;
    uint32_t m_nVersion = 0;
    uint32_t m_nNiveauMinimum = 0;
    int32_t m_bNQSQLCharge = 0;
    INQManager* m_piNQManager = nullptr;
    void* m_piSQLAnalyse = nullptr;
    wchar_t m_szCheminErreur[nTAILLE_REPERTOIRE + 32] = {};
    wchar_t m_szErreurChargement[nTAILLE_ERREUR] = {};
};

extern CNQLoad* gpclNQLoad;
