// The error object in which every module reports a failure (CXError): a
// severity level, a user error code defined in the module's table of error
// definitions, user and debug messages, a system error, the identity of the
// module that set the error, the context of the failing call, typed
// information fields and owned sub-errors. Each module's error class
// (CXErrorModule, named _CXErrorModule<N> in module N's own code) is a
// CXError bound to the module's information record; `x` functions throw it
// by value and handlers catch CXError&.
//
// Error objects cross module boundaries by pointer: the virtual machine and
// every module compile this same class, so its field order and its ten
// virtual operations are a binary contract between them, kept below with
// static_asserts. Every text the object holds is a separate heap block of
// wide characters, allocated, grown and freed only through the object's own
// virtual operations (slots 3 to 7), so that a module filling an object
// built by another module goes through the builder's code.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/platform/KVUnknown.h"

struct _stMyModuleInfo;
struct STErrorDef;
class CTString;
// ---- Serialised form ----
class CKVBufferMark;

// Levels. 1 means no error; definitions give 2 or 3 (3 is also the level of
// a code without definition), and may give 0x10001 and 0x10002, which the
// object stores unchanged. Levels with bit 30 set are control levels between
// the modules and the virtual machine.
enum eERRORLEVEL : uint32_t {
    ERRORLEVEL_AUCUNE = 1,
    ERRORLEVEL_NONFATALE = 2,
    ERRORLEVEL_FATALE = 3,
    ERRORLEVEL_ABANDON = 0x40000003,         // abandoned, reported no further
    ERRORLEVEL_FIN_PROGRAMME = 0x40000004,   // the program is to end
    ERRORLEVEL_AUTRE_MODULE = 0x40000010,    // the call is handed on to another module
};

// Kinds of information field. What the value of each kind is (text,
// number, object) is listed with AddInfo.
enum eERRORINFOTYPE : uint32_t {
    EIT_NONE = 0,
    EIT_SRCFILE = 1,
    EIT_DSTFILE = 2,
    EIT_USERNAME = 3,
    EIT_HELPFILE = 4,
    EIT_PATHKVD = 5,
    EIT_LOGICALTABLENAME = 6,
    EIT_ITEMNAME = 7,
    EIT_PATHFIC = 8,
    EIT_PATHNDX = 9,
    EIT_PATHMMO = 10,
    EIT_LINKNAME = 11,
    EIT_RECNUM = 12,
    EIT_ODBCCODE = 13,
    EIT_ODBCDESCRIPTION = 14,
    EIT_BASECODE = 15,
    EIT_NATIVECODE = 16,
    EIT_ADOCODE = 17,
    EIT_BASEMESSAGE = 18,
    EIT_NATIVEMESSAGE = 19,
    EIT_ADOMESSAGE = 20,
    EIT_DATAACCESS = 21,
    EIT_INFOCLIENT = 22,
    EIT_INFOSERVEUR = 23,
    EIT_PILEKL = 24,
    EIT_DATEHEURE = 25,
    EIT_LOCKINFO = 26,
    EIT_CORRIGE_ETAT = 27,
    EIT_INFOCS = 28,
    EIT_POINTEUR_29 = 29,  // a pointer stored as it is, not owned, never dumped
    EIT_XINFO = 30,
    EIT_COMPOSANT = 31,
    EIT_SERVEURCS = 32,
    EIT_PILEC = 33,
    EIT_RESERVE_34 = 34,   // never stored
    EIT_RESERVE_35 = 35,   // never stored
    EIT_HLOCKTIME = 36,
    EIT_HCNXID = 37,
    EIT_EXCEPTIONDOTNET = 38,
    EIT_POSITION_ERREUR = 39,
    EIT_EXCEPTION_CLASS_NAME = 40,
    EIT_TYPE_KVFILE = 41,
    EIT_IDCODE = 42,
    EIT_EXCEPTIONJAVA = 43,
    EIT_CODEHTTP = 44,
    EIT_THREAD = 45,
    EIT_PATHFIC_LIST = 46,
    EIT_DERNIER = 46,
};

// The user error codes that the base library itself raises. Each equals the
// number of its message among the base library's messages (packed into
// every module), and every module's table of error definitions holds their
// definitions (KLL_ERRORDEF_BASE).
enum : uint32_t {
    KVERR_ENREGISTREMENT_ENDOMMAGE = 10201,  // damaged or truncated record
    KVERR_VERSION_PLUS_RECENTE = 10202,      // written for a newer reader
    KVERR_VERSION_TROP_ANCIENNE = 10203,     // older than the reader accepts
};
// Entries (code, message, detail id, level) to put in every module's table of
// error definitions, beside the module's own.
#define KLL_ERRORDEF_BASE                                  \
    {KVERR_ENREGISTREMENT_ENDOMMAGE, 10201, 10201, 3},     \
    {KVERR_VERSION_PLUS_RECENTE, 10202, 10202, 3},         \
    {KVERR_VERSION_TROP_ANCIENNE, 10203, 10203, 3}

class CXError : public CKVUnknown {
public:
    // One information field: the kind, then a 64-bit value whose meaning
    // follows the kind.
    struct _stERRORINFO {
        eERRORINFOTYPE eType;
        union {
            wchar_t* psz;   // owned text
            int64_t n64;    // 64-bit number
            int32_t n32;    // 32-bit number (the low half)
            void* p;        // object, interface or plain pointer
        };
    };

    // ---- Construction ----
    // Every constructor first builds an empty object: count 0, level 1,
    // codes 0, no text, empty arrays, no sub-error table.
    // Owning module number from pstInfo (0 for null); the module name and
    // version stay null until a user message or error is set.
    explicit CXError(const _stMyModuleInfo* pstInfo);
    // Then SetUserError with the arguments.
    CXError(const _stMyModuleInfo* pstInfo, unsigned int nCode, ...);
    CXError(const _stMyModuleInfo* pstInfo, unsigned int nCode, va_list* pArgs);
    // Then SetUserError, then AddDebugMessageNoFormat(pszDebug).
    CXError(const _stMyModuleInfo* pstInfo, const wchar_t* pszDebug, unsigned int nCode, ...);
    CXError(const _stMyModuleInfo* pstInfo, const wchar_t* pszDebug, unsigned int nCode, va_list* pArgs);
    // Then LightCopy(source) when bLight, else Copy(source).
    CXError(const _stMyModuleInfo* pstInfo, CXError* pSource, int bLight);
    CXError(const _stMyModuleInfo* pstInfo, CXError& clSource, int bLight);
    CXError(unsigned int nModule, CXError* pSource, int bLight);
    // Then Copy.
    CXError(const _stMyModuleInfo* pstInfo, const CXError& clSource);
    // Owning module number 0, then Copy.
    CXError(const CXError& clSource);
    // The texts are owned: an assignment would share them.
    CXError& operator=(const CXError&) = delete;

    // ---- Virtual operations: the slot order is shared by every module ----
    // 1: RAZ, module number 0, then the arrays are destroyed.
    ~CXError() override;
    // 2: dwRelease, from CKVUnknown.
    // 3: *ppsz becomes a new copy of psz (length + 1 characters; null psz is
    // taken as an empty text), the previous content being freed; returns the
    // copy. Null on failure, *ppsz then left as it was.
    virtual wchar_t* __vpszAllocString(wchar_t** ppsz, const wchar_t* psz);
    // 4: *ppsz becomes a copy of psz (null: empty), reusing its block by
    // reallocation (allocating when *ppsz is null); nothing when psz is *ppsz
    // itself; psz may point inside *ppsz. Returns the block, null on failure
    // (*ppsz then left as it was).
    virtual wchar_t* __vpszReallocString(wchar_t** ppsz, const wchar_t* psz);
    // 5: resizes *ppsz to nLength + 1 characters, keeping what fits, and
    // writes a terminator at nLength (a new block is an empty text). Returns
    // the block, null on failure (*ppsz then left as it was).
    virtual wchar_t* __vpszReallocString(wchar_t** ppsz, size_t nLength);
    // 6: appends psz (which may point inside *ppsz) to *ppsz, allocating a
    // copy when *ppsz is null. Returns the block, null on failure (*ppsz
    // then left as it was).
    virtual wchar_t* __vpszConcatString(wchar_t** ppsz, const wchar_t* psz);
    // 7: frees *ppsz when not null and sets it to null.
    virtual void __vDeleteString(wchar_t** ppsz);
    // 8: appends a new CXError with this object's owning module number, built
    // from pSource (moved when bLight, copied otherwise). When bNoUserMessage
    // is clear and it is the only sub-error, its user message is appended to
    // this object's with AddUserMessage. Exceptions are swallowed.
    virtual void __AddSubError(CXError* pSource, int bLight, int bNoUserMessage);
    // 9: destroys and frees every sub-error (not released) and the table.
    virtual void __DeleteAllSubError();
    // 10: Copy.
    virtual void vCopy(const CXError* pSource);

    // ---- Construction helpers ----
    // Reset the scalar fields and null the texts without freeing them (the
    // first also sets the owning module number).
    void __InitConstructor(unsigned int nModule);
    void __InitMembers();
    void __InitInternalModInfo(unsigned int nModule) { m_nModule = nModule; }

    // ---- Identity of the module that set the user error ----
    // With bForce, module name and version become copies of the record's;
    // otherwise they are set only while the module name is null.
    void InitModInfo(const _stMyModuleInfo* pstInfo, int bForce);
    void InitModName(const wchar_t* psz);
    void InitModVersion(const wchar_t* psz);
    const wchar_t* pszGetModName() const { return m_pszModName; }        // null when none
    const wchar_t* pszGetModVersion() const { return m_pszModVersion; }  // null when none
    // The number of the module whose code built the object.
    unsigned int nGetOwnerModule() const { return m_nModule; }

    // ---- Level and codes ----
    // Level 1 runs RAZ; another level is stored; nothing when unchanged.
    void SetErrorLevel(eERRORLEVEL eLevel);
    eERRORLEVEL eGetErrorLevel() const { return m_eLevel; }
    bool bEstErreur() const { return m_eLevel != ERRORLEVEL_AUCUNE; }
    void SetUserErrorCode(unsigned int nCode) { m_nUserErrorCode = nCode; }
    unsigned int nGetUserErrorCode() const { return m_nUserErrorCode; }
    void SetUserErrorCode55(unsigned int nCode) { m_nUserErrorCode55 = nCode; }
    unsigned int nGetUserErrorCode55() const { return m_nUserErrorCode55; }
    void SetDetailId(unsigned int nId) { m_nDetailId = nId; }
    unsigned int nGetDetailId() const { return m_nDetailId; }

    // ---- User errors ----
    // RAZ, then ChangeUserErrorList.
    void SetUserError(const _stMyModuleInfo* pstInfo, unsigned int nCode, ...);
    void SetUserErrorList(const _stMyModuleInfo* pstInfo, unsigned int nCode, va_list* pArgs);
    // Sets user error nCode on top of what the object holds: the module
    // identity becomes the record's; the code is looked up in the record's
    // table of definitions; its message, formatted with the arguments, goes
    // in front of the user messages. Returns the definition's level, 0 when
    // the code has no definition (the level then becomes 3 and the debug
    // message says so).
    eERRORLEVEL ChangeUserError(const _stMyModuleInfo* pstInfo, unsigned int nCode, ...);
    eERRORLEVEL ChangeUserErrorList(const _stMyModuleInfo* pstInfo, unsigned int nCode, va_list* pArgs);
    // The same with pszText itself put in front of the user messages (no
    // resource, no error id); the text is kept even when nCode has no
    // definition.
    eERRORLEVEL SetUserErrorMessage(const _stMyModuleInfo* pstInfo, unsigned int nCode, const wchar_t* pszText);
    eERRORLEVEL ChangeUserErrorMessage(const _stMyModuleInfo* pstInfo, unsigned int nCode, const wchar_t* pszText);
    // SetUserError, then the internal-error line "IE<module>=<major>.<minor>"
    // with the module's name and version in the debug message.
    void SetUserErrorIE(int nMajor, int nMinor, const _stMyModuleInfo* pstInfo, unsigned int nCode, ...);
    // The message number of the code's definition; 0 when none.
    static unsigned int nGetRessourceIdFromUserErrorCode(const _stMyModuleInfo* pstInfo, unsigned int nCode);

    // ---- User messages (several are separated by CR LF) ----
    // Message nNumber of the module, formatted with the arguments, appended
    // (the First forms: put in front); its number goes to the error ids. A
    // message that is missing or formats to nothing leaves a debug line.
    void AddUserMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumber, ...);
    void AddUserMessageList(const _stMyModuleInfo* pstInfo, unsigned int nNumber, va_list* pArgs);
    void AddUserMessageFirst(const _stMyModuleInfo* pstInfo, unsigned int nNumber, ...);
    void AddUserMessageListFirst(const _stMyModuleInfo* pstInfo, unsigned int nNumber, va_list* pArgs);
    // Appends the text unchanged (the separator first when a message exists,
    // even an empty one); null counts as empty. Never used as a format.
    void AddUserMessage(const wchar_t* pszText);
    // The same, but a null or empty text is ignored.
    void AddUserMessageNoFormat(const wchar_t* pszText);
    // Puts the text in front: text CR LF old (also for an empty old text).
    void AddUserMessageFirst(const wchar_t* pszText);
    void RAZUserMessage();
    // Never null.
    const wchar_t* pszGetUserMessage() const;

    // ---- Debug messages ----
    // Message nNumber of the module formatted and appended, with the same
    // fallbacks as user messages; no error id, no module identity. Number
    // 0xFFFFFFFF is ignored.
    void AddDebugMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumber, ...);
    void AddDebugMessageList(const _stMyModuleInfo* pstInfo, unsigned int nNumber, va_list* pArgs);
    // pszFormat is the caller's own printf-style format (wide conventions).
    void AddDebugMessagePrintf(const wchar_t* pszFormat, ...);
    // Appends / puts in front the text unchanged; null or empty is ignored.
    void AddDebugMessageNoFormat(const wchar_t* pszText);
    void AddDebugMessageFirst(const wchar_t* pszText);
    const wchar_t* pszGetDebugMessage() const { return m_pszDebugMessage; }  // null when none

    // ---- Message numbers of the user messages, in message order ----
    int nNumErrorId() const { return m_tabErrorId.nGetNbElement(); }
    // 0 for an index outside [0, nNumErrorId()).
    unsigned int nGetErrorId(int nIndex) const;
    void AddErrorId(unsigned int nId);

    // ---- System error ----
    void SetSystemError(int nCode, const wchar_t* pszText);
    // Code 0 frees the message; any other code takes the system's text for
    // it (0x80000000 to 0x80000002 that of EAGAIN). The arguments are not
    // used.
    void SetSystemErrorParam(int nCode, ...);
    // The code, and the text of the current host-lookup error (h_errno).
    void SetSystemErrorForGetHostBy(int nCode);
    // Code 0 and the text.
    void SetSystemErrorMessage(const wchar_t* pszText);
    void SetSystemErrorMessagePrintf(const wchar_t* pszFormat, ...);
    // Code 0 and the UTF-8 text converted; null or empty gives an empty text.
    void SetSystemErrorMessageA(const char* pszText);
    // The code, and a copy of the text (null frees the message).
    void SetSystemErrorMessage(int nCode, const wchar_t* pszText);
    void SetSystemErrorMessagePrintf(int nCode, const wchar_t* pszFormat, ...);
    // Code 0 and message nNumber of the module formatted (the fallback lines
    // of user messages are written as the system message).
    void SetSystemErrorMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumber, ...);
    int dwGetSystemErrorCode() const { return m_nSystemErrorCode; }
    const wchar_t* pszGetSystemErrorMessage() const { return m_pszSystemErrorMessage; }  // null when none

    // ---- Context of the failing call ----
    // Copies the name (null frees it); the syntax is stored only when the
    // copy succeeded.
    void SetFunctionName(const wchar_t* pszName, unsigned char nSyntax);
    const wchar_t* pszGetFunctionName() const { return m_pszFunctionName; }  // null when none
    unsigned char nGetFunctionSyntax() const { return m_nFunctionSyntax; }
    // Copies caption and object name (when a copy fails nothing else is set),
    // stores the line, adds EIT_TYPE_KVFILE and EIT_IDCODE, and EIT_THREAD
    // when pszThread is not empty.
    void SetVMContext(const wchar_t* pszCaption, const wchar_t* pszObjectName, unsigned int nTypeKVFile,
                      unsigned int nIdCode, unsigned short wLine, const wchar_t* pszThread);
    const wchar_t* pszGetTraitmentCaption() const { return m_pszTraitmentCaption; }  // null when none
    const wchar_t* pszGetObjectName() const { return m_pszObjectName; }              // null when none
    unsigned short wGetTraitmentLine() const { return m_wTraitmentLine; }

    // ---- Information fields ----
    // The kinds, and the value AddInfo takes for each:
    //   text kinds (1-11, 13, 14, 18-20, 22-28, 31-33, 39, 40, 45, 46): the
    //     text (const wchar_t*); the object holds its own copy;
    //   32-bit kinds (15-17, 30, 37, 41, 42, 44): the address of an int32_t;
    //   64-bit kinds (12, 36): the address of an int64_t;
    //   EIT_DATAACCESS (21): the CKVUnknown object, which gets one reference;
    //   EIT_EXCEPTIONDOTNET, EIT_EXCEPTIONJAVA (38, 43): a counted interface
    //     (add-reference in its second slot, release in its third);
    //   kind 29: a pointer stored as it is.
    // Kinds 0, 34, 35 and above 46 hold nothing. Numbers come out another
    // way (GetInfo, __DumpInfo): this contract is shared with the other
    // modules and the virtual machine, which compile the same class.

    // Adds the field, or replaces the value of the existing field of that
    // kind. A null value or a kind that holds nothing changes nothing; a
    // text that cannot be copied is not added.
    void AddInfo(eERRORINFOTYPE eType, const void* pValue);
    // The value of the first field of that kind, handed out as GetInfo does;
    // false, with nothing written, when absent.
    bool bGetInfo(eERRORINFOTYPE eType, const void** ppValue) const;
    // Field nIndex: its kind (EIT_NONE for the kinds that hold nothing) and
    // its value. The out slot is read by kind, as every module and the
    // virtual machine read it:
    //   32-bit kinds: ppValue is taken as the address of a 32-bit variable,
    //     which receives the number (exactly 4 bytes are written);
    //   64-bit kinds (EIT_RECNUM, EIT_HLOCKTIME): *ppValue must hold the
    //     address of a 64-bit variable, which receives the number (nothing is
    //     written when *ppValue is null);
    //   the others: *ppValue receives the text, object or pointer held.
    // False, with EIT_NONE and nothing written through ppValue, for an index
    // outside [0, nNumInfo()). Either output may be null.
    bool GetInfo(int nIndex, eERRORINFOTYPE* peType, const void** ppValue) const;
    bool bHasInfo(eERRORINFOTYPE eType) const;
    bool __bGetInfoIndice(eERRORINFOTYPE eType, int* pnIndex) const;
    int nNumInfo() const { return m_tabInfo.nGetNbElement(); }
    // Frees and removes the first field of that kind.
    void DeleteInfo(eERRORINFOTYPE eType);
    // EIT_TYPE_KVFILE, or 0.
    unsigned int dwGetTypeKVFile() const;
    // EIT_IDCODE, or 0xFFFFFFFF.
    unsigned int dwGetIdCode() const;
    // Sets (bSet) or clears the bits in EIT_XINFO (0 when absent).
    void __SetXInfo(int nBits, int bSet);
    // True when EIT_XINFO shares a bit with nBits.
    bool __bGetXInfo(int nBits) const;
    // Replaces sOut with the dump line of a value of that kind ("EIT_RECNUM :
    // <42>"). pValue carries the number itself for 32-bit kinds, points to
    // the number for 64-bit kinds, and is the text or object for the others.
    // A text kind with a null or empty text gives nothing unless
    // bEvenIfEmpty; with bShort, EIT_PILEKL, EIT_DATEHEURE and EIT_COMPOSANT
    // give nothing; kinds that hold nothing and kind 29 give nothing.
    static void __DumpInfo(eERRORINFOTYPE eType, const void* pValue, CTString& sOut, int bEvenIfEmpty, bool bShort);
    // Appends the dump line made with bEvenIfEmpty set and bShort clear.
    static void DumpInfo(eERRORINFOTYPE eType, const void* pValue, CTString* psOut);

    // ---- Text dump (XErrorDump.cpp) ----
    // Selection bits of a dump: the parts, then the forms.
    enum eXERROR_INFO : uint32_t {
        XEI_MODULE = 0x1,
        XEI_CONTEXTE = 0x2,
        XEI_NIVEAU = 0x4,
        XEI_CODE = 0x8,
        XEI_CODE55 = 0x10,
        XEI_CODE_SYSTEME = 0x20,
        XEI_MESSAGE_SYSTEME = 0x40,
        XEI_MESSAGE = 0x80,
        XEI_DEBUG = 0x100,
        XEI_INFOS = 0x200,
        XEI_DETAIL = 0x400,
        XEI_SOUS_ERREURS = 0x800,
        XEI_COMPACT = 0x10000000,          // no empty lines between groups, no infos header
        XEI_MESSAGE_SEUL = 0x40000000,     // the user message without its header line
        XEI_PRESENTS_SEULS = 0x80000000,   // an absent part prints nothing
    };
    // Appends the dump of the selected parts to sOut; the texts are the
    // module's messages 25311, 25770 and 28842 to 28865.
    void StringDump(CTString& sOut, eXERROR_INFO eFlags) const;
    CTString StringDump(eXERROR_INFO eFlags) const;
    void TraceDump() const {}

    // ---- Sub-errors ----
    void AddSubError(CXError* pError) { __AddSubError(pError, 0, 0); }
    void AddSubErrorLight(CXError* pError) { __AddSubError(pError, 1, 0); }
    void AddSubErrorNoUserMessage(CXError* pError) { __AddSubError(pError, 0, 1); }
    void AddSubErrorLightNoUserMessage(CXError* pError) { __AddSubError(pError, 1, 1); }
    void DeleteAllSubError() { __DeleteAllSubError(); }
    // Null for an index outside [0, nGetNbSubError()).
    CXError* pclGetSubError(int nIndex) const;
    int nGetNbSubError() const;

    // ---- Copies ----
    // Full copy (nothing when the source is the object itself or null): the
    // source's sub-errors are added after the object's own; EIT_DATAACCESS is
    // copied only between objects of the same owning module. An exception
    // ends the copy where it stands.
    void Copy(const CXError* pSource);
    void Copy(const CXError& clSource) { Copy(&clSource); }
    // Moves the contents of pSource here and leaves pSource empty; the
    // object's own sub-errors are deleted. Blocks are taken over only when
    // both objects have the same text and sub-error operations (built by
    // the same code); otherwise the contents are copied through this
    // object's operations and the source is cleared through its own.
    void LightCopy(CXError* pSource);

    // ---- Serialised form ----
    // The byte form in which a whole error, sub-errors included, travels
    // between processes (a replication server and its client). Defined by
    // the replication module's base library (replication/baselib), which
    // alone moves errors this way. Serialise appends at the buffer's
    // position; bDeserialise replaces the whole content by the error read
    // there, false on damaged or unsupported data (what was read stays).
    void Serialise(CKVBufferMark& clBuffer) const;
    bool bDeserialise(CKVBufferMark& clBuffer);

    // ---- Clearing ----
    // Frees every text, empties the error ids and the information fields,
    // deletes the sub-errors; level 1, codes, syntax and line 0. The owning
    // module number stays.
    void RAZ();
    void __RAZALL() {
        RAZ();
        m_nModule = 0;
    }

    // ---- Through the virtual machine's global factory ----
    // The factory fills the object with its error kind 100 (out of memory).
    void SetErrorNoMemory();
    // The factory fills the object with (nKind, a, b). Without a factory the
    // level becomes 3 and the debug message tells the three values.
    void SetAnyError(const _stMyModuleInfo* pstInfo, int nKind, int a, int b);

    // Text blocks of error objects allocated by this module's code and not
    // yet freed (a leak and ownership check across modules).
    static long s_nGetNbTexteVivant();

private:
    // Separator between messages.
    void _AppendLine(wchar_t** ppsz, const wchar_t* pszText);
    void __AddFirst(wchar_t** ppsz, const wchar_t* pszText);
    // pszText as a new last line, or as a new first line when bDebut.
    void _AjouteLigne(wchar_t** ppsz, const wchar_t* pszText, bool bDebut);
    // Message nNumber of the module as a new last (or first) user line, its
    // id with it; a debug line says why when it cannot be formatted.
    void _AjouteMessageUtilisateur(const _stMyModuleInfo* pstInfo, unsigned int nNumber, va_list* pArgs, bool bDebut);
    // Code, detail and level of the definition; without one, a fatal level
    // and a debug line naming the code.
    eERRORLEVEL _eAppliqueDefinition(const STErrorDef* pstDef, unsigned int nCode);
    // *ppsz becomes a copy of psz, or is freed for a null psz; false when the
    // copy could not be allocated.
    bool _bCopieTexte(wchar_t** ppsz, const wchar_t* psz);
    // Formats message nNumber; the fallback debug line goes into *ppszErreur.
    // 0 formatted, 1 not loaded, 2 empty.
    enum eRESULTATMESSAGE : int { MESSAGE_OK = 0, MESSAGE_NON_CHARGE = 1, MESSAGE_VIDE = 2 };
    static eRESULTATMESSAGE _s_eFormateMessage(const _stMyModuleInfo* pstInfo, unsigned int nNumber, va_list* pArgs,
                                               CTString& sOut);
    static void _s_LigneEchec(eRESULTATMESSAGE e, unsigned int nNumber, CTString& sOut);
    void _AddDebugLine(const CTString& s);
    void _LibereValeurInfo(_stERRORINFO& st);
    void _LibereToutesInfos();
    bool _bMemesOperations(const CXError* pAutre) const;
    void _LightCopyDirect(CXError* pSource);

    eERRORLEVEL m_eLevel;
    uint32_t m_nUserErrorCode;
    wchar_t* m_pszUserMessage;
    wchar_t* m_pszDebugMessage;
    wchar_t* m_pszFunctionName;
    wchar_t* m_pszModName;
    wchar_t* m_pszModVersion;
    uint8_t m_nFunctionSyntax;
    uint32_t m_nDetailId;
    CTTableau<uint32_t> m_tabErrorId;
    CTTableau<_stERRORINFO> m_tabInfo;
    int32_t m_nSystemErrorCode;
    wchar_t* m_pszSystemErrorMessage;
    wchar_t* m_pszTraitmentCaption;
    uint16_t m_wTraitmentLine;
    int16_t m_nAupresLigne;  // kept beside the line: cleared, copied and moved with it
    CTTableau<CXError*>* m_ptabSubError;
    wchar_t* m_pszObjectName;
    uint32_t m_nModule;
    uint32_t m_nUserErrorCode55;

    friend struct CXErrorLayout;
};
static_assert(sizeof(CXError::_stERRORINFO) == 16);
static_assert(offsetof(CXError::_stERRORINFO, n64) == 8);
static_assert(sizeof(CXError) == 208, "the field order is shared with the virtual machine and every module");

// The error class of the module this code is compiled into: a CXError bound
// to the module's information record (KLL_pstGetMyModuleInfo, provided by
// each module). The base library's code throws it; the module's own code
// names it after its number, _CXErrorModule<N>.
class CXErrorModule : public CXError {
public:
    CXErrorModule();
    // Sets user error nCode with the arguments at once (SetUserErrorList).
    explicit CXErrorModule(unsigned int nCode, ...);
    CXErrorModule(unsigned int nCode, va_list* pArgs);
    // The same, then AddDebugMessageNoFormat(pszDebug).
    CXErrorModule(const wchar_t* pszDebug, unsigned int nCode, ...);
    // Full copies, bound to this module.
    CXErrorModule(const CXErrorModule& clSource);
    explicit CXErrorModule(const CXError& clSource);
    ~CXErrorModule() override;

protected:
    void _SetUserErrorModule(unsigned int nCode, va_list* pArgs);
};

template <unsigned int N>
class _CXErrorModule final : public CXErrorModule {
public:
    _CXErrorModule() = default;
    explicit _CXErrorModule(unsigned int nCode, ...) {
        va_list args;
        va_start(args, nCode);
        _SetUserErrorModule(nCode, &args);
        va_end(args);
    }
    _CXErrorModule(unsigned int nCode, va_list* pArgs) : CXErrorModule(nCode, pArgs) {}
    _CXErrorModule(const wchar_t* pszDebug, unsigned int nCode, ...) {
        va_list args;
        va_start(args, nCode);
        _SetUserErrorModule(nCode, &args);
        va_end(args);
        AddDebugMessageNoFormat(pszDebug);
    }
    _CXErrorModule(const _CXErrorModule& clSource) : CXErrorModule(clSource) {}
    ~_CXErrorModule() override = default;
};
