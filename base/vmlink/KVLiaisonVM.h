// Link to the virtual machine: native code that drives it. Loads the
// virtual machine's library (or takes a loaded one), binds its
// external-language entry points by name (base/abi/KLExterne.h), keeps the
// call contexts, and offers the flat wrappers: open compiled libraries,
// execute, evaluate, call procedures, read and write variables and
// properties, read the return values and the last error the virtual machine
// left in a context.
//
// Wrapper conventions: the nKV/pKV/KV forms pass the current context; the
// nKLE/pKLE/KLE forms take the context first. When no library is bound,
// integer wrappers answer 9 (KV_NON_LIE), pointer wrappers null and the
// others do nothing; a missing entry point answers 9 too, except the
// translated messages, nKLEOperation and nKVGetVM, which answer 1.
#pragma once
#include <cstdint>

#include "base/abi/KLExterne.h"

constexpr int KV_NON_LIE = 9;           // not bound, or entry point missing
constexpr int KV_POINT_OBLIGATOIRE = 1;  // binding: nKLEInitEx or KLETerm missing
constexpr int KV_CHARGEMENT = 2;         // the library cannot be loaded or refused to initialise
constexpr int KV_TEXTE_INVALIDE = 12;    // nKVExecuteA/W: empty, unformattable or too long
constexpr int KV_TAILLE_EXECUTE = 10240;  // characters of the nKVExecuteA/W buffer, terminator included

// ---- Loading and binding (0 success, 1 mandatory entry point missing, 2
// load failure or refusal, else the virtual machine's initialisation result).

// Path of the library that nKVInit loads; null or empty goes back to the
// default, "kv250vm64.so" in the directory of the executable or shared
// module that holds this code (never the current directory).
void KVSetCheminVM(const char* pszChemin);
int nKVInit(uint32_t nValeur);
int nKVInitFromNameA(const char* pszChemin, uint32_t nValeur);
int nKVInitFromNameW(const wchar_t* pszChemin, uint32_t nValeur);
int nKVInitFromInstance(void* hVM, uint32_t nValeur);
int nKVInitFromInstanceEx(void* hVM, uint32_t nValeur, uint32_t nOptions);
int nKVInitFromInstanceNameA(void* hVM, const char* pszNom, uint32_t nValeur);
int nKVInitFromInstanceNameW(void* hVM, const wchar_t* pszNom, uint32_t nValeur);
int nKVInitFromInstanceNameExA(void* hVM, const char* pszNom, uint32_t nValeur, uint32_t nOptions);
int nKVInitFromInstanceNameExW(void* hVM, const wchar_t* pszNom, uint32_t nValeur, uint32_t nOptions);
int nKVInitDirect(void* hVM);  // binds only
int nKVInitFromInstanceCtx(STKLEContexte* pCtx, uint32_t nValeur, uint32_t nOptions);
int __nKVInitLiaisonVM(void* hVM);
void KVTerm();
void KVActiveOption(uint32_t nBits);
void KVSetModuleA(const char* pszModule);
void KVSetModuleW(const wchar_t* pszModule);
// The library handle once bound, else null.
void* hKVGetVM();

// UTF-8 with the classic 1- to 6-byte forms up to 0x7FFFFFFF (a character
// outside that range gives '?'); pszSortie holds 6 bytes per character plus
// one. Returns the bytes written, terminator excluded.
int WideCharToUTF8(const wchar_t* pszSource, char* pszSortie);

// ---- Contexts

STKLEContexte* pKVGetContexte();
STKLEContexte* pKVSetContexte(STKLEContexte* pCtx);  // null: the local context
STKLEContexte* pKVInitContexte();
STKLEContexte* pKVMTInitThread();
void KVMTTermThread(STKLEContexte* pCtx);
void KVTermCtx(STKLEContexte* pCtx);

// ---- Return values and errors: of the current context, or (KVMT forms) of
// a given one, the current one for null.

#define KV_LECTEURS(X)                                            \
    X(int, nKVGetNombreValeurRetour, ())                          \
    X(uint16_t, wKVGetTypeValeurRetour, ())                       \
    X(uint16_t, wKVGetTypeValeurRetourMulti, (int nIndice))       \
    X(bool, bKVValeurRetourChaine, ())                            \
    X(bool, bKVValeurRetourMultiChaine, (int nIndice))            \
    X(bool, bKVValeurRetourNULL, ())                              \
    X(bool, bKVValeurRetourMultiNULL, (int nIndice))              \
    X(bool, bKVGetValeurRetour, ())                               \
    X(bool, bKVGetValeurRetourMulti, (int nIndice))               \
    X(int, nKVGetValeurRetour, ())                                \
    X(int, nKVGetValeurRetourMulti, (int nIndice))                \
    X(uint32_t, nKVLongueurValeurRetour, ())                      \
    X(uint32_t, nKVLongueurValeurRetourMulti, (int nIndice))      \
    X(int64_t, i64KVGetValeurRetour, ())                          \
    X(int64_t, i64KVGetValeurRetourMulti, (int nIndice))          \
    X(double, dKVGetValeurRetour, ())                             \
    X(double, dKVGetValeurRetourMulti, (int nIndice))             \
    X(const char*, pszKVGetValeurRetourA, ())                     \
    X(const char*, pszKVGetValeurRetourMultiA, (int nIndice))     \
    X(const wchar_t*, pszKVGetValeurRetourW, ())                  \
    X(const wchar_t*, pszKVGetValeurRetourMultiW, (int nIndice))  \
    X(const uint8_t*, pbyKVGetValeurRetour, ())                   \
    X(const uint8_t*, pbyKVGetValeurRetourMulti, (int nIndice))   \
    X(const wchar_t*, pszKVGetValeurRetour, ())                   \
    X(const wchar_t*, pszKVGetValeurRetourMulti, (int nIndice))   \
    X(int, nKVGetLastError, ())                                   \
    X(const char*, pszKVGetLastErrorA, ())                        \
    X(const wchar_t*, pszKVGetLastErrorW, ())                     \
    X(const wchar_t*, pszKVGetLastError, ())

// nKVGetNombreValeurRetour() and nKVMTGetNombreValeurRetour(pCtx) ...
#define KV_DECLARE_LECTEUR(r, nom, params) r nom params;
KV_LECTEURS(KV_DECLARE_LECTEUR)
#undef KV_DECLARE_LECTEUR
int nKVMTGetNombreValeurRetour(STKLEContexte* pCtx);
uint16_t wKVMTGetTypeValeurRetour(STKLEContexte* pCtx);
uint16_t wKVMTGetTypeValeurRetourMulti(STKLEContexte* pCtx, int nIndice);
bool bKVMTValeurRetourChaine(STKLEContexte* pCtx);
bool bKVMTValeurRetourMultiChaine(STKLEContexte* pCtx, int nIndice);
bool bKVMTValeurRetourNULL(STKLEContexte* pCtx);
bool bKVMTValeurRetourMultiNULL(STKLEContexte* pCtx, int nIndice);
bool bKVMTGetValeurRetour(STKLEContexte* pCtx);
bool bKVMTGetValeurRetourMulti(STKLEContexte* pCtx, int nIndice);
int nKVMTGetValeurRetour(STKLEContexte* pCtx);
int nKVMTGetValeurRetourMulti(STKLEContexte* pCtx, int nIndice);
uint32_t nKVMTLongueurValeurRetour(STKLEContexte* pCtx);
uint32_t nKVMTLongueurValeurRetourMulti(STKLEContexte* pCtx, int nIndice);
int64_t i64KVMTGetValeurRetour(STKLEContexte* pCtx);
int64_t i64KVMTGetValeurRetourMulti(STKLEContexte* pCtx, int nIndice);
double dKVMTGetValeurRetour(STKLEContexte* pCtx);
double dKVMTGetValeurRetourMulti(STKLEContexte* pCtx, int nIndice);
const char* pszKVMTGetValeurRetourA(STKLEContexte* pCtx);
const char* pszKVMTGetValeurRetourMultiA(STKLEContexte* pCtx, int nIndice);
const wchar_t* pszKVMTGetValeurRetourW(STKLEContexte* pCtx);
const wchar_t* pszKVMTGetValeurRetourMultiW(STKLEContexte* pCtx, int nIndice);
const uint8_t* pbyKVMTGetValeurRetour(STKLEContexte* pCtx);
const uint8_t* pbyKVMTGetValeurRetourMulti(STKLEContexte* pCtx, int nIndice);
const wchar_t* pszKVMTGetValeurRetour(STKLEContexte* pCtx);
const wchar_t* pszKVMTGetValeurRetourMulti(STKLEContexte* pCtx, int nIndice);
int nKVMTGetLastError(STKLEContexte* pCtx);
const char* pszKVMTGetLastErrorA(STKLEContexte* pCtx);
const wchar_t* pszKVMTGetLastErrorW(STKLEContexte* pCtx);
const wchar_t* pszKVMTGetLastError(STKLEContexte* pCtx);

// The machine resumes after an error; both answer the entry point's result
// (9 when nothing is bound or the entry point is missing).
int KVRepriseErreur(int nReprise);
int KLEReprise(STKLEContexte* pCtx, int nReprise);  // null: the current context

// ---- Wrappers

// A statement format for nKVExecuteA/W: only a string literal converts to it
// (checked at compile time), so that text coming from outside can reach a
// statement only as an argument, never as the format itself.
template <typename T>
class CFormatKL {
public:
    template <size_t N>
    consteval CFormatKL(const T (&sz)[N]) : m_psz(sz) {}
    const T* psz() const { return m_psz; }

private:
    const T* m_psz;
};
using CFormatKLA = CFormatKL<char>;
using CFormatKLW = CFormatKL<wchar_t>;

int nKVOuvreKVLA(const char* pszNom);
int nKVOuvreKVLW(const wchar_t* pszNom);
int nKLEOuvreKVLA(STKLEContexte* pCtx, const char* pszNom);
int nKLEOuvreKVL(STKLEContexte* pCtx, const wchar_t* pszNom);
int nKVOuvreKVLNumA(const char* pszNom, int* pnNumero);
int nKVOuvreKVLNumW(const wchar_t* pszNom, int* pnNumero);
void KVFermeKVLNum(int nNumero);
int nKVOuvreKVLRes(const void* pDonnees, uint32_t nTaille);
void KVFermeKVLRes(const void* pDonnees);
int nKLEOuvreKVLRes(STKLEContexte* pCtx, const void* pDonnees, uint32_t nTaille);
void KLEFermeKVLRes(STKLEContexte* pCtx, const void* pDonnees);
// Extended open through the library-open record; the library number is
// stored through pnNumero when given.
int nKVOuvreKVLExW(const wchar_t* pszNom, uint32_t nOptions, int* pnNumero);
int nKVOuvreKVLExA(const char* pszNom, uint32_t nOptions, int* pnNumero);
int nKVOuvreKVLResEx(const void* pDonnees, uint32_t nTaille, uint32_t nOptions);
int nKVMTOuvreKVLEx(STKLEContexte* pCtx, const wchar_t* pszNom, uint32_t nOptions, int* pnNumero);
int nKVMTOuvreKVLResEx(STKLEContexte* pCtx, const void* pDonnees, uint32_t nTaille, uint32_t nOptions);
int nKVInitProjetA(const char* pszProjet);
int nKVInitProjetW(const wchar_t* pszProjet);

int nKVSetCallbackNextA(const char* pszNom, void* pfnRappel);
int nKVSetCallbackNextW(const wchar_t* pszNom, void* pfnRappel);
int nKVSetCallbackModuleA(const char* pszModule, void* pfnRappel);
int nKVSetCallbackModuleW(const wchar_t* pszModule, void* pfnRappel);
void* pKVSetCallbackElementA(const char* pszElement, void* pfnRappel);
void* pKVSetCallbackElementW(const wchar_t* pszElement, void* pfnRappel);
int nKVSetCallbackCompatibleA(const char* pszNom, void* pfnRappel);
int nKVSetCallbackCompatibleW(const wchar_t* pszNom, void* pfnRappel);
int nKVSetPECallbackA(const char* pszNom, void* pfnRappel);
int nKVSetPECallbackW(const wchar_t* pszNom, void* pfnRappel);
int nKLESetCallback(STKLEContexte* pCtx, const wchar_t* pszNom, void* pfnRappel);
int nKLESetCallbackModule(STKLEContexte* pCtx, const wchar_t* pszModule, void* pfnRappel);
void* pKLESetCallbackElement(STKLEContexte* pCtx, const wchar_t* pszElement, void* pfnRappel);

int nKVSetParentNext(void* hParent);
int nKVSetNQContextNext(void* piNQContext);
int nKLESetParent(STKLEContexte* pCtx, void* hParent);
int nKLESetNQContext(STKLEContexte* pCtx, void* piNQContext);

// The statement is formatted by the base library's bounded formatter into
// KV_TAILLE_EXECUTE characters and passed with its length; an empty text, a
// formatting failure or a text that does not fit answers 12 without a call.
int nKVExecuteA(CFormatKLA format, ...);
int nKVExecuteW(CFormatKLW format, ...);
int nKVExecuteExA(const char* pszCode, int nLongueur);
int nKVExecuteExW(const wchar_t* pszCode, int nLongueur);
int nKLEExecuteA(STKLEContexte* pCtx, const char* pszCode, int nLongueur);
int nKLEExecute(STKLEContexte* pCtx, const wchar_t* pszCode, int nLongueur);

int nKVEvalueA(const char* pszFormule);
int nKVEvalueW(const wchar_t* pszFormule);
int nKVCompileA(const char* pszCode);
int nKVCompileW(const wchar_t* pszCode);
int nKLEEvalueA(STKLEContexte* pCtx, const char* pszFormule);
int nKLEEvalue(STKLEContexte* pCtx, const wchar_t* pszFormule);
int nKLECompileA(STKLEContexte* pCtx, const char* pszCode);
int nKLECompile(STKLEContexte* pCtx, const wchar_t* pszCode);

// Arguments pushed one by one (kind: KLEARG_...), then taken by the call of
// a language function by number (component, function, syntax, count).
int nKVEmpile(const void* pValeur, int nKind);
int nKVEmpileEx(const void* pValeur, uint32_t nLongueur, int nKind);
int nKLEEmpile(STKLEContexte* pCtx, const void* pValeur, int nKind);  // null: current
int nKLEEmpileEx(STKLEContexte* pCtx, const void* pValeur, uint32_t nLongueur, int nKind);  // null: current
int nKVAppelle(int nComposante, int nFonction, int nSyntaxe, int nNombre);
int nKVAppelleEx(int nComposante, int nFonction, int nSyntaxe, int nNombre, int nFlags);
int nKLEAppelle(STKLEContexte* pCtx, int nComposante, int nFonction, int nSyntaxe, int nNombre);  // null: current
int nKLEAppelleEx(STKLEContexte* pCtx, int nComposante, int nFonction, int nSyntaxe, int nNombre,
                  int nFlags);  // null: current

int nKVExecuteTraitementA(const char* pszElement, int nTraitement);
int nKVExecuteTraitementW(const wchar_t* pszElement, int nTraitement);

// A procedure run by path on the last nNombre arguments pushed before.
int nKVExecuteProcedureA(const char* pszProcedure, int nNombre, int nOptions);
int nKVExecuteProcedureW(const wchar_t* pszProcedure, int nNombre, int nOptions);
int nKVExecuteProcedureAnyA(const char* pszProcedure, int nParametres, const void* pValeurs);
int nKVExecuteProcedureAnyW(const wchar_t* pszProcedure, int nParametres, const void* pValeurs);
// Null context: the current one.
int nKLEExecuteProcedureA(STKLEContexte* pCtx, const char* pszProcedure, int nNombre, int nOptions);
int nKLEExecuteProcedure(STKLEContexte* pCtx, const wchar_t* pszProcedure, int nNombre, int nOptions);
int nKLEExecuteProcedureAnyA(STKLEContexte* pCtx, const char* pszProcedure, int nParametres, const void* pValeurs);
int nKLEExecuteProcedureAny(STKLEContexte* pCtx, const wchar_t* pszProcedure, int nParametres,
                            const void* pValeurs);

int nKVLitVariableKL(const wchar_t* pszVariable);
int nKVEcritVariableKL(const wchar_t* pszVariable, const wchar_t* pszValeur);
int nKLELitVariableKL(STKLEContexte* pCtx, const wchar_t* pszVariable);  // null: current
int nKLEEcritVariableKL(STKLEContexte* pCtx, const wchar_t* pszVariable, const wchar_t* pszValeur);

// Properties of a named element and of its sub-elements, by number (-1 the
// value): nKVLitPropElemA/W ... (current context) and nKLELitPropElemA /
// nKLELitPropElem ... (given context; null: the current one). The writers
// take the value pushed before (nKLEEmpile); the readers leave it in the
// return values, the Any forms in the CAny at pValeur.
#define KV_DECLARE_PROPRIETES(S, T, SK)                                                                       \
    int nKVLitPropElem##S(const T* pszElement, int nPropriete);                                               \
    int nKVLitPropElemAny##S(const T* pszElement, int nPropriete, void* pValeur);                             \
    int nKVLitPropElemInd##S(const T* pszElement, int nPropriete, int nIndice);                               \
    int nKVLitPropElemCle##S(const T* pszElement, int nPropriete, const T* pszCle);                           \
    int nKVLitPropElemAnyInd##S(const T* pszElement, int nPropriete, int nIndice, void* pValeur);             \
    int nKVLitPropElemInd2##S(const T* pszElement, int nPropriete, int nIndice, int nIndice2);                \
    int nKVLitPropElemAnyInd2##S(const T* pszElement, int nPropriete, int nIndice, int nIndice2, void* pValeur);\
    int nKVEcritPropElem##S(const T* pszElement, int nPropriete);                                             \
    int nKVEcritPropElemInd##S(const T* pszElement, int nPropriete, int nIndice);                             \
    int nKVEcritPropElemCle##S(const T* pszElement, int nPropriete, const T* pszCle);                         \
    int nKVEcritPropElemInd2##S(const T* pszElement, int nPropriete, int nIndice, int nIndice2);              \
    int nKVLitPropSousElem##S(const T* pszElement, int nIndiceElement, const T* pszSousElement, int nPropriete);\
    int nKVEcritPropSousElem##S(const T* pszElement, int nIndiceElement, const T* pszSousElement, int nPropriete);\
    int nKVLitPropSousElemInd##S(const T* pszElement, int nIndiceElement, const T* pszSousElement, int nPropriete, int nIndice);\
    int nKVEcritPropSousElemInd##S(const T* pszElement, int nIndiceElement, const T* pszSousElement, int nPropriete, int nIndice);\
    int nKLELitPropElem##SK(STKLEContexte* pCtx, const T* pszElement, int nPropriete);                        \
    int nKLELitPropElemAny##SK(STKLEContexte* pCtx, const T* pszElement, int nPropriete, void* pValeur);      \
    int nKLELitPropElemInd##SK(STKLEContexte* pCtx, const T* pszElement, int nPropriete, int nIndice);        \
    int nKLELitPropElemCle##SK(STKLEContexte* pCtx, const T* pszElement, int nPropriete, const T* pszCle);    \
    int nKLELitPropElemAnyInd##SK(STKLEContexte* pCtx, const T* pszElement, int nPropriete, int nIndice, void* pValeur);\
    int nKLELitPropElemInd2##SK(STKLEContexte* pCtx, const T* pszElement, int nPropriete, int nIndice, int nIndice2);\
    int nKLELitPropElemAnyInd2##SK(STKLEContexte* pCtx, const T* pszElement, int nPropriete, int nIndice, int nIndice2, void* pValeur);\
    int nKLEEcritPropElem##SK(STKLEContexte* pCtx, const T* pszElement, int nPropriete);                      \
    int nKLEEcritPropElemInd##SK(STKLEContexte* pCtx, const T* pszElement, int nPropriete, int nIndice);      \
    int nKLEEcritPropElemCle##SK(STKLEContexte* pCtx, const T* pszElement, int nPropriete, const T* pszCle);  \
    int nKLEEcritPropElemInd2##SK(STKLEContexte* pCtx, const T* pszElement, int nPropriete, int nIndice, int nIndice2);\
    int nKLELitPropSousElem##SK(STKLEContexte* pCtx, const T* pszElement, int nIndiceElement, const T* pszSousElement, int nPropriete);\
    int nKLEEcritPropSousElem##SK(STKLEContexte* pCtx, const T* pszElement, int nIndiceElement, const T* pszSousElement, int nPropriete);\
    int nKLELitPropSousElemInd##SK(STKLEContexte* pCtx, const T* pszElement, int nIndiceElement, const T* pszSousElement, int nPropriete, int nIndice);\
    int nKLEEcritPropSousElemInd##SK(STKLEContexte* pCtx, const T* pszElement, int nIndiceElement, const T* pszSousElement, int nPropriete, int nIndice);
KV_DECLARE_PROPRIETES(A, char, A)
KV_DECLARE_PROPRIETES(W, wchar_t, )
#undef KV_DECLARE_PROPRIETES

int nKVChampExisteA(const char* pszElement);
int nKVChampExisteW(const wchar_t* pszElement);

// Translated messages, through nKLEOperation (operations 1 to 4).
int nKVMessTraduit(int nMessage);
int nKVMessTraduitElementA(const char* pszElement, int nMessage);
int nKVMessTraduitElementW(const wchar_t* pszElement, int nMessage);
int nKVEmpileMessTraduit(int nMessage);
int nKVEmpileMessTraduitElementA(const char* pszElement, int nMessage);
int nKVEmpileMessTraduitElementW(const wchar_t* pszElement, int nMessage);

int nKVGetNQContext(void** ppiNQContext);
int nKVGetVMData(void** ppiVMData);
int nKVGetLibShop(void** ppiLibShop);
int nKVGetIEXE(void** ppiEXE);
int nKVGetVM(void** ppiVM);
int nKLEGetNQContext(STKLEContexte* pCtx, void** ppiNQContext);
int nKLEGetVMData(STKLEContexte* pCtx, void** ppiVMData);
int nKLEGetLibShop(STKLEContexte* pCtx, void** ppiLibShop);
int nKLEGetIEXE(STKLEContexte* pCtx, void** ppiEXE);
int nKLEGetVM(STKLEContexte* pCtx, void** ppiVM);

void* pKVGetContexteElement();
void* pKVChercheContexteElementA(const char* pszElement);
void* pKVChercheContexteElementW(const wchar_t* pszElement);
void* pKVModifieContexteElement(void* pElement);
void* pKVRestaureContexteElement(void* pElement);
void* pKLEGetContexteElement(STKLEContexte* pCtx);
void* pKLEChercheContexteElement(STKLEContexte* pCtx, const wchar_t* pszElement);
void* pKLEModifieContexteElement(STKLEContexte* pCtx, void* pElement);
void* pKLERestaureContexteElement(STKLEContexte* pCtx, void* pElement);

int nKLEOperation(STKLEContexte* pCtx, int nOperation, intptr_t nArgument1 = 0, intptr_t nArgument2 = 0);
