// The result descriptor of a text conversion that may give either an 8-bit
// or a wide text: bit 0 of its first byte tells which (1 wide, 0 8-bit), and
// its pointer points at the result's characters (never null once filled).
#pragma once
#include <cstdint>

class CAUStringManip {
public:
    static constexpr uint8_t FLAG_LARGE = 0x01;

    bool bEstLarge() const { return (m_byFlags & FLAG_LARGE) != 0; }
    const wchar_t* pszGetLarge() const { return static_cast<const wchar_t*>(m_pTexte); }
    const char* pszGetAnsi() const { return static_cast<const char*>(m_pTexte); }
    void SetLarge(const wchar_t* psz) {
        m_byFlags = static_cast<uint8_t>(m_byFlags | FLAG_LARGE);
        m_pTexte = psz;
    }
    void SetAnsi(const char* psz) {
        m_byFlags = static_cast<uint8_t>(m_byFlags & ~FLAG_LARGE);
        m_pTexte = psz;
    }

    uint8_t m_byFlags = 0;
    const void* m_pTexte = nullptr;
};
static_assert(sizeof(CAUStringManip) == 16);
