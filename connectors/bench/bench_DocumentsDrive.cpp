// A Drive file list of 1,000 files read into documents (the XML module's
// JSON reader, one CGoogleDocument per element of "items" filled by its
// visitor: title, identifier, MIME type, download address, update date and
// star), beside RapidJSON's DOM parse of the same text with the same fields
// read (the texts into strings, the date kept as its text, the star as a
// boolean), in one run. The documents row carries "ratio": its time over
// RapidJSON's; the RapidJSON row runs first.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/bench/BancGGL.h"
#include "connectors/bench/ChronoBanc.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleDocument.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace {

constexpr int kNB_FICHIERS = 1000;

std::string sListe() {
    std::string s = "{\"kind\":\"drive#fileList\",\"items\":[";
    for (int i = 0; i < kNB_FICHIERS; ++i) {
        if (i) s += ",";
        const std::string n = std::to_string(i);
        s += "{\"kind\":\"drive#file\",\"id\":\"1AbC" + n + "\",\"title\":\"Rapport d'\xC3\xA9t\xC3\xA9 " + n +
             ".pdf\",\"mimeType\":\"application/pdf\",\"modifiedDate\":\"2026-12-31T10:00:00.000Z\","
             "\"labels\":{\"starred\":" + (i % 3 ? "false" : "true") + ",\"trashed\":false},"
             "\"downloadUrl\":\"https://www.googleapis.com/download/1AbC" + n + "\",\"fileSize\":\"1024\"}";
    }
    return s + "]}";
}

kvggl_banc::CBancTexte& Banc() { return kvggl_banc::BancTexte<sListe>(); }

double gdRapide = 0;

void BM_RapidJSON(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = Banc();
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        rapidjson::Document d;
        d.Parse(b.sTexte.c_str(), b.sTexte.size());
        std::vector<std::string> tab;
        tab.reserve(5 * kNB_FICHIERS);
        int nSuivis = 0;
        for (const auto& v : d["items"].GetArray()) {
            for (const char* psz : {"id", "title", "mimeType", "downloadUrl", "modifiedDate"})
                tab.emplace_back(v[psz].GetString(), v[psz].GetStringLength());
            nSuivis += v["labels"]["starred"].GetBool() ? 1 : 0;
        }
        benchmark::DoNotOptimize(tab.data());
        benchmark::DoNotOptimize(nSuivis);
    }
    gdRapide = chrono.dParIteration(st);
}

void BM_Documents(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = Banc();
    if (!b.bXML) {
        st.SkipWithError("the XML module cannot be loaded");
        return;
    }
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        CXError e(&gstMyModuleInfo60);
        IElementJSON* pi = CComposanteGGL::s_piGetJSON(b.sTexte.c_str(), &e);
        std::vector<CGoogleDocument*> tab = CGoogleConnexion::s_tabDocumentsDepuisJSON(pi);
        if (pi) pi->vRelease();
        if (tab.size() != kNB_FICHIERS) st.SkipWithError("the answer was not read whole");
        for (CGoogleDocument* p : tab) p->vRelease();
    }
    const double d = chrono.dParIteration(st);
    if (gdRapide > 0) st.counters["ratio"] = d / gdRapide;
}

BENCHMARK(BM_RapidJSON)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Documents)->Unit(benchmark::kMicrosecond);

}  // namespace
