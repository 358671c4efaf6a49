// The one stream interface of the library (IXStream): disk files, file
// objects (CXFile) and the serialisation buffer's file transfers all speak
// it. The interface gives defaults for every operation (most succeed doing
// nothing), the formatted-text writers and the line readers that every
// stream inherits. Each stream holds its own error object.
//
// The slot order of the virtual operations is shared by every module and
// by the streams derived elsewhere (CDiskFile adds its own after the
// reserved slots at the end): never reorder, insert or remove one.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "base/platform/KVUnknown.h"

class CXError;
class CTString;
class CDiskFile;

class IXStream : public CKVUnknown {
public:
    // Modes, numerically the Linux values.
    enum eACCESS : int32_t {
        eACCESS_AUCUN = -1,  // answered by veGetAccess when nothing is allowed
        eACCESS_READ = 0,
        eACCESS_WRITE = 1,
        eACCESS_READWRITE = 2,
    };
    enum eSHARE : int32_t { eSHARE_READLOCK = 0, eSHARE_WRITELOCK = 1, eSHARE_NOLOCK = 2 };
    enum eCREATE : int32_t {
        eCREATE_OPEN = 0,           // open an existing stream
        eCREATE_OPEN_ALWAYS = 64,   // open, or else create
        eCREATE_CREATE = 576,       // create, emptied when it exists
    };
    enum eFLAG : int32_t {
        eFLAG_NONE = 0,
        eFLAG_WRITE_THROUGH = 2,
        eFLAG_DIRECTORY = 0x10000,  // a directory may be opened
    };
    enum eSEEK : int32_t { eSEEK_BEGIN = 0, eSEEK_CURRENT = 1, eSEEK_END = 2 };
    enum eGROW : int32_t { eGROW_ABSOLUTE = 0, eGROW_RELATIVE = 1 };

    // Flag of bReadLine: only the pair CR LF ends a line.
    static constexpr uint32_t nREADLINE_CRLF_SEULEMENT = 1;

    // Creates the stream's error object for this module and holds one count on it.
    IXStream();
    IXStream(const IXStream&) = delete;
    IXStream& operator=(const IXStream&) = delete;

    // ---- Virtual operations, in slot order ----
    // 0, 1: release the error object. 2: dwRelease (CKVUnknown).
    ~IXStream() override;
    // 3. *pnCree (when given) tells whether the stream was created.
    virtual bool bOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag,
                       int* pnCree);
    // 4. Every stream provides it.
    virtual void Close() = 0;
    // 5
    virtual bool bReopen(eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag);
    // 6, 7: seek to nOffset first when the position differs (false when
    // that fails), then the plain forms.
    virtual bool bWrite(int64_t nOffset, const void* pData, uint32_t nTaille, uint32_t* pnEcrit);
    virtual bool bRead(int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu);
    // 8, 9. A count pointer may be null: the transfer must then be exact.
    virtual bool bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit);
    virtual bool bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu);
    // 10
    virtual bool bSeek(int64_t nOffset, eSEEK eOrigine);
    // 11, 12
    virtual int64_t oGetSize();
    virtual int64_t oGetSizeFast();
    // 13
    virtual bool bFlush();
    // 14, 15
    virtual bool bSetSize(int64_t nTaille, eGROW eGrow);
    virtual bool bIncreaseSize(int64_t nTaille);
    // 16-19. Formatted text written whole, without its terminator (wide
    // text 4 bytes a character); false when the format is refused.
    virtual bool bWriteString(const char* pszFormat, ...);
    virtual bool bWriteStringList(const char* pszFormat, va_list args);
    virtual bool bWriteString(const wchar_t* pszFormat, ...);
    virtual bool bWriteStringList(const wchar_t* pszFormat, va_list args);
    // 20, 21. Reads one line (without its end) into pszCible of nTaille
    // characters; *pnTronque (required) becomes 1 when the line was cut to
    // nTaille - 1 characters (the rest comes with the next call). nFlags:
    // nREADLINE_CRLF_SEULEMENT. False when no line is left or the stream fails.
    virtual bool bReadLine(char* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags);
    virtual bool bReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags);
    // 22. Copies n bytes from the position into piCible (n < 0: up to the end).
    virtual bool bExtract(IXStream* piCible, int64_t n);
    // 23-26
    virtual bool bLockFile(int64_t nOffset, int64_t n);
    virtual bool bUnlockFile(int64_t nOffset, int64_t n);
    virtual bool bLock(int64_t nOffset, int64_t n);
    virtual bool bUnlock(int64_t nOffset, int64_t n);
    // 27. Null when none.
    virtual const wchar_t* pszGetName();
    // 28. -1 when the stream has no position.
    virtual int64_t oGetOffset();
    // 29
    virtual bool bIsOpen();
    // 30, 31: the stream's error object.
    virtual CXError* pclGetXError();
    virtual CXError* _pclGetXError();
    // 32. Names the stream for its error messages (may throw std::bad_alloc).
    virtual void vxSetNameForError(const wchar_t* pszNom);
    // The same reporting exhausted memory by false (no name kept then); true
    // for a stream that keeps no name.
    bool vbSetNameForError(const wchar_t* pszNom);
    // 33. Every stream provides it.
    virtual eACCESS veGetAccess() = 0;
    // 34
    virtual bool bGetVFSFileName(CTString* psCible);
    // 35. Locks (bVerrouille) or unlocks the whole stream; a write lock
    // instead of a read lock when bExclusif.
    virtual bool bLockFileEx(bool bVerrouille, bool bExclusif);
    // 36
    virtual void m567EmptyMethodXStream();
    // 37
    virtual bool bExtendFile(int64_t nTaille);
    // 38. A disk file returns itself.
    virtual CDiskFile* vpclCastDiskFile();
    // 39-51: reserved.
    virtual void m586EmptyMethodXStream();
    virtual void m587EmptyMethodXStream();
    virtual void m588EmptyMethodXStream();
    virtual void m589EmptyMethodXStream();
    virtual void m590EmptyMethodXStream();
    virtual void m591EmptyMethodXStream();
    virtual void m592EmptyMethodXStream();
    virtual void m593EmptyMethodXStream();
    virtual void m594EmptyMethodXStream();
    virtual void m595EmptyMethodXStream();
    virtual void m596EmptyMethodXStream();
    virtual void m597EmptyMethodXStream();
    virtual void m598EmptyMethodXStream();

    // ---- Throwing forms ----
    // Each x-member runs its b-member (the same steps, the same error object)
    // and, where that answers false, throws the module's error built from
    // the stream's error object (KV_xLeveErreurFlux). They return nothing
    // where the b-member returned only its answer.
    void xOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag, int* pnCree) {
        _xVerifie(bOpen(pszNom, eAccess, eShare, eCreate, eFlag, pnCree));
    }
    void xReopen(eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag) {
        _xVerifie(bReopen(eAccess, eShare, eCreate, eFlag));
    }
    void xWrite(int64_t nOffset, const void* pData, uint32_t nTaille, uint32_t* pnEcrit) {
        _xVerifie(bWrite(nOffset, pData, nTaille, pnEcrit));
    }
    void xRead(int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu) {
        _xVerifie(bRead(nOffset, pCible, nTaille, pnLu));
    }
    void xWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit) { _xVerifie(bWrite(pData, nTaille, pnEcrit)); }
    void xRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) { _xVerifie(bRead(pCible, nTaille, pnLu)); }
    void xSeek(int64_t nOffset, eSEEK eOrigine) { _xVerifie(bSeek(nOffset, eOrigine)); }
    // A negative size is a failure.
    int64_t xoGetSize();
    int64_t xoGetSizeFast();
    void xFlush() { _xVerifie(bFlush()); }
    void xSetSize(int64_t nTaille, eGROW eGrow) { _xVerifie(bSetSize(nTaille, eGrow)); }
    void xIncreaseSize(int64_t nTaille) { _xVerifie(bIncreaseSize(nTaille)); }
    void xWriteString(const char* pszFormat, ...);
    void xWriteStringList(const char* pszFormat, va_list args) { _xVerifie(bWriteStringList(pszFormat, args)); }
    void xWriteString(const wchar_t* pszFormat, ...);
    void xWriteStringList(const wchar_t* pszFormat, va_list args) { _xVerifie(bWriteStringList(pszFormat, args)); }
    // False when no line is left; a failing stream throws.
    bool xbReadLine(char* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags);
    bool xbReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags);
    void xExtract(IXStream* piCible, int64_t n) { _xVerifie(bExtract(piCible, n)); }
    void xLockFile(int64_t nOffset, int64_t n) { _xVerifie(bLockFile(nOffset, n)); }
    void xUnlockFile(int64_t nOffset, int64_t n) { _xVerifie(bUnlockFile(nOffset, n)); }
    void xLockFileEx(bool bVerrouille, bool bExclusif) { _xVerifie(bLockFileEx(bVerrouille, bExclusif)); }
    void xExtendFile(int64_t nTaille) { _xVerifie(bExtendFile(nTaille)); }

protected:
    // Throws the stream's error when bOk is false.
    void _xVerifie(bool bOk) const;

    template <typename T>
    bool _bWriteStringList(const T* pszFormat, va_list args);
    template <typename T>
    bool _bReadLine(T* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags);

    CXError* m_pclErreur;
};

// Throws the module's error built from a failed stream's (or file
// operation's) error object: the module's thrower when its policy names one
// (base/platform/PolitiqueModule.h), else a copy as CXErrorModule.
[[noreturn]] void KV_xLeveErreurFlux(const CXError& clErreur);
