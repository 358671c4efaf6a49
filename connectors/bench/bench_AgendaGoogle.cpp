// One Calendar answer of 1,000 events read into calendar events (the XML
// module's JSON reader, the array-instantiation visitor making one event
// per element of "items", each event taking its texts, RFC 3339 dates,
// place, creator and attendees), beside RapidJSON's DOM parse of the same
// text with the same fields read (texts into strings, the dates' digits
// into numbers), in one run. The events row carries "ratio": its time over
// RapidJSON's; the RapidJSON row runs first.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/bench/BancGGL.h"
#include "connectors/bench/ChronoBanc.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GoogleEvenement.h"
#include "connectors/google/VisitJSONInstancieTableau.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace {

constexpr int kNB_EVENEMENTS = 1000;

std::string sReponseAgenda() {
    std::string s = "{\"kind\":\"calendar#events\",\"summary\":\"essai@example.com\",\"items\":[";
    for (int i = 0; i < kNB_EVENEMENTS; ++i) {
        if (i) s += ",";
        const std::string n = std::to_string(i), j = std::to_string(10 + i % 18);
        s += "{\"kind\":\"calendar#event\",\"id\":\"ev" + n + "\",\"summary\":\"R\xC3\xA9union " + n +
             "\",\"description\":\"Ordre du jour " + n + "\",\"location\":\"Salle " + n +
             "\",\"updated\":\"2024-04-30T12:00:00.000Z\",\"creator\":{\"email\":\"a@example.com\","
             "\"displayName\":\"Ann\"},\"start\":{\"dateTime\":\"2024-05-" + j + "T10:00:00+02:00\"},"
             "\"end\":{\"dateTime\":\"2024-05-" + j + "T11:30:00+02:00\"},\"attendees\":[{\"email\":"
             "\"b@example.com\",\"displayName\":\"B\"},{\"email\":\"c@example.com\"}]}";
    }
    return s + "]}";
}

kvggl_banc::CBancTexte& BancAgenda() { return kvggl_banc::BancTexte<sReponseAgenda>(); }

double gdRapideAgenda = 0;

// The fields of a date-time text, as a reader of the dates must take them.
int64_t nDate(const char* p) {
    return std::strtol(p, nullptr, 10) * 10000 + std::strtol(p + 5, nullptr, 10) * 100 + std::strtol(p + 8, nullptr, 10) +
           std::strtol(p + 11, nullptr, 10) + std::strtol(p + 14, nullptr, 10);
}

void BM_RapidJSON_Evenements(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = BancAgenda();
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        rapidjson::Document d;
        d.Parse(b.sTexte.c_str(), b.sTexte.size());
        std::vector<std::string> tab;
        std::vector<int64_t> dates;
        tab.reserve(10 * kNB_EVENEMENTS);
        dates.reserve(3 * kNB_EVENEMENTS);
        const auto texte = [&](const rapidjson::Value& v) { tab.emplace_back(v.GetString(), v.GetStringLength()); };
        for (const auto& v : d["items"].GetArray()) {
            for (const char* psz : {"id", "summary", "description", "location"}) texte(v[psz]);
            texte(v["creator"]["email"]);
            texte(v["creator"]["displayName"]);
            dates.push_back(nDate(v["updated"].GetString()));
            dates.push_back(nDate(v["start"]["dateTime"].GetString()));
            dates.push_back(nDate(v["end"]["dateTime"].GetString()));
            for (const auto& a : v["attendees"].GetArray()) {
                texte(a["email"]);
                if (a.HasMember("displayName")) texte(a["displayName"]);
            }
        }
        benchmark::DoNotOptimize(tab.data());
        benchmark::DoNotOptimize(dates.data());
    }
    gdRapideAgenda = chrono.dParIteration(st);
}

void BM_EvenementsAgenda(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = BancAgenda();
    if (!b.bXML) {
        st.SkipWithError("the XML module cannot be loaded");
        return;
    }
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        CXError e(&gstMyModuleInfo60);
        IElementJSON* pi = CComposanteGGL::s_piGetJSON(b.sTexte.c_str(), &e);
        CVisitJSONInstancieTableau<CGoogleEvenement> v(nullptr, &e);
        if (pi) {
            pi->veParcourt(v);
            pi->vRelease();
        }
        if (v.tabGet().size() != kNB_EVENEMENTS || v.tabGet().back()->m_tabParticipants.size() != 2)
            st.SkipWithError("the answer was not read whole");
    }
    const double d = chrono.dParIteration(st);
    if (gdRapideAgenda > 0) st.counters["ratio"] = d / gdRapideAgenda;
}

BENCHMARK(BM_RapidJSON_Evenements)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvenementsAgenda)->Unit(benchmark::kMicrosecond);

}  // namespace
