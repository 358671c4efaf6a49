// A stream (IXStream) over an element of the application's compiled
// library, as the virtual machine hands it out: read only. Reads, seeks,
// sizes and the name go to the element, with the stream's own error object;
// every write fails with message 28881, an open for writing with 28996;
// locks and flushes succeed doing nothing.
#pragma once
#include "base/abi/IXKVLElement.h"
#include "base/files/XStream.h"

class CIXKVLElement : public IXStream {
public:
    // Takes one reference on the element.
    explicit CIXKVLElement(IXKVLElement* piElement);
    ~CIXKVLElement() override;

    bool bOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag,
               int* pnCree) override;
    void Close() override;
    bool bReopen(eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag) override;
    bool bWrite(int64_t nOffset, const void* pData, uint32_t nTaille, uint32_t* pnEcrit) override;
    bool bRead(int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu) override;
    bool bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit) override;
    bool bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) override;
    bool bSeek(int64_t nOffset, eSEEK eOrigine) override;
    int64_t oGetSize() override;
    int64_t oGetSizeFast() override;
    bool bFlush() override { return true; }
    bool bSetSize(int64_t nTaille, eGROW eGrow) override;
    bool bIncreaseSize(int64_t nTaille) override;
    using IXStream::bWriteString;
    using IXStream::bWriteStringList;
    bool bWriteString(const wchar_t* pszFormat, ...) override;
    bool bWriteStringList(const wchar_t* pszFormat, va_list args) override;
    using IXStream::bReadLine;
    bool bReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) override;
    bool bExtract(IXStream*, int64_t) override { return false; }
    bool bLockFile(int64_t, int64_t) override { return true; }
    bool bUnlockFile(int64_t, int64_t) override { return true; }
    bool bLock(int64_t, int64_t) override { return true; }
    bool bUnlock(int64_t, int64_t) override { return true; }
    const wchar_t* pszGetName() override;
    int64_t oGetOffset() override;
    bool bIsOpen() override;
    eACCESS veGetAccess() override { return eACCESS_READ; }

private:
    // Error level 3 with message nMessage naming the element.
    bool _bRefuse(unsigned nMessage, const wchar_t* pszNom);

    IXKVLElement* m_piElement;
};
