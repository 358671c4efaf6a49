// Services of the host virtual machine as the modules see them: the codes of
// the lifecycle channel `Execution` (both directions), the records handed
// across it, and the interfaces the virtual machine hands out. The host
// stand-in implements them; modules only call them. Slot orders that the
// product fixes are kept; the others are chosen here once for all modules.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/abi/IVM.h"

class CXError;
class IInfoLocale;
class IStrMemAlloc;
class IDumpMemoire;
class IObjetComposante;
class IObjetCible;
class IObjetSource;
class IKLObjetComposante;
class ILiaisonCible;
class ILiaisonSource;
class IObjetAny;

// ---- Codes the virtual machine sends to a module's `Execution` export ----
enum EExecutionCode : int {
    EXEC_INITIALISE = 3985,
    EXEC_TERMINE = 4875,
    EXEC_CHANGE_LOCALE = 4878,
    EXEC_CHANGE_LANGUE = 4879,
    EXEC_INIT_TYPE_MOSA = 4963,
    EXEC_DUMP_MEMOIRE = 5238,
    EXEC_DESACTIVE = 5684,
    EXEC_REACTIVE = 5864,
};

// ---- Codes a module sends to the virtual machine's `Execution` export ----
enum EVMExecutionCode : int {
    VMEXEC_REQUEST = 3053,        // argument: one of EVMRequest
    VMEXEC_PILE_C = 3184,         // argument: STRemplitPileC*
    VMEXEC_DEBUT_THREAD = 3645,   // argument: 0
    VMEXEC_FIN_THREAD = 3795,     // argument: 0
};

enum EVMRequest : int {
    VMREQ_CODE_PRODUIT_EXECUTION = 1,
    VMREQ_LANGUE_FRAMEWORK = 2,
    VMREQ_NOM_PRODUIT = 3,        // const wchar_t*
    VMREQ_OPTIONS = 4,
    VMREQ_CODE_PRODUIT_REEL = 5,
    VMREQ_UTILISE_NET = 6,
    VMREQ_LIBSHOP = 7,
    VMREQ_VERSION_ACTIVE = 8,
    VMREQ_GLOBAL_FACTORY = 9,
    VMREQ_COLLECTEUR_TOPO = 10,
    VMREQ_MODE_SMARTPHONE = 11,
    VMREQ_INFO_LOCALE = 12,
    VMREQ_STRMEMALLOC = 13,
    VMREQ_MULTITHREAD = 14,       // int* (the flag's width is 32 bits)
    VMREQ_INFO_COMPOSANTE = 15,
    VMREQ_THREAD_PRINCIPAL = 17,
    VMREQ_PLANGUE_FRAMEWORK = 18, // int*, null keeps the module's own
    // IInfoLangue* (base/abi/IInfoLangue.h): the current language's
    // information with one reference taken for the caller, who gives it back
    // with nRelease; 0 when the virtual machine has none.
    VMREQ_INFO_LANGUE = 19,
};

// The virtual machine's own `Execution` export. Answers may be pointers.
using PFN_VMExecution = intptr_t (*)(int nCode, intptr_t nArg);

// Record handed with EXEC_INITIALISE. The handle and the use counts are
// always read; the shop only when nTaille is 16 or more.
struct STInfoExecution {
    uint64_t nTaille;       // size of the record in bytes
    void* hVM;              // the virtual machine's shared-library handle
    uint32_t nUtilisation1; // both go to vSetUtilisation
    uint32_t nUtilisation2;
    class ILibShop* piLibShop;
};
static_assert(offsetof(STInfoExecution, hVM) == 8);
static_assert(offsetof(STInfoExecution, nUtilisation1) == 16);
static_assert(offsetof(STInfoExecution, nUtilisation2) == 20);
static_assert(offsetof(STInfoExecution, piLibShop) == 24);
static_assert(sizeof(STInfoExecution) == 32);

// Record of VMEXEC_PILE_C: the virtual machine writes a description of the
// native call stack into the buffer.
struct STRemplitPileC {
    int32_t nTaille;
    wchar_t* pszBuffer;
    int32_t nCapacite;
    int32_t nOptions;
};
static_assert(offsetof(STRemplitPileC, pszBuffer) == 8);
static_assert(offsetof(STRemplitPileC, nCapacite) == 16);
static_assert(offsetof(STRemplitPileC, nOptions) == 20);

// The virtual machine's call record for one language call. Built by the
// virtual machine; a module reads these fields and may write the target
// module and function (rebound calls).
//
// Chosen here once for the procedure-call form of a function (syntax flag
// 0x80, whose own arguments follow its declared parameter): nValeur is the
// number of arguments of the call, and the call handle is the context word
// with which the function reads them (IVM slot 211).
struct STKLAppel {
    IVM* piVM;
    uint32_t nModuleCible;   // target module number
    uint32_t nIndice;        // element index in its table
    uint32_t nValeur;        // value written to a variable
    uint32_t nSlotResultat;  // result slot / call handle
    void* pExtra;
};
static_assert(offsetof(STKLAppel, nModuleCible) == 8);
static_assert(offsetof(STKLAppel, nIndice) == 12);
static_assert(offsetof(STKLAppel, nValeur) == 16);
static_assert(offsetof(STKLAppel, nSlotResultat) == 20);
static_assert(offsetof(STKLAppel, pExtra) == 24);

// Root of the versioned interfaces: three version queries then three empty
// reserved operations.
class IStdVersion {
public:
    virtual int nGetVersion() = 0;
    virtual int nGetCompatSince() = 0;
    virtual int nGetDllNum_OBSOLETE() = 0;
    virtual void StdVersion_EmptySlot_1() {}
    virtual void StdVersion_EmptySlot_2() {}
    virtual void StdVersion_EmptySlot_3() {}

protected:
    ~IStdVersion() = default;
};

// The library shop: services of other modules and of the host by proxy
// number, component number and name.
class ILibShop : public IStdVersion {
public:
    // Slot 6: plain query; null with the error filled when missing.
    virtual void* pQueryProxy(int nProxy, int nComposante, const wchar_t* pszNom, CXError* pclErreur) = 0;
    // Slot 7 (chosen once): keyed query: a service asked with the key of the
    // virtual machine's services (IVM::nGetInfo(IVM::INFO_SERVICES, 2)),
    // then a component, a version, a compatible-since version and a name;
    // null with the error filled when missing. The default has no service.
    virtual void* pQueryParCle(intptr_t nCle, int nComposante, int nVersion, int nCompatSince,
                               const wchar_t* pszNom, CXError* pclErreur) {
        return nullptr;
    }
    virtual void LibShopReserved8() {}
    // Slot 9: versioned query from a calling module.
    virtual void* pQueryInterface(int nProxy, int nComposante, int nVersion, int nCompatSince,
                                  const wchar_t* pszNom, int nModuleAppelant, CXError* pclErreur) = 0;
    // Slot 10: the shared-library handle of a component, null when it is not
    // loaded.
    virtual void* hGetLibrairie(int nComposante) = 0;
    // Slot 11 (chosen once): a text about a component (its description, for
    // error reports) into a buffer of nCapacite characters, always
    // terminated; the characters written (0 when it has none, the default).
    virtual int nGetTexteModule(int nComposante, wchar_t* pszTexte, int nCapacite) {
        if (pszTexte && nCapacite > 0) pszTexte[0] = 0;
        return 0;
    }

protected:
    ~ILibShop() = default;
};

// The virtual machine's global factory: dynamic types by their type-reference
// text, companions and bindings. Its first operation answers its version.
class IGlobalFactory {
public:
    virtual int nGetVersion() = 0;
    virtual void* piGetTypeParReference(const wchar_t* pszTypeRef, CXError* pclErreur) = 0;
    // Fills the error object with an error of the virtual machine: kind 100
    // is out of memory; a and b are the kind's two values. The virtual
    // machine writes through the object's shared layout and its own text
    // operations (it has none of the module's code).
    virtual void RemplitErreur(CXError* pclErreur, int nGenre, int a, int b) = 0;
    // The companion of a module object (null when the virtual machine gives
    // none); the virtual machine keeps it for the object's life.
    virtual IKLObjetComposante* piCreeKLObjetComposante(IObjetComposante* piObjet) = 0;
    // A new binding for a target / a source object, with one reference owned
    // by the caller; null when none can be made.
    virtual ILiaisonCible* piCreeLiaisonCible(IObjetCible* piCible) = 0;
    virtual ILiaisonSource* piCreeLiaisonSource(IObjetSource* piSource) = 0;
    // The binding text once an element is renamed (from version 3 on), in the
    // form of ILiaisonCible::nRenommeLiaisonSource: the full length, or -1.
    virtual int nRenommeLiaisonSource(wchar_t* pszResultat, int nCapacite, const wchar_t* pszA, const wchar_t* pszB,
                                      const wchar_t* pszC) = 0;
    // A new empty value object of the virtual machine (IObjetAny, values of
    // type 143), with one reference for the caller; null when it makes none.
    // Added after the first operations: the default makes none.
    virtual IObjetAny* piCreeObjetAny(CXError* pclErreur) { return nullptr; }

protected:
    ~IGlobalFactory() = default;
};

// Names of a module's elements, known only to the virtual machine (the names
// block is packed). Each takes the address of the table entry and -1; the
// class forms first take 1 and the class index.
class IInformationComposante {
public:
    virtual const wchar_t* pszGetNomFonction(const void* pEntree, int n) = 0;
    virtual const wchar_t* pszGetNomConstante(const void* pEntree, int n) = 0;
    virtual const wchar_t* pszGetNomPropriete(const void* pEntree, int n) = 0;
    virtual const wchar_t* pszGetNomProprieteClasse(int nUn, int nClasse, const void* pEntree, int n) = 0;
    virtual const wchar_t* pszGetNomEnumerateurClasse(int nUn, int nClasse, const void* pEntree, int n) = 0;

protected:
    ~IInformationComposante() = default;
};
