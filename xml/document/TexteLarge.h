// The wide text of libxml2's UTF-8, decoded straight into a counted string:
// the conversion behind every name and value that the document and reader
// objects hand to the language, where it runs once per node or attribute.
#pragma once
#include <cstring>

#include "base/platform/UTF8.h"
#include "base/strings/kldstr.h"

// s becomes the wide text of the zero-terminated UTF-8 at psz (null or empty:
// the empty string), cut at the first character that decodes to zero. The
// string's own buffer is written again when no one else holds it and it is
// large enough; otherwise one buffer is allocated. A short text's buffer is
// sized by its bytes (a byte never gives more than one character), so it is
// read once; a long one is measured first, to take no more room than its
// characters.
inline void LargeDepuisUTF8(CXYString<wchar_t>& s, const char* psz) {
    constexpr size_t kCOURT = 256;
    if (psz == nullptr || *psz == 0) {
        if (s.pGetData()) s = CXYString<wchar_t>();
        return;
    }
    const size_t nOctets = strnlen(psz, kCOURT) + 1;  // the terminator included
    const bool bCourt = nOctets <= kCOURT;
    const int n = bCourt ? static_cast<int>(nOctets) : UTF8_nDecodedLength(psz, -1);
    // A shared buffer is let go rather than copied into a private one first;
    // a private one large enough is written as it is.
    if (s.pGetData() && s.nGetRefCount() != 1) s = CXYString<wchar_t>();
    const bool bPlace =
        s.pGetData() && CBaseStrMem::s_pEntete(s.pGetData())->nCapacity >= static_cast<unsigned>(n) * sizeof(wchar_t);
    if (n <= 1 || (!bPlace && s.nSetLength(n) != 0)) {
        s = CXYString<wchar_t>();
        return;
    }
    wchar_t* pw = s.pGetBuffer();
    // Plain ASCII, the usual short name or value, is widened as it is; the
    // decoder takes the rest from the first other byte (each byte before it
    // was one character).
    int i = 0;
    if (bCourt) {
        while (static_cast<unsigned char>(psz[i]) - 1u < 0x7Fu) {
            pw[i] = static_cast<wchar_t>(psz[i]);
            ++i;
        }
        if (psz[i] == 0) {
            s.SetUtilLength(i);
            return;
        }
    }
    const int nEcrits = i + UTF8_nDecode(psz + i, -1, pw + i, n - i);
    int nLongueur = i;
    while (nLongueur < nEcrits && pw[nLongueur] != L'\0') ++nLongueur;
    s.SetUtilLength(nLongueur);  // 0 releases the buffer
}

inline CXYString<wchar_t> sLargeDepuisUTF8(const char* psz) {
    CXYString<wchar_t> s;
    LargeDepuisUTF8(s, psz);
    return s;
}
