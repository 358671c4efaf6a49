// The external-language interface of the virtual machine: the entry points
// that native code calls to drive it (open compiled libraries, execute and
// evaluate statements, call procedures, read and write variables and
// properties), and the packed records that both sides share. The records
// hold misaligned pointers, so they are plain byte arrays here, read and
// written with memcpy at fixed offsets (KLELit / KLEEcrit), never through a
// pointer into a packed struct. Every entry point's signature is declared
// once below (KLE_POINTS_ENTREE) for the wrappers (base/vmlink) and the
// stand-in virtual machine alike.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// ---- Records ----

// Call context (70 bytes).
struct STKLEContexte {
    uint8_t aby[70];
};
static_assert(sizeof(STKLEContexte) == 70);
constexpr size_t KLECTX_TAILLE = 0;         // u16: 16
constexpr size_t KLECTX_RETOURS = 10;       // pointer: array of return-value entries
constexpr size_t KLECTX_ERREUR = 18;        // pointer: error record
constexpr size_t KLECTX_MODULE_W = 26;      // pointer: module named in calls, wide form
constexpr size_t KLECTX_MODULE_A = 34;      // pointer: module, 8-bit form
constexpr size_t KLECTX_NB_RETOURS = 42;    // u32: return values of the last call (set by the VM)
constexpr size_t KLECTX_CAPACITE = 46;      // u32: capacity of the return-value area in entries
constexpr uint16_t KLECTX_VALEUR_TAILLE = 16;
constexpr uint32_t KLECTX_NB_ENTREES = 20;

// Return-value entry (90 bytes, written by the virtual machine).
struct STKLEValeurRetour {
    uint8_t aby[90];
};
static_assert(sizeof(STKLEValeurRetour) == 90);
constexpr size_t KLEVAL_TYPE = 0;       // u16 type code
constexpr size_t KLEVAL_ENTIER = 2;     // u32: boolean or integer value; length of strings and buffers
constexpr size_t KLEVAL_I64 = 6;        // i64
constexpr size_t KLEVAL_REEL = 14;      // double
constexpr size_t KLEVAL_CHAINE_W = 22;  // pointer: wide string
constexpr size_t KLEVAL_BUFFER = 30;    // pointer: byte buffer
constexpr size_t KLEVAL_NULL = 38;      // u32 null flag
constexpr size_t KLEVAL_CHAINE_A = 42;  // pointer: 8-bit string
// The two string type codes.
constexpr uint16_t KLETYPE_CHAINE_A = 5;
constexpr uint16_t KLETYPE_CHAINE_W = 8;

// Error record (44 bytes, written by the virtual machine).
struct STKLEErreur {
    uint8_t aby[44];
};
static_assert(sizeof(STKLEErreur) == 44);
constexpr size_t KLEERR_CODE = 0;         // u32
constexpr size_t KLEERR_MESSAGE_W = 4;    // pointer: wide message
constexpr size_t KLEERR_MESSAGE_A = 16;   // pointer: 8-bit message

// Initialisation record handed to nKLEInitEx (36 bytes).
struct STKLEInit {
    uint8_t aby[36];
};
static_assert(sizeof(STKLEInit) == 36);
constexpr size_t KLEINIT_TAILLE = 0;      // u32: 16
constexpr size_t KLEINIT_VERSION = 4;     // u32: 76
constexpr size_t KLEINIT_ZERO = 8;        // u32: 0
constexpr size_t KLEINIT_VALEUR = 12;     // u32: the caller's value
constexpr size_t KLEINIT_OPTIONS = 16;    // u32: the option word
constexpr size_t KLEINIT_RESERVE1 = 20;   // u64: 0
constexpr size_t KLEINIT_RESERVE2 = 28;   // u64: 0

// Library-open record handed to nKLEOuvreKVLEx (44 bytes).
struct STKLEOuvreKVL {
    uint8_t aby[44];
};
static_assert(sizeof(STKLEOuvreKVL) == 44);
constexpr size_t KLEKVL_TAILLE = 0;     // u64: 44
constexpr size_t KLEKVL_NOM_W = 8;      // pointer: wide library name
constexpr size_t KLEKVL_NOM_A = 16;     // pointer: 8-bit library name
constexpr size_t KLEKVL_DONNEES = 24;   // pointer: library data in memory
constexpr size_t KLEKVL_TAILLE_DONNEES = 32;  // u32
constexpr size_t KLEKVL_OPTIONS = 36;   // u32 flags
constexpr size_t KLEKVL_NUMERO = 40;    // i32: -1, the library number on return

// Kinds of the arguments pushed with nKLEEmpile / nKLEEmpileEx.
constexpr int KLEARG_BOOLEEN = 1;   // 32-bit
constexpr int KLEARG_ENTIER = 2;    // 32-bit
constexpr int KLEARG_ENTIER64 = 3;
constexpr int KLEARG_REEL = 4;      // double
constexpr int KLEARG_TEXTE_A = 5;   // zero-terminated 8-bit text
constexpr int KLEARG_BUFFER = 6;    // nKLEEmpileEx only, with its length
constexpr int KLEARG_ANY = 7;       // CAny
constexpr int KLEARG_TEXTE_W = 8;   // zero-terminated wide text
constexpr int KLEARG_OBJET = 9;     // IObjetBase
constexpr int KLEARG_APPEL = 10;    // IAppelMethode

// Reads or writes a T at byte offset nOffset of a record.
template <typename T>
inline T KLELit(const void* pRecord, size_t nOffset) {
    T t;
    std::memcpy(&t, static_cast<const uint8_t*>(pRecord) + nOffset, sizeof t);
    return t;
}
template <typename T>
inline void KLEEcrit(void* pRecord, size_t nOffset, T t) {
    std::memcpy(static_cast<uint8_t*>(pRecord) + nOffset, &t, sizeof t);
}
// Entry nIndice of a return-value area (entries are 90 bytes apart).
inline STKLEValeurRetour* KLEEntree(void* pZone, uint32_t nIndice) {
    return reinterpret_cast<STKLEValeurRetour*>(static_cast<uint8_t*>(pZone) + size_t(nIndice) * 90);
}

// ---- Entry points ----
// X(result, name, parameters). The first two are mandatory; the other 83
// are bound when present. nKLEOPMT (per-thread contexts) is looked up apart,
// on first use. Names ending in A take 8-bit texts, the others wide ones.
// Text arguments and results are zero-terminated unless a length is passed.
#define KLE_POINTS_OBLIGATOIRES(X)                                              \
    X(int, nKLEInitEx, (STKLEContexte * pCtx, const STKLEInit* pstInit))        \
    X(void, KLETerm, (STKLEContexte * pCtx))

#define KLE_POINTS_PROPRIETES(X, S, T)                                                                      \
    /* Properties by number (-1 the value). Writers take the value pushed before; readers leave             \
       it in the return values, the Any forms in the CAny at pValeur. */                                    \
    X(int, nKLELitPropElem##S, (STKLEContexte * pCtx, const T* pszElement, int nPropriete))                 \
    X(int, nKLELitPropElemAny##S,                                                                           \
      (STKLEContexte * pCtx, const T* pszElement, int nPropriete, void* pValeur))                           \
    X(int, nKLELitPropElemInd##S, (STKLEContexte * pCtx, const T* pszElement, int nPropriete, int nIndice)) \
    X(int, nKLELitPropElemCle##S,                                                                           \
      (STKLEContexte * pCtx, const T* pszElement, int nPropriete, const T* pszCle))                         \
    X(int, nKLELitPropElemAnyInd##S,                                                                        \
      (STKLEContexte * pCtx, const T* pszElement, int nPropriete, int nIndice, void* pValeur))              \
    X(int, nKLELitPropElemInd2##S,                                                                          \
      (STKLEContexte * pCtx, const T* pszElement, int nPropriete, int nIndice, int nIndice2))               \
    X(int, nKLELitPropElemAnyInd2##S,                                                                       \
      (STKLEContexte * pCtx, const T* pszElement, int nPropriete, int nIndice, int nIndice2, void* pValeur))\
    X(int, nKLEEcritPropElem##S, (STKLEContexte * pCtx, const T* pszElement, int nPropriete))               \
    X(int, nKLEEcritPropElemInd##S,                                                                         \
      (STKLEContexte * pCtx, const T* pszElement, int nPropriete, int nIndice))                             \
    X(int, nKLEEcritPropElemCle##S,                                                                         \
      (STKLEContexte * pCtx, const T* pszElement, int nPropriete, const T* pszCle))                         \
    X(int, nKLEEcritPropElemInd2##S,                                                                        \
      (STKLEContexte * pCtx, const T* pszElement, int nPropriete, int nIndice, int nIndice2))               \
    X(int, nKLELitPropSousElem##S,                                                                          \
      (STKLEContexte * pCtx, const T* pszElement, int nIndiceElement, const T* pszSousElement,              \
       int nPropriete))                                                                                     \
    X(int, nKLEEcritPropSousElem##S,                                                                        \
      (STKLEContexte * pCtx, const T* pszElement, int nIndiceElement, const T* pszSousElement,              \
       int nPropriete))                                                                                     \
    X(int, nKLELitPropSousElemInd##S,                                                                       \
      (STKLEContexte * pCtx, const T* pszElement, int nIndiceElement, const T* pszSousElement,              \
       int nPropriete, int nIndice))                                                                        \
    X(int, nKLEEcritPropSousElemInd##S,                                                                     \
      (STKLEContexte * pCtx, const T* pszElement, int nIndiceElement, const T* pszSousElement,              \
       int nPropriete, int nIndice))

// In binding order.
#define KLE_POINTS_OPTIONNELS(X)                                                                            \
    X(int, nKLEOuvreKVLA, (STKLEContexte * pCtx, const char* pszNom))                                       \
    X(int, nKLEOuvreKVL, (STKLEContexte * pCtx, const wchar_t* pszNom))                                     \
    X(int, nKLEOuvreKVLNumA, (STKLEContexte * pCtx, const char* pszNom, int* pnNumero))                     \
    X(int, nKLEOuvreKVLNum, (STKLEContexte * pCtx, const wchar_t* pszNom, int* pnNumero))                   \
    X(void, KLEFermeKVLNum, (STKLEContexte * pCtx, int nNumero))                                            \
    X(int, nKLEOuvreKVLRes, (STKLEContexte * pCtx, const void* pDonnees, uint32_t nTaille))                 \
    X(void, KLEFermeKVLRes, (STKLEContexte * pCtx, const void* pDonnees))                                   \
    X(int, nKLEOuvreKVLEx, (STKLEContexte * pCtx, STKLEOuvreKVL * pstOuvre))                                \
    X(int, nKLEInitProjet, (STKLEContexte * pCtx, const void* pszProjet))                                   \
    X(int, nKLESetCallbackA, (STKLEContexte * pCtx, const char* pszNom, void* pfnRappel))                   \
    X(int, nKLESetCallback, (STKLEContexte * pCtx, const wchar_t* pszNom, void* pfnRappel))                 \
    X(int, nKLESetCompatibleA, (STKLEContexte * pCtx, const char* pszNom, void* pfnRappel))                 \
    X(int, nKLESetCompatible, (STKLEContexte * pCtx, const wchar_t* pszNom, void* pfnRappel))               \
    X(int, nKLESetParent, (STKLEContexte * pCtx, void* hParent))                                            \
    X(int, nKLEExecuteA, (STKLEContexte * pCtx, const char* pszCode, int nLongueur))                        \
    X(int, nKLEExecute, (STKLEContexte * pCtx, const wchar_t* pszCode, int nLongueur))                      \
    X(int, nKLEEvalueA, (STKLEContexte * pCtx, const char* pszFormule))                                     \
    X(int, nKLEEvalue, (STKLEContexte * pCtx, const wchar_t* pszFormule))                                   \
    X(int, nKLECompileA, (STKLEContexte * pCtx, const char* pszCode))                                       \
    X(int, nKLECompile, (STKLEContexte * pCtx, const wchar_t* pszCode))                                     \
    /* One argument for the next nKLEAppelle: the value at pValeur, of kind nKind (KLEARG_...). */         \
    X(int, nKLEEmpile, (STKLEContexte * pCtx, const void* pValeur, int nKind))                              \
    X(int, nKLEEmpileEx, (STKLEContexte * pCtx, const void* pValeur, uint32_t nLongueur, int nKind))        \
    /* Language function nFonction of component nComposante, syntax nSyntaxe, on the last nNombre          \
       pushed arguments. */                                                                                 \
    X(int, nKLEAppelle, (STKLEContexte * pCtx, int nComposante, int nFonction, int nSyntaxe, int nNombre))  \
    X(int, nKLEAppelleEx,                                                                                   \
      (STKLEContexte * pCtx, int nComposante, int nFonction, int nSyntaxe, int nNombre, int nFlags))        \
    X(int, nKLEExecuteTraitementA, (STKLEContexte * pCtx, const char* pszElement, int nTraitement))         \
    X(int, nKLEExecuteTraitement, (STKLEContexte * pCtx, const wchar_t* pszElement, int nTraitement))       \
    /* A procedure run by path on the last nNombre pushed arguments. */                                   \
    X(int, nKLEExecuteProcedureA, (STKLEContexte * pCtx, const char* pszProcedure, int nNombre, int nOptions)) \
    X(int, nKLEExecuteProcedure,                                                                            \
      (STKLEContexte * pCtx, const wchar_t* pszProcedure, int nNombre, int nOptions))                       \
    /* Parameters as values: an array of nParametres 56-byte CAny records. */                               \
    X(int, nKLEExecuteProcedureAnyA,                                                                        \
      (STKLEContexte * pCtx, const char* pszProcedure, int nParametres, const void* pValeurs))              \
    X(int, nKLEExecuteProcedureAny,                                                                         \
      (STKLEContexte * pCtx, const wchar_t* pszProcedure, int nParametres, const void* pValeurs))           \
    X(int, nKLELitVariableKL, (STKLEContexte * pCtx, const wchar_t* pszVariable))                           \
    X(int, nKLEEcritVariableKL, (STKLEContexte * pCtx, const wchar_t* pszVariable, const wchar_t* pszValeur)) \
    KLE_POINTS_PROPRIETES(X, , wchar_t)                                                                     \
    KLE_POINTS_PROPRIETES(X, A, char)                                                                       \
    X(int, nKLEChampExisteA, (STKLEContexte * pCtx, const char* pszElement))                                \
    X(int, nKLEChampExiste, (STKLEContexte * pCtx, const wchar_t* pszElement))                              \
    /* Resumes the machine after an error; answers the machine's result of the resume. */                  \
    X(int, KLEReprise, (STKLEContexte * pCtx, int nReprise))                                                \
    X(int, nKLEGetNQContext, (STKLEContexte * pCtx, void** ppiNQContext))                                   \
    X(int, nKLEGetVMData, (STKLEContexte * pCtx, void** ppiVMData))                                         \
    X(int, nKLEGetLibShop, (STKLEContexte * pCtx, void** ppiLibShop))                                       \
    X(int, nKLEGetIEXE, (STKLEContexte * pCtx, void** ppiEXE))                                              \
    X(int, nKLESetNQContext, (STKLEContexte * pCtx, void* piNQContext))                                     \
    X(int, nKLESetCallbackModuleA, (STKLEContexte * pCtx, const char* pszModule, void* pfnRappel))          \
    X(int, nKLESetCallbackModule, (STKLEContexte * pCtx, const wchar_t* pszModule, void* pfnRappel))        \
    X(void*, pKLEGetContexteElement, (STKLEContexte * pCtx))                                                \
    X(void*, pKLEChercheContexteElementA, (STKLEContexte * pCtx, const char* pszElement))                   \
    X(void*, pKLEChercheContexteElement, (STKLEContexte * pCtx, const wchar_t* pszElement))                 \
    X(void*, pKLEModifieContexteElement, (STKLEContexte * pCtx, void* pElement))                            \
    X(void*, pKLERestaureContexteElement, (STKLEContexte * pCtx, void* pElement))                           \
    X(int, nKLESetPECallbackA, (STKLEContexte * pCtx, const char* pszNom, void* pfnRappel))                 \
    X(int, nKLESetPECallback, (STKLEContexte * pCtx, const wchar_t* pszNom, void* pfnRappel))               \
    /* Operations: 1-4 translated messages, 5 convert return value 0, 6 convert the error, 7 convert        \
       return value nArgument1 (the target type in the last argument). */                                   \
    X(int, nKLEOperation, (STKLEContexte * pCtx, int nOperation, intptr_t nArgument1, intptr_t nArgument2)) \
    X(int, nKLEGetVM, (STKLEContexte * pCtx, void** ppiVM))                                                 \
    X(void*, pKLESetCallbackElementA, (STKLEContexte * pCtx, const char* pszElement, void* pfnRappel))      \
    X(void*, pKLESetCallbackElement, (STKLEContexte * pCtx, const wchar_t* pszElement, void* pfnRappel))

#define KLE_POINTS_ENTREE(X) KLE_POINTS_OBLIGATOIRES(X) KLE_POINTS_OPTIONNELS(X)

#define KLE_DECLARE_PFN(r, nom, params) using PFN_##nom = r(*) params;
KLE_POINTS_ENTREE(KLE_DECLARE_PFN)
#undef KLE_DECLARE_PFN

// Per-thread contexts: nOperation 1 announces pCtx for the calling thread
// (non-zero: refused), 0x80000000 retires it.
using PFN_nKLEOPMT = int (*)(STKLEContexte* pCtx, uint32_t nOperation);
constexpr uint32_t KLEOPMT_DEBUT = 1;
constexpr uint32_t KLEOPMT_FIN = 0x80000000u;

// Exports of the virtual machine's library around loading: bInitLibrary
// (called with the library's own handle, must answer true) and TermLibrary
// (optional, before unloading).
using PFN_bInitLibrary = bool (*)(void* hLibrary);
using PFN_TermLibrary = void (*)();
