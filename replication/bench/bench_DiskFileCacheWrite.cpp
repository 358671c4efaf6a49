// The write cache of the replication writers against the C library's
// buffered stream: 100 MB written in 100-byte records to a new file in a
// temporary folder, then closed. The yardstick is fwrite with a 16 KB buffer
// (setvbuf); the cache runs with 16 KB (the same buffer) and 1 MiB (the
// writers' size). "ratio": the cache's time over fwrite's (below 1: the
// cache is faster); the goal is at most 1.1. Times are the whole wall time
// of an iteration (the data only reaches the page cache; no fsync on
// either side).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "replication/baselib/DiskFileCacheWrite.h"

namespace {

constexpr size_t kTAILLE = 100u * 1000u * 1000u;
constexpr size_t kENREGISTREMENT = 100;
constexpr size_t kNB = kTAILLE / kENREGISTREMENT;

struct SBanc {
    std::string sDir, sFichier;
    std::wstring wFichier;
    std::vector<char> enregistrement;
    SBanc() : enregistrement(kENREGISTREMENT) {
        char szModele[] = "/tmp/kvbenchrplXXXXXX";
        sDir = mkdtemp(szModele);
        sFichier = sDir + "/journal.rpa";
        wFichier.assign(sFichier.begin(), sFichier.end());
        for (size_t i = 0; i < kENREGISTREMENT; ++i) enregistrement[i] = static_cast<char>('a' + i % 26);
    }
    ~SBanc() { std::filesystem::remove_all(sDir); }
};
SBanc& Banc() {
    static SBanc s;
    return s;
}

using Horloge = std::chrono::steady_clock;
double gdReference = 0;  // seconds per iteration of fwrite

void BM_fwrite_16K(benchmark::State& state) {
    SBanc& b = Banc();
    Horloge::duration dTotal{};
    for (auto _ : state) {
        const auto t0 = Horloge::now();
        FILE* f = std::fopen(b.sFichier.c_str(), "wb");
        if (!f) {
            state.SkipWithError("fopen");
            break;
        }
        setvbuf(f, nullptr, _IOFBF, 16384);
        for (size_t i = 0; i < kNB; ++i) std::fwrite(b.enregistrement.data(), 1, kENREGISTREMENT, f);
        std::fclose(f);
        dTotal += Horloge::now() - t0;
    }
    gdReference = std::chrono::duration<double>(dTotal).count() / static_cast<double>(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTAILLE));
}
BENCHMARK(BM_fwrite_16K)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CDiskFileCacheWrite(benchmark::State& state) {
    SBanc& b = Banc();
    const uint32_t nCapacite = static_cast<uint32_t>(state.range(0));
    Horloge::duration dTotal{};
    for (auto _ : state) {
        const auto t0 = Horloge::now();
        CDiskFileCacheWrite f(nCapacite);
        if (!f.bOpen(b.wFichier.c_str(), IXStream::eACCESS_READWRITE, IXStream::eSHARE_READLOCK,
                     IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE, nullptr)) {
            state.SkipWithError("open");
            break;
        }
        for (size_t i = 0; i < kNB; ++i) f.bWrite(b.enregistrement.data(), kENREGISTREMENT, nullptr);
        f.Close();
        dTotal += Horloge::now() - t0;
    }
    const double d = std::chrono::duration<double>(dTotal).count() / static_cast<double>(state.iterations());
    if (gdReference > 0) state.counters["ratio"] = d / gdReference;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTAILLE));
}
BENCHMARK(BM_CDiskFileCacheWrite)->Arg(16384)->Arg(1048576)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
