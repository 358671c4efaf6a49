// The engine stand-in's reader of a DEFAULT expression's SQL text
// (host/db/DefautDB.h), for items of several types. The input is the text
// as UTF-8. A default accepted must read back as the stored description
// writes it; a refusal must say why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/db/DefautDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    std::wstring w;
    if (!kvdb::bDepuisUTF8(std::string(reinterpret_cast<const char*>(pData), nTaille), &w)) return 0;
    // An integer, a small integer, a real, an 8-bit text, a date.
    static const int anTypes[] = {5, 3, 7, 2, 14};
    for (int nType : anTypes) {
        kvdb::SRubrique r{L"A", nType, nType == 2 ? 20u : 0u, false, {}, false};
        kvdb::SValeur v;
        std::string sErr;
        if (!kvdb::bDefautDepuisExpression(r, w, &v, &sErr)) {
            if (sErr.empty()) std::abort();
            continue;
        }
        if (v.bNull()) continue;
        kvdb::SValeur vRelu;
        if (!kvdb::bValeurDepuisTexte(r, kvdb::sTexteValeur(v), &vRelu, &sErr)) std::abort();
    }
    return 0;
}
