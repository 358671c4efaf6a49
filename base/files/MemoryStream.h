// A stream over a memory block (CMemoryStream): either a block lent by the
// caller (bAssociate, then bOpen with eCREATE_OPEN) that the stream reads
// and writes in place without ever growing it, or a block of its own
// (bOpen with eCREATE_CREATE) that grows as writing needs it. Used, for
// instance, to save images into memory through a CXFile.
#pragma once
#include <cstdint>

#include "base/files/XStream.h"

class CMemoryStream : public IXStream {
public:
    // State of the stream.
    enum : uint8_t {
        eETAT_FERME = 0,
        eETAT_ASSOCIE = 1,       // a block is associated, not open
        eETAT_OUVERT_NEUF = 2,   // opened as a new block
        eETAT_OUVERT_ASSOCIE = 3,  // opened on the associated block
    };
    // Flags.
    enum : uint8_t {
        eFLAG_LECTURE = 1,
        eFLAG_ECRITURE = 2,
        eFLAG_BLOC_EXISTANT = 4,  // opened on an existing block
        eFLAG_PROPRIETAIRE = 8,   // the stream owns (and frees) the block
        eFLAG_EXTENSIBLE = 16,    // seeking past the end grows the block
    };

    // Closed, no block, no name.
    CMemoryStream() = default;
    ~CMemoryStream() override;

    // Access 0, 1, 2; create eCREATE_CREATE (a block of its own, *pnCree 1)
    // or eCREATE_OPEN (only after bAssociate, *pnCree 0). Share and flags
    // are not used.
    bool bOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag,
               int* pnCree) override;
    // Closed; the block stays (an owned block is freed by the destructor
    // or the next create).
    void Close() override;
    using IXStream::bRead;
    using IXStream::bWrite;
    // A lent block takes only what fits, and only when a count is asked for;
    // an owned block grows by what is missing.
    bool bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit) override;
    // Copies min(n, remaining); with fewer bytes left and no count asked
    // for, reads nothing and fails.
    bool bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) override;
    // From the end, a positive offset counts back as a negative one does;
    // an unknown origin goes to the start. Past the size only when the
    // stream grows on seeking. The open state is not checked.
    bool bSeek(int64_t nOffset, eSEEK eOrigine) override;
    int64_t oGetSize() override { return m_nTaille; }
    int64_t oGetSizeFast() override { return m_nTaille; }
    // Copies n bytes from the position (n < 0: up to the end) in rounds of 512.
    bool bExtract(IXStream* piCible, int64_t n) override;
    const wchar_t* pszGetName() override { return m_pszNom; }
    int64_t oGetOffset() override { return m_nPosition; }
    bool bIsOpen() override { return m_byEtat == eETAT_OUVERT_NEUF || m_byEtat == eETAT_OUVERT_ASSOCIE; }
    // 2 read and write, 0 read, 1 write, -1 none.
    eACCESS veGetAccess() override;

    // ---- Operations added after the interface's, in this order ----
    // Only when closed: frees an owned block, then takes pBloc (not owned)
    // with its size, position at its start.
    virtual bool bAssociate(void* pBloc, uint32_t nTaille);
    virtual void* pGetAddress() { return m_pbyBloc; }
    // Frees the block when owned (size 0, position at 0).
    virtual void __DeleteMemory();
    // Resizes the owned block: eGROW_RELATIVE adds nTaille, eGROW_ABSOLUTE
    // sets it; another value does nothing; a size of 0 frees the block. The
    // position keeps its offset. Throws std::bad_alloc when memory runs out
    // or the size passes 32 bits (the block is then left as it was).
    virtual void __xResizeMemory(int64_t nTaille, eGROW eGrow);
    // The same reporting failure by false (also for an unknown eGrow); the
    // stream keeps its block.
    bool __bResizeMemory(int64_t nTaille, int eGrow);

    // Only when a block is associated or open and owned: sets or clears
    // growth on seeking.
    bool bSetAutoExpandMode(bool bActif);
    uint8_t byGetEtat() const { return m_byEtat; }
    uint8_t byGetFlags() const { return m_byFlags; }

private:
    void __SetName(const wchar_t* pszNom);
    // Grows an owned block to nFin bytes; false when memory runs out.
    bool __bGrandit(uint64_t nFin);

    uint8_t m_byEtat = eETAT_FERME;
    uint8_t m_byFlags = 0;
    uint8_t* m_pbyBloc = nullptr;
    uint32_t m_nPosition = 0;  // offset of the position in the block
    uint32_t m_nTaille = 0;
    wchar_t* m_pszNom = nullptr;
};
