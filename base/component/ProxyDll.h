// CProxyDll: holder of another module of the system (or of the virtual
// machine) loaded as a shared library. bLoad opens it, checks that it is of
// this generation (CheckVersion 25), runs its counted initialisation and
// binds its component entry points; Unload runs its termination and closes
// it. Failures are described in the caller's error object with the calling
// module's load error and tag (its STPolitiqueModule).
#pragma once
#include <cstdint>

class CXError;

class CProxyDll {
public:
    using PFN_QueryProxy = void* (*)(int);
    using PFN_QueryProxyEx = void* (*)(int, void*);
    using PFN_DeclareProxy = int (*)(uint64_t*, uint16_t*, uint64_t*, uint16_t*);
    using PFN_CommandeComposante = int (*)(int, intptr_t);

    // Longest path handled, in characters, terminator included.
    static constexpr int TAILLE_CHEMIN = 260;

    // The owner clears the holder before the first load (all fields null).
    void Vide() { *this = CProxyDll{}; }

    // Loads pszNom: from pszRepertoire only when one is given and not empty
    // (a "/" added between them when missing); else the library already
    // held, or the executable's directory (never the current directory).
    // On success the path opened goes to pszCheminComplet (at least
    // TAILLE_CHEMIN characters) when given. False on failure, each failed
    // open listed in pclErreur (the first in the error itself, the later
    // ones as sub-errors) when given.
    bool bLoad(const wchar_t* pszNom, CXError* pclErreur, const wchar_t* pszRepertoire, wchar_t* pszCheminComplet);
    // Binds pQueryProxy, pQueryProxyEx, DeclareProxy and CommandeComposante
    // by name on the held library (a missing one stays null).
    void Link();
    // Runs ExternalTermLibrary (else TermLibrary) when exported, closes the
    // library and clears every field; nothing when no library is held.
    void Unload();

    void* hGetLibrairie() const { return m_hLibrairie; }
    PFN_QueryProxy pfnQueryProxy() const { return m_pfnQueryProxy; }
    PFN_QueryProxyEx pfnQueryProxyEx() const { return m_pfnQueryProxyEx; }
    PFN_DeclareProxy pfnDeclareProxy() const { return m_pfnDeclareProxy; }
    PFN_CommandeComposante pfnCommandeComposante() const { return m_pfnCommandeComposante; }

    // Fills the error for a failed open of pszChemin with the system's
    // message: the error itself on the first failure (or when it holds no
    // error), a new sub-error afterwards.
    static void _AddErreurChargement(CXError* pclErreur, const wchar_t* pszChemin, const wchar_t* pszSysteme,
                                     bool* pbPremier);
    static void _InitErreurChargement(CXError* pclErreur, const wchar_t* pszChemin, const wchar_t* pszSysteme);

private:
    bool bOuvre(const wchar_t* pszChemin, CXError* pclErreur, bool* pbPremier);

    void* m_hLibrairie = nullptr;
    PFN_QueryProxy m_pfnQueryProxy = nullptr;
    PFN_QueryProxyEx m_pfnQueryProxyEx = nullptr;
    PFN_DeclareProxy m_pfnDeclareProxy = nullptr;
    PFN_CommandeComposante m_pfnCommandeComposante = nullptr;
};
static_assert(sizeof(CProxyDll) == 40);
