#include "base/files/XStream.h"

#include "base/errors/XError.h"

IXStream::IXStream() : m_pclErreur(new CXErrorModule()) { m_pclErreur->AddRef(); }

IXStream::~IXStream() { m_pclErreur->dwRelease(); }

bool IXStream::bOpen(const wchar_t*, eACCESS, eSHARE, eCREATE, eFLAG, int*) { return true; }
bool IXStream::bReopen(eACCESS, eSHARE, eCREATE, eFLAG) { return true; }

bool IXStream::bWrite(int64_t nOffset, const void* pData, uint32_t nTaille, uint32_t* pnEcrit) {
    if (oGetOffset() != nOffset && !bSeek(nOffset, eSEEK_BEGIN)) return false;
    return bWrite(pData, nTaille, pnEcrit);
}

bool IXStream::bRead(int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu) {
    if (oGetOffset() != nOffset && !bSeek(nOffset, eSEEK_BEGIN)) return false;
    return bRead(pCible, nTaille, pnLu);
}

bool IXStream::bWrite(const void*, uint32_t, uint32_t*) { return true; }
bool IXStream::bRead(void*, uint32_t, uint32_t*) { return true; }
bool IXStream::bSeek(int64_t, eSEEK) { return true; }
int64_t IXStream::oGetSize() { return 0; }
int64_t IXStream::oGetSizeFast() { return 0; }
bool IXStream::bFlush() { return true; }
bool IXStream::bSetSize(int64_t, eGROW) { return true; }
bool IXStream::bIncreaseSize(int64_t) { return true; }

bool IXStream::bWriteString(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    bool b = bWriteStringList(pszFormat, args);
    va_end(args);
    return b;
}
bool IXStream::bWriteString(const wchar_t* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    bool b = bWriteStringList(pszFormat, args);
    va_end(args);
    return b;
}
bool IXStream::bWriteStringList(const char*, va_list) { return true; }
bool IXStream::bWriteStringList(const wchar_t*, va_list) { return true; }
bool IXStream::bReadLine(char*, uint32_t, int*, uint32_t) { return false; }
bool IXStream::bReadLine(wchar_t*, uint32_t, int*, uint32_t) { return false; }

bool IXStream::bExtract(IXStream*, int64_t) { return true; }
bool IXStream::bLockFile(int64_t, int64_t) { return true; }
bool IXStream::bUnlockFile(int64_t, int64_t) { return true; }
bool IXStream::bLock(int64_t, int64_t) { return true; }
bool IXStream::bUnlock(int64_t, int64_t) { return true; }
const wchar_t* IXStream::pszGetName() { return nullptr; }
int64_t IXStream::oGetOffset() { return -1; }
bool IXStream::bIsOpen() { return true; }
CXError* IXStream::pclGetXError() { return m_pclErreur; }
CXError* IXStream::_pclGetXError() { return m_pclErreur; }
void IXStream::vxSetNameForError(const wchar_t*) {}
bool IXStream::bGetVFSFileName(CTString*) { return false; }
bool IXStream::bLockFileEx(bool, bool) { return true; }
void IXStream::m567EmptyMethodXStream() {}
bool IXStream::bExtendFile(int64_t) { return true; }
CDiskFile* IXStream::vpclCastDiskFile() { return nullptr; }
void IXStream::m586EmptyMethodXStream() {}
void IXStream::m587EmptyMethodXStream() {}
void IXStream::m588EmptyMethodXStream() {}
void IXStream::m589EmptyMethodXStream() {}
void IXStream::m590EmptyMethodXStream() {}
void IXStream::m591EmptyMethodXStream() {}
void IXStream::m592EmptyMethodXStream() {}
void IXStream::m593EmptyMethodXStream() {}
void IXStream::m594EmptyMethodXStream() {}
void IXStream::m595EmptyMethodXStream() {}
void IXStream::m596EmptyMethodXStream() {}
void IXStream::m597EmptyMethodXStream() {}
void IXStream::m598EmptyMethodXStream() {}
