// The pooled hash table against std::unordered_map on 1e6 text keys:
// inserts, then finds, then erases, with the additive hash (expected to
// degrade: short keys take few sums, so chains grow long) and with
// std::hash on both sides.
#include <benchmark/benchmark.h>

#include <cwchar>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/containers/HashBase.h"
#include "base/containers/HashTableBounce.h"

namespace {

constexpr int kNb = 1000000;

const std::vector<std::wstring>& vCles() {
    static const std::vector<std::wstring> v = [] {
        std::vector<std::wstring> r;
        r.reserve(kNb);
        for (int i = 0; i < kNb; ++i) r.push_back(L"cle" + std::to_wstring(i * 7919u));
        return r;
    }();
    return v;
}

uint32_t dwHashSomme(const void* p) { return dwHashValT(static_cast<const wchar_t*>(p)); }
uint32_t dwHashStd(const void* p) {
    return static_cast<uint32_t>(std::hash<std::wstring_view>{}(static_cast<const wchar_t*>(p)));
}
int nCmp(const void* a, const void* b) {
    return std::wcscmp(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b));
}

struct STSomme {
    size_t operator()(std::wstring_view s) const { return dwHashValT(std::wstring(s).c_str()); }
};

template <uint32_t (*H)(const void*)>
void BM_HashTableBounce(benchmark::State& state) {
    const std::vector<std::wstring> cles(vCles().begin(), vCles().begin() + state.range(0));
    for (auto _ : state) {
        CHashTableBounce t;
        t.SetCmp(nCmp);
        t.SetHashVal(H);
        for (const auto& k : cles) t.xAddElement(k.c_str(), const_cast<wchar_t*>(k.c_str()));
        size_t n = 0;
        for (const auto& k : cles) n += t.pGetElement(k.c_str()) != nullptr;
        for (const auto& k : cles) n += t.xbDeleteElement(k.c_str(), nullptr, nullptr);
        benchmark::DoNotOptimize(n);
    }
}

template <typename H>
void BM_UnorderedMap(benchmark::State& state) {
    const std::vector<std::wstring> cles(vCles().begin(), vCles().begin() + state.range(0));
    for (auto _ : state) {
        std::unordered_map<std::wstring_view, const wchar_t*, H> m;
        for (const auto& k : cles) m.emplace(k, k.c_str());
        size_t n = 0;
        for (const auto& k : cles) n += m.find(k) != m.end();
        for (const auto& k : cles) n += m.erase(k);
        benchmark::DoNotOptimize(n);
    }
}

}  // namespace

// With the additive hash both tables grow quadratically (1e5 keys take
// seconds; 1e6 keys, chains of thousands, would take several minutes): that
// side runs on 1e5 keys only.
#define KV_BENCH_HASH(f) BENCHMARK(f)->Iterations(1)->Unit(benchmark::kMillisecond)
KV_BENCH_HASH(BM_HashTableBounce<dwHashStd>)->Arg(100000)->Arg(kNb);
KV_BENCH_HASH(BM_UnorderedMap<std::hash<std::wstring_view>>)->Arg(100000)->Arg(kNb);
KV_BENCH_HASH(BM_HashTableBounce<dwHashSomme>)->Arg(100000);
KV_BENCH_HASH(BM_UnorderedMap<STSomme>)->Arg(100000);
