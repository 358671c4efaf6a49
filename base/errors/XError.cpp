/*
 * Builds and carries an error record: a user text, a debug text, a system error, the place where
 * the error arose, typed information fields and a tree of sub-errors. Setting an error by code
 * clears the record, finds the code in the module's definition table, formats its message from the
 * module's resources and then applies its detail id and level; a message that cannot be produced
 * leaves a line in the debug text instead. The texts, fields and sub-errors belong to the record,
 * and virtual operations allocate and free the texts. Copies duplicate all this or move it, and a
 * move steals blocks only between objects that run the same operations. Failures to allocate while
 * filling a record are mostly absorbed, so a record may end up incomplete rather than throw.
 */
#include "base/errors/XError.h"

#include <netdb.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cwchar>

#include "base/platform/PolitiqueModule.h"
#include "base/platform/XMalloc.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"

// ---- The binary layout shared with the virtual machine and every module ----
// offsetof on a class with virtual operations is conditionally supported;
// GCC and clang give the Itanium layout, which is the contract.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct CXErrorLayout {
    // A member added, removed or resized in the class stops the build here instead of shifting
    // what other modules read. The offsets also fix sizes: each of the two arrays takes 40 bytes
    // (72 to 112, 112 to 152), and the two 16-bit line numbers share one 4-byte cell (176 and
    // 178).
    static_assert(offsetof(CXError, m_eLevel) == 12);
    static_assert(offsetof(CXError, m_nUserErrorCode) == 16);
    static_assert(offsetof(CXError, m_pszUserMessage) == 24);
    static_assert(offsetof(CXError, m_pszDebugMessage) == 32);
    static_assert(offsetof(CXError, m_pszFunctionName) == 40);
    static_assert(offsetof(CXError, m_pszModName) == 48);
    static_assert(offsetof(CXError, m_pszModVersion) == 56);
    static_assert(offsetof(CXError, m_nFunctionSyntax) == 64);
    static_assert(offsetof(CXError, m_nDetailId) == 68);
    static_assert(offsetof(CXError, m_tabErrorId) == 72);
    static_assert(offsetof(CXError, m_tabInfo) == 112);
    static_assert(offsetof(CXError, m_nSystemErrorCode) == 152);
    static_assert(offsetof(CXError, m_pszSystemErrorMessage) == 160);
    static_assert(offsetof(CXError, m_pszTraitmentCaption) == 168);
    static_assert(offsetof(CXError, m_wTraitmentLine) == 176);
    static_assert(offsetof(CXError, m_nAupresLigne) == 178);
    static_assert(offsetof(CXError, m_ptabSubError) == 184);
    static_assert(offsetof(CXError, m_pszObjectName) == 192);
    static_assert(offsetof(CXError, m_nModule) == 200);
    static_assert(offsetof(CXError, m_nUserErrorCode55) == 204);
};
#pragma GCC diagnostic pop

// A counted interface of the virtual machine (exception objects of kinds 38
// and 43): add-reference in the second slot, release in the third. It is
// declared outside the anonymous namespace on purpose: the objects behind it
// are the virtual machine's (no class of this module implements it), and a
// class the compiler can see whole would let it devirtualise the calls to
// its pure operations.
class IInterfaceComptee {
public:
    // Holds the first slot so that AddRef and Release land in the second and third; removing or
    // reordering these declarations would make the calls reach other functions.
    virtual void Reserve0() = 0;
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

protected:
    // Protected and not virtual: it adds no entry to the table, and deleting an object through
    // this interface does not compile. Lifetime goes through Release.
    ~IInterfaceComptee() = default;
};

namespace {

// Number of text blocks alive in all records of this module. It rises in pszNouveauBloc and falls
// in __vDeleteString; a resize or a move between records leaves it alone. It guards no other data,
// so relaxed ordering is enough.
std::atomic<long> gnNbTexteVivant{0};

// Separator between the lines of a text. _AjouteLigne copies exactly its two characters, without
// the terminator.
const wchar_t gszCRLF[] = L"\r\n";

// What the value of a kind is.
enum eGENREINFO { GENRE_AUCUN, GENRE_TEXTE, GENRE_ENTIER32, GENRE_ENTIER64, GENRE_KVUNKNOWN, GENRE_INTERFACE,
                  GENRE_POINTEUR };

// Decides which member of a field's shared storage is live and who owns it; adding, reading,
// copying, dumping and freeing a field all depend on this answer. A kind that owns something must
// be classed the same way from AddInfo to _LibereValeurInfo, or it leaks or is freed as the wrong
// thing.
eGENREINFO eGenre(eERRORINFOTYPE e) {
    switch (e) {
    case EIT_RECNUM:
    case EIT_HLOCKTIME: return GENRE_ENTIER64;
    case EIT_BASECODE:
    case EIT_NATIVECODE:
    case EIT_ADOCODE:
    case EIT_XINFO:
    case EIT_HCNXID:
    case EIT_TYPE_KVFILE:
    case EIT_IDCODE:
    case EIT_CODEHTTP: return GENRE_ENTIER32;
    case EIT_DATAACCESS: return GENRE_KVUNKNOWN;
    case EIT_EXCEPTIONDOTNET:
    case EIT_EXCEPTIONJAVA: return GENRE_INTERFACE;
    case EIT_POINTEUR_29: return GENRE_POINTEUR;
    case EIT_NONE:
    case EIT_RESERVE_34:
    case EIT_RESERVE_35: return GENRE_AUCUN;
    // A kind not listed above counts as an owned text, so a new numeric or pointer kind must get
    // its own case. Values past EIT_DERNIER carry nothing, and AddInfo ignores them.
    default: return e > EIT_DERNIER ? GENRE_AUCUN : GENRE_TEXTE;
    }
}

// The dump name of each kind (null: no line).
const wchar_t* pszNomInfo(eERRORINFOTYPE e) {
    // Indexed by the value of the kind, so the order must follow the enumeration. The null
    // entries, at 0, 29, 34 and 35, keep the later names in place and make __DumpInfo print
    // nothing.
    static const wchar_t* const apsz[] = {
        nullptr, L"EIT_SRCFILE", L"EIT_DSTFILE", L"EIT_USERNAME", L"EIT_HELPFILE", L"EIT_PATHKVD",
        L"EIT_LOGICALTABLENAME", L"EIT_ITEMNAME", L"EIT_PATHFIC", L"EIT_PATHNDX", L"EIT_PATHMMO", L"EIT_LINKNAME",
        L"EIT_RECNUM", L"EIT_ODBCCODE", L"EIT_ODBCDESCRIPTION", L"EIT_BASECODE", L"EIT_NATIVECODE", L"EIT_ADOCODE",
        L"EIT_BASEMESSAGE", L"EIT_NATIVEMESSAGE", L"EIT_ADOMESSAGE", L"EIT_DATAACCESS", L"EIT_INFOCLIENT",
        L"EIT_INFOSERVEUR", L"EIT_PILEKL", L"EIT_DATEHEURE", L"EIT_LOCKINFO", L"EIT_CORRIGE_ETAT", L"EIT_INFOCS",
        nullptr, L"EIT_XINFO", L"EIT_COMPOSANT", L"EIT_SERVEURCS", L"EIT_PILEC", nullptr, nullptr,
        L"EIT_HLOCKTIME", L"EIT_HCNXID", L"EIT_EXCEPTIONDOTNET", L"EIT_POSITION_ERREUR",
        L"EIT_EXCEPTION_CLASS_NAME", L"EIT_TYPE_KVFILE", L"EIT_IDCODE", L"EIT_EXCEPTIONJAVA", L"EIT_CODEHTTP",
        L"EIT_THREAD", L"EIT_PATHFIC_LIST",
    };
    // Catches a missing or extra name when a kind is added, but not two names in the wrong order.
    static_assert(sizeof(apsz) / sizeof(apsz[0]) == EIT_DERNIER + 1);
    return e <= EIT_DERNIER ? apsz[e] : nullptr;
}

// Is p inside the text at psz (its terminator included)?
bool bDansTexte(const wchar_t* psz, const wchar_t* p) {
    // Works on addresses because p may belong to an unrelated array. The end is included: with
    // 4-byte characters and "abc" at address 1000, 1000 to 1012 count as inside, 1012 being the
    // terminator. Spare room of the block after the terminator is not covered.
    if (!psz || !p) return false;
    const auto a = reinterpret_cast<uintptr_t>(psz), b = reinterpret_cast<uintptr_t>(p);
    return b >= a && b <= a + std::wcslen(psz) * sizeof(wchar_t);
}

// The length is in characters without the terminator, for which one more is reserved. Returns null
// both when the byte count would overflow and when the allocation fails. The content is left
// unset, so the caller must write the terminator.
wchar_t* pszNouveauBloc(size_t nLongueur) {
    if (nLongueur >= SIZE_MAX / sizeof(wchar_t) - 1) return nullptr;
    auto* p = static_cast<wchar_t*>(XMALLOC_pNew_((nLongueur + 1) * sizeof(wchar_t)));
    if (p) gnNbTexteVivant.fetch_add(1, std::memory_order_relaxed);
    return p;
}

// Without a block this is a counted allocation; with one, the live count stays as it is, since one
// block replaces another. On null the callers leave their own pointer untouched.
wchar_t* pszRedimensionne(wchar_t* psz, size_t nLongueur) {
    if (!psz) return pszNouveauBloc(nLongueur);
    if (nLongueur >= SIZE_MAX / sizeof(wchar_t) - 1) return nullptr;
    return static_cast<wchar_t*>(XMALLOC_pResize_(psz, (nLongueur + 1) * sizeof(wchar_t)));
}

}  // namespace

// A momentary value: other threads may create or free texts while it is being read.
long CXError::s_nGetNbTexteVivant() { return gnNbTexteVivant.load(std::memory_order_relaxed); }

// ---------------------------------------------------------------------------
// Construction

void CXError::__InitMembers() {
    // Overwrites the pointers without freeing them, so it is for an object under construction; on
    // a filled record it would leak every text and sub-error. RAZ is the counterpart for a live
    // one. The two arrays have their own constructors and m_nModule is set by __InitConstructor.
    m_eLevel = ERRORLEVEL_AUCUNE;
    m_nUserErrorCode = 0;
    m_nUserErrorCode55 = 0;
    m_pszUserMessage = nullptr;
    m_pszDebugMessage = nullptr;
    m_pszFunctionName = nullptr;
    m_pszModName = nullptr;
    m_pszModVersion = nullptr;
    m_nFunctionSyntax = 0;
    m_nDetailId = 0;
    m_nSystemErrorCode = 0;
    m_pszSystemErrorMessage = nullptr;
    m_pszTraitmentCaption = nullptr;
    m_wTraitmentLine = 0;
    m_nAupresLigne = 0;
    m_ptabSubError = nullptr;
    m_pszObjectName = nullptr;
}

void CXError::__InitConstructor(unsigned int nModule) {
    __InitMembers();
    m_nModule = nModule;
}

namespace {
// Module number 0 stands for a record built without module information.
unsigned int nModuleDe(const _stMyModuleInfo* pstInfo) { return pstInfo ? pstInfo->nModule : 0; }
}  // namespace

// The other constructors, except the copy constructor, end up here first. The pointers must be
// null before a body calls SetUserErrorList, because its RAZ frees whatever they hold. Delegating
// also means that the destructor runs if such a body throws.
CXError::CXError(const _stMyModuleInfo* pstInfo) : m_tabErrorId(1, 30), m_tabInfo(1, 30) {
    __InitConstructor(nModuleDe(pstInfo));
}

CXError::CXError(const _stMyModuleInfo* pstInfo, unsigned int nCode, ...) : CXError(pstInfo) {
    va_list args;
    va_start(args, nCode);
    SetUserErrorList(pstInfo, nCode, &args);
    va_end(args);
}

CXError::CXError(const _stMyModuleInfo* pstInfo, unsigned int nCode, va_list* pArgs) : CXError(pstInfo) {
    SetUserErrorList(pstInfo, nCode, pArgs);
}

CXError::CXError(const _stMyModuleInfo* pstInfo, const wchar_t* pszDebug, unsigned int nCode, ...)
    : CXError(pstInfo) {
    va_list args;
    va_start(args, nCode);
    SetUserErrorList(pstInfo, nCode, &args);
    va_end(args);
    // Has to follow SetUserErrorList, whose RAZ would wipe a debug line added earlier.
    AddDebugMessageNoFormat(pszDebug);
}

CXError::CXError(const _stMyModuleInfo* pstInfo, const wchar_t* pszDebug, unsigned int nCode, va_list* pArgs)
    : CXError(pstInfo) {
    SetUserErrorList(pstInfo, nCode, pArgs);
    AddDebugMessageNoFormat(pszDebug);
}

// With bLight the content is moved and pSource ends up empty; otherwise pSource is left as it was.
CXError::CXError(const _stMyModuleInfo* pstInfo, CXError* pSource, int bLight) : CXError(pstInfo) {
    if (bLight) LightCopy(pSource);
    else Copy(pSource);
}

CXError::CXError(const _stMyModuleInfo* pstInfo, CXError& clSource, int bLight) : CXError(pstInfo, &clSource, bLight) {}

// The cast selects the module-information constructor for a null argument. The number is stored
// before the copy because Copy and LightCopy compare the two module numbers to decide whether the
// data-access field may come along.
CXError::CXError(unsigned int nModule, CXError* pSource, int bLight) : CXError(static_cast<const _stMyModuleInfo*>(nullptr)) {
    m_nModule = nModule;
    if (bLight) LightCopy(pSource);
    else Copy(pSource);
}

CXError::CXError(const _stMyModuleInfo* pstInfo, const CXError& clSource) : CXError(pstInfo) { Copy(&clSource); }

// The copy belongs to module 0, not to the source's module. Copy therefore leaves out an
// EIT_DATAACCESS field unless the source is also of module 0; the constructors that take module
// information keep it within one module.
CXError::CXError(const CXError& clSource)
    : CKVUnknown(clSource), m_tabErrorId(1, 30), m_tabInfo(1, 30) {
    __InitConstructor(0);
    Copy(&clSource);
}

CXError::~CXError() {
    // The text operations are virtual, but during destruction the calls resolve to the versions of
    // CXError itself, not to overrides of a derived class.
    RAZ();
    m_nModule = 0;
}

// ---------------------------------------------------------------------------
// Text operations (slots 3 to 7)

wchar_t* CXError::__vpszAllocString(wchar_t** ppsz, const wchar_t* psz) {
    // Replaces the text at *ppsz with a fresh copy. A null source becomes an empty text, so a null
    // result means failure, and the old text is then still in place.
    if (!ppsz) return nullptr;
    if (!psz) psz = L"";
    const size_t n = std::wcslen(psz);
    wchar_t* p = pszNouveauBloc(n);
    if (!p) return nullptr;
    std::wmemcpy(p, psz, n + 1);
    // The copy is made before the old text goes: psz may lie inside it.
    __vDeleteString(ppsz);
    *ppsz = p;
    return p;
}

// Replaces the text while reusing the block where possible. A null source gives an empty text, and
// a null result leaves the old one unchanged. The source may be the text itself or part of it,
// which is why both cases are settled before the block is resized.
wchar_t* CXError::__vpszReallocString(wchar_t** ppsz, const wchar_t* psz) {
    if (!ppsz) return nullptr;
    if (!psz) psz = L"";
    if (psz == *ppsz) return *ppsz;
    const size_t n = std::wcslen(psz);
    if (bDansTexte(*ppsz, psz)) {
        // A tail of the block itself: move it to the front, then shrink.
        std::wmemmove(*ppsz, psz, n + 1);
        // With "abcdef" and psz at its "def", n is 3 and four characters move to the front,
        // terminator included. If shrinking fails, the larger block stays in use, already holding
        // the right text.
        if (wchar_t* p = pszRedimensionne(*ppsz, n)) *ppsz = p;
        return *ppsz;
    }
    wchar_t* p = pszRedimensionne(*ppsz, n);
    if (!p) return nullptr;
    std::wmemcpy(p, psz, n + 1);
    *ppsz = p;
    return p;
}

// Makes room for nLength characters and keeps the text that was there, cut at nLength if it was
// longer. Growing "ab" to 5 still reads "ab": the characters between the old terminator and
// position 5 are unset, and the caller fills them in.
wchar_t* CXError::__vpszReallocString(wchar_t** ppsz, size_t nLength) {
    if (!ppsz) return nullptr;
    const bool bNouveau = *ppsz == nullptr;
    wchar_t* p = pszRedimensionne(*ppsz, nLength);
    if (!p) return nullptr;
    // A new block holds arbitrary characters, so it is made an empty text; an existing one must
    // keep its content.
    if (bNouveau) p[0] = 0;
    p[nLength] = 0;
    *ppsz = p;
    return p;
}

wchar_t* CXError::__vpszConcatString(wchar_t** ppsz, const wchar_t* psz) {
    if (!ppsz) return nullptr;
    if (!*ppsz) return __vpszAllocString(ppsz, psz);
    if (!psz) psz = L"";
    const size_t nAncien = std::wcslen(*ppsz), n = std::wcslen(psz);
    // The text may lie inside the block, which the resize may move.
    const bool bInterne = bDansTexte(*ppsz, psz);
    // An offset survives the move of the block, whereas psz would point into freed memory after
    // it.
    const size_t nDecalage = bInterne ? static_cast<size_t>(psz - *ppsz) : 0;
    // Written as a subtraction so that the sum of the two lengths cannot wrap before it is
    // checked.
    if (n > SIZE_MAX / sizeof(wchar_t) - 2 - nAncien) return nullptr;
    wchar_t* p = pszRedimensionne(*ppsz, nAncien + n);
    if (!p) return nullptr;
    // Copies n characters and sets the terminator apart, because the first one copied lands on the
    // old terminator, which is also the end of an inner source. Appending to "abc" its own tail
    // "bc": offset 1, n is 2, positions 3 and 4 are filled, position 5 gets the zero, giving
    // "abcbc".
    std::wmemmove(p + nAncien, bInterne ? p + nDecalage : psz, n);
    p[nAncien + n] = 0;
    *ppsz = p;
    return p;
}

void CXError::__vDeleteString(wchar_t** ppsz) {
    // The pointer is reset at the end, so a second call on the same field does nothing and does
    // not disturb the live count.
    if (!ppsz || !*ppsz) return;
    XMALLOC_Del_(*ppsz);
    gnNbTexteVivant.fetch_sub(1, std::memory_order_relaxed);
    *ppsz = nullptr;
}

// Here a null source removes the text and leaves a null pointer, whereas the allocation operations
// turn it into an empty text. False means that memory ran out, with the old text kept.
bool CXError::_bCopieTexte(wchar_t** ppsz, const wchar_t* psz) {
    if (!psz) {
        __vDeleteString(ppsz);
        return true;
    }
    return __vpszReallocString(ppsz, psz) != nullptr;
}

// Adds a line after the text or before it. The first line goes in alone; CRLF is placed between
// lines, not at the end. If memory runs out the text stays as it was, without a report to the
// caller.
void CXError::_AjouteLigne(wchar_t** ppsz, const wchar_t* pszText, bool bDebut) {
    if (!pszText) pszText = L"";
    if (!*ppsz) {
        __vpszAllocString(ppsz, pszText);
        return;
    }
    // A text taken from the block itself is copied first: the resize may move it.
    CTString sCopie;
    if (bDansTexte(*ppsz, pszText)) {
        sCopie.Set(pszText);
        pszText = sCopie.pszGet();
    }
    const size_t nAncien = std::wcslen(*ppsz), n = std::wcslen(pszText);
    // Room for both texts and the two separator characters: "AB" plus "xyz" needs 2 + 2 + 3 = 7.
    if (!__vpszReallocString(ppsz, nAncien + 2 + n)) return;
    if (bDebut) {
        // The old text moves first, with its terminator, since the new line is written over its
        // place. With "AB" and "xyz", "AB" goes to position 5, "xyz" to 0 and CRLF to 3, giving
        // "xyz", CRLF, "AB".
        std::wmemmove(*ppsz + n + 2, *ppsz, nAncien + 1);
        std::wmemcpy(*ppsz, pszText, n);
        std::wmemcpy(*ppsz + n, gszCRLF, 2);
    } else {
        std::wmemcpy(*ppsz + nAncien, gszCRLF, 2);
        // The n + 1 characters bring the terminator along.
        std::wmemcpy(*ppsz + nAncien + 2, pszText, n + 1);
    }
}

void CXError::_AppendLine(wchar_t** ppsz, const wchar_t* pszText) { _AjouteLigne(ppsz, pszText, false); }

void CXError::__AddFirst(wchar_t** ppsz, const wchar_t* pszText) { _AjouteLigne(ppsz, pszText, true); }

// ---------------------------------------------------------------------------
// Identity, level, codes

void CXError::InitModInfo(const _stMyModuleInfo* pstInfo, int bForce) {
    if (!pstInfo) return;
    // Without bForce the first module to name itself stays on the record, even when messages of
    // other modules are added later. The name alone serves as the mark; the version is not looked
    // at.
    if (!bForce && m_pszModName) return;
    _bCopieTexte(&m_pszModName, pstInfo->pszNomModule);
    _bCopieTexte(&m_pszModVersion, pstInfo->pszVersion);
}

void CXError::InitModName(const wchar_t* psz) { _bCopieTexte(&m_pszModName, psz); }
void CXError::InitModVersion(const wchar_t* psz) { _bCopieTexte(&m_pszModVersion, psz); }

// Setting ERRORLEVEL_AUCUNE on a record that has a level clears the whole record, not just the
// level. If the level is already that one, the early return leaves texts and fields alone.
void CXError::SetErrorLevel(eERRORLEVEL eLevel) {
    if (eLevel == m_eLevel) return;
    if (eLevel == ERRORLEVEL_AUCUNE) RAZ();
    else m_eLevel = eLevel;
}

// ---------------------------------------------------------------------------
// Messages from the module's resources

CXError::eRESULTATMESSAGE CXError::_s_eFormateMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumber,
                                                      va_list* pArgs, CTString& sOut) {
    // Formats a resource message into sOut and tells the caller which of three things happened:
    // text produced, message present but nothing came out, or message not loadable. Without module
    // information there is nowhere to load from, which counts as the last case.
    if (!pstInfo) return MESSAGE_NON_CHARGE;
    va_list args;
    va_list* pCopie = nullptr;
    if (pArgs) {
        // Formatting consumes an argument list, so it works on a copy and the caller's list can
        // still be used afterwards.
        va_copy(args, *pArgs);
        pCopie = &args;
    }
    const bool b = DLLRES_bFormatMessageList(pstInfo, nNumber, &sOut, pCopie);
    if (pArgs) va_end(args);
    if (b && sOut.nTaille() > 0) return MESSAGE_OK;
    // Nothing produced: tell a missing message from an empty one.
    CTString sTexte;
    return DLLRES_bLoadString(pstInfo, nNumber, &sTexte, 0) ? MESSAGE_VIDE : MESSAGE_NON_CHARGE;
}

void CXError::_s_LigneEchec(eRESULTATMESSAGE e, unsigned int nNumber, CTString& sOut) {
    if (e == MESSAGE_NON_CHARGE) {
        sOut.printf(L"##(CXError)-Ressource <%u> non chargée##", nNumber);
    } else {
        // errno is read before printf, which might change it.
        const unsigned int nErreur = static_cast<unsigned int>(errno);
        sOut.printf(L"##(CXError)-Ressource <%u> vide. LastError = <%u>##", nNumber, nErreur);
    }
}

void CXError::_AddDebugLine(const CTString& s) { _AppendLine(&m_pszDebugMessage, s.pszGet()); }

// Common path of the messages taken from resources. The number is recorded even if the text cannot
// be produced, so the list of ids may be longer than the list of lines. A failure is reported in
// the debug text, and the user text stays untouched.
void CXError::_AjouteMessageUtilisateur(const _stMyModuleInfo* pstInfo, unsigned int nNumber, va_list* pArgs,
                                         bool bDebut) {
    InitModInfo(pstInfo, 0);
    if (bDebut) {
        try {
            // Inserted at index 0, in step with the line that goes to the front of the text. If
            // the insertion throws, the number is lost but the message is still added.
            m_tabErrorId.xInsere(nNumber, 0);
        } catch (...) {
        }
    } else {
        AddErrorId(nNumber);
    }
    CTString s;
    const eRESULTATMESSAGE e = _s_eFormateMessage(pstInfo, nNumber, pArgs, s);
    if (e == MESSAGE_OK) {
        _AjouteLigne(&m_pszUserMessage, s.pszGet(), bDebut);
        return;
    }
    CTString sLigne;
    _s_LigneEchec(e, nNumber, sLigne);
    _AddDebugLine(sLigne);
}

void CXError::AddUserMessageList(const _stMyModuleInfo* pstInfo, unsigned int nNumber, va_list* pArgs) {
    _AjouteMessageUtilisateur(pstInfo, nNumber, pArgs, false);
}

void CXError::AddUserMessageListFirst(const _stMyModuleInfo* pstInfo, unsigned int nNumber, va_list* pArgs) {
    _AjouteMessageUtilisateur(pstInfo, nNumber, pArgs, true);
}

void CXError::AddUserMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumber, ...) {
    va_list args;
    va_start(args, nNumber);
    AddUserMessageList(pstInfo, nNumber, &args);
    va_end(args);
}

void CXError::AddUserMessageFirst(const _stMyModuleInfo* pstInfo, unsigned int nNumber, ...) {
    va_list args;
    va_start(args, nNumber);
    AddUserMessageListFirst(pstInfo, nNumber, &args);
    va_end(args);
}

// A null or empty text still adds a line: "ab" becomes "ab" followed by CRLF.
// AddUserMessageNoFormat ignores such a text.
void CXError::AddUserMessage(const wchar_t* pszText) { _AppendLine(&m_pszUserMessage, pszText); }

void CXError::AddUserMessageNoFormat(const wchar_t* pszText) {
    if (pszText && *pszText) _AppendLine(&m_pszUserMessage, pszText);
}

void CXError::AddUserMessageFirst(const wchar_t* pszText) { __AddFirst(&m_pszUserMessage, pszText); }

void CXError::RAZUserMessage() { __vDeleteString(&m_pszUserMessage); }

// Gives an empty text instead of null. The pointer belongs to the record and stops being valid
// when the user text changes.
const wchar_t* CXError::pszGetUserMessage() const { return m_pszUserMessage ? m_pszUserMessage : L""; }

// Unlike a user message, this records no id and no module name. On failure the report line is what
// goes into the debug text.
void CXError::AddDebugMessageList(const _stMyModuleInfo* pstInfo, unsigned int nNumber, va_list* pArgs) {
    CTString s;
    const eRESULTATMESSAGE e = _s_eFormateMessage(pstInfo, nNumber, pArgs, s);
    if (e != MESSAGE_OK) _s_LigneEchec(e, nNumber, s);
    _AddDebugLine(s);
}

void CXError::AddDebugMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumber, ...) {
    // This number means that there is no message to add.
    if (nNumber == 0xFFFFFFFFu) return;
    va_list args;
    va_start(args, nNumber);
    AddDebugMessageList(pstInfo, nNumber, &args);
    va_end(args);
}

void CXError::AddDebugMessagePrintf(const wchar_t* pszFormat, ...) {
    if (!pszFormat) return;
    CTString s;
    va_list args;
    va_start(args, pszFormat);
    s.FormatV(pszFormat, args);
    va_end(args);
    // The formatted result is added as plain text, so a percent sign brought in by an argument is
    // not interpreted again.
    AddDebugMessageNoFormat(s.pszGet());
}

void CXError::AddDebugMessageNoFormat(const wchar_t* pszText) {
    if (pszText && *pszText) _AppendLine(&m_pszDebugMessage, pszText);
}

void CXError::AddDebugMessageFirst(const wchar_t* pszText) {
    if (pszText && *pszText) __AddFirst(&m_pszDebugMessage, pszText);
}

unsigned int CXError::nGetErrorId(int nIndex) const {
    const uint32_t* p = m_tabErrorId.pGet(nIndex);
    // Returns 0 when there is no entry at this index.
    return p ? *p : 0;
}

// Growing the array may throw; the number is then dropped so that reporting an error does not
// raise another one.
void CXError::AddErrorId(unsigned int nId) {
    try {
        m_tabErrorId.xAjoute(nId);
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------
// User errors

unsigned int CXError::nGetRessourceIdFromUserErrorCode(const _stMyModuleInfo* pstInfo, unsigned int nCode) {
    // Gives the message number of the first definition with this code, or 0 if the module has no
    // table or does not define the code.
    if (!pstInfo || !pstInfo->pstErrorDef) return 0;
    for (int64_t i = 0; i < pstInfo->nNbErrorDef; ++i)
        if (pstInfo->pstErrorDef[i].nCode == nCode) return pstInfo->pstErrorDef[i].nMessage;
    return 0;
}

namespace {
// A linear search in which the first entry wins if a code occurs twice. Null covers missing module
// information, a module without a table and an unknown code; _eAppliqueDefinition treats them
// alike.
const STErrorDef* pstDefinition(const _stMyModuleInfo* pstInfo, unsigned int nCode) {
    if (!pstInfo || !pstInfo->pstErrorDef) return nullptr;
    for (int64_t i = 0; i < pstInfo->nNbErrorDef; ++i)
        if (pstInfo->pstErrorDef[i].nCode == nCode) return &pstInfo->pstErrorDef[i];
    return nullptr;
}
}  // namespace

// Last step of setting an error by code. An undefined code makes the record fatal, adds a debug
// line and returns 0, which is not the level just set; m_nUserErrorCode and m_nDetailId then keep
// their previous values.
eERRORLEVEL CXError::_eAppliqueDefinition(const STErrorDef* pstDef, unsigned int nCode) {
    if (!pstDef) {
        SetErrorLevel(ERRORLEVEL_FATALE);
        AddDebugMessagePrintf(L"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <%u>##",
                              nCode);
        return static_cast<eERRORLEVEL>(0);
    }
    m_nUserErrorCode = nCode;
    m_nDetailId = pstDef->nDetailId;
    SetErrorLevel(static_cast<eERRORLEVEL>(pstDef->nNiveau));
    return static_cast<eERRORLEVEL>(pstDef->nNiveau);
}

// Puts a new error on top of what the record holds: its message goes before the earlier lines,
// while code, detail and level are replaced. The module name is forced, so the record now names
// the module of the latest error.
eERRORLEVEL CXError::ChangeUserErrorList(const _stMyModuleInfo* pstInfo, unsigned int nCode, va_list* pArgs) {
    InitModInfo(pstInfo, 1);
    const STErrorDef* pstDef = pstDefinition(pstInfo, nCode);
    if (pstDef) AddUserMessageListFirst(pstInfo, pstDef->nMessage, pArgs);
    return _eAppliqueDefinition(pstDef, nCode);
}

eERRORLEVEL CXError::ChangeUserError(const _stMyModuleInfo* pstInfo, unsigned int nCode, ...) {
    va_list args;
    va_start(args, nCode);
    const eERRORLEVEL e = ChangeUserErrorList(pstInfo, nCode, &args);
    va_end(args);
    return e;
}

// Starts from an empty record, unlike ChangeUserErrorList. RAZ runs before the arguments are
// formatted, so they must not point to texts held by this record.
void CXError::SetUserErrorList(const _stMyModuleInfo* pstInfo, unsigned int nCode, va_list* pArgs) {
    RAZ();
    ChangeUserErrorList(pstInfo, nCode, pArgs);
}

void CXError::SetUserError(const _stMyModuleInfo* pstInfo, unsigned int nCode, ...) {
    va_list args;
    va_start(args, nCode);
    SetUserErrorList(pstInfo, nCode, &args);
    va_end(args);
}

// Same as ChangeUserErrorList with a text supplied by the caller in place of the resource message;
// no id is recorded for it.
eERRORLEVEL CXError::ChangeUserErrorMessage(const _stMyModuleInfo* pstInfo, unsigned int nCode,
                                            const wchar_t* pszText) {
    InitModInfo(pstInfo, 1);
    const STErrorDef* pstDef = pstDefinition(pstInfo, nCode);
    // The caller's text is kept whether or not the code is defined.
    __AddFirst(&m_pszUserMessage, pszText);
    return _eAppliqueDefinition(pstDef, nCode);
}

eERRORLEVEL CXError::SetUserErrorMessage(const _stMyModuleInfo* pstInfo, unsigned int nCode,
                                         const wchar_t* pszText) {
    // pszText must not belong to this record, as its texts are freed here before it is used.
    RAZ();
    return ChangeUserErrorMessage(pstInfo, nCode, pszText);
}

void CXError::SetUserErrorIE(int nMajor, int nMinor, const _stMyModuleInfo* pstInfo, unsigned int nCode, ...) {
    va_list args;
    va_start(args, nCode);
    SetUserErrorList(pstInfo, nCode, &args);
    va_end(args);
    const wchar_t* pszModule = pstInfo && pstInfo->pszNomModule ? pstInfo->pszNomModule : L"";
    // A name given by the module policy takes precedence over the one in the module information.
    // With the name "X" and the numbers 12 and 3, the first debug line reads "IEX=12.3".
    if (const wchar_t* pszNom = KV_stGetPolitiqueModule().pszNomErreurInterne) pszModule = pszNom;
    const wchar_t* pszVersion = pstInfo && pstInfo->pszVersion ? pstInfo->pszVersion : L"";
    AddDebugMessagePrintf(L"IE%s=%u.%u\r\nModule=<%s>\r\nVersion=<%s>", pszModule, static_cast<unsigned>(nMajor),
                          static_cast<unsigned>(nMinor), pszModule, pszVersion);
}

// ---------------------------------------------------------------------------
// System error

void CXError::SetSystemError(int nCode, const wchar_t* pszText) {
    // The code is stored even if copying the text fails. A null text removes the previous one.
    m_nSystemErrorCode = nCode;
    _bCopieTexte(&m_pszSystemErrorMessage, pszText);
}

void CXError::SetSystemErrorParam(int nCode, ...) {
    m_nSystemErrorCode = nCode;
    if (nCode == 0) {
        __vDeleteString(&m_pszSystemErrorMessage);
        return;
    }
    int n = nCode;
    const auto u = static_cast<unsigned int>(nCode);
    // These three values are not errno numbers, so the text of EAGAIN is used for them, while
    // m_nSystemErrorCode keeps the value that was passed.
    if (u >= 0x80000000u && u <= 0x80000002u) n = EAGAIN;
    char sz[256];
    // This is the GNU form of strerror_r: the text may be in a static string rather than in sz, so
    // the returned pointer is the one to read.
    const char* p = strerror_r(n, sz, sizeof sz);
    CTString s;
    s.SetANSIEx(p, -1, 65001);
    _bCopieTexte(&m_pszSystemErrorMessage, s.pszGet());
}

void CXError::SetSystemErrorForGetHostBy(int nCode) {
    m_nSystemErrorCode = nCode;
    CTString s;
    // The text comes from h_errno, not from nCode, so this must be called before another host
    // lookup changes it.
    s.SetANSIEx(hstrerror(h_errno), -1, 65001);
    _bCopieTexte(&m_pszSystemErrorMessage, s.pszGet());
}

// The forms without a code set the system error code to 0, replacing one stored earlier.
void CXError::SetSystemErrorMessage(const wchar_t* pszText) { SetSystemErrorMessage(0, pszText); }

void CXError::SetSystemErrorMessage(int nCode, const wchar_t* pszText) {
    m_nSystemErrorCode = nCode;
    _bCopieTexte(&m_pszSystemErrorMessage, pszText);
}

void CXError::SetSystemErrorMessagePrintf(const wchar_t* pszFormat, ...) {
    CTString s;
    if (pszFormat) {
        va_list args;
        va_start(args, pszFormat);
        s.FormatV(pszFormat, args);
        va_end(args);
    }
    SetSystemErrorMessage(0, s.pszGet());
}

void CXError::SetSystemErrorMessagePrintf(int nCode, const wchar_t* pszFormat, ...) {
    CTString s;
    if (pszFormat) {
        va_list args;
        va_start(args, pszFormat);
        s.FormatV(pszFormat, args);
        va_end(args);
    }
    SetSystemErrorMessage(nCode, s.pszGet());
}

void CXError::SetSystemErrorMessageA(const char* pszText) {
    CTString s;
    if (pszText && *pszText) s.SetANSIEx(pszText, -1, 65001);
    SetSystemErrorMessage(0, s.pszGet());
}

void CXError::SetSystemErrorMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumber, ...) {
    CTString s;
    va_list args;
    va_start(args, nNumber);
    const eRESULTATMESSAGE e = _s_eFormateMessage(pstInfo, nNumber, &args, s);
    va_end(args);
    // A message that cannot be produced becomes the system error text itself, not a debug line.
    if (e != MESSAGE_OK) _s_LigneEchec(e, nNumber, s);
    SetSystemErrorMessage(0, s.pszGet());
}

// ---------------------------------------------------------------------------
// Context

void CXError::SetFunctionName(const wchar_t* pszName, unsigned char nSyntax) {
    // The syntax number changes together with the name: if the name cannot be copied, both keep
    // their old values. A null name counts as copied.
    if (_bCopieTexte(&m_pszFunctionName, pszName)) m_nFunctionSyntax = nSyntax;
}

// Stops at the first text that cannot be copied, in which case the line number and the fields keep
// their previous values. Without a thread name, an EIT_THREAD field set earlier remains.
void CXError::SetVMContext(const wchar_t* pszCaption, const wchar_t* pszObjectName, unsigned int nTypeKVFile,
                           unsigned int nIdCode, unsigned short wLine, const wchar_t* pszThread) {
    if (!_bCopieTexte(&m_pszTraitmentCaption, pszCaption)) return;
    if (!_bCopieTexte(&m_pszObjectName, pszObjectName)) return;
    m_wTraitmentLine = wLine;
    AddInfo(EIT_TYPE_KVFILE, &nTypeKVFile);
    AddInfo(EIT_IDCODE, &nIdCode);
    if (pszThread && *pszThread) AddInfo(EIT_THREAD, pszThread);
}

// ---------------------------------------------------------------------------
// Information fields

void CXError::_LibereValeurInfo(_stERRORINFO& st) {
    // Gives back what a field owns: a text is freed, a counted object loses the reference taken by
    // AddInfo. Numbers and the plain pointer of EIT_POINTEUR_29 own nothing.
    switch (eGenre(st.eType)) {
    case GENRE_TEXTE: __vDeleteString(&st.psz); break;
    case GENRE_KVUNKNOWN:
        if (st.p) static_cast<CKVUnknown*>(st.p)->dwRelease();
        break;
    case GENRE_INTERFACE:
        if (st.p) static_cast<IInterfaceComptee*>(st.p)->Release();
        break;
    default: break;
    }
    // The members share their storage, so this also clears the pointer. The kind stays, and the
    // callers then drop the entry.
    st.n64 = 0;
}

void CXError::_LibereToutesInfos() {
    // The values go first, since they can be reached only through the entries that the next step
    // removes.
    for (int i = 0; i < m_tabInfo.nGetNbElement(); ++i) _LibereValeurInfo(*m_tabInfo.pGet(i));
    m_tabInfo.SupprimeToutEtLibere();
}

// AddInfo replaces a field of the same kind, so there is at most one to find. pnIndex is left
// unset when there is none.
bool CXError::__bGetInfoIndice(eERRORINFOTYPE eType, int* pnIndex) const {
    for (int i = 0; i < m_tabInfo.nGetNbElement(); ++i) {
        if (m_tabInfo.pGet(i)->eType == eType) {
            if (pnIndex) *pnIndex = i;
            return true;
        }
    }
    return false;
}

bool CXError::bHasInfo(eERRORINFOTYPE eType) const { return __bGetInfoIndice(eType, nullptr); }

// Adds a field or replaces the one of the same kind. What pValue means depends on the kind:
// numbers are passed by address (4 or 8 bytes are read), texts and objects as their own pointer.
// Null is ignored, so a number 0 is stored by passing the address of a zero.
void CXError::AddInfo(eERRORINFOTYPE eType, const void* pValue) {
    if (!pValue) return;
    const eGENREINFO eG = eGenre(eType);
    if (eG == GENRE_AUCUN) return;
    int i;
    if (__bGetInfoIndice(eType, &i)) {
        _stERRORINFO& st = *m_tabInfo.pGet(i);
        switch (eG) {
        case GENRE_KVUNKNOWN:
            // The same object again needs no change. For another one, the new reference is taken
            // before the old one is released, as that release may destroy objects that keep the
            // new one alive.
            if (st.p != pValue) {
                auto* p = static_cast<CKVUnknown*>(const_cast<void*>(pValue));
                p->AddRef();
                if (st.p) static_cast<CKVUnknown*>(st.p)->dwRelease();
                st.p = p;
            }
            return;
        case GENRE_TEXTE:
            // The copy is made before the old text goes (__vpszAllocString).
            __vpszAllocString(&st.psz, static_cast<const wchar_t*>(pValue));
            return;
        case GENRE_INTERFACE: {
            auto* p = static_cast<IInterfaceComptee*>(const_cast<void*>(pValue));
            // Taking the reference first also covers the same object passed again: its count goes
            // up by one and back, and cannot reach zero in between.
            p->AddRef();
            if (st.p) static_cast<IInterfaceComptee*>(st.p)->Release();
            st.p = p;
            return;
        }
        case GENRE_ENTIER32:
            // The number fills half of the 64-bit cell; clearing it first leaves nothing of the
            // old value in the other half.
            st.n64 = 0;
            std::memcpy(&st.n32, pValue, sizeof(int32_t));
            return;
        case GENRE_ENTIER64: std::memcpy(&st.n64, pValue, sizeof(int64_t)); return;
        // Stored without a reference or a copy: the caller must keep the target alive as long as
        // the field is in use.
        case GENRE_POINTEUR: st.p = const_cast<void*>(pValue); return;
        case GENRE_AUCUN: return;
        }
        return;
    }
    _stERRORINFO st{};
    st.eType = eType;
    switch (eG) {
    case GENRE_TEXTE:
        // Without memory for the text no field is added, so bHasInfo stays false for this kind.
        if (!__vpszAllocString(&st.psz, static_cast<const wchar_t*>(pValue))) return;
        break;
    case GENRE_KVUNKNOWN:
        st.p = const_cast<void*>(pValue);
        static_cast<CKVUnknown*>(st.p)->AddRef();
        break;
    case GENRE_INTERFACE:
        st.p = const_cast<void*>(pValue);
        static_cast<IInterfaceComptee*>(st.p)->AddRef();
        break;
    case GENRE_ENTIER32: std::memcpy(&st.n32, pValue, sizeof(int32_t)); break;
    case GENRE_ENTIER64: std::memcpy(&st.n64, pValue, sizeof(int64_t)); break;
    case GENRE_POINTEUR: st.p = const_cast<void*>(pValue); break;
    case GENRE_AUCUN: return;
    }
    try {
        m_tabInfo.xAjoute(st);
    } catch (...) {
        // Growing the array failed: what the field would have owned goes back.
        _LibereValeurInfo(st);
    }
}

namespace {
// The value of a field as AddInfo takes it (numbers by address), for copies.
const void* pValeurInfo(const CXError::_stERRORINFO& st) {
    switch (eGenre(st.eType)) {
    case GENRE_ENTIER32: return &st.n32;
    case GENRE_ENTIER64: return &st.n64;
    case GENRE_AUCUN: return nullptr;
    // A text comes out through p because psz occupies the same storage.
    default: return st.p;
    }
}
}  // namespace

// What ppValue must point to depends on the kind, so the caller has to know it beforehand; calling
// with a null ppValue gives the kind alone. Texts and objects are lent: no copy is made and no
// reference added, and the pointer is good until the field changes.
bool CXError::GetInfo(int nIndex, eERRORINFOTYPE* peType, const void** ppValue) const {
    const _stERRORINFO* pst = m_tabInfo.pGet(nIndex);
    if (!pst) {
        // The kind is unknown here, so nothing is written through ppValue:
        // it may be the address of a 32-bit variable.
        if (peType) *peType = EIT_NONE;
        return false;
    }
    const eGENREINFO eG = eGenre(pst->eType);
    if (peType) *peType = eG != GENRE_AUCUN ? pst->eType : EIT_NONE;
    if (!ppValue) return true;
    switch (eG) {
    case GENRE_ENTIER32:
        // ppValue is the address of a 32-bit variable: exactly 4 bytes go there.
        std::memcpy(static_cast<void*>(ppValue), &pst->n32, sizeof(int32_t));
        break;
    case GENRE_ENTIER64:
        // *ppValue holds the address of the caller's 64-bit variable.
        if (*ppValue) std::memcpy(const_cast<void*>(*ppValue), &pst->n64, sizeof(int64_t));
        break;
    case GENRE_AUCUN: *ppValue = nullptr; break;
    default: *ppValue = pst->p; break;
    }
    return true;
}

bool CXError::bGetInfo(eERRORINFOTYPE eType, const void** ppValue) const {
    int i;
    // When the field is absent nothing is written through ppValue, so the caller's variable keeps
    // its initial value.
    if (!__bGetInfoIndice(eType, &i)) return false;
    return GetInfo(i, nullptr, ppValue);
}

void CXError::DeleteInfo(eERRORINFOTYPE eType) {
    int i;
    if (!__bGetInfoIndice(eType, &i)) return;
    // The value is released while its entry still exists; removing the entry first would lose the
    // pointer.
    _LibereValeurInfo(*m_tabInfo.pGet(i));
    m_tabInfo.Supprime(i, 1);
}

namespace {
// A 32-bit field read the way every caller reads it: the field's number is
// written into the variable whose address goes in the out slot.
bool bInfo32(const CXError& e, eERRORINFOTYPE eType, uint32_t& n) {
    // Valid for kinds of GENRE_ENTIER32, where GetInfo writes 4 bytes. With a text or object kind
    // it would write a whole pointer over the 4-byte variable.
    return e.bGetInfo(eType, reinterpret_cast<const void**>(&n));
}
}  // namespace

unsigned int CXError::dwGetTypeKVFile() const {
    uint32_t n = 0;
    return bInfo32(*this, EIT_TYPE_KVFILE, n) ? n : 0;
}

unsigned int CXError::dwGetIdCode() const {
    uint32_t n = 0;
    // An absent field reads as 0xFFFFFFFF here, where dwGetTypeKVFile gives 0.
    return bInfo32(*this, EIT_IDCODE, n) ? n : 0xFFFFFFFFu;
}

// Reads the flags, changes the given bits and stores the result; an absent field counts as 0.
// Clearing bit 4 in 5 leaves 1. The field is stored even when the result is 0, so bHasInfo is true
// afterwards.
void CXError::__SetXInfo(int nBits, int bSet) {
    uint32_t u = 0;
    int32_t n = bInfo32(*this, EIT_XINFO, u) ? static_cast<int32_t>(u) : 0;
    n = bSet ? (n | nBits) : (n & ~nBits);
    AddInfo(EIT_XINFO, &n);
}

bool CXError::__bGetXInfo(int nBits) const {
    uint32_t n = 0;
    // True as soon as one of the requested bits is set, not necessarily all of them.
    return bInfo32(*this, EIT_XINFO, n) && (static_cast<int32_t>(n) & nBits) != 0;
}

// Writes one field as a readable line, or leaves sOut empty if the kind has no name, is left out
// of the short form, or is an empty text not asked for. EIT_SRCFILE with "a.txt" gives
// "EIT_SRCFILE : <a.txt>". A 32-bit number comes in the pointer itself and a 64-bit one by
// address, unlike AddInfo, which takes both by address.
void CXError::__DumpInfo(eERRORINFOTYPE eType, const void* pValue, CTString& sOut, int bEvenIfEmpty, bool bShort) {
    sOut.Vide();
    const wchar_t* pszNom = pszNomInfo(eType);
    if (!pszNom) return;
    if (bShort && (eType == EIT_PILEKL || eType == EIT_DATEHEURE || eType == EIT_COMPOSANT)) return;
    switch (eGenre(eType)) {
    case GENRE_TEXTE: {
        const auto* psz = static_cast<const wchar_t*>(pValue);
        if (!psz || !*psz) {
            if (!bEvenIfEmpty) return;
            psz = L"";
        }
        switch (eType) {
        case EIT_PILEKL:
        case EIT_PILEC: sOut.printf(L"%s :\r\n%s", pszNom, psz); break;
        case EIT_DATEHEURE:
        case EIT_LOCKINFO:
        case EIT_CORRIGE_ETAT:
        case EIT_COMPOSANT: sOut.printf(L"%s : %s", pszNom, psz); break;
        default: sOut.printf(L"%s : <%s>", pszNom, psz); break;
        }
        return;
    }
    case GENRE_ENTIER32: {
        // The number itself travels in the pointer-sized argument.
        const auto n = static_cast<int32_t>(reinterpret_cast<intptr_t>(pValue));
        sOut.printf(L"%s : <%d>", pszNom, n);
        return;
    }
    case GENRE_ENTIER64: {
        int64_t n = 0;
        // A null address is printed as 0.
        if (pValue) std::memcpy(&n, pValue, sizeof n);
        sOut.printf(L"%s : <%lld>", pszNom, static_cast<long long>(n));
        return;
    }
    case GENRE_KVUNKNOWN: sOut.printf(L"%s : <%p>", pszNom, pValue); return;
    case GENRE_INTERFACE: sOut.Set(pszNom); return;
    default: return;
    }
}

void CXError::DumpInfo(eERRORINFOTYPE eType, const void* pValue, CTString* psOut) {
    if (!psOut) return;
    // A separate string is needed because __DumpInfo empties its output, while the result here is
    // appended to what psOut already holds.
    CTString s;
    __DumpInfo(eType, pValue, s, 1, false);
    psOut->Add(s.pszGet());
}

// ---------------------------------------------------------------------------
// Sub-errors

void CXError::__AddSubError(CXError* pSource, int bLight, int bNoUserMessage) {
    if (!pSource) return;
    CXError* pNouveau = nullptr;
    try {
        // Built before the table is looked at: a move from this object itself
        // takes its table away.
        pNouveau = new CXError(m_nModule, pSource, bLight);
        if (!m_ptabSubError) m_ptabSubError = new CTTableau<CXError*>(10, 30);
        m_ptabSubError->xAjoute(pNouveau);
    } catch (...) {
        // Appending is the last step: whatever threw, the new sub-error is not in the table.
        delete pNouveau;
        return;
    }
    // The first sub-error alone passes its user message up to this record; later ones are
    // reachable only through pclGetSubError.
    if (!bNoUserMessage && m_ptabSubError->nGetNbElement() == 1) AddUserMessage(pNouveau->pszGetUserMessage());
}

void CXError::__DeleteAllSubError() {
    if (!m_ptabSubError) return;
    // The table holds pointers, so the objects are deleted one by one before it. Each destructor
    // clears its own sub-errors, which takes down the whole tree.
    for (int i = 0; i < m_ptabSubError->nGetNbElement(); ++i) delete *m_ptabSubError->pGet(i);
    delete m_ptabSubError;
    m_ptabSubError = nullptr;
}

// The sub-error remains owned by this record and disappears with RAZ; the caller must not delete
// it.
CXError* CXError::pclGetSubError(int nIndex) const {
    if (!m_ptabSubError) return nullptr;
    CXError* const* pp = m_ptabSubError->pGet(nIndex);
    return pp ? *pp : nullptr;
}

int CXError::nGetNbSubError() const { return m_ptabSubError ? m_ptabSubError->nGetNbElement() : 0; }

// ---------------------------------------------------------------------------
// Copies

void CXError::vCopy(const CXError* pSource) { Copy(pSource); }

// Duplicates the content of pSource, which is not modified. m_nModule is not copied: the record
// keeps its own module. An exception ends the copy where it stands, with the parts already copied
// kept.
void CXError::Copy(const CXError* pSource) {
    if (!pSource || pSource == this) return;
    try {
        m_eLevel = pSource->m_eLevel;
        m_nUserErrorCode = pSource->m_nUserErrorCode;
        m_nUserErrorCode55 = pSource->m_nUserErrorCode55;
        _bCopieTexte(&m_pszUserMessage, pSource->m_pszUserMessage);
        _bCopieTexte(&m_pszModName, pSource->m_pszModName);
        _bCopieTexte(&m_pszModVersion, pSource->m_pszModVersion);
        _bCopieTexte(&m_pszDebugMessage, pSource->m_pszDebugMessage);
        _bCopieTexte(&m_pszFunctionName, pSource->m_pszFunctionName);
        _bCopieTexte(&m_pszSystemErrorMessage, pSource->m_pszSystemErrorMessage);
        _bCopieTexte(&m_pszTraitmentCaption, pSource->m_pszTraitmentCaption);
        _bCopieTexte(&m_pszObjectName, pSource->m_pszObjectName);
        m_nSystemErrorCode = pSource->m_nSystemErrorCode;
        m_nDetailId = pSource->m_nDetailId;
        m_nFunctionSyntax = pSource->m_nFunctionSyntax;
        m_wTraitmentLine = pSource->m_wTraitmentLine;
        m_nAupresLigne = pSource->m_nAupresLigne;
        m_tabErrorId._Duplique(pSource->m_tabErrorId);
        // Without this, kinds that the source does not have would survive from the old content.
        _LibereToutesInfos();
        for (int i = 0; i < pSource->m_tabInfo.nGetNbElement(); ++i) {
            const _stERRORINFO& st = *pSource->m_tabInfo.pGet(i);
            // A data-access object does not pass from one module to another, so the field is left
            // out when the numbers differ.
            if (st.eType == EIT_DATAACCESS && pSource->m_nModule != m_nModule) continue;
            AddInfo(st.eType, pValeurInfo(st));
        }
        // Full copies, so the two trees share nothing. The user message is not passed up again, as
        // the text copied above already contains it.
        for (int i = 0; i < pSource->nGetNbSubError(); ++i) __AddSubError(pSource->pclGetSubError(i), 0, 1);
    } catch (...) {
    }
}

// Same code behind the text and sub-error operations (slots 3 to 9 of the
// Itanium table, where the destructor takes two entries and dwRelease one)?
// Only then may blocks, arrays and sub-errors move from one object to the
// other: each must be freed by the code that made it.
bool CXError::_bMemesOperations(const CXError* pAutre) const {
    // The table pointer is the first thing in the object; memcpy reads it without casting between
    // unrelated types.
    void* const* pvtMoi;
    void* const* pvtAutre;
    std::memcpy(&pvtMoi, static_cast<const void*>(this), sizeof pvtMoi);
    std::memcpy(&pvtAutre, static_cast<const void*>(pAutre), sizeof pvtAutre);
    if (pvtMoi == pvtAutre) return true;
    // Two classes have different tables yet may share these entries, so the entries themselves are
    // compared.
    for (int i = 3; i <= 9; ++i)
        if (pvtMoi[i] != pvtAutre[i]) return false;
    return true;
}

// Moves blocks and arrays without duplicating them. LightCopy must have checked the operations and
// set the own sub-error table aside before calling this.
void CXError::_LightCopyDirect(CXError* pSource) {
    // Frees the own text, takes over the block and clears the source's pointer, so the block has
    // one owner and the live count drops only by the text that was replaced.
    auto prend = [this](wchar_t** ppMoi, wchar_t** ppSource) {
        __vDeleteString(ppMoi);
        *ppMoi = *ppSource;
        *ppSource = nullptr;
    };
    m_eLevel = pSource->m_eLevel;
    m_nUserErrorCode = pSource->m_nUserErrorCode;
    m_nUserErrorCode55 = pSource->m_nUserErrorCode55;
    prend(&m_pszUserMessage, &pSource->m_pszUserMessage);
    prend(&m_pszModName, &pSource->m_pszModName);
    prend(&m_pszModVersion, &pSource->m_pszModVersion);
    prend(&m_pszDebugMessage, &pSource->m_pszDebugMessage);
    prend(&m_pszFunctionName, &pSource->m_pszFunctionName);
    prend(&m_pszSystemErrorMessage, &pSource->m_pszSystemErrorMessage);
    prend(&m_pszTraitmentCaption, &pSource->m_pszTraitmentCaption);
    prend(&m_pszObjectName, &pSource->m_pszObjectName);
    m_nSystemErrorCode = pSource->m_nSystemErrorCode;
    m_nDetailId = pSource->m_nDetailId;
    m_nFunctionSyntax = pSource->m_nFunctionSyntax;
    m_wTraitmentLine = pSource->m_wTraitmentLine;
    m_nAupresLigne = pSource->m_nAupresLigne;
    m_tabErrorId.Recupere(pSource->m_tabErrorId);
    // The references and texts of the own fields are given back before the array takes over the
    // source's entries.
    _LibereToutesInfos();
    m_tabInfo.Recupere(pSource->m_tabInfo);
    if (pSource->m_nModule != m_nModule) {
        // Another module's data-access object stays with that module.
        int i;
        while (__bGetInfoIndice(EIT_DATAACCESS, &i)) {
            // The reference came along with the array, so it has to be released, not just removed
            // from it.
            _LibereValeurInfo(*m_tabInfo.pGet(i));
            m_tabInfo.Supprime(i, 1);
        }
    }
    // Assigned without freeing a previous table: the pointer is null at this point because
    // LightCopy put the own one aside.
    m_ptabSubError = pSource->m_ptabSubError;
    pSource->m_ptabSubError = nullptr;
}

void CXError::LightCopy(CXError* pSource) {
    if (!pSource || pSource == this) return;
    // The own sub-errors go last: the source may be one of them.
    CTTableau<CXError*>* ptabAncien = m_ptabSubError;
    // Setting the table aside also stops the move or the copy from mixing the old sub-errors with
    // those of the source.
    m_ptabSubError = nullptr;
    try {
        if (_bMemesOperations(pSource)) {
            _LightCopyDirect(pSource);
        } else {
            Copy(pSource);
        }
    } catch (...) {
    }
    // The source ends up empty on both paths, also after a full copy or an exception, so the
    // caller sees one behaviour.
    pSource->RAZ();
    CTTableau<CXError*>* ptabNouveau = m_ptabSubError;
    // __DeleteAllSubError works on the member, so the old table is put back for the deletion and
    // the new one restored after it. If pSource was one of the old sub-errors it is destroyed here
    // and must not be used any more.
    m_ptabSubError = ptabAncien;
    __DeleteAllSubError();
    m_ptabSubError = ptabNouveau;
}

// ---------------------------------------------------------------------------
// Clearing

void CXError::RAZ() {
    // Brings the record back to its empty state, releasing what it owns. m_nModule is kept, since
    // it says whose record this is. The module name goes too, so the next InitModInfo can set it
    // without bForce.
    __vDeleteString(&m_pszUserMessage);
    __vDeleteString(&m_pszDebugMessage);
    __vDeleteString(&m_pszFunctionName);
    __vDeleteString(&m_pszTraitmentCaption);
    __vDeleteString(&m_pszObjectName);
    __vDeleteString(&m_pszSystemErrorMessage);
    __vDeleteString(&m_pszModName);
    __vDeleteString(&m_pszModVersion);
    m_tabErrorId.SupprimeToutEtLibere();
    _LibereToutesInfos();
    __DeleteAllSubError();
    m_eLevel = ERRORLEVEL_AUCUNE;
    m_nUserErrorCode = 0;
    m_nUserErrorCode55 = 0;
    m_nDetailId = 0;
    m_nSystemErrorCode = 0;
    m_nFunctionSyntax = 0;
    m_wTraitmentLine = 0;
    m_nAupresLigne = 0;
}

// ---------------------------------------------------------------------------
// Through the virtual machine

void CXError::SetAnyError(const _stMyModuleInfo*, int nKind, int a, int b) {
    // The global factory fills in the record when there is one; otherwise the kind and its two
    // numbers are kept in a debug line of a fatal error.
    if (IGlobalFactory* pi = CInformationDLL::ms_piGlobalFactory) {
        pi->RemplitErreur(this, nKind, a, b);
        return;
    }
    SetErrorLevel(ERRORLEVEL_FATALE);
    AddDebugMessagePrintf(L"##(CXError)-Erreur <%d> (%d, %d) sans fabrique globale##", nKind, a, b);
}

void CXError::SetErrorNoMemory() {
    const unsigned int nMessage = KV_stGetPolitiqueModule().nMessageMemoire;
    // A module without its own memory message leaves the report to SetAnyError.
    if (nMessage == 0) {
        SetAnyError(nullptr, 100, 0, 0);
        return;
    }
    // The module's own report: nothing here may need the virtual machine,
    // which may be what ran out of memory.
    RAZ();
    // Has to come after RAZ, which resets the level.
    SetErrorLevel(ERRORLEVEL_FATALE);
    AddUserMessageFirst(KLL_pstGetMyModuleInfo(), nMessage);
    SetSystemErrorParam(ENOMEM);
}

// ---------------------------------------------------------------------------
// The module's error class

CXErrorModule::CXErrorModule() : CXError(KLL_pstGetMyModuleInfo()) {}

CXErrorModule::CXErrorModule(unsigned int nCode, ...) : CXError(KLL_pstGetMyModuleInfo()) {
    va_list args;
    va_start(args, nCode);
    // The base is complete by now, so the error can be set as on an existing record; the va_list
    // is passed by address to match the list forms.
    _SetUserErrorModule(nCode, &args);
    va_end(args);
}

CXErrorModule::CXErrorModule(unsigned int nCode, va_list* pArgs) : CXError(KLL_pstGetMyModuleInfo()) {
    _SetUserErrorModule(nCode, pArgs);
}

CXErrorModule::CXErrorModule(const wchar_t* pszDebug, unsigned int nCode, ...) : CXError(KLL_pstGetMyModuleInfo()) {
    va_list args;
    va_start(args, nCode);
    _SetUserErrorModule(nCode, &args);
    va_end(args);
    // Added last for the same reason as in CXError: setting the error clears the debug text.
    AddDebugMessageNoFormat(pszDebug);
}

// Passes this module's information, so the copy belongs to this module; the copy constructor of
// CXError would give it module 0 and could lose the data-access field.
CXErrorModule::CXErrorModule(const CXErrorModule& clSource) : CXError(KLL_pstGetMyModuleInfo(), clSource) {}

// Turns an error of another origin into one of this module. Its texts, fields and sub-errors are
// duplicated, but a data-access object of a different module is left behind.
CXErrorModule::CXErrorModule(const CXError& clSource) : CXError(KLL_pstGetMyModuleInfo(), clSource) {}

CXErrorModule::~CXErrorModule() = default;

void CXErrorModule::_SetUserErrorModule(unsigned int nCode, va_list* pArgs) {
    // The code is looked up in this module's own definition table, so codes of other modules are
    // not found here unless it defines them too.
    SetUserErrorList(KLL_pstGetMyModuleInfo(), nCode, pArgs);
}
