// The wide front of the unpadded Base64 form. Encoding writes the 8-bit text
// at the start of the caller's wide buffer and widens it in place from the
// end; decoding narrows the wide text a slice at a time into a small buffer
// on the stack, each slice ending where a group starts, so that the 8-bit
// decoder sees every slice exactly as it would see the whole text.
#include "base/codecs/UUEncode.h"

#include <climits>
#include <cstring>

#include "base/codecs/EncodeBase.h"

namespace {

bool bFinLigne(wchar_t c) { return c == L'\r' || c == L'\n'; }

// The 8-bit character a wide character stands for before the decoder reads
// it: anything outside ASCII is foreign to the alphabet, read as 63 like
// any other foreign character ('*' is one).
char cEtroit(wchar_t c) { return (c >= 0 && c < 0x80) ? char(c) : '*'; }

}  // namespace

int CUUEncode::nEncode(const void* pOctets, int nOctets, int nGroupesParLigne, wchar_t* pszTexte) {
    if (!pOctets || nOctets < 0) nOctets = 0;
    if (nGroupesParLigne < 1) nGroupesParLigne = 1;
    // The text length in 64 bits first: the 8-bit encoder counts in an int.
    const int64_t nPleins = nOctets / 3, nReste = nOctets % 3;
    const int64_t nTotal = nPleins * 4 + (nReste ? nReste + 1 : 0) + 2 * (nPleins / nGroupesParLigne);
    if (nTotal > INT_MAX - 1) return -1;
    CEncodeBase64ZTA clCodec;
    static const uint8_t s_byVide = 0;
    const void* p = nOctets ? pOctets : &s_byVide;
    if (!pszTexte) return clCodec.nEncodeA(p, nOctets, nGroupesParLigne, nullptr);
    // The buffer holds nTotal + 1 wide characters, at least as many bytes as
    // the 8-bit text and its zero; widening from the end never overwrites a
    // character not yet widened (character i lands at bytes 4i to 4i + 3).
    char* psz = reinterpret_cast<char*>(pszTexte);
    const int n = clCodec.nEncodeA(p, nOctets, nGroupesParLigne, psz);
    for (int i = n; i >= 0; --i) {
        const unsigned char c = static_cast<unsigned char>(psz[i]);
        pszTexte[i] = wchar_t(c);
    }
    return n;
}

int CUUEncode::nDecode(const wchar_t* pszTexte, void* pOctets) {
    if (!pszTexte) return 0;
    CEncodeBase64ZTA clCodec;
    uint8_t* pOut = static_cast<uint8_t*>(pOctets);
    // A slice: whole groups, with the line ends met between them; it ends
    // where a group starts (or at the end of the text).
    constexpr int kTranche = 1024;
    char szTranche[kTranche + 8];
    int nTotal = 0;
    const wchar_t* s = pszTexte;
    while (*s) {
        int n = 0, nDansGroupe = 0;
        while (*s && (n < kTranche || nDansGroupe != 0)) {
            const wchar_t c = *s++;
            szTranche[n++] = cEtroit(c);
            // Line ends are skipped only where a group would start.
            if (nDansGroupe == 0 && bFinLigne(c)) continue;
            nDansGroupe = (nDansGroupe + 1) & 3;
        }
        szTranche[n] = 0;
        const int nLu = clCodec.nDecodeA(szTranche, pOut ? pOut + nTotal : nullptr);
        if (nLu > INT_MAX - nTotal) return nTotal;  // cannot be counted in an int
        nTotal += nLu;
    }
    return nTotal;
}
