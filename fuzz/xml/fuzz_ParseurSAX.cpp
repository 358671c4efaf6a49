// Fuzzes SAX parsing with a caller's callbacks: the first byte chooses the
// options (bit 2: entities substituted), the rest is the text. Every
// notification's texts are read whole (attribute values up to their
// terminator, character data over their length). Never a crash, a leak or
// runaway memory; nothing is loaded from outside.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/abi/IWriterPushXML.h"
#include "xml/sax/ParseurSAX.h"

namespace {

size_t L(const char* p) { return p ? std::strlen(p) : 0; }

class CCallbackFuzz final : public ICallbackParsingXML {
public:
    void vDebutElement(const char* n, const char* p, const char* u, int nNs, const char** pp) override {
        nSomme += L(n) + L(p) + L(u);
        for (int i = 0; i < 2 * nNs; ++i) nSomme += L(pp[i]);
    }
    void vFinElement(const char* n, const char* p, const char* u) override { nSomme += L(n) + L(p) + L(u); }
    void vNamespace(const char* p, const char* u) override { nSomme += L(p) + L(u); }
    void vAttribut(const char* n, const char* p, const char* u, const char* v) override {
        nSomme += L(n) + L(p) + L(u) + L(v);
    }
    void vCaracteres(const char* p, int n) override {
        for (int i = 0; i < n; ++i) nSomme += static_cast<unsigned char>(p[i]);
    }
    void vErreur(const wchar_t* m) override { nSomme += std::wcslen(m); }
    void vAvertissement(const wchar_t* m) override { nSomme += std::wcslen(m); }
    size_t nSomme = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille < 1) return 0;
    CCallbackFuzz clCallback;
    CParseurSAX clParseur(&clCallback);
    clParseur.bParseMemoire(pData + 1, static_cast<unsigned>(nTaille - 1), pData[0] & 4u, nullptr);
    // Keeps the reads: the sum is used.
    if (clCallback.nSomme == SIZE_MAX) abort();
    return 0;
}
