// The stand-in virtual machine's external-language entry points
// (base/abi/KLExterne.h): each one writes a line to a journal that the
// tests read, and fills the context it is given. Rules of the stand-in:
// - a call whose first text argument starts with '!' fails: result 3, error
//   record code 3 with the 8-bit message "refus: <text>"; any other call
//   clears the error record and answers 0 (nKLEInitEx:
//   ReglagesKLE().nResultatInit);
// - the return values: one entry of type 8 whose 8-bit text and length are
//   the call's journal line ("name(arguments)"); the procedure calls by path
//   (nKLEExecuteProcedure(A): path, count, options) take the last count
//   values pushed on their context and answer them instead, one entry each
//   without their kind (up to the context's capacity; more asked than
//   pushed: 2);
// - nKLEOperation 5 and 7 (convert return value 0, or the index) put the
//   wide form of the entry's text at 22 and answer 0, 6 puts the wide
//   message in the error record (4 when there is nothing to convert);
// - nKLEOuvreKVLEx puts library number 7 in the record.
// ---- Pushed arguments, answers by number ----
// - nKLEEmpile / nKLEEmpileEx copy the value onto the context's stack and
//   answer 0 without touching the context; nKLEAppelle / nKLEAppelleEx take
//   the last count values pushed on their context (the journal line holds
//   them), answer what a test set for (component, function, syntax) in
//   ReglagesKLE().reponses, else 0 and their journal line; a count larger
//   than the stack (or negative) takes nothing and answers 2 (error code 2);
//   a first text argument starting with '!' is refused as above;
// - KLEReprise clears the context's error record and answers
//   ReglagesKLE().nResultatReprise;
// - the three module-library entry points answer
//   ReglagesKLE().nResultatOuvreMyModule (1 when marked absent).
// ---- Procedures by path, properties of named elements ----
// - A procedure path "LIB.COLLECTION.PROC" whose library has handlers
//   (EnregistreProcedureKLE) runs the handler registered for the path
//   (compared without regard to ASCII case): through nKLEExecuteProcedure(A)
//   on the last count values pushed, through nKLEAppelle(Ex) when the first
//   two values taken are the path (a text) and the integer 10, on the values
//   after them; through nKLEExecuteProcedureAny(A) on the CAny records
//   (kind 7, the record's address). The library must be open
//   (OuvreBibliothequeKLE, or a block the openers accept), else the call
//   fails with code 3; an unknown procedure fails with code 4; a handler
//   that raises (an error code, or a C++ exception) leaves its code and
//   message in the error record and answers the code; otherwise the error
//   record is cleared and the handler's values are the return values
//   (none: no return value). Paths of other libraries behave as above.
// - Properties of named elements (property -1, the value): an element set
//   with SetProprieteKLE, or written with nKLEEcritPropElem(A) (the value
//   pushed before it), is read back by nKLELitPropElem(A) as its value; the
//   value of an element in an emulated library that nobody set is the empty
//   text. Other elements behave as above.
// - nKLESetParent keeps the parent handle per context (ParentKLE), answers 0.
// - The module-library openers: a module's resources 8117 to 8120 are the
//   groupware's libraries (base/abi/BlocBibliothequeGPU.h). Such a number
//   opens only when the module's resource table holds exactly the
//   placeholder block of that number: its library opens
//   and the opener answers 0 (or nResultatOuvreMyModule); anything else is
//   refused with 3 and the error record says why. Closing a number closes
//   its library. Other modules' numbers are answered as above.
// The texts a context's entries point at stay valid until the next call
// with that context.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct STKLEContexte;

namespace kvhost {

struct CAppelKLE {
    std::string sNom;
    std::string sArgs;       // arguments after the context, comma-separated
    STKLEContexte* pCtx;
    // ---- Pushed arguments ----
    // nKLEEmpile / nKLEEmpileEx: the value pushed; nKLEAppelle /
    // nKLEAppelleEx: the arguments the call took, first pushed first. Each
    // as "kind:value" (sValeurEmpileeKLE).
    std::vector<std::string> asEmpiles = {};
};

// ---- Answers of the numbered language functions ----
// A return value the stand-in puts in a context's entry: type code 1
// boolean, 2 integer (both in the 32-bit field, the integer also in the
// 64-bit one), 3 64-bit integer, 4 real, 5 8-bit text, 8 wide text (both
// text pointers are filled, the 32-bit field holds the length), 6 buffer
// (its pointer and length); any other code is written with its value in
// the 32-bit and 64-bit fields. bNull sets the null flag.
struct CValeurKLE {
    uint16_t nType = 8;
    int64_t nEntier = 0;
    double dReel = 0;
    // Texts (the wide form decoded from valid UTF-8, else widened byte by
    // byte) and buffer bytes.
    std::string sTexte;
    bool bNull = false;

    static CValeurKLE Booleen(bool b) { return {1, b ? 1 : 0, 0, {}, false}; }
    static CValeurKLE Entier(int n) { return {2, n, 0, {}, false}; }
    static CValeurKLE Entier64(int64_t n) { return {3, n, 0, {}, false}; }
    static CValeurKLE Reel(double d) { return {4, 0, d, {}, false}; }
    static CValeurKLE TexteA(std::string s) { return {5, 0, 0, std::move(s), false}; }
    static CValeurKLE Texte(std::string s) { return {8, 0, 0, std::move(s), false}; }
    static CValeurKLE Buffer(std::string s) { return {6, 0, 0, std::move(s), false}; }
};

// What nKLEAppelle / nKLEAppelleEx answer for one (component, function,
// syntax): the call code and the return values (up to the context's
// capacity). Without an answer set, a call answers 0 with its journal line
// as its one wide-text return value, like the other entry points.
struct CReponseKLE {
    int nCode = 0;
    std::vector<CValeurKLE> valeurs;
};

struct CReglagesKLE {
    int nResultatInit = 0;    // answer of nKLEInitEx
    int nRefusOPMT = 0;       // answer of nKLEOPMT to a new thread context
    bool bInitLibrary = true; // answer of bInitLibrary
    int nResultatReprise = 0; // answer of KLEReprise
    // ---- Optional library entry points, answers by number ----
    // The three entry points of the module libraries ("nKLEOuvreKVLResMyModule",
    // "nKLEOuvreKVLExMyModule", "KLEFermeKVLResMyModule"): when a test marks
    // one absent it answers 1 and writes no journal line, as the wrapper
    // does when the virtual machine lacks it. (The build with only the
    // mandatory entry points does not export them at all.)
    bool bSansOuvreKVLResMyModule = false;
    bool bSansOuvreKVLExMyModule = false;
    bool bSansFermeKVLResMyModule = false;
    int nResultatOuvreMyModule = 0;  // answer of the two opening entry points when present
    // Answers of nKLEAppelle / nKLEAppelleEx by (component, function, syntax).
    std::map<std::tuple<int, int, int>, CReponseKLE> reponses;
};

// ---- Procedures by path ----
// One value a procedure was given, first pushed first.
struct CArgumentKLE {
    int nKind = 0;                  // KLEARG_... of base/abi/KLExterne.h
    std::wstring sTexte;            // texts (8-bit ones widened byte by byte)
    int64_t nEntier = 0;            // booleans and integers
    double dReel = 0;
    std::string sOctets;            // buffers
    const void* pValeur = nullptr;  // the address pushed (CAny, objects); valid during the call only
};
// What a procedure answers: its return values, or the error it raised.
struct CResultatKLE {
    std::vector<CValeurKLE> valeurs;
    int nErreur = 0;
    std::string sErreur;
    static CResultatKLE Valeur(CValeurKLE v) { return {{std::move(v)}, 0, {}}; }
    static CResultatKLE Erreur(int n, std::string s) { return {{}, n, std::move(s)}; }
};
using FnProcedureKLE = std::function<CResultatKLE(const std::vector<CArgumentKLE>& arguments)>;
// Registers (or replaces) the handler of a path; its library becomes an
// emulated one.
void EnregistreProcedureKLE(const std::wstring& sChemin, FnProcedureKLE fn);
// Adds a function that registers an emulated library's procedures, run
// once at the first use of the procedures (not when the library is loaded:
// a process that never calls one, such as a kvsql run, builds none of
// them). Called by the libraries' own sources as they are loaded (up to 8).
void AjouteInstalleurKLE(void (*pfnInstalle)());
// Libraries open for their procedures (names compared without ASCII case).
void OuvreBibliothequeKLE(const std::wstring& sBibliotheque);
void FermeBibliothequeKLE(const std::wstring& sBibliotheque);
bool bBibliothequeOuverteKLE(const std::wstring& sBibliotheque);
void FermeBibliothequesKLE();
// ---- Properties of named elements ----
void SetProprieteKLE(const std::wstring& sElement, const CValeurKLE& valeur);
// The value of an element, false when none was set.
bool bProprieteKLE(const std::wstring& sElement, CValeurKLE* pValeur);
void EffaceProprietesKLE();
// The parent handle nKLESetParent gave pCtx (null when none).
void* ParentKLE(STKLEContexte* pCtx);

std::vector<CAppelKLE> JournalKLE();
void VideJournalKLE();
CReglagesKLE& ReglagesKLE();
// How the journal writes a pointer argument.
std::string sPointeurKLE(const void* p);
// ---- Pushed arguments ----
// How the journal writes a pushed value of kind nKind at pValeur (nTaille
// bytes for a buffer, kind 6): 1 boolean and 2 integer (32-bit), 3 64-bit
// integer, 4 real (%.17g), 5 8-bit text and 8 wide text (pValeur is the
// text), 6 buffer (lower-case hexadecimal), any other kind as the pointer;
// a null address as "null". "kind:value".
std::string sValeurEmpileeKLE(int nKind, const void* pValeur, uint32_t nTaille);
// Arguments pushed on pCtx and not yet taken by a call.
std::vector<std::string> EmpilesEnAttenteKLE(STKLEContexte* pCtx);

}  // namespace kvhost
