// UUIDs of 128 and 256 bits as bytes in RFC 4122 (network) order, and
// their text forms: the dashed lower-case form (also between braces), and
// runs of plain lower-case digits. Readers take either case; the wide
// readers also take full-width digits, letters and hyphens. The JSON writer
// writes the language's UUID values through them.
#pragma once
#include <cstdint>

template <typename T>
class CXYString;

// Result codes of the readers.
enum : int {
    UUID128_ERREUR_FORMAT = 116,
    UUID256_ERREUR_FORMAT = 117,
};

class CUUID128 {
public:
    CUUID128() : m_aby{} {}

    // 36 characters: "-" after bytes 4, 6, 8 and 10. A buffer holds 37.
    void ToStringFormat(char* psz) const;
    void ToStringFormat(wchar_t* psz) const;
    // 0, or the string allocator's code (the string is then unchanged).
    int ToStringFormat(CXYString<char>& s) const;
    int ToStringFormat(CXYString<wchar_t>& s) const;
    // The dashed form between "{" and "}".
    int ToStringFormatCur(CXYString<wchar_t>& s) const;
    // 32 digits. A buffer holds 33.
    void ToStringRaw(char* psz) const;
    void ToStringRaw(wchar_t* psz) const;
    int ToStringRaw(CXYString<char>& s) const;
    int ToStringRaw(CXYString<wchar_t>& s) const;

    // The dashed form (36), the braced form (38) or 32 digits: 0, or 116
    // (the bytes read before the fault are changed). Null reads as empty.
    int nFromString(const char* psz);
    int nFromString(const wchar_t* psz);
    int nFromString(const CXYString<char>& s);
    int nFromString(const CXYString<wchar_t>& s);

    // To and from the memory layout of a Windows GUID (32-bit and 16-bit
    // parts little-endian): bytes 0-3 reversed, 4-5 and 6-7 swapped.
    void ToMemoryMixedEndian(uint8_t* pbyOut) const;
    void FromMemoryMixedEndian(const uint8_t* pbyIn);

    uint8_t m_aby[16];
};
static_assert(sizeof(CUUID128) == 16);

class CUUID256 {
public:
    CUUID256() : m_aby{} {}

    // 64 digits. A buffer holds 65.
    void ToStringRaw(char* psz) const;
    void ToStringRaw(wchar_t* psz) const;
    int ToStringRaw(CXYString<char>& s) const;
    int ToStringRaw(CXYString<wchar_t>& s) const;

    // Exactly 64 digits: 0, or 117.
    int nFromString(const char* psz);
    int nFromString(const wchar_t* psz);
    int nFromString(const CXYString<char>& s);
    int nFromString(const CXYString<wchar_t>& s);

    uint8_t m_aby[32];
};
static_assert(sizeof(CUUID256) == 32);
