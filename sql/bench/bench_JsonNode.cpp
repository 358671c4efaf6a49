// Reading JSON text into the SQL engine's packed node tree beside
// RapidJSON's DOM parse (in situ off, default allocator) on generated
// documents: numbers, strings with escapes, and deep nesting. Each pair runs
// in one benchmark and reports the ratio of our time to RapidJSON's
// ("ratio" below 1: faster).
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>

#include <rapidjson/document.h>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"
#include "sql/json/JsonNode.h"
#include "sql/module/ErreurSQL.h"

namespace {

// The static initializer runs its lambda once, at the first call, and later calls do nothing. The
// locale is static because ms_piInfoLocale keeps its address after the lambda returns.
void ServicesJson() {
    static const bool b = [] {
        static CHostInfoLocale locale;
        CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
        CInformationDLL::ms_piInfoLocale = &locale;
        return true;
    }();
    (void)b;
}

// The fixed seed gives the same text on each run. Odd positions hold integers: g() >> 20 leaves 44
// bits, so after the subtraction they run from -2^42 to 3 * 2^42 - 1. Even positions hold decimals
// below 97657.
std::string sNombres() {
    std::mt19937_64 g(7);
    std::string s = "[";
    for (int i = 0; i < 20000; ++i) {
        if (i) s += ",";
        if (i % 2) s += std::to_string(static_cast<int64_t>(g() >> 20) - (1ll << 42));
        else s += std::to_string(static_cast<double>(g() % 100000000) / 1024.0);
    }
    return s + "]";
}

// The doubled backslashes leave JSON escapes in the text for the parsers to decode, while \xc3\xa9
// puts raw UTF-8 bytes beside them.
std::string sChaines() {
    std::string s = "{";
    for (int i = 0; i < 5000; ++i) {
        if (i) s += ",";
        s += "\"cle" + std::to_string(i) + "\":\"ligne " + std::to_string(i) +
             "\\tavec \\\"guillemets\\\" et \\u00e9t\\u00e9 \\n caf\xc3\xa9 \\/ fin\"";
    }
    return s + "}";
}

// 150 levels of objects and arrays, many times over.
std::string sProfond() {
    // Each of the 75 rounds opens an object and an array, hence 150 levels inside the outer array.
    std::string s = "[";
    for (int i = 0; i < 200; ++i) {
        if (i) s += ",";
        for (int k = 0; k < 75; ++k) s += "{\"a\":[";
        s += std::to_string(i);
        for (int k = 0; k < 75; ++k) s += "]}";
    }
    return s + "]";
}

// The first call builds all three texts, whichever is asked for; n must be 0 to 2.
const std::string& sTexte(int n) {
    static const std::string a[3] = {sNombres(), sChaines(), sProfond()};
    return a[n];
}

// The allocator and the error object are locals, so their construction and destruction count in
// the measured time.
void LitKV(const std::string& s) {
    CJsonAllocateur clAllocateur;
    CXError clErreur(&gstMyModuleInfo28);
    CJsonNodeBase* pcl = JsonNodeParse(s.c_str(), clErreur, clAllocateur);
    if (!pcl) std::abort();
    benchmark::DoNotOptimize(pcl);
}

// The document is destroyed before the return, so freeing the DOM is timed too.
void LitRapidJSON(const std::string& s) {
    rapidjson::Document d;
    d.Parse(s.c_str());
    if (d.HasParseError()) std::abort();
    benchmark::DoNotOptimize(d.IsArray());
}

void BM_ArbreJSON_KV_sur_RapidJSON(benchmark::State& st) {
    ServicesJson();
    static const char* const noms[3] = {"nombres", "chaines", "profond"};
    const std::string& s = sTexte(static_cast<int>(st.range(0)));
    using H = std::chrono::steady_clock;
    H::duration dKV{}, dRapid{};
    for (auto _ : st) {
        // t1 ends our span and starts RapidJSON's.
        const auto t0 = H::now();
        LitKV(s);
        const auto t1 = H::now();
        LitRapidJSON(s);
        dKV += t1 - t0;
        dRapid += H::now() - t1;
    }
    st.SetLabel(noms[st.range(0)]);
    // Both readers go through the text in each iteration, hence the factor 2.
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * s.size() * 2));
    st.counters["ratio"] = static_cast<double>(dKV.count()) / static_cast<double>(dRapid.count() ? dRapid.count() : 1);
}

}  // namespace

BENCHMARK(BM_ArbreJSON_KV_sur_RapidJSON)->DenseRange(0, 2);
