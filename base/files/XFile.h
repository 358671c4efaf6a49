// The file object (CXFile) that the rest of the system holds to read or
// write a file: it wraps one stream of the stream interface, either handed
// in (a memory stream, a memo stream, a disk file already open) or a disk
// file (CDiskFile) that it creates itself on first use. Its operations
// carry the stream's names and arguments and forward to it, so that code
// written against CXFile works the same on disk and in memory. It is the
// base class of the product's file classes, which inherit its virtual
// operations in the order below: never reorder, insert or remove one.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "base/files/XStream.h"

class CXFile {
public:
    // No stream.
    CXFile();
    // Takes one count on piStream (may be null); the stream stays the caller's.
    explicit CXFile(IXStream* piStream);
    CXFile(const CXFile&) = delete;
    CXFile& operator=(const CXFile&) = delete;

    // ---- Virtual operations, in slot order ----
    // 0, 1: release the stream.
    virtual ~CXFile();
    // 2. Without a stream, creates the object's own disk file first (false
    // when none can be created).
    virtual bool bOpen(const wchar_t* pszChemin, IXStream::eACCESS eAccess, IXStream::eSHARE eShare,
                       IXStream::eCREATE eCreate, IXStream::eFLAG eFlag, int* pnCree);
    // 3. The stream's Close; the stream is kept, so a later bOpen reuses it.
    virtual void Close();
    // 4-20: forwarded. They need a stream (except those noted).
    virtual bool bReopen(IXStream::eACCESS eAccess, IXStream::eSHARE eShare, IXStream::eCREATE eCreate,
                         IXStream::eFLAG eFlag);
    virtual bool bWrite(int64_t nOffset, const void* pData, uint32_t nTaille, uint32_t* pnEcrit);
    virtual bool bRead(int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu);
    virtual bool bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit);
    virtual bool bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu);
    virtual bool bSeek(int64_t nOffset, IXStream::eSEEK eOrigine);
    virtual int64_t oGetSize();
    virtual int64_t oGetSizeFast();
    virtual bool bFlush();
    virtual bool bSetSize(int64_t nTaille, IXStream::eGROW eGrow);
    virtual bool bIncreaseSize(int64_t nTaille);
    // The variadic forms format through this object's own bWriteStringList.
    virtual bool bWriteString(const char* pszFormat, ...);
    virtual bool bWriteStringList(const char* pszFormat, va_list args);
    virtual bool bWriteString(const wchar_t* pszFormat, ...);
    virtual bool bWriteStringList(const wchar_t* pszFormat, va_list args);
    virtual bool bReadLine(char* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags);
    virtual bool bReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags);
    // 21. Copies n bytes from the position into pclCible (n < 0: up to the
    // end) in blocks of 64 KiB, each written exactly.
    virtual bool bExtract(CXFile* pclCible, int64_t n);
    // 22-25: forwarded.
    virtual bool bLockFile(int64_t nOffset, int64_t n);
    virtual bool bUnlockFile(int64_t nOffset, int64_t n);
    virtual bool bLock(int64_t nOffset, int64_t n);
    virtual bool bUnlock(int64_t nOffset, int64_t n);
    // 26. Null without a stream.
    virtual const wchar_t* pszGetName();
    // 27: forwarded.
    virtual int64_t oGetOffset();
    // 28. False without a stream.
    virtual bool bIsOpen();
    // 29. Null without a stream.
    virtual CXError* pclGetXError();
    // 30. Releases the stream; no stream afterwards.
    virtual void _FreeStream();
    // 31. A new closed disk file, as a stream (one count, the caller's).
    virtual IXStream* __xpclAllocDiskFile();
    // 32: forwarded.
    virtual CXError* _pclGetXError();
    // 33. The stream's wide bReadLine with no flags.
    virtual bool bReadLineUNICODE(wchar_t* pszCible, uint32_t nTaille, int* pnTronque);
    // 34. -1 without a stream.
    virtual IXStream::eACCESS veGetAccess();
    // 35-46: reserved.
    virtual void m246EmptyMethodXStream();
    virtual void m247EmptyMethodXStream();
    virtual void m248EmptyMethodXStream();
    virtual void m249EmptyMethodXStream();
    virtual void m250EmptyMethodXStream();
    virtual void m251EmptyMethodXStream();
    virtual void m252EmptyMethodXStream();
    virtual void m253EmptyMethodXStream();
    virtual void m254EmptyMethodXStream();
    virtual void m255EmptyMethodXStream();
    virtual void m256EmptyMethodXStream();
    virtual void m257EmptyMethodXStream();

    // ---- Other operations ----
    // The stream when it was handed in; null when none or when it is the
    // object's own disk file.
    IXStream* piGetStream() const { return m_bStreamPropre ? nullptr : m_piStream; }
    // _FreeStream, then takes one count on piStream (null allowed).
    void SetStream(IXStream* piStream);
    // Gives the object its own disk file; false when none was obtained.
    bool bCreateStream();
    // Creates the own disk file when there is no stream, then names the
    // stream for its errors.
    void xSetNameForError(const wchar_t* pszNom);
    // The same answering false when no stream can be made or the name
    // cannot be kept.
    bool bSetNameForError(const wchar_t* pszNom);
    // The text, then CR LF; 8-bit text byte for byte, wide text as its
    // 4-byte characters. False as soon as a write is not complete.
    bool bWriteLine(const char* pszTexte);
    bool bWriteLine(const wchar_t* pszTexte);

    // ---- Throwing forms (see IXStream's) ----
    // Each runs its b-member and, where that answers false, throws the
    // module's error built from the stream's error object (an error of its
    // own when there is no stream).
    void xOpen(const wchar_t* pszChemin, IXStream::eACCESS eAccess, IXStream::eSHARE eShare,
               IXStream::eCREATE eCreate, IXStream::eFLAG eFlag, int* pnCree) {
        _xVerifie(bOpen(pszChemin, eAccess, eShare, eCreate, eFlag, pnCree));
    }
    void xReopen(IXStream::eACCESS eAccess, IXStream::eSHARE eShare, IXStream::eCREATE eCreate, IXStream::eFLAG eFlag) {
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
    void xSeek(int64_t nOffset, IXStream::eSEEK eOrigine) { _xVerifie(bSeek(nOffset, eOrigine)); }
    int64_t xoGetSize();
    int64_t xoGetSizeFast();
    void xFlush() { _xVerifie(bFlush()); }
    void xSetSize(int64_t nTaille, IXStream::eGROW eGrow) { _xVerifie(bSetSize(nTaille, eGrow)); }
    void xIncreaseSize(int64_t nTaille) { _xVerifie(bIncreaseSize(nTaille)); }
    void xLockFile(int64_t nOffset, int64_t n) { _xVerifie(bLockFile(nOffset, n)); }
    void xUnlockFile(int64_t nOffset, int64_t n) { _xVerifie(bUnlockFile(nOffset, n)); }
    void xWriteString(const char* pszFormat, ...);
    void xWriteString(const wchar_t* pszFormat, ...);
    void xWriteStringList(const char* pszFormat, va_list args) { _xVerifie(bWriteStringList(pszFormat, args)); }
    void xWriteStringList(const wchar_t* pszFormat, va_list args) { _xVerifie(bWriteStringList(pszFormat, args)); }
    // False when no line is left; a failing stream throws.
    bool xbReadLine(char* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags);
    bool xbReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags);
    bool xbReadLineUNICODE(wchar_t* pszCible, uint32_t nTaille, int* pnTronque) {
        return xbReadLine(pszCible, nTaille, pnTronque, 0);
    }
    // Copies n bytes (n < 0: up to the end) in chunks of 65536 bytes.
    void xExtract(CXFile* pclCible, int64_t n) { _xVerifie(bExtract(pclCible, n)); }
    void xCreateStream() { _xVerifie(bCreateStream()); }
    void xWriteLine(const char* pszTexte) { _xVerifie(bWriteLine(pszTexte)); }
    void xWriteLine(const wchar_t* pszTexte) { _xVerifie(bWriteLine(pszTexte)); }

protected:
    // Throws the stream's error when bOk is false.
    void _xVerifie(bool bOk);

private:
    bool __bEcritExact(const void* pData, uint32_t nTaille);

    IXStream* m_piStream;
    uint32_t m_bStreamPropre;  // 1: a disk file this object created
};
