/*
 * Gives callers a file interface over a counted IXStream, so the same code can work on disk or on
 * another stream. A stream is supplied through the constructor or SetStream, or bOpen makes a disk
 * stream when none is present. Plain forwarders such as bRead and bSeek use m_piStream directly
 * and need it to be set first. The throwing forms near the end run the matching bool form and hand
 * its result to _xVerifie, which turns a failure into an exception, carrying the stream's error
 * when there is one.
 */
#include "base/files/XFile.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "base/files/DiskFile.h"
#include "base/platform/XMalloc.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include <cerrno>

CXFile::CXFile() : m_piStream(nullptr), m_bStreamPropre(0) {}

CXFile::CXFile(IXStream* piStream) : m_piStream(piStream), m_bStreamPropre(0) {
    if (m_piStream) m_piStream->AddRef();
}

CXFile::~CXFile() { _FreeStream(); }

bool CXFile::bOpen(const wchar_t* pszChemin, IXStream::eACCESS eAccess, IXStream::eSHARE eShare,
                   IXStream::eCREATE eCreate, IXStream::eFLAG eFlag, int* pnCree) {
    // A stream already in place is kept, whatever its kind, so a memory stream handed in earlier
    // is opened instead of a file on disk.
    if (m_piStream == nullptr && !bCreateStream()) return false;
    return m_piStream->bOpen(pszChemin, eAccess, eShare, eCreate, eFlag, pnCree);
}

void CXFile::Close() {
    if (m_piStream) m_piStream->Close();
}

bool CXFile::bReopen(IXStream::eACCESS eAccess, IXStream::eSHARE eShare, IXStream::eCREATE eCreate,
                     IXStream::eFLAG eFlag) {
    return m_piStream->bReopen(eAccess, eShare, eCreate, eFlag);
}
bool CXFile::bWrite(int64_t nOffset, const void* pData, uint32_t nTaille, uint32_t* pnEcrit) {
    return m_piStream->bWrite(nOffset, pData, nTaille, pnEcrit);
}
bool CXFile::bRead(int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu) {
    return m_piStream->bRead(nOffset, pCible, nTaille, pnLu);
}
bool CXFile::bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit) {
    return m_piStream->bWrite(pData, nTaille, pnEcrit);
}
bool CXFile::bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) { return m_piStream->bRead(pCible, nTaille, pnLu); }
bool CXFile::bSeek(int64_t nOffset, IXStream::eSEEK eOrigine) { return m_piStream->bSeek(nOffset, eOrigine); }
int64_t CXFile::oGetSize() { return m_piStream->oGetSize(); }
int64_t CXFile::oGetSizeFast() { return m_piStream->oGetSizeFast(); }
bool CXFile::bFlush() { return m_piStream->bFlush(); }
bool CXFile::bSetSize(int64_t nTaille, IXStream::eGROW eGrow) { return m_piStream->bSetSize(nTaille, eGrow); }
bool CXFile::bIncreaseSize(int64_t nTaille) { return m_piStream->bIncreaseSize(nTaille); }

bool CXFile::bWriteString(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    bool b = bWriteStringList(pszFormat, args);
    va_end(args);
    return b;
}
bool CXFile::bWriteStringList(const char* pszFormat, va_list args) {
    return m_piStream->bWriteStringList(pszFormat, args);
}
bool CXFile::bWriteString(const wchar_t* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    bool b = bWriteStringList(pszFormat, args);
    va_end(args);
    return b;
}
bool CXFile::bWriteStringList(const wchar_t* pszFormat, va_list args) {
    return m_piStream->bWriteStringList(pszFormat, args);
}
bool CXFile::bReadLine(char* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    return m_piStream->bReadLine(pszCible, nTaille, pnTronque, nFlags);
}
bool CXFile::bReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    return m_piStream->bReadLine(pszCible, nTaille, pnTronque, nFlags);
}

bool CXFile::bExtract(CXFile* pclCible, int64_t n) {
    if (n < 0) n = oGetSize() - oGetOffset();
    if (n == 0) return true;
    // A position past the end makes the computed length negative, which is refused here. When
    // nothing is left, the line above has already succeeded, even with a null target.
    if (n < 0 || pclCible == nullptr) return false;
    constexpr uint32_t nBLOC = 65536;
    uint8_t* pbyBloc = static_cast<uint8_t*>(XMALLOC_pNew_(nBLOC));
    if (pbyBloc == nullptr) return false;
    bool bOk = true;
    while (n > 0) {
        uint32_t nLu = 0;
        if (!bRead(pbyBloc, nBLOC, &nLu)) {
            bOk = false;
            break;
        }
        uint32_t nGarde = nLu;
        if (nLu > n) {
            nGarde = static_cast<uint32_t>(n);
            // For n = 70000 the first round copies 65536 and leaves 4464; if the second again
            // reads 65536, it keeps 4464 and seeks back 61072, so the source ends exactly after
            // the bytes copied.
            if (!bSeek(-static_cast<int64_t>(nLu - nGarde), IXStream::eSEEK_CURRENT)) {
                bOk = false;
                break;
            }
        }
        uint32_t nEcrit = 0;
        // A stream may report true after a partial write, as a lent CMemoryStream block does, so
        // the count is compared too.
        if (nGarde != 0 && (!pclCible->bWrite(pbyBloc, nGarde, &nEcrit) || nEcrit != nGarde)) {
            bOk = false;
            break;
        }
        n -= nGarde;
        if (nLu < nBLOC) break;
    }
    XMALLOC_Del_(pbyBloc);
    return bOk;
}

bool CXFile::bLockFile(int64_t nOffset, int64_t n) { return m_piStream->bLockFile(nOffset, n); }
bool CXFile::bUnlockFile(int64_t nOffset, int64_t n) { return m_piStream->bUnlockFile(nOffset, n); }
bool CXFile::bLock(int64_t nOffset, int64_t n) { return m_piStream->bLock(nOffset, n); }
bool CXFile::bUnlock(int64_t nOffset, int64_t n) { return m_piStream->bUnlock(nOffset, n); }
const wchar_t* CXFile::pszGetName() { return m_piStream ? m_piStream->pszGetName() : nullptr; }
int64_t CXFile::oGetOffset() { return m_piStream->oGetOffset(); }
bool CXFile::bIsOpen() { return m_piStream != nullptr && m_piStream->bIsOpen(); }
CXError* CXFile::pclGetXError() { return m_piStream ? m_piStream->pclGetXError() : nullptr; }

void CXFile::_FreeStream() {
    if (m_piStream) m_piStream->dwRelease();
    // Cleared so that a later call, for instance from the destructor, does not release the same
    // reference twice.
    m_piStream = nullptr;
    m_bStreamPropre = 0;
}

IXStream* CXFile::__xpclAllocDiskFile() { return new CDiskFile(); }

CXError* CXFile::_pclGetXError() { return m_piStream->_pclGetXError(); }
bool CXFile::bReadLineUNICODE(wchar_t* pszCible, uint32_t nTaille, int* pnTronque) {
    return m_piStream->bReadLine(pszCible, nTaille, pnTronque, 0);
}
IXStream::eACCESS CXFile::veGetAccess() { return m_piStream ? m_piStream->veGetAccess() : IXStream::eACCESS_AUCUN; }

void CXFile::m246EmptyMethodXStream() {}
void CXFile::m247EmptyMethodXStream() {}
void CXFile::m248EmptyMethodXStream() {}
void CXFile::m249EmptyMethodXStream() {}
void CXFile::m250EmptyMethodXStream() {}
void CXFile::m251EmptyMethodXStream() {}
void CXFile::m252EmptyMethodXStream() {}
void CXFile::m253EmptyMethodXStream() {}
void CXFile::m254EmptyMethodXStream() {}
void CXFile::m255EmptyMethodXStream() {}
void CXFile::m256EmptyMethodXStream() {}
void CXFile::m257EmptyMethodXStream() {}

void CXFile::SetStream(IXStream* piStream) {
    // The new stream is counted first, so that handing in the current one
    // does not destroy it.
    if (piStream) piStream->AddRef();
    _FreeStream();
    m_piStream = piStream;
}

bool CXFile::bCreateStream() {
    IXStream* piDisque = __xpclAllocDiskFile();
    SetStream(piDisque);
    if (m_piStream == nullptr) return false;
    // Set after SetStream, because its call to _FreeStream resets this mark to 0.
    m_bStreamPropre = 1;
    return true;
}

void CXFile::xSetNameForError(const wchar_t* pszNom) {
    // Creating the stream here lets the name be set before bOpen, which then keeps this stream
    // instead of making another.
    if (m_piStream == nullptr && !bCreateStream()) return;
    m_piStream->vxSetNameForError(pszNom);
}

bool CXFile::bSetNameForError(const wchar_t* pszNom) {
    bool bCree;
    try {
        // An allocation failure while the stream is being made becomes false; the try does not
        // cover vbSetNameForError below.
        bCree = m_piStream != nullptr || bCreateStream();
    } catch (const std::bad_alloc&) {
        bCree = false;
    }
    return bCree && m_piStream->vbSetNameForError(pszNom);
}

bool CXFile::__bEcritExact(const void* pData, uint32_t nTaille) {
    uint32_t nEcrit = 0;
    return m_piStream != nullptr && m_piStream->bWrite(pData, nTaille, &nEcrit) && nEcrit == nTaille;
}

bool CXFile::bWriteLine(const char* pszTexte) {
    const size_t n = pszTexte ? strlen(pszTexte) : 0;
    if (n > UINT32_MAX) return false;
    // Null or empty text writes the line end alone. Text and line end are separate writes, so a
    // failure of the second leaves the text already written.
    return (n == 0 || __bEcritExact(pszTexte, static_cast<uint32_t>(n))) && __bEcritExact("\r\n", 2);
}

bool CXFile::bWriteLine(const wchar_t* pszTexte) {
    const size_t n = pszTexte ? wcslen(pszTexte) : 0;
    // The limit is on bytes, not characters: with a 2-byte wchar_t, 2147483647 characters is the
    // longest text whose byte count fits in 32 bits.
    if (n > UINT32_MAX / sizeof(wchar_t)) return false;
    static const wchar_t szFin[] = L"\r\n";
    return (n == 0 || __bEcritExact(pszTexte, static_cast<uint32_t>(n * sizeof(wchar_t)))) &&
           __bEcritExact(szFin, 2 * sizeof(wchar_t));
}

// ---- Throwing forms ----

void CXFile::_xVerifie(bool bOk) {
    if (bOk) return;
    // The throw must leave the function here; if KV_xLeveErreurFlux returned, the code would go on
    // to raise the EBADF error below.
    if (CXError* pcl = pclGetXError()) KV_xLeveErreurFlux(*pcl);
    // No stream: nothing was opened.
    CXErrorModule clErreur;
    clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
    clErreur.InitModInfo(KLL_pstGetMyModuleInfo(), 1);
    clErreur.SetSystemErrorParam(EBADF);
    KV_xLeveErreurFlux(clErreur);
}

int64_t CXFile::xoGetSize() {
    const int64_t n = oGetSize();
    // A negative size is taken as the sign of failure; 0 passes, as the size of an empty file.
    _xVerifie(n >= 0);
    return n;
}

int64_t CXFile::xoGetSizeFast() {
    const int64_t n = oGetSizeFast();
    _xVerifie(n >= 0);
    return n;
}

void CXFile::xWriteString(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    const bool b = bWriteStringList(pszFormat, args);
    // va_end comes before _xVerifie because an exception would otherwise skip it.
    va_end(args);
    _xVerifie(b);
}

void CXFile::xWriteString(const wchar_t* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    const bool b = bWriteStringList(pszFormat, args);
    va_end(args);
    _xVerifie(b);
}

bool CXFile::xbReadLine(char* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    // Any earlier error is wiped first, so that the level tested after a failed read does not come
    // from an older operation.
    if (CXError* pcl = pclGetXError()) pcl->RAZ();
    if (bReadLine(pszCible, nTaille, pnTronque, nFlags)) return true;
    CXError* pcl = pclGetXError();
    // False with no recorded error is an ordinary outcome, returned to the caller; a recorded
    // error, or no error object at all, throws.
    _xVerifie(pcl && pcl->eGetErrorLevel() == ERRORLEVEL_AUCUNE);
    return false;
}

bool CXFile::xbReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    if (CXError* pcl = pclGetXError()) pcl->RAZ();
    if (bReadLine(pszCible, nTaille, pnTronque, nFlags)) return true;
    CXError* pcl = pclGetXError();
    // Same split as the narrow form: only a read that failed without recording an error reaches
    // the return of false.
    _xVerifie(pcl && pcl->eGetErrorLevel() == ERRORLEVEL_AUCUNE);
    return false;
}
