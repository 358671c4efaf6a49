// The arguments that a printf-style message format takes, in the Windows
// conventions of the library's wide printf ("%s" a wide text, "%S" and "%hs"
// an 8-bit text, positional "%2$d" allowed), read by the conversion
// reader that the formatters themselves use (ConversionFormat.h). Two formats with the same
// signature read the same argument list the same way, so one may stand in
// for the other. The packer checks that each message has the same signature
// in every language; the resource loader uses a text that comes from outside
// the module as a format only when its signature equals that of the module's
// own text for the same message.
#pragma once
#include <cstdint>

class CSignatureFormat {
public:
    // How an argument is read from the list.
    enum EArgument : uint8_t {
        ARG_AUCUN = 0,
        ARG_ENTIER,        // int (also characters, '*' widths and precisions)
        ARG_ENTIER64,      // 64-bit integer (l, ll, q, j, z, Z, t, I, I64)
        ARG_REEL,          // double
        ARG_REEL_LONG,     // long double
        ARG_TEXTE,         // wide text
        ARG_TEXTE_8BITS,   // 8-bit text
        ARG_POINTEUR,      // %p
    };
    static constexpr int NB_ARGUMENT_MAX = 64;

    CSignatureFormat() = default;

    // Reads the format (nLen characters, -1: up to the terminator). False,
    // and the signature invalid, when the format is malformed or unsafe: a
    // '%' at the end, a size prefix or conversion outside the reader's
    // table ("%hhs", "%Ld" ...), "%n" (it writes through an argument), positional and plain arguments mixed, an argument read with
    // two types or skipped by the positional form, more than
    // NB_ARGUMENT_MAX arguments.
    bool bAnalyse(const wchar_t* pszFormat, int nLen = -1);
    bool bAnalyse(const char* pszFormat, int nLen = -1);

    bool bValide() const { return m_bValide; }
    int nGetNbArgument() const { return m_nNbArgument; }
    EArgument eGetArgument(int i) const { return i >= 0 && i < m_nNbArgument ? m_aeArgument[i] : ARG_AUCUN; }

    // Two valid signatures taking the same arguments.
    bool operator==(const CSignatureFormat& o) const;

    // A short text of the signature ("s,d,I64"...) for messages; at least
    // 4 * NB_ARGUMENT_MAX + 8 bytes.
    void Decrit(char* pszOut, int nCapacite) const;

private:
    template <typename T>
    bool _bAnalyse(const T* p, int nLen);

    bool m_bValide = false;
    int m_nNbArgument = 0;
    EArgument m_aeArgument[NB_ARGUMENT_MAX] = {};
};
