// A growing output area of wide characters (CBufferStream), written with
// operator<<. It is not an IXStream. One slot always stays free after the
// text, so the owner can terminate it; the owner may take the array from
// pszGetDebut and build the object not to free it.
#pragma once
#include <cstdint>

class CBufferStream {
public:
    // Allocates nCapacite wide characters (at least 1); bLibere: the
    // destructor frees them.
    CBufferStream(bool bLibere, uint32_t nCapacite);
    ~CBufferStream();
    CBufferStream(const CBufferStream&) = delete;
    CBufferStream& operator=(const CBufferStream&) = delete;

    // Stores c; when the position has reached the last slot the array first
    // grows by 1024 characters. Throws std::bad_alloc when memory runs out.
    CBufferStream& operator<<(wchar_t c);
    // The characters of the text up to its terminator; null writes nothing.
    CBufferStream& operator<<(const wchar_t* pszTexte);

    wchar_t* pszGetDebut() const { return m_pszDebut; }
    uint32_t nGetLongueur() const { return static_cast<uint32_t>(m_pszPosition - m_pszDebut); }
    uint32_t nGetCapacite() const { return m_nCapacite; }

    static constexpr uint32_t nPAS = 1024;

private:
    wchar_t* m_pszDebut;
    wchar_t* m_pszPosition;
    uint32_t m_nCapacite;
    wchar_t* m_pszDernier;  // start + capacity - 1
    uint32_t m_bLibere;
};
