// The SQL engine's JSON reader over arbitrary bytes: it never reads past
// the terminating zero, a text it accepts has a top-level kind that matches
// its first character, and a handler that stops at once still gives that
// kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sql/json/JSONReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n > 1 << 16) return 0;
    // An exact-size copy, so that any read past the zero is caught.
    std::vector<char> tab(pby, pby + n);
    tab.push_back(0);
    TypeHandler clHandler(true);
    JSONReader<TypeHandler> clLecteur(clHandler, tab.data());
    const bool bLu = clLecteur.bLit();
    if (clLecteur.pGetPosition() < tab.data() || clLecteur.pGetPosition() >= tab.data() + tab.size()) std::abort();
    if (!bLu) return 0;
    const char* p = tab.data();
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    const EJSONGenre eAttendu = *p == '{' ? JSONGENRE_OBJET : *p == '[' ? JSONGENRE_TABLEAU : JSONGENRE_SCALAIRE;
    if (clHandler.eGetGenre() != eAttendu) std::abort();
    TypeHandler clPremier(false);
    JSONReader<TypeHandler> clLecteur2(clPremier, tab.data());
    clLecteur2.bLit();
    if (clPremier.eGetGenre() != eAttendu) std::abort();
    return 0;
}
