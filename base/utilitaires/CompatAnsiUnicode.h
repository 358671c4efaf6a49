// The ANSI or Unicode compatibility record that every SQL statement object is
// built with: a mode and a version. Four shared records exist from the load
// of the module on; statement objects hold one of them by reference.
#pragma once
#include <cstdint>

class CKVBufferMark;

enum ECompatAnsiUnicode : int32_t {
    ECAU_INVALIDE = 0,
    ECAU_VERSION16 = 1,
    ECAU_COMPAT16 = 2,
    ECAU_UNICODE = 3,
};

class CCompatAnsiUnicode {
public:
    constexpr CCompatAnsiUnicode() = default;
    constexpr CCompatAnsiUnicode(int32_t nMode, int32_t nVersion) : m_nMode(nMode), m_nVersion(nVersion) {}

    int32_t nGetMode() const { return m_nMode; }
    int32_t nGetVersion() const { return m_nVersion; }

    // 1 Version16, 2 Compat16, 3 Unicode, any other value Invalide.
    static const CCompatAnsiUnicode& s_clGetCompatAnsiUnicode(ECompatAnsiUnicode eMode);

    // Stored form, one marked section: version number 1, the mode, the
    // version (each 32-bit).
    void Serialise(CKVBufferMark& clBuffer) const;
    // Reads the stored form back; the position ends after the section.
    void Deserialise(CKVBufferMark& clBuffer);

    static const CCompatAnsiUnicode Invalide;   // (0, 0)
    static const CCompatAnsiUnicode Version16;  // (1, 16)
    static const CCompatAnsiUnicode Compat16;   // (2, 16)
    static const CCompatAnsiUnicode Unicode;    // (3, 0)

private:
    int32_t m_nMode = 0;
    int32_t m_nVersion = 0;
};
static_assert(sizeof(CCompatAnsiUnicode) == 8);
