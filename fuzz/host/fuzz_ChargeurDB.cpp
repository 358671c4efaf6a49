// The database fixture loader's readers of outside text: the schema text,
// then the CSV of its first table, whose records are then encoded (computed
// items computed) and decoded. The input is the schema, a line "%%", then
// the CSV. Nothing is written to disk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/db/ChargeurDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    std::string s(reinterpret_cast<const char*>(pData), nTaille);
    size_t n = s.find("\n%%\n");
    std::string sSchema = s.substr(0, n);
    std::string sCSV = n == std::string::npos ? "" : s.substr(n + 4);
    kvdb::SSchema schema;
    std::string sErr;
    if (!kvdb::bAnalyseSchema(sSchema, &schema, &sErr) || schema.tabTables.empty()) return 0;
    std::vector<std::vector<kvdb::SValeur>> tab;
    if (!kvdb::bAnalyseCSV(schema.tabTables[0], sCSV, &tab, &sErr)) return 0;
    // Every value read must have a key form for its own item (or none at
    // all when the type cannot be a key), and its text must read back.
    const kvdb::STable& t = schema.tabTables[0];
    for (const auto& ligne : tab) {
        // The stored form of the record, its computed items computed.
        std::string sEnregistrement = kvdb::sEncodeEnregistrement(t, ligne);
        std::vector<kvdb::SValeur> tabLues;
        std::vector<bool> tabMemo;
        if (!kvdb::bDecodeEnregistrement(t, sEnregistrement.data(), sEnregistrement.size(), &tabLues, &tabMemo))
            __builtin_trap();
        for (size_t i = 0; i < ligne.size(); ++i) {
            std::string sForme;
            kvdb::bAjouteForme(sForme, {t.tabRubriques[i].nType, kvdb::PLIAGE_CI | kvdb::PLIAGE_AI, false}, ligne[i]);
            std::string sEnr;
            kvdb::EncodeValeur(sEnr, ligne[i]);
            const uint8_t* p = reinterpret_cast<const uint8_t*>(sEnr.data());
            kvdb::SValeur v;
            if (!kvdb::bDecodeValeur(p, p + sEnr.size(), &v) || !(v == ligne[i])) __builtin_trap();
        }
    }
    return 0;
}
