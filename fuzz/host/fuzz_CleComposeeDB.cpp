// The engine stand-in's reader of a composite key's value, as a replication
// journal's key image carries it to the engine's search (host/db/ContexteDB.h):
// each component on its own bytes, a variable one after its 16-bit length.
// The first input byte chooses the key among those of a fixed table (every
// kind of component); the rest is the value. Whatever the bytes, the reader
// stays inside them; a value it accepts gives one value per component.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/db/ContexteDB.h"
#include "host/db/Description.h"

namespace {

const kvdb::STable& Table() {
    static const kvdb::SSchema* pSchema = [] {
        auto* p = new kvdb::SSchema;
        std::string sErreur;
        if (!kvdb::bAnalyseSchema("table T\n"
                                  "item E 5\nitem P 4\nitem G 24\nitem U 26\nitem R 7\nitem F 6\n"
                                  "item W 39 8\nitem A 2 6\nitem D 17\nitem C 11\nitem B 28 4\nitem X 44\n"
                                  "key K1 E+W unique\nkey K2 P+A+R unique\nkey K3 G+U+F unique\n"
                                  "key K4 D+C unique\nkey K5 B+X+E unique\n",
                                  p, &sErreur))
            std::abort();
        return p;
    }();
    return pSchema->tabTables[0];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille == 0) return 0;
    const kvdb::STable& t = Table();
    const int nCle = pData[0] % static_cast<int>(t.tabCles.size());
    const std::string sValeur(reinterpret_cast<const char*>(pData + 1), nTaille - 1);
    std::vector<kvdb::SValeur> tab;
    if (!kvdb::CContexteDB::s_bComposantesCle(t, nCle, sValeur, &tab)) return 0;
    if (tab.size() != t.tabCles[static_cast<size_t>(nCle)].tabRubriques.size()) std::abort();
    return 0;
}
