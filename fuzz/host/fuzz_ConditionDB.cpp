// The engine stand-in's reader of a master file's condition text
// (host/db/ConditionDB.h), which comes from a replication description. The
// input is the text as UTF-8. A condition read gives a name without blank
// or quote and a value without quote; read again from its own parts it
// gives the same parts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/db/ConditionDB.h"
#include "host/db/TypesDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    std::wstring w;
    if (!kvdb::bDepuisUTF8(std::string(reinterpret_cast<const char*>(pData), nTaille), &w)) return 0;
    kvdb::SConditionEgalite st;
    if (!kvdb::bLitConditionEgalite(w, &st)) return 0;
    if (st.sRubrique.empty() || st.sRubrique.find_first_of(L" \t'\"") != std::wstring::npos) std::abort();
    if (st.sValeur.find_first_of(L"'\"") != std::wstring::npos) std::abort();
    const std::wstring sRelu = st.sRubrique + L" = " + (st.bCite ? L"'" + st.sValeur + L"'" : st.sValeur);
    kvdb::SConditionEgalite stRelu;
    if (!kvdb::bLitConditionEgalite(sRelu, &stRelu) || stRelu.sRubrique != st.sRubrique ||
        stRelu.sValeur != st.sValeur || stRelu.bCite != st.bCite)
        std::abort();
    return 0;
}
