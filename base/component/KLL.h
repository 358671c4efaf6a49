// The library object: base of every module object, the object the virtual
// machine obtains with pQueryProxy(60) and through which it calls the
// module's language functions. It keeps the call record of the call in
// progress and the module's error object, into which language errors are
// raised; the virtual machine reads that object when the call returns.
#pragma once
#include <cstdint>

#include "base/abi/IKLLibrary.h"

template <typename T>
class CXYString;
class CXErrorModule;
struct _stMyModuleInfo;
struct STKLFonction;
struct STKLConstante;
struct STKLPropriete;
struct STKLOClasse;

class CKLLibrary : public IKLLibrary {
public:
    CKLLibrary();
    // Destructors come after the interface's slots (the interface has none).
    virtual ~CKLLibrary();

    CKLLibrary(const CKLLibrary&) = delete;
    CKLLibrary& operator=(const CKLLibrary&) = delete;

    // ---- The interface's operations ----
    int Release() override;
    void* pQueryProxy(int nProxy) override;
    CXError* pclGetError() override;
    int bFinInitKLL() override { return bFinInit(); }
    void TermKLL() override { TermCompo(); }
    // Action 1 replaces the owner thread with the argument (answer 1); others answer 0.
    unsigned long dwActionGenerique(unsigned nAction, unsigned long nArgument) override;
    // Installs the record and returns the previous one (null when none).
    STKLAppel* ChangeContexteAppel(STKLAppel* pstAppel) override;
    void* pRecupereAdresseVariable(STKLAppel* pstAppel) override;
    // True when no error was raised while the module took the written value.
    int bSignaleEcritureVariable(STKLAppel* pstAppel) override;
    void DumpMemoireInstance(IDumpMemoire* piDump) override { vDumpMemoireInstance(piDump); }
    void vAvantTerminaisonThread(IVM*) override {}

    // ---- The module object's own work ----
    virtual int bFinInit() { return 1; }
    virtual void TermCompo() {}
    virtual void* pGetVariableAdresse(int nIndex) { return nullptr; }
    virtual void EcritVariable(int nIndex, int nValeur) {}
    virtual void vDumpMemoireInstance(IDumpMemoire*) {}

    // ---- Errors ----
    // Sets the error object to user error nCode of the module described by
    // pstInfo, formatted with the arguments. Nothing reaches the virtual
    // machine now: it reads the error object when the call returns.
    void RaiseError(const _stMyModuleInfo* pstInfo, unsigned nCode, ...);
    // A light copy of the error, or a reset for null.
    void RaiseError(CXError* pclErreur);
    void RaiseErrorCopy(const CXError* pclErreur);
    void RAZError();

    // ---- The call in progress ----
    STKLAppel* pstGetAppel() const { return m_pstAppel; }
    uint64_t nGetThreadProprietaire() const { return m_nThreadProprietaire; }
    uint64_t nGetThreadAppelant() const { return m_nThreadAppelant; }
    // Label, name and line of the application code being run, asked of the
    // call's virtual machine (or the given one without a call); null / 0 without either.
    const wchar_t* pszGetLibelleTraitementCourant(IVM* piVM);
    const wchar_t* pszGetNomTraitementCourant(IVM* piVM);
    int nGetLigneTraitementCourant(IVM* piVM);

    // The resource information the GUI module's application object hands
    // the library for its resource requests; null until then.
    void SetParamOuvreInfoRessource(void* pInfo) { m_pInfoRessource = pInfo; }
    void* pGetParamOuvreInfoRessource() const { return m_pInfoRessource; }

    // ---- Names known only to the virtual machine ----
    // Each makes out the name, or the empty string when the index is out of
    // range or the virtual machine has no name.
    static void _s_GetNomFonction(CXYString<wchar_t>& out, int nIndex, const STKLFonction* pstTable, int nCount);
    static void _s_GetNomConstante(CXYString<wchar_t>& out, int nIndex, const STKLConstante* pstTable, int nCount);
    static void _s_GetNomPropriete(CXYString<wchar_t>& out, int nIndex, const STKLPropriete* pstTable, int nCount);
    static void _s_GetNomProprieteObjet(CXYString<wchar_t>& out, int nClasse, int nPropriete,
                                        const STKLOClasse* const* ppstClasses, int nNbClasse);
    static void _s_GetNomAccesseurObjet(CXYString<wchar_t>& out, int nClasse, int nEnumerateur,
                                        const STKLOClasse* const* ppstClasses, int nNbClasse);

    // The module's own handle, bound by the first initialisation.
    static int bInit(void* hInstance);
    static void Term();
    static void* m_ghInstance;

private:
    intptr_t _nInfoTraitement(int nItem, IVM* piVM);

    STKLAppel* m_pstAppel = nullptr;
    CXErrorModule* m_pclErreur;
    uint64_t m_nThreadProprietaire;
    uint64_t m_nThreadAppelant = 0;
    void* m_pInfoRessource = nullptr;
};
