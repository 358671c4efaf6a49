// The flat wrappers around the virtual machine's entry points: each passes
// its arguments unchanged, with the current context (nKV forms) or the given
// one (nKLE forms).
#include <cstdarg>
#include <vector>

#include "base/format/WinPrintf.h"
#include "base/vmlink/KVLiaisonVM.h"
#include "base/vmlink/detail/EtatLiaison.h"

// The first argument names a field of gstKLE, so a wrapper that bears the same name as its entry
// point calls the pointer in the table and not itself. KV_NON_LIE is the code that the
// hand-written wrappers below return when the machine or the entry is absent.
#define KV_N(nom, ...) nKVAppelPoint(gstKLE.nom, KV_NON_LIE, __VA_ARGS__)
// Same as KV_N, but with 1 in the place of KV_NON_LIE. It serves nKLEOperation and nKLEGetVM, so
// callers of those cannot rely on the KV_NON_LIE code.
#define KV_N1(nom, ...) nKVAppelPoint(gstKLE.nom, 1, __VA_ARGS__)
// For entries that return a pointer; no substitute result is named, unlike the two macros above.
#define KV_P(nom, ...) pKVAppelPoint(gstKLE.nom, __VA_ARGS__)
// For entries without a result: the caller gets no sign of whether the call reached the machine.
#define KV_V(nom, ...) KVAppelPoint(gstKLE.nom, __VA_ARGS__)
// Being a macro, this reads gpstKLECtx anew at each call, so a wrapper follows a change of the
// current context at once.
#define CTX gpstKLECtx

// ---- Compiled libraries

int nKVOuvreKVLA(const char* pszNom) { return KV_N(nKLEOuvreKVLA, CTX, pszNom); }
// The naming rule for most pairs: the A form uses the entry with the suffix A, the W form the
// entry without a suffix.
int nKVOuvreKVLW(const wchar_t* pszNom) { return KV_N(nKLEOuvreKVL, CTX, pszNom); }
// The given context is passed on as it is, with no fallback to the current one. The forms in the
// calls section differ, as they send theirs through pKVCtxOuCourant.
int nKLEOuvreKVLA(STKLEContexte* pCtx, const char* pszNom) { return KV_N(nKLEOuvreKVLA, pCtx, pszNom); }
int nKLEOuvreKVL(STKLEContexte* pCtx, const wchar_t* pszNom) { return KV_N(nKLEOuvreKVL, pCtx, pszNom); }
int nKVOuvreKVLNumA(const char* pszNom, int* pnNumero) { return KV_N(nKLEOuvreKVLNumA, CTX, pszNom, pnNumero); }
int nKVOuvreKVLNumW(const wchar_t* pszNom, int* pnNumero) { return KV_N(nKLEOuvreKVLNum, CTX, pszNom, pnNumero); }
// Closing goes by number, so a caller that means to close the library this way has to open it with
// a form that reports one through pnNumero.
void KVFermeKVLNum(int nNumero) { KV_V(KLEFermeKVLNum, CTX, nNumero); }
// The matching close receives the address alone, without the size, so the caller has to keep the
// same pNonnees pointer for it.
int nKVOuvreKVLRes(const void* pDonnees, uint32_t nTaille) { return KV_N(nKLEOuvreKVLRes, CTX, pDonnees, nTaille); }
void KVFermeKVLRes(const void* pDonnees) { KV_V(KLEFermeKVLRes, CTX, pDonnees); }
int nKLEOuvreKVLRes(STKLEContexte* pCtx, const void* pDonnees, uint32_t nTaille) {
    return KV_N(nKLEOuvreKVLRes, pCtx, pDonnees, nTaille);
}
void KLEFermeKVLRes(STKLEContexte* pCtx, const void* pDonnees) { KV_V(KLEFermeKVLRes, pCtx, pDonnees); }

namespace {

// Extended open: the library-open record, built here; the number the
// virtual machine leaves at 40 goes through pnNumero when given.
int nOuvreKVLEx(STKLEContexte* pCtx, const wchar_t* pszNomW, const char* pszNomA, const void* pDonnees,
                uint32_t nTaille, uint32_t nOptions, int* pnNumero) {
    // The entry is called directly further down, without nKVAppelPoint, so both the library handle
    // and the entry are tested here. On this return *pnNumero is not written.
    if (!ghKVVM || !gstKLE.nKLEOuvreKVLEx) return KV_NON_LIE;
    // Zeroing the whole record first means that any field not filled below reaches the machine as
    // zero.
    STKLEOuvreKVL st = {};
    // Fields are written by offset, so the type in angle brackets fixes how many bytes are stored.
    // It has to agree with the record's layout, or a write would spill into the next field.
    KLEEcrit<uint64_t>(&st, KLEKVL_TAILLE, sizeof st);
    // The callers below fill exactly one of the three sources, wide name, narrow name or memory
    // block, and pass null for the other two.
    KLEEcrit<const void*>(&st, KLEKVL_NOM_W, pszNomW);
    KLEEcrit<const void*>(&st, KLEKVL_NOM_A, pszNomA);
    KLEEcrit<const void*>(&st, KLEKVL_DONNEES, pDonnees);
    KLEEcrit<uint32_t>(&st, KLEKVL_TAILLE_DONNEES, nTaille);
    KLEEcrit<uint32_t>(&st, KLEKVL_OPTIONS, nOptions);
    // Preset so that a machine that leaves the field alone yields -1 and not 0, which could be
    // taken for a real number.
    KLEEcrit<int32_t>(&st, KLEKVL_NUMERO, -1);
    int n = gstKLE.nKLEOuvreKVLEx(pCtx, &st);
    // The number is copied whatever n says, so the caller has to look at the result before using
    // it.
    if (pnNumero) *pnNumero = KLELit<int32_t>(&st, KLEKVL_NUMERO);
    return n;
}

}  // namespace

int nKVOuvreKVLExW(const wchar_t* pszNom, uint32_t nOptions, int* pnNumero) {
    return nOuvreKVLEx(CTX, pszNom, nullptr, nullptr, 0, nOptions, pnNumero);
}
// The narrow name travels in its own field of the record, so one entry point serves both character
// types and no text is converted here.
int nKVOuvreKVLExA(const char* pszNom, uint32_t nOptions, int* pnNumero) {
    return nOuvreKVLEx(CTX, nullptr, pszNom, nullptr, 0, nOptions, pnNumero);
}
// No number is asked for, so the one the machine puts in the record is dropped.
int nKVOuvreKVLResEx(const void* pDonnees, uint32_t nTaille, uint32_t nOptions) {
    return nOuvreKVLEx(CTX, nullptr, nullptr, pDonnees, nTaille, nOptions, nullptr);
}
// Same path as nKVOuvreKVLExW, but with the caller's context in place of the current one, passed
// on unchanged.
int nKVMTOuvreKVLEx(STKLEContexte* pCtx, const wchar_t* pszNom, uint32_t nOptions, int* pnNumero) {
    return nOuvreKVLEx(pCtx, pszNom, nullptr, nullptr, 0, nOptions, pnNumero);
}
int nKVMTOuvreKVLResEx(STKLEContexte* pCtx, const void* pDonnees, uint32_t nTaille, uint32_t nOptions) {
    return nOuvreKVLEx(pCtx, nullptr, nullptr, pDonnees, nTaille, nOptions, nullptr);
}
int nKVInitProjetA(const char* pszProjet) { return KV_N(nKLEInitProjet, CTX, pszProjet); }
int nKVInitProjetW(const wchar_t* pszProjet) { return KV_N(nKLEInitProjet, CTX, pszProjet); }

// ---- Callbacks, parent window, database context

int nKVSetCallbackNextA(const char* pszNom, void* pfn) { return KV_N(nKLESetCallbackA, CTX, pszNom, pfn); }
int nKVSetCallbackNextW(const wchar_t* pszNom, void* pfn) { return KV_N(nKLESetCallback, CTX, pszNom, pfn); }
// The function arrives as a plain void pointer here and in the other setters, so the compiler
// cannot check its signature; that stays the caller's duty.
int nKVSetCallbackModuleA(const char* pszModule, void* pfn) {
    return KV_N(nKLESetCallbackModuleA, CTX, pszModule, pfn);
}
int nKVSetCallbackModuleW(const wchar_t* pszModule, void* pfn) {
    return KV_N(nKLESetCallbackModule, CTX, pszModule, pfn);
}
// Goes through KV_P: the result is the pointer the entry returns, not a status code as with the
// name and module setters.
void* pKVSetCallbackElementA(const char* pszElement, void* pfn) {
    return KV_P(pKLESetCallbackElementA, CTX, pszElement, pfn);
}
void* pKVSetCallbackElementW(const wchar_t* pszElement, void* pfn) {
    return KV_P(pKLESetCallbackElement, CTX, pszElement, pfn);
}
// The table entry has the shorter name nKLESetCompatible, so a search for the wrapper's full name
// will not find it.
int nKVSetCallbackCompatibleA(const char* pszNom, void* pfn) { return KV_N(nKLESetCompatibleA, CTX, pszNom, pfn); }
int nKVSetCallbackCompatibleW(const wchar_t* pszNom, void* pfn) { return KV_N(nKLESetCompatible, CTX, pszNom, pfn); }
int nKVSetPECallbackA(const char* pszNom, void* pfn) { return KV_N(nKLESetPECallbackA, CTX, pszNom, pfn); }
int nKVSetPECallbackW(const wchar_t* pszNom, void* pfn) { return KV_N(nKLESetPECallback, CTX, pszNom, pfn); }
// The setters with an explicit context take wide names only here, and they pass the context on
// unchanged.
int nKLESetCallback(STKLEContexte* pCtx, const wchar_t* pszNom, void* pfn) {
    return KV_N(nKLESetCallback, pCtx, pszNom, pfn);
}
int nKLESetCallbackModule(STKLEContexte* pCtx, const wchar_t* pszModule, void* pfn) {
    return KV_N(nKLESetCallbackModule, pCtx, pszModule, pfn);
}
void* pKLESetCallbackElement(STKLEContexte* pCtx, const wchar_t* pszElement, void* pfn) {
    return KV_P(pKLESetCallbackElement, pCtx, pszElement, pfn);
}

// The handle is an opaque pointer that this layer only hands over; it keeps no copy and releases
// nothing.
int nKVSetParentNext(void* hParent) { return KV_N(nKLESetParent, CTX, hParent); }
int nKVSetNQContextNext(void* piNQContext) { return KV_N(nKLESetNQContext, CTX, piNQContext); }
int nKLESetParent(STKLEContexte* pCtx, void* hParent) { return KV_N(nKLESetParent, pCtx, hParent); }
int nKLESetNQContext(STKLEContexte* pCtx, void* piNQContext) { return KV_N(nKLESetNQContext, pCtx, piNQContext); }

// ---- Statements

// The format is a literal of the caller's code (CFormatKL); the arguments
// are data formatted into the statement by the bounded formatter, which
// refuses "%n".
int nKVExecuteA(CFormatKLA format, ...) {
    // Tested before any formatting, so an unlinked machine costs no buffer and no work on the
    // arguments.
    if (!ghKVVM || !gstKLE.nKLEExecuteA) return KV_NON_LIE;
    // The buffer comes from the heap and starts out all zero. The formatter is given one character
    // less than its size, so the last one stays zero and the text is ended even when the rest is
    // full.
    std::vector<char> buf(KV_TAILLE_EXECUTE);
    va_list args;
    va_start(args, format);
    int n = vsznprintf(buf.data(), KV_TAILLE_EXECUTE - 1, format.psz(), args);
    va_end(args);
    // An empty statement and a formatter failure end the same way: nothing is sent to the machine.
    // For example, a "%s" format with an empty string gives n = 0 and returns KV_TEXTE_INVALIDE.
    if (n <= 0) return KV_TEXTE_INVALIDE;
    // The length sent is the formatter's own count, so the machine gets the text's size and not
    // the buffer's.
    return gstKLE.nKLEExecuteA(CTX, buf.data(), n);
}
int nKVExecuteW(CFormatKLW format, ...) {
    if (!ghKVVM || !gstKLE.nKLEExecute) return KV_NON_LIE;
    // The size constant counts characters, so this buffer takes sizeof(wchar_t) times as many
    // bytes as the narrow one.
    std::vector<wchar_t> buf(KV_TAILLE_EXECUTE);
    va_list args;
    va_start(args, format);
    // The limit is again in characters, and va_end has to come before the test below, which may
    // return.
    int n = vsznwprintfWin(buf.data(), KV_TAILLE_EXECUTE - 1, format.psz(), args);
    va_end(args);
    if (n <= 0) return KV_TEXTE_INVALIDE;
    return gstKLE.nKLEExecute(CTX, buf.data(), n);
}
// The text goes out as it stands, without formatting, so a percent sign has no special meaning
// here. The length is not checked either: zero or a negative value reaches the entry unchanged,
// whereas nKVExecuteA stops at an empty text.
int nKVExecuteExA(const char* pszCode, int nLongueur) { return KV_N(nKLEExecuteA, CTX, pszCode, nLongueur); }
int nKVExecuteExW(const wchar_t* pszCode, int nLongueur) { return KV_N(nKLEExecute, CTX, pszCode, nLongueur); }
// Takes finished text like nKVExecuteExA; there is no formatting form for an explicit context
// here.
int nKLEExecuteA(STKLEContexte* pCtx, const char* pszCode, int nLongueur) {
    return KV_N(nKLEExecuteA, pCtx, pszCode, nLongueur);
}
int nKLEExecute(STKLEContexte* pCtx, const wchar_t* pszCode, int nLongueur) {
    return KV_N(nKLEExecute, pCtx, pszCode, nLongueur);
}

// Only the pointer is passed, with no length as in the execute forms, so the text has to end with
// a zero character. The same holds for the compile forms.
int nKVEvalueA(const char* pszFormule) { return KV_N(nKLEEvalueA, CTX, pszFormule); }
int nKVEvalueW(const wchar_t* pszFormule) { return KV_N(nKLEEvalue, CTX, pszFormule); }
int nKVCompileA(const char* pszCode) { return KV_N(nKLECompileA, CTX, pszCode); }
int nKVCompileW(const wchar_t* pszCode) { return KV_N(nKLECompile, CTX, pszCode); }
// The evaluate and compile forms with a context pass it on unchanged, like the execute forms
// above.
int nKLEEvalueA(STKLEContexte* pCtx, const char* pszFormule) { return KV_N(nKLEEvalueA, pCtx, pszFormule); }
int nKLEEvalue(STKLEContexte* pCtx, const wchar_t* pszFormule) { return KV_N(nKLEEvalue, pCtx, pszFormule); }
int nKLECompileA(STKLEContexte* pCtx, const char* pszCode) { return KV_N(nKLECompileA, pCtx, pszCode); }
int nKLECompile(STKLEContexte* pCtx, const wchar_t* pszCode) { return KV_N(nKLECompile, pCtx, pszCode); }

// ---- Calls

int nKVEmpile(const void* pValeur, int nKind) { return KV_N(nKLEEmpile, CTX, pValeur, nKind); }
// Adds an explicit length to the value pointer and kind, for values whose size the kind alone does
// not tell.
int nKVEmpileEx(const void* pValeur, uint32_t nLongueur, int nKind) {
    return KV_N(nKLEEmpileEx, CTX, pValeur, nLongueur, nKind);
}
// From here to the property functions, the explicit context goes through pKVCtxOuCourant before
// the call. The library, callback and statement forms hand theirs over untouched, so the two
// groups are not interchangeable.
int nKLEEmpile(STKLEContexte* pCtx, const void* pValeur, int nKind) {
    return KV_N(nKLEEmpile, pKVCtxOuCourant(pCtx), pValeur, nKind);
}
int nKLEEmpileEx(STKLEContexte* pCtx, const void* pValeur, uint32_t nLongueur, int nKind) {
    return KV_N(nKLEEmpileEx, pKVCtxOuCourant(pCtx), pValeur, nLongueur, nKind);
}
// Only integers pass here, no values and no place for a result. Values go to the machine through
// the separate nKVEmpile calls, which have to use the same context as the call itself.
int nKVAppelle(int nComposante, int nFonction, int nSyntaxe, int nNombre) {
    return KV_N(nKLEAppelle, CTX, nComposante, nFonction, nSyntaxe, nNombre);
}
// Differs from nKVAppelle by the flags alone, and has its own entry point, so one may be linked
// while the other is not.
int nKVAppelleEx(int nComposante, int nFonction, int nSyntaxe, int nNombre, int nFlags) {
    return KV_N(nKLEAppelleEx, CTX, nComposante, nFonction, nSyntaxe, nNombre, nFlags);
}
int nKLEAppelle(STKLEContexte* pCtx, int nComposante, int nFonction, int nSyntaxe, int nNombre) {
    return KV_N(nKLEAppelle, pKVCtxOuCourant(pCtx), nComposante, nFonction, nSyntaxe, nNombre);
}
int nKLEAppelleEx(STKLEContexte* pCtx, int nComposante, int nFonction, int nSyntaxe, int nNombre, int nFlags) {
    return KV_N(nKLEAppelleEx, pKVCtxOuCourant(pCtx), nComposante, nFonction, nSyntaxe, nNombre, nFlags);
}

int nKVExecuteTraitementA(const char* pszElement, int nTraitement) {
    return KV_N(nKLEExecuteTraitementA, CTX, pszElement, nTraitement);
}
int nKVExecuteTraitementW(const wchar_t* pszElement, int nTraitement) {
    return KV_N(nKLEExecuteTraitement, CTX, pszElement, nTraitement);
}

// The last argument is an options word here, while the Any forms below put a pointer to values in
// that place.
int nKVExecuteProcedureA(const char* pszProcedure, int n, int nOptions) {
    return KV_N(nKLEExecuteProcedureA, CTX, pszProcedure, n, nOptions);
}
int nKVExecuteProcedureW(const wchar_t* pszProcedure, int n, int nOptions) {
    return KV_N(nKLEExecuteProcedure, CTX, pszProcedure, n, nOptions);
}
// The count and the value pointer are passed on without being compared, so n has to match what
// pValeurs really points to.
int nKVExecuteProcedureAnyA(const char* pszProcedure, int n, const void* pValeurs) {
    return KV_N(nKLEExecuteProcedureAnyA, CTX, pszProcedure, n, pValeurs);
}
int nKVExecuteProcedureAnyW(const wchar_t* pszProcedure, int n, const void* pValeurs) {
    return KV_N(nKLEExecuteProcedureAny, CTX, pszProcedure, n, pValeurs);
}
int nKLEExecuteProcedureA(STKLEContexte* pCtx, const char* pszProcedure, int n, int nOptions) {
    return KV_N(nKLEExecuteProcedureA, pKVCtxOuCourant(pCtx), pszProcedure, n, nOptions);
}
int nKLEExecuteProcedure(STKLEContexte* pCtx, const wchar_t* pszProcedure, int n, int nOptions) {
    return KV_N(nKLEExecuteProcedure, pKVCtxOuCourant(pCtx), pszProcedure, n, nOptions);
}
int nKLEExecuteProcedureAnyA(STKLEContexte* pCtx, const char* pszProcedure, int n, const void* pValeurs) {
    return KV_N(nKLEExecuteProcedureAnyA, pKVCtxOuCourant(pCtx), pszProcedure, n, pValeurs);
}
// Same arguments as nKVExecuteProcedureAnyW, with the context resolved first.
int nKLEExecuteProcedureAny(STKLEContexte* pCtx, const wchar_t* pszProcedure, int n, const void* pValeurs) {
    return KV_N(nKLEExecuteProcedureAny, pKVCtxOuCourant(pCtx), pszProcedure, n, pValeurs);
}

// The int is the only thing handed back: there is no output parameter for the variable's value.
// Variable names are wide text only in this group.
int nKVLitVariableKL(const wchar_t* pszVariable) { return KV_N(nKLELitVariableKL, CTX, pszVariable); }
// The new value is always given as text, whatever the variable holds.
int nKVEcritVariableKL(const wchar_t* pszVariable, const wchar_t* pszValeur) {
    return KV_N(nKLEEcritVariableKL, CTX, pszVariable, pszValeur);
}
int nKLELitVariableKL(STKLEContexte* pCtx, const wchar_t* pszVariable) {
    return KV_N(nKLELitVariableKL, pKVCtxOuCourant(pCtx), pszVariable);
}
// Both texts are passed by pointer alone, so each has to end with a zero character.
int nKLEEcritVariableKL(STKLEContexte* pCtx, const wchar_t* pszVariable, const wchar_t* pszValeur) {
    return KV_N(nKLEEcritVariableKL, pKVCtxOuCourant(pCtx), pszVariable, pszValeur);
}

// ---- Properties

#define KV_PROPRIETES(S, T, SK)                                                                               \
    int nKVLitPropElem##S(const T* e, int p) { return KV_N(nKLELitPropElem##SK, CTX, e, p); }                         \
    int nKVLitPropElemAny##S(const T* e, int p, void* a) { return KV_N(nKLELitPropElemAny##SK, CTX, e, p, a); }       \
    int nKVLitPropElemInd##S(const T* e, int p, int i) { return KV_N(nKLELitPropElemInd##SK, CTX, e, p, i); }         \
    int nKVLitPropElemCle##S(const T* e, int p, const T* k) { return KV_N(nKLELitPropElemCle##SK, CTX, e, p, k); }    \
    int nKVLitPropElemAnyInd##S(const T* e, int p, int i, void* a) { return KV_N(nKLELitPropElemAnyInd##SK, CTX, e, p, i, a); }\
    int nKVLitPropElemInd2##S(const T* e, int p, int i, int j) { return KV_N(nKLELitPropElemInd2##SK, CTX, e, p, i, j); }\
    int nKVLitPropElemAnyInd2##S(const T* e, int p, int i, int j, void* a) { return KV_N(nKLELitPropElemAnyInd2##SK, CTX, e, p, i, j, a); }\
    int nKVEcritPropElem##S(const T* e, int p) { return KV_N(nKLEEcritPropElem##SK, CTX, e, p); }                     \
    int nKVEcritPropElemInd##S(const T* e, int p, int i) { return KV_N(nKLEEcritPropElemInd##SK, CTX, e, p, i); }     \
    int nKVEcritPropElemCle##S(const T* e, int p, const T* k) { return KV_N(nKLEEcritPropElemCle##SK, CTX, e, p, k); }\
    int nKVEcritPropElemInd2##S(const T* e, int p, int i, int j) { return KV_N(nKLEEcritPropElemInd2##SK, CTX, e, p, i, j); }\
    int nKVLitPropSousElem##S(const T* e, int n, const T* s, int p) { return KV_N(nKLELitPropSousElem##SK, CTX, e, n, s, p); }\
    int nKVEcritPropSousElem##S(const T* e, int n, const T* s, int p) { return KV_N(nKLEEcritPropSousElem##SK, CTX, e, n, s, p); }\
    int nKVLitPropSousElemInd##S(const T* e, int n, const T* s, int p, int i) { return KV_N(nKLELitPropSousElemInd##SK, CTX, e, n, s, p, i); }\
    int nKVEcritPropSousElemInd##S(const T* e, int n, const T* s, int p, int i) { return KV_N(nKLEEcritPropSousElemInd##SK, CTX, e, n, s, p, i); }\
    int nKLELitPropElem##SK(STKLEContexte* x, const T* e, int p) {                                                    \
        return KV_N(nKLELitPropElem##SK, pKVCtxOuCourant(x), e, p);                                                   \
    }                                                                                                                 \
    int nKLELitPropElemAny##SK(STKLEContexte* x, const T* e, int p, void* a) {                                        \
        return KV_N(nKLELitPropElemAny##SK, pKVCtxOuCourant(x), e, p, a);                                             \
    }                                                                                                                 \
    int nKLELitPropElemInd##SK(STKLEContexte* x, const T* e, int p, int i) {                                          \
        return KV_N(nKLELitPropElemInd##SK, pKVCtxOuCourant(x), e, p, i);                                             \
    }                                                                                                                 \
    int nKLELitPropElemCle##SK(STKLEContexte* x, const T* e, int p, const T* k) {                                     \
        return KV_N(nKLELitPropElemCle##SK, pKVCtxOuCourant(x), e, p, k);                                             \
    }                                                                                                                 \
    int nKLELitPropElemAnyInd##SK(STKLEContexte* x, const T* e, int p, int i, void* a) {                              \
        return KV_N(nKLELitPropElemAnyInd##SK, pKVCtxOuCourant(x), e, p, i, a);                                       \
    }                                                                                                                 \
    int nKLELitPropElemInd2##SK(STKLEContexte* x, const T* e, int p, int i, int j) {                                  \
        return KV_N(nKLELitPropElemInd2##SK, pKVCtxOuCourant(x), e, p, i, j);                                         \
    }                                                                                                                 \
    int nKLELitPropElemAnyInd2##SK(STKLEContexte* x, const T* e, int p, int i, int j, void* a) {                      \
        return KV_N(nKLELitPropElemAnyInd2##SK, pKVCtxOuCourant(x), e, p, i, j, a);                                   \
    }                                                                                                                 \
    int nKLEEcritPropElem##SK(STKLEContexte* x, const T* e, int p) {                                                  \
        return KV_N(nKLEEcritPropElem##SK, pKVCtxOuCourant(x), e, p);                                                 \
    }                                                                                                                 \
    int nKLEEcritPropElemInd##SK(STKLEContexte* x, const T* e, int p, int i) {                                        \
        return KV_N(nKLEEcritPropElemInd##SK, pKVCtxOuCourant(x), e, p, i);                                           \
    }                                                                                                                 \
    int nKLEEcritPropElemCle##SK(STKLEContexte* x, const T* e, int p, const T* k) {                                   \
        return KV_N(nKLEEcritPropElemCle##SK, pKVCtxOuCourant(x), e, p, k);                                           \
    }                                                                                                                 \
    int nKLEEcritPropElemInd2##SK(STKLEContexte* x, const T* e, int p, int i, int j) {                                \
        return KV_N(nKLEEcritPropElemInd2##SK, pKVCtxOuCourant(x), e, p, i, j);                                       \
    }                                                                                                                 \
    int nKLELitPropSousElem##SK(STKLEContexte* x, const T* e, int n, const T* s, int p) {                             \
        return KV_N(nKLELitPropSousElem##SK, pKVCtxOuCourant(x), e, n, s, p);                                         \
    }                                                                                                                 \
    int nKLEEcritPropSousElem##SK(STKLEContexte* x, const T* e, int n, const T* s, int p) {                           \
        return KV_N(nKLEEcritPropSousElem##SK, pKVCtxOuCourant(x), e, n, s, p);                                       \
    }                                                                                                                 \
    int nKLELitPropSousElemInd##SK(STKLEContexte* x, const T* e, int n, const T* s, int p, int i) {                   \
        return KV_N(nKLELitPropSousElemInd##SK, pKVCtxOuCourant(x), e, n, s, p, i);                                   \
    }                                                                                                                 \
    int nKLEEcritPropSousElemInd##SK(STKLEContexte* x, const T* e, int n, const T* s, int p, int i) {                 \
        return KV_N(nKLEEcritPropSousElemInd##SK, pKVCtxOuCourant(x), e, n, s, p, i);                                 \
    }
// Each use defines 30 functions, 15 on the current context and 15 that resolve a given one. The
// first parameter is the suffix of the nKV names, the last that of the nKLE names and table
// entries: this line makes nKVLitPropElemA call gstKLE.nKLELitPropElemA, while the next leaves the
// last one empty, so nKVLitPropElemW calls gstKLE.nKLELitPropElem. A function added to the macro
// therefore needs both table fields.
KV_PROPRIETES(A, char, A)
KV_PROPRIETES(W, wchar_t, )
#undef KV_PROPRIETES

int nKVChampExisteA(const char* pszElement) { return KV_N(nKLEChampExisteA, CTX, pszElement); }
// Returns the entry's int as it is. KV_NON_LIE can be among the results, so a plain test for
// non-zero does not prove that the field exists.
int nKVChampExisteW(const wchar_t* pszElement) { return KV_N(nKLEChampExiste, CTX, pszElement); }

// ---- Translated messages, services, context elements, generic operation

namespace {
// The generic operation takes integers, and intptr_t is wide enough for a pointer. Only the
// address is passed, so the text has to stay alive during the call.
intptr_t nPtr(const void* p) { return reinterpret_cast<intptr_t>(p); }
}  // namespace

// The messages share one entry, told apart by the operation number. Operation 1 takes the message
// in the first slot and fills the second with 0.
int nKVMessTraduit(int nMessage) { return KV_N1(nKLEOperation, CTX, 1, nMessage, 0); }
int nKVMessTraduitElementA(const char* e, int nMessage) { return KV_N1(nKLEOperation, CTX, 2, nPtr(e), nMessage); }
// With an element, its address takes the first slot and the message moves to the second. For
// message 5 the slots hold 5 and 0 under operation 1, but the address and 5 under operation 2.
int nKVMessTraduitElementW(const wchar_t* e, int nMessage) {
    return KV_N1(nKLEOperation, CTX, 2, nPtr(e), nMessage);
}
// Operations 3 and 4 mirror 1 and 2 slot for slot; only the operation number differs.
int nKVEmpileMessTraduit(int nMessage) { return KV_N1(nKLEOperation, CTX, 3, nMessage, 0); }
int nKVEmpileMessTraduitElementA(const char* e, int nMessage) {
    return KV_N1(nKLEOperation, CTX, 4, nPtr(e), nMessage);
}
int nKVEmpileMessTraduitElementW(const wchar_t* e, int nMessage) {
    return KV_N1(nKLEOperation, CTX, 4, nPtr(e), nMessage);
}
// The open form of the calls above: with operation 1 and the slots 5 and 0 it passes what
// nKVMessTraduit(5) does, on the given context. What the slots mean depends on the operation, and
// nothing is checked here.
int nKLEOperation(STKLEContexte* pCtx, int nOperation, intptr_t n1, intptr_t n2) {
    return KV_N1(nKLEOperation, pCtx, nOperation, n1, n2);
}

// The int is the status and the interface comes back through ppi. None of these wrappers sets *ppi
// itself, so a caller that starts it at null can tell whether it was filled.
int nKVGetNQContext(void** ppi) { return KV_N(nKLEGetNQContext, CTX, ppi); }
int nKVGetVMData(void** ppi) { return KV_N(nKLEGetVMData, CTX, ppi); }
int nKVGetLibShop(void** ppi) { return KV_N(nKLEGetLibShop, CTX, ppi); }
int nKVGetIEXE(void** ppi) { return KV_N(nKLEGetIEXE, CTX, ppi); }
// Uses KV_N1, unlike the four getters above, so a test for KV_NON_LIE that works for them does not
// carry over to this one.
int nKVGetVM(void** ppi) { return KV_N1(nKLEGetVM, CTX, ppi); }
int nKLEGetNQContext(STKLEContexte* pCtx, void** ppi) { return KV_N(nKLEGetNQContext, pCtx, ppi); }
int nKLEGetVMData(STKLEContexte* pCtx, void** ppi) { return KV_N(nKLEGetVMData, pCtx, ppi); }
int nKLEGetLibShop(STKLEContexte* pCtx, void** ppi) { return KV_N(nKLEGetLibShop, pCtx, ppi); }
int nKLEGetIEXE(STKLEContexte* pCtx, void** ppi) { return KV_N(nKLEGetIEXE, pCtx, ppi); }
// Keeps the same KV_N1 choice as nKVGetVM, so that both forms report alike.
int nKLEGetVM(STKLEContexte* pCtx, void** ppi) { return KV_N1(nKLEGetVM, pCtx, ppi); }

// The context-element functions return the pointer itself with no status beside it, so the caller
// has only the pointer to judge the outcome by.
void* pKVGetContexteElement() { return KV_P(pKLEGetContexteElement, CTX); }
void* pKVChercheContexteElementA(const char* e) { return KV_P(pKLEChercheContexteElementA, CTX, e); }
void* pKVChercheContexteElementW(const wchar_t* e) { return KV_P(pKLEChercheContexteElement, CTX, e); }
void* pKVModifieContexteElement(void* p) { return KV_P(pKLEModifieContexteElement, CTX, p); }
void* pKVRestaureContexteElement(void* p) { return KV_P(pKLERestaureContexteElement, CTX, p); }
void* pKLEGetContexteElement(STKLEContexte* pCtx) { return KV_P(pKLEGetContexteElement, pCtx); }
// The search with an explicit context exists for wide names only here; narrow names go through
// pKVChercheContexteElementA on the current context.
void* pKLEChercheContexteElement(STKLEContexte* pCtx, const wchar_t* e) {
    return KV_P(pKLEChercheContexteElement, pCtx, e);
}
// This group again passes pCtx unchanged, without pKVCtxOuCourant, so a null context reaches the
// call as null.
void* pKLEModifieContexteElement(STKLEContexte* pCtx, void* p) { return KV_P(pKLEModifieContexteElement, pCtx, p); }
void* pKLERestaureContexteElement(STKLEContexte* pCtx, void* p) {
    return KV_P(pKLERestaureContexteElement, pCtx, p);
}
