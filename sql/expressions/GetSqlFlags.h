// The flags that travel with every SQL writer of a statement: whether to
// append to the text already written, whether to write literals as numbered
// parameter markers, and the marker counter that every writer of one
// statement shares (copies keep pointing at the counter of the object the
// caller built).
#pragma once
#include <cstdint>

class CGetSqlFlags {
public:
    static constexpr uint32_t FLAG_AJOUTE = 0x01;           // append to the output as it is
    static constexpr uint32_t FLAG_LITTERAL_PARAMETRE = 0x02;  // literals as " {paramN} "

    explicit CGetSqlFlags(uint32_t dwFlags = 0) : m_dwFlags(dwFlags), m_nCompteur(1), m_pnCompteur(&m_nCompteur) {}
    // A copy shares the original's counter.
    CGetSqlFlags(const CGetSqlFlags& cl) = default;
    CGetSqlFlags& operator=(const CGetSqlFlags& cl) = default;

    uint32_t dwGetFlags() const { return m_dwFlags; }
    bool bFlag(uint32_t dw) const { return (m_dwFlags & dw) != 0; }
    // The same flags and counter with more flags set.
    CGetSqlFlags clAvec(uint32_t dw) const {
        CGetSqlFlags cl(*this);
        cl.m_dwFlags |= dw;
        return cl;
    }
    // The next marker number of the statement; the shared counter moves on.
    uint32_t nProchainParametre() const { return (*m_pnCompteur)++; }

private:
    uint32_t m_dwFlags;
    uint32_t m_nCompteur;
    uint32_t* m_pnCompteur;
};
