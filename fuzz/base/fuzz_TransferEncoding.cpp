// Fuzzes the transfer decoders with arbitrary texts: the first byte picks
// the decoder, the rest is the text (with an explicit length, zeros
// allowed). Each decoder must stay inside its text and its buffer (the
// terminating zero at the reported length); Base64 text that is accepted
// gives no more bytes than its alphabet characters carry; bytes encoded by
// any encoder must decode back.
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/codecs/TransferEncoding.h"

namespace {
std::string sAppelle(bool (*pfn)(const char*, int, char**, int*), const std::string& s, bool* pbOk = nullptr) {
    char* p = nullptr;
    int n = -1;
    const bool bOk = pfn(s.data(), int(s.size()), &p, &n);
    if (pbOk) *pbOk = bOk;
    if (!bOk) {
        if (p || n != 0) abort();
        return std::string();
    }
    if (!p || n < 0 || p[n] != 0) abort();
    std::string r(p, size_t(n));
    free(p);
    return r;
}
bool bDecode64(const char* p, int n, char** pp, int* pn) { return TransferDecode(p, n, pp, pn); }
bool bEncode64(const char* p, int n, char** pp, int* pn) { return TransferEncode(p, n, pp, pn, false); }
bool bEncode64RC(const char* p, int n, char** pp, int* pn) { return TransferEncode(p, n, pp, pn, true); }
bool bHexa(const char* p, int n, char** pp, int* pn) { return TransferHexaEncode(p, n, pp, pn, true); }
bool bQPMail(const char* p, int n, char** pp, int* pn) { return TransferQPEncodeExtended(p, n, pp, pn, true, false); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 1 << 16) return 0;
    const std::string s(reinterpret_cast<const char*>(pbyDonnees) + 1, nTaille - 1);
    switch (pbyDonnees[0] % 4) {
        case 0: {
            bool bOk = false;
            const std::string r = sAppelle(bDecode64, s, &bOk);
            if (bOk) {
                if (int64_t(r.size()) > nMaxDecoded64(int64_t(s.size()))) abort();
                // Three bytes for every four alphabet characters, and one or
                // two for a short group.
                size_t nAlphabet = 0;
                for (char c : s)
                    if (c != '\r' && c != '\n' && c != ' ' && c != '=') ++nAlphabet;
                if (r.size() > nAlphabet * 3 / 4) abort();
            }
            break;
        }
        case 1: sAppelle(TransferQPDecode, s); break;
        case 2: sAppelle(TransferURLDecode, s); break;
        case 3: sAppelle(TransferHexaDecode, s); break;
    }
    // The round trips of the encoders.
    if (sAppelle(bDecode64, sAppelle(bEncode64, s)) != s) abort();
    if (sAppelle(bDecode64, sAppelle(bEncode64RC, s)) != s) abort();
    if (sAppelle(TransferURLDecode, sAppelle(TransferURLEncode, s)) != s) abort();
    if (sAppelle(TransferHexaDecode, sAppelle(bHexa, s)) != s) abort();
    if (s.find_first_of("\r\n") == std::string::npos) {
        // Without hard line breaks in the data, quoted-printable comes back
        // whole, soft breaks included.
        if (sAppelle(TransferQPDecode, sAppelle(TransferQPEncodeAvecSoftRC, s)) != s) abort();
        if (sAppelle(TransferQPDecode, sAppelle(TransferQPEncode, s)) != s) abort();
        sAppelle(bQPMail, s);
    }
    return 0;
}
