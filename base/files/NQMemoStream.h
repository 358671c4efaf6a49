// A stream over the memo item of a data-file record (CNQMemoStream), read
// and written through the database engine's context (INQContext, not
// owned). Reading takes the memo's content once at opening; writing hands
// the bytes to the engine in one call.
#pragma once
#include <cstdint>

#include "base/files/XStream.h"

class INQContext;

class CNQMemoStream : public IXStream {
public:
    // Keeps the context and copies of both names; closed, empty.
    CNQMemoStream(INQContext* piContexte, const wchar_t* pszFichier, const wchar_t* pszRubrique);
    ~CNQMemoStream() override;

    // *pnCree 0. Fails when open or when eCreate is not eCREATE_OPEN. Read:
    // asks the engine for the content (its refusal fails); write: true.
    bool bOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag,
               int* pnCree) override;
    // Closed; the content belongs to the engine.
    void Close() override;
    // Only at offset 0 with the position at 0.
    bool bWrite(int64_t nOffset, const void* pData, uint32_t nTaille, uint32_t* pnEcrit) override;
    using IXStream::bRead;
    // The bytes go to the engine in one call; *pnEcrit n or 0.
    bool bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit) override;
    // As the memory stream: min(n, remaining); fewer and no count: fails.
    bool bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) override;
    // Only open for reading alone; from the end the offset counts back; a
    // target at or past the size fails.
    bool bSeek(int64_t nOffset, eSEEK eOrigine) override;
    int64_t oGetSize() override { return m_nTaille; }
    int64_t oGetSizeFast() override { return m_nTaille; }
    const wchar_t* pszGetName() override { return m_pszNom; }
    int64_t oGetOffset() override { return m_nPosition; }
    bool bIsOpen() override { return m_byOuvert == 1; }
    eACCESS veGetAccess() override;

private:
    uint8_t m_byOuvert = 0;
    uint8_t m_byFlags = 0;  // 1 read, 2 write
    const uint8_t* m_pbyContenu = nullptr;
    uint32_t m_nPosition = 0;
    uint32_t m_nTaille = 0;
    wchar_t* m_pszNom = nullptr;
    INQContext* m_piContexte;
    wchar_t* m_pszFichier;
    wchar_t* m_pszRubrique;
};
