// The message lookup of module 60 (bGetResAnsi60): one record per language
// over that language's buffer of entries. An entry is 16-bit entry length
// (7 plus the text length), 16-bit message number, 8-bit form flags (bits 0
// and 1 the form kind, bit 6 a wide text), 16-bit text length, the packed
// text; the run ends at a 16-bit zero or at the end of the buffer. The first
// entry heads the buffer and is never looked up; the others stand in
// increasing order of number and are found by binary search over an offset
// index built once, on the first lookup (std::call_once). The walk stops at
// the first entry that is shorter than its head or reaches past the buffer:
// nothing is read outside it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

struct STRessourceModule;

class CResAnsi60 {
public:
    // The lookup record of one language's buffer (the buffer is not copied
    // and must outlive the record).
    class CLangue {
    public:
        CLangue(const uint8_t* pbyBuffer, size_t nTaille) : m_pbyBuffer(pbyBuffer), m_nTaille(nTaille) {}
        CLangue(const CLangue&) = delete;
        CLangue& operator=(const CLangue&) = delete;

        // Fills the request's text, its length, its width and its form kind
        // for the request's message number; false when the buffer does not
        // hold it (the request unchanged).
        bool bCherche(STRessourceModule* pstRes) const;
        // The entries walked (the head included); builds the index.
        int nGetNbEntree() const;
        // The offset of entry i (0 to nGetNbEntree(), the last the closing
        // offset); -1 out of range.
        int64_t nGetOffset(int i) const;

    private:
        void _ConstruitIndex() const;

        const uint8_t* m_pbyBuffer;
        size_t m_nTaille;
        mutable std::once_flag m_clIndex;
        mutable std::vector<uint32_t> m_tabOffset;
        mutable int m_nNbEntree = 0;
    };

    // The three languages of the module's messages.
    static const CLangue& s_rclFR();
    static const CLangue& s_rclUS();
    static const CLangue& s_rclES();
    // 10 Spanish, 12 French, any other English.
    static const CLangue& s_rclLangue(uint32_t nLangue);
};
