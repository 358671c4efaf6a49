// The matcher's working memory for one search or match call: the failure
// stack, which starts in an inline area of 160 entries and moves to the heap
// (doubling) when that is full, and the per-group work arrays, inline for the
// whole match and 13 groups, on the heap beyond. Nothing of a call is kept in
// the compiled program, so one program can be matched from several threads.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kvregex {

// One failure-stack entry: a choice to resume (program counter and text
// position) or a value to put back (group start or end, loop mark).
struct STReCadre {
    uint32_t dwPc;
    uint32_t nType;
    int32_t nPos;
    int32_t nAutre;
};
static_assert(sizeof(STReCadre) == 16);

class CRegExpAllocateur {
public:
    static constexpr size_t nPILE_INLINE = 160;
    static constexpr size_t nGROUPES_INLINE = 14;  // the whole match and 13 groups
    static constexpr size_t nMOTS_PAR_GROUPE = 4;  // start, end, best start, best end
    // Largest failure stack, in bytes.
    static constexpr size_t cbPILE_MAX = size_t(64) << 20;

    CRegExpAllocateur() = default;
    CRegExpAllocateur(const CRegExpAllocateur&) = delete;
    CRegExpAllocateur& operator=(const CRegExpAllocateur&) = delete;
    ~CRegExpAllocateur();

    // Work arrays for nGroupes registers (group 0 included) and nBoucles loop
    // marks; false when memory runs out.
    bool bPrepare(size_t nGroupes, size_t nBoucles);
    int32_t* pnGroupes() { return m_pnGroupes; }
    int32_t* pnBoucles() { return m_pnBoucles; }

    STReCadre* pPile() { return m_pPile; }
    size_t nCapacite() const { return m_nCapacite; }
    // Doubles the failure stack; false at the cap or when memory runs out.
    bool bAgrandit();

private:
    STReCadre m_aPileInline[nPILE_INLINE];
    STReCadre* m_pPile = m_aPileInline;
    size_t m_nCapacite = nPILE_INLINE;
    int32_t m_anGroupesInline[nGROUPES_INLINE * nMOTS_PAR_GROUPE];
    int32_t* m_pnGroupes = m_anGroupesInline;
    int32_t* m_pnGroupesTas = nullptr;
    size_t m_nGroupesTas = 0;
    int32_t m_anBouclesInline[16];
    int32_t* m_pnBoucles = m_anBouclesInline;
    int32_t* m_pnBouclesTas = nullptr;
    size_t m_nBouclesTas = 0;
};

}  // namespace kvregex
