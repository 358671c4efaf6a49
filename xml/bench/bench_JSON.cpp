// The JSON parser (text to tree) and the minified writer (tree to text) of
// the XML module beside RapidJSON (DOM parse, Writer) and nlohmann json
// (parse, dump) on the same three texts: numbers, strings with escapes, and
// nested objects and arrays. One run; compare the rows of one text: each
// yardstick row carries "ratio", the module's time over the yardstick's on
// the same text and operation (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/abi/VMValueServices.h"
#include "base/component/KVExtern.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/vm/HostDecimal.h"
#include "xml/json/ElementJSON.h"
#include "xml/json/GenerateurJSON.h"
#include "xml/json/ParserJSON.h"

namespace {

// Sets the static service pointers the module reads: string allocator, locale and decimal factory.
// The locale is a member, so the pointer left in CInformationDLL is good only while this object
// lives.
struct SServicesBanc {
    CHostInfoLocale locale;
    SServicesBanc() {
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piInfoLocale = &locale;
        gpiVMFactory = &kvhost::FabriqueDecimaux();
    }
};

// The function-local static runs the constructor at the first call and lasts until exit. The
// module's rows call this before they start their clock.
void Services() { static SServicesBanc s; }

// The fixed seed gives the same text on every run, so timings of different runs can be compared.
std::string sNombres() {
    std::mt19937_64 g(7);
    std::string s = "[";
    for (int i = 0; i < 20000; ++i) {
        if (i) s += ",";
        // The shift leaves 44 bits, and taking away 2^42 gives values from -2^42 to 3 * 2^42 - 1,
        // so about a quarter are negative. Even positions hold decimals instead: std::to_string
        // keeps six digits, so 1/1024 is written 0.000977.
        if (i % 2) s += std::to_string(static_cast<int64_t>(g() >> 20) - (1ll << 42));
        else s += std::to_string(static_cast<double>(g() % 100000000) / 1024.0);
    }
    return s + "]";
}

std::string sChaines() {
    std::string s = "[";
    for (int i = 0; i < 5000; ++i) {
        if (i) s += ",";
        s += "\"ligne " + std::to_string(i) + "\\tavec \\\"guillemets\\\" et \\u00e9t\\u00e9 \\n caf\xc3\xa9 \\/ fin\"";
    }
    return s + "]";
}

std::string sImbrique() {
    std::string s = "[";
    for (int i = 0; i < 2000; ++i) {
        if (i) s += ",";
        // Nesting reaches five levels: outer array, object, pos, z and its inner arrays. All the
        // JSON value kinds except false occur here.
        s += "{\"id\":" + std::to_string(i) + ",\"nom\":\"n" + std::to_string(i) +
             "\",\"actif\":true,\"tags\":[\"a\",\"b\",null],\"pos\":{\"x\":1.5,\"y\":-2,\"z\":[[1],[2,3]]}}";
    }
    return s + "]";
}

// The first call builds all three texts, so callers fetch their text before taking t0. n is not
// checked and must be 0, 1 or 2.
const std::string& sTexte(int n) {
    static const std::string a[3] = {sNombres(), sChaines(), sImbrique()};
    return a[n];
}

// Seconds per iteration of the module's rows, by operation (0 parse, 1
// write) and text; they run before the yardsticks' rows.
double gadNotre[2][3] = {};

using HorlogeBanc = std::chrono::steady_clock;

// Call it right after the loop: the clock is read here, and iterations() is then the full count.
// Anything run between the loop and this call would be added to the result.
double dParIteration(const benchmark::State& st, HorlogeBanc::time_point t0) {
    return std::chrono::duration<double>(HorlogeBanc::now() - t0).count() / static_cast<double>(st.iterations());
}

// With 4 ms for the module and 2 ms for the yardstick the counter is 2. If the module's row did
// not run, for example because of a filter, its entry is still 0 and no counter is shown.
void Ratio(benchmark::State& st, int nOp, HorlogeBanc::time_point t0) {
    const double dNotre = gadNotre[nOp][st.range(0)];
    if (dNotre > 0) st.counters["ratio"] = dNotre / dParIteration(st, t0);
}

void Etiquette(benchmark::State& st, int n) {
    static const char* const noms[3] = {"nombres", "chaines", "imbrique"};
    st.SetLabel(noms[n]);
    // The write rows also count the size of the source text, not of their output, so the byte
    // rates of one text share the same base.
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * sTexte(n).size()));
}

void BM_Analyse_KV(benchmark::State& st) {
    Services();
    const std::string& s = sTexte(static_cast<int>(st.range(0)));
    const auto t0 = HorlogeBanc::now();
    for (auto _ : st) {
        // A new parser for each iteration, so its creation and destruction are timed. The tree
        // taken from it is owned apart and needs its own vRelease.
        std::unique_ptr<CParserJSON> p(CParserJSON::s_pclCree(s.c_str()));
        p->bParse();
        CElementJSON* e = p->pclTakeValeur();
        benchmark::DoNotOptimize(e);
        e->vRelease();
    }
    // The library may call this function several times with growing iteration counts; the last
    // call's figure stays for the ratio.
    gadNotre[0][st.range(0)] = dParIteration(st, t0);
    Etiquette(st, static_cast<int>(st.range(0)));
}

void BM_Analyse_RapidJSON(benchmark::State& st) {
    const std::string& s = sTexte(static_cast<int>(st.range(0)));
    const auto t0 = HorlogeBanc::now();
    for (auto _ : st) {
        // Declared inside the loop so that freeing the tree is timed, as it is in the module's
        // row.
        rapidjson::Document d;
        d.Parse(s.c_str());
        benchmark::DoNotOptimize(d.IsArray());
    }
    Ratio(st, 0, t0);
    Etiquette(st, static_cast<int>(st.range(0)));
}

void BM_Analyse_nlohmann(benchmark::State& st) {
    const std::string& s = sTexte(static_cast<int>(st.range(0)));
    const auto t0 = HorlogeBanc::now();
    for (auto _ : st) {
        auto j = nlohmann::json::parse(s);
        benchmark::DoNotOptimize(j.size());
    }
    Ratio(st, 0, t0);
    Etiquette(st, static_cast<int>(st.range(0)));
}

void BM_Ecrit_KV(benchmark::State& st) {
    Services();
    const std::string& s = sTexte(static_cast<int>(st.range(0)));
    // Parsing happens once, before the clock starts; only the writing is measured. The tree is
    // released after the time is stored.
    std::unique_ptr<CParserJSON> p(CParserJSON::s_pclCree(s.c_str()));
    p->bParse();
    CElementJSON* e = p->pclTakeValeur();
    const auto t0 = HorlogeBanc::now();
    for (auto _ : st) {
        // The generator is new for each iteration, so text never accumulates from one write to the
        // next. Minification is switched on before writing, to match the compact output of the two
        // yardsticks.
        CGenerateurElementJSON g(nullptr, false);
        g._ActiveMinification();
        g.eEcrit(*e);
        benchmark::DoNotOptimize(g._sGetTexte().nGetLength());
    }
    gadNotre[1][st.range(0)] = dParIteration(st, t0);
    e->vRelease();
    Etiquette(st, static_cast<int>(st.range(0)));
}

void BM_Ecrit_RapidJSON(benchmark::State& st) {
    rapidjson::Document d;
    d.Parse(sTexte(static_cast<int>(st.range(0))).c_str());
    const auto t0 = HorlogeBanc::now();
    for (auto _ : st) {
        // A fresh buffer makes its growth part of the cost, as with the string that dump returns.
        rapidjson::StringBuffer b;
        rapidjson::Writer<rapidjson::StringBuffer> w(b);
        d.Accept(w);
        benchmark::DoNotOptimize(b.GetSize());
    }
    Ratio(st, 1, t0);
    Etiquette(st, static_cast<int>(st.range(0)));
}

void BM_Ecrit_nlohmann(benchmark::State& st) {
    auto j = nlohmann::json::parse(sTexte(static_cast<int>(st.range(0))));
    const auto t0 = HorlogeBanc::now();
    for (auto _ : st) {
        std::string t = j.dump();
        benchmark::DoNotOptimize(t.size());
    }
    Ratio(st, 1, t0);
    Etiquette(st, static_cast<int>(st.range(0)));
}

}  // namespace

// Benchmarks run in the order of registration. A yardstick registered before its module row would
// find 0 in gadNotre and lose its ratio. The range 0 to 2 must match the three texts and the
// arrays' second dimension.
BENCHMARK(BM_Analyse_KV)->DenseRange(0, 2);
BENCHMARK(BM_Analyse_RapidJSON)->DenseRange(0, 2);
BENCHMARK(BM_Analyse_nlohmann)->DenseRange(0, 2);
BENCHMARK(BM_Ecrit_KV)->DenseRange(0, 2);
BENCHMARK(BM_Ecrit_RapidJSON)->DenseRange(0, 2);
BENCHMARK(BM_Ecrit_nlohmann)->DenseRange(0, 2);
