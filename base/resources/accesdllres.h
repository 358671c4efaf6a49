// Resource strings: a module's messages found by number in the language in
// force, unpacked, formatted with arguments and optionally cut into their
// singular and plural forms; the virtual machine's lookup override
// (`CommandeComposante` 2/3/4); and the module's embedded binary resources,
// found by type and name, also in another loaded module.
//
// A message is looked up through the module information record
// (MyModuleInfo.h), whose locator finds the packed text (RessourceModule.h);
// `CDataCompressor` unpacks it. Language 0 means the framework language
// (`CInformationModule::ms_pnLangueFramework`); 12 is French, 10 Spanish,
// any other number English.
//
// Texts used as formats: the module's own texts are printf-style formats
// whose arguments the packer checked across the three languages. A text that
// the override hands in is used as a format only when it takes exactly the
// arguments of the module's own text for that message (or none when the
// module has no text of its own); otherwise the module's own text is used.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>

struct _stMyModuleInfo;
class CTString;
template <typename T>
class CXYString;

// The lookup override that the virtual machine installs: writes the text of
// message nNumero into pszBuffer (nCapacite characters) and returns its
// length; 0 when it does not know the message; -1 when the text is in the
// buffer terminated by a zero; a length above nCapacite when the buffer is
// too small (the caller asks again with a buffer of that length + 1).
typedef int (*PFN_LOADSTRINGKVM)(unsigned int nNumero, wchar_t* pszBuffer, int nCapacite);

// A module's `CommandeComposante` export.
typedef int (*PFN_COMMANDECOMPOSANTE)(int nType, intptr_t nArgument);

// Types of `CommandeComposante`.
enum : int {
    COMMANDE_SET_LOADSTRINGKVM = 2,  // argument: the override (null removes it); answers 1
    COMMANDE_LOADSTRING = 3,         // argument: STCommandeLoadString*; answers the length
    COMMANDE_UTILISATION = 4,        // argument: a message number; answers its usage count
};

// Request of `CommandeComposante` type 3.
struct STCommandeLoadString {
    uint32_t nTaille;     // size of this record: 24
    uint32_t nNumero;     // message number
    wchar_t* pszBuffer;   // receives the text, null for none
    int32_t nCapacite;    // characters at pszBuffer
    int32_t nResultat;    // receives the answer
};
static_assert(offsetof(STCommandeLoadString, nTaille) == 0);
static_assert(offsetof(STCommandeLoadString, nNumero) == 4);
static_assert(offsetof(STCommandeLoadString, pszBuffer) == 8);
static_assert(offsetof(STCommandeLoadString, nCapacite) == 16);
static_assert(offsetof(STCommandeLoadString, nResultat) == 20);
static_assert(sizeof(STCommandeLoadString) == 24);

// Between the singular and the plural forms of a message: line feed, section
// sign, line feed.
extern const wchar_t DLLRES_SEPARATEUR_SINGULIER_PLURIEL[4];

// Capacity of the first buffer handed to the override.
constexpr int DLLRES_TAILLE_BUFFER_KVM = 256;

// ---- State ----
// Sets the initialised flag and points the self-formatting message strings
// (CTStringFormatMessage) at DLLRES_dwFormatMessage; 1.
int DLLRES_bInit(void* hInstance, int nReserve);
// Clears the flag and restores their default formatter.
void DLLRES_Term();
bool DLLRES_bEstInitialise();
// Installs (null: removes) the lookup override.
void DLLRES_SetLoadStringKVM(PFN_LOADSTRINGKVM pfnLoadString);
void* ghGetRessourceHandle();  // null

// ---- Loading ----
// The text forms come for CTString (process heap: they need nothing of the
// host's string allocator) and for the counted CXYString<wchar_t>.

// The text of message nNumero into pszBuffer of nCapacite characters,
// always terminated. The override's answer when it knows the message,
// otherwise the module's own text. Returns the length; when the text does not
// fit, the buffer holds its first nCapacite - 1 characters and the result is
// nCapacite - 1; 0 when the message is missing or cannot be unpacked, or
// when the buffer cannot hold a character.
int DLLRES_nLoadString(const _stMyModuleInfo* pstInfo, unsigned int nNumero, wchar_t* pszBuffer, int nCapacite,
                       int nLangue);
// The text of message nNumero into *psTexte. The override first; its
// success ends the lookup. Otherwise false (text unchanged) when the module
// has no such message; true with the text, or with an empty text when it
// cannot be unpacked. Out of memory throws std::bad_alloc.
bool DLLRES_bLoadString(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CTString* psTexte, int nLangue);
bool DLLRES_bLoadString(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CXYString<wchar_t>* psTexte,
                        int nLangue);
// Asks the override alone (false without one, or when it does not know the
// message).
bool KVM_bLoadString(unsigned int nNumero, CTString* psTexte);
bool KVM_bLoadString(unsigned int nNumero, CXYString<wchar_t>* psTexte);
// The usage count that the module's table gives message nNumero in the
// framework language (the number of singular/plural separators of its
// text), -1 when the message is missing.
int DLLRES_nGetUtilisation(const _stMyModuleInfo* pstInfo, unsigned int nNumero);

// ---- Formatting (printf-style formats, wide conventions: "%s" a wide text,
// "%S" an 8-bit text) ----
// Formats pszFormat with the arguments; the result is the number of
// characters produced, 0 on failure or for an empty result. The wchar_t**
// form hands the caller a malloc'd buffer (null when the result is 0) that
// the caller frees with free(); the string forms empty the string on 0. A
// null argument list is accepted only for a format that takes no argument.
unsigned int DLLRES_dwFormatMessage(const wchar_t* pszFormat, wchar_t** ppszOut, va_list* pArgs);
unsigned int DLLRES_dwFormatMessage(const wchar_t* pszFormat, CTString* psOut, va_list* pArgs);
unsigned int DLLRES_dwFormatMessage(const wchar_t* pszFormat, CXYString<wchar_t>* psOut, va_list* pArgs);
// Message nNumero (framework language) formatted into a new malloc'd
// buffer; the character count, 0 (and null) when the message is missing.
int DLLRES_nFormatMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumero, wchar_t** ppszOut, ...);
int DLLRES_nFormatMessageList(const _stMyModuleInfo* pstInfo, unsigned int nNumero, wchar_t** ppszOut,
                              va_list* pArgs);
// Message nNumero formatted into *psTexte; true when at least one character
// was produced. A missing message leaves the text unchanged.
bool DLLRES_bFormatMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CTString* psTexte, ...);
bool DLLRES_bFormatMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CXYString<wchar_t>* psTexte, ...);
bool DLLRES_bFormatMessageList(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CTString* psTexte,
                               va_list* pArgs);
bool DLLRES_bFormatMessageList(const _stMyModuleInfo* pstInfo, unsigned int nNumero, CXYString<wchar_t>* psTexte,
                               va_list* pArgs);
// Piece n (from 0) of message nNumero, the pieces being cut at the
// singular/plural separators, formatted into *psTexte. A message without
// separator has piece 0 only.
bool DLLRES_bFormatMessageSingulierPluriel(const _stMyModuleInfo* pstInfo, int n, unsigned int nNumero,
                                           CTString* psTexte, ...);
bool DLLRES_bFormatMessageSingulierPluriel(const _stMyModuleInfo* pstInfo, int n, unsigned int nNumero,
                                           CXYString<wchar_t>* psTexte, ...);
bool DLLRES_bFormatMessageSingulierPlurielList(const _stMyModuleInfo* pstInfo, int n, unsigned int nNumero,
                                               CTString* psTexte, va_list* pArgs);
bool DLLRES_bFormatMessageSingulierPlurielList(const _stMyModuleInfo* pstInfo, int n, unsigned int nNumero,
                                               CXYString<wchar_t>* psTexte, va_list* pArgs);
// Piece n of message nNumero, unformatted, as the formatting forms take it
// (the override's text only when it may stand for the module's own, see
// above).
bool __bLoadStringSingulierPluriel(const _stMyModuleInfo* pstInfo, int n, unsigned int nNumero, CTString* psTexte);

// ---- Component commands ----
// The work of the `CommandeComposante` export, for this module's own record.
// Other types answer 0; a type 3 request shorter than 24 bytes answers 0 and
// is not written.
int KLL_nCommandeComposante(int nType, intptr_t nArgument);
// Has another module initialise its resources through its component-command
// export (type 3 with an empty request); 1, or 0 without a function.
int DLLRES_bForceInitRessource(PFN_COMMANDECOMPOSANTE pfnCommande);

// ---- Embedded resources ----
// The data of the first entry of pstInfo's table with that type and exactly
// that name, its size through pnTaille when given; null when none. A null
// record stands for this module's own (so that another module can reach this
// module's resources through the export).
const void* KLL_pLoadResourceModule(const _stMyModuleInfo* pstInfo, int nType, const wchar_t* pszNom, int* pnTaille);
// The same through the `DLLRES_pLoadResourceModule` export of a loaded
// library (a dlopen handle); null when the library has no such export.
const void* DLLRES_pLoadResource(const _stMyModuleInfo* pstInfo, void* hLibrary, int nType, const wchar_t* pszNom,
                                 int* pnTaille);
